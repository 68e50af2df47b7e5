#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace base {

// Where the secure store keeps its items: generic-password items, each a
// (service, account) pair holding bytes. The session's Secret Service
// (SecretServiceBackend) or a file only the user can read (SecretFileBackend); the
// secure store picks one when it is made and never asks which it has. Main thread
// only. No backend logs a stored value.
class SecretBackend {
public:
    struct Item {
        std::string service;
        std::string account;
        std::string bytes;

        bool operator==(const Item&) const = default;
        // True for the item under (service, account).
        bool isUnder(std::string_view itemService, std::string_view itemAccount) const {
            return service == itemService && account == itemAccount;
        }
    };

    // What opening a backend elsewhere found (the keyring, opened on a thread of its
    // own): the backend, or none when there is no such place, with the reason.
    struct Opened {
        std::unique_ptr<SecretBackend> backend;
        std::string absence;
    };

    virtual ~SecretBackend() = default;

    // Every item kept; no value when they cannot be read now (a locked or refusing
    // keyring, a file that is there but cannot be read).
    virtual std::optional<std::vector<Item>> items() = 0;
    // Keeps bytes under (service, account), replacing the item there. False when the
    // backend refused or failed; it then holds what it held before.
    virtual bool put(const Item& item) = 0;
    // Deletes the item under (service, account). True when the backend holds no such
    // item afterwards (also when it held none).
    virtual bool erase(std::string_view service, std::string_view account) = 0;
};

}  // namespace base
