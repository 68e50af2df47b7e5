#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/TextView.h"
#include "platform/ui/View.h"

namespace ui {
class Button;
class Control;
class Label;
}  // namespace ui

// The consent alert before the first login: a white 320 x 320 panel (design points,
// scaled for the current orientation) over a full-window cover with a dark blur,
// with a title, the explanatory text carrying the two agreement links, and the
// buttons "不同意" and "同意". "同意" fades the alert out and then runs the agree
// block; "不同意" runs the decline block at once and leaves the alert up; a link runs
// its block and leaves the alert up; a tap on the cover does nothing. A plain view
// laid on the key window; main queue only.
class VZUserProtocolAlerView : public ui::View, public ui::TextViewDelegate {
public:
    using ActionBlock = std::function<void()>;

    static constexpr char kTitle[] = "用户协议与隐私政策";
    static constexpr char kAgreeTitle[] = "同意";
    static constexpr char kDisagreeTitle[] = "不同意";
    // The marks in the text that become links, and the links' values.
    static constexpr char kPrivacyMark[] = "《用户隐私政策》";
    static constexpr char kAgreementMark[] = "《用户服务协议》";
    static constexpr char kPrivacyLink[] = "privacy://";
    static constexpr char kAgreementLink[] = "delegate://";
    static constexpr double kFadeDuration = 0.5;

    // Builds the subviews laid out for the current orientation.
    VZUserProtocolAlerView();

    const std::string& strContent() const { return strContent_; }
    // Keeps the text and fills the text view with its styled form: grey text, line
    // spacing 5, and links on the first occurrence of each mark.
    void setStrContent(const std::string& text);

    // Puts the cover and the alert, centred, over the key window (nothing without
    // one) and keeps the four blocks: sure after "同意", cancel for "不同意",
    // privateAction for the privacy-policy link, delegateAction for the user
    // agreement link.
    void showAlertSureAction(ActionBlock sure, ActionBlock cancel, ActionBlock privateAction,
                             ActionBlock delegateAction);
    // The buttons' action.
    void dismissAlertView(ui::Control& sender);
    // Routes a link by its scheme ("privacy", "delegate"; others run nothing); the
    // alert stays open.
    bool textViewShouldInteractWithURL(ui::TextView& textView, const std::string& url, ui::TextRange range) override;

    // Outlets.
    const std::shared_ptr<ui::Button>& coverView() const { return coverView_; }
    const std::shared_ptr<ui::View>& contentView() const { return contentView_; }
    const std::shared_ptr<ui::TextView>& textView() const { return textView_; }
    const std::shared_ptr<ui::Label>& titleL() const { return titleL_; }
    const std::shared_ptr<ui::Button>& agreeBtn() const { return agreeBtn_; }
    const std::shared_ptr<ui::Button>& diagreeBtn() const { return diagreeBtn_; }

private:
    std::string strContent_;
    std::shared_ptr<ui::Button> coverView_;
    std::shared_ptr<ui::View> contentView_;
    std::shared_ptr<ui::TextView> textView_;
    std::shared_ptr<ui::Label> titleL_;
    std::shared_ptr<ui::Button> agreeBtn_;
    std::shared_ptr<ui::Button> diagreeBtn_;
    ActionBlock disagreeActionBlock_;
    ActionBlock privateActionBlock_;
    ActionBlock delegateDisagreeActionBlock_;
    ActionBlock agreeActionBlock_;
};
