/*
 * Paints the day-welfare and questionnaire pages state by state from canned replies and takes a
 * screenshot of each state. The free functions build the replies, which a test hands to
 * answerPaths before it binds a page, so that they are in place when the page asks. The test then
 * shows the cell class of its orientation, binds it as a PropsPageCell, drains, and drives it by
 * taps and direct calls. Within one page the steps build on one another, so their order matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/base/Json.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"
#include "props/gifts/PropsDayWelfare.h"
#include "props/gifts/VZDayChildBtn.h"
#include "props/gifts/VZDayWelfareCell.h"
#include "props/gifts/VZJHExchangeGiftView.h"
#include "props/gifts/VZJHShopGiftCoinCell.h"
#include "props/gifts/VZPorDayWelfareCell.h"
#include "props/privilege/PropsQuestionnaire.h"
#include "props/privilege/VZPorQuestionnAireCell.h"
#include "props/privilege/VZQuestionnAireCell.h"
#include "tests/props/support/PropsWidgetTest.h"
#include "tests/support/UiTest.h"

namespace {

base::Value ok(const base::Value& data) { return {{"code", 200}, {"msg", "ok"}, {"data", data}}; }

// Names repeat after four and amounts rise by ten, so prizes(3) gives 元宝 10, 金币 20 and 强化石 30.
base::Value prizes(int count) {
    static const char* const names[] = {"元宝", "金币", "强化石", "经验丹"};
    base::Value list = base::Value::array();
    for (int i = 0; i < count; ++i) list.push_back({{"name", names[i % 4]}, {"amount", 10 * (i + 1)}, {"icon", ""}, {"desc", "道具"}});
    return list;
}

// What the game-service server answers the day-welfare page.
std::map<std::string, base::Value> welfareReplies() {
    base::Value stages = base::Value::array();
    const int statuses[] = {2, 1, 0, 0};
    // The four stages carry statuses 2, 1, 0 and 0, so one page covers three status values; the
    // fourth has its own title instead of the numbered one.
    for (int i = 0; i < 4; ++i) {
        stages.push_back({{"gift_id", std::to_string(i + 1)}, {"gift_status", statuses[i]},
                          {"gift_title", i == 3 ? std::string("豪华礼包") : "第" + std::to_string(i + 1) + "天签到"},
                          {"gift_desc", "签到可获得平台币"}});
    }
    base::Value gifts = base::Value::array();
    for (int i = 0; i < 3; ++i) {
        gifts.push_back({{"id", std::to_string(i + 1)}, {"status", i == 0 ? 1 : 0},
                         {"title", "平台币礼包" + std::to_string(i + 1)}, {"coins", std::to_string(50 * (i + 1))},
                         {"items", prizes(i + 2)}});
    }
    base::Value games = base::Value::array();
    const char* const names[] = {"仙侠奇缘", "王城霸业", "萌宠大冒险"};
    // The last game has an empty ios_down_url, so the list also covers a game without a download
    // address.
    for (int i = 0; i < 3; ++i) {
        games.push_back({{"id", std::to_string(3001 + i)}, {"game_name", names[i]}, {"game_bigico", ""},
                         {"game_introduction", "平台推荐的精品游戏，快来一起玩吧。"},
                         {"ios_down_url", i == 2 ? "" : "https://apps.example.test/game"}});
    }
    return {{"/shop/coins", ok({{"coins", "120"}, {"gift", stages}})},
            {"/shop/gift", ok(gifts)},
            {"/plat/256/1001", ok(games)}};
}

// Numbers 1 to 3 give that step's questions with status "0". Number 4 is the finished
// questionnaire: it falls into the last branch for its list, steps is capped at "3", and status
// becomes "1". The contents of a question is a string holding JSON text, not an array.
base::Value step(int number) {
    base::Value list = base::Value::array();
    if (number == 1) {
        list.push_back({{"id", "11"}, {"title", "您的年龄段？"}, {"types", "1"},
                        {"contents", R"(["18岁以下","18-25岁","26-35岁","35岁以上"])"}});
        list.push_back({{"id", "12"}, {"title", "您喜欢哪些玩法？"}, {"types", "2"},
                        {"contents", R"(["转盘","翻牌","限时礼包","累计充值"])"}});
    } else if (number == 2) {
        list.push_back({{"id", "21"}, {"title", "您对本游戏的建议"}, {"types", "4"}, {"contents", "[]"}});
    } else {
        list.push_back({{"id", "31"}, {"title", "收件人"}, {"types", "3"}, {"contents", "[]"}});
        list.push_back({{"id", "32"}, {"title", "联系电话"}, {"types", "3"}, {"contents", "[]"}});
    }
    return ok({{"themeId", "1"}, {"title", "玩家问卷"}, {"contents", "完成问卷即可领取礼包，感谢您的参与。"},
               {"steps", std::to_string(number > 3 ? 3 : number)}, {"status", number > 3 ? "1" : "0"},
               {"rules", "每位玩家仅可参与一次。"}, {"questionTitle", "基本信息"}, {"questionContent", "请如实填写"},
               {"list", list}});
}

// The day-welfare and questionnaire pages on the key window with sample replies,
// each state painted, in both orientations.
class PropsWelfarePagesGuiTest : public testsupport::PropsWidgetTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        PropsWidgetTest::SetUp();
        if (!landscape()) turnToPortrait();
        base::UserDefaults::standard().setObject(
            "kextraMenuArray", base::Value::array({{{"id", "211"}, {"title", "Vozu商城"}}, {{"id", "21"}, {"title", "问卷调查"}}}));
    }
    static bool landscape() { return GetParam(); }
    // The suffix keeps the screenshots of the two runs apart, as in
    // props_day_welfare_shop_portrait.
    static std::string name(const std::string& stem) { return stem + (landscape() ? "_landscape" : "_portrait"); }
    // Returns the concrete page type, since the tests need its own accessor, welfare() or
    // questionnaire(), before they go on with it as a PropsPageCell. The role is set here, ahead
    // of the bind that follows in the test.
    template <typename Page>
    std::shared_ptr<Page> show() {
        auto page = std::make_shared<Page>();
        page->setFrame(landscape() ? ui::DesignScale::L(ui::Rect{100, 0, 545, 367}) : ui::DesignScale::P(ui::Rect{0, 80, 375, 525}));
        page->setBackgroundColor(ui::Color::rgb(255, 248, 232));
        window_->addSubview(page);
        page->setUserInfo(role());
        return page;
    }
    static PropsPageCell::MenuModels menu9() {
        return {{"9", std::make_shared<VZJHPropsModel>(VZJHPropsModel::fromJson(
                          {{"menu_id", "9"}, {"rule_1", "每日签到领取Vozu币，可在Vozu商城兑换道具"},
                           {"rule_2", "签到三天可领取豪华礼包，Vozu币可兑换本游戏道具。"}}))}};
    }
};

TEST_P(PropsWelfarePagesGuiTest, TheDayWelfarePageInEachState) {
    answerPaths(welfareReplies());
    std::shared_ptr<PropsPageCell> page;
    std::shared_ptr<PropsDayWelfare> welfare;
    if (landscape()) {
        auto cell = show<VZDayWelfareCell>();
        welfare = cell->welfare();
        page = cell;
    } else {
        auto cell = show<VZPorDayWelfareCell>();
        welfare = cell->welfare();
        page = cell;
    }
    page->binDataWithEvent("9", menu9(), 0);
    drain();
    ASSERT_EQ(welfare->listArray().size(), 3u);
    testsupport::screenshot(name("props_day_welfare_games"));
    // Index 3 corresponds to the last of the four sample stages, the one titled 豪华礼包 with status
    // 0.
    testsupport::tap(welfare->numsArray()[3]);
    testsupport::screenshot(name("props_day_welfare_stage_tip"));
    advance(3);
    testsupport::tap(welfare->shopBtn());
    ASSERT_FALSE(welfare->tableView()->isHidden());
    testsupport::screenshot(name("props_day_welfare_shop"));
    // Lays the table out now so that its cells exist when one is looked up. A missing cell or one
    // of another type makes the cast null, and the ASSERT ends the test before row is used.
    welfare->tableView()->layoutIfNeeded();
    auto row = std::dynamic_pointer_cast<VZJHShopGiftCoinCell>(welfare->tableView()->cellForRowAtIndexPath({0, 1}));
    ASSERT_TRUE(row);
    testsupport::tap(row->getBtn());
    ASSERT_EQ(onWindow<VZJHExchangeGiftView>().size(), 1u);
    testsupport::screenshot(name("props_day_welfare_exchange"));
    // Dismissed and drained first, so that the rules are painted without the exchange view.
    onWindow<VZJHExchangeGiftView>()[0]->dissmiss();
    drain();
    welfare->voucherRuleClick();
    testsupport::screenshot(name("props_day_welfare_rules"));
}

TEST_P(PropsWelfarePagesGuiTest, TheQuestionnaireInEachState) {
    // Each pass makes a fresh page: 1 shows the choices, 2 the free text, 3 the form, 4 the
    // completed state. A failing ASSERT ends the whole test, so later passes are then not run.
    for (int number : {1, 2, 3, 4}) {
        answerPaths({{"/api/v1/question/list", step(number)}});
        std::shared_ptr<PropsPageCell> page;
        std::shared_ptr<PropsQuestionnaire> questionnaire;
        if (landscape()) {
            auto cell = show<VZQuestionnAireCell>();
            questionnaire = cell->questionnaire();
            page = cell;
        } else {
            auto cell = show<VZPorQuestionnAireCell>();
            questionnaire = cell->questionnaire();
            page = cell;
        }
        page->binDataWithEvent("9", {}, 1);
        drain();
        if (number == 1) {
            // Picks the second option of the single choice, 18-25岁. Once kNextDelay has passed the
            // multiple-choice question is up, and the taps on 0 and 2 mark 转盘 and 限时礼包 there.
            questionnaire->option_tap(1);
            testsupport::screenshot(name("props_questionnaire_choice"));
            advance(PropsQuestionnaire::kNextDelay);
            questionnaire->option_tap(0);
            questionnaire->option_tap(2);
            testsupport::screenshot(name("props_questionnaire_multiple"));
        } else if (number == 2) {
            ASSERT_TRUE(questionnaire->answerTextView());
            questionnaire->answerTextView()->becomeFirstResponder();
            advance(1);
            testsupport::screenshot(name("props_questionnaire_free_text"));
            questionnaire->textViewHandleSend();
            advance(1);
        } else if (number == 3) {
            EXPECT_FALSE(questionnaire->informationScroll()->isHidden());
            testsupport::screenshot(name("props_questionnaire_form"));
        } else {
            testsupport::screenshot(name("props_questionnaire_completed"));
        }
        // Taken off the window so that the next pass paints its own page alone.
        page->removeFromSuperview();
    }
}

// The parameter true means landscape; the generated name ends the test's name, as in
// TheQuestionnaireInEachState/Landscape.
INSTANTIATE_TEST_SUITE_P(Orientations, PropsWelfarePagesGuiTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Landscape" : "Portrait";
                         });

}  // namespace
