/*
 * Checks how a menu reply's JSON becomes the typed model that two pages read. A table of replies,
 * many of them malformed, goes through the parser and is compared on the header and the first
 * entry. A second test gives the fields distinct values to catch mixed-up keys, and a third goes
 * through the page model table with the sample replies. The common rule is leniency: a wrong type
 * is converted or read as missing, and parsing still yields a model.
 */
#include "props/core/VZResourcesPropsModel.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "devserver/MenuSamples.h"
#include "platform/base/Json.h"
#include "props/core/PropsPageModelTable.h"

// The page model of the resource cabinet (11) and the sponsor VIP props (14), on
// menu replies as the game-service server may send them.

namespace {

// What the pages read of a reply: the header and the first entry.
struct ReplyCase {
    const char* name;
    const char* data;  // the reply's "data" object
    // Counted after parsing, so elements that were dropped are not included.
    size_t entries;
    int64_t dayGiftGet;
    // Empty stands for a key that is missing or null, which the model keeps apart from an empty
    // text.
    std::optional<std::string> menuId;
    // The first entry, when there is one.
    std::optional<std::string> id;
    std::optional<std::string> money;
    // The integers are not optional: a missing or null key gives 0, so a page cannot tell it from
    // a 0 that was sent.
    int64_t isOpen;
    int64_t isBuy;
    int64_t propGet;
    int64_t freeTimes;
};

// The second row traces the conversions: the number 1401 becomes the text "1401", the text "3600"
// the integer 3600, and true becomes 1. In the row with mixed elements, four of the five are no
// objects and are dropped, so entry 113 moves up to be the first.
const ReplyCase kCases[] = {
    {"every field", R"({"id": "1", "menu_id": "11", "day_gift_get": 1, "rule_1": "tip", "menu_info": {"list": [
        {"id": "111", "title": "资源柜1", "rule_content": "r", "money": "30", "prop_img": "/a.png", "game_coin": "300",
         "is_open": 1, "is_buy": 0, "prop_get": 1, "free_times": 0, "welfare_nums": 2, "super_welfare_nums": 3}]}})",
     1, 1, "11", "111", "30", 1, 0, 1, 0},
    {"numbers where texts belong and texts where numbers belong",
     R"({"menu_id": 14, "day_gift_get": "0", "menu_info": {"list": [
        {"id": 1401, "money": 68, "is_open": "0", "is_buy": "1", "prop_get": true, "free_times": "3600"}]}})",
     1, 0, "14", "1401", "68", 0, 1, 1, 3600},
    {"missing integers read as 0", R"({"menu_id": "14", "menu_info": {"list": [{"id": "1402", "money": "6"}]}})", 1, 0,
     "14", "1402", "6", 0, 0, 0, 0},
    {"no menu_info", R"({"menu_id": "11"})", 0, 0, "11", {}, {}, 0, 0, 0, 0},
    {"menu_info that is no object", R"({"menu_id": "11", "menu_info": [1, 2]})", 0, 0, "11", {}, {}, 0, 0, 0, 0},
    {"no list", R"({"menu_id": "11", "menu_info": {}})", 0, 0, "11", {}, {}, 0, 0, 0, 0},
    {"empty list", R"({"menu_id": "11", "menu_info": {"list": []}})", 0, 0, "11", {}, {}, 0, 0, 0, 0},
    {"list that is no array", R"({"menu_id": "11", "menu_info": {"list": {"id": "111"}}})", 0, 0, "11", {}, {}, 0, 0,
     0, 0},
    {"elements that are no objects are left out",
     R"({"menu_id": "11", "menu_info": {"list": ["x", 7, null, [], {"id": "113", "is_buy": 1}]}})", 1, 0, "11", "113",
     {}, 0, 1, 0, 0},
    {"nulls read as missing", R"({"menu_id": null, "day_gift_get": null, "menu_info": {"list": [
        {"id": null, "money": null, "is_open": null, "free_times": null}]}})",
     1, 0, {}, {}, {}, 0, 0, 0, 0},
};

// Folds a missing menu_info, a missing list and an empty list into the same empty result, so the
// table does not distinguish them. It returns a copy, which stays valid without the model.
std::vector<RPList> entriesOf(const VZResourcesPropsModel& model) {
    if (!model.menu_info || !model.menu_info->list) return {};
    return *model.menu_info->list;
}

TEST(VZResourcesPropsModelTest, RepliesGiveTheHeaderAndEntriesThePagesRead) {
    for (const ReplyCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::optional<base::Value> data = base::Json::parse(c.data);
        ASSERT_TRUE(data);
        const VZResourcesPropsModel model = VZResourcesPropsModel::fromJson(*data);
        const std::vector<RPList> entries = entriesOf(model);
        // Must be fatal, because the code below reads entry 0. A failure here ends the whole test,
        // so later rows are not run.
        ASSERT_EQ(entries.size(), c.entries);
        EXPECT_EQ(model.day_gift_get, c.dayGiftGet);
        EXPECT_EQ(model.menu_id, c.menuId);
        // For rows without entries the remaining columns are mere filler and are not compared.
        if (entries.empty()) continue;
        const RPList& entry = entries[0];
        EXPECT_EQ(entry.ID, c.id);
        EXPECT_EQ(entry.money, c.money);
        EXPECT_EQ(entry.is_open, c.isOpen);
        EXPECT_EQ(entry.is_buy, c.isBuy);
        EXPECT_EQ(entry.prop_get, c.propGet);
        EXPECT_EQ(entry.free_times, c.freeTimes);
    }
}

// Header and entry share key names such as id and title. Their values differ here (资源柜 against
// 资源柜1), so reading from the wrong level shows up as a wrong text.
TEST(VZResourcesPropsModelTest, EveryFieldComesFromItsOwnKey) {
    // The parse result is dereferenced without a check, so the literal has to stay valid JSON when
    // it is edited.
    const VZResourcesPropsModel model = VZResourcesPropsModel::fromJson(*base::Json::parse(R"({
        "id": "9", "rule_1": "顶部提示", "rule_2": "赞助规则", "rule_3": "r3", "game_id": "100", "title": "资源柜",
        "role_id": "r-1", "server_id": "s-1", "day_gift_get": 0, "menu_id": "11",
        "menu_info": {"list": [{"id": "111", "title": "资源柜1", "rule_content": "激活后每日可领取", "money": "30",
            "prop_img": "/static/props/111.png", "game_coin": "300", "is_open": 1, "is_buy": 1, "prop_get": 0,
            "free_times": 120, "welfare_nums": 4, "super_welfare_nums": 5,
            "free_items": [{"amount": 2, "desc": "d", "mid": 2001, "bind": 1, "type": 3, "name": "元宝", "icon": "/i/1.png"}],
            "items": [{"amount": 5, "name": "体力", "icon": "/i/2.png"}, {"amount": 1, "name": "金币"}]}]}})"));
    EXPECT_EQ(model.ID, "9");
    EXPECT_EQ(model.rule_1, "顶部提示");
    EXPECT_EQ(model.rule_2, "赞助规则");
    EXPECT_EQ(model.rule_3, "r3");
    EXPECT_EQ(model.game_id, "100");
    EXPECT_EQ(model.title, "资源柜");
    EXPECT_EQ(model.role_id, "r-1");
    EXPECT_EQ(model.server_id, "s-1");
    const std::vector<RPList> entries = entriesOf(model);
    ASSERT_EQ(entries.size(), 1u);
    const RPList& entry = entries[0];
    EXPECT_EQ(entry.title, "资源柜1");
    EXPECT_EQ(entry.rule_content, "激活后每日可领取");
    EXPECT_EQ(entry.prop_img, "/static/props/111.png");
    EXPECT_EQ(entry.game_coin, "300");
    EXPECT_EQ(entry.welfare_nums, 4);
    EXPECT_EQ(entry.super_welfare_nums, 5);
    // Both lists are optional, so this stops the test before either is dereferenced.
    ASSERT_TRUE(entry.free_items && entry.items);
    ASSERT_EQ(entry.free_items->size(), 1u);
    const RPFree_Items& now = (*entry.free_items)[0];
    EXPECT_EQ(now.amount, 2);
    EXPECT_EQ(now.desc, "d");
    // The reply sends the number 2001, but the model holds it as text, unlike amount, bind and
    // type around it.
    EXPECT_EQ(now.mid, "2001");
    EXPECT_EQ(now.bind, 1);
    EXPECT_EQ(now.type, 3);
    EXPECT_EQ(now.name, "元宝");
    EXPECT_EQ(now.icon, "/i/1.png");
    ASSERT_EQ(entry.items->size(), 2u);  // in reply order
    EXPECT_EQ((*entry.items)[0].name, "体力");
    EXPECT_EQ((*entry.items)[1].name, "金币");
    // The second item has no icon key, which must give an empty optional and not an empty text.
    EXPECT_FALSE((*entry.items)[1].icon);
}

TEST(VZResourcesPropsModelTest, TheMenuTableBuildsItForTheCabinetAndTheSponsorProps) {
    for (const char* menuId : {"11", "14"}) {
        SCOPED_TRACE(menuId);
        // The table returns the page model by a common base. The cast gives null if the menu id is
        // mapped to another model type, and the assertion then stops before any field is read.
        auto model = std::dynamic_pointer_cast<VZResourcesPropsModel>(
            PropsPageModelTable::build(menuId, MenuSamples::data(menuId)));
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->menu_id, menuId);
        const std::vector<RPList> entries = entriesOf(*model);
        // The samples differ in length, 4 entries for menu 11 and 5 for 14. Both have the four
        // that are read by index below, so shortening a sample breaks this test.
        ASSERT_EQ(entries.size(), std::string(menuId) == "11" ? 4u : 5u);
        EXPECT_EQ(entries[0].is_open, 1);
        EXPECT_EQ(entries[1].is_buy, 1);
        EXPECT_EQ(entries[2].free_times, 3600);
        // Entry ids are the menu id followed by the position counted from 1: the fourth is "114"
        // for menu 11 and "144" for 14.
        EXPECT_EQ(entries[3].ID, std::string(menuId) + "4");
        EXPECT_EQ(entries[3].prop_get, 1);
        EXPECT_TRUE(entries[3].free_items && entries[3].items);
    }
}

}  // namespace
