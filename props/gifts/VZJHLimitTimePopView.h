#pragma once

#include <functional>
#include <memory>

#include "props/core/VZJHCountdown.h"
#include "props/screens/PropsPopUp.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

// The time-limited gift pop-up (queue entry "2"), shown by the pop-up scheduler:
// a small panel of images (295 x 133 design points, below the top of the screen in
// landscape, lower in portrait) with "立即前往" (to the time-limited gift page), the
// close button and the seconds left before it closes itself ("%d秒后关闭", from 5).
// It closes once: the first of "立即前往", the close button and the end of the 5 s
// removes every "2" from the queue, cancels the self-close, then takes the pop-up
// off on the main queue and runs the view block ("立即前往") or the close block.
// Main queue only.
class VZJHLimitTimePopView : public PropsPopUp {
public:
    using Block = std::function<void()>;

    static constexpr char kQueueEntry[] = "2";
    static constexpr char kForwardTitle[] = "立即前往";
    static constexpr const char* kCloseKey = VZJHCountdown::kLimitTimePopClose;
    static constexpr double kCloseSeconds = 5;

    VZJHLimitTimePopView();

    void setViewBlock(Block block) { viewBlock_ = std::move(block); }
    void setCloseBlock(Block block) { closeBlock_ = std::move(block); }
    void show();
    void toLimitTimeBtnClick();
    void dissmiss();

    const std::shared_ptr<ui::Button>& toLimitTimeBtn() const { return sureBtn(); }
    const std::shared_ptr<ui::Label>& countLabel() const { return countLabel_; }

private:
    void drawIt();
    void leave(bool forward);

    bool left_ = false;
    Block viewBlock_;
    Block closeBlock_;
    std::shared_ptr<ui::ImageView> titleBg_;
    std::shared_ptr<ui::ImageView> contenttopBg_;
    std::shared_ptr<ui::ImageView> contentBg_;
    std::shared_ptr<ui::ImageView> rightBg_;
    std::shared_ptr<ui::Label> countLabel_;
};
