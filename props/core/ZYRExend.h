#pragma once

#include <string>

#include "platform/base/Value.h"

// The value helpers that the props SDK's other helpers build on, over parsed JSON
// (nullptr is a missing value). Stateless; any thread.
class ZYRExend {
public:
    // True for a value that cannot be used: missing, JSON null, or a text that is
    // empty once trimmed (ZYRGeneral::zyr_trim). Numbers, containers and non-blank
    // texts are valid (false).
    static bool zyr_isValidObject(const base::Value* value);
    // A text itself, a number's decimal text (true/false "1"/"0"); "" for anything else.
    static std::string zyr_safeString(const base::Value* value);
};
