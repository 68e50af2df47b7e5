#pragma once

#include <filesystem>
#include <functional>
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
// fails instead, so that the store never waits on a dialog. Opening the service
// and reading its items is bounded in time (kOpenTimeout in all): a service that
// does not answer by then (something owns its bus name and never replies) is taken
// for one that refuses everything, so that nothing waits for it again. Each later
// change is a D-Bus round trip on the main thread. Main thread only, but for the
// opening, which may run on any thread.
class SecretServiceBackend final : public SecretBackend {
public:
    // How long opening the service and reading the folder's items may take in all.
    static constexpr int kOpenTimeoutMilliseconds = 1500;

    // The opening of the backend on the session's Secret Service, for the items of
    // folder. None when the session has no bus (none can be reached or started;
    // absence then says why): that shows at once. Else a function, to be run once on
    // any thread, that opens the service and reads the folder's items, taking at most
    // kOpenTimeoutMilliseconds whatever the service does. It gives no backend when the
    // bus has no Secret Service (and none to start), with the reason. A Secret Service
    // that is there but fails to open a session, or does not answer in time, gives a
    // backend that refuses everything (logged).
    static std::optional<std::function<Opened()>> opening(const std::filesystem::path& folder, std::string& absence);
    ~SecretServiceBackend() override;

    SecretServiceBackend(const SecretServiceBackend&) = delete;
    SecretServiceBackend& operator=(const SecretServiceBackend&) = delete;

    // The folder's items as the opening read them; no value (logged then) when the
    // default collection is missing or locked, or the keyring did not answer. The
    // store reads its items once.
    std::optional<std::vector<Item>> items() override;
    // Refused (logged) when the keyring is locked, refusing or gone, and for names
    // that are not UTF-8 (the Secret Service's attributes are texts).
    bool put(const Item& item) override;
    bool erase(std::string_view service, std::string_view account) override;

private:
    SecretServiceBackend(SecretService* service, std::string folder, std::optional<std::vector<Item>> items);

    SecretService* service_;  // owned reference; none: the service could not be opened
    std::string folder_;
    std::optional<std::vector<Item>> items_;
};

}  // namespace base
