#pragma once

#include <optional>
#include <string>
#include <vector>

#include "channel/base/JVBaseResponse.h"
#include "platform/base/Value.h"

// The pay records: when the reply's "data" is a list, one OrderRecords item per
// element; otherwise dataArray stays empty. The outer model's code and mesage stay
// empty.
class OrderRecords : public JVBaseResponse {
public:
    static OrderRecords responseWithDic(const base::Value& dic);

    std::optional<std::vector<OrderRecords>> dataArray;
    // Fields of one item.
    std::optional<std::string> orderID;         // "z"
    std::optional<std::string> amount;          // "b"
    std::optional<std::string> Paytype;         // "paytype"
    std::optional<std::string> creatSinceTime;  // "create_time"
    std::optional<std::string> creatTime;       // "d"
};
