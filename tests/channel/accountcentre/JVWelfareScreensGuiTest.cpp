/*
 * Takes screenshots of the Welfare tab's pages from sample replies. SetUp opens the tab, which
 * starts on segment 0; the other tests switch to their segment first, and that sends the request
 * they answer. After each reply the clock is advanced and the window laid out, so that heights
 * depending on the new text and rows are final in the picture.
 */
#include <gtest/gtest.h>

#include "channel/accountcentre/JVActivityVC.h"
#include "channel/accountcentre/JVGiftVC.h"
#include "channel/accountcentre/JVServerVC.h"
#include "channel/accountcentre/JVWelfareVC.h"
#include "channel/base/ChannelPaths.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "tests/channel/support/ChannelWelfareTest.h"
#include "tests/support/UiTest.h"

// Screenshots of the Welfare tab's four pages, filled with sample replies.
class JVWelfareScreensGuiTest : public testsupport::ChannelWelfareTest {
protected:
    // The base fixture has to be set up before the tab can be opened on top of it.
    void SetUp() override {
        ChannelWelfareTest::SetUp();
        openWelfare();
    }
    // The amounts repeat after six levels: VIP1 and VIP7 would both show 100.
    static base::Value levels(int count) {
        base::Value rows = base::Value::array();
        const char* const amounts[] = {"100", "500", "1000", "3000", "5000", "10000"};
        for (int i = 0; i < count; ++i) rows.push_back({{"item1", "VIP" + std::to_string(i + 1)}, {"item2", amounts[i % 6]}});
        return rows;
    }
    // Mirrors the reply's shape: a status "a", a message "b" and the page's data under "c". The
    // text goes in as box_content, which fills the card that can be folded.
    static base::Value welfareReply(int levelCount, const std::string& text) {
        return {{"a", 1},
                {"b", "获取成功"},
                {"c",
                 {{"fanli", "单日充值满100元返10%平台币，满500元返15%，满1000元返20%。返利于次日由客服发放。"},
                  {"vipList", levels(levelCount)},
                  {"box_content", text}}}};
    }
};

TEST_F(JVWelfareScreensGuiTest, WelfarePage) {
    // Six levels and five lines of text are enough for both cards to offer their fold button,
    // which the second picture relies on.
    replyTo(ChannelPaths::kSdkdetailFuli,
            welfareReply(6, "1. 每日登录游戏即可领取登录奖励，连续登录奖励更丰厚。\n2. 新服开启前七天，冲级排行前十名可获得额外奖励。\n"
                            "3. 每周末举行双倍经验活动，组队副本掉落翻倍。\n4. 节假日期间充值可参与抽奖。\n5. 福利发放以游戏内邮件为准。"));
    advance(1);
    gameWindow->layoutIfNeeded();
    testsupport::screenshot("channel_welfare_page");
    auto welfarePage = page<JVWelfareVC>(0);
    // The two clicks work in opposite directions: the level table starts open and is folded here,
    // while the long text starts folded and is opened.
    welfarePage->doVipBtnClick(*welfarePage->vipBtn);
    welfarePage->showFuliOrClose(*welfarePage->fuliBtn);
    gameWindow->layoutIfNeeded();
    const auto& scroll = welfarePage->scrollView;
    // Scrolls to the end of the page. The layout above must come first, because the content height
    // changes with both folds. The lower bound of 0 covers a page shorter than its view: a content
    // of 500 in a view of 600 would otherwise give -100.
    scroll->setContentOffset({0, std::max(0.0, scroll->contentSize().height - scroll->height())});
    advance(1);
    testsupport::screenshot("channel_welfare_page_folded_table_open_text");
}

TEST_F(JVWelfareScreensGuiTest, Activities) {
    showSegment(1);
    base::Value rows = base::Value::array();
    const char* const flags[][2] = {{"热门", "#FF5A5A"}, {"福利", "#6137E7"}, {"新服", "#21B36B"}};
    // Four rows over three flags, so the last row repeats the first flag and its colour. Titles
    // run from 13 down to 10 and dates from the 28th down to the 25th.
    for (int i = 0; i < 4; ++i) {
        rows.push_back({{"post_title", "第" + std::to_string(13 - i) + "期 限时活动：登录领好礼"},
                        {"post_date", "2026-12-" + std::to_string(28 - i)},
                        {"flag", flags[i % 3][0]},
                        {"flag_color", flags[i % 3][1]},
                        {"pic1", ""},
                        {"openurl", "http://channel.test/sdkapicoupon2/Activity/detail?id=1"}});
    }
    replyTo(ChannelPaths::kSdkdetailGameActivity, listsPage(rows, 1, 2));
    advance(1);
    gameWindow->layoutIfNeeded();
    testsupport::screenshot("channel_welfare_activities");
    // A pull to refresh asks for the list again, and the empty answer has to replace the four
    // rows, leaving the page's empty state for the second picture.
    page<JVActivityVC>(1)->tableViewDidTriggerHeaderRefresh();
    replyTo(ChannelPaths::kSdkdetailGameActivity, listsPage(base::Value::array(), 0, 0));
    advance(1);
    gameWindow->layoutIfNeeded();
    testsupport::screenshot("channel_welfare_activities_empty");
}

TEST_F(JVWelfareScreensGuiTest, GiftPacks) {
    showSegment(2);
    // The packs come as a bare array, without status or page numbers. The first has status 1 and a
    // code with its contents; the other two have status 0, no code, and an excerpt with an end
    // date instead.
    replyTo(ChannelPaths::kSdkdetail1Card,
            base::Value::array({{{"id", 801}, {"name", "新手礼包"}, {"status", 1}, {"code", "LB801X7"},
                                 {"card_context", "金币×10000，经验药水×5，初级强化石×10"}, {"excerpt", ""}, {"end_time", ""}},
                                {{"id", 802}, {"name", "新服冲级礼包"}, {"status", 0}, {"code", ""}, {"card_context", ""},
                                 {"excerpt", "新服开启限时领取"}, {"end_time", "2027-03-31"}},
                                {{"id", 803}, {"name", "每日登录礼包"}, {"status", 0}, {"code", ""}, {"card_context", ""},
                                 {"excerpt", "每日登录即可领取"}, {"end_time", "2027-03-31"}}}));
    advance(1);
    gameWindow->layoutIfNeeded();
    testsupport::screenshot("channel_welfare_gift_packs");
}

TEST_F(JVWelfareScreensGuiTest, ServerOpenings) {
    showSegment(3);
    base::Value rows = base::Value::array();
    for (int i = 0; i < 10; ++i) {
        // Servers run from S15 down to S6. The first three rows have status 0 and the other seven
        // status 1, so both looks are in one picture.
        rows.push_back({{"servername", "S" + std::to_string(15 - i) + " 风起云涌"},
                        {"day", "2026-12-" + std::to_string(28 - i)},
                        {"hour", "10:00"},
                        {"status", i < 3 ? 0 : 1}});
    }
    base::Value reply = listsPage(rows, 1, 2);
    // This flag sits at the top level of the reply, beside the list and not inside its rows.
    reply["auto"] = true;
    replyTo(ChannelPaths::kServerLists2, reply);
    advance(1);
    gameWindow->layoutIfNeeded();
    testsupport::screenshot("channel_welfare_servers");
}
