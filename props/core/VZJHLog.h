#pragma once

#include <string>

#include "platform/base/Value.h"

// The props SDK's log text of parsed JSON: arrays and dictionaries list their
// elements one to a line with texts as they are (Chinese readable, no escapes).
// Stateless; any thread.
class VZJHLog {
public:
    // An array: "(\n", "\t%@,\n" per element, ")". A dictionary: "{\n",
    // "\t%@ = %@;\n" per pair in its order, "}\n". Nested containers the same way;
    // any other value its "%@" text.
    static std::string descriptionWithLocale(const base::Value& value);
};
