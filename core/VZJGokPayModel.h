#pragma once

#include <optional>
#include <string_view>
#include <utility>

#include "platform/base/Value.h"
#include "sdkkit/VZJSuperPayModel.h"

// The aggregation core's order: the fifteen order texts, built from the order JSON
// that the page or the props SDK hands over. superOrderID is the aggregation
// server's order id, game_order_sn the game's own order number.
class VZJGokPayModel : public VZJSuperPayModel {
public:
    VZJGokPayModel() = default;
    explicit VZJGokPayModel(VZJSuperPayModel fields) : VZJSuperPayModel(std::move(fields)) {}

    static VZJGokPayModel fromJson(const base::Value& json);
    // No value when the text is not a JSON object.
    static std::optional<VZJGokPayModel> fromJsonText(std::string_view text);
};
