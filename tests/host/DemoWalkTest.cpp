#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/base/Dispatch.h"
#include "platform/base/Process.h"
#include "platform/host/DemoWalk.h"
#include "platform/net/Request.h"
#include "platform/web/ScriptedEngine.h"
#include "platform/web/WebView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "tests/support/UiTest.h"

using host::DemoWalk;

TEST(DemoWalkTest, ParsesStepsAndSkipsCommentsAndBlankLines) {
    std::string error;
    auto steps = DemoWalk::parse(
        "# the walk\r\nwait 1.5\n\npage login\ntap 同意\nscreenshot out/a b.png\nexit\nscheme weixin\nbackground\n"
        "foreground\ntype demo01\npage-loaded 30\nscroll 我的预约\nmoving the wheel turns\n",
        error);
    ASSERT_TRUE(steps) << error;
    ASSERT_EQ(steps->size(), 12u);
    EXPECT_EQ((*steps)[8].verb, "type");
    EXPECT_EQ((*steps)[8].argument, "demo01");
    EXPECT_EQ((*steps)[0].verb, "wait");
    EXPECT_EQ((*steps)[0].argument, "1.5");
    EXPECT_EQ((*steps)[2].argument, "同意");
    EXPECT_EQ((*steps)[3].argument, "out/a b.png");
    EXPECT_EQ((*steps)[4].verb, "exit");
    EXPECT_EQ((*steps)[5].argument, "weixin");
    EXPECT_EQ((*steps)[7].verb, "foreground");
    EXPECT_EQ((*steps)[7].argument, "");
    EXPECT_EQ((*steps)[9].verb, "page-loaded");
    EXPECT_EQ((*steps)[9].argument, "30");
    EXPECT_EQ((*steps)[10].verb, "scroll");
    EXPECT_EQ((*steps)[10].argument, "我的预约");
    EXPECT_EQ((*steps)[11].verb, "moving");
    EXPECT_EQ((*steps)[11].argument, "the wheel turns");
    // Each step knows its line of the file, comments and blank lines counted.
    EXPECT_EQ((*steps)[0].line, 2);
    EXPECT_EQ((*steps)[1].line, 4);
    EXPECT_EQ((*steps)[10].line, 13);
}

TEST(DemoWalkTest, RefusesUnknownStepsMissingArgumentsAndBadWaits) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"jump 3", "line 1: unknown step \"jump\""},
        {"wait 1\ntap", "line 2: \"tap\" needs an argument"},
        {"scheme", "line 1: \"scheme\" needs an argument"},
        {"type", "line 1: \"type\" needs an argument"},
        {"scroll", "line 1: \"scroll\" needs an argument"},
        {"moving", "line 1: \"moving\" needs an argument"},
        {"gone", "line 1: \"gone\" needs an argument"},
        {"wait soon", "line 1: \"wait\" needs a number of seconds"},
        {"wait -1", "line 1: \"wait\" needs a number of seconds"},
        {"page-loaded", "line 1: \"page-loaded\" needs an argument"},
        {"page-loaded soon", "line 1: \"page-loaded\" needs a number of seconds"},
        {"timeout", "line 1: \"timeout\" needs an argument"},
        {"timeout -2", "line 1: \"timeout\" needs a number of seconds"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(DemoWalk::parse(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

namespace {

// A walk in virtual time over a key window; the exit status the walk ends the
// application with is kept, and so is the log.
class DemoWalkRunTest : public testsupport::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        base::Process::setExitHook([this](int status) { exitStatus_ = status; });
        window_ = makeKeyWindow();
    }
    void TearDown() override {
        walk_.reset();
        base::Process::resetExitHook();
        UiTest::TearDown();
    }

    void startWalk(const std::string& text) {
        std::string error;
        auto steps = DemoWalk::parse(text, error);
        ASSERT_TRUE(steps) << error;
        walk_ = std::make_unique<DemoWalk>(
            std::move(*steps), [this](const std::string& path, const std::string& moving,
                                      std::function<void(bool, std::string)> done) {
                shots_.push_back(path);
                moving_.push_back(moving);
                done(true, windowDiffers_.count(path) ? "the window on screen differs from the screenshot" : "");
            });
        testing::internal::CaptureStderr();
        walk_->start();
    }
    std::string stopCapture() { return testing::internal::GetCapturedStderr(); }

    // A button reading title, hidden until shown.
    std::shared_ptr<ui::Button> addButton(const std::string& title, int* taps) {
        auto button = std::make_shared<ui::Button>();
        button->setTitle(title);
        button->setFrame({20, 20, 120, 40});
        button->addTarget([taps](ui::Control&) { ++*taps; }, ui::kControlEventTouchUpInside);
        window_->addSubview(button);
        return button;
    }

    std::shared_ptr<ui::Window> window_;
    std::unique_ptr<DemoWalk> walk_;
    std::optional<int> exitStatus_;
    std::vector<std::string> shots_;
    std::vector<std::string> moving_;      // the reason each screenshot was given for moving
    std::set<std::string> windowDiffers_;  // screenshots whose window on screen differs
};

}  // namespace

TEST_F(DemoWalkRunTest, ATapWaitsForItsTargetToShow) {
    int taps = 0;
    auto button = addButton("立即支付", &taps);
    button->setHidden(true);
    startWalk("tap 立即支付\nscreenshot out/paid.png\nexit\n");
    advance(4);
    EXPECT_EQ(taps, 0);
    EXPECT_FALSE(walk_->finished());
    EXPECT_EQ(walk_->currentLine(), 1);
    // A button fading in is not there yet either.
    button->setHidden(false);
    button->setAlpha(0);
    advance(2);
    EXPECT_EQ(taps, 0);
    button->setAlpha(1);
    advance(0.2);
    stopCapture();
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(shots_, std::vector<std::string>{"out/paid.png"});
    EXPECT_EQ(exitStatus_, 0);
}

TEST_F(DemoWalkRunTest, ASeeStepWaitsForItsTargetAndTouchesNothing) {
    int taps = 0;
    auto button = addButton("立即前往", &taps);
    button->setHidden(true);
    startWalk("see 立即前往\nscreenshot out/pop-up.png\nexit\n");
    advance(3);
    EXPECT_TRUE(shots_.empty());
    EXPECT_EQ(walk_->currentLine(), 1);
    button->setHidden(false);
    advance(0.2);
    stopCapture();
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(shots_, std::vector<std::string>{"out/pop-up.png"});
    EXPECT_EQ(exitStatus_, 0);
}

// A gone step waits until its target has left the window, faded out or not: a
// toast's text, or a view of the type named.
TEST_F(DemoWalkRunTest, AGoneStepWaitsUntilItsTargetHasLeftTheWindow) {
    auto toast = std::make_shared<ui::Label>(ui::Rect{20, 20, 120, 30});
    toast->setText("领取成功");
    window_->addSubview(toast);
    auto overlay = std::make_shared<ui::ScrollView>(ui::Rect{0, 0, 100, 100});
    window_->addSubview(overlay);
    startWalk("gone 领取成功\ngone ui::ScrollView\nscreenshot out/servers.png\nexit\n");
    advance(2);
    toast->setAlpha(0);
    advance(2);
    EXPECT_EQ(walk_->currentLine(), 1) << "faded out, but still there";
    toast->removeFromSuperview();
    advance(2);
    EXPECT_EQ(walk_->currentLine(), 2);
    overlay->setHidden(true);
    advance(0.2);
    stopCapture();
    EXPECT_EQ(shots_, std::vector<std::string>{"out/servers.png"});
    EXPECT_EQ(exitStatus_, 0);
}

TEST_F(DemoWalkRunTest, AStepWhoseTargetNeverShowsFailsNamingItsLine) {
    struct Case {
        const char* walk;
        double failsAfter;   // seconds after the walk starts
        const char* logged;
    };
    const Case cases[] = {
        {"log start\n# the claim button\ntap VZJHLuckyGiftView.getBtn\nscreenshot out/x.png\n", 10,
         "walk: failed at line 3: tap VZJHLuckyGiftView.getBtn: nothing on screen reads \"VZJHLuckyGiftView.getBtn\" within 10 s"},
        {"timeout 2\nscroll 消息中心\n", 2,
         "walk: failed at line 2: scroll 消息中心: nothing in a scrolling view reads \"消息中心\" within 2 s"},
        {"wait 1\ntype pass1234\n", 11, "walk: failed at line 2: type (8 characters): nothing is being edited within 10 s"},
        {"page-loaded 3\n", 3, "walk: failed at line 1: page-loaded 3: no web page finished loading in time within 3 s"},
        {"timeout 2\ngone ui::Window\n", 2, "walk: failed at line 2: gone ui::Window: \"ui::Window\" has not left its window within 2 s"},
        {"timeout 1\npage login\n", 1, "walk: failed at line 2: page login: no web page is shown within 1 s"},
    };
    for (const auto& c : cases) {
        exitStatus_.reset();
        shots_.clear();
        startWalk(c.walk);
        advance(c.failsAfter - 0.5);
        const bool endedEarly = exitStatus_.has_value();
        advance(1);
        const std::string log = stopCapture();
        EXPECT_FALSE(endedEarly) << c.walk;
        EXPECT_EQ(exitStatus_, 1) << c.walk;
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        EXPECT_TRUE(shots_.empty()) << c.walk;
        // The walk stops there.
        advance(20);
        EXPECT_TRUE(shots_.empty()) << c.walk;
    }
}

TEST_F(DemoWalkRunTest, AScreenshotWhoseWindowDiffersFailsAtItsLineAndAMovingMarkHoldsForOneScreenshot) {
    windowDiffers_ = {"out/b.png"};
    startWalk("screenshot out/a.png\nmoving the wheel turns\nscreenshot out/wheel.png\nscreenshot out/b.png\n"
              "screenshot out/c.png\n");
    advance(1);
    const std::string log = stopCapture();
    EXPECT_EQ(shots_, (std::vector<std::string>{"out/a.png", "out/wheel.png", "out/b.png"}));
    EXPECT_EQ(moving_, (std::vector<std::string>{"", "the wheel turns", ""}));
    EXPECT_EQ(exitStatus_, 1);
    EXPECT_NE(log.find("walk: failed at line 4: screenshot out/b.png: the window on screen differs from the "
                       "screenshot\n"),
              std::string::npos)
        << log;
}

TEST_F(DemoWalkRunTest, APageLoadedStepWaitsForEveryShownPage) {
    // The game page, loaded; a second page over it, still loading; a hidden one that
    // never finishes does not count.
    const auto addPage = [this](const char* url) {
        auto page = std::make_shared<web::WebView>(ui::Rect(0, 0, 300, 200), web::WebViewConfiguration());
        net::Request request;
        request.url = url;
        page->loadRequest(request);
        window_->addSubview(page);
        return page;
    };
    auto game = addPage("http://127.0.0.1:1/index.html");
    dynamic_cast<web::ScriptedEngine&>(game->engine()).finishLoad();
    auto tab = addPage("http://127.0.0.1:1/tab.html");
    addPage("http://127.0.0.1:1/hidden.html")->setHidden(true);
    startWalk("page-loaded 10\nscreenshot out/tab.png\n");
    advance(2);
    EXPECT_TRUE(shots_.empty());
    dynamic_cast<web::ScriptedEngine&>(tab->engine()).finishLoad();
    advance(0.2);
    stopCapture();
    EXPECT_EQ(shots_, std::vector<std::string>{"out/tab.png"});
}

TEST_F(DemoWalkRunTest, ScrollAndTypeActOnTargetsThatCameLate) {
    auto scroll = std::make_shared<ui::ScrollView>();
    scroll->setFrame({0, 0, 300, 200});
    scroll->setContentSize({300, 1000});
    auto field = std::make_shared<ui::TextField>();
    field->setFrame({0, 800, 300, 40});
    field->setPlaceholder("请输入用户名");
    startWalk("scroll 请输入用户名\ntap 请输入用户名\ntype demo01\nexit\n");
    advance(3);
    window_->addSubview(scroll);
    scroll->addSubview(field);
    advance(1);
    stopCapture();
    EXPECT_EQ(scroll->contentOffset().y, 640);
    EXPECT_EQ(field->text(), "demo01");
    EXPECT_EQ(exitStatus_, 0);
    EXPECT_TRUE(walk_->finished());
    EXPECT_EQ(walk_->currentLine(), 0);
}

// A tap acts only when the touch at its target reaches it, as a click there would:
// a view in front that takes the touch keeps it from the target. The step keeps
// trying (a cover may leave when an animation ends), then fails naming its line.
TEST_F(DemoWalkRunTest, ATapWaitsUntilNothingInFrontTakesItsTouch) {
    int taps = 0;
    addButton("立即支付", &taps);
    auto cover = std::make_shared<ui::View>(ui::Rect{0, 0, 300, 100});
    window_->addSubview(cover);
    startWalk("tap 立即支付\nexit\n");
    advance(3);
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(walk_->currentLine(), 1);
    cover->removeFromSuperview();
    advance(0.2);
    stopCapture();
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(exitStatus_, 0);
}

TEST_F(DemoWalkRunTest, ATapOnACoveredTargetFailsNamingItsLine) {
    // A view over the whole button.
    const auto area = [](bool takesTouches) {
        auto view = std::make_shared<ui::View>(ui::Rect{0, 0, 300, 100});
        view->setUserInteractionEnabled(takesTouches);
        return view;
    };
    auto closeButton = std::make_shared<ui::Button>();
    closeButton->setTitle("关闭");
    closeButton->setFrame({60, 30, 40, 20});
    auto sameText = std::make_shared<ui::Label>(ui::Rect{20, 20, 120, 40});
    sameText->setText("立即支付");
    struct Case {
        const char* name;
        std::shared_ptr<ui::View> cover;  // a window is shown above; a view goes in front of the button
        bool behind;                      // the view goes behind the button instead
        const char* logged;               // "" when the tap reaches the button
    };
    const Case cases[] = {
        {"a plain view in front", area(true), false,
         "walk: failed at line 2: tap 立即支付: ui::View in front of \"立即支付\" takes the touch within 2 s"},
        {"another button over the middle", closeButton, false,
         "walk: failed at line 2: tap 立即支付: ui::Button \"关闭\" in front of \"立即支付\" takes the touch within 2 s"},
        {"a window above", std::make_shared<ui::Window>(ui::Rect{0, 0, 300, 300}), false,
         "walk: failed at line 2: tap 立即支付: ui::Window in front of \"立即支付\" takes the touch within 2 s"},
        {"a view in front that takes no touches", area(false), false, ""},
        {"a label in front reading the same text, over the button", sameText, false, ""},
        {"a view behind", area(true), true, ""},
    };
    for (const Case& c : cases) {
        exitStatus_.reset();
        int taps = 0;
        auto button = addButton("立即支付", &taps);
        if (auto above = std::dynamic_pointer_cast<ui::Window>(c.cover)) above->makeKeyAndVisible();
        else if (c.behind) window_->insertSubviewAt(c.cover, 0);
        else window_->addSubview(c.cover);
        startWalk("timeout 2\ntap 立即支付\nexit\n");
        advance(1.5);
        const bool endedEarly = exitStatus_.has_value() && exitStatus_ != 0;
        advance(1);
        const std::string log = stopCapture();
        const bool reaches = std::string(c.logged).empty();
        EXPECT_FALSE(endedEarly) << c.name;
        EXPECT_EQ(taps, reaches ? 1 : 0) << c.name;
        EXPECT_EQ(exitStatus_, reaches ? 0 : 1) << c.name;
        if (!reaches) {
            EXPECT_NE(log.find(c.logged), std::string::npos) << c.name << "\n" << log;
        }
        if (auto above = std::dynamic_pointer_cast<ui::Window>(c.cover)) above->setHidden(true);
        c.cover->removeFromSuperview();
        button->removeFromSuperview();
        window_->makeKeyAndVisible();
    }
}

// A watch of the window between the steps ends the walk with what it found, naming
// the last step that acted (not a wait, a log or a step that waits for something to
// show) before it was seen, as the walk may have gone on since, and how long after
// that step acted; no step runs after.
TEST_F(DemoWalkRunTest, AWatchOfTheWindowFailsTheWalkNamingTheStepBeforeAndTheTime) {
    int taps = 0;
    auto button = addButton("小号1", &taps);
    button->setHidden(true);
    double tappedAt = 0;
    button->addTarget([&tappedAt](ui::Control&) { tappedAt = base::Dispatch::dispatcher()->monotonicNow(); },
                      ui::kControlEventTouchUpInside);
    startWalk("wait 1\ntap 小号1\nlog the sub-account is chosen\nsee 小号1\nwait 0.5\nscheme weixin\nwait 3\n"
              "screenshot out/logged-in.png\n");
    advance(1.5);
    button->setHidden(false);  // the tap acts now, a while after it began
    advance(1);                // and the scheme step after it
    ASSERT_EQ(taps, 1);
    ASSERT_TRUE(ui::Application::shared().canOpenURL("weixin://"));
    walk_->failBetweenSteps("the window on screen showed pure black over a page at [(90, 174) (154 x 12)]",
                            tappedAt + 0.25);
    advance(5);
    const std::string log = stopCapture();
    EXPECT_EQ(exitStatus_, 1);
    EXPECT_NE(log.find("walk: failed at line 2: tap 小号1: 0.25 s after it, the window on screen showed pure black "
                       "over a page at [(90, 174) (154 x 12)]\n"),
              std::string::npos)
        << log;
    EXPECT_TRUE(shots_.empty()) << "the walk went on";
    EXPECT_EQ(walk_->screenshotFolder(), "out") << "where the watch's grab goes";
}

// A tap acts only once its target itself would take the touch, not merely when
// nothing lies in front of it: a card that takes no touches yet lets it through to
// the overlay under it, which closes on a tap; a disabled button swallows it and
// leaves it to that overlay; an area that takes no touches yet lets it through to
// a button behind it. The step waits for the target, then fails naming it.
TEST_F(DemoWalkRunTest, ATapWaitsUntilItsTargetItselfWouldTakeTheTouch) {
    struct Case {
        const char* name;
        bool behind;  // the target lies over a button of its own instead of in an overlay
        std::function<void(ui::View&)> turnOff;
        std::function<void(ui::View&)> turnOn;
        const char* logged;
    };
    const auto interaction = [](bool on) { return [on](ui::View& view) { view.setUserInteractionEnabled(on); }; };
    const auto enabled = [](bool on) {
        return [on](ui::View& view) { dynamic_cast<ui::Control&>(view).setEnabled(on); };
    };
    const Case cases[] = {
        {"a card that takes no touches yet", false, interaction(false), interaction(true),
         "walk: failed at line 2: tap card: the touch at \"card\" goes to ui::View \"overlay\", not to ui::Button "
         "\"card\" within 3 s"},
        {"a disabled card", false, enabled(false), enabled(true),
         "walk: failed at line 2: tap card: ui::Button \"card\" stays disabled within 3 s"},
        {"an area that takes no touches yet over a button", true, interaction(false), interaction(true),
         "walk: failed at line 2: tap card: the touch at \"card\" goes to ui::Button, not to ui::View \"card\" "
         "within 3 s"},
    };
    for (const Case& c : cases) {
        for (const bool comesOn : {true, false}) {
            exitStatus_.reset();
            int taps = 0, closes = 0, behindTaps = 0;
            // The overlay closes on a tap that reaches it (the card game's cover).
            auto overlay = std::make_shared<ui::View>(ui::Rect{0, 0, 300, 300});
            overlay->setAccessibilityIdentifier("overlay");
            if (!c.behind) {
                overlay->addGestureRecognizer(
                    std::make_shared<ui::TapGestureRecognizer>([&closes](ui::GestureRecognizer&) { ++closes; }));
            }
            window_->addSubview(overlay);
            std::shared_ptr<ui::View> target;
            if (c.behind) {
                auto behind = std::make_shared<ui::Button>(ui::Rect{20, 20, 120, 40});
                behind->addTarget([&behindTaps](ui::Control&) { ++behindTaps; }, ui::kControlEventTouchUpInside);
                overlay->addSubview(behind);
                target = std::make_shared<ui::View>(ui::Rect{20, 20, 120, 40});
                target->addGestureRecognizer(
                    std::make_shared<ui::TapGestureRecognizer>([&taps](ui::GestureRecognizer&) { ++taps; }));
            } else {
                auto card = std::make_shared<ui::Button>(ui::Rect{20, 20, 120, 40});
                card->addTarget([&taps](ui::Control&) { ++taps; }, ui::kControlEventTouchUpInside);
                target = card;
            }
            target->setAccessibilityIdentifier("card");
            overlay->addSubview(target);
            c.turnOff(*target);
            startWalk("timeout 3\ntap card\nexit\n");
            advance(2);
            EXPECT_EQ(taps + closes + behindTaps, 0) << c.name << ": tapped before the target took the touch";
            if (comesOn) c.turnOn(*target);
            advance(1.5);
            const std::string log = stopCapture();
            if (comesOn) {
                EXPECT_EQ(taps, 1) << c.name;
                EXPECT_EQ(closes + behindTaps, 0) << c.name;
                EXPECT_EQ(exitStatus_, 0) << c.name;
            } else {
                EXPECT_EQ(taps + closes + behindTaps, 0) << c.name;
                EXPECT_EQ(exitStatus_, 1) << c.name;
                EXPECT_NE(log.find(c.logged), std::string::npos) << c.name << "\n" << log;
            }
            overlay->removeFromSuperview();
        }
    }
}

// A page-shows step asks the game page for its text every tenth of a second until
// the text holds what it waits for (as a JSON string in the script, so it stays a
// text), touching nothing; then the walk goes on.
TEST_F(DemoWalkRunTest, APageShowsStepWaitsUntilThePageShowsItsText) {
    auto page = std::make_shared<web::WebView>(ui::Rect(0, 0, 300, 200), web::WebViewConfiguration());
    window_->addSubview(page);
    auto& engine = dynamic_cast<web::ScriptedEngine&>(page->engine());
    startWalk("page-shows 已登录 \"9001\"\nscreenshot out/logged-in.png\n");
    for (int i = 0; i < 3; ++i) {
        advance(0.1);
        ASSERT_EQ(engine.pendingEvaluations(), 1u);
        EXPECT_NE(engine.scripts().back().find(R"("已登录 \"9001\"")"), std::string::npos) << engine.scripts().back();
        engine.answerEvaluation(base::Value(false));
    }
    advance(0.1);
    EXPECT_TRUE(shots_.empty());
    engine.answerEvaluation(base::Value(true));
    advance(0.1);
    stopCapture();
    EXPECT_EQ(shots_, std::vector<std::string>{"out/logged-in.png"});
}
