/*
 * Dresses the shared scheduled pop-up for the questionnaire. The constructor gives the base class
 * the frame image and the positions for both orientations; one of the two bind methods then picks
 * the images, the plate size and whether the gift strip shows. Both leave the closing to the base
 * class, for which leaveQueue supplies the clean-up of the stored queue.
 */
#include "props/privilege/VZJHQuestionPopView.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "props/core/PropsPopQueue.h"

namespace {

constexpr char kFolder[] = "VADUVIVO.bundle/gifts/";

std::shared_ptr<const ui::Image> gifts(const std::string& name) { return ui::Image::named(kFolder + name); }

}  // namespace

VZJHQuestionPopView::VZJHQuestionPopView()
    : PropsScheduledPopUp(std::string(kFolder) + "pop_question_bg", Look{"VZJHQuestionPopView",
                                                                        {322, 0, 180, 37},
                                                                        {240, 206, 75, 26},
                                                                        {160, 0, 180, 37},
                                                                        {150, 230, 75, 26}}) {
    scrollView()->setShowsVerticalScrollIndicator(false);
    sureBtn()->setAccessibilityIdentifier("VZJHQuestionPopView.toQuestionView");
}

void VZJHQuestionPopView::binData(const VZJHQuestionGiftModel& model) {
    const std::string theme = model.theme_id.value_or("");
    // The id ends the image name, so theme "2" loads pop_questiontitle_bg2; an id other than "1"
    // or "2" clears the title image.
    titleBg()->setImage(theme == "1" || theme == "2" ? gifts("pop_questiontitle_bg" + theme) : nullptr);
    contentBg()->setImage(gifts("pop_questioncontent_bg"));
    contentBg()->setFrame(s(landscape() ? ui::Rect{87, 46, 395, 70} : ui::Rect{60, 60, 280, 49}));
    const ui::Rect content = contentBg()->frame();
    scrollView()->setHidden(false);
    // The strip follows the plate. In landscape at scale 1 the plate ends at 46 + 70 = 116, so the
    // strip runs from 136 to 201.
    scrollView()->setFrame({content.x(), content.maxY() + s(20), content.width(), s(65)});
    showPrizes(model.list, false, 0);
}

void VZJHQuestionPopView::binData3() {
    titleBg()->setImage(gifts("pop_questiontitle_bg3"));
    contentBg()->setImage(gifts("pop_questioncontent_bg3"));
    // Without the strip the landscape plate can be 104 high instead of 70; the portrait one keeps
    // its size.
    contentBg()->setFrame(s(landscape() ? ui::Rect{87, 46, 395, 104} : ui::Rect{60, 60, 280, 49}));
    scrollView()->setHidden(true);
}

void VZJHQuestionPopView::toQuestionViewClick() {
    leave(true);
}

void VZJHQuestionPopView::leaveQueue() {
    PropsPopQueue::removeFirstWithPrefix(kQueuePrefix);
}
