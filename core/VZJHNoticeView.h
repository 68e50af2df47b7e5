#pragma once

#include <memory>

#include "platform/base/Value.h"
#include "platform/ui/View.h"

namespace ui {
class Button;
class ImageView;
class Label;
class TextView;
}  // namespace ui

// The badge notice panel: the game's notice (a title and a text) that a tap on the
// age-rating badge fetches, on a 435 x 360 design-point panel in landscape and
// 360 x 520 in portrait over a full-window cover that swallows taps; its close
// button removes it. A plain view laid on the key window; main queue only.
class VZJHNoticeView : public ui::View {
public:
    static constexpr char kTitleFont[] = "FZCuYuan-M03S";

    // Builds the subviews laid out for the current orientation.
    VZJHNoticeView();

    // Shows the texts of "title" and "content" of data; a missing one, or one that
    // is no text or number, shows empty.
    void binData(const base::Value& data);
    // Puts the cover and the panel, centred, over the key window (nothing without
    // one).
    void show();
    // Takes no more taps at once; removes the cover, the close button and the panel
    // from a later turn of the main queue.
    void dissmiss();

    // Outlets.
    const std::shared_ptr<ui::Button>& coverView() const { return coverView_; }
    const std::shared_ptr<ui::Button>& closeBtn() const { return closeBtn_; }
    const std::shared_ptr<ui::ImageView>& backBg() const { return backBg_; }
    const std::shared_ptr<ui::ImageView>& titleBg() const { return titleBg_; }
    const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<ui::TextView>& textView() const { return textView_; }

private:
    std::shared_ptr<ui::Button> coverView_;
    std::shared_ptr<ui::Button> closeBtn_;
    std::shared_ptr<ui::ImageView> backBg_;
    std::shared_ptr<ui::ImageView> titleBg_;
    std::shared_ptr<ui::Label> titleLabel_;
    std::shared_ptr<ui::TextView> textView_;
};
