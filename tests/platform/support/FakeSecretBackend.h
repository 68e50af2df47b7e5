#pragma once

#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/SecretBackend.h"

namespace testsupport {

// A secure store backend in memory that a test can make refuse: all of it (a locked
// keyring: its items cannot be read and every change is refused) or single names.
// The test keeps a pointer to it after handing it to a store, to see what it holds
// and how often it was asked to keep something.
class FakeSecretBackend final : public base::SecretBackend {
public:
    explicit FakeSecretBackend(std::vector<Item> items = {}) : items_(std::move(items)) {}

    std::optional<std::vector<Item>> items() override;
    bool put(const Item& item) override;
    bool erase(std::string_view service, std::string_view account) override;

    // Every read and change fails from now on (or works again).
    void setLocked(bool locked) { locked_ = locked; }
    // put() refuses items of this service.
    void refuseService(std::string service) { refused_.insert(std::move(service)); }

    const std::vector<Item>& held() const { return items_; }
    int puts() const { return puts_; }

private:
    std::vector<Item> items_;
    std::set<std::string> refused_;
    bool locked_ = false;
    int puts_ = 0;
};

}  // namespace testsupport

namespace base {

// How test failures show an item: its names and its bytes as text.
inline void PrintTo(const SecretBackend::Item& item, std::ostream* out) {
    *out << "{" << item.service << ", " << item.account << ": " << item.bytes << "}";
}

}  // namespace base
