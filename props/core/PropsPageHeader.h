#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/base/Value.h"

// The header fields that every props page model carries, whatever the kind of its
// content. The request view model keeps page models of every kind by menu id
// through this base; a page takes its own kind out with a dynamic cast.
class PropsPageHeader {
public:
    PropsPageHeader() = default;
    virtual ~PropsPageHeader() = default;
    PropsPageHeader(const PropsPageHeader&) = default;
    PropsPageHeader& operator=(const PropsPageHeader&) = default;

    std::optional<std::string> rule_1;  // the page's top tip
    std::optional<std::string> rule_2;
    std::optional<std::string> rule_3;
    std::optional<std::string> ID;  // "id": the menu entry
    std::optional<std::string> game_id;
    std::optional<std::string> title;
    std::optional<std::string> role_id;
    int64_t day_gift_get = 0;  // 0 while today's daily gift is still to be claimed
    std::optional<std::string> menu_id;  // sent with the page's requests and reload event
    std::optional<std::string> server_id;

protected:
    void readHeader(const base::Value& json);
};
