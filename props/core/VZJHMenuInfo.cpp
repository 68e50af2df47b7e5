/*
 * Maps the catalogue's four arrays through one helper that keeps the order it reads and filters
 * nothing, so duplicates and entries with absent fields still become items.
 */
#include "props/core/VZJHMenuInfo.h"

#include "platform/base/Json.h"

namespace {

std::vector<VZJHMenuItem> items(const base::Value& json, const char* key) {
    std::vector<VZJHMenuItem> out;
    for (const base::Value& entry : base::Json::array(json, key)) out.push_back(VZJHMenuItem::fromJson(entry));
    return out;
}

}  // namespace

VZJHMenuInfo VZJHMenuInfo::fromJson(const base::Value& json) {
    VZJHMenuInfo info;
    info.extraSubmenuInfo = items(json, "extraSubmenuInfo");
    info.menuGiftInfo = items(json, "menuGiftInfo");
    info.menuHallInfo = items(json, "menuHallInfo");
    info.discountInfo = items(json, "discountInfo");
    return info;
}
