#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Value.h"

// A small store of archived texts in the platform's secure store, one
// generic-password item per service domain (the domain is both the item's service
// and its account, readable after the first unlock). Failures are silent values.
class VZJHKeyChain {
public:
    // The query that names the domain's item: its class, service, account and
    // accessibility.
    static base::Value getKeychainQueryMap(std::string_view domain);
    // Replaces the domain's item with the archived text; true when it was stored.
    // A text that cannot be archived, or a write that fails, leaves any earlier item
    // as it was.
    static bool setData(std::string_view object, std::string_view domain);
    // The stored text; no value when there is no item or it holds no archived text.
    static std::optional<std::string> getDataWithServiceDomain(std::string_view domain);
    // True when an item was there and is deleted.
    static bool deleteDataWithServiceDomain(std::string_view domain);
};
