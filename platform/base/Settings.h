#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Value.h"

namespace base {

// Deployment values (server addresses, page addresses, keys) from one property
// list: the file named by the environment variable GAMEHOST_SETTINGS, else the main
// bundle's Settings.plist. The devserver reads the same file. The list is read once
// and kept until reload(); a missing or damaged list reads as empty. Values may be
// secrets: nothing here logs them.
class Settings {
public:
    // A text, or a number or boolean as its text; no value when missing or a
    // container.
    static std::optional<std::string> string(std::string_view key);
    static std::string stringOr(std::string_view key, std::string_view fallback);
    static std::optional<Value> value(std::string_view key);
    // A number (truncated) or a text's leading integer; 0 when missing.
    static int64_t integer(std::string_view key);

    // Forgets the kept list; the next read loads the file again.
    static void reload();
};

}  // namespace base
