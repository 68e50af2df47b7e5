#pragma once

#include <optional>
#include <string>

#include "platform/base/Value.h"

// The base of the channel reply models: the reply's status and message as texts.
// Each model reads its own keys from the reply (see the subclasses); a key the reply
// lacks leaves its field empty, and a number keeps its decimal text, so that the
// screens can compare fields as texts or read them as integers.
class JVBaseResponse {
public:
    // An empty model: the base class reads nothing from the reply.
    static JVBaseResponse responseWithDic(const base::Value& dic);

    std::optional<std::string> code;
    std::optional<std::string> mesage;
};
