#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/base/Value.h"
#include "props/core/Items.h"

// A prize item that item buttons show in a state of their own: the fixed and optional
// gifts of the time-limited page and the tier prizes of the total-charge page.
// Fields without a JSON key belong to the client and are never read from a reply.
class StateItems : public Items {
public:
    static StateItems fromJson(const base::Value& json);

    int64_t state = 0;  // set before every use: 1 shown item, 2 chosen option, 3 empty slot
    double itemW = 0;
    double margin = 0;
};

// The same record under the names its pages give it.
using Fixed_Gift = StateItems;
using Optional_Gift = StateItems;
using TCItems = StateItems;
