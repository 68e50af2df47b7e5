/*
 * Builds a notice of fixed size whose two buttons hand payError and payStatus to the block its
 * owner has set. The values are read at the tap, so the owner can still change the outcome while
 * the notice is showing. The text in statusL is separate and has to be set along with them.
 */
#include "channel/pay/JVPayNoticeView.h"

#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"

namespace {

std::shared_ptr<ui::Button> noticeButton(const char* title, ui::Rect frame, const ui::Color& colour) {
    auto button = std::make_shared<ui::Button>(frame);
    button->setTitle(title);
    button->setTitleColor(ui::Color::white());
    button->setBackgroundColor(colour, ui::kControlStateNormal);
    button->titleLabel()->setFont(ui::Font::systemFont(15));
    button->layer().cornerRadius = 5;
    button->setClipsToBounds(true);
    return button;
}

}  // namespace

JVPayNoticeView::JVPayNoticeView() : ui::View({0, 0, 280, 160}) {
    setBackgroundColor(ui::Color::white());
    layer().cornerRadius = 5;
    setClipsToBounds(true);
    auto title = std::make_shared<ui::Label>(ui::Rect{0, 16, 280, 22});
    title->setText("支付结果");
    title->setFont(ui::Font::boldSystemFont(17));
    title->setTextAlignment(ui::TextAlignment::Center);
    statusL = std::make_shared<ui::Label>(ui::Rect{0, 52, 280, 30});
    statusL->setFont(ui::Font::systemFont(16));
    statusL->setTextColor(ui::Color::rgb(97, 55, 231));
    statusL->setTextAlignment(ui::TextAlignment::Center);
    gameBtn = noticeButton(kGameTitle, {16, 104, 116, 40}, ui::Color::rgb(150, 150, 150));
    // Two buttons of 116 with three gaps of 16 fill the 280 points.
    applyBtn = noticeButton(kApplyTitle, {148, 104, 116, 40}, ui::Color::rgb(97, 55, 231));
    addSubview(title);
    addSubview(statusL);
    addSubview(gameBtn);
    addSubview(applyBtn);
    // No shared pointer to the object exists inside its constructor, so the blocks take the plain
    // one.
    JVPayNoticeView* self = this;
    gameBtn->addTarget([self](ui::Control&) { self->doCancel(); }, ui::kControlEventTouchUpInside);
    applyBtn->addTarget([self](ui::Control&) { self->doGo(); }, ui::kControlEventTouchUpInside);
}

void JVPayNoticeView::doCancel() {
    if (!goToGameBlock) return;
    // The fields are read after the removal, so the notice needs an owner besides its superview;
    // the pay centre keeps one.
    removeFromSuperview();
    goToGameBlock(payError, payStatus);
}

void JVPayNoticeView::doGo() {
    if (goToApplyBlock) goToApplyBlock(payError, payStatus);
}
