#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "devserver/MenuSamples.h"
#include "platform/base/UserDefaults.h"
#include "props/core/VZBugTurnTableModel.h"
#include "props/core/VZHolidayGiftModel.h"
#include "props/core/VZJHInfiniteRechargeModel.h"
#include "props/core/VZJHLuckFlopModel.h"
#include "props/core/VZJHPropsGiftsViewModel.h"
#include "props/core/VZJHPropsModel.h"
#include "props/core/VZOnlineTimeModel.h"
#include "props/core/VZResourcesPropsModel.h"
#include "props/core/VZSuperTurnTableModel.h"
#include "props/core/VZTimeLimitGiftModel.h"
#include "props/core/VZTotalChargeModel.h"
#include "props/core/VZTurnTablePropsModel.h"
#include "tests/support/PlatformTest.h"

namespace {

// The page model of the menu when it is of the kind Model.
template <class Model>
std::shared_ptr<Model> modelOf(const VZJHPropsGiftsViewModel& viewModel, const std::string& menuId) {
    auto found = viewModel.mDict().find(menuId);
    return found == viewModel.mDict().end() ? nullptr : std::dynamic_pointer_cast<Model>(found->second);
}

}  // namespace

class VZJHPropsGiftsViewModelMappingTest : public testsupport::PlatformTest {
protected:
    std::shared_ptr<VZJHPropsGiftsViewModel> viewModel_ = std::make_shared<VZJHPropsGiftsViewModel>();
};

TEST_F(VZJHPropsGiftsViewModelMappingTest, EveryMenuKindMapsToItsPageModel) {
    // Each menu's sample reply, and what its page reads first from its own model.
    struct Case {
        const char* menuId;
        std::function<void(const VZJHPropsGiftsViewModel&)> check;
    };
    const Case cases[] = {
        {"2", [](const VZJHPropsGiftsViewModel& vm) { auto m = modelOf<VZTimeLimitGiftModel>(vm, "2"); ASSERT_TRUE(m);
              EXPECT_EQ(m->menu_info->refresh_time, "86400");
              EXPECT_EQ((*(*m->menu_info->list)[0].optional_gift).size(), 4u); }},
        {"3", [](const VZJHPropsGiftsViewModel& vm) { auto m = modelOf<VZJHPropsModel>(vm, "3"); ASSERT_TRUE(m);
              EXPECT_EQ((*m->menu_info->list)[1].ID, "32");
              EXPECT_EQ(m->menu_info->total_money, "260"); }},
        {"4", [](const VZJHPropsGiftsViewModel& vm) { auto m = modelOf<VZJHPropsModel>(vm, "4"); ASSERT_TRUE(m);
              EXPECT_EQ((*m->menu_info->list)[0].is_buy, 1);
              EXPECT_EQ((*m->menu_info->list)[3].refresh_time, 10800); }},
        {"5", [](const VZJHPropsGiftsViewModel& vm) { ASSERT_TRUE(modelOf<VZJHPropsModel>(vm, "5")); }},
        {"6", [](const VZJHPropsGiftsViewModel& vm) { auto m = modelOf<VZTotalChargeModel>(vm, "6"); ASSERT_TRUE(m);
              const TCList& activity = (*m->menu_info->list)[2];
              EXPECT_EQ(activity.refresh_time, 259200);
              EXPECT_EQ((*activity.list)[5].full_id, "636");
              EXPECT_EQ((*(*activity.list)[0].items).size(), 4u); }},
        {"7", [](const VZJHPropsGiftsViewModel& vm) { auto m = modelOf<VZJHPropsModel>(vm, "7"); ASSERT_TRUE(m);
              EXPECT_EQ((*m->menu_info->list)[1].lost_time, 14400);
              EXPECT_EQ((*m->menu_info->list)[1].good_name, "限购礼包2"); }},
        {"8", [](const VZJHPropsGiftsViewModel& vm) { auto m = modelOf<VZOnlineTimeModel>(vm, "8"); ASSERT_TRUE(m);
              EXPECT_EQ(m->menu_info->horizontal_title->size(), 5u);
              const OTMenu_InfoList& row = (*m->menu_info->list)[7];
              EXPECT_EQ(row.online_times, "240");
              EXPECT_EQ((*row.pay_rules)[4].items->amount, 40); }},
        {"9", [](const VZJHPropsGiftsViewModel& vm) { auto m = modelOf<VZJHPropsModel>(vm, "9"); ASSERT_TRUE(m);
              EXPECT_EQ((*m->menu_info->list)[0].ID, "211"); }},
        {"10", [](const VZJHPropsGiftsViewModel& vm) { auto m = modelOf<VZHolidayGiftModel>(vm, "10"); ASSERT_TRUE(m);
               EXPECT_EQ(m->menu_info->list->title, "元旦快乐");
               EXPECT_EQ((*m->menu_info->list->prop_list)[3].total_money, "272"); }},
        {"11", [](const VZJHPropsGiftsViewModel& vm) { auto m = modelOf<VZResourcesPropsModel>(vm, "11"); ASSERT_TRUE(m);
               const RPList& entry = (*m->menu_info->list)[2];
               EXPECT_EQ(entry.free_times, 3600);
               EXPECT_EQ(entry.free_items->size(), 2u);
               EXPECT_EQ(entry.items->size(), 3u); }},
        {"12", [](const VZJHPropsGiftsViewModel& vm) { auto m = modelOf<VZTurnTablePropsModel>(vm, "12"); ASSERT_TRUE(m);
               EXPECT_EQ(m->menu_info->items->size(), 8u);
               EXPECT_EQ(m->menu_info->rare_items->name, "高级宝箱"); }},
        {"13", [](const VZJHPropsGiftsViewModel& vm) { auto m = modelOf<VZSuperTurnTableModel>(vm, "13"); ASSERT_TRUE(m);
               EXPECT_EQ(m->menu_info->select_extra_items->mid, "2006");
               EXPECT_EQ(m->menu_info->super_welfare_nums_use, 4); }},
        {"14", [](const VZJHPropsGiftsViewModel& vm) { auto m = modelOf<VZResourcesPropsModel>(vm, "14"); ASSERT_TRUE(m);
               EXPECT_EQ((*m->menu_info->list)[0].ID, "141"); }},
        {"15", [](const VZJHPropsGiftsViewModel& vm) { auto m = modelOf<VZBugTurnTableModel>(vm, "15"); ASSERT_TRUE(m);
               const BTList& list = *m->menu_info->list;
               EXPECT_EQ(list.bugs_nums, 2);
               EXPECT_FALSE((*list.rules)[0].online_times);  // granted at once
               EXPECT_EQ((*list.rules)[3].online_times, "90"); }},
        {"18", [](const VZJHPropsGiftsViewModel& vm) { auto m = modelOf<VZJHPropsModel>(vm, "18"); ASSERT_TRUE(m);
               EXPECT_EQ((*m->menu_info->list)[2].pay_money, "1944"); }},
        {"19", [](const VZJHPropsGiftsViewModel& vm) { auto m = modelOf<VZJHLuckFlopModel>(vm, "19"); ASSERT_TRUE(m);
               EXPECT_EQ(m->menu_info->coin->bj_coin, 2);
               EXPECT_EQ(m->menu_info->config->zz_items_curr->amount, 10);
               EXPECT_EQ((*m->menu_info->config->online_time_rules)[2].is_get, 2);
               EXPECT_EQ((*m->menu_info->list)[1].title, "至尊令牌"); }},
        {"20", [](const VZJHPropsGiftsViewModel& vm) { auto m = modelOf<VZJHInfiniteRechargeModel>(vm, "20"); ASSERT_TRUE(m);
               const IRConfig& config = *m->menu_info->config;
               EXPECT_EQ(config.money_list, (std::vector<std::string>{"6", "30", "68", "128", "328", "648", "998"}));
               EXPECT_EQ(config.select_money, 68);
               EXPECT_EQ((*config.pay_rules)[2].total_money, 300); }},
    };
    ASSERT_EQ(std::size(cases), MenuSamples::menuIds().size());
    for (const Case& c : cases) {
        viewModel_->setEventDataModelWithID(c.menuId, MenuSamples::data(c.menuId));
        const auto stored = viewModel_->mDict().find(c.menuId);
        ASSERT_NE(stored, viewModel_->mDict().end()) << c.menuId;
        EXPECT_EQ(stored->second->menu_id, c.menuId);
        SCOPED_TRACE(c.menuId);
        c.check(*viewModel_);
    }
    EXPECT_EQ(viewModel_->mDict().size(), std::size(cases));
}

TEST_F(VZJHPropsGiftsViewModelMappingTest, MenusWithoutAPageStoreNothing) {
    viewModel_->setEventDataModelWithID("7", MenuSamples::data("7"));
    for (const char* id : {"1", "16", "17", "21", "99", "0", "-3", "abc", ""}) {
        viewModel_->setEventDataModelWithID(id, MenuSamples::data("7"));
    }
    ASSERT_EQ(viewModel_->mDict().size(), 1u);
    EXPECT_TRUE(modelOf<VZJHPropsModel>(*viewModel_, "7"));
}

TEST_F(VZJHPropsGiftsViewModelMappingTest, ReloadingAMenuReplacesOnlyItsEntry) {
    viewModel_->setEventDataModelWithID("7", MenuSamples::data("7"));
    viewModel_->setEventDataModelWithID("2", MenuSamples::data("2"));
    base::Value changed = MenuSamples::data("7");
    changed["title"] = "新标题";
    viewModel_->setEventDataModelWithID("7", changed);
    EXPECT_EQ(viewModel_->mDict().size(), 2u);
    EXPECT_EQ(modelOf<VZJHPropsModel>(*viewModel_, "7")->title, "新标题");
    EXPECT_TRUE(modelOf<VZTimeLimitGiftModel>(*viewModel_, "2"));
}

TEST_F(VZJHPropsGiftsViewModelMappingTest, DayWelfareTakesTheStoredExtraMenusAsItsRows) {
    base::Value server = MenuSamples::data("9");
    server["menu_info"]["list"] = base::Value::array({{{"id", "1"}, {"title", "服务器的行"}}});
    struct Case {
        const char* name;
        base::Value stored;  // null: nothing stored
        std::vector<std::string> ids;
    };
    const base::Value extra = base::Value::array({{{"id", "211"}, {"title", "每日福利"}, {"menu_id", "9"}, {"menu_name", "福利"}},
                                                  {{"id", 21}, {"title", "问卷调查"}, {"menu_id", "9"}}});
    const Case cases[] = {
        {"stored array", extra, {"211", "21"}},
        {"stored JSON text", base::Value(extra.dump()), {"211", "21"}},
        {"empty", base::Value::array(), {"1"}},
        {"nothing", base::Value(), {"1"}},
        {"no objects", base::Value::array({"211", 21}), {"1"}},
    };
    for (const Case& c : cases) {
        base::UserDefaults::standard().setObject(VZJHPropsGiftsViewModel::kExtraMenuArray, c.stored);
        viewModel_->setEventDataModelWithID("9", server);
        std::vector<std::string> ids;
        for (const List& row : *modelOf<VZJHPropsModel>(*viewModel_, "9")->menu_info->list) ids.push_back(row.ID.value_or("-"));
        EXPECT_EQ(ids, c.ids) << c.name;
    }
    base::UserDefaults::standard().setObject(VZJHPropsGiftsViewModel::kExtraMenuArray, extra);
    base::Value noContent = server;
    noContent.erase("menu_info");
    viewModel_->setEventDataModelWithID("9", noContent);
    EXPECT_FALSE(modelOf<VZJHPropsModel>(*viewModel_, "9")->menu_info);
}
