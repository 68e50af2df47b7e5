#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace base {

// The store for secrets (passwords, tokens, device identifiers): generic-password
// items, each a (service, account) pair holding bytes. All items live in one file in
// the data folder that only the user can read (mode 0600); every change rewrites it
// atomically, so a failed write leaves the previous file as it was. Main thread
// only. Nothing here logs a stored value.
class SecureStore {
public:
    // The store in AppData::library()/securestore.plist.
    static SecureStore& shared();
    // Drops the shared store (tests); the next shared() reads the file of the then
    // current data folder. References to the old store become invalid.
    static void resetShared();

    // A store kept in file. A file that cannot be read as a store is renamed to
    // "<file>.damaged" and the store starts empty. A file that is there but cannot be
    // read at all (no permission, a folder in its place) is left alone, so that the
    // secrets in it are not replaced: the store starts empty and keeps changes in
    // memory for this run only.
    explicit SecureStore(std::filesystem::path file);

    SecureStore(const SecureStore&) = delete;
    SecureStore& operator=(const SecureStore&) = delete;

    // Stores bytes under (service, account), replacing an item that is there. False
    // when the file could not be written (nothing changes then; a store whose file
    // could not be read keeps the change for this run) or a name holds a NUL
    // character. Storing the bytes an item already holds leaves the file as it is.
    bool add(std::string_view service, std::string_view account, std::string_view bytes);
    std::optional<std::string> load(std::string_view service, std::string_view account) const;
    // True when an item was there and is deleted from the file.
    bool remove(std::string_view service, std::string_view account);

    // Items hold archived texts: a tagged encoding of a UTF-8 text, so that reading
    // an item that holds anything else fails instead of yielding stray bytes.
    // No value for a text that is not valid UTF-8.
    static std::optional<std::string> archiveText(std::string_view text);
    // The text of an archive made by archiveText(); no value for anything else.
    static std::optional<std::string> unarchiveText(std::string_view bytes);

private:
    struct Item {
        std::string service;
        std::string account;
        std::string bytes;
    };

    // The items of a store file; no value when it is damaged.
    static std::optional<std::vector<Item>> parseFile(std::string_view bytes);
    static std::string serialize(const std::vector<Item>& items);
    // Writes items to file_ and makes them the store's items on success.
    bool commit(std::vector<Item> items);

    std::filesystem::path file_;
    std::vector<Item> items_;
    bool unreadable_ = false;  // the file is there but could not be read: never written
};

}  // namespace base
