#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/base/Dispatch.h"
#include "platform/base/Process.h"
#include "platform/base/Value.h"
#include "platform/net/UrlError.h"
#include "platform/host/DemoWalk.h"
#include "platform/net/Request.h"
#include "platform/web/ScriptedEngine.h"
#include "platform/web/WebView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "tests/platform/ui/TestImages.h"
#include "tests/support/UiTest.h"

using host::DemoWalk;

TEST(DemoWalkTest, ParsesStepsAndSkipsCommentsAndBlankLines) {
    std::string error;
    auto steps = DemoWalk::parse(
        "# the walk\r\nwait 1.5\n\npage login\ntap 同意\nscreenshot out/a b.png\nexit\nscheme weixin\nbackground\n"
        "foreground\ntype demo01\npage-loaded 30\nscroll 我的预约\nmoving the wheel turns\nshows 一键领取\n"
        "shows-page 支付成功 Paid\nscreenshot out/c.png\n",
        error);
    ASSERT_TRUE(steps) << error;
    ASSERT_EQ(steps->size(), 15u);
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
    EXPECT_EQ((*steps)[12].verb, "shows");
    EXPECT_EQ((*steps)[13].verb, "shows-page");
    EXPECT_EQ((*steps)[13].argument, "支付成功 Paid");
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
        {"shows", "line 1: \"shows\" needs an argument"},
        {"shows-page", "line 1: \"shows-page\" needs an argument"},
        // What a screenshot shows is named before it, and a screenshot follows.
        {"screenshot out/a.png\nshows 一键领取\nwait 1\nshows-page 已登录\n", "line 2: no screenshot follows to show it"},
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
        // A walk that does not parse fails here and runs as no steps, so that the
        // test goes on to fail at its checks rather than end the test program.
        EXPECT_TRUE(steps) << error;
        walk_ = std::make_unique<DemoWalk>(
            steps ? std::move(*steps) : std::vector<DemoWalk::Step>{}, [this](const std::string& path, const std::string& moving,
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
        {"log start\n# the claim button\ntap VZJHLuckyGiftView.getBtn\nscreenshot out/x.png\n", 60,
         "walk: failed at line 3: tap VZJHLuckyGiftView.getBtn: nothing on screen reads \"VZJHLuckyGiftView.getBtn\" within 60 s"},
        {"timeout 2\nscroll 消息中心\n", 2,
         "walk: failed at line 2: scroll 消息中心: nothing in a scrolling view reads \"消息中心\" within 2 s"},
        {"wait 1\ntype pass1234\n", 61, "walk: failed at line 2: type (8 characters): nothing is being edited within 60 s"},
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
        advance(70);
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

// A page-shows step asks the game page every tenth of a second where it shows its
// text (the text goes into the script as a JSON string, so it stays a text),
// touching nothing, until the player sees it in one of those places: inside the
// page's part of the window and not covered by a native view in front of the page.
TEST_F(DemoWalkRunTest, APageShowsStepWaitsUntilThePlayerSeesThePagesText) {
    struct Case {
        const char* name;
        base::Value places;               // the page's answer: where it shows the text
        std::shared_ptr<ui::View> cover;  // in front of the page
        const char* logged;               // "" when the player sees it
    };
    const auto tinted = [](ui::Rect frame) {
        auto view = std::make_shared<ui::View>(frame);
        view->setBackgroundColor(ui::Color::black(0.3));
        return view;
    };
    auto clear = std::make_shared<ui::View>(ui::Rect{0, 0, 300, 200});
    clear->setBackgroundColor(ui::Color::clear());
    const base::Value status = base::Value::array({base::Value::array({10, 10, 80, 12})});
    const Case cases[] = {
        {"shown", status, nullptr, ""},
        {"the second place shown", base::Value::array({base::Value::array({10, 250, 80, 12}), status[0]}), nullptr, ""},
        {"under a clear view", status, clear, ""},
        {"under a dimming screen", status, tinted({0, 0, 300, 200}),
         "walk: failed at line 2: page-shows 已登录 \"9001\": \"已登录 \"9001\"\" on the page is covered by ui::View at "
         "[(0, 0) (300 x 200)] within 2 s"},
        {"partly under a panel", status, tinted({50, 0, 100, 100}),
         "\"已登录 \"9001\"\" on the page is covered by ui::View at [(50, 0) (100 x 100)] within 2 s"},
        {"below the page's part of the window", base::Value::array({base::Value::array({10, 250, 80, 12})}), nullptr,
         "walk: failed at line 2: page-shows 已登录 \"9001\": \"已登录 \"9001\"\" on the page lies out of sight "
         "within 2 s"},
        {"scrolled out of sight in the page", base::Value::array(), nullptr,
         "\"已登录 \"9001\"\" on the page lies out of sight within 2 s"},
        {"nowhere", base::Value(), nullptr,
         "walk: failed at line 2: page-shows 已登录 \"9001\": the page does not show \"已登录 \"9001\"\" within 2 s"},
    };
    for (const Case& c : cases) {
        exitStatus_.reset();
        shots_.clear();
        auto page = std::make_shared<web::WebView>(ui::Rect(0, 0, 300, 200), web::WebViewConfiguration());
        window_->addSubview(page);
        if (c.cover) window_->addSubview(c.cover);
        auto& engine = dynamic_cast<web::ScriptedEngine&>(page->engine());
        startWalk("timeout 2\npage-shows 已登录 \"9001\"\nscreenshot out/logged-in.png\n");
        for (int i = 0; i < 25 && !exitStatus_; ++i) {
            advance(0.1);
            if (engine.pendingEvaluations() == 0) continue;
            EXPECT_NE(engine.scripts().back().find(R"("已登录 \"9001\"")"), std::string::npos) << c.name;
            engine.answerEvaluation(c.places);
        }
        advance(0.1);
        const std::string log = stopCapture();
        const bool seen = std::string(c.logged).empty();
        EXPECT_EQ(shots_.size(), seen ? 1u : 0u) << c.name;
        EXPECT_EQ(exitStatus_.value_or(0), seen ? 0 : 1) << c.name;
        if (!seen) {
            EXPECT_NE(log.find(c.logged), std::string::npos) << c.name << "\n" << log;
        }
        if (c.cover) c.cover->removeFromSuperview();
        page->removeFromSuperview();
    }
}

// A page step clicks an element only once a press on its middle would reach the
// page: the element shows inside the window, and no native view in front takes the
// press there.
TEST_F(DemoWalkRunTest, APageStepClicksOnlyWhereAPressWouldReachThePage) {
    auto page = std::make_shared<web::WebView>(ui::Rect(0, 0, 300, 200), web::WebViewConfiguration());
    window_->addSubview(page);
    auto cover = std::make_shared<ui::View>(ui::Rect{0, 0, 100, 100});
    window_->addSubview(cover);
    auto& engine = dynamic_cast<web::ScriptedEngine&>(page->engine());
    startWalk("timeout 3\npage pay\nexit\n");
    const base::Value button = base::Value::array({base::Value::array({10, 40, 60, 20})});
    for (int i = 0; i < 10; ++i) {
        advance(0.1);
        if (engine.pendingEvaluations()) engine.answerEvaluation(button);
    }
    EXPECT_EQ(engine.scripts().back().find("click()"), std::string::npos) << "clicked under the cover";
    EXPECT_EQ(walk_->currentLine(), 2);
    cover->removeFromSuperview();
    bool clicked = false;
    for (int i = 0; i < 5 && !clicked; ++i) {
        advance(0.1);
        if (!engine.pendingEvaluations()) continue;
        clicked = engine.scripts().back().find("click()") != std::string::npos;
        if (clicked) {
            EXPECT_NE(engine.scripts().back().find("getElementById(\"pay\")"), std::string::npos);
        }
        engine.answerEvaluation(clicked ? base::Value(true) : button);
    }
    EXPECT_TRUE(clicked);
    advance(0.1);
    stopCapture();
    EXPECT_EQ(exitStatus_, 0);

    // A cover that stays: the step fails naming what takes the press.
    exitStatus_.reset();
    window_->addSubview(cover);
    startWalk("timeout 1\npage pay\n");
    for (int i = 0; i < 15; ++i) {
        advance(0.1);
        if (engine.pendingEvaluations()) engine.answerEvaluation(button);
    }
    const std::string log = stopCapture();
    EXPECT_EQ(exitStatus_, 1);
    EXPECT_NE(log.find("walk: failed at line 2: page pay: a click on the page's element \"pay\" goes to ui::View "
                       "within 1 s"),
              std::string::npos)
        << log;
}

// A see step counts a view only when the player sees it: on screen and not
// covered by what lies in front of it (a dimming screen, a panel, a window above);
// a clear view in front, a view behind, a speck over a corner and a line across
// its frame but not its text leave it seen.
// The step waits for the cover to go, then fails naming it.
TEST_F(DemoWalkRunTest, ASeeStepCountsOnlyAViewThePlayerSees) {
    const auto view = [](ui::Rect frame, ui::Color colour) {
        auto v = std::make_shared<ui::View>(frame);
        v->setBackgroundColor(colour);
        return v;
    };
    auto above = std::make_shared<ui::Window>(ui::Rect{0, 0, 300, 300});
    above->setBackgroundColor(ui::Color::white());
    enum Place { kInFront, kBehind, kAbove, kClipper };
    struct Case {
        const char* name;
        std::shared_ptr<ui::View> other;
        Place place;
        const char* logged;  // "" when the player sees the button
    };
    auto clipper = view({200, 0, 10, 10}, ui::Color::clear());
    clipper->setClipsToBounds(true);
    const Case cases[] = {
        {"a dimming screen in front", view({0, 0, 300, 300}, ui::Color::black(0.3)), kInFront,
         "walk: failed at line 2: see 立即前往: \"立即前往\" is covered by ui::View at [(0, 0) (300 x 300)] within 2 s"},
        {"a panel over half of it", view({20, 20, 60, 40}, ui::Color::white()), kInFront,
         "\"立即前往\" is covered by ui::View at [(20, 20) (60 x 40)] within 2 s"},
        {"a window above", above, kAbove, "\"立即前往\" is covered by ui::Window at [(0, 0) (300 x 300)] within 2 s"},
        {"outside the view that clips it", clipper, kClipper,
         "walk: failed at line 2: see 立即前往: nothing on screen reads \"立即前往\" within 2 s"},
        {"a clear view in front", view({0, 0, 400, 400}, ui::Color::clear()), kInFront, ""},
        {"a speck over a corner", view({20, 20, 3, 3}, ui::Color::white()), kInFront, ""},
        {"a panel behind", view({0, 0, 400, 400}, ui::Color::white()), kBehind, ""},
    };
    for (const Case& c : cases) {
        exitStatus_.reset();
        shots_.clear();
        int taps = 0;
        auto button = addButton("立即前往", &taps);
        switch (c.place) {
        case kInFront: window_->addSubview(c.other); break;
        case kBehind: window_->insertSubviewAt(c.other, 0); break;
        case kAbove: std::static_pointer_cast<ui::Window>(c.other)->makeKeyAndVisible(); break;
        case kClipper:
            window_->addSubview(c.other);
            c.other->addSubview(button);  // at (20, 20), outside the clipper's 10 x 10
            break;
        }
        startWalk("timeout 2\nsee 立即前往\nscreenshot out/pop-up.png\n");
        advance(1.5);
        const bool endedEarly = exitStatus_.has_value() && exitStatus_ != 0;
        advance(1);
        const std::string log = stopCapture();
        const bool seen = std::string(c.logged).empty();
        EXPECT_FALSE(endedEarly) << c.name;
        EXPECT_EQ(shots_.size(), seen ? 1u : 0u) << c.name;
        EXPECT_EQ(exitStatus_.value_or(0), seen ? 0 : 1) << c.name;
        if (!seen) {
            EXPECT_NE(log.find(c.logged), std::string::npos) << c.name << "\n" << log;
        }
        EXPECT_EQ(taps, 0) << c.name;
        if (c.place == kAbove) c.other->setHidden(true);
        c.other->removeFromSuperview();
        button->removeFromSuperview();
        window_->makeKeyAndVisible();
    }

    // A cover counts where it paints over what the target paints: a separator
    // across a label's frame below its text leaves the text seen, a band across
    // the text does not.
    auto label = std::make_shared<ui::Label>(ui::Rect{20, 100, 200, 60});
    label->setText("共2张");
    window_->addSubview(label);
    for (const bool acrossText : {false, true}) {
        exitStatus_.reset();
        shots_.clear();
        auto line = view(acrossText ? ui::Rect{0, 127, 300, 4} : ui::Rect{0, 155, 300, 1}, ui::Color::gray());
        window_->addSubview(line);
        startWalk("timeout 1\nsee 共2张\nscreenshot out/cards.png\n");
        advance(1.5);
        const std::string log = stopCapture();
        EXPECT_EQ(shots_.size(), acrossText ? 0u : 1u) << log;
        EXPECT_EQ(exitStatus_.value_or(0), acrossText ? 1 : 0) << log;
        line->removeFromSuperview();
    }
    label->removeFromSuperview();

    // A cover that goes: the step goes on then.
    int taps = 0;
    auto button = addButton("立即前往", &taps);
    auto screen = view({0, 0, 400, 400}, ui::Color::black(0.3));
    window_->addSubview(screen);
    shots_.clear();
    startWalk("see 立即前往\nscreenshot out/pop-up.png\n");
    advance(5);
    EXPECT_TRUE(shots_.empty());
    screen->removeFromSuperview();
    advance(0.2);
    stopCapture();
    EXPECT_EQ(shots_, std::vector<std::string>{"out/pop-up.png"});
}

// What the player sees of a view is where it shows now, its running animations
// applied: a coin falling through the window from a start above its place below
// the window is seen, a pop-up still on its way in from below is not.
TEST_F(DemoWalkRunTest, ASeeStepCountsAViewWhereItShowsNow) {
    const auto moving = [this](const char* text, ui::Rect frame, ui::Point from, ui::Point to) {
        auto label = std::make_shared<ui::Label>(frame);
        label->setText(text);
        window_->addSubview(label);
        ui::LayerAnimation move;
        move.keyPath = "position";
        move.fromValue = {from.x, from.y};
        move.toValue = {to.x, to.y};
        move.duration = 10;
        label->layer().addAnimation(move, "move");
        return label;
    };
    // Its place is below the window; it falls from the top.
    auto coin = moving("金币", {20, 1000, 60, 20}, {50, 30}, {50, 1010});
    // Its place is at the top; it comes up from far below.
    auto popUp = moving("立即前往", {20, 20, 120, 40}, {80, 3000}, {80, 40});
    startWalk("timeout 3\nsee 金币\nsee 立即前往\nscreenshot out/rain.png\n");
    advance(1);
    EXPECT_EQ(walk_->currentLine(), 3) << "the falling coin was not seen";
    advance(3);
    const std::string log = stopCapture();
    EXPECT_TRUE(shots_.empty()) << "the pop-up was seen on its way in";
    EXPECT_EQ(exitStatus_, 1);
    EXPECT_NE(log.find("walk: failed at line 3: see 立即前往: nothing on screen reads \"立即前往\" within 3 s"),
              std::string::npos)
        << log;
}

// A screenshot waits until the pictures in view have come: an image view that
// shows and still loads its image holds it (a hidden one, or one scrolled out of
// sight, does not); a picture that failed shows its placeholder and holds nothing.
TEST_F(DemoWalkRunTest, AScreenshotWaitsForThePicturesInView) {
    auto icon = std::make_shared<ui::ImageView>(ui::Rect{10, 10, 40, 40});
    icon->setImageURL("http://cdn.example.com/icon.png", ui::Image::withColor(ui::Color::gray()));
    window_->addSubview(icon);
    auto failing = std::make_shared<ui::ImageView>(ui::Rect{110, 10, 40, 40});
    failing->setImageURL("http://cdn.example.com/failing.png");
    window_->addSubview(failing);
    auto hidden = std::make_shared<ui::ImageView>(ui::Rect{60, 10, 40, 40});
    hidden->setImageURL("http://cdn.example.com/hidden.png");
    hidden->setHidden(true);
    window_->addSubview(hidden);
    auto scroll = std::make_shared<ui::ScrollView>(ui::Rect{0, 100, 100, 100});
    scroll->setContentSize({100, 1000});
    auto below = std::make_shared<ui::ImageView>(ui::Rect{0, 600, 40, 40});
    below->setImageURL("http://cdn.example.com/below.png");
    scroll->addSubview(below);
    window_->addSubview(scroll);
    startWalk("screenshot out/icons.png\nexit\n");
    drain();
    ASSERT_EQ(loader().pendingCount(), 4u);
    advance(3);
    EXPECT_TRUE(shots_.empty()) << "taken before the icon came";
    loader().respond(0, testsupport::replyWith(testsupport::pngOf(ui::Color::red())));
    advance(3);
    EXPECT_TRUE(shots_.empty()) << "taken while a picture in view is on its way";
    ASSERT_EQ(loader().requests()[1].url, "http://cdn.example.com/failing.png");
    loader().fail(net::UrlError::kCannotConnectToHost);
    advance(0.2);
    stopCapture();
    EXPECT_EQ(shots_, std::vector<std::string>{"out/icons.png"});
    EXPECT_EQ(exitStatus_, 0);
}

// A screenshot names what it shows (shows: a native view, shows-page: the game
// page's text); it is taken once the player sees all of it, and fails the walk at
// its line, naming the line of what is covered or missing, when that does not
// come in the step's time.
TEST_F(DemoWalkRunTest, AScreenshotFailsWhenItsNamedContentIsCoveredOrMissing) {
    int taps = 0;
    auto claim = addButton("一键领取", &taps);
    auto page = std::make_shared<web::WebView>(ui::Rect(0, 100, 300, 200), web::WebViewConfiguration());
    window_->insertSubviewAt(page, 0);
    auto& engine = dynamic_cast<web::ScriptedEngine&>(page->engine());
    const base::Value status = base::Value::array({base::Value::array({10, 10, 80, 12})});
    struct Case {
        const char* name;
        std::function<void()> before, after;
        const char* logged;  // "" when the screenshot is taken
    };
    auto pop = std::make_shared<ui::View>(ui::Rect{0, 0, 200, 200});
    pop->setBackgroundColor(ui::Color::white());
    const Case cases[] = {
        {"all of it seen", [] {}, [] {}, ""},
        {"the pop-up's button covered", [&] { window_->addSubview(pop); }, [&] { pop->removeFromSuperview(); },
         "walk: failed at line 5: screenshot out/prizes.png: shows 一键领取 (line 2): \"一键领取\" is covered by "
         "ui::View at [(0, 0) (200 x 200)] within 2 s"},
        {"the pop-up's button missing", [&] { claim->setHidden(true); }, [&] { claim->setHidden(false); },
         "walk: failed at line 5: screenshot out/prizes.png: shows 一键领取 (line 2): nothing on screen reads "
         "\"一键领取\" within 2 s"},
        {"the page's text covered", [&] { window_->addSubview(pop); pop->setFrame({0, 100, 200, 40}); },
         [&] { pop->removeFromSuperview(); pop->setFrame({0, 0, 200, 200}); },
         "walk: failed at line 5: screenshot out/prizes.png: shows-page 已登录 (line 3): \"已登录\" on the page is "
         "covered by ui::View at [(0, 100) (200 x 40)] within 2 s"},
    };
    for (const Case& c : cases) {
        exitStatus_.reset();
        shots_.clear();
        c.before();
        startWalk("timeout 2\nshows 一键领取\nshows-page 已登录\nwait 0.5\nscreenshot out/prizes.png\n");
        for (int i = 0; i < 30 && !exitStatus_; ++i) {
            advance(0.1);
            if (engine.pendingEvaluations()) engine.answerEvaluation(status);
        }
        const std::string log = stopCapture();
        const bool taken = std::string(c.logged).empty();
        EXPECT_EQ(shots_.size(), taken ? 1u : 0u) << c.name;
        EXPECT_EQ(exitStatus_.value_or(0), taken ? 0 : 1) << c.name;
        if (!taken) {
            EXPECT_NE(log.find(c.logged), std::string::npos) << c.name << "\n" << log;
        }
        c.after();
    }
    EXPECT_EQ(taps, 0);
}

// The default limit of a step that waits is a minute (a loaded machine's first page
// or tab has taken more than ten seconds); what comes within it is met.
TEST_F(DemoWalkRunTest, AStepWaitsUpToAMinuteForItsTarget) {
    int taps = 0;
    auto button = addButton("客服", &taps);
    button->setHidden(true);
    startWalk("tap 客服\nexit\n");
    advance(50);
    EXPECT_EQ(exitStatus_, std::nullopt);
    button->setHidden(false);
    advance(0.2);
    stopCapture();
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(exitStatus_, 0);
}

// Each screenshot of the demo's walks names what it must show, so that a picture
// whose content is covered or missing fails the walk in CI instead of reaching the
// gallery.
TEST(DemoWalkTest, EveryScreenshotOfTheDemoWalksNamesWhatItShows) {
    for (const char* file : {"scripts/demo-walk.txt", "scripts/demo-walk-portrait.txt", "scripts/demo-walk-x.txt"}) {
        std::ifstream in(file);
        ASSERT_TRUE(in) << file;
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string error;
        const auto steps = DemoWalk::parse(text, error);
        ASSERT_TRUE(steps) << file << ": " << error;
        size_t named = 0, shots = 0;
        for (const auto& step : *steps) {
            if (step.verb == "shows" || step.verb == "shows-page") ++named;
            if (step.verb != "screenshot") continue;
            ++shots;
            EXPECT_GT(named, 0u) << file << " line " << step.line << ": " << step.argument << " names nothing";
            named = 0;
        }
        EXPECT_GT(shots, 0u) << file;
    }
}
