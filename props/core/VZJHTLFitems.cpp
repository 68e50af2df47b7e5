/*
 * Reads one item of the level-reached offer key by key.
 */
#include "props/core/VZJHTLFitems.h"

#include "platform/base/Json.h"

VZJHTLFitems VZJHTLFitems::fromJson(const base::Value& json) {
    // Both helpers hold json by reference, which is enough because they are used only before
    // fromJson returns.
    auto text = [&json](const char* key) { return base::Json::text(base::find(json, key)); };
    auto integer = [&json](const char* key) { return base::Json::integer(base::find(json, key)); };
    VZJHTLFitems item;
    item.amount = integer("amount");
    item.desc = text("desc");
    item.mid = text("mid");
    item.bind = integer("bind");
    item.type = integer("type");
    item.name = text("name");
    item.icon = text("icon");
    return item;
}
