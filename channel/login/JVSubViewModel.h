#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/base/Value.h"

// One sub-account row of the channel server's list replies. Every key is the
// property's name except "id", which fills xiaohao_id; numbers keep their text.
class JVSubViewModel {
public:
    static JVSubViewModel modelWithDic(const base::Value& dic);
    // The rows of an array; anything else gives none.
    static std::vector<JVSubViewModel> modelsWithArray(const base::Value* array);

    std::optional<std::string> xiaohao_id;
    std::optional<std::string> nickname;
    std::optional<std::string> username;
    std::optional<std::string> sign;
    std::optional<std::string> login_time;
    // The last-used mark shows when this reads as true.
    bool lasttime = false;
};
