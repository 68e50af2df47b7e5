#include "props/privilege/VZJHQuestionPopView.h"

#include "platform/base/Dispatch.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "props/core/PropsPopQueue.h"
#include "props/screens/PropsGiftLooks.h"
#include "props/screens/VZJHPropsButton.h"

namespace {

constexpr char kFolder[] = "VADUVIVO.bundle/gifts/";

std::shared_ptr<const ui::Image> gifts(const std::string& name) { return ui::Image::named(kFolder + name); }

}  // namespace

VZJHQuestionPopView::VZJHQuestionPopView() : PropsPopUp(std::string(kFolder) + "pop_question_bg", Owner::Scheduler) {
    drawIt();
}

void VZJHQuestionPopView::drawIt() {
    landscape_ = ui::DesignScale::statusBarIsLandscape();
    backBg()->setFrame(s(landscape_ ? ui::Rect{0, 26, 550, 221} : ui::Rect{0, 26, 375, 274}));
    addSubview(backBg());
    closeBtn()->setBackgroundImage(gifts("pop_limitbuy_closebtn"));
    closeBtn()->setFrame(s(landscape_ ? ui::Rect{510, 20, 36, 36} : ui::Rect{335, 20, 36, 36}));
    closeBtn()->setAccessibilityIdentifier("VZJHQuestionPopView.closeBtn");
    closeBtn()->addTarget([this](ui::Control&) { dissmiss(); }, ui::kControlEventTouchUpInside);
    addSubview(closeBtn());
    titleBg_ = std::make_shared<ui::ImageView>(s(landscape_ ? ui::Rect{322, 0, 180, 37} : ui::Rect{160, 0, 180, 37}));
    addSubview(titleBg_);
    contentBg_ = std::make_shared<ui::ImageView>();
    addSubview(contentBg_);
    scrollView_ = std::make_shared<ui::ScrollView>();
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setShowsVerticalScrollIndicator(false);
    addSubview(scrollView_);
    auto forward = sureBtn();
    forward->setFrame(s(landscape_ ? ui::Rect{240, 206, 75, 26} : ui::Rect{150, 230, 75, 26}));
    PropsGiftLooks::setActive(*forward, kForwardTitle, ui::Font::namedOrSystem(PropsGiftLooks::kTitleFont, s(14)), -4);
    forward->setAccessibilityIdentifier("VZJHQuestionPopView.toQuestionView");
    forward->addTarget([this](ui::Control&) { toQuestionViewClick(); }, ui::kControlEventTouchUpInside);
    addSubview(forward);
}

void VZJHQuestionPopView::binData(const VZJHQuestionGiftModel& model) {
    const std::string theme = model.theme_id.value_or("");
    titleBg_->setImage(theme == "1" || theme == "2" ? gifts("pop_questiontitle_bg" + theme) : nullptr);
    contentBg_->setImage(gifts("pop_questioncontent_bg"));
    contentBg_->setFrame(s(landscape_ ? ui::Rect{87, 46, 395, 70} : ui::Rect{60, 60, 280, 49}));
    const ui::Rect content = contentBg_->frame();
    scrollView_->setHidden(false);
    scrollView_->setFrame({content.x(), content.maxY() + s(20), content.width(), s(65)});
    for (const auto& view : std::vector<std::shared_ptr<ui::View>>(scrollView_->subviews())) view->removeFromSuperview();
    for (size_t i = 0; i < model.list.size(); ++i) {
        auto button = std::make_shared<VZJHPropsButton>(s(ui::Rect{60.0 * static_cast<double>(i), 0, 56, 65}));
        button->setModel(model.list[i]);
        button->setUserInteractionEnabled(false);
        scrollView_->addSubview(button);
    }
    scrollView_->setContentSize({s(60) * static_cast<double>(model.list.size()), 0});
}

void VZJHQuestionPopView::binData3() {
    titleBg_->setImage(gifts("pop_questiontitle_bg3"));
    contentBg_->setImage(gifts("pop_questioncontent_bg3"));
    contentBg_->setFrame(s(landscape_ ? ui::Rect{87, 46, 395, 104} : ui::Rect{60, 60, 280, 49}));
    scrollView_->setHidden(true);
}

void VZJHQuestionPopView::show() {
    showOnKeyWindow(landscape_ ? ui::Size{550, 248} : ui::Size{375, 300});
}

void VZJHQuestionPopView::dissmiss() {
    leave(false);
}

void VZJHQuestionPopView::toQuestionViewClick() {
    leave(true);
}

void VZJHQuestionPopView::leave(bool forward) {
    if (left_) return;
    left_ = true;
    PropsPopQueue::removeFirstWithPrefix(kQueuePrefix);
    auto self = std::static_pointer_cast<VZJHQuestionPopView>(shared_from_this());
    base::Dispatch::main().async([self, forward] {
        self->removeAll();
        const Block& block = forward ? self->popBlock_ : self->closeBlock_;
        if (block) block();
    });
}
