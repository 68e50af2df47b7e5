#pragma once

#include <optional>
#include <string>

#include "channel/base/JVBaseResponse.h"
#include "platform/base/Value.h"

// The notice shown after login (code envelope: "code", "msg", and the notice in
// "data").
class GetNotice : public JVBaseResponse {
public:
    static GetNotice responseWithDic(const base::Value& dic);

    std::optional<std::string> content;   // data."content"
    bool contentIsNull = false;           // data."content" is a JSON null (a missing one is not)
    std::string status = "(null)";        // the text form of data."status"; "(null)" when missing
    std::optional<std::string> noticeId;  // data."id"
};
