/*
 * Drives the scheduler that decides which props pop-up or screen a player sees next, with fake
 * replies and virtual time. A role update sends a boot request, whose reply brings the menus and
 * arms the login's timers; timers, online reports and level hits then add entries to a stored
 * queue. popLogic takes one entry per run, and only while both isopen and islogout are "0". Many
 * tests hold back one request, change the state by a logout or an open screen, and then let the
 * answer in. The scheduler, countdown and queue are shared, so tests that loop over cases restore
 * the gate, the login or the queue between rounds.
 */
#include <gtest/gtest.h>

#include <functional>

#include "devserver/BootSamples.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "props/core/PropsOverlay.h"
#include "props/core/VZJHCountdown.h"
#include "props/core/VZJHLuckyGiftView.h"
#include "props/core/VZJHNoSetPopView.h"
#include "props/gifts/VZJHLimitBuyPopView.h"
#include "props/gifts/VZJHLimitTimePopView.h"
#include "props/privilege/VZJHQuestionPopView.h"
#include "props/sdk/VZJHTool.h"
#include "props/sdk/VZPropsSDK.h"
#include "tests/props/support/PropsBootTest.h"
#include "tests/props/support/PropsSignedForms.h"

namespace {

using Queue = std::vector<std::string>;

class VZJHToolTest : public testsupport::PropsBootTest {
protected:
    void SetUp() override {
        PropsBootTest::SetUp();
        setUpEntry();
    }
    VZJHTool& tool() { return VZJHTool::sharedInstance(); }
    // A role update, its boot answered.
    void reportRole(const std::string& level = "15") {
        // The default level 15 hits none of the sample boot's level ranges, so a plain report
        // queues no "7"; levels 5 and 6 do hit.
        VZPropsSDK::sharedInstance().props_roleUpdateWithRoleModel(role(level));
        drain();
    }
    // An entry without a menu_id comes out as "?", so it shows up in a comparison instead of
    // vanishing from the list.
    static std::vector<std::string> menuIds(const std::vector<VZJHMenuItem>& menus) {
        std::vector<std::string> ids;
        for (const VZJHMenuItem& menu : menus) ids.push_back(menu.menu_id.value_or("?"));
        return ids;
    }
    // Posting "1" shuts the scheduler's gate as an open screen would, and "0" opens it again,
    // without any screen being built.
    static void postIsopen(const char* value) {
        base::NotificationCenter::defaultCenter().post(VZPropsSDK::kOpenPropsNotification,
                                                       base::Value{{"isopen", value}});
    }
    // The pop-ups of the scheduler on the window, of every kind.
    size_t scheduledPopUps() const {
        // Adding up the four kinds lets a test for one pop-up also catch a second one of another
        // kind.
        return onWindow<VZJHLuckyGiftView>().size() + onWindow<VZJHLimitTimePopView>().size() +
               onWindow<VZJHLimitBuyPopView>().size() + onWindow<VZJHQuestionPopView>().size();
    }
    // A role update whose login timers are then stopped, so that only the test queues.
    void reportRoleWithoutTimers() {
        reportRole();
        // The login's lucky gift and time-limited offer timers would queue "1" and "2" by
        // themselves. The 60 s online report is left running, and some tests count on it. The boot
        // must have been answered first, since its reply arms the timers.
        VZJHCountdown::shareInstance().cancelTimer(VZJHCountdown::kLuckTime);
        VZJHCountdown::shareInstance().cancelTimer(VZJHCountdown::kShopTime);
    }
    // The loader's index of every request to the game-service path so far.
    std::vector<size_t> requestIndices(const std::string& path) {
        // Indices are collected, not requests, because the loader answers a given request by its
        // index. That is what lets a test answer two waiting requests to one path in the order it
        // chooses.
        std::vector<size_t> found;
        const std::string address = std::string(kGameServiceUrl) + path;
        const auto& all = loader().requests();
        for (size_t i = 0; i < all.size(); ++i) {
            // The address must be followed by the end of the URL or by a query, so that a longer
            // path starting with the same text does not count.
            if (all[i].url.rfind(address, 0) == 0 && (all[i].url.size() == address.size() || all[i].url[address.size()] == '?'))
                found.push_back(i);
        }
        return found;
    }
    // The transport status stays 200 whatever the reply says; a refusal is expressed by the code
    // inside the body.
    static net::Response json(const base::Value& reply) {
        net::Response response;
        response.status = 200;
        response.body = reply.dump();
        return response;
    }
    static std::vector<std::string> timerKeys() {
        std::vector<std::string> keys;
        for (const auto& [key, timer] : VZJHCountdown::shareInstance().timerDictionary()) keys.push_back(key);
        return keys;
    }
    // Answers every waiting request with reply.
    void answerWaiting(const base::Value& reply) {
        // respondJson returns false once no request is waiting, which ends the loop. All waiting
        // requests get the same reply, so callers make sure that just the one they mean is held.
        while (loader().respondJson(reply)) {
        }
        drain();
    }
};

TEST_F(VZJHToolTest, TheBootOfARoleUpdateMergesTheCatalogueAndStoresTheExtraMenus) {
    reportRole();
    ASSERT_EQ(requestsTo("/report/boot").size(), 1u);
    // The boot carries its fields in the URL's query, while formFields reads a body. The text
    // after the question mark is therefore put into the body of a copy.
    const auto query = net::FakeLoader::formFields([&] {
        net::Request request = requestsTo("/report/boot")[0];
        request.body = request.url.substr(request.url.find('?') + 1);
        return request;
    }());
    EXPECT_EQ(query, (std::vector<std::pair<std::string, std::string>>{{"super_user_id", "9001"},
                                                                       {"game_id", "1001"},
                                                                       {"role_id", "R77"},
                                                                       {"server_id", "s1"},
                                                                       {"player_id", "g5"}}));
    EXPECT_EQ(menuIds(tool().mDict().at("1")), (Queue{"9", "19", "3", "4", "6", "8", "10"}));
    EXPECT_EQ(menuIds(tool().mDict().at("2")), (Queue{"11", "15", "12", "13", "14"}));
    EXPECT_EQ(menuIds(tool().mDict().at("3")), (Queue{"2", "5", "7", "18", "20"}));
    // The three lists hold 7 + 5 + 5 = 17 menus, so this array of 19 is not simply their sum.
    EXPECT_EQ(tool().kmemuArray().size(), 19u);
    const auto extra = base::UserDefaults::standard().object(VZJHTool::kExtraMenuArray);
    ASSERT_TRUE(extra);
    ASSERT_EQ(extra->size(), 2u);
    EXPECT_EQ((*extra)[0]["id"], "211");
    EXPECT_EQ((*extra)[1]["id"], "21");
    EXPECT_EQ(tool().isopen(), "0");
    EXPECT_EQ(tool().islogout(), "0");

    // A reply without menus keeps the lists and stores an empty extra list.
    answerSamples({{"code", 200}, {"data", {{"menu_list", base::Value::array()}}}});
    reportRole();
    EXPECT_EQ(menuIds(tool().mDict().at("1")), (Queue{"9", "19", "3", "4", "6", "8", "10"}));
    EXPECT_TRUE(base::UserDefaults::standard().object(VZJHTool::kExtraMenuArray)->empty());
}

TEST_F(VZJHToolTest, TheOnlineReportRunsEvery60SecondsFromTheFirstRoleOnly) {
    advance(120);
    EXPECT_TRUE(requestsTo("/report/online").empty());
    postIsopen("1");  // keep the queue still
    reportRole();
    // 59.5 s and then 0.5 s bracket the period: no report just before the minute, one exactly on
    // it.
    advance(59.5);
    EXPECT_TRUE(requestsTo("/report/online").empty());
    advance(0.5);
    ASSERT_EQ(requestsTo("/report/online").size(), 1u);
    reportRole();  // a later role update starts no second loop
    // If the second role update had started a loop of its own, this minute would bring two more
    // reports and a count of 3.
    advance(60);
    EXPECT_EQ(requestsTo("/report/online").size(), 2u);
    advance(60);
    EXPECT_EQ(requestsTo("/report/online").size(), 3u);
}

TEST_F(VZJHToolTest, TheOnlineReplyQueuesEnabledItemsOnceAndKeepsWhatWasQueuedMeanwhile) {
    reportRole();
    postIsopen("1");
    // The boot that follows the online reply waits; meanwhile an entry is queued.
    answerPaths({{"/report/online", BootSamples::onlineReply()}});
    advance(60);
    const auto boots = requestsTo("/report/boot");
    ASSERT_EQ(boots.size(), 2u);
    // storePopQueue replaces the whole queue, so what the login's timers added during the 60 s is
    // gone and "18" stands alone. The entries from the online reply must be appended to this later
    // queue; writing back one read before the boot was sent would lose "18".
    VZJHTool::storePopQueue({"18"});
    // The boot that follows the online reply is the newest request, hence the last index.
    loader().respond(loader().requests().size() - 1, [] {
        net::Response response;
        response.status = 200;
        response.body = BootSamples::bootReply().dump();
        return response;
    }());
    drain();
    EXPECT_EQ(VZJHTool::popQueue(), (Queue{"18", "20", "21-1"}));

    // The next reports queue nothing twice, invitations included.
    answerSamples(BootSamples::bootReply());
    advance(60);
    advance(60);
    EXPECT_EQ(VZJHTool::popQueue(), (Queue{"18", "20", "21-1"}));
}

TEST_F(VZJHToolTest, TheOnlineReplyQueuesOnlyOffersTheSchedulerCanShowEachOnce) {
    reportRoleWithoutTimers();
    postIsopen("1");
    // An invitation needs a theme from 1 to 3, so a missing, an empty and a "4" theme queue
    // nothing. Menu 11 is enabled by the boot but is not an offer that the online report may
    // queue.
    base::Value items = base::Value::array({{{"menu_id", "21"}, {"is_status", 1}},
                                            {{"menu_id", "21"}, {"is_status", 1}, {"theme_id", ""}},
                                            {{"menu_id", "21"}, {"is_status", 1}, {"theme_id", "4"}},
                                            {{"menu_id", "11"}, {"is_status", 1}},
                                            {{"menu_id", "21"}, {"is_status", 1}, {"theme_id", "2"}},
                                            {{"menu_id", "20"}, {"is_status", 1}}});
    // A reply as large as a server could send: each offer still comes once.
    for (int i = 0; i < 8000; ++i) {
        // Odd steps repeat "20", and even steps give an invitation with theme i % 5. Themes 0 and
        // 4 are skipped, and 2 is queued already, so the first new ones are step 6 with "21-1" and
        // step 8 with "21-3". That is the order expected below.
        items.push_back({{"menu_id", i % 2 ? "20" : "21"}, {"is_status", 1}, {"theme_id", std::to_string(i % 5)}});
    }
    answerPaths({{"/report/boot", BootSamples::bootReply()}, {"/report/online", {{"code", 200}, {"data", items}}}});
    advance(60);
    EXPECT_EQ(VZJHTool::popQueue(), (Queue{"21-2", "20", "21-1", "21-3"}));
}

TEST_F(VZJHToolTest, AnOfferAwaitingItsReplyIsAskedForOnceAndShownOnce) {
    reportRoleWithoutTimers();  // level 15: no level hit
    struct Case {
        const char* entry;
        const char* path;
        base::Value reply;
    };
    for (const Case& c : {Case{"7", "/boot/level", BootSamples::levelReply()},
                          Case{"21-1", "/question/index", BootSamples::questionReply("1")}}) {
        SCOPED_TRACE(c.entry);
        // The path given second is the one left unanswered, so the offer's request is still out
        // when popLogic runs again.
        answerSamples(BootSamples::bootReply(), c.path);
        VZJHTool::storePopQueue({c.entry});
        tool().popLogic();
        tool().popLogic();
        drain();
        EXPECT_EQ(requestsTo(c.path).size(), 1u);
        answerWaiting(c.reply);
        ASSERT_EQ(scheduledPopUps(), 1u);
        // A run while the pop-up shows must neither ask again nor put a second pop-up over the
        // first.
        tool().popLogic();
        drain();
        EXPECT_EQ(requestsTo(c.path).size(), 1u) << "nothing is asked for while it shows";
        for (const auto& popUp : window_->subviewsOfType<PropsScheduledPopUp>()) testsupport::tap(popUp->closeBtn());
        drain();
        EXPECT_EQ(scheduledPopUps(), 0u);
        // The next round depends on this too: with the gate still shut its popLogic would send
        // nothing.
        EXPECT_EQ(tool().isopen(), "0");
    }
}

TEST_F(VZJHToolTest, TwoLevelHitsBeforeTheLevelReplyQueueTheOfferOnceAndShowOnePopUp) {
    reportRoleWithoutTimers();
    answerSamples(BootSamples::bootReply(), "/boot/level");
    // Level 5 queues "7" and sends the request for the offer. Level 6 hits while that request is
    // still waiting, so it has to find the entry and the request already there and add neither.
    reportRole("5");
    reportRole("6");
    EXPECT_EQ(VZJHTool::popQueue(), (Queue{"7"}));
    EXPECT_EQ(requestsTo("/boot/level").size(), 1u);
    answerWaiting(BootSamples::levelReply());
    EXPECT_EQ(onWindow<VZJHLimitBuyPopView>().size(), 1u);
}

TEST_F(VZJHToolTest, AnOffersReplyAfterALogoutOrOverAnOpenScreenShowsNothing) {
    struct Case {
        const char* entry;
        const char* path;
        base::Value reply;
        bool logout;  // else a screen opens
    };
    const Case cases[] = {
        {"7", "/boot/level", BootSamples::levelReply(), true},
        {"7", "/boot/level", BootSamples::levelReply(), false},
        {"21-1", "/question/index", BootSamples::questionReply("1"), true},
        {"21-1", "/question/index", BootSamples::questionReply("1"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + (c.logout ? " logout" : " screen"));
        // The login needs its boot answered, so the offer's path is held back only after the role
        // has been reported.
        answerSamples(BootSamples::bootReply());
        reportRoleWithoutTimers();  // after a logout, the next login
        answerSamples(BootSamples::bootReply(), c.path);
        VZJHTool::storePopQueue({c.entry});
        tool().popLogic();
        drain();
        // Only the offer's own request may be waiting here, because answerWaiting gives its reply
        // to whatever waits.
        ASSERT_EQ(loader().pendingCount(), 1u);
        if (c.logout) {
            VZPropsSDK::sharedInstance().props_logout();
        } else {
            postIsopen("1");
        }
        answerWaiting(c.reply);
        // The scheduler runs its queue again 1 s after some events, so a late pop-up would appear
        // within this second.
        advance(1);
        EXPECT_EQ(scheduledPopUps(), 0u);
        if (c.logout) {
            EXPECT_TRUE(VZJHTool::popQueue().empty());
        } else {
            EXPECT_EQ(VZJHTool::popQueue(), Queue{c.entry}) << "the offer waits for the screen's close";
            // Without this the gate would stay shut and the next round's popLogic would ask for
            // nothing.
            postIsopen("0");
        }
    }
}

// After a logout the next login asks for its offer; the old login's answer, coming
// first, shows nothing, and the new login's own answer shows the offer.
TEST_F(VZJHToolTest, AnOffersAnswerForTheLoginBeforeShowsNothingToTheNextLogin) {
    struct Case {
        const char* entry;
        const char* path;
        base::Value reply;
    };
    for (const Case& c : {Case{"7", "/boot/level", BootSamples::levelReply()},
                          Case{"21-1", "/question/index", BootSamples::questionReply("1")}}) {
        SCOPED_TRACE(c.entry);
        answerSamples(BootSamples::bootReply(), c.path);
        reportRoleWithoutTimers();
        VZJHTool::storePopQueue({c.entry});
        tool().popLogic();
        drain();
        // Each round uses a path of its own, so the count starts from none although the loader
        // keeps the requests of earlier rounds.
        ASSERT_EQ(requestIndices(c.path).size(), 1u);
        const size_t oldLogin = requestIndices(c.path).back();
        VZPropsSDK::sharedInstance().props_logout();
        drain();

        reportRoleWithoutTimers();  // the next login
        VZJHTool::storePopQueue({c.entry});
        tool().popLogic();
        drain();
        ASSERT_EQ(requestIndices(c.path).size(), 2u) << "the next login asks for its own";
        const size_t newLogin = requestIndices(c.path).back();
        // By now islogout is "0" again and the same entry is queued, so looking at the present
        // state alone would let this answer through. It must be tied to the login that asked.
        loader().respond(oldLogin, json(c.reply));
        drain();
        EXPECT_EQ(scheduledPopUps(), 0u) << "the old login's offer";
        loader().respond(newLogin, json(c.reply));
        drain();
        EXPECT_EQ(scheduledPopUps(), 1u) << "the next login's own offer";
        VZPropsSDK::sharedInstance().props_logout();
        drain();
    }
}

// A screen the queue asked for before a logout leaves no gate shut for the next
// login: the old login's answer opens nothing, and the next login's pop-ups show.
TEST_F(VZJHToolTest, AScreenAskedForBeforeALogoutLeavesTheNextLoginsGateOpen) {
    reportRoleWithoutTimers();
    answerSamples(BootSamples::bootReply(), "/report/boot");
    // "19" opens the gift screen, which first sends a boot of its own; that is the request held
    // back here.
    VZJHTool::storePopQueue({"19"});
    tool().popLogic();
    drain();
    ASSERT_EQ(tool().isopen(), "1") << "shut while the screen loads";
    const size_t screenBoot = requestIndices("/report/boot").back();
    VZPropsSDK::sharedInstance().props_logout();
    drain();

    VZPropsSDK::sharedInstance().props_roleUpdateWithRoleModel(role());  // the next login
    drain();
    // Two boots are waiting, the old screen's and the new login's. The newest is answered first,
    // so that the old answer arrives in a login that is fully under way.
    loader().respond(requestIndices("/report/boot").back(), json(BootSamples::bootReply()));
    drain();
    // The boot's reply arms these timers, so they can be stopped only now; reportRoleWithoutTimers
    // would have tried while the boot was still waiting.
    VZJHCountdown::shareInstance().cancelTimer(VZJHCountdown::kLuckTime);
    VZJHCountdown::shareInstance().cancelTimer(VZJHCountdown::kShopTime);
    EXPECT_EQ(tool().isopen(), "0");
    loader().respond(screenBoot, json(BootSamples::bootReply()));
    drain();
    advance(1);
    EXPECT_TRUE(containers().empty()) << "nothing opens for the login that ended";
    // "2" shows inside popLogic itself, without a request, so it tells directly whether the gate
    // is open.
    VZJHTool::storePopQueue({"2"});
    tool().popLogic();
    EXPECT_EQ(onWindow<VZJHLimitTimePopView>().size(), 1u);
}

// The lucky gift's claim answered after a logout tells the next player nothing.
TEST_F(VZJHToolTest, TheLuckyGiftsClaimAnsweredAfterALogoutSaysNothing) {
    struct Case {
        const char* name;
        std::function<void(net::FakeLoader&)> answer;
    };
    const Case cases[] = {
        {"granted", [](net::FakeLoader& loader) { loader.respondJson({{"code", 200}, {"msg", "ok"}}); }},
        {"refused", [](net::FakeLoader& loader) { loader.respondJson({{"code", 500}, {"msg", "已领取"}}); }},
        {"lost", [](net::FakeLoader& loader) { loader.timeOut(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answerSamples(BootSamples::bootReply(), "/boot/luck");
        reportRoleWithoutTimers();
        VZJHTool::storePopQueue({"1"});
        tool().popLogic();
        ASSERT_EQ(onWindow<VZJHLuckyGiftView>().size(), 1u);
        testsupport::tap(onWindow<VZJHLuckyGiftView>()[0]->getBtn());
        drain();
        ASSERT_EQ(loader().pendingCount(), 1u);
        VZPropsSDK::sharedInstance().props_logout();
        drain();
        watch(propsMessageOverlay());
        VZJHTool::storePopQueue({"19"});  // what a run of the queue would open
        c.answer(loader());
        drain();
        advance(1);
        EXPECT_TRUE(messagesOf(propsMessageOverlay()).empty());
        EXPECT_TRUE(containers().empty());
        // The queue outlasts the round, so it is emptied to keep "19" from being there when the
        // next round logs in.
        VZJHTool::storePopQueue({});
    }
}

// A reply that names menus replaces every screen's list, so a type the server no
// longer enables has none; a logout forgets them all, so the next account never
// opens the menus of the one before.
TEST_F(VZJHToolTest, AReplyWithMenusReplacesEveryListAndEachLoginStartsWithoutMenus) {
    const base::Value onlyNine = {{"code", 200}, {"data", {{"menu_list", base::Value::array({{{"menu_id", "9"}}})}}}};
    reportRoleWithoutTimers();
    EXPECT_EQ(menuIds(tool().mDict().at("3")), (Queue{"2", "5", "7", "18", "20"}));
    answerSamples(onlyNine);
    reportRole();
    EXPECT_EQ(menuIds(tool().mDict().at("1")), Queue{"9"});
    // at() also requires the key: a type without menus keeps an empty list, whereas the logout
    // below empties the whole map.
    EXPECT_TRUE(tool().mDict().at("2").empty());
    EXPECT_TRUE(tool().mDict().at("3").empty());

    answerSamples(BootSamples::bootReply());
    reportRoleWithoutTimers();
    VZPropsSDK::sharedInstance().props_logout();
    drain();
    EXPECT_TRUE(tool().mDict().empty());
    EXPECT_TRUE(tool().kmemuArray().empty());
    EXPECT_TRUE(base::UserDefaults::standard().object(VZJHTool::kExtraMenuArray)->empty());

    // Account 9002, whose server enables only menu 9.
    answerSamples(onlyNine);
    VZJSuperRoleModel next = role();
    next.super_user_id = "9002";
    next.superrole_id = "R78";
    VZPropsSDK::sharedInstance().props_roleUpdateWithRoleModel(next);
    drain();
    // The discount screen takes its menus from list "3", which a reply with only menu 9 leaves
    // empty. The player gets the no-set pop-up in place of a screen.
    VZPropsSDK::sharedInstance().props_openSuperDiscount();
    drain();
    EXPECT_TRUE(containers().empty());
    EXPECT_EQ(onWindow<VZJHNoSetPopView>().size(), 1u);
}

// The first role report's boot arms the login's timers; when it is refused or lost,
// the next role report of the same login arms them.
TEST_F(VZJHToolTest, ALostOrRefusedFirstBootLetsTheNextRoleReportArmTheLogin) {
    struct Case {
        const char* name;
        std::function<void(net::FakeLoader&)> answer;
    };
    const Case cases[] = {
        {"refused", [](net::FakeLoader& loader) { loader.respondJson({{"code", 500}, {"msg", "busy"}}); }},
        {"lost", [](net::FakeLoader& loader) { loader.timeOut(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answerSamples(BootSamples::bootReply(), "/report/boot");
        VZPropsSDK::sharedInstance().props_roleUpdateWithRoleModel(role());
        drain();
        c.answer(loader());
        drain();
        // A failed first boot must leave the login unarmed. If it were marked as started here, the
        // next role report would arm nothing, and neither the timed offers nor the online report
        // would come.
        EXPECT_TRUE(timerKeys().empty());
        EXPECT_FALSE(VZPropsSDK::sharedInstance().isStartTimer());

        answerSamples(BootSamples::bootReply());
        reportRole();
        // The online report's timer has to be there as well as the two offer timers, since all
        // three are armed by the same reply.
        EXPECT_EQ(timerKeys(), (Queue{"luck_time", "online_time_report", "shop_time"}));
        EXPECT_EQ(tool().islogout(), "0");
        EXPECT_EQ(tool().isopen(), "0");
        // The logout makes the next round's role report the first of a login again.
        VZPropsSDK::sharedInstance().props_logout();
        drain();
    }
}

// The first role report's boot is lost, and the player opens a store, whose boot
// brings the menus: the logout forgets those too, so the next account starts
// without the menus of the one that left.
TEST_F(VZJHToolTest, MenusAStoresBootBroughtAreForgottenAtTheLogout) {
    answerSamples(BootSamples::bootReply(), "/report/boot");
    VZPropsSDK::sharedInstance().props_roleUpdateWithRoleModel(role());
    drain();
    loader().timeOut();
    drain();
    VZPropsSDK::sharedInstance().props_openPropsShop();
    drain();
    loader().respond(json(BootSamples::bootReply()));
    drain();
    // The menus are in place although the login's own boot never succeeded, so the logout cannot
    // make its clearing depend on that boot.
    ASSERT_FALSE(tool().mDict().empty());
    VZPropsSDK::sharedInstance().props_logout();
    drain();
    EXPECT_TRUE(tool().mDict().empty());
    EXPECT_TRUE(tool().kmemuArray().empty());
    EXPECT_TRUE(base::UserDefaults::standard().object(VZJHTool::kExtraMenuArray)->empty());
}

TEST_F(VZJHToolTest, AnOnlineReportAnsweredAfterALogoutQueuesNothing) {
    struct Case {
        const char* held;  // the request still waiting at the logout
        base::Value reply;
    };
    for (const Case& c : {Case{"/report/online", BootSamples::onlineReply()},
                          Case{"/report/boot", BootSamples::bootReply()}}) {
        SCOPED_TRACE(c.held);
        answerSamples(BootSamples::bootReply());
        reportRoleWithoutTimers();
        // Holding the online report stops the chain at its first step. Holding the boot lets the
        // online reply through and stops at the boot that follows it, when the items are known but
        // not yet queued.
        answerSamples(BootSamples::bootReply(), c.held);
        // The online report's timer was not cancelled with the other two, so it fires at 60 s and
        // starts the chain.
        advance(60);
        ASSERT_EQ(loader().pendingCount(), 1u);
        VZPropsSDK::sharedInstance().props_logout();
        answerWaiting(c.reply);
        advance(1);
        EXPECT_TRUE(VZJHTool::popQueue().empty());
    }
}

TEST_F(VZJHToolTest, ALogoutTakesTheSchedulersPopUpAwayAndNothingItLeadsTo) {
    for (const char* entry : {"1", "2", "7", "21-1"}) {
        SCOPED_TRACE(entry);
        answerSamples(BootSamples::bootReply());
        reportRoleWithoutTimers();
        VZJHTool::storePopQueue({entry});
        tool().popLogic();
        drain();
        ASSERT_EQ(scheduledPopUps(), 1u);
        // Counted with the pop-up already showing, so that its own request, where it has one, is
        // not taken for one sent after the logout.
        const size_t requests = loader().requests().size();
        VZPropsSDK::sharedInstance().props_logout();
        drain();
        // 10 s outlasts both the time-limited offer's 5 s auto close and the 1 s wait before the
        // queue runs again, so neither may do anything after the logout.
        advance(10);
        EXPECT_EQ(scheduledPopUps(), 0u);
        EXPECT_EQ(loader().requests().size(), requests) << "nothing is sent for the old role";
        EXPECT_TRUE(containers().empty());
    }
}

TEST_F(VZJHToolTest, OneRunShowsOneThingInTheOrderOfPreferenceWhileTheGatesAreOpen) {
    base::Value noLuckyGift = BootSamples::bootReply();
    // The first menu is the lucky gift. With it in the reply, its timer would end during the 5 s
    // advance below and queue a "1" among the entries under test.
    noLuckyGift["data"]["menu_list"].erase(0);
    answerSamples(noLuckyGift);
    reportRole();
    VZJHTool::storePopQueue({"2", "21-1", "19"});
    postIsopen("1");
    tool().popLogic();
    drain();
    EXPECT_EQ(VZJHTool::popQueue(), (Queue{"2", "21-1", "19"})) << "a screen is open: nothing moves";

    postIsopen("0");
    tool().popLogic();
    drain();
    // "19" was stored last but goes first, because a screen is preferred to the pop-ups. Its entry
    // leaves the queue as soon as the screen is opened.
    EXPECT_EQ(VZJHTool::popQueue(), (Queue{"2", "21-1"}));
    ASSERT_EQ(containers().size(), 1u);
    EXPECT_EQ(containers()[0]->type(), "1");
    EXPECT_EQ(containers()[0]->menus()[containers()[0]->index()]->menu_id, "19");
    EXPECT_EQ(tool().isopen(), "1");

    testsupport::tap(containers()[0]->closeBtn());
    drain();
    EXPECT_TRUE(containers().empty());
    EXPECT_EQ(tool().isopen(), "0");
    // Closing the gift screen opens the gate but does not run the queue, so the test runs it.
    tool().popLogic();
    ASSERT_EQ(onWindow<VZJHLimitTimePopView>().size(), 1u);
    EXPECT_EQ(tool().isopen(), "1");

    // Its 5 s auto close removes "2"; the invitation comes 1 s later.
    advance(5);
    EXPECT_TRUE(onWindow<VZJHLimitTimePopView>().empty());
    EXPECT_EQ(VZJHTool::popQueue(), (Queue{"21-1"}));
    EXPECT_EQ(tool().isopen(), "0");
    advance(1);
    ASSERT_EQ(requestsTo("/question/index").size(), 1u);
    ASSERT_EQ(onWindow<VZJHQuestionPopView>().size(), 1u);
    EXPECT_FALSE(onWindow<VZJHQuestionPopView>()[0]->scrollView()->isHidden()) << "theme 1 shows its gifts";
    EXPECT_EQ(onWindow<VZJHQuestionPopView>()[0]->scrollView()->subviews().size(), 2u) << "the reply's two gifts";
    testsupport::tap(onWindow<VZJHQuestionPopView>()[0]->closeBtn());
    // The entry goes with the tap itself; the pop-up is looked for only after the drain.
    EXPECT_TRUE(VZJHTool::popQueue().empty());
    drain();
    EXPECT_TRUE(onWindow<VZJHQuestionPopView>().empty());
    EXPECT_EQ(tool().isopen(), "0");
}

TEST_F(VZJHToolTest, ScreenEntriesOpenInTheirOrderOfPreferenceWhateverTheirPlaces) {
    base::Value noLuckyGift = BootSamples::bootReply();
    noLuckyGift["data"]["menu_list"].erase(0);
    answerSamples(noLuckyGift);
    reportRole();
    VZJHTool::storePopQueue({"18", "19", "15", "20", "18"});
    struct Step {
        const char* menu;
        const char* type;
        Queue left;
    };
    // Stored as 18, 19, 15, 20, 18, the entries open as 20, 15, 19, 18. A screen takes all copies
    // of its entry with it, so the last step leaves the queue empty although 18 was stored twice.
    const Step steps[] = {
        {"20", "3", {"18", "19", "15", "18"}},
        {"15", "2", {"18", "19", "18"}},
        {"19", "1", {"18", "18"}},
        {"18", "3", {}},
    };
    for (const Step& step : steps) {
        // The mall and discount screens run the queue 1 s after they close; after the
        // gift screen the test runs it.
        if (containers().empty()) tool().popLogic();
        drain();
        EXPECT_EQ(VZJHTool::popQueue(), step.left) << step.menu;
        ASSERT_EQ(containers().size(), 1u) << step.menu;
        EXPECT_EQ(containers()[0]->type(), step.type) << step.menu;
        EXPECT_EQ(containers()[0]->menus()[containers()[0]->index()]->menu_id, step.menu);
        containers()[0]->dissmiss();
        drain();
        // This second gives the mall and discount screens time to run the queue, so the next step
        // usually finds its screen already open.
        advance(1);
    }
    EXPECT_TRUE(containers().empty());
}

TEST_F(VZJHToolTest, NothingRunsBeforeTheFirstRoleOrAfterLogout) {
    VZJHTool::storePopQueue({"1"});
    tool().popLogic();
    EXPECT_TRUE(onWindow<VZJHLuckyGiftView>().empty()) << "no gate is open before the first role";
    reportRole();
    VZPropsSDK::sharedInstance().props_logout();
    // The logout emptied the queue, so the entry is stored again. Otherwise an empty queue, and
    // not the shut gate, could be the reason that nothing shows.
    VZJHTool::storePopQueue({"1"});
    tool().popLogic();
    drain();
    EXPECT_TRUE(onWindow<VZJHLuckyGiftView>().empty());
    EXPECT_EQ(tool().islogout(), "1");
}

TEST_F(VZJHToolTest, TheLuckyGiftComesAfterItsDelayOnceAndItsClaimRunsTheQueueAgain) {
    reportRole();
    VZJHTool::storePopQueue({"1"});
    advance(BootSamples::kLuckSeconds);  // its end queues a second "1"
    ASSERT_EQ(onWindow<VZJHLuckyGiftView>().size(), 1u);
    EXPECT_TRUE(VZJHTool::popQueue().empty()) << "both entries go with one gift";
    EXPECT_EQ(tool().isopen(), "1");

    // Stored before the claim so that the later run has something to open, which makes that run
    // visible.
    VZJHTool::storePopQueue({"19"});
    testsupport::tap(onWindow<VZJHLuckyGiftView>()[0]->getBtn());
    // The gate opens with the tap and does not wait for the claim's reply; the check comes before
    // the drain for that reason.
    EXPECT_EQ(tool().isopen(), "0");
    drain();
    ASSERT_EQ(requestsTo("/boot/luck").size(), 1u);
    EXPECT_EQ(testsupport::decodedForm(requestsTo("/boot/luck")[0])["menu_id"], "1");
    EXPECT_EQ(messagesOf(propsMessageOverlay()), (Queue{VZJHTool::kLuckyGiftClaimed}));
    EXPECT_TRUE(onWindow<VZJHLuckyGiftView>().empty());
    // The reply is in and the gate is open, yet the screen still has its 1 s to wait.
    EXPECT_TRUE(containers().empty());
    advance(1);
    ASSERT_EQ(containers().size(), 1u) << "the queue runs 1 s after the claim's reply";
}

TEST_F(VZJHToolTest, TheLuckyGiftIsClaimedOncePerPopUpAndAFailedClaimSaysWhy) {
    struct Case {
        const char* name;
        std::function<void(net::FakeLoader&)> answer;
        const char* message;
    };
    const Case cases[] = {
        {"refused", [](net::FakeLoader& loader) { loader.respondJson({{"code", 500}, {"msg", "已领取"}}); }, "已领取"},
        {"lost", [](net::FakeLoader& loader) { loader.timeOut(); }, "网络请求超时，请稍后重试！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answerSamples(BootSamples::bootReply(), "/boot/luck");
        reportRoleWithoutTimers();
        VZJHTool::storePopQueue({"1"});
        tool().popLogic();
        ASSERT_EQ(onWindow<VZJHLuckyGiftView>().size(), 1u);
        watch(propsMessageOverlay());
        // requestsTo counts over the whole test, so the second round starts from the first round's
        // claim and compares with this number.
        const size_t claims = requestsTo("/boot/luck").size();
        // Holding the button keeps it alive for the second tap, whatever the first does to the
        // pop-up.
        const auto claim = onWindow<VZJHLuckyGiftView>()[0]->getBtn();
        testsupport::tap(claim);
        testsupport::tap(claim);  // before the pop-up has gone
        drain();
        EXPECT_EQ(requestsTo("/boot/luck").size(), claims + 1);
        c.answer(loader());
        drain();
        // A refusal shows the server's own msg, while a lost request has no reply to quote and
        // shows the timeout text.
        EXPECT_EQ(messagesOf(propsMessageOverlay()), Queue{c.message});
        VZPropsSDK::sharedInstance().props_logout();  // the next round's role update arms again
        drain();
    }
}

struct LevelCase {
    const char* name;
    const char* level;
    // Each entry is "low,high" with both bounds included, so "7,7" matches level 7 alone. Entries
    // with another number of parts match no level.
    base::Value ranges;
    bool enablesSeven;
    bool queued;
};

TEST_F(VZJHToolTest, TheLevelRangesOfAReportingBootQueueTheLevelOffer) {
    // Level 25 misses "1,10" and hits "20,30", so all ranges are tried, not just the first. The
    // ten cases share one login, which shows that every role update's boot tests the level anew.
    const std::vector<LevelCase> cases = {
        {"in the second range", "25", base::Value::array({"1,10", "20,30"}), true, true},
        {"between the ranges", "15", base::Value::array({"1,10", "20,30"}), true, false},
        {"at the low bound", "20", base::Value::array({"20,30"}), true, true},
        {"at the high bound", "30", base::Value::array({"20,30"}), true, true},
        {"one below the low bound", "19", base::Value::array({"20,30"}), true, false},
        {"one above the high bound", "31", base::Value::array({"20,30"}), true, false},
        {"a range of one level", "7", base::Value::array({"7,7"}), true, true},
        {"three parts are skipped", "5", base::Value::array({"1,10,20"}), true, false},
        {"a single number is skipped", "5", base::Value::array({"5"}), true, false},
        {"without menu 7 nothing is tested", "5", base::Value::array({"1,10"}), false, false},
    };
    for (const LevelCase& c : cases) {
        base::Value reply = BootSamples::bootReply();
        reply["data"]["level_list"] = c.ranges;
        if (!c.enablesSeven) reply["data"]["menu_list"] = base::Value::array({{{"menu_id", "9"}}});
        answerSamples(reply);
        postIsopen("1");
        // The queue carries over from case to case, so a "7" from the case before would hide a
        // miss in this one.
        VZJHTool::storePopQueue({});
        reportRole(c.level);
        EXPECT_EQ(VZJHTool::popQueue(), c.queued ? Queue{"7"} : Queue{}) << c.name;
    }
}

TEST_F(VZJHToolTest, ALevelHitShowsTheOfferAndItsCloseRunsTheNextEntryASecondLater) {
    reportRole("5");
    ASSERT_EQ(requestsTo("/boot/level").size(), 1u);
    ASSERT_EQ(onWindow<VZJHLimitBuyPopView>().size(), 1u);
    // Unlike a screen's entry, the offer's stays in the queue while its pop-up shows and is
    // removed at the close.
    EXPECT_EQ(VZJHTool::popQueue(), (Queue{"7"}));

    // A second "7" is put in while the pop-up is open: the close must remove both copies, or the
    // same offer would come again, and must leave "20" for the next run.
    VZJHTool::storePopQueue({"7", "20", "7"});
    testsupport::tap(onWindow<VZJHLimitBuyPopView>()[0]->closeBtn());
    EXPECT_EQ(VZJHTool::popQueue(), (Queue{"20"}));
    drain();
    EXPECT_TRUE(onWindow<VZJHLimitBuyPopView>().empty());
    EXPECT_EQ(tool().isopen(), "0");
    // 0.9 s and then 0.1 s bracket the delay: nothing just before the full second, the screen
    // exactly on it.
    advance(0.9);
    EXPECT_TRUE(containers().empty());
    advance(0.1);
    ASSERT_EQ(containers().size(), 1u);
    EXPECT_EQ(containers()[0]->type(), "3");
    EXPECT_EQ(containers()[0]->menus()[containers()[0]->index()]->menu_id, "20");
}

TEST_F(VZJHToolTest, ALevelOfferWithoutItemsStaysQueuedAndBlocksTheLaterEntries) {
    reportRole();
    // The reply is a success with nothing to show, so no pop-up is there whose close could remove
    // the entry.
    answerPaths({{"/boot/level", {{"code", 200}, {"data", {{"items", base::Value::array()}}}}}});
    VZJHTool::storePopQueue({"7", "2"});
    tool().popLogic();
    drain();
    EXPECT_TRUE(onWindow<VZJHLimitBuyPopView>().empty());
    EXPECT_EQ(VZJHTool::popQueue(), (Queue{"7", "2"}));
    // Asking once holds only while a request waits or the offer shows. Neither is the case now, so
    // the run asks again, and "2" behind it gets no turn as long as the offer stays empty.
    tool().popLogic();
    drain();
    EXPECT_EQ(requestsTo("/boot/level").size(), 2u);
}

TEST_F(VZJHToolTest, AScreenStillLoadingKeepsTheGateClosed) {
    reportRole();
    answerPaths({});  // the screen's boot request waits
    VZJHTool::storePopQueue({"19", "2"});
    tool().popLogic();
    // "2" needs no reply, so with an open gate this second run would show it at once, over the
    // screen still to come.
    tool().popLogic();
    drain();
    EXPECT_TRUE(onWindow<VZJHLimitTimePopView>().empty()) << "nothing shows while the screen loads";
    // "19" has left the queue although its screen is not yet there; the shut gate alone marks that
    // it is on its way.
    EXPECT_EQ(VZJHTool::popQueue(), (Queue{"2"}));
    EXPECT_EQ(tool().isopen(), "1");

    loader().timeOut();  // the screen never opens: the gate opens again
    drain();
    EXPECT_EQ(tool().isopen(), "0");
    // The test does not call popLogic here. The failed opening itself leads to a run of the queue
    // within the second, and so "2" is not stranded.
    advance(1);
    EXPECT_EQ(onWindow<VZJHLimitTimePopView>().size(), 1u);
}

}  // namespace
