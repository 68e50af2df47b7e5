/*
 * Fills two kinds of list with made-up rows and takes pictures of them. The fixture opens the
 * centre and answers the profile; each case then goes to its screen, lets time pass, answers the
 * list request that screen sent and lets time pass again before the screenshot. The reservation
 * case goes through the Mine page, while the strategy cases select a tab of the centre.
 */
#include <gtest/gtest.h>

#include "channel/accountcentre/JVStrategyVC.h"
#include "channel/accountcentre/JVSuMyOrderVC.h"
#include "channel/accountcentre/JVSuOrderVC.h"
#include "channel/accountcentre/JVSuStrategyVC.h"
#include "channel/base/ChannelPaths.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "tests/channel/support/ChannelCentreTest.h"
#include "tests/support/UiTest.h"

// Screenshots of the reservation lists pushed from the Mine page and of the
// strategy tab (its articles, the empty-list notice and the reviews segment), in
// the account centre on a portrait phone, filled with sample rows.
class JVGamesScreensGuiTest : public testsupport::ChannelCentreTest {
protected:
    void SetUp() override {
        ChannelCentreTest::SetUp();
        openCentre();
        answerProfile();
        advance(1);
    }
    // Varies the rows so that one picture shows many layouts. The number of tags runs 0, 2, 4 and
    // then repeats, and only even rows have a discount: row 2 gets four tags and 3.5折, row 3 no
    // tags and an empty discount. Names and welfare texts start over after six rows.
    static base::Value games(int count) {
        const char* const names[] = {"星海征途", "剑影江湖", "幻想牧场", "龙城霸业", "山海奇谭", "机甲纪元"};
        const char* const welfare[] = {"首充6折", "送VIP8", "无限抽卡", "首充3折", "送648元", "每日返利"};
        const char* const tags[] = {"送VIP", "无限元宝", "首充返利", "每日礼包", "专属客服"};
        base::Value rows = base::Value::array();
        for (int i = 0; i < count; ++i) {
            base::Value fuli = base::Value::array();
            for (int t = 0; t < (i * 2) % 6; ++t) fuli.push_back(tags[t % 5]);
            rows.push_back({{"id", 300 + i},
                            {"pic1", ""},
                            {"welfare", welfare[i % 6]},
                            {"box_discount", i % 2 == 0 ? std::to_string(i % 9 + 1) + ".5折" : ""},
                            {"downloadnum", 2000 + i * 731},
                            {"gamesize", std::to_string(400 + i * 130) + "M"},
                            {"gamename", names[i % 6]},
                            {"fuli", fuli}});
        }
        return rows;
    }
    // Every answer claims to be page 1, so total alone decides whether more is left: 2 leaves a
    // further page, 1 ends the list, and 0 goes with an empty one.
    static base::Value page(const base::Value& rows, int total) {
        return {{"lists", rows}, {"now_page", 1}, {"total_page", total}};
    }
    // The fourth tab holds a navigation controller, and the strategy screen is its first page. The
    // queue is drained after the selection and before the screen is fetched. The result is null
    // when that page is of another type, which the callers assert on.
    std::shared_ptr<JVSuStrategyVC> strategyTab() {
        centre->setSelectedIndex(3);
        drain();
        auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(centre->viewControllers()[3]);
        return std::dynamic_pointer_cast<JVSuStrategyVC>(navigation->viewControllers().front());
    }
};

TEST_F(JVGamesScreensGuiTest, Reservations) {
    // This button is never put on screen; it only carries the tag by which goToOtherVC picks the
    // page to push.
    ui::Button reservations;
    reservations.setTag(13);
    mine()->goToOtherVC(reservations);
    advance(1);
    replyTo(ChannelPaths::kSdkhomeBookinglist, page(games(10), 2));
    advance(1);
    testsupport::screenshot("channel_reservations_games");
    auto list = std::dynamic_pointer_cast<JVSuOrderVC>(mine()->navigationController()->topViewController());
    ASSERT_TRUE(list);
    // The navigation button switches to the player's own reservations, which come from a different
    // path, so a second reply is needed before the next picture.
    testsupport::tap(list->navBtn());
    advance(1);
    replyTo(ChannelPaths::kSdkhomeMybookinglist, page(games(3), 1));
    advance(1);
    testsupport::screenshot("channel_reservations_mine");
}

TEST_F(JVGamesScreensGuiTest, StrategyTab) {
    auto tab = strategyTab();
    ASSERT_TRUE(tab);
    advance(1);
    const char* const titles[] = {"新手入门：前七天升级路线全解析", "职业选择指南：五大职业优劣对比",
                                  "副本攻略：深渊之塔一至十层打法"};
    base::Value rows = base::Value::array();
    for (int i = 0; i < 3; ++i) {
        rows.push_back({{"post_title", titles[i]},
                        {"post_date", "2026-12-1" + std::to_string(4 - i)},
                        {"pic1", ""},
                        {"openurl", "http://channel.test/gonglue/article/" + std::to_string(i + 1)}});
    }
    replyTo(ChannelPaths::kSdkdetailGonglue, page(rows, 2));
    advance(1);
    testsupport::screenshot("channel_strategy_articles");
    testsupport::tap(tab->topView()->viewWithTag(JVSuStrategyVC::kFirstSegmentTag + 1));
    advance(1);
    testsupport::screenshot("channel_strategy_reviews_segment");
}

TEST_F(JVGamesScreensGuiTest, StrategyTabWithoutArticles) {
    ASSERT_TRUE(strategyTab());
    advance(1);
    replyTo(ChannelPaths::kSdkdetailGonglue, page(base::Value::array(), 0));
    advance(1);
    testsupport::screenshot("channel_strategy_no_articles");
}
