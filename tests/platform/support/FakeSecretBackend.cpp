#include "tests/platform/support/FakeSecretBackend.h"

namespace testsupport {

std::optional<std::vector<base::SecretBackend::Item>> FakeSecretBackend::items() {
    if (locked_) return std::nullopt;
    return items_;
}

bool FakeSecretBackend::put(const Item& item) {
    ++puts_;
    if (locked_ || refused_.count(item.service)) return false;
    std::erase_if(items_, [&item](const Item& held) { return held.isUnder(item.service, item.account); });
    items_.push_back(item);
    return true;
}

bool FakeSecretBackend::erase(std::string_view service, std::string_view account) {
    if (locked_) return false;
    std::erase_if(items_, [&](const Item& held) { return held.isUnder(service, account); });
    return true;
}

}  // namespace testsupport
