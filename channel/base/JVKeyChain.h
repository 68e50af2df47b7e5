#pragma once

#include <optional>
#include <string>
#include <string_view>

// The channel SDK's secrets in the platform's secure store: one generic-password
// item per key, whose service and account are both the key and whose data is the
// archived text. Used for the device identifier, the stored password and the login
// token. Failures are silent: a load that fails gives no value.
class JVKeyChain {
public:
    // Replaces any item of the key with one holding text; false when the store could
    // not be written.
    static bool save(std::string_view key, std::string_view text);
    // The text of the key's item; no value when there is none or it holds no text.
    static std::optional<std::string> load(std::string_view key);
    static void deleteKeyData(std::string_view key);
};
