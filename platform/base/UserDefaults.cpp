#include "platform/base/UserDefaults.h"

#include <memory>
#include <utility>

#include "platform/base/AppData.h"
#include "platform/base/Files.h"
#include "platform/base/Json.h"
#include "platform/base/Log.h"
#include "platform/base/MainThread.h"
#include "platform/base/Plist.h"
#include "platform/base/Registry.h"

namespace base {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kNul("\0", 1);

// Whether a text or a dictionary key anywhere in value holds a NUL character.
bool holdsNul(const Value& value) {
    if (value.is_string()) return value.get_ref<const std::string&>().find(kNul) != std::string::npos;
    if (value.is_object()) {
        for (const auto& [key, item] : value.items()) {
            if (key.find(kNul) != std::string::npos || holdsNul(item)) return true;
        }
    } else if (value.is_array()) {
        for (const Value& item : value) {
            if (holdsNul(item)) return true;
        }
    }
    return false;
}

// Whether a and b are the same value down to the kinds of their numbers: an
// integer stored where a real was is a change, though the two compare equal.
bool identical(const Value& a, const Value& b) {
    if (a.type() != b.type() || a.size() != b.size()) return false;
    if (a.is_object()) {
        for (auto left = a.begin(), right = b.begin(); left != a.end(); ++left, ++right) {
            if (left.key() != right.key() || !identical(*left, *right)) return false;
        }
        return true;
    }
    if (a.is_array()) {
        for (size_t i = 0; i < a.size(); ++i) {
            if (!identical(a[i], b[i])) return false;
        }
        return true;
    }
    return a == b;
}

}  // namespace

UserDefaults& UserDefaults::standard() {
    BASE_ASSERT_MAIN_THREAD();
    return Registry::instance<UserDefaults>([] {
        return std::make_shared<UserDefaults>(AppData::library() / "Preferences" / (AppData::identifier() + ".plist"));
    });
}

void UserDefaults::resetStandard() { Registry::replace<UserDefaults>(nullptr); }

UserDefaults::UserDefaults() = default;

UserDefaults::UserDefaults(fs::path file) : file_(std::move(file)) {
    const Files::ReadResult read = Files::read(*file_);
    if (read.status == Files::ReadStatus::Missing) return;  // no defaults saved yet
    if (read.status == Files::ReadStatus::Unreadable) {
        // Replacing it would lose what it holds: it is left alone, and changes live
        // in memory only for this run.
        unreadable_ = true;
        logf("UserDefaults: %@ exists but cannot be read; left alone, no change will be written to it",
             file_->string());
        return;
    }
    std::optional<Value> saved = Plist::parse(read.bytes);
    if (saved && saved->is_object()) {
        values_ = std::move(*saved);
        return;
    }
    // Keep the unreadable file for inspection instead of overwriting it with the
    // next change.
    Files::moveAside(*file_, ".damaged");
    logf("UserDefaults: %@ could not be read; kept as .damaged, starting empty", file_->string());
}

const Value* UserDefaults::lookup(std::string_view key) const { return find(values_, key); }

std::optional<std::string> UserDefaults::string(std::string_view key) const {
    BASE_ASSERT_MAIN_THREAD();
    return Json::text(lookup(key));
}

int64_t UserDefaults::integer(std::string_view key) const {
    BASE_ASSERT_MAIN_THREAD();
    return Json::integer(lookup(key));
}

int32_t UserDefaults::int32(std::string_view key) const {
    BASE_ASSERT_MAIN_THREAD();
    const Value* value = lookup(key);
    return value ? intValue(*value) : 0;
}

bool UserDefaults::boolean(std::string_view key) const {
    BASE_ASSERT_MAIN_THREAD();
    const Value* value = lookup(key);
    if (!value) return false;
    if (value->is_boolean()) return value->get<bool>();
    if (value->is_number()) return value->get<double>() != 0;
    if (value->is_string()) return boolValue(value->get_ref<const std::string&>());
    return false;
}

double UserDefaults::real(std::string_view key) const {
    BASE_ASSERT_MAIN_THREAD();
    return Json::real(lookup(key));
}

std::optional<Value> UserDefaults::object(std::string_view key) const {
    BASE_ASSERT_MAIN_THREAD();
    const Value* value = lookup(key);
    if (!value) return std::nullopt;
    return *value;
}

bool UserDefaults::setString(std::string_view key, std::string_view value) { return store(key, Value(value)); }

bool UserDefaults::setInteger(std::string_view key, int64_t value) { return store(key, Value(value)); }

bool UserDefaults::setBool(std::string_view key, bool value) { return store(key, Value(value)); }

bool UserDefaults::setDouble(std::string_view key, double value) { return store(key, Value(value)); }

bool UserDefaults::setObject(std::string_view key, Value value) { return store(key, std::move(value)); }

void UserDefaults::remove(std::string_view key) { store(key, nullptr); }

bool UserDefaults::store(std::string_view key, Value value) {
    BASE_ASSERT_MAIN_THREAD();
    if (key.find(kNul) != std::string_view::npos || holdsNul(value)) {
        logf("UserDefaults: a key or text with a NUL character cannot be stored; %@ left unchanged",
             std::string(key.substr(0, key.find(kNul))));
        return false;
    }
    if (value.is_null()) {
        if (values_.erase(std::string(key)) == 0) return true;
    } else {
        // Storing what is stored changes nothing, and writes nothing but what an
        // earlier failed write left unsaved.
        if (const Value* old = lookup(key); old && identical(*old, value)) {
            writeIfDirty();
            return true;
        }
        values_[std::string(key)] = std::move(value);
    }
    dirty_ = true;
    writeIfDirty();
    return true;
}

bool UserDefaults::synchronize() {
    BASE_ASSERT_MAIN_THREAD();
    return writeIfDirty();
}

bool UserDefaults::writeIfDirty() {
    if (!file_ || !dirty_) {
        dirty_ = false;
        return true;
    }
    if (unreadable_) return false;  // refused, as logged when the file was found unreadable
    // Only this app reads its defaults.
    if (Files::writeAtomically(*file_, Plist::writeXml(values_), 0600)) {
        dirty_ = false;
        return true;
    }
    logf("UserDefaults: could not write %@", file_->string());
    return false;
}

}  // namespace base
