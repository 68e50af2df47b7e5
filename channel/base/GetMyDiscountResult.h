/*
 * Declares the model of a voucher balance reply, which adds one field to the inherited status and
 * message.
 */
#pragma once

#include <optional>
#include <string>

#include "channel/base/JVBaseResponse.h"
#include "platform/base/Value.h"

// The voucher balance (letter envelope).
class GetMyDiscountResult : public JVBaseResponse {
public:
    static GetMyDiscountResult responseWithDic(const base::Value& dic);

    std::optional<std::string> discountNum;  // "b"
};
