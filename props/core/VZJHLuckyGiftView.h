#pragma once

#include <functional>
#include <memory>

#include "platform/ui/View.h"

namespace ui {
class Button;
class ImageView;
}  // namespace ui

// The lucky-gift pop-up of the pop-up scheduler: a background image with one button
// that claims the gift (through the close block) and closes the pop-up, centred over
// a blurred cover on the key window. The images may be replaced by server images
// (ZYRGeneral::zyr_getUpdateImageStr); the background's shape (upright or wide)
// and the orientation decide the layout. It has no other close control. Main queue
// only.
class VZJHLuckyGiftView : public ui::View {
public:
    using CloseBlock = std::function<void()>;

    static constexpr char kBackgroundImage[] = "VADUVIVO.bundle/luck/img_luck";
    static constexpr char kButtonImage[] = "VADUVIVO.bundle/luck/img_btn";
    static constexpr char kFallbackButtonImage[] = "VADUVIVO.bundle/luck/btn_luck";

    // Adds the background and the claim button, laid out for the orientation.
    VZJHLuckyGiftView();

    void setCloseBlock(CloseBlock block) { closeBlock_ = std::move(block); }
    // Lays the cover and the pop-up, centred, on the key window.
    void show();
    // The claim button's action, once per pop-up: the close block (when set), then
    // dissmiss().
    void luckyGiftBtnClick();
    // Removes cover, button and pop-up on the main queue.
    void dissmiss();

    const std::shared_ptr<ui::Button>& coverView() const { return coverView_; }
    const std::shared_ptr<ui::Button>& getBtn() const { return getBtn_; }
    const std::shared_ptr<ui::ImageView>& backBg() const { return backBg_; }

private:
    bool claimed_ = false;
    CloseBlock closeBlock_;
    std::shared_ptr<ui::Button> coverView_;
    std::shared_ptr<ui::Button> getBtn_;
    std::shared_ptr<ui::ImageView> backBg_;
};
