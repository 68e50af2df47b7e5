#pragma once

#include <functional>
#include <memory>
#include <string>

#include "props/core/VZJHQuestionGiftModel.h"
#include "props/screens/PropsPopUp.h"

namespace ui {
class ImageView;
class ScrollView;
}  // namespace ui

// The questionnaire invitation (queue entry "21-<theme>"), shown by the pop-up
// scheduler: the theme's title image over the frame, the content plate, for themes
// "1" and "2" the strip of gifts the server sends (item buttons that take no
// touches, scrolling sideways), the close button and "前往" (to the questionnaire).
// Laid out for the status-bar orientation at creation (550 x 248 design points
// landscape, 375 x 300 portrait) over the blurred cover. Leaving by either button
// first removes the invitation's entry (the first one that begins with "21-", every
// copy of it) from the stored queue, then takes the pop-up off on the main queue and
// runs the close block (close) or the pop block ("前往"), once. Main queue only.
class VZJHQuestionPopView : public PropsPopUp {
public:
    using Block = std::function<void()>;

    static constexpr char kQueuePrefix[] = "21-";
    static constexpr char kForwardTitle[] = "前往";

    VZJHQuestionPopView();

    // Themes "1" and "2": the theme's title, the content plate and the gift strip.
    void binData(const VZJHQuestionGiftModel& model);
    // Theme "3": its own title and content plate, no gifts.
    void binData3();
    void setCloseBlock(Block block) { closeBlock_ = std::move(block); }
    void setPopBlock(Block block) { popBlock_ = std::move(block); }
    void show();
    void dissmiss();
    void toQuestionViewClick();

    const std::shared_ptr<ui::ImageView>& titleBg() const { return titleBg_; }
    const std::shared_ptr<ui::ImageView>& contentBg() const { return contentBg_; }
    const std::shared_ptr<ui::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<ui::Button>& toQuestionView() const { return sureBtn(); }

private:
    void drawIt();
    void leave(bool forward);

    bool landscape_ = true;
    bool left_ = false;
    Block closeBlock_;
    Block popBlock_;
    std::shared_ptr<ui::ImageView> titleBg_;
    std::shared_ptr<ui::ImageView> contentBg_;
    std::shared_ptr<ui::ScrollView> scrollView_;
};
