/*
 * Builds the consent alert on a test window, taps it and reads back its frames, its styled text
 * and the names its blocks leave behind. The show() helper hands the alert four blocks that each
 * append one word to taken_, so a test sees both which blocks ran and in what order. Tests step
 * time with advance(), which lets the fade be checked just before and exactly at its end. The
 * alert takes its scale from the status bar orientation, which is shared application state, so the
 * fixture resets the application after each test.
 */
#include <gtest/gtest.h>

#include "core/VZUserProtocolAlerView.h"
#include "core/ZOVCoreEntity.h"
#include "platform/base/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Label.h"
#include "platform/ui/VisualEffectView.h"
#include "tests/sdkkit/support/LayerTest.h"

namespace {

// The link of the styled text at the mark's first character; none when unlinked.
std::optional<std::string> linkAt(const ui::AttributedString& text, const std::string& mark) {
    // The search works in UTF-8 bytes while attributes are indexed in UTF-16 units, so the offset
    // has to be converted. In the text of StyledTextLinksTheFirstMarks the second mark starts at
    // byte 26 but at index 10. A mark that is missing from the text gives none as well, just like
    // an unlinked one.
    const size_t at = text.string().find(mark);
    if (at == std::string::npos) return std::nullopt;
    return text.attributesAt(base::utf16IndexOfUtf8Offset(text.string(), at)).link;
}

}  // namespace

class VZUserProtocolAlerViewTest : public testsupport::LayerTest {
protected:
    void TearDown() override {
        // The portrait test changes the orientation of the shared application, which would
        // otherwise carry over into the next test's layout.
        ui::Application::shared().reset();
        LayerTest::TearDown();
    }
    // A shown alert whose blocks add their names to taken_.
    std::shared_ptr<VZUserProtocolAlerView> show(const std::string& text = CoreLogin::kConsentText) {
        auto alert = std::make_shared<VZUserProtocolAlerView>();
        alert->setStrContent(text);
        // The blocks capture the fixture, so they may run only while the test is alive. Their
        // order is sure, cancel, private, delegate, and a swapped pair would show as a wrong name
        // in taken_.
        alert->showAlertSureAction([this] { taken_.push_back("sure"); }, [this] { taken_.push_back("cancel"); },
                                   [this] { taken_.push_back("private"); }, [this] { taken_.push_back("delegate"); });
        return alert;
    }

    std::vector<std::string> taken_;
};

TEST_F(VZUserProtocolAlerViewTest, LayoutInDesignPoints) {
    auto alert = std::make_shared<VZUserProtocolAlerView>();
    EXPECT_EQ(alert->frame(), ui::Rect(0, 0, 320, 320));
    EXPECT_EQ(alert->backgroundColor(), ui::Color::clear());
    ASSERT_EQ(alert->subviews().size(), 1u);
    EXPECT_EQ(alert->subviews()[0], alert->contentView());
    EXPECT_EQ(alert->contentView()->backgroundColor(), ui::Color::white());
    EXPECT_EQ(alert->contentView()->layer().cornerRadius, 10);
    const std::vector<std::shared_ptr<ui::View>> order = {alert->titleL(), alert->textView(), alert->agreeBtn(),
                                                          alert->diagreeBtn()};
    // Compares pointers in order, so an extra, missing or reordered subview fails. The agree
    // button comes before the decline button here although it lies to its right.
    EXPECT_EQ(alert->contentView()->subviews(), order);

    EXPECT_EQ(alert->titleL()->frame(), ui::Rect(0, 0, 320, 50));
    EXPECT_EQ(alert->titleL()->text(), "用户协议与隐私政策");
    EXPECT_EQ(alert->titleL()->font().pointSize(), 17);
    EXPECT_EQ(alert->titleL()->font().weight(), ui::FontWeight::Heavy);
    EXPECT_EQ(alert->titleL()->textAlignment(), ui::TextAlignment::Center);

    const auto& text = alert->textView();
    EXPECT_EQ(text->frame(), ui::Rect(10, 50, 300, 220));
    EXPECT_FALSE(text->isEditable());
    EXPECT_FALSE(text->isScrollEnabled());
    EXPECT_FALSE(text->showsVerticalScrollIndicator());
    EXPECT_EQ(text->textColor(), ui::Color::rgb(66, 66, 66));
    EXPECT_EQ(text->linkTextAttributes().foregroundColor, ui::Color::rgb(32, 145, 227));

    EXPECT_EQ(alert->diagreeBtn()->frame(), ui::Rect(40, 276, 95, 35));
    EXPECT_EQ(alert->diagreeBtn()->title(ui::kControlStateNormal), "不同意");
    EXPECT_EQ(alert->diagreeBtn()->titleColor(ui::kControlStateNormal), ui::Color::systemGray());
    EXPECT_EQ(alert->diagreeBtn()->layer().borderWidth, 1);
    EXPECT_EQ(alert->diagreeBtn()->layer().cornerRadius, 18);
    // Mirrors the decline button: 185 + 95 = 280 leaves 40 free on the right of the 320 wide
    // alert, the same as the inset on the left.
    EXPECT_EQ(alert->agreeBtn()->frame(), ui::Rect(185, 276, 95, 35));
    EXPECT_EQ(alert->agreeBtn()->title(ui::kControlStateNormal), "同意");
    EXPECT_EQ(alert->agreeBtn()->titleColor(ui::kControlStateNormal), ui::Color::white());
    EXPECT_EQ(alert->agreeBtn()->titleLabel()->font().pointSize(), 18);
}

TEST_F(VZUserProtocolAlerViewTest, PortraitUsesThePortraitDesignScreen) {
    ui::Application::shared().setStatusBarOrientation(ui::InterfaceOrientation::Portrait);
    auto alert = std::make_shared<VZUserProtocolAlerView>();
    EXPECT_DOUBLE_EQ(alert->frame().width(), ui::DesignScale::P(320));
    EXPECT_DOUBLE_EQ(alert->agreeBtn()->frame().x(), ui::DesignScale::P(185));
    // Guards the checks above: if both scales gave the same width, an alert that ignored the
    // orientation would pass them too.
    EXPECT_NE(ui::DesignScale::P(320), ui::DesignScale::L(320));
    ui::Application::shared().setStatusBarOrientation(ui::InterfaceOrientation::LandscapeLeft);
    EXPECT_EQ(std::make_shared<VZUserProtocolAlerView>()->frame().width(), ui::DesignScale::L(320));
}

TEST_F(VZUserProtocolAlerViewTest, StyledTextLinksTheFirstMarks) {
    auto alert = std::make_shared<VZUserProtocolAlerView>();
    const std::string text = "a《用户服务协议》b《用户隐私政策》c《用户隐私政策》";
    alert->setStrContent(text);
    EXPECT_EQ(alert->strContent(), text);
    const auto& styled = alert->textView()->attributedText();
    ASSERT_TRUE(styled);
    EXPECT_EQ(styled->string(), text);
    EXPECT_EQ(linkAt(*styled, "《用户服务协议》"), "delegate://");
    EXPECT_EQ(linkAt(*styled, "《用户隐私政策》"), "privacy://");
    // The last mark starts at byte 51, which is index 19. The same words at index 10 carry the
    // link, so this tells a first-match search from one that links each occurrence.
    const size_t second = base::utf16IndexOfUtf8Offset(text, text.rfind("《用户隐私政策》"));
    EXPECT_FALSE(styled->attributesAt(second).link) << "only the first occurrence";
    EXPECT_FALSE(styled->attributesAt(0).link);
    const ui::TextAttributes first = styled->attributesAt(0);
    EXPECT_EQ(first.foregroundColor, ui::Color::rgb(66, 66, 66));
    ASSERT_TRUE(first.paragraphStyle);
    EXPECT_EQ(first.paragraphStyle->lineSpacing, 5);
    EXPECT_EQ(first.font->pointSize(), 15);

    // Setting a text without marks must replace the styled text as a whole, with no link left over
    // from the previous one.
    alert->setStrContent("没有链接的文字");
    for (const auto& run : alert->textView()->attributedText()->runs()) EXPECT_FALSE(run.attributes.link);
}

TEST_F(VZUserProtocolAlerViewTest, ShowLaysCoverAndAlertOnTheKeyWindow) {
    auto alert = show();
    const auto& cover = alert->coverView();
    ASSERT_TRUE(cover);
    EXPECT_EQ(cover->superview(), window_);
    EXPECT_EQ(cover->frame(), window_->bounds());
    EXPECT_EQ(cover->backgroundColor(), ui::Color::black(0.3));
    ASSERT_FALSE(cover->subviewsOfType<ui::VisualEffectView>().empty());
    const auto blur = cover->subviewsOfType<ui::VisualEffectView>()[0];
    EXPECT_EQ(blur->style(), ui::BlurEffectStyle::Dark);
    EXPECT_EQ(blur->alpha(), 0.5);
    EXPECT_EQ(blur->frame(), window_->bounds());
    const auto& onWindow = window_->subviews();
    // Keeps the unsigned size() - 2 below from wrapping round when a view is missing.
    ASSERT_GE(onWindow.size(), 2u);
    EXPECT_EQ(onWindow[onWindow.size() - 2], cover);
    EXPECT_EQ(onWindow.back(), alert);
    EXPECT_EQ(alert->center(), ui::Point(667 / 2.0, 375 / 2.0));
    testsupport::screenshot("consent_alert");
}

TEST_F(VZUserProtocolAlerViewTest, AgreeFadesOutThenRunsTheSureBlock) {
    auto alert = show();
    // The tap returns the view it hit, so this also proves that neither the cover nor its blur
    // lies over the button.
    ASSERT_EQ(testsupport::tap(alert->agreeBtn()), alert->agreeBtn());
    EXPECT_EQ(alert->alpha(), 0);
    EXPECT_TRUE(taken_.empty());
    // The alpha is already 0 right after the tap, but removal and the sure block wait for the full
    // 0.5 seconds: at 0.49 the alert is still on the window, and 0.01 later it is gone.
    advance(0.49);
    EXPECT_TRUE(alert->superview());
    advance(0.01);
    EXPECT_FALSE(alert->superview());
    EXPECT_FALSE(alert->coverView()->superview());
    EXPECT_EQ(taken_, std::vector<std::string>{"sure"});
}

TEST_F(VZUserProtocolAlerViewTest, DeclineRunsTheCancelBlockAndLeavesTheAlertUp) {
    auto alert = show();
    testsupport::tap(alert->diagreeBtn());
    EXPECT_EQ(taken_, std::vector<std::string>{"cancel"});
    // Twice the length of the agree fade, so a delayed dismissal would have shown by now.
    advance(1);
    EXPECT_TRUE(alert->superview());
    EXPECT_EQ(alert->alpha(), 1);
}

TEST_F(VZUserProtocolAlerViewTest, LinksRunTheirBlocksAndTheCoverNothing) {
    auto alert = show();
    testsupport::tapText(*alert->textView(), VZUserProtocolAlerView::kPrivacyMark);
    testsupport::tapText(*alert->textView(), VZUserProtocolAlerView::kAgreementMark);
    // A point on the cover: the 320 square alert centred on a 667 by 375 window starts at x 173.5
    // and y 27.5, well away from 4, 4.
    testsupport::tapAt({4, 4});
    // Text outside the links.
    testsupport::tapAt(alert->textView()->convertPointToView({20, 20}, nullptr));
    EXPECT_EQ(taken_, (std::vector<std::string>{"private", "delegate"}));
    struct Case {
        const char* url;
        const char* block;  // "" for none
    };
    for (const Case& c : {Case{"privacy://", "private"}, Case{"delegate://x", "delegate"}, Case{"https://x", ""},
                          Case{"privacy", ""}, Case{"", ""}}) {
        taken_.clear();
        EXPECT_TRUE(alert->textViewShouldInteractWithURL(*alert->textView(), c.url, {0, 1}));
        EXPECT_EQ(taken_.empty() ? "" : taken_[0], std::string(c.block)) << c.url;
    }
    advance(1);
    EXPECT_TRUE(alert->superview());
}

TEST_F(VZUserProtocolAlerViewTest, NothingShowsWithoutAKeyWindow) {
    // Must come before show(), because the alert looks for the key window when it is shown.
    // Without one it creates no cover either.
    window_->resignKeyWindow();
    ASSERT_FALSE(ui::Window::keyWindow());
    auto alert = show();
    EXPECT_FALSE(alert->superview());
    EXPECT_FALSE(alert->coverView());
}
