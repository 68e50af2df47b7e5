/*
 * Feeds JSON replies to the fromJson mappers of the props models and checks what each field holds
 * afterwards. Scalars are converted to the field's own kind, while a value of the wrong shape
 * leaves an optional field unset and is skipped inside an array. The tests go from sparse replies
 * through mixed-up types to the nested shapes of the online time, question and time limit models.
 */
#include <gtest/gtest.h>

#include "platform/base/Json.h"
#include "props/core/VZJHPropsModel.h"
#include "props/core/VZJHQuestionAireModel.h"
#include "props/core/VZOnlineTimeModel.h"
#include "props/core/VZTimeLimitGiftModel.h"

// The shared page models and the mapper's rules, on replies as servers send them.

TEST(PropsPageModelsTest, ARowWithOnlyIdAndTitle) {
    // The id is sent as a number and the field holds text, so 21 has to come back as "21".
    const List row = List::fromJson({{"id", 21}, {"title", "问卷调查"}});
    EXPECT_EQ(row.ID, "21");
    EXPECT_EQ(row.title, "问卷调查");
    EXPECT_FALSE(row.good_id || row.money || row.pay_money || row.good_name || row.good_desc || row.content ||
                 row.total_money || row.items);
    // These fields are plain numbers, not optionals, so a key the reply leaves out reads as 0.
    EXPECT_EQ(row.lost_time + row.is_buy + row.refresh_time + row.is_get + row.is_open, 0);
}

TEST(PropsPageModelsTest, EmptyAndMissingContentStayEmpty) {
    const VZJHPropsModel empty = VZJHPropsModel::fromJson(base::Value::object());
    EXPECT_FALSE(empty.rule_1 || empty.rule_2 || empty.rule_3 || empty.ID || empty.game_id || empty.title ||
                 empty.role_id || empty.menu_id || empty.server_id || empty.menu_info);
    EXPECT_EQ(empty.day_gift_get, 0);  // today's daily gift still to be claimed

    // A menu_info without a list keeps the list unset, which callers can tell apart from a list
    // that was sent empty.
    const VZJHPropsModel noList = VZJHPropsModel::fromJson({{"menu_info", {{"get_nums", "3"}}}});
    ASSERT_TRUE(noList.menu_info);
    EXPECT_EQ(noList.menu_info->get_nums, 3);
    EXPECT_FALSE(noList.menu_info->list);

    // Not an object, or not JSON at all: nothing is filled.
    for (const base::Value& data : {base::Value("x"), base::Value::array({1}), base::Value()}) {
        EXPECT_FALSE(VZJHPropsModel::fromJson(data).menu_id) << data.dump();
    }
}

TEST(PropsPageModelsTest, FieldsTakeTheirKindWhateverTheReplySent) {
    // Almost every value here has another type than its field, to pin down the conversions checked
    // below.
    const base::Value data = *base::Json::parse(R"({
        "id": 7, "title": null, "menu_id": "7", "day_gift_get": "1", "rule_1": ["x"], "server_id": true,
        "menu_info": {"get_nums": 2.9, "total_money": 128.5,
                      "list": [{"good_id": 701, "lost_time": "3600s", "is_buy": true, "items": [
                                  {"amount": "5", "name": "元宝", "mid": 2000}, "junk", [1], null]},
                               "not a row", 5, {"good_id": "702", "items": {"amount": 1}}]}
    })");
    const VZJHPropsModel model = VZJHPropsModel::fromJson(data);
    EXPECT_EQ(model.ID, "7");
    EXPECT_FALSE(model.title);
    EXPECT_FALSE(model.rule_1);
    // A truth value becomes "1" in a text field and 1 in a number field, as is_buy shows further
    // down.
    EXPECT_EQ(model.server_id, "1");
    EXPECT_EQ(model.day_gift_get, 1);
    ASSERT_TRUE(model.menu_info && model.menu_info->list);
    // The fraction is cut, not rounded: 2.9 gives 2. A text field keeps it, so 128.5 stays
    // "128.5".
    EXPECT_EQ(model.menu_info->get_nums, 2);
    EXPECT_EQ(model.menu_info->total_money, "128.5");
    const std::vector<List>& rows = *model.menu_info->list;
    // Of the four entries the text and the number 5 are dropped, and the two objects keep their
    // order.
    ASSERT_EQ(rows.size(), 2u);  // only the objects
    EXPECT_EQ(rows[0].good_id, "701");
    // The leading digits count and the trailing "s" is ignored.
    EXPECT_EQ(rows[0].lost_time, 3600);
    EXPECT_EQ(rows[0].is_buy, 1);
    ASSERT_TRUE(rows[0].items);
    ASSERT_EQ(rows[0].items->size(), 1u);
    EXPECT_EQ((*rows[0].items)[0].amount, 5);
    EXPECT_EQ((*rows[0].items)[0].mid, "2000");
    EXPECT_FALSE(rows[1].items);  // an object where an array belongs
}

TEST(PropsPageModelsTest, SingleObjectsAndTextArraysOfTheOtherKinds) {
    const VZOnlineTimeModel online = VZOnlineTimeModel::fromJson(*base::Json::parse(R"({
        "menu_info": {"list": [{"tid": "801", "pay_rules": [{"is_open": 1, "items": {"name": "元宝", "amount": 3}},
                                                             {"items": [{"name": "not one object"}]}]}]}})"));
    ASSERT_TRUE(online.menu_info && online.menu_info->list);
    // In a pay rule, items is one object and not an array. The second rule sends an array there,
    // so its items stay unset, but the rule itself still counts and the size is 2.
    const auto& cells = *(*online.menu_info->list)[0].pay_rules;
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0].items->name, "元宝");
    EXPECT_FALSE(cells[1].items);

    const QuestionModel question = QuestionModel::fromJson(*base::Json::parse(
        R"({"id": 3, "answerArr": ["A", 2, null, {"x": 1}], "options": [{"content": "A", "isSelected": true}]})"));
    // Numbers turn into text and keep their place; the null and the object have no text form here
    // and are left out, so four elements become two.
    EXPECT_EQ(question.answerArr, (std::vector<std::string>{"A", "2"}));
    ASSERT_TRUE(question.options);
    EXPECT_TRUE((*question.options)[0].isSelected);

    const VZTimeLimitGiftModel gifts = VZTimeLimitGiftModel::fromJson(
        *base::Json::parse(R"({"menu_info": {"refresh_time": 30.5, "list": [{"optional_gift": [{"name": "石"}]}]}})"));
    const TLList& pack = (*gifts.menu_info->list)[0];
    EXPECT_EQ(gifts.menu_info->refresh_time, "30.5");
    // The gift sends just a name, so its state falls back to 0.
    EXPECT_EQ((*pack.optional_gift)[0].state, 0);
    EXPECT_FALSE(pack.temporaryDic);
}
