#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/SecretBackend.h"

typedef struct _SecretService SecretService;

namespace base {

// The secure store's items in the session's Secret Service (the desktop's keyring),
// through libsecret: generic-password items in the session's default collection
// (the login keyring, which the desktop unlocks at login), under this program's
// schema with the attributes "service", "account" and "folder". The folder is the
// app's data folder, so that each data folder keeps items of its own, as it kept a
// file of its own. A collection of the program's own is not made: the keyring would
// ask the user for a password to make it.
//
// Nothing here makes the keyring ask the user anything: an operation that would
// need a prompt (to unlock a locked collection, to make a missing default one)
// fails instead, so that the store never waits on a dialog. Each call is a D-Bus
// round trip; the store reads every item once and serves later reads from memory.
// Main thread only.
class SecretServiceBackend final : public SecretBackend {
public:
    // The backend on the session's Secret Service, for the items of folder. None when
    // the session has none (no session bus can be reached or started, or no Secret
    // Service on it and none to start); absence then says why. A Secret Service that
    // is there but fails to open a session gives a backend that refuses everything
    // (logged).
    static std::unique_ptr<SecretServiceBackend> open(const std::filesystem::path& folder, std::string& absence);
    ~SecretServiceBackend() override;

    SecretServiceBackend(const SecretServiceBackend&) = delete;
    SecretServiceBackend& operator=(const SecretServiceBackend&) = delete;

    // No value (logged) when the default collection is missing or locked, or the
    // keyring does not answer.
    std::optional<std::vector<Item>> items() override;
    // Refused (logged) when the keyring is locked, refusing or gone, and for names
    // that are not UTF-8 (the Secret Service's attributes are texts).
    bool put(const Item& item) override;
    bool erase(std::string_view service, std::string_view account) override;

private:
    SecretServiceBackend(SecretService* service, std::string folder);

    SecretService* service_;  // owned reference; none: the service could not be opened
    std::string folder_;
};

}  // namespace base
