#pragma once

#include <memory>

#include "platform/ui/View.h"

namespace ui {
class Button;
class ImageView;
}  // namespace ui

// The no-activity pop-up: shown by the props SDK instead of a screen whose type has
// no menus. A background image with a close button, at a fixed design position over
// a blurred cover on the main window; it closes only through its close button (or
// when the next no-activity pop-up replaces it) and reports nothing. Main queue only.
class VZJHNoSetPopView : public ui::View {
public:
    static constexpr char kBackgroundImage[] = "VADUVIVO.bundle/portrait/bg_noset";
    static constexpr char kCloseImage[] = "VADUVIVO.bundle/gifts/time_gift_selectclose";

    // Adds the background and the close button, laid out for the orientation.
    VZJHNoSetPopView();

    // Lays the cover and the pop-up on the main window.
    void show();
    // The close button's action: removes cover, button and pop-up on the main queue.
    void dissmiss();

    const std::shared_ptr<ui::Button>& coverView() const { return coverView_; }
    const std::shared_ptr<ui::Button>& closeBtn() const { return closeBtn_; }
    const std::shared_ptr<ui::ImageView>& backBg() const { return backBg_; }

private:
    std::shared_ptr<ui::Button> coverView_;
    std::shared_ptr<ui::Button> closeBtn_;
    std::shared_ptr<ui::ImageView> backBg_;
};
