#include "props/games/InfiniteRecharge.h"

#include <gtest/gtest.h>

#include <cairo.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "devserver/MenuSamples.h"
#include "platform/base/FreedMemory.h"
#include "platform/gfx/Painter.h"
#include "platform/net/FakeLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/DirtyRegion.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "props/core/PropsOverlay.h"
#include "props/core/VZJHCountdown.h"
#include "props/games/InfiniteCoinRain.h"
#include "props/games/VZJHInfiniteBtn.h"
#include "props/games/VZJHInfiniteRechargePopView.h"
#include "props/games/VZJHInfiniteSuccessView.h"
#include "props/screens/PropsEventType.h"
#include "props/screens/VZJHPopTipsView.h"
#include "tests/props/support/MallPageTest.h"
#include "tests/props/support/PropsSignedForms.h"
#include "tests/support/HeapFromSanitizer.h"
#include "tests/support/UiTest.h"

namespace {

// The bytes of the process's memory that are in RAM now.
size_t residentBytes() {
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return size_t(resident) * size_t(sysconf(_SC_PAGESIZE));
}

// The infinite-recharge page in a gift pane, in the orientation of the parameter
// (landscape when true); the game's requests wait for the test.
class InfiniteRechargeTest : public testsupport::MallPageTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        MallPageTest::SetUp();
        kind_ = PropsContentPane::Kind::Gifts;
    }
    void TearDown() override {
        VZJHCountdown::shareInstance().cancelTimer("InfiniteRecharge");
        for (const auto& pop : onWindow<VZJHPopTipsView>()) pop->removeFromSuperview();
        for (const auto& pop : onWindow<VZJHInfiniteSuccessView>()) pop->removeFromSuperview();
        for (const auto& pop : onWindow<VZJHInfiniteRechargePopView>()) pop->removeFromSuperview();
        MallPageTest::TearDown();
    }
    static bool landscape() { return GetParam(); }
    static double s(double v) { return landscape() ? ui::DesignScale::L(v) : ui::DesignScale::P(v); }
    static base::Value data(int64_t nums = 2, int64_t selectMoney = 68) {
        base::Value d = MenuSamples::data("20");
        d["menu_info"]["config"]["nums"] = nums;
        d["menu_info"]["config"]["select_money"] = selectMoney;
        return d;
    }
    // The data with a wheel of count amounts, every seventh the one in play.
    static base::Value wheelOf(int count) {
        base::Value d = data();
        base::Value amounts = base::Value::array();
        for (int i = 0; i < count; ++i) amounts.push_back(i % 7 == 0 ? 68 : 6);
        d["menu_info"]["config"]["money_list"] = amounts;
        return d;
    }
    // The page of the orientation, seen through what both share.
    struct Page {
        std::function<void()> tap;
        std::function<int64_t()> step, process;
        std::function<bool()> isStart, targetOn;
        std::function<std::shared_ptr<ui::ImageView>()> progressImg, startImg, tipsImg;
        std::function<std::shared_ptr<ui::View>()> wheel;
        std::function<const InfiniteCoinRain&()> rain;
        std::shared_ptr<ui::View> view;
    };
    template <typename Cell>
    Page wrap(std::shared_ptr<Cell> cell) {
        Page p;
        // A tap where the player taps: the button, or the overlay above it.
        p.tap = [cell] {
            if (cell->tapTarget()) testsupport::tap(cell->tapTarget());
        };
        p.step = [cell] { return cell->step(); };
        p.process = [cell] { return cell->process(); };
        p.isStart = [cell] { return cell->isStart(); };
        p.targetOn = [cell] { return cell->tapTarget() && cell->tapTarget()->isUserInteractionEnabled(); };
        p.progressImg = [cell] { return cell->progressImg(); };
        p.startImg = [cell] { return cell->startImg(); };
        p.tipsImg = [cell] { return cell->tipsImg(); };
        p.wheel = [cell] { return cell->propView(); };
        p.rain = [cell]() -> const InfiniteCoinRain& { return cell->coinRain(); };
        p.view = cell;
        return p;
    }
    Page openPage(const base::Value& d = data()) {
        if (landscape()) return wrap(open<VZJHInfiniteRechargeCell>("20", true, d));
        return wrap(open<VZJHPorInfiniteRechargeCell>("20", false, d));
    }
    // Taps the amount and confirms: the start request goes out.
    void confirm(Page& page) {
        page.tap();
        ASSERT_EQ(onWindow<VZJHPopTipsView>().size(), 1u);
        onWindow<VZJHPopTipsView>()[0]->sureBtnClick();
        drain();
    }
    std::vector<std::string> remarksTo(const std::string& path) {
        std::vector<std::string> out;
        for (const auto& request : loader().requests()) {
            if (request.url.find(path) != std::string::npos) {
                out.push_back(base::describeKey(testsupport::decodedForm(request), "remarks"));
            }
        }
        return out;
    }
    static base::Value ok(const base::Value& msg = "ok") { return {{"code", 200}, {"msg", msg}}; }
};

// A whole game: the confirmation, the start, a count-down of six images in which
// taps do nothing (even after the start's reload binds the page again; the demo
// walk waits for the count-down's image, found by its name, to go), a window of
// five seconds in which every tap counts and fills the bar (named for the walk
// too), one end request with the count, the win pop-up with the amount times the
// multiplier, and the reset when it closes.
TEST_P(InfiniteRechargeTest, AGameCountsTapsOnlyInItsWindowAndEndsOnce) {
    Page page = openPage();
    confirm(page);
    EXPECT_TRUE(page.isStart());
    ASSERT_EQ(remarksTo("/infinitebrush/start"), std::vector<std::string>{"1"});
    page.tap();
    ASSERT_TRUE(answer("/infinitebrush/start", ok()));
    ASSERT_EQ(events_.size(), 1u);
    EXPECT_EQ(events_[0], (std::pair<long, std::string>{PropsEventReload, "20"}));
    EXPECT_FALSE(page.startImg()->isHidden());
    EXPECT_EQ(testsupport::findByAccessibilityId("InfiniteRecharge.startImg"), page.startImg());
    EXPECT_EQ(page.startImg()->image()->name(), "VADUVIVO.bundle/gifts/Infinite_start6");
    bind("20", data(1));  // the start's reload
    EXPECT_TRUE(page.targetOn()) << "a new target starts on";
    for (int left = 5; left >= 1; --left) {
        advance(1);
        EXPECT_EQ(page.startImg()->image()->name(), "VADUVIVO.bundle/gifts/Infinite_start" + std::to_string(left));
        page.tap();
    }
    EXPECT_EQ(page.process(), 0) << "no tap counts before the window";
    EXPECT_EQ(page.step(), 1);
    advance(1);
    EXPECT_TRUE(page.startImg()->isHidden());
    EXPECT_EQ(page.step(), 2);
    EXPECT_EQ(testsupport::findByAccessibilityId("InfiniteRecharge.progressImg"), page.progressImg());
    EXPECT_EQ(page.progressImg()->width(), 0);
    for (int i = 0; i < 17; ++i) page.tap();
    EXPECT_GT(page.progressImg()->width(), 0);
    EXPECT_EQ(page.step(), 3);
    EXPECT_EQ(page.process(), 17);
    advance(5);
    ASSERT_EQ(remarksTo("/infinitebrush/end"), std::vector<std::string>{"17"});
    EXPECT_FALSE(page.targetOn());
    bind("20", data(1));  // a claim in the chance pop-up binds the page during the end
    page.tap();
    page.tap();
    EXPECT_EQ(page.process(), 17) << "the window has closed, whatever target a binding made";
    advance(10);
    EXPECT_EQ(remarksTo("/infinitebrush/end").size(), 1u) << "one end per game";

    ASSERT_TRUE(answer("/infinitebrush/end", ok("3")));
    ASSERT_EQ(onWindow<VZJHInfiniteSuccessView>().size(), 1u);
    auto win = onWindow<VZJHInfiniteSuccessView>()[0];
    EXPECT_EQ(win->moneyLabel()->text(), "￥204");
    EXPECT_EQ(page.step(), 3);
    testsupport::tap(win->sureBtn());
    drain();
    EXPECT_TRUE(onWindow<VZJHInfiniteSuccessView>().empty());
    EXPECT_EQ(page.step(), 1);
    EXPECT_FALSE(page.isStart());
    EXPECT_EQ(page.process(), 0);
    EXPECT_EQ(page.progressImg()->width(), 0);
    EXPECT_TRUE(page.targetOn());
}

// Every way a game can fail leaves the page ready for the next one; a start that
// did not succeed sends no end; a window without taps sends "1".
TEST_P(InfiniteRechargeTest, RefusedOrFailedRequestsResetThePage) {
    struct Case {
        const char* what;
        bool startFails;
        bool transport;  // a failed request rather than a refusal
    };
    const Case cases[] = {
        {"start refused", true, false},
        {"start failed", true, true},
        {"end refused", false, false},
        {"end failed", false, true},
    };
    for (const Case& c : cases) {
        Page page = openPage();
        const size_t starts = remarksTo("/infinitebrush/start").size();
        const size_t ends = remarksTo("/infinitebrush/end").size();
        confirm(page);
        std::string message;
        if (c.startFails) {
            watch(propsMessageOverlay());
            events_.clear();
            if (c.transport) {
                ASSERT_TRUE(fail("/infinitebrush/start", net::UrlError::kCannotConnectToHost)) << c.what;
                drain();
                message = "服务器连接失败！";
            } else {
                ASSERT_TRUE(answer("/infinitebrush/start", {{"code", 500}, {"msg", "次数不足"}})) << c.what;
                message = "次数不足";
            }
            advance(12);
            EXPECT_EQ(remarksTo("/infinitebrush/end").size(), ends) << c.what;
        } else {
            ASSERT_TRUE(answer("/infinitebrush/start", ok())) << c.what;
            advance(11);
            EXPECT_EQ(remarksTo("/infinitebrush/end").back(), "1") << c.what;
            watch(propsMessageOverlay());
            events_.clear();
            if (c.transport) {
                ASSERT_TRUE(fail("/infinitebrush/end", net::UrlError::kTimedOut)) << c.what;
                drain();
                message = "网络请求超时，请稍后重试！";
            } else {
                ASSERT_TRUE(answer("/infinitebrush/end", {{"code", 500}, {"msg", "结算失败"}})) << c.what;
                message = "结算失败";
            }
        }
        EXPECT_EQ(messagesOf(propsMessageOverlay()), std::vector<std::string>{message}) << c.what << ": says why";
        EXPECT_EQ(events_, (std::vector<std::pair<long, std::string>>{{PropsEventReload, "20"}}))
            << c.what << ": shows again the chances the server holds";
        EXPECT_TRUE(onWindow<VZJHInfiniteSuccessView>().empty()) << c.what;
        EXPECT_EQ(page.step(), 1) << c.what;
        EXPECT_FALSE(page.isStart()) << c.what;
        EXPECT_TRUE(page.targetOn()) << c.what;
        confirm(page);
        EXPECT_EQ(remarksTo("/infinitebrush/start").size(), starts + 2) << c.what << ": another game starts";
        answer("/infinitebrush/start", {{"code", 500}});
        VZJHCountdown::shareInstance().cancelTimer("InfiniteRecharge");
    }
}

// The win is the selected amount times msg read as a whole number.
TEST_P(InfiniteRechargeTest, TheWinIsTheAmountTimesTheMultiplier) {
    struct Case {
        base::Value msg;
        const char* shown;
    };
    const Case cases[] = {{"3", "￥18"}, {3, "￥18"}, {"2.5", "￥12"}, {"abc", "￥0"}, {nullptr, "￥0"}};
    for (const Case& c : cases) {
        Page page = openPage(data(2, 6));
        confirm(page);
        ASSERT_TRUE(answer("/infinitebrush/start", ok()));
        advance(11);
        base::Value reply = {{"code", 200}};
        if (!c.msg.is_null()) reply["msg"] = c.msg;
        ASSERT_TRUE(answer("/infinitebrush/end", reply));
        ASSERT_EQ(onWindow<VZJHInfiniteSuccessView>().size(), 1u);
        EXPECT_EQ(onWindow<VZJHInfiniteSuccessView>()[0]->moneyLabel()->text(), c.shown) << base::describe(c.msg);
        onWindow<VZJHInfiniteSuccessView>()[0]->dissmiss();
        drain();
    }
}

// The server names both factors of the win, and a binding during the window may
// bring any amount: a product beyond the largest amount shows the largest amount
// of its sign, never a wrapped one.
TEST_P(InfiniteRechargeTest, AWinTooLargeToCountShowsTheLargestAmount) {
    struct Case {
        const char* multiplier;
        const char* shown;
    };
    const Case cases[] = {{"4", "￥9223372036854775807"}, {"-4", "￥-9223372036854775808"}};
    for (const Case& c : cases) {
        Page page = openPage(data(2, 6));
        confirm(page);
        ASSERT_TRUE(answer("/infinitebrush/start", ok()));
        advance(7);
        bind("20", data(2, int64_t(1) << 62));
        advance(5);
        ASSERT_TRUE(answer("/infinitebrush/end", ok(c.multiplier)));
        ASSERT_EQ(onWindow<VZJHInfiniteSuccessView>().size(), 1u);
        EXPECT_EQ(onWindow<VZJHInfiniteSuccessView>()[0]->moneyLabel()->text(), c.shown) << c.multiplier;
        onWindow<VZJHInfiniteSuccessView>()[0]->dissmiss();
        drain();
    }
}

// A start answered after the page's screen closed (by its close button or a
// logout) starts nothing: no count-down, no window, no end request.
TEST_P(InfiniteRechargeTest, AStartAnsweredAfterTheScreenClosedStartsNoGame) {
    Page page = openPage();
    confirm(page);
    pane_->tableView()->removeFromSuperview();
    ASSERT_TRUE(answer("/infinitebrush/start", ok()));
    advance(12);
    EXPECT_TRUE(remarksTo("/infinitebrush/end").empty());
    EXPECT_TRUE(page.startImg()->isHidden());
    EXPECT_EQ(page.step(), 1);
    EXPECT_FALSE(page.isStart());
}

// A game belongs to the login it started under. Closing the screen during the
// window still ends the game: the count goes out and the win shows over the game.
// After a logout the count goes out as well (the chance is spent), but the end's
// answer, won, refused or lost, shows nothing and asks for nothing, whether the
// logout came during the window or while the end was on its way.
TEST_P(InfiniteRechargeTest, AnEndAnsweredAfterALogoutShowsNothing) {
    enum class Leave { Close, LogoutInWindow, LogoutWhileEnding };
    enum class End { Won, Refused, Lost };
    struct Case {
        const char* what;
        Leave leave;
        End end;
        size_t wins;
        std::vector<std::string> messages;
        size_t reloads;
    };
    const Case cases[] = {
        {"closed, won", Leave::Close, End::Won, 1, {}, 0},
        {"closed, refused", Leave::Close, End::Refused, 0, {"结算失败"}, 1},
        {"logged out in the window, won", Leave::LogoutInWindow, End::Won, 0, {}, 0},
        {"logged out while ending, won", Leave::LogoutWhileEnding, End::Won, 0, {}, 0},
        {"logged out while ending, refused", Leave::LogoutWhileEnding, End::Refused, 0, {}, 0},
        {"logged out in the window, lost", Leave::LogoutInWindow, End::Lost, 0, {}, 0},
    };
    for (const Case& c : cases) {
        Page page = openPage();
        confirm(page);
        ASSERT_TRUE(answer("/infinitebrush/start", ok())) << c.what;
        advance(6);
        for (int i = 0; i < 3; ++i) page.tap();
        if (c.leave == Leave::Close) pane_->tableView()->removeFromSuperview();
        if (c.leave == Leave::LogoutInWindow) logOut();
        advance(5);
        ASSERT_EQ(remarksTo("/infinitebrush/end").back(), "3") << c.what << ": the count goes out";
        if (c.leave == Leave::LogoutWhileEnding) logOut();
        watch(propsMessageOverlay());
        events_.clear();
        switch (c.end) {
            case End::Won:
                ASSERT_TRUE(answer("/infinitebrush/end", ok("3"))) << c.what;
                break;
            case End::Refused:
                ASSERT_TRUE(answer("/infinitebrush/end", {{"code", 500}, {"msg", "结算失败"}})) << c.what;
                break;
            case End::Lost:
                ASSERT_TRUE(fail("/infinitebrush/end", net::UrlError::kTimedOut)) << c.what;
                break;
        }
        drain();
        EXPECT_EQ(onWindow<VZJHInfiniteSuccessView>().size(), c.wins) << c.what;
        EXPECT_EQ(messagesOf(propsMessageOverlay()), c.messages) << c.what;
        EXPECT_EQ(events_.size(), c.reloads) << c.what;
        for (const auto& win : onWindow<VZJHInfiniteSuccessView>()) win->dissmiss();
        drain();
        // An end answered after a logout reaches no block: its page stays where it was
        // and goes with the screen the logout closed.
        if (c.leave != Leave::LogoutWhileEnding) {
            EXPECT_EQ(page.step(), 1) << c.what << ": the page is idle again";
        }
    }
}

// The bar grows with the taps and is full from the 30th on.
TEST_P(InfiniteRechargeTest, TheBarGrowsWithTheTaps) {
    struct Case {
        int taps;
        double x, width;  // design points
    };
    const std::vector<Case> cases =
        landscape() ? std::vector<Case>{{1, 0, 10}, {29, 0, 290}, {30, 0, 326}, {40, 0, 326}}
                    : std::vector<Case>{{1, 11.6, 10.5}, {15, 6, 157.5}, {30, 0, 315}, {31, 0, 315}};
    for (const Case& c : cases) {
        Page page = openPage();
        confirm(page);
        ASSERT_TRUE(answer("/infinitebrush/start", ok()));
        advance(6);
        for (int i = 0; i < c.taps; ++i) page.tap();
        EXPECT_NEAR(page.progressImg()->x(), s(c.x), 1e-9) << c.taps;
        EXPECT_NEAR(page.progressImg()->width(), s(c.width), 1e-9) << c.taps;
        advance(5);
        answer("/infinitebrush/end", {{"code", 500}});
    }
}

// With no chance left an idle tap opens the chance pop-up; closing the
// confirmation leaves the page idle; the chance pop-up's claim reloads the page.
TEST_P(InfiniteRechargeTest, NoChanceOpensTheChancesAndAClaimReloads) {
    Page page = openPage(data(0));
    page.tap();
    EXPECT_TRUE(onWindow<VZJHPopTipsView>().empty());
    ASSERT_EQ(onWindow<VZJHInfiniteRechargePopView>().size(), 1u);
    auto chances = onWindow<VZJHInfiniteRechargePopView>()[0];
    testsupport::tap(chances->payGetBtn());
    testsupport::tap(chances->getBtn());
    ASSERT_EQ(remarksTo("/infinitebrush/getall"), std::vector<std::string>{"2"});
    ASSERT_TRUE(answer("/infinitebrush/getall", ok()));
    ASSERT_EQ(events_.size(), 1u);
    EXPECT_EQ(events_[0], (std::pair<long, std::string>{PropsEventReload, "20"}));
    EXPECT_EQ(sent("/newmenu/index"), 1u);
    chances->dissmiss();
    drain();

    bind("20", data(2));
    page.tap();
    ASSERT_EQ(onWindow<VZJHPopTipsView>().size(), 1u);
    onWindow<VZJHPopTipsView>()[0]->dissmiss();
    drain();
    EXPECT_FALSE(page.isStart());
    page.tap();
    EXPECT_EQ(onWindow<VZJHPopTipsView>().size(), 1u) << "the next tap asks again";
}

// The wheel shows every amount (portrait: six, two a row); only the selected one
// is lit and tappable, and the pointer marks it.
TEST_P(InfiniteRechargeTest, TheWheelLightsTheSelectedAmount) {
    base::Value d = data(2, 30);
    d["menu_info"]["config"]["money_list"] = base::Value::array({6, "30", 68, "128", 328, 648, 998, "x", 30, 5});
    if (landscape()) {
        auto cell = open<VZJHInfiniteRechargeCell>("20", true, d);
        const auto buttons = cell->propView()->subviewsOfType<VZJHInfiniteBtn>();
        ASSERT_EQ(buttons.size(), 10u);
        const double xs[] = {0, 109, 218, 327, 0, 109, 218, 327, 436, 545};
        for (size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_TRUE(near(buttons[i]->frame(), {s(xs[i]), s(i < 4 ? 0 : 120), s(104), s(115)})) << i;
            EXPECT_EQ(buttons[i]->isUserInteractionEnabled(), i == 1 || i == 8) << i;
        }
        EXPECT_EQ(buttons[7]->name()->text(), "x元");
        EXPECT_EQ(cell->selectedBtn(), buttons[8]) << "the last match is the one in play";
        EXPECT_TRUE(near(cell->pointImg()->frame().origin, {s(129 + 109 * 4), s(200)}));
    } else {
        auto cell = open<VZJHPorInfiniteRechargeCell>("20", false, d);
        const auto buttons = cell->propView()->subviewsOfType<VZJHInfiniteBtn>();
        ASSERT_EQ(buttons.size(), 6u);
        for (size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_TRUE(near(buttons[i]->frame(), {s(145.0 * double(i % 2)), s(118.0 * double(i / 2)), s(104), s(115)}))
                << i;
        }
        ASSERT_TRUE(cell->tapTarget());
        EXPECT_TRUE(near(cell->tapTarget()->frame(), buttons[1]->frame()));
        EXPECT_TRUE(near(cell->pointImg()->frame().origin, {s(162 + 145), s(190)}));
    }
}

// Of several amounts equal to the one in play, the last carries the pointer and
// the game's taps, in portrait as in landscape; a binding where no amount matches
// shows no pointer at first, and later leaves it where the last match put it.
TEST_P(InfiniteRechargeTest, TheLastMatchCarriesThePointerAndNoMatchLeavesItBe) {
    base::Value matching = data(2, 68);
    matching["menu_info"]["config"]["money_list"] = base::Value::array({6, 68, "30", "68", 5, 128});
    base::Value none = data(2, 68);
    none["menu_info"]["config"]["money_list"] = base::Value::array({6, 30});
    const auto check = [&](auto cell) {
        EXPECT_FALSE(cell->pointImg()->superview()) << "no match at the first binding: no pointer";
        EXPECT_FALSE(cell->tapTarget());
        bind("20", matching);
        const auto buttons = cell->propView()->template subviewsOfType<VZJHInfiniteBtn>();
        ASSERT_EQ(buttons.size(), 6u);
        EXPECT_TRUE(buttons[1]->isUserInteractionEnabled());
        EXPECT_TRUE(buttons[3]->isUserInteractionEnabled());
        const ui::Point last =
            landscape() ? ui::Point{s(129 + 109 * 3), s(200)} : ui::Point{s(162 + 145), s(190 + 118)};
        ASSERT_TRUE(cell->pointImg()->superview());
        EXPECT_TRUE(near(cell->pointImg()->frame().origin, last));
        ASSERT_TRUE(cell->tapTarget());
        EXPECT_TRUE(near(cell->tapTarget()->frame(), buttons[3]->frame()));
        EXPECT_TRUE(cell->selectedBtn() == buttons[3] || cell->selectedBtn()->superview() == buttons[3]);
        bind("20", none);
        ASSERT_TRUE(cell->pointImg()->superview()) << "a binding without a match leaves the pointer";
        EXPECT_TRUE(near(cell->pointImg()->frame().origin, last));
    };
    if (landscape()) {
        check(open<VZJHInfiniteRechargeCell>("20", true, none));
    } else {
        check(open<VZJHPorInfiniteRechargeCell>("20", false, none));
    }
}

// A wheel of 10,000 amounts, every seventh of them the one in play: 1,429 lit
// buttons whose lights turn without end, most of them far off the screen
// (portrait shows the first six). The page opens, its frames mark only what can
// show, and a tap on the amount in play still answers.
TEST_P(InfiniteRechargeTest, AHugeWheelKeepsThePageAnswering) {
    Page page = openPage(wheelOf(10000));
    const ui::Rect screen = ui::Screen::bounds();
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(screen.width()), int(screen.height()));
    for (int frame = 0; frame < 5; ++frame) {
        // A frame as the host makes it: the animations' marks, and those areas painted.
        advance(1.0 / 60);
        window_->layoutIfNeeded();
        ui::DirtyRegion::take();
        EXPECT_TRUE(ui::DirtyRegion::markAnimationFrames()) << "the lights on the screen turn";
        EXPECT_EQ(ui::DirtyRegion::bounds().unionWith(screen), screen) << "nothing off the screen is marked";
        cairo_t* cr = cairo_create(surface);
        for (const ui::Rect& r : ui::DirtyRegion::take()) cairo_rectangle(cr, r.x(), r.y(), r.width(), r.height());
        cairo_clip(cr);
        gfx::Painter::paintWindows(cr, ui::Window::windows());
        cairo_destroy(cr);
    }
    cairo_surface_destroy(surface);
    // The first lit amount, on the screen (the last, which the game switches, lies
    // far off it in landscape).
    testsupport::tap(testsupport::findByAccessibilityId("InfiniteRecharge.amount", page.view));
    EXPECT_EQ(onWindow<VZJHPopTipsView>().size(), 1u) << "the tap asks to start";
}

// A wheel built anew (as after a game) takes the old one's place among the page's
// views: under the start and tips images, which show over it, and under everything
// else that came after it, so nothing the page shows over the wheel is covered or
// loses its taps to it.
TEST_P(InfiniteRechargeTest, ARebuiltWheelTakesTheOldOnesPlaceAmongThePagesViews) {
    Page page = openPage();
    const auto oldWheel = page.wheel();
    std::vector<ui::View*> expected;
    for (const auto& view : page.view->subviews()) expected.push_back(view == oldWheel ? nullptr : view.get());
    bind("20", data());
    ASSERT_NE(page.wheel(), oldWheel);
    std::vector<ui::View*> order;
    for (const auto& view : page.view->subviews()) order.push_back(view == page.wheel() ? nullptr : view.get());
    EXPECT_EQ(order, expected) << "the page's views, the wheel as nullptr";
    const auto at = [&](const std::shared_ptr<ui::View>& view) {
        const auto& views = page.view->subviews();
        return std::find(views.begin(), views.end(), view) - views.begin();
    };
    EXPECT_GT(at(page.startImg()), at(page.wheel()));
    EXPECT_GT(at(page.tipsImg()), at(page.wheel()));
}

// A large wheel's memory goes back to the system: after the page binds anew (as
// after a game) the process holds little more than with the first wheel, and
// after the page closes little more than before it opened.
TEST_P(InfiniteRechargeTest, ALargeWheelGivesItsMemoryBack) {
#ifdef GAMEHOST_HEAP_FROM_SANITIZER
    GTEST_SKIP() << "the sanitizer's allocator holds freed memory back by design";
#endif
    if (!landscape()) GTEST_SKIP() << "portrait shows six amounts";
    const base::Value d = wheelOf(5000);
    // What earlier tests freed goes back first: the wheel's pages are then new ones.
    base::FreedMemory::giveBack();
    const size_t before = residentBytes();
    openPage(d);
    const size_t opened = residentBytes();
    const size_t wheel = opened - std::min(opened, before);
    bind("20", d);
    const size_t rebuilt = residentBytes();
    // Memory taken after the wheel and kept while the page closes, as the rest of
    // the game keeps its own: the wheel's freed blocks do not lie at the heap's top,
    // which the heap would give back by itself, so only the page's own giving back
    // returns them.
    std::vector<std::unique_ptr<char[]>> keptAfter;
    for (int i = 0; i < 4096; ++i) keptAfter.push_back(std::make_unique<char[]>(256));
    pane_->tableView()->removeFromSuperview();
    pane_.reset();
    drain();
    const size_t closed = residentBytes();
    constexpr size_t kMB = 1000000;
    ASSERT_GT(wheel, 4 * kMB) << "the wheel's memory is what the page took: before at " << before / kMB
                              << " MB, opened at " << opened / kMB << " MB";
    EXPECT_LT(rebuilt, opened + wheel / 2) << "opened at " << opened / kMB << " MB, the wheel " << wheel / kMB
                                           << " MB, rebuilt at " << rebuilt / kMB << " MB";
    EXPECT_LT(closed, before + wheel / 2) << "before at " << before / kMB << " MB, the wheel " << wheel / kMB
                                          << " MB, closed at " << closed / kMB << " MB";
}

INSTANTIATE_TEST_SUITE_P(Orientations, InfiniteRechargeTest, ::testing::Bool());

}  // namespace
