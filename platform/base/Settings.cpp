/*
 * Answers lookups of deployment values from a property list that is loaded on first use. Each read
 * goes through lookup(), which has the registry hold the parsed list and hands back a copy of the
 * value; string() and integer() then convert that copy through Json. reload() only drops the kept
 * list, so the next lookup() loads again. Reads and reloads belong on the main thread.
 */
#include "platform/base/Settings.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/base/Bundle.h"
#include "platform/base/Json.h"
#include "platform/base/Log.h"
#include "platform/base/MainThread.h"
#include "platform/base/Plist.h"
#include "platform/base/Registry.h"

namespace base {
namespace {

Value loadSettings() {
    std::filesystem::path path;
    // An environment variable that is set but empty counts as unset. One that names an unreadable
    // file does not fall back to the bundle: the settings are then empty.
    if (const char* env = std::getenv("GAMEHOST_SETTINGS"); env && *env) {
        path = env;
    } else if (auto found = Bundle::main().pathForResource("Settings", "plist")) {
        path = *found;
    } else {
        return Value::object();
    }
    std::optional<Value> values = Plist::read(path);
    if (!values || !values->is_object()) {
        logf("Settings: %@ could not be read as a dictionary", path.string());
        return Value::object();
    }
    return std::move(*values);
}

// The settings as read from the file, kept by the registry until reload().
struct LoadedSettings {
    Value values;
};

// The value at key, copied out: a reload meanwhile cannot pull it away.
std::optional<Value> lookup(std::string_view key) {
    BASE_ASSERT_MAIN_THREAD();
    // This shared pointer keeps the list alive while the value is copied.
    const std::shared_ptr<LoadedSettings> loaded =
        Registry::pointer<LoadedSettings>([] { return std::make_shared<LoadedSettings>(LoadedSettings{loadSettings()}); });
    const Value* value = find(loaded->values, key);
    if (!value) return std::nullopt;
    return *value;
}

}  // namespace

std::optional<std::string> Settings::string(std::string_view key) {
    const std::optional<Value> found = lookup(key);
    // A null pointer stands for a missing key, so Json::text() decides that case too.
    return Json::text(found ? &*found : nullptr);
}

std::string Settings::stringOr(std::string_view key, std::string_view fallback) {
    return string(key).value_or(std::string(fallback));
}

std::optional<Value> Settings::value(std::string_view key) { return lookup(key); }

int64_t Settings::integer(std::string_view key) {
    const std::optional<Value> found = lookup(key);
    return Json::integer(found ? &*found : nullptr);
}

void Settings::reload() {
    BASE_ASSERT_MAIN_THREAD();
    Registry::replace<LoadedSettings>(nullptr);
}

}  // namespace base
