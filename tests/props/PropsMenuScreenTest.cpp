/*
 * Runs the whole menu screen, gifts ("1"), mall ("2") and discounts ("3") in both orientations,
 * against a loader whose replies the tests hold, reorder, refuse or lose. Opening a screen loads
 * its menu, the answer binds a page into the pane, and what happens on the page comes back through
 * handleSubviewEvenType, which reloads, orders, or closes for recharging. An order goes out as a
 * request, and its reply becomes the JSON handed to the host. Countdowns, the entry and the pop-up
 * scheduler are shared by the cases, so loops clear their records and close each screen before the
 * next.
 */
#include "props/screens/PropsMenuScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "devserver/MenuSamples.h"
#include "platform/base/Json.h"
#include "platform/base/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/VisualEffectView.h"
#include "platform/ui/Window.h"
#include "props/core/PropsEntry.h"
#include "props/core/PropsMainWindow.h"
#include "props/core/PropsOverlay.h"
#include "props/core/VZJHCountdown.h"
#include "props/games/VZJHBuyLuckFlopView.h"
#include "props/games/VZJHThumbCardView.h"
#include "props/gifts/VZJHLimitTimePopView.h"
#include "props/gifts/VZJHOptionalGiftView.h"
#include "props/gifts/VZTimeLimitChildCell.h"
#include "props/mall/MallEntryPanel.h"
#include "props/mall/ResourceCabinet.h"
#include "props/mall/SponsorVIPProps.h"
#include "props/mall/VZSponsorItemsView.h"
#include "props/screens/PropsEventType.h"
#include "props/screens/VZCommonGiftView.h"
#include "props/screens/VZFloatTipView.h"
#include "props/screens/VZJHFixButton.h"
#include "props/screens/VZJHMenuSubView.h"
#include "props/sdk/VZJHTool.h"
#include "props/sdk/VZPropsSDK.h"
#include "props/screens/VZJHRightBaseController.h"
#include "props/screens/VZPorContentGiftCell.h"
#include "props/screens/VZPorContentViewController.h"
#include "props/screens/VZPorMallContentController.h"
#include "props/screens/VZPropsMallRightBaseController.h"
#include "tests/props/support/PropsScreenTest.h"
#include "tests/props/support/PropsSignedForms.h"
#include "tests/support/UiTest.h"

namespace {

using Menus = std::vector<std::string>;

// Adds countdown, order and mall helpers to the screen fixture. The order helpers read the
// loader's list of requests, which grows through a whole test, so tests compare counts with an
// earlier one or look at the last entry.
class PropsMenuScreenTest : public testsupport::PropsScreenTest {
protected:
    // The countdown has no callbacks; it exists so that a test can see from its key whether the
    // screen cancelled it. The part before the dash is the menu id the screen goes by.
    static void startCountdown(const std::string& key) { VZJHCountdown::shareInstance().time(60, nullptr, nullptr, key); }
    // A buy of a pack as the buying rows send it.
    static base::Value pack(const char* goodId, const char* title, const char* money) {
        return {{"good_id", goodId}, {"remarks", goodId}, {"title", title}, {"money", money}};
    }
    static base::Value orderReply(const base::Value& data) { return {{"code", 200}, {"msg", "ok"}, {"data", data}}; }
    // At least one order must have been sent, because back() on an empty list is undefined. Tests
    // therefore check orderIndices() or send a valid buy first.
    base::Value lastOrderForm() { return testsupport::decodedForm(loader().requests()[orderIndices().back()]); }
    // The mall's buy buttons, each on its page in the landscape mall screen, with the
    // entry it buys chosen: the resource cabinet's third entry (113, to buy) and the
    // sponsor page's card of entry 145 (to buy), once the page's privilege list came.
    std::shared_ptr<ui::Button> resourceCabinetBuy(PropsMenuScreen& screen) {
        auto page = std::dynamic_pointer_cast<VZResourceCabinetCell>(
            screen.pane().tableView()->cellForRowAtIndexPath({0, 0}));
        if (!page) return nullptr;
        // The index counts from 0, so 2 picks the third entry, 113. The state button belongs to
        // the chosen entry, so the choice has to come before the button is used.
        page->tapResourcePropsView(2);
        return page->stateBtn();
    }
    std::shared_ptr<ui::Button> sponsorBuy(PropsMenuScreen& screen) {
        auto page = std::dynamic_pointer_cast<VZSponsorVIPPropsCell>(
            screen.pane().tableView()->cellForRowAtIndexPath({0, 0}));
        if (!page) return nullptr;
        const auto& requests = loader().requests();
        // The page's cards depend on this reply, so the request for the ids is looked up among
        // those sent and answered with entry 145 alone.
        for (size_t i = 0; i < requests.size(); ++i) {
            if (requests[i].url.find("/findPrivilege4") == std::string::npos) continue;
            net::Response ids;
            ids.status = 200;
            ids.body = base::Json::writeCompact({{"code", 200}, {"msg", "ok"}, {"data", "145"}});
            loader().respond(i, ids);
        }
        drain();
        // The cards are built once the queued reply has been handled; reading them before drain()
        // could find none, which the caller would see as null.
        return page->cards().empty() ? nullptr : page->cards()[0]->panel()->stateBtn();
    }
    // A reported role arms the pop-up scheduler, which then follows the screens'
    // "isopen"; its lucky gift is taken out of the way.
    void reportRole() {
        VZPropsSDK::sharedInstance().props_roleUpdateWithRoleModel(role());
        drain();
        VZJHCountdown::shareInstance().cancelTimer(VZJHCountdown::kLuckTime);
    }
};

template <typename Pane>
bool isA(const PropsContentPane& pane) {
    // The cast goes through pointers, so a pane of another class gives null and a plain false
    // instead of an exception. Being a function per class, it fits into the case tables as a
    // pointer.
    return dynamic_cast<const Pane*>(&pane) != nullptr;
}

// Gifts and discounts share their pane classes, and the mall has its own pair. The row height goes
// with the pane: 367 and 375 in landscape, 525 and 440 in portrait.
TEST_F(PropsMenuScreenTest, EachScreenShowsItsPagesInThePaneOfItsKindAndOrientation) {
    struct Case {
        const char* type;
        bool landscape;
        bool (*isNamedPane)(const PropsContentPane&);
        PropsContentPane::Kind kind;
        double rowHeight;
    };
    using Kind = PropsContentPane::Kind;
    const Case cases[] = {
        {"1", true, &isA<VZJHRightBaseController>, Kind::Gifts, 367},
        {"3", true, &isA<VZJHRightBaseController>, Kind::Gifts, 367},
        {"1", false, &isA<VZPorContentViewController>, Kind::Gifts, 525},
        {"3", false, &isA<VZPorContentViewController>, Kind::Gifts, 525},
        {"2", true, &isA<VZPropsMallRightBaseController>, Kind::Mall, 375},
        {"2", false, &isA<VZPorMallContentController>, Kind::Mall, 440},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + (c.landscape ? " landscape" : " portrait"));
        auto screen = open(c.type, c.landscape);
        ASSERT_TRUE(screen);
        EXPECT_TRUE(c.isNamedPane(screen->pane()));
        EXPECT_EQ(screen->pane().kind(), c.kind);
        EXPECT_EQ(screen->pane().isLandscape(), c.landscape);
        EXPECT_EQ(screen->pane().designRowHeight(), c.rowHeight);
        // Closes the screen before the next case opens, and drain() lets the removal happen.
        screen->closeClick();
        drain();
    }
}

// One way of opening a screen. kept can differ from subIndex: the discount screen opened at its
// second menu, 7, with sub index 1 keeps 0, while menus 9 and 3 of the gift screen keep the 1.
struct OpeningCase {
    const char* type;
    bool landscape;
    size_t index;
    size_t subIndex;
    const char* menu;  // the menu it opens on
    long kept;         // the sub index the loads ask for
};

TEST_F(PropsMenuScreenTest, OpeningLoadsTheMenuTwiceWithTheSubIndexItKeeps) {
    const std::vector<OpeningCase> cases = {
        {"1", true, 0, 1, "9", 1},   {"1", false, 0, 1, "9", 1}, {"1", true, 1, 0, "19", 0},
        {"1", false, 2, 1, "3", 1},  {"3", true, 1, 1, "7", 0},  {"3", false, 3, 0, "18", 0},
        {"2", true, 3, 0, "14", 0},  {"2", false, 0, 0, "11", 0},
    };
    for (const OpeningCase& c : cases) {
        SCOPED_TRACE(std::string(c.type) + (c.landscape ? " landscape at " : " portrait at ") + c.menu);
        // The list of loads goes on through the cases, so each case looks just at what was added
        // after this count.
        const size_t loadsBefore = menuLoads().size();
        isopen_.clear();
        auto screen = open(c.type, c.landscape, c.index, c.subIndex);
        // Checked before drain(): the screen reports itself open during the opening, not when its
        // page arrives.
        EXPECT_EQ(isopen_, Menus{"1"});
        EXPECT_EQ(screen->superview(), window_) << "a direct subview of the window, where item tips look";
        drain();
        const Menus loads = menuLoads();
        EXPECT_EQ(Menus(loads.begin() + static_cast<long>(loadsBefore), loads.end()), (Menus{c.menu, c.menu}));
        ASSERT_TRUE(screen->currentItem());
        EXPECT_EQ(screen->currentItem()->menu_id, c.menu);
        EXPECT_EQ(screen->lastindex(), c.kept);
        const std::string sub = std::string(c.type) == "2" ? "0" : std::to_string(c.kept);
        // shownMenu gives the pane's menu id and sub index joined by a slash, so menu 9 opened on
        // its second sub page reads 9/1. The mall's pane stays at sub index 0.
        EXPECT_EQ(shownMenu(*screen), std::string(c.menu) + "/" + sub);
        screen->dissmiss();
        drain();
        EXPECT_FALSE(screen->superview());
    }
}

TEST_F(PropsMenuScreenTest, AReplyForAMenuThePlayerHasLeftIsDropped) {
    // From here on menu loads wait until answerMenu is called with their index, which lets the
    // test choose the order of the answers.
    holdMenus(true);
    auto screen = open("1", false);
    drain();
    // The opening sends its load twice, and both are answered so that nothing but the two taps
    // below is in flight.
    for (size_t index : menuLoadIndices()) answerMenu(index);
    drain();
    EXPECT_EQ(shownMenu(*screen), "9/0");

    tapMenu(*screen, 2);  // menu 3
    tapMenu(*screen, 5);  // then menu 8, before 3 has answered
    // The last two loads are menu 3's and, after it, menu 8's. Answering back() first and the one
    // before it second makes the newer reply overtake the older.
    const std::vector<size_t> loads = menuLoadIndices();
    ASSERT_EQ(menuLoads().back(), "8");
    answerMenu(loads.back());  // 8 first
    drain();
    EXPECT_EQ(shownMenu(*screen), "8/0");
    answerMenu(loads[loads.size() - 2]);  // 3 late
    drain();
    EXPECT_EQ(shownMenu(*screen), "8/0") << "the late reply of menu 3 shows nothing";
    // The dropped reply must not become the last menu either, since later decisions of the screen
    // may rest on it.
    EXPECT_EQ(screen->lastMenu()->menu_id, "8");
}

TEST_F(PropsMenuScreenTest, SwitchingMenusResetsTheSubIndexAndCancelsTheOldPagesCountdowns) {
    startCountdown("77-row");  // no menu is bound yet: the opening's first load cancels nothing
    // The portrait gift screen opens on menu 9 with sub index 1, so 9- is the prefix of the page's
    // countdowns and 3- that of a menu not shown yet.
    auto screen = open("1", false, 0, 1);
    EXPECT_EQ(timerKeys(), Menus{"77-row"});
    drain();
    startCountdown("9-day");
    startCountdown("3-tier");

    // The same menu: keeps the sub index; its page's countdowns run until its answer
    // binds, which restarts them.
    tapMenu(*screen, 0);
    EXPECT_EQ(timerKeys(), (Menus{"3-tier", "77-row", "9-day"}));
    drain();
    // Just the shown menu's key goes. The 3-tier countdown belongs to another menu and 77-row to
    // none on show, and both survive the rebind. The hand-made 9-day is not started again, which
    // is how its cancelling can be seen.
    EXPECT_EQ(timerKeys(), (Menus{"3-tier", "77-row"}));
    EXPECT_EQ(shownMenu(*screen), "9/1");

    startCountdown("9-day");
    tapMenu(*screen, 2);  // another menu: sub index 0; the old page counts on until it is replaced
    EXPECT_EQ(timerKeys(), (Menus{"3-tier", "77-row", "9-day"}));
    // The answer of menu 3 cancels the countdowns of menu 9, the page being replaced, and not
    // those of menu 3, the page coming in.
    drain();
    EXPECT_EQ(timerKeys(), (Menus{"3-tier", "77-row"}));
    EXPECT_EQ(shownMenu(*screen), "3/0");
    EXPECT_EQ(screen->lastindex(), 0);
}

// After a purchase in an outside pay page, the return to the app and the paid order
// each load the menu. The older load answered last shows nothing: the bought entry
// is not for sale again, and its button claims instead of ordering a second time.
TEST_F(PropsMenuScreenTest, OnlyTheAnswerToTheLatestLoadOfTheMenuBinds) {
    holdMenus(true);
    auto screen = open("2", true, 0);  // the resource cabinet, its third entry (113) for sale
    drain();
    for (size_t index : menuLoadIndices()) answerMenu(index);
    drain();
    // Two triggers in a row give two loads of the same menu. Comparing menu ids could not tell
    // their answers apart, so the screen has to go by which load is the latest.
    base::NotificationCenter::defaultCenter().post(base::kApplicationDidBecomeActive);
    base::NotificationCenter::defaultCenter().post(PropsEntry::kPaySuccessNotification);
    drain();
    const std::vector<size_t> loads = menuLoadIndices();
    ASSERT_EQ(loader().pendingCount(), 2u);
    base::Value bought = MenuSamples::data("11");
    // Marks the third entry, 113, as bought. This goes into the newer answer, while the older one
    // below carries the untouched sample, where it is still for sale.
    bought["menu_info"]["list"][2]["is_buy"] = 1;
    answerMenu(loads.back(), bought);
    drain();
    answerMenu(loads[loads.size() - 2]);  // what the server held before the purchase
    drain();

    const std::shared_ptr<ui::Button> button = resourceCabinetBuy(*screen);
    ASSERT_TRUE(button);
    const size_t orders = orderIndices().size();
    const size_t claims = requestsTo("/getprop/infinite").size();
    // tap returns the view that took the touch, so comparing it with the button makes sure that
    // nothing lay over the button.
    ASSERT_EQ(testsupport::tap(button), button);
    drain();
    EXPECT_EQ(orderIndices().size(), orders) << "no second order";
    // The button's action follows the bound data: a claim request proves that the answer with
    // is_buy 1 is the one in force.
    EXPECT_EQ(requestsTo("/getprop/infinite").size(), claims + 1);
}

// A sub-menu row shows the page of the answer bound last, not one dropped since.
TEST_F(PropsMenuScreenTest, ASubMenuRowShowsTheAnswerBoundLast) {
    holdMenus(true);
    auto screen = open("1", true, 2);  // the privilege page (3), its rows in the sub-menu
    drain();
    for (size_t index : menuLoadIndices()) answerMenu(index);
    drain();
    // Two refreshes leave two loads of menu 3 pending, which the test tells apart by the rule text
    // it puts into their answers.
    screen->refreshData();
    screen->refreshData();
    drain();
    const std::vector<size_t> loads = menuLoadIndices();
    ASSERT_EQ(loader().pendingCount(), 2u);
    base::Value newer = MenuSamples::data("3");
    newer["rule_1"] = "新的规则";
    base::Value older = MenuSamples::data("3");
    older["rule_1"] = "旧的规则";
    // The newer answer is handed in first and the older straight after, before the queue runs, so
    // both are waiting when drain() starts.
    answerMenu(loads.back(), newer);
    answerMenu(loads[loads.size() - 2], older);
    drain();
    EXPECT_TRUE(testsupport::findByText("新的规则"));
    // A row of the sub-menu switches the page from data the screen already keeps. Had the dropped
    // answer been stored along the way, its old rule would come up here although it was never
    // shown.
    screen->subMenuView()->didSelectRowAtIndexPath(*screen->subMenuView(), ui::IndexPath::forRow(1));
    drain();
    EXPECT_EQ(shownMenu(*screen), "3/1");
    EXPECT_TRUE(testsupport::findByText("新的规则"));
    EXPECT_FALSE(testsupport::findByText("旧的规则"));
}

// A reload that fails leaves the page's countdowns counting: its label goes on and
// the end of the countdown will ask for the page again.
TEST_F(PropsMenuScreenTest, AFailedReloadLeavesThePagesCountdownsCounting) {
    auto screen = open("2", true, 0);  // the resource cabinet: entry 113's free activation counts down
    drain();
    const Menus running = timerKeys();
    ASSERT_FALSE(running.empty());
    // rfind with position 0 tests for a prefix: the running countdown carries the resource
    // cabinet's menu id, 11, and so is one the screen would cancel when it replaces that page.
    ASSERT_EQ(running[0].rfind("11-", 0), 0u);
    holdMenus(true);
    for (const char* how : {"becoming active", "a page's reload"}) {
        SCOPED_TRACE(how);
        if (std::string(how) == "becoming active") {
            base::NotificationCenter::defaultCenter().post(base::kApplicationDidBecomeActive);
        } else {
            screen->handleSubviewEvenType(PropsEventReload, std::string("11"));
        }
        drain();
        EXPECT_EQ(timerKeys(), running) << "a load sent stops nothing";
        // Each call fails a request that is waiting and tells whether there was one, so the empty
        // loop goes on until nothing is in flight.
        while (loader().timeOut()) {
        }
        drain();
        // A page's reload asks for the menu a second time after this delay. That load has to fail
        // as well before the countdowns are compared, or half of the case would go untested.
        advance(PropsMenuScreen::kRebindDelay);
        while (loader().timeOut()) {
        }
        drain();
        EXPECT_EQ(timerKeys(), running);
    }
}

// The pop-up scheduler's time-limited offer over a screen closes itself after its
// 5 s when the screen closes first.
TEST_F(PropsMenuScreenTest, AScreensCloseLeavesThePopUpSchedulersCountdownsAlone) {
    reportRole();
    auto screen = open("1", true);
    drain();
    auto popUp = std::make_shared<VZJHLimitTimePopView>();
    popUp->show();
    // The pop-up's own countdown must be running before the close, otherwise finding it afterwards
    // would say nothing about what the close leaves alone.
    ASSERT_EQ(VZJHCountdown::shareInstance().timerDictionary().count(VZJHLimitTimePopView::kCloseKey), 1u);
    screen->closeClick();  // the pop-up's cover lies over the close button
    drain();
    ASSERT_FALSE(screen->superview());
    EXPECT_EQ(VZJHCountdown::shareInstance().timerDictionary().count(VZJHLimitTimePopView::kCloseKey), 1u);
    // With its countdown still there, the pop-up goes off when its time is up. Had the close
    // cancelled it, the pop-up would stay on the window.
    advance(VZJHLimitTimePopView::kCloseSeconds);
    drain();
    EXPECT_FALSE(popUp->superview()) << "it closed itself";
}

// Both notifications reach an open screen, and each brings one load of the menu on show, here menu
// 9 at the sub index it was opened with. After the close the same notification must load nothing.
TEST_F(PropsMenuScreenTest, APaidOrderAndBecomingActiveReloadTheCurrentMenuWhileOpen) {
    auto screen = open("1", true, 0, 1);
    drain();
    const size_t before = menuLoads().size();
    base::NotificationCenter::defaultCenter().post(PropsEntry::kPaySuccessNotification);
    base::NotificationCenter::defaultCenter().post(base::kApplicationDidBecomeActive);
    drain();
    // The opening's own loads lie before the count, so the two more are one for the paid order and
    // one for becoming active.
    EXPECT_EQ(menuLoads().size(), before + 2);
    EXPECT_EQ(menuLoads().back(), "9");
    EXPECT_EQ(shownMenu(*screen), "9/1") << "the sub index of the opening is kept";

    screen->closeClick();
    drain();
    base::NotificationCenter::defaultCenter().post(PropsEntry::kPaySuccessNotification);
    drain();
    EXPECT_EQ(menuLoads().size(), before + 2) << "a closed screen loads nothing";
}

// A page that asks for a reload gets two loads: one within the event itself, one when kRebindDelay
// has passed. This holds for the gift, mall and discount screens alike.
TEST_F(PropsMenuScreenTest, APageReloadLoadsAtOnceAndAgainThroughTheMenuASecondLater) {
    for (const char* type : {"1", "2", "3"}) {
        auto screen = open(type, true, 1);
        drain();
        const size_t before = menuLoads().size();
        screen->pane().tableView()->cellForRowAtIndexPath({0, 0});
        screen->handleSubviewEvenType(PropsEventReload, std::string("x"));
        // No drain() comes before this check, so the first load has to leave during the call.
        EXPECT_EQ(menuLoads().size(), before + 1) << type;
        advance(PropsMenuScreen::kRebindDelay);
        EXPECT_EQ(menuLoads().size(), before + 2) << type;
        // The event's datum is "x", which is no menu id; the load still goes to the second menu,
        // the one the screen was opened on.
        EXPECT_EQ(menuLoads().back(), screen->menus()[1]->menu_id) << type;
        screen->dissmiss();
        drain();
    }
}

// One way of closing a screen. Whether the pop-up queue runs depends on type, orientation and
// road: the landscape discount screen runs it for the close button but not for dissmiss, the
// portrait one for both, the gift screen for neither.
struct CloseCase {
    const char* type;
    bool landscape;
    bool byButton;
    int code;     // the close block's argument; -1 for the block without one
    bool pops;    // the pop-up queue runs 1 s later
};

TEST_F(PropsMenuScreenTest, EveryCloseRunsItsBlockCancelsThePagesCountdownsPostsAndMaybeRunsThePopUpQueue) {
    const std::vector<CloseCase> cases = {
        {"1", true, true, 0, false},  {"1", true, false, 0, false}, {"1", false, true, 0, false},
        {"1", false, false, 0, false}, {"3", true, true, 0, true},   {"3", true, false, 0, false},
        {"3", false, true, 0, true},   {"3", false, false, 0, true}, {"2", true, true, -1, true},
        {"2", true, false, -1, false}, {"2", false, true, -1, true}, {"2", false, false, -1, false},
    };
    // Without a reported role the scheduler would not follow the screens, so this has to come
    // before the first case.
    reportRole();
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(std::string(c.type) + (c.landscape ? " landscape " : " portrait ") +
                     (c.byButton ? "close button" : "dissmiss"));
        auto screen = open(c.type, c.landscape);
        drain();
        // The key belongs to menu 9, yet the mall, which opens on menu 11, has to cancel it too. A
        // close therefore reaches further than a menu switch, which drops just the replaced page's
        // countdowns.
        startCountdown("9-day");
        // The records are emptied after the opening, so that what is read below comes from the
        // close alone.
        propsEntry().popLogicRuns = 0;
        isopen_.clear();
        closeCodes_.clear();
        if (c.byButton) {
            ASSERT_EQ(testsupport::tap(screen->closeBtn()), screen->closeBtn());
        } else {
            screen->dissmiss();
        }
        // The block has run and the countdowns are gone when the close returns; just the removal
        // and the "0" report wait for the queue. Code that closes a screen can rely on that order.
        EXPECT_EQ(closeCodes_, std::vector<int>{c.code});
        const Menus left = timerKeys();
        EXPECT_TRUE(std::find(left.begin(), left.end(), "9-day") == left.end());
        EXPECT_TRUE(std::find(left.begin(), left.end(), "online_time_report") != left.end())
            << "the props SDK's own countdowns stay";
        EXPECT_TRUE(screen->superview()) << "taken off on the main queue";
        drain();
        EXPECT_FALSE(screen->superview());
        EXPECT_FALSE(screen->coverView()->superview());
        EXPECT_EQ(isopen_, Menus{"0"});
        // Still 0 although the screen is off the window: the queue's run waits for kPopLogicDelay,
        // and the next check comes after that time has passed.
        EXPECT_EQ(propsEntry().popLogicRuns, 0);
        advance(PropsMenuScreen::kPopLogicDelay);
        EXPECT_EQ(propsEntry().popLogicRuns, c.pops ? 1 : 0);
        screen->dissmiss();
        EXPECT_EQ(closeCodes_.size(), 1u) << "a second close does nothing";
        // Closes screens that are still open, and the extra time lets delayed work run out before
        // the next case.
        for (auto& other : containers()) other->dissmiss();
        drain();
        advance(2);
    }
}

// The gift and discount screens close with code 1, where the plain closes give 0, so the close
// block can tell that the player went to recharge. The mall stays open and reports nothing.
TEST_F(PropsMenuScreenTest, ARechargeButtonClosesTheGiftAndDiscountScreensButNotTheMall) {
    struct Case {
        const char* type;
        bool landscape;
        bool closes;
    };
    reportRole();
    for (const Case& c : {Case{"1", true, true}, Case{"1", false, true}, Case{"3", false, true},
                          Case{"3", true, true}, Case{"2", true, false}}) {
        SCOPED_TRACE(std::string(c.type) + (c.landscape ? " landscape" : " portrait"));
        auto screen = open(c.type, c.landscape);
        drain();
        startCountdown("9-day");
        propsEntry().popLogicRuns = 0;
        isopen_.clear();
        closeCodes_.clear();
        screen->handleSubviewEvenType(PropsEventRecharge, std::string("charge"));
        drain();
        // Waits as long as the pop-up queue would, so that a count of 0 means it was not run and
        // not that it was read too early.
        advance(PropsMenuScreen::kPopLogicDelay);
        EXPECT_EQ(screen->superview() == nullptr, c.closes);
        if (c.closes) {
            EXPECT_EQ(closeCodes_, std::vector<int>{1});
            EXPECT_EQ(isopen_, Menus{"0"}) << "the scheduler's gate opens as on every close";
            for (const std::string& key : timerKeys()) EXPECT_NE(key, "9-day");
            EXPECT_EQ(propsEntry().popLogicRuns, 0) << "no pop-up queue run";
        } else {
            EXPECT_TRUE(closeCodes_.empty());
            EXPECT_TRUE(isopen_.empty());
            screen->dissmiss();
        }
        drain();
    }
}

TEST_F(PropsMenuScreenTest, TheGiftAndLandscapeDiscountScreensOpenedByTheSdkAskTheHostForItsRechargePage) {
    // The host as the real entry meets it: the recharge pages asked for.
    struct Host : VZPropsSDKDelegate {
        // The host interface asks for both calls; orders play no part in this test, so this one
        // does nothing.
        void props_order(const std::string&) override {}
        void props_rechargeCallBack(const std::string& message) override { recharges.push_back(message); }
        Menus recharges;
    };
    auto host = std::make_shared<Host>();
    setUpEntry();
    VZPropsSDK::sharedInstance().setDelegate(host);
    reportRole();
    // Pointers to the two opening methods let both screens go through the same steps, including
    // being opened a second time after the recharge.
    for (void (VZPropsSDK::*open)() : {&VZPropsSDK::props_openPropsShop, &VZPropsSDK::props_openSuperDiscount}) {
        host->recharges.clear();
        (VZPropsSDK::sharedInstance().*open)();
        drain();
        // The screen is made by the SDK and not by the test, so it is found among the containers
        // on the window.
        ASSERT_EQ(containers().size(), 1u);
        SCOPED_TRACE(containers()[0]->type());
        containers()[0]->handleSubviewEvenType(PropsEventRecharge, std::string("charge"));
        drain();
        EXPECT_TRUE(containers().empty());
        EXPECT_EQ(host->recharges, Menus{"openChargeView"});
        EXPECT_EQ(VZJHTool::sharedInstance().isopen(), "0") << "scheduled pop-ups may show again";
        (VZPropsSDK::sharedInstance().*open)();
        drain();
        // A screen that closed without clearing its open flag would keep the SDK from opening
        // another, and this count would be 0.
        EXPECT_EQ(containers().size(), 1u) << "the screen's open flag was cleared";
        containers()[0]->dissmiss();
        drain();
    }
}

// Follows one buy from the tap to the host. The request carries the menu and the pack; the host
// hears of the order when the server has replied and not before.
TEST_F(PropsMenuScreenTest, ABuyCreatesTheOrderAndHandsTheTenKeyJsonToTheHost) {
    auto screen = open("3", true, 1);  // menu 7
    drain();
    screen->handleSubviewEvenType(PropsEventBuy, pack("701", "限购礼包1", "6"));
    ASSERT_EQ(orderIndices().size(), 1u);
    const base::Value form = lastOrderForm();
    EXPECT_EQ(form["menu_id"], "7");
    EXPECT_EQ(form["good_id"], "701");
    EXPECT_EQ(form["remarks"], "701");
    // The request and the order JSON name the role differently: R77 is sent here, while the JSON
    // below holds g5 as its role_id. The two must not be exchanged.
    EXPECT_EQ(form["role_id"], "R77") << "the props requests send the platform role id";
    EXPECT_TRUE(propsEntry().orders.empty());

    answerOrder(orderIndices().back(), orderReply({{"order_id", "P20001"}, {"remark", "701"}}));
    drain();
    ASSERT_EQ(propsEntry().orders.size(), 1u);
    const std::optional<base::Value> order = base::Json::parse(propsEntry().orders[0]);
    ASSERT_TRUE(order);
    // Three sources meet here. good_id, good_name and money come from the page's datum, with its
    // title as good_name; game_order_sn and remark come from the reply, whose order_id is P20001;
    // the rest describes the account and the role.
    EXPECT_EQ(*order, base::Value({{"super_user_id", "9001"},
                                   {"good_id", "701"},
                                   {"good_name", "限购礼包1"},
                                   {"game_order_sn", "P20001"},
                                   {"money", "6"},
                                   {"service_id", "s1"},
                                   {"service_name", "一区"},
                                   {"role_id", "g5"},
                                   {"role_name", "张三 & Co"},
                                   {"remark", "701"}}));
    EXPECT_NE(propsEntry().orders[0].find('\n'), std::string::npos) << "pretty-printed";
}

// A missing source value leaves its key out of the order JSON; the order request
// sends it as the empty text.
TEST_F(PropsMenuScreenTest, ADatumWithoutAGoodsIdOrANameLeavesTheKeyOutOfTheOrder) {
    struct Case {
        const char* name;
        const char* missing;  // the datum's key left out
        const char* jsonKey;  // the order JSON's key that must be absent
    };
    const Case cases[] = {{"no good_id", "good_id", "good_id"},
                          {"no title", "title", "good_name"},
                          {"no money", "money", "money"}};
    auto screen = open("3", true, 1);  // menu 7
    drain();
    for (const Case& c : cases) {
        base::Value datum = pack("701", "限购礼包1", "6");
        // Takes a single key out of an otherwise whole pack, so that a difference in the result
        // can be laid to that key.
        datum.erase(c.missing);
        propsEntry().orders.clear();
        screen->handleSubviewEvenType(PropsEventBuy, datum);
        ASSERT_FALSE(orderIndices().empty()) << c.name;
        // The form keeps the field and sends it empty when the pack has no good_id; in the other
        // two cases the id is there and goes out as 701.
        EXPECT_EQ(lastOrderForm()["good_id"], std::string(c.missing) == "good_id" ? "" : "701") << c.name;
        answerOrder(orderIndices().back(), orderReply({{"order_id", "P20002"}, {"remark", "r"}}));
        drain();
        ASSERT_EQ(propsEntry().orders.size(), 1u) << c.name;
        const base::Value order = base::Json::parse(propsEntry().orders[0]).value_or(base::Value());
        EXPECT_FALSE(order.contains(c.jsonKey)) << c.name << ": " << propsEntry().orders[0];
        // Ten keys less the missing one. The count also catches text that cannot be parsed, in
        // which the absent key would be absent as well.
        EXPECT_EQ(order.size(), 9u) << c.name;
        EXPECT_EQ(order["game_order_sn"], "P20002") << c.name;
    }
}

TEST_F(PropsMenuScreenTest, APrivilegeBuyOrdersTheChosenRowAndAMissingReplyValueIsEmpty) {
    auto screen = open("1", true, 3);  // menu 4
    drain();
    List row;
    row.ID = "42";
    row.title = "黄金特权";
    row.total_money = "328";
    // The datum maps a menu id to the row chosen on its page. The row's ID becomes good_id and
    // remarks, its title the name, and total_money the price.
    screen->handleSubviewEvenType(PropsEventPrivilegeBuy, std::map<std::string, List>{{"4", row}});
    const base::Value form = lastOrderForm();
    EXPECT_EQ(form["menu_id"], "4");
    EXPECT_EQ(form["good_id"], "42");
    EXPECT_EQ(form["remarks"], "42");
    // The reply succeeds but holds neither order_id nor remark. Such keys stay in the JSON as
    // empty texts, unlike values missing from the pack, whose keys are left out.
    answerOrder(orderIndices().back(), orderReply(base::Value::object()));
    drain();
    ASSERT_EQ(propsEntry().orders.size(), 1u);
    const base::Value order = base::Json::parse(propsEntry().orders[0]).value_or(base::Value());
    EXPECT_EQ(order["good_name"], "黄金特权");
    EXPECT_EQ(order["money"], "328");
    EXPECT_EQ(order["game_order_sn"], "");
    EXPECT_EQ(order["remark"], "");
}

TEST_F(PropsMenuScreenTest, AMallBuyOrdersTheEntryAndARefusalHandsNothingOver) {
    auto screen = open("2", false);  // menu 11
    drain();
    RPList entry;
    entry.ID = "112";
    entry.title = "资源柜2";
    entry.money = "60";
    // A gift event on the mall screen must order nothing, even with a datum that would be good on
    // a gift page.
    screen->handleSubviewEvenType(PropsEventBuy, pack("1", "x", "1"));
    EXPECT_TRUE(orderIndices().empty()) << "the mall buys with its own event";
    screen->handleSubviewEvenType(PropsEventMallBuy, entry);
    ASSERT_EQ(orderIndices().size(), 1u);
    EXPECT_EQ(lastOrderForm()["good_id"], "112");
    EXPECT_EQ(lastOrderForm()["remarks"], "112");
    // A refusal ends the order: the host gets nothing, the player sees the server's message, and
    // the same entry can be ordered again below.
    answerOrder(orderIndices().back(), {{"code", 500}, {"msg", "库存不足"}});
    drain();
    EXPECT_TRUE(propsEntry().orders.empty());
    EXPECT_EQ(messagesOf(propsMessageOverlay()), Menus{"库存不足"}) << "as a gift's refusal";

    screen->handleSubviewEvenType(PropsEventMallBuy, entry);
    answerOrder(orderIndices().back(), orderReply({{"order_id", "P7"}, {"remark", "112"}}));
    drain();
    ASSERT_EQ(propsEntry().orders.size(), 1u);
    const base::Value order = base::Json::parse(propsEntry().orders[0]).value_or(base::Value());
    EXPECT_EQ(order["good_id"], "112");
    EXPECT_EQ(order["good_name"], "资源柜2");
    EXPECT_EQ(order["money"], "60");
}

TEST_F(PropsMenuScreenTest, ABuyWhoseDatumIsOfAnotherTypeIsLoggedAndOrdersNothing) {
    struct Case {
        const char* type;
        long code;
        std::any datum;
    };
    // The datum's type goes with the event code: an RPList for the mall, an object for a pack, a
    // map for a privilege. An array is a base::Value as well, but is still refused as a pack.
    const Case cases[] = {
        {"2", PropsEventMallBuy, std::string("112")},
        {"2", PropsEventMallBuy, pack("112", "资源柜2", "60")},
        {"1", PropsEventBuy, RPList{}},
        {"1", PropsEventBuy, base::Value::array()},
        {"1", PropsEventPrivilegeBuy, std::string("4")},
    };
    for (const Case& c : cases) {
        auto screen = open(c.type, false, std::string(c.type) == "1" ? 1 : 0);
        drain();
        // Capturing starts right before the event and ends right after it, so that log lines from
        // the opening cannot satisfy the search.
        testing::internal::CaptureStderr();
        screen->handleSubviewEvenType(c.code, c.datum);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("carries a datum of another type"), std::string::npos) << c.type << " " << c.code;
        EXPECT_TRUE(orderIndices().empty()) << c.type << " " << c.code;
        screen->dissmiss();
        drain();
    }
}

TEST_F(PropsMenuScreenTest, AGiftRefusalShowsTheServersMessage) {
    auto screen = open("1", false, 1);
    drain();
    screen->handleSubviewEvenType(PropsEventBuy, pack("191", "白金令牌", "30"));
    answerOrder(orderIndices().back(), {{"code", 500}, {"msg", "<b>已售罄</b>"}});
    drain();
    EXPECT_TRUE(propsEntry().orders.empty());
    // The message is shown as it came, tags included; nothing is read as markup or cut away.
    EXPECT_EQ(messagesOf(propsMessageOverlay()), Menus{"<b>已售罄</b>"});
}

TEST_F(PropsMenuScreenTest, AnOrderLostInTransportSaysWhyAndLetsTheNextOneGo) {
    RPList entry;
    entry.ID = "112";
    struct Case {
        const char* type;
        long code;
        std::any datum;
    };
    for (const Case& c : {Case{"1", PropsEventBuy, pack("191", "白金令牌", "30")},
                          Case{"2", PropsEventMallBuy, entry}}) {
        SCOPED_TRACE(c.type);
        auto screen = open(c.type, true, std::string(c.type) == "1" ? 1 : 0);
        drain();
        // Starts a fresh record of messages for the overlay, so that the check below sees just
        // what this order's failure says.
        watch(propsMessageOverlay());
        const size_t orders = orderIndices().size();
        screen->handleSubviewEvenType(c.code, c.datum);
        ASSERT_EQ(orderIndices().size(), orders + 1);
        loader().timeOut();
        drain();
        EXPECT_EQ(messagesOf(propsMessageOverlay()), Menus{"网络请求超时，请稍后重试！"});
        EXPECT_TRUE(propsEntry().orders.empty());
        // The failed order must have released the screen, or this tap would be swallowed as a
        // second one before the reply.
        screen->handleSubviewEvenType(c.code, c.datum);
        EXPECT_EQ(orderIndices().size(), orders + 2) << "the next tap orders";
        // Ends the second order too, so that none is in flight when the screen is closed and the
        // next case begins.
        loader().timeOut();
        screen->dissmiss();
        drain();
    }
}

// An order answered after a logout, made, refused or lost, belongs to the role that
// logged out: it is not handed over and the player is told nothing of it.
TEST_F(PropsMenuScreenTest, AnOrderAnsweredAfterALogoutIsNotHandedOverAndSaysNothing) {
    struct Host : VZPropsSDKDelegate {
        void props_order(const std::string& order) override { orders.push_back(order); }
        void props_rechargeCallBack(const std::string&) override {}
        Menus orders;
    };
    struct Case {
        const char* what;
        base::Value reply;  // null: lost in transport
    };
    // The three ways an order can end. The null reply stands for no answer at all and is turned
    // into a transport failure below.
    const Case cases[] = {{"made", orderReply({{"order_id", "P20001"}, {"remark", "701"}})},
                          {"refused", {{"code", 500}, {"msg", "已售罄"}}},
                          {"lost", nullptr}};
    auto host = std::make_shared<Host>();
    setUpEntry();
    VZPropsSDK::sharedInstance().setDelegate(host);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The logout at the end of a case takes the role away, so it is reported anew before the
        // screen is opened.
        reportRole();
        VZPropsSDK::sharedInstance().props_openSuperDiscount();
        drain();
        ASSERT_EQ(containers().size(), 1u);
        const size_t orders = orderIndices().size();
        containers()[0]->handleSubviewEvenType(PropsEventBuy, pack("701", "限购礼包1", "6"));
        ASSERT_EQ(orderIndices().size(), orders + 1);
        VZPropsSDK::sharedInstance().props_logout();
        drain();
        // Watching starts after the logout, which leaves the late answer as the source of whatever
        // is recorded.
        watch(propsMessageOverlay());
        if (c.reply.is_null()) {
            // The failure goes to the order's own request by index, because the logout or the
            // login may have left other requests waiting.
            loader().respond(orderIndices().back(), net::Response::failure(net::UrlError::kTimedOut));
        } else {
            answerOrder(orderIndices().back(), c.reply);
        }
        drain();
        EXPECT_TRUE(host->orders.empty()) << "the order belongs to the role that logged out";
        EXPECT_EQ(messagesOf(propsMessageOverlay()), Menus{});
    }
}

// A page's claim in flight at a logout is never answered to the page, whose screen
// the logout closed; the next login's page claims afresh, and tells what comes.
TEST_F(PropsMenuScreenTest, AClaimInFlightAtALogoutLeavesTheNextLoginsPageFreeToClaim) {
    setUpEntry();
    // An assertion that fails in here leaves the lambda and not the test, which is why the number
    // of claim requests is checked after each call.
    const auto claimOnResourceCabinet = [this] {
        VZPropsSDK::sharedInstance().props_openResourceStore();
        drain();
        ASSERT_EQ(containers().size(), 1u);
        auto page = std::dynamic_pointer_cast<VZResourceCabinetCell>(
            containers()[0]->pane().tableView()->cellForRowAtIndexPath({0, 0}));
        ASSERT_TRUE(page);
        page->tapResourcePropsView(0);  // entry 111, activated: its button claims
        ASSERT_EQ(testsupport::tap(page->stateBtn()), page->stateBtn());
        drain();
    };
    reportRole();
    claimOnResourceCabinet();
    ASSERT_EQ(requestsTo("/getprop/infinite").size(), 1u);
    VZPropsSDK::sharedInstance().props_logout();
    drain();
    watch(propsMessageOverlay());
    // Answers the claim of the closed page with success. The player must not be told, since the
    // page that asked left with the logout.
    loader().respondJson({{"code", 200}, {"msg", "ok"}, {"data", base::Value::object()}});
    drain();
    EXPECT_TRUE(messagesOf(propsMessageOverlay()).empty());

    reportRole();  // the next login
    advance(VZPropsSDK::kOpenGuardSeconds);
    claimOnResourceCabinet();
    // A second request shows that the unanswered claim of the old page did not leave a lock behind
    // that would stop the new one.
    ASSERT_EQ(requestsTo("/getprop/infinite").size(), 2u);
    loader().respondJson({{"code", 200}, {"msg", "ok"}, {"data", base::Value::object()}});
    drain();
    EXPECT_EQ(messagesOf(propsMessageOverlay()), Menus{"领取成功"});
}

TEST_F(PropsMenuScreenTest, OneOrderIsInFlightAtATimeAndOneAnsweredAfterTheCloseIsStillHandedOver) {
    auto screen = open("1", true, 1);
    drain();
    screen->handleSubviewEvenType(PropsEventBuy, pack("191", "白金令牌", "30"));
    // The first order has no reply yet, so this event is dropped and the number of orders stays at
    // one.
    screen->handleSubviewEvenType(PropsEventBuy, pack("191", "白金令牌", "30"));
    EXPECT_EQ(orderIndices().size(), 1u) << "a second tap before the reply makes no second order";
    loader().timeOut();
    drain();
    screen->handleSubviewEvenType(PropsEventBuy, pack("192", "至尊令牌", "98"));
    ASSERT_EQ(orderIndices().size(), 2u) << "a failed order lets the next one go";

    const std::weak_ptr<PropsMenuScreen> weak = screen;
    screen->closeClick();
    drain();
    // The test lets go of its own reference, so what keeps the weak pointer alive afterwards has
    // to be the pending order.
    screen.reset();
    EXPECT_FALSE(weak.expired()) << "the order in flight holds the screen";
    answerOrder(orderIndices().back(), orderReply({{"order_id", "P9"}, {"remark", "192"}}));
    drain();
    ASSERT_EQ(propsEntry().orders.size(), 1u);
    EXPECT_EQ(base::Json::parse(propsEntry().orders[0]).value_or(base::Value())["good_id"], "192");
    // The answer releases the last hold on the closed screen. If it were still alive here,
    // something would keep it beyond its order.
    EXPECT_TRUE(weak.expired());
}

// The mall's entries are bought through the screen's order road as the packs are:
// a second tap before the reply makes no second order, and the order handed to
// the host carries the reply's order id as its game_order_sn and its remark as the
// remark.
TEST_F(PropsMenuScreenTest, AMallEntryBuyMakesOneOrderForADoubleTapAndHandsOverTheRepliedOrderId) {
    // A mall page and the entry bought on it. buyButton walks through the page as a player would
    // and gives null when the page or its button does not come up.
    struct Case {
        const char* name;
        size_t menuIndex;
        std::function<std::shared_ptr<ui::Button>(PropsMenuScreen&)> buyButton;
        const char* menuId;
        const char* entryId;
        const char* entryTitle;
        const char* money;
    };
    const Case cases[] = {
        {"resource cabinet", 0, [this](PropsMenuScreen& s) { return resourceCabinetBuy(s); }, "11", "113", "资源柜3",
         "90"},
        {"sponsor props", 3, [this](PropsMenuScreen& s) { return sponsorBuy(s); }, "14", "145", "赞助道具5", "150"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        propsEntry().orders.clear();
        auto screen = open("2", true, c.menuIndex);
        drain();
        const std::shared_ptr<ui::Button> buy = c.buyButton(*screen);
        ASSERT_TRUE(buy);
        const size_t ordersBefore = orderIndices().size();
        ASSERT_EQ(testsupport::tap(buy), buy);
        drain();
        // The loading cover the order put up takes a touch that comes now; a second
        // tap that lands before it is the button's action run again.
        buy->sendActions(ui::kControlEventTouchUpInside);
        drain();
        const size_t ordersMade = orderIndices().size();
        EXPECT_EQ(ordersMade, ordersBefore + 1) << "a second tap before the reply makes no second order";
        const base::Value form = lastOrderForm();
        EXPECT_EQ(form["menu_id"], c.menuId);
        EXPECT_EQ(form["good_id"], c.entryId);

        // The remark differs from the entry's id, so the checks can tell the reply's value from
        // the id that the request sent as remarks.
        answerOrder(orderIndices().back(), orderReply({{"order_id", "P-ORDER-7"}, {"remark", "R-REMARK-7"}}));
        drain();
        ASSERT_EQ(propsEntry().orders.size(), 1u);
        const base::Value order = base::Json::parse(propsEntry().orders[0]).value_or(base::Value());
        EXPECT_EQ(order["game_order_sn"], "P-ORDER-7");
        EXPECT_EQ(order["remark"], "R-REMARK-7");
        EXPECT_EQ(order["good_id"], c.entryId);
        EXPECT_EQ(order["good_name"], c.entryTitle);
        EXPECT_EQ(order["money"], c.money);

        ASSERT_EQ(testsupport::tap(buy), buy);
        EXPECT_EQ(orderIndices().size(), ordersMade + 1) << "the answered order lets the next one go";
        // The refusal finishes the third tap's order, so that the close below leaves no order
        // holding the screen.
        answerOrder(orderIndices().back(), {{"code", 500}, {"msg", "库存不足"}});
        drain();
        screen->dissmiss();
        drain();
    }
}

// A tapped menu's load shows no overlay: the page on screen takes taps while it is
// on its way, and stays when it fails. What the player does on that page acts for
// the page's entry: a buy is ordered under it, a landscape sub-menu row switches
// within the entry whose rows it lists, the portrait day switch loads the page's
// own entry.
TEST_F(PropsMenuScreenTest, WhatThePlayerDoesOnThePageActsForItsEntryNotForAMenuTappedSince) {
    // What has become of the tapped menu's load when the player acts, and what the player does
    // then. Pending leaves the old page as it is, with the reply still out.
    enum class Load { Pending, Failed, AnsweredWithoutSubRows };  // the tapped menu's
    enum class Act { Buy, SubMenuRowThenBuy, DaySwitch };
    const auto privilegeRow = [](const char* menuId) {
        List row;
        row.ID = "42";
        row.title = "黄金特权";
        row.total_money = "328";
        return std::map<std::string, List>{{menuId, row}};
    };
    RPList entry;
    entry.ID = "113";
    entry.title = "资源柜3";
    entry.money = "90";
    // The screen opens at openAt and the row tapped is chosen after that. shown, menuId and goodId
    // tell whose entry the action worked for, and that is the page's, not the tapped one's.
    struct Case {
        const char* name;
        const char* type;
        bool landscape;
        size_t openAt;
        long tapped;  // the menu row tapped after the opening's page has come
        Load load;
        Act act;
        long code;
        std::any datum;
        const char* shown;  // the pane's menu id and sub index at the end
        const char* menuId;  // the order's; "" when no order is made
        const char* goodId;
    };
    // In the first case the discount screen shows menu 7, row 2 asks for menu 5, and the pack
    // bought meanwhile must be ordered under 7. Following the tapped row would send 5 with a pack
    // that is not on that menu.
    const Case cases[] = {
        {"limit-buy page (7) shown, VIP discount (5) tapped", "3", true, 1, 2, Load::Pending, Act::Buy,
         PropsEventBuy, pack("701", "限购礼包1", "6"), "7/0", "7", "701"},
        {"the same in portrait", "3", false, 1, 2, Load::Pending, Act::Buy, PropsEventBuy,
         pack("701", "限购礼包1", "6"), "7/0", "7", "701"},
        {"VIP page 4 shown, 3 tapped", "1", false, 3, 2, Load::Pending, Act::Buy, PropsEventPrivilegeBuy,
         privilegeRow("4"), "4/0", "4", "42"},
        {"resource cabinet (11) shown, sponsor page (14) tapped", "2", true, 0, 3, Load::Pending, Act::Buy,
         PropsEventMallBuy, entry, "11/0", "11", "113"},
        {"the same in portrait", "2", false, 0, 3, Load::Pending, Act::Buy, PropsEventMallBuy, entry, "11/0", "11",
         "113"},
        {"privilege page 3 shown, 4's load failed, a sub-menu row", "1", true, 2, 3, Load::Failed,
         Act::SubMenuRowThenBuy, PropsEventPrivilegeBuy, privilegeRow("3"), "3/1", "3", "42"},
        {"page 4 without sub-rows bound under 3's sub-menu, a row of it", "1", true, 2, 3,
         Load::AnsweredWithoutSubRows, Act::SubMenuRowThenBuy, PropsEventPrivilegeBuy, privilegeRow("3"), "3/1", "3",
         "42"},
        {"portrait day welfare (9) shown, 3's load failed, the day switch", "1", false, 0, 2, Load::Failed,
         Act::DaySwitch, 0, {}, "9/1", "", ""},
    };
    holdMenus(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto screen = open(c.type, c.landscape, c.openAt);
        drain();
        for (size_t index : menuLoadIndices()) answerMenu(index);
        drain();
        const std::string opened = *screen->menus()[c.openAt]->menu_id;
        ASSERT_EQ(shownMenu(*screen), opened + "/0");

        // Asks for another menu while loads are held, so the page on show and the tapped entry
        // differ from here on.
        tapMenu(*screen, c.tapped);
        drain();
        const size_t tappedLoad = menuLoadIndices().back();
        ASSERT_EQ(menuLoads().back(), screen->menus()[static_cast<size_t>(c.tapped)]->menu_id);
        if (c.load == Load::Failed) {
            loader().respond(tappedLoad, net::Response::failure(net::UrlError::kTimedOut));
        } else if (c.load == Load::AnsweredWithoutSubRows) {
            // Menu 4 answers with an empty list, so its page is bound but brings no rows for the
            // sub-menu, and those of menu 3 stay on the screen.
            base::Value noRows = MenuSamples::data(menuLoads().back());
            noRows["menu_info"]["list"] = base::Value::array();
            answerMenu(tappedLoad, noRows);
        }
        drain();

        if (c.act == Act::SubMenuRowThenBuy) {
            ASSERT_TRUE(screen->bgImage()->superview() && !screen->bgImage()->isHidden()) << "the sub-menu shows";
            // Row 1 belongs to menu 3, so the pane must go to 3/1, also from menu 4's page, and
            // the buy that follows is made under 3.
            screen->subMenuView()->didSelectRowAtIndexPath(*screen->subMenuView(), ui::IndexPath::forRow(1));
            drain();
        }
        if (c.act == Act::DaySwitch) {
            auto page = std::dynamic_pointer_cast<VZPorContentGiftCell>(
                screen->pane().tableView()->cellForRowAtIndexPath({0, 0}));
            ASSERT_TRUE(page && page->day_selectBlock());
            // The block is what the page calls when its day changes. It asks for menu 9 with sub
            // index 1, and since menus are held, that load is answered by hand.
            page->day_selectBlock()(1);
            drain();
            answerMenu(menuLoadIndices().back());
            drain();
        }
        EXPECT_EQ(shownMenu(*screen), c.shown);

        const size_t orders = orderIndices().size();
        if (c.act != Act::DaySwitch) screen->handleSubviewEvenType(c.code, c.datum);
        if (c.menuId[0]) {
            ASSERT_EQ(orderIndices().size(), orders + 1);
            const base::Value form = lastOrderForm();
            EXPECT_EQ(base::describeKey(form, "menu_id"), c.menuId);
            EXPECT_EQ(base::describeKey(form, "good_id"), c.goodId);
            // Fails the order so that it does not hold the closed screen into the next case.
            loader().respond(orderIndices().back(), net::Response::failure(net::UrlError::kTimedOut));
        } else {
            EXPECT_EQ(orderIndices().size(), orders);
        }
        screen->dissmiss();
        drain();
        // The tapped load may still be waiting; failing everything that is left keeps a late reply
        // out of the next case.
        while (loader().timeOut()) {
        }
        drain();
    }
}

TEST_F(PropsMenuScreenTest, AnEventBeforeTheMenusFirstReportActsOnTheEntryTheScreenOpenedOn) {
    for (const char* type : {"1", "3"}) {
        auto screen = open(type, true, 1);
        // There is no drain() after the opening, so the menu has not reported a current item yet
        // and the screen must fall back on the entry it was opened with.
        EXPECT_FALSE(screen->currentItem()) << type;
        screen->handleSubviewEvenType(PropsEventBuy, pack("1", "x", "6"));
        ASSERT_FALSE(orderIndices().empty()) << type;
        EXPECT_EQ(lastOrderForm()["menu_id"], screen->menus()[1]->menu_id) << type;
        loader().timeOut();
        drain();
        screen->dissmiss();
        drain();
    }
}

// Codes the screen does not know, and a buy with a datum it cannot use, send no request and leave
// the screen open.
TEST_F(PropsMenuScreenTest, OtherEventCodesChangeNothing) {
    auto screen = open("1", true);
    drain();
    const size_t requests = loader().requests().size();
    for (long code : {-1L, 2L, 3L, 4L, 5L, 6L, 7L, 10L, 12L, 99L}) screen->handleSubviewEvenType(code, std::string("1"));
    screen->handleSubviewEvenType(PropsEventBuy, std::string("not a pack"));
    // Some reactions come with a delay, such as a reload's second load, so time has to pass before
    // the requests are counted.
    advance(2);
    EXPECT_EQ(loader().requests().size(), requests);
    EXPECT_TRUE(screen->superview());
}

TEST_F(PropsMenuScreenTest, EveryContainersCoverIsBlackAtHalfHoldingTheDarkBlur) {
    copyPropsImages();
    for (const char* type : {"1", "2", "3"}) {
        for (bool landscape : {true, false}) {
            SCOPED_TRACE(std::string(type) + (landscape ? " landscape" : " portrait"));
            auto screen = open(type, landscape);
            drain();
            const auto& cover = screen->coverView();
            ASSERT_TRUE(cover && cover->superview());
            EXPECT_EQ(cover->backgroundColor(), ui::Color::black(0.5));
            auto blur = testsupport::findView<ui::VisualEffectView>(cover);
            ASSERT_TRUE(blur);
            EXPECT_EQ(blur->style(), ui::BlurEffectStyle::Dark);
            EXPECT_DOUBLE_EQ(blur->alpha(), 0.4);
            // The blur starts at the cover's own origin and fills it, and the cover in turn fills
            // the window, so no strip of the game stays clear.
            EXPECT_EQ(blur->frame(), ui::Rect(0, 0, cover->bounds().width(), cover->bounds().height()));
            EXPECT_EQ(cover->frame(), PropsMainWindow::window()->bounds());
            if (std::string(type) == "1") testsupport::screenshot(landscape ? "props_cover_landscape" : "props_cover_portrait");
            screen->dissmiss();
            drain();
        }
    }
}

// The rows lie in data already loaded, so choosing one changes the page and the kept sub index
// without a load. The expanded background belongs to the row tapped, and differs between menus.
TEST_F(PropsMenuScreenTest, LandscapeSubMenusOpenUnderTheTappedRowAndSwitchThePageWithoutARequest) {
    struct Case {
        const char* type;
        size_t row;
        const char* image;
    };
    for (const Case& c : {Case{"1", 2, "VADUVIVO.bundle/gifts/bg_expand"}, Case{"1", 3, "VADUVIVO.bundle/gifts/bg_dis_expand"},
                          Case{"3", 2, "VADUVIVO.bundle/gifts/bg_dis_expand"}}) {
        SCOPED_TRACE(std::string(c.type) + " row " + std::to_string(c.row));
        copyPropsImages();
        auto screen = open(c.type, true);
        drain();
        tapMenu(*screen, static_cast<long>(c.row));
        drain();
        ASSERT_EQ(screen->bgImage()->superview().get(), screen.get());
        EXPECT_FALSE(screen->bgImage()->isHidden());
        ASSERT_TRUE(screen->bgImage()->image());
        EXPECT_EQ(screen->bgImage()->image()->name(), ui::Image::named(c.image)->name());
        const ui::Rect row = screen->currentItem()->touchRect;
        // The frame begins 5 scaled design units above the lower edge of the tapped row, so it
        // overlaps the row a little.
        EXPECT_NEAR(screen->bgImage()->frame().y(), row.maxY() - ui::DesignScale::L(5), 1e-9);
        const size_t loads = menuLoads().size();
        screen->subMenuView()->didSelectRowAtIndexPath(*screen->subMenuView(), ui::IndexPath::forRow(2));
        EXPECT_EQ(menuLoads().size(), loads);
        EXPECT_EQ(shownMenu(*screen), *screen->currentItem()->menu_id + "/2");
        // The kept sub index follows the chosen row, so a later reload of this menu would ask for
        // the same page.
        EXPECT_EQ(screen->lastindex(), 2);

        tapMenu(*screen, 1);  // a menu without sub-rows takes the frame away
        drain();
        EXPECT_FALSE(screen->bgImage()->superview());
        EXPECT_EQ(screen->lastindex(), 0);

        // Back on the menu with sub-rows, the sub-menu selects the row its page shows.
        tapMenu(*screen, static_cast<long>(c.row));
        drain();
        ASSERT_EQ(screen->bgImage()->superview().get(), screen.get());
        EXPECT_EQ(shownMenu(*screen), *screen->currentItem()->menu_id + "/0");
        // Row 2 was chosen earlier and the page is back at 0. Both the view's own record and the
        // table's selection must say 0, or the mark would stand beside a page that is not shown.
        ASSERT_TRUE(screen->subMenuView()->selectedIndexPath());
        EXPECT_EQ(screen->subMenuView()->selectedIndexPath()->row, 0);
        ASSERT_TRUE(screen->subMenuView()->indexPathForSelectedRow());
        EXPECT_EQ(screen->subMenuView()->indexPathForSelectedRow()->row, 0);
        screen->dissmiss();
        drain();
    }
}

// The title picture and the rule text change with the menu. The rule is compared with the sample's
// raw text, so nothing may be added around it.
TEST_F(PropsMenuScreenTest, ThePortraitMallShowsTheTitleAndThePlainRuleOfItsMenu) {
    copyPropsImages();
    auto screen = open("2", false, 3);  // menu 14
    drain();
    EXPECT_EQ(screen->titleBg()->image()->name(), ui::Image::named("VADUVIVO.bundle/portrait/por_tqtitlebg")->name());
    const std::string rule = MenuSamples::data("14")["rule_1"].get<std::string>();
    EXPECT_EQ(screen->topTipLabel()->attributedText()->string(), rule);
    tapMenu(*screen, 4);
    drain();
    EXPECT_EQ(screen->titleBg()->image()->name(), ui::Image::named("VADUVIVO.bundle/portrait/por_bugtitlebg")->name());
}

TEST_F(PropsMenuScreenTest, AFailedOrRefusedMenuLoadLeavesTheScreenAsItWas) {
    copyPropsImages();
    for (bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "refused" : "failed");
        // The opening has to be answered by itself, and the first round of the loop left the menus
        // held.
        holdMenus(false);
        // The resource cabinet (11) and the welfare wheel (12) ask for nothing of
        // their own when bound, so the held menu load is the one request in flight.
        auto screen = open("2", false, 0);
        drain();
        // Everything the player can see of the menu is noted before the failing load and compared
        // after it.
        const std::string shown = shownMenu(*screen);
        const auto lastMenu = screen->lastMenu();
        const std::string title = screen->titleBg()->image()->name();
        const std::string tip = screen->topTipLabel()->attributedText()->string();
        holdMenus(true);
        // Both endings reach the same checks: a refusal is a reply with another code, a failure is
        // no reply at all.
        const auto fail = [this, refused] {
            if (refused) {
                loader().respondJson({{"code", 500}, {"msg", "busy"}});
            } else {
                loader().timeOut();
            }
            drain();
        };
        watch(propsMessageOverlay());
        tapMenu(*screen, 1);
        drain();
        // Makes sure the load about to fail is for another menu than the one shown; a failed
        // reload of the same menu would look unchanged in any case.
        ASSERT_NE(menuLoads().back(), *lastMenu->menu_id);
        ASSERT_EQ(loader().pendingCount(), 1u);
        fail();
        EXPECT_EQ(shownMenu(*screen), shown);
        EXPECT_EQ(screen->lastMenu(), lastMenu);
        EXPECT_EQ(screen->titleBg()->image()->name(), title);
        EXPECT_EQ(screen->topTipLabel()->attributedText()->string(), tip);
        EXPECT_EQ(messagesOf(propsMessageOverlay()), Menus{refused ? "busy" : "网络请求超时，请稍后重试！"})
            << "the player's tap hears why";
        // A reload the player did not ask for (a paid order's) stays quiet.
        watch(propsMessageOverlay());
        screen->refreshData();
        fail();
        EXPECT_TRUE(messagesOf(propsMessageOverlay()).empty());
        screen->dissmiss();
        drain();
    }
}

TEST_F(PropsMenuScreenTest, AnOptionalGiftChooserLeavesWithItsScreenAtLogoutAndATapThereReachesNoFreedRow) {
    reportRole();
    const size_t onWindowBefore = window_->subviews().size();
    // The pointers are weak, and the strong ones live in the inner block, so that after the logout
    // they tell whether the row and the chooser were really freed.
    std::weak_ptr<VZTimeLimitChildCell> weakRow;
    std::weak_ptr<VZJHOptionalGiftView> weakChooser;
    ui::Point option;
    {
        // The discount screen opens on the time-limited page; its first pack picks two
        // of its optional gifts into the slots tagged 100 and 101.
        auto screen = open("3", true);
        drain();
        // Looks for a pack that has both fixed and optional gifts, because the test taps one slot
        // of either sort.
        auto row = testsupport::findView<VZTimeLimitChildCell>(screen, [](const VZTimeLimitChildCell& r) {
            return r.listModel() && r.listModel()->is_all_fixed == 1 && r.listModel()->fixed_gift &&
                   !r.listModel()->fixed_gift->empty();
        });
        ASSERT_TRUE(row);
        // Fixed gifts are tagged from 0 and optional ones from kFirstOptionalTag, so a tag alone
        // names a slot.
        const auto slotTagged = [&row](int tag) {
            return testsupport::findView<VZJHFixButton>(row->fixView(),
                                                        [tag](const VZJHFixButton& b) { return b.tag() == tag; });
        };
        ASSERT_EQ(testsupport::tap(slotTagged(0)), slotTagged(0)) << "a fixed gift shows its tip";
        EXPECT_TRUE(testsupport::findView<VZFloatTipView>(screen));
        // The second optional slot, clear of the tip beside the first gift.
        const int optionalSlot = VZTimeLimitChildCell::kFirstOptionalTag + 1;
        ASSERT_EQ(testsupport::tap(slotTagged(optionalSlot)), slotTagged(optionalSlot));
        const auto chooser = onWindow<VZJHOptionalGiftView>();
        ASSERT_EQ(chooser.size(), 1u);
        const auto first = testsupport::findView<VZJHFixButton>(chooser[0]->scrollView());
        ASSERT_TRUE(first);
        // Converting to a null view gives window coordinates. The point is kept as numbers, so it
        // can be tapped after the button it came from is gone.
        option = first->convertPointToView(first->bounds().center(), nullptr);
        weakRow = row;
        weakChooser = chooser[0];
    }

    VZPropsSDK::sharedInstance().props_logout();
    drain();
    EXPECT_TRUE(containers().empty());
    EXPECT_TRUE(weakRow.expired()) << "the screen's rows are freed";
    EXPECT_TRUE(onWindow<VZJHOptionalGiftView>().empty());
    EXPECT_FALSE(testsupport::findView<VZFloatTipView>(window_));
    // The chooser brings views of its own onto the window; comparing with the count from before
    // the opening finds one left behind, whatever its class.
    EXPECT_EQ(window_->subviews().size(), onWindowBefore) << "no cover or close button stays over the game";
    // A chooser left on the window would hand this tap to its choose block, which
    // would write the choice into the freed row.
    testsupport::tapAt(option);
    drain();
    EXPECT_TRUE(weakChooser.expired());
}

TEST_F(PropsMenuScreenTest, APagesPopUpLeavesWithTheScreenInFrontAndTheSchedulersStays) {
    // Where a pop-up comes from decides whether a screen's close takes it along.
    enum class Kind { PagePopUp, SchedulerPopUp, FlopGame, FlopShop };
    struct Case {
        const char* name;
        Kind kind;
        bool overTheScreen;  // shown while the screen is open
        bool staysAfterClose;
    };
    const Case cases[] = {
        {"a page's pop-up over the screen", Kind::PagePopUp, true, false},
        {"a page's pop-up shown with no screen open", Kind::PagePopUp, false, true},
        {"the scheduler's pop-up over the screen", Kind::SchedulerPopUp, true, true},
        {"the lucky card's flop game over the screen", Kind::FlopGame, true, false},
        {"the lucky card's token shop over the screen", Kind::FlopShop, true, false},
    };
    // The pop-up, and how its close button takes it off.
    const auto show = [](Kind kind) -> std::pair<std::shared_ptr<ui::View>, std::function<void()>> {
        // Gives back the pop-up and a function that closes it. The function shares ownership, so
        // the pop-up can still be closed after the screen has taken it off the window.
        switch (kind) {
        case Kind::SchedulerPopUp: {
            auto popUp = std::make_shared<VZJHLimitTimePopView>();
            popUp->show();
            return {popUp, [popUp] { popUp->dissmiss(); }};
        }
        case Kind::FlopGame: {
            auto game = std::make_shared<VZJHThumbCardView>();
            game->startWithType(1);
            game->show();
            return {game, [game] { game->dissmiss(); }};
        }
        case Kind::FlopShop: {
            auto shop = std::make_shared<VZJHBuyLuckFlopView>();
            shop->show();
            return {shop, [shop] { shop->dissmiss(); }};
        }
        // Leaves the switch; the page's gift pop-up is built below it.
        case Kind::PagePopUp:
            break;
        }
        Items gold;
        gold.name = "金币";
        gold.amount = 10;
        auto popUp = std::make_shared<VZCommonGiftView>();
        popUp->binData({gold});
        popUp->show();
        return {popUp, [popUp] { popUp->dissmiss(); }};
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The token shop is put on the root view and the others on the window, so the views are
        // counted where the pop-up really lands.
        const std::shared_ptr<ui::View> host = c.kind == Kind::FlopShop ? PropsMainWindow::rootView() : window_;
        const size_t onHostBefore = host->subviews().size();
        std::pair<std::shared_ptr<ui::View>, std::function<void()>> popUp;
        // Shown before the screen exists, the pop-up belongs to no screen and has to stay when one
        // closes.
        if (!c.overTheScreen) popUp = show(c.kind);
        auto screen = open("1", true);
        drain();
        if (c.overTheScreen) popUp = show(c.kind);
        ASSERT_EQ(popUp.first->superview(), host);
        screen->dissmiss();
        drain();
        EXPECT_EQ(popUp.first->superview() != nullptr, c.staysAfterClose);
        // A pop-up that stays accounts for two views, itself and its cover. With three views on
        // the host before, five are expected after the close, and three again once the pop-up is
        // closed.
        const size_t popUpViews = c.staysAfterClose ? 2 : 0;  // the pop-up over its cover
        EXPECT_EQ(host->subviews().size(), onHostBefore + popUpViews);
        // Also run for pop-ups the screen has already removed: closing one twice must not take
        // other views off the host.
        popUp.second();
        drain();
        EXPECT_EQ(host->subviews().size(), onHostBefore);
    }
}

}  // namespace
