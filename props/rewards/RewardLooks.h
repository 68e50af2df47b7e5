#pragma once

#include <cstdint>
#include <memory>

#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"

namespace ui {
class Button;
class ImageView;
class Label;
class View;
}  // namespace ui
class VZJHPropsButton;

// What the reward pages' rows share: the claim button of a tier by its state and
// the item tip of a prize. Stateless; main queue.
class RewardLooks {
public:
    static constexpr char kClaim[] = "领 取";
    static constexpr char kClaimed[] = "已领取";
    static constexpr char kLineFont[] = "FZCuYuan-M03S";

    // Reached (is_open 1) and not claimed: active "领 取"; reached and claimed
    // (is_get 1): grey "已领取"; not reached: grey "领 取".
    static void showClaimButton(ui::Button& button, int64_t isOpen, int64_t isGet, const ui::Font& font);
    // A line of the pages' header corner: a right-aligned label (frame in points
    // on its background) in FZCuYuan-M03S, red, on "time_titlebg_right" at
    // background (points) in parent; background takes the image view.
    static std::shared_ptr<ui::Label> addLine(ui::View& parent, ui::Rect background, ui::Rect label,
                                              double fontSize, std::shared_ptr<ui::ImageView>& backgroundView);

    // The tip of the tapped prize: in landscape on the page beside the item, in
    // portrait over the portrait gift screen, moved d design points up and left.
    static void showTip(const VZJHPropsButton& button, bool landscape, double d);
};
