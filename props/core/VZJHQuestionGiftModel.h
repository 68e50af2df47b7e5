#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/base/Value.h"
#include "props/core/Items.h"

// The data of the "/question/index" reply: which invitation title to show and the
// gifts that answering the questionnaire brings, in the server's order.
class VZJHQuestionGiftModel {
public:
    static VZJHQuestionGiftModel fromJson(const base::Value& json);

    std::optional<std::string> theme_id;  // "1" or "2"
    std::vector<VZJHQGitems> list;
};
