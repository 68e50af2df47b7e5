#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Value.h"

namespace base {

// Small persistent settings of the app, by key. The standard instance keeps them in
// an XML property list in the data folder (Library/Preferences/<identifier>.plist)
// and writes that file at once, atomically, on every change, so a value survives a
// crash right after it was set. Main thread only.
//
// Never put secrets here; the secure store is for passwords and tokens.
class UserDefaults {
public:
    static UserDefaults& standard();
    // Drops the standard instance (tests); the next standard() reads the file of the
    // then current data folder. References to the old instance become invalid.
    static void resetStandard();

    // Values in memory only (tests).
    UserDefaults();
    // Values kept in file. A file that cannot be read as a dictionary is renamed to
    // "<file>.damaged" and the defaults start empty. A file that is there but cannot
    // be read at all (no permission, a folder in its place) is left alone: the
    // defaults start empty, changes stay in memory and are never written over it.
    explicit UserDefaults(std::filesystem::path file);

    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    // A text, or a number or boolean as its text ("12", "1"); no value otherwise.
    std::optional<std::string> string(std::string_view key) const;
    // A number (reals truncate), a boolean 1/0, or a text's leading integer; else 0.
    int64_t integer(std::string_view key) const;
    // As integer(), saturated to 32 bits.
    int32_t int32(std::string_view key) const;
    // A boolean; a number when non-zero; a text by its truth (boolValue); else false.
    bool boolean(std::string_view key) const;
    // A number, or a text's leading number; else 0.
    double real(std::string_view key) const;
    // The stored value as it is (array, dictionary or scalar).
    std::optional<Value> object(std::string_view key) const;

    // The setters return false, and change nothing, when the key or a text or key
    // inside the value holds a NUL character: the property-list file cannot keep
    // one, and the text would come back cut short.
    bool setString(std::string_view key, std::string_view value);
    bool setInteger(std::string_view key, int64_t value);
    bool setBool(std::string_view key, bool value);
    bool setDouble(std::string_view key, double value);
    // Stores any value; null removes the key.
    bool setObject(std::string_view key, Value value);
    void remove(std::string_view key);

    // Writes what a failed write left unsaved. True when the file holds every value
    // (always true in memory).
    bool synchronize();

private:
    bool store(std::string_view key, Value value);
    const Value* lookup(std::string_view key) const;
    // Writes values_ to file_ when it is dirty.
    bool writeIfDirty();

    std::optional<std::filesystem::path> file_;
    Value values_ = Value::object();
    bool dirty_ = false;   // set when a change could not be written yet
    bool unreadable_ = false;  // the file is there but could not be read: never written
};

}  // namespace base
