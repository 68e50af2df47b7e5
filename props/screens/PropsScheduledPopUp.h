#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "props/core/Items.h"
#include "props/screens/PropsPopUp.h"

namespace ui {
class ImageView;
class ScrollView;
}  // namespace ui

// What the pop-ups that the pop-up scheduler shows for an entry of its queue and
// that lead on with "前往" share (the limit-buy pop-up, the questionnaire
// invitation): on the frame image, the close button, a title plate, a content plate,
// a strip of prizes that take no touches and the "前往" button, added in this order
// and laid out for the status-bar orientation at creation; 550 x 248 design points
// landscape, 375 x 300 portrait, over the blurred cover. Leaving by either button
// first takes the pop-up's entry out of the stored queue (leaveQueue), then takes
// the pop-up off on the main queue and runs the close block (close) or the pop block
// ("前往"), once. They belong to the scheduler, not to a props screen: they stay
// when a screen closes. Main queue only.
class PropsScheduledPopUp : public PropsPopUp {
public:
    using Block = std::function<void()>;

    static constexpr char kForwardTitle[] = "前往";

    void setCloseBlock(Block block) { closeBlock_ = std::move(block); }
    void setPopBlock(Block block) { popBlock_ = std::move(block); }
    void show();
    void dissmiss();

    const std::shared_ptr<ui::ImageView>& titleBg() const { return titleBg_; }
    const std::shared_ptr<ui::ImageView>& contentBg() const { return contentBg_; }
    const std::shared_ptr<ui::ScrollView>& scrollView() const { return scrollView_; }

protected:
    // The frames that differ between the pop-ups, in design points of each
    // orientation; name prefixes the close button's accessibility identifier.
    struct Look {
        std::string name;
        ui::Rect titleBg, forward;
        ui::Rect portraitTitleBg, portraitForward;
    };
    // Lays the views out; the title and content plates without images, the strip
    // without a frame.
    PropsScheduledPopUp(const std::string& backImage, const Look& look);

    bool landscape() const { return landscape_; }
    // Removes the pop-up's entry from the stored queue.
    virtual void leaveQueue() = 0;
    // Leaves by "前往" (forward) or by the close button.
    void leave(bool forward);
    // Shows one item button per prize in the strip, 56 x 65 every 60 design points,
    // in place of the earlier ones: from the strip's left edge, or (fromRight) from
    // its right edge leftwards, the first rightmost, unless the prizes are wider
    // than the strip, which then starts at its left edge so that every prize can be
    // scrolled to. The content is as wide as the prizes and contentHeight high.
    void showPrizes(const std::vector<Items>& prizes, bool fromRight, double contentHeight);

private:
    bool landscape_ = true;
    bool left_ = false;
    Block closeBlock_;
    Block popBlock_;
    std::shared_ptr<ui::ImageView> titleBg_;
    std::shared_ptr<ui::ImageView> contentBg_;
    std::shared_ptr<ui::ScrollView> scrollView_;
};
