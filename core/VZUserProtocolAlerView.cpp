/*
 * Shows a question over the key window and reports the answer through four stored blocks. The
 * constructor builds the views, setStrContent fills in the text, and showAlertSureAction puts the
 * view on screen and connects its controls. Button taps then arrive in dismissAlertView and link
 * taps in textViewShouldInteractWithURL, each of which picks the block to run. The view must be
 * owned by a shared_ptr before it is shown, because showing it calls shared_from_this.
 */
#include "core/VZUserProtocolAlerView.h"

#include "core/CorePanel.h"
#include "platform/base/Log.h"
#include "platform/base/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"

namespace {

const ui::Rect kAlertFrame{0, 0, 320, 320};
const ui::Color kTextColor = ui::Color::rgb(66, 66, 66);
const ui::Color kLinkColor = ui::Color::rgb(32, 145, 227);
const ui::Color kAgreeColor = ui::Color::rgb(56, 57, 61);
constexpr double kTextSize = 15;
constexpr double kButtonTextSize = 18;
constexpr double kButtonRadius = 18;

std::shared_ptr<ui::Button> makeButton(const ui::Rect& frame, const char* title) {
    auto button = std::make_shared<ui::Button>(ui::DesignScale::ofStatusBar(frame));
    button->setTitle(title);
    button->titleLabel()->setFont(ui::Font::systemFont(kButtonTextSize));
    button->layer().cornerRadius = kButtonRadius;
    button->setClipsToBounds(true);
    return button;
}

}  // namespace

VZUserProtocolAlerView::VZUserProtocolAlerView() : ui::View(ui::DesignScale::ofStatusBar(kAlertFrame)) {
    // Clear, so that the rounded corners of contentView_ show what lies behind and not a square of
    // this view.
    setBackgroundColor(ui::Color::clear());

    contentView_ = std::make_shared<ui::View>(ui::DesignScale::ofStatusBar(kAlertFrame));
    contentView_->setBackgroundColor(ui::Color::white());
    contentView_->layer().cornerRadius = 10;
    addSubview(contentView_);

    titleL_ = std::make_shared<ui::Label>(ui::DesignScale::ofStatusBar({0, 0, 320, 50}));
    titleL_->setText(kTitle);
    titleL_->setTextColor(ui::Color::black());
    titleL_->setFont(ui::Font::systemFont(17, ui::FontWeight::Heavy));
    titleL_->setTextAlignment(ui::TextAlignment::Center);

    textView_ = std::make_shared<ui::TextView>(ui::DesignScale::ofStatusBar({10, 50, 300, 220}));
    textView_->setEditable(false);
    textView_->setScrollEnabled(false);
    textView_->setShowsVerticalScrollIndicator(false);
    textView_->setShowsHorizontalScrollIndicator(false);
    textView_->setTextColor(kTextColor);
    textView_->setFont(ui::Font::systemFont(kTextSize));
    textView_->setLinkTextAttributes(ui::TextAttributes().withForegroundColor(kLinkColor));

    // The buttons sit symmetrically in the 320-point width: 40 to 135 and 185 to 280, leaving 40
    // on either side. Their top at 276 is 6 below the text, which ends at 50 + 220 = 270.
    diagreeBtn_ = makeButton({40, 276, 95, 35}, kDisagreeTitle);
    diagreeBtn_->setTitleColor(ui::Color::systemGray());
    diagreeBtn_->layer().borderWidth = 1;
    diagreeBtn_->layer().borderColor = ui::Color::systemGray();

    agreeBtn_ = makeButton({185, 276, 95, 35}, kAgreeTitle);
    agreeBtn_->setTitleColor(ui::Color::white());
    agreeBtn_->setBackgroundColor(kAgreeColor);

    contentView_->addSubview(titleL_);
    contentView_->addSubview(textView_);
    contentView_->addSubview(agreeBtn_);
    contentView_->addSubview(diagreeBtn_);
}

void VZUserProtocolAlerView::setStrContent(const std::string& text) {
    strContent_ = text;
    ui::AttributedString styled(text);
    const ui::TextRange whole{0, styled.length()};
    styled.addAttributes(ui::TextAttributes().withForegroundColor(kTextColor), whole);
    // A text without the mark gets no link for it, so no tap can then reach that link's block.
    if (auto range = CorePanel::firstRange(text, kPrivacyMark)) {
        styled.addAttributes(ui::TextAttributes().withLink(kPrivacyLink), *range);
    }
    if (auto range = CorePanel::firstRange(text, kAgreementMark)) {
        styled.addAttributes(ui::TextAttributes().withLink(kAgreementLink), *range);
    }
    ui::ParagraphStyle paragraph;
    paragraph.lineSpacing = 5;
    styled.addAttributes(ui::TextAttributes().withParagraphStyle(paragraph).withFont(ui::Font::systemFont(kTextSize)),
                         whole);
    textView_->setAttributedText(std::move(styled));
}

void VZUserProtocolAlerView::showAlertSureAction(ActionBlock sure, ActionBlock cancel, ActionBlock privateAction,
                                                 ActionBlock delegateAction) {
    auto window = ui::Window::keyWindow();
    // Leaves before the blocks are stored, so the ones passed in are dropped and none of them
    // runs.
    if (!window) {
        base::log("VZUserProtocolAlerView: no key window to show the consent alert on");
        return;
    }
    const ui::Rect bounds = window->bounds();
    // The cover goes in first, so that the alert added after it lies on top.
    coverView_ = CorePanel::addCover(*window);

    setFrame(ui::DesignScale::ofStatusBar(kAlertFrame));
    setCenter({bounds.midX(), bounds.midY()});
    window->addSubview(shared_from_this());

    agreeActionBlock_ = std::move(sure);
    disagreeActionBlock_ = std::move(cancel);
    privateActionBlock_ = std::move(privateAction);
    delegateDisagreeActionBlock_ = std::move(delegateAction);

    // Wired here because shared_from_this does not work in the constructor. The handlers hold a
    // weak pointer: the view owns the buttons and they own the handlers, so a strong one would
    // keep the view alive for good.
    auto weak = std::weak_ptr<VZUserProtocolAlerView>(std::static_pointer_cast<VZUserProtocolAlerView>(shared_from_this()));
    textView_->setDelegate(weak);
    for (const auto& button : {agreeBtn_, diagreeBtn_}) {
        // Without this, a second showing would add another handler and one tap would act twice.
        button->removeAllTargets();
        button->addTarget(
            [weak](ui::Control& sender) {
                if (auto self = weak.lock()) self->dismissAlertView(sender);
            },
            ui::kControlEventTouchUpInside);
    }
}

void VZUserProtocolAlerView::dismissAlertView(ui::Control& sender) {
    if (&sender != agreeBtn_.get()) {
        if (disagreeActionBlock_) disagreeActionBlock_();
        return;
    }
    auto weak = std::weak_ptr<View>(shared_from_this());
    ui::View::animate(
        kFadeDuration, [weak] { if (auto self = weak.lock()) self->setAlpha(0); },
        [weak](bool) {
            // The strong reference keeps the view alive after removeFromSuperview, which may
            // release its last other owner, until the agree block has run. If the view is gone
            // before the fade ends, the block does not run.
            auto self = std::static_pointer_cast<VZUserProtocolAlerView>(weak.lock());
            if (!self) return;
            if (self->coverView_) self->coverView_->removeFromSuperview();
            self->removeFromSuperview();
            if (self->agreeActionBlock_) self->agreeActionBlock_();
        });
}

bool VZUserProtocolAlerView::textViewShouldInteractWithURL(ui::TextView&, const std::string& url, ui::TextRange) {
    // A text without ":" has no scheme.
    const size_t colon = url.find(':');
    const std::string scheme = colon == std::string::npos ? "" : url.substr(0, colon);
    if (scheme == "privacy") {
        if (privateActionBlock_) privateActionBlock_();
    } else if (scheme == "delegate") {
        if (delegateDisagreeActionBlock_) delegateDisagreeActionBlock_();
    }
    return true;
}
