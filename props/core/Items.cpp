/*
 * Reads one prize item, the shared type behind the item lists of several pages.
 */
#include "props/core/Items.h"

#include "props/core/JsonModel.h"

Items Items::fromJson(const base::Value& json) {
    // mid becomes text even when sent as a number, whereas an amount sent as "5" becomes 5.
    return JsonModel::map(json,
                          JsonModel::field("amount", &Items::amount),
                          JsonModel::field("desc", &Items::desc),
                          JsonModel::field("mid", &Items::mid),
                          JsonModel::field("bind", &Items::bind),
                          JsonModel::field("type", &Items::type),
                          JsonModel::field("name", &Items::name),
                          JsonModel::field("icon", &Items::icon));
}
