/*
 * Reuses the Items parser for records that also carry client-side fields.
 */
#include "props/core/StateItems.h"

StateItems StateItems::fromJson(const base::Value& json) {
    StateItems model;
    // Assigning through the base reference fills only the Items part, so state, itemW and margin
    // keep their initial 0.
    static_cast<Items&>(model) = Items::fromJson(json);
    return model;
}
