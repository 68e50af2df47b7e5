/*
 * Checks how replies for menu pages become typed models stored by menu id, and how the other page
 * requests are built and answered. The mapping tests hand sample data straight to the view model
 * and read its dictionary. The request tests make a call, inspect what the loader was sent, feed
 * it a reply, and drain the queue before they compare what the callbacks recorded. Callbacks write
 * into locals of the test, so the drain has to happen while those locals still exist.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "devserver/MenuSamples.h"
#include "platform/base/Dispatch.h"
#include "platform/base/Json.h"
#include "platform/base/Percent.h"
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
#include "props/core/VZJHProgressView.h"
#include "tests/props/support/PropsTest.h"
#include "tests/props/support/PropsSignedForms.h"
#include "tests/support/PlatformTest.h"

namespace {

// The page model of the menu when it is of the kind Model.
template <class Model>
std::shared_ptr<Model> modelOf(const VZJHPropsGiftsViewModel& viewModel, const std::string& menuId) {
    // A missing entry and an entry of another model type both give null, so one ASSERT_TRUE on the
    // result covers both.
    auto found = viewModel.mDict().find(menuId);
    return found == viewModel.mDict().end() ? nullptr : std::dynamic_pointer_cast<Model>(found->second);
}

// The failure block of a load whose failure a test does not look at.
const auto ignored = [](const std::optional<std::string>&) {};

}  // namespace

// Needs no loader or window, since these tests call the mapping step directly with data that a
// reply would carry.
class VZJHPropsGiftsViewModelMappingTest : public testsupport::PlatformTest {
protected:
    // GoogleTest builds a new fixture object for each test, so the dictionary starts empty every
    // time.
    std::shared_ptr<VZJHPropsGiftsViewModel> viewModel_ = std::make_shared<VZJHPropsGiftsViewModel>();
};

TEST_F(VZJHPropsGiftsViewModelMappingTest, EveryMenuKindMapsToItsPageModel) {
    // Each menu's sample reply, and what its page reads first from its own model.
    struct Case {
        const char* menuId;
        // Returns void because the ASSERT macros need that. A failed ASSERT leaves only this
        // check, and the loop goes on to the next menu.
        std::function<void(const VZJHPropsGiftsViewModel&)> check;
    };
    // Several menus share a model class: 3, 4, 5, 7, 9 and 18 use VZJHPropsModel, while 11 and 14
    // use VZResourcesPropsModel. The values read in each row therefore also show that the right
    // sample was parsed, not just the right type.
    const Case cases[] = {
        {"2",
         [](const VZJHPropsGiftsViewModel& vm) {
             auto m = modelOf<VZTimeLimitGiftModel>(vm, "2");
             ASSERT_TRUE(m);
             // This refresh_time belongs to the menu and is text; the one in the rows of menus 4
             // and 6 is a number, so the expected values differ in type.
             EXPECT_EQ(m->menu_info->refresh_time, "86400");
             // Nested members may be absent and are read here without a check, so the sample has
             // to keep a first row with its optional_gift.
             EXPECT_EQ((*(*m->menu_info->list)[0].optional_gift).size(), 4u);
         }},
        {"3",
         [](const VZJHPropsGiftsViewModel& vm) {
             auto m = modelOf<VZJHPropsModel>(vm, "3");
             ASSERT_TRUE(m);
             EXPECT_EQ((*m->menu_info->list)[1].ID, "32");
             EXPECT_EQ(m->menu_info->total_money, "260");
         }},
        {"4",
         [](const VZJHPropsGiftsViewModel& vm) {
             auto m = modelOf<VZJHPropsModel>(vm, "4");
             ASSERT_TRUE(m);
             EXPECT_EQ((*m->menu_info->list)[0].is_buy, 1);
             EXPECT_EQ((*m->menu_info->list)[3].refresh_time, 7200);
         }},
        {"5", [](const VZJHPropsGiftsViewModel& vm) { ASSERT_TRUE(modelOf<VZJHPropsModel>(vm, "5")); }},
        {"6",
         [](const VZJHPropsGiftsViewModel& vm) {
             auto m = modelOf<VZTotalChargeModel>(vm, "6");
             ASSERT_TRUE(m);
             // Three levels deep: the menu's list holds activities, an activity's list holds its
             // steps, and a step holds items. The indexes pick the third activity and its sixth
             // and first steps.
             const TCList& activity = (*m->menu_info->list)[2];
             EXPECT_EQ(activity.refresh_time, 259200);
             EXPECT_EQ((*activity.list)[5].full_id, "636");
             EXPECT_EQ((*(*activity.list)[0].items).size(), 4u);
         }},
        {"7",
         [](const VZJHPropsGiftsViewModel& vm) {
             auto m = modelOf<VZJHPropsModel>(vm, "7");
             ASSERT_TRUE(m);
             EXPECT_EQ((*m->menu_info->list)[1].lost_time, 14400);
             EXPECT_EQ((*m->menu_info->list)[1].good_name, "限购礼包2");
         }},
        {"8",
         [](const VZJHPropsGiftsViewModel& vm) {
             auto m = modelOf<VZOnlineTimeModel>(vm, "8");
             ASSERT_TRUE(m);
             EXPECT_EQ(m->menu_info->horizontal_title->size(), 5u);
             const OTMenu_InfoList& row = (*m->menu_info->list)[7];
             EXPECT_EQ(row.online_times, "240");
             EXPECT_EQ((*row.pay_rules)[4].items->amount, 40);
         }},
        {"9",
         [](const VZJHPropsGiftsViewModel& vm) {
             auto m = modelOf<VZJHPropsModel>(vm, "9");
             ASSERT_TRUE(m);
             EXPECT_EQ((*m->menu_info->list)[0].ID, "211");
         }},
        {"10",
         [](const VZJHPropsGiftsViewModel& vm) {
             auto m = modelOf<VZHolidayGiftModel>(vm, "10");
             ASSERT_TRUE(m);
             // In this menu list is a single object with its own title, and the rows sit one level
             // lower in prop_list.
             EXPECT_EQ(m->menu_info->list->title, "元旦快乐");
             EXPECT_EQ((*m->menu_info->list->prop_list)[3].total_money, "272");
         }},
        {"11",
         [](const VZJHPropsGiftsViewModel& vm) {
             auto m = modelOf<VZResourcesPropsModel>(vm, "11");
             ASSERT_TRUE(m);
             const RPList& entry = (*m->menu_info->list)[2];
             EXPECT_EQ(entry.free_times, 3600);
             // Free and paid items are separate lists of different lengths, so a mix-up of the two
             // would show in the sizes.
             EXPECT_EQ(entry.free_items->size(), 2u);
             EXPECT_EQ(entry.items->size(), 3u);
         }},
        {"12",
         [](const VZJHPropsGiftsViewModel& vm) {
             auto m = modelOf<VZTurnTablePropsModel>(vm, "12");
             ASSERT_TRUE(m);
             EXPECT_EQ(m->menu_info->items->size(), 8u);
             EXPECT_EQ(m->menu_info->rare_items->name, "高级宝箱");
         }},
        {"13",
         [](const VZJHPropsGiftsViewModel& vm) {
             auto m = modelOf<VZSuperTurnTableModel>(vm, "13");
             ASSERT_TRUE(m);
             EXPECT_EQ(m->menu_info->select_extra_items->mid, "2006");
             EXPECT_EQ(m->menu_info->super_welfare_nums_use, 4);
         }},
        {"14",
         [](const VZJHPropsGiftsViewModel& vm) {
             auto m = modelOf<VZResourcesPropsModel>(vm, "14");
             ASSERT_TRUE(m);
             EXPECT_EQ((*m->menu_info->list)[0].ID, "141");
         }},
        {"15",
         [](const VZJHPropsGiftsViewModel& vm) {
             auto m = modelOf<VZBugTurnTableModel>(vm, "15");
             ASSERT_TRUE(m);
             // As with menu 10, list is one object here; its entries are in rules.
             const BTList& list = *m->menu_info->list;
             EXPECT_EQ(list.bugs_nums, 2);
             EXPECT_FALSE((*list.rules)[0].online_times);  // granted at once
             EXPECT_EQ((*list.rules)[3].online_times, "90");
         }},
        {"18",
         [](const VZJHPropsGiftsViewModel& vm) {
             auto m = modelOf<VZJHPropsModel>(vm, "18");
             ASSERT_TRUE(m);
             EXPECT_EQ((*m->menu_info->list)[2].pay_money, "1944");
         }},
        {"19",
         [](const VZJHPropsGiftsViewModel& vm) {
             auto m = modelOf<VZJHLuckFlopModel>(vm, "19");
             ASSERT_TRUE(m);
             EXPECT_EQ(m->menu_info->coin->bj_coin, 2);
             EXPECT_EQ(m->menu_info->config->zz_items_curr->amount, 10);
             EXPECT_EQ((*m->menu_info->config->online_time_rules)[2].is_get, 2);
             EXPECT_EQ((*m->menu_info->list)[2].title, "至尊令牌");
         }},
        {"20",
         [](const VZJHPropsGiftsViewModel& vm) {
             auto m = modelOf<VZJHInfiniteRechargeModel>(vm, "20");
             ASSERT_TRUE(m);
             const IRConfig& config = *m->menu_info->config;
             // The amounts stay text and keep the order of the reply, while select_money is a
             // number: 68 matches the third entry, "68".
             EXPECT_EQ(config.money_list, (std::vector<std::string>{"6", "30", "68", "128", "328", "648", "998"}));
             EXPECT_EQ(config.select_money, 68);
             EXPECT_EQ((*config.pay_rules)[2].total_money, 300);
         }},
    };
    // Ties the table to the samples: a sample menu added without a row here fails at once instead
    // of going untested.
    ASSERT_EQ(std::size(cases), MenuSamples::menuIds().size());
    for (const Case& c : cases) {
        // The same view model takes all the menus in turn, so the final size check also shows that
        // no load pushed out an earlier entry.
        viewModel_->setEventDataModelWithID(c.menuId, MenuSamples::data(c.menuId));
        const auto stored = viewModel_->mDict().find(c.menuId);
        // Has to stop the test here, because the next line reads through the iterator. The id is
        // streamed by hand since the trace is set only afterwards.
        ASSERT_NE(stored, viewModel_->mDict().end()) << c.menuId;
        EXPECT_EQ(stored->second->menu_id, c.menuId);
        SCOPED_TRACE(c.menuId);
        c.check(*viewModel_);
    }
    EXPECT_EQ(viewModel_->mDict().size(), std::size(cases));
}

TEST_F(VZJHPropsGiftsViewModelMappingTest, MenusWithoutAPageStoreNothing) {
    // One real entry goes in first, so the checks at the end can tell that the ids below neither
    // add an entry nor remove this one.
    viewModel_->setEventDataModelWithID("7", MenuSamples::data("7"));
    for (const char* id : {"1", "16", "17", "21", "99", "0", "-3", "abc", ""}) {
        // The data is a valid page each time, so only the id can be the reason that nothing is
        // stored. The ids cover unused numbers, zero, a negative, letters and empty text.
        viewModel_->setEventDataModelWithID(id, MenuSamples::data("7"));
    }
    ASSERT_EQ(viewModel_->mDict().size(), 1u);
    EXPECT_TRUE(modelOf<VZJHPropsModel>(*viewModel_, "7"));
}

TEST_F(VZJHPropsGiftsViewModelMappingTest, ReloadingAMenuReplacesOnlyItsEntry) {
    viewModel_->setEventDataModelWithID("7", MenuSamples::data("7"));
    viewModel_->setEventDataModelWithID("2", MenuSamples::data("2"));
    // Changing this copy's title gives the second load something to tell it from the first. Three
    // loads of two ids must leave two entries.
    base::Value changed = MenuSamples::data("7");
    changed["title"] = "新标题";
    viewModel_->setEventDataModelWithID("7", changed);
    EXPECT_EQ(viewModel_->mDict().size(), 2u);
    EXPECT_EQ(modelOf<VZJHPropsModel>(*viewModel_, "7")->title, "新标题");
    EXPECT_TRUE(modelOf<VZTimeLimitGiftModel>(*viewModel_, "2"));
}

TEST_F(VZJHPropsGiftsViewModelMappingTest, DayWelfareTakesTheStoredExtraMenusAsItsRows) {
    base::Value server = MenuSamples::data("9");
    // The server's row has id "1", which none of the stored rows has, so the ids alone tell which
    // source was used.
    server["menu_info"]["list"] = base::Value::array({{{"id", "1"}, {"title", "服务器的行"}}});
    struct Case {
        const char* name;
        base::Value stored;  // null: nothing stored
        std::vector<std::string> ids;
    };
    // The second id is the number 21, yet it is expected back as the text "21", so stored rows go
    // through the same conversion to text ids.
    const base::Value extra =
        base::Value::array({{{"id", "211"}, {"title", "每日福利"}, {"menu_id", "9"}, {"menu_name", "福利"}},
                            {{"id", 21}, {"title", "问卷调查"}, {"menu_id", "9"}}});
    // Stored rows win when they hold objects, either as an array or as JSON text of one. The last
    // case holds the bare values "211" and 21: were they taken as rows, the result would no longer
    // be the server's "1".
    const Case cases[] = {
        {"stored array", extra, {"211", "21"}},
        {"stored JSON text", base::Value(extra.dump()), {"211", "21"}},
        {"empty", base::Value::array(), {"1"}},
        {"nothing", base::Value(), {"1"}},
        {"no objects", base::Value::array({"211", 21}), {"1"}},
    };
    for (const Case& c : cases) {
        // Each pass overwrites the same key, so the value left by the previous case has no effect
        // on this one.
        base::UserDefaults::standard().setObject(VZJHPropsGiftsViewModel::kExtraMenuArray, c.stored);
        viewModel_->setEventDataModelWithID("9", server);
        std::vector<std::string> ids;
        // The pointer from modelOf is a temporary that may end before the loop body runs; the view
        // model's own entry keeps the model and its list alive.
        for (const List& row : *modelOf<VZJHPropsModel>(*viewModel_, "9")->menu_info->list)
            ids.push_back(row.ID.value_or("-"));
        EXPECT_EQ(ids, c.ids) << c.name;
    }
    // Good rows are stored again because the last case left none. Even so, a reply without
    // menu_info must stay without it: the stored rows replace a list but do not create the content
    // around it.
    base::UserDefaults::standard().setObject(VZJHPropsGiftsViewModel::kExtraMenuArray, extra);
    base::Value noContent = server;
    noContent.erase("menu_info");
    viewModel_->setEventDataModelWithID("9", noContent);
    EXPECT_FALSE(modelOf<VZJHPropsModel>(*viewModel_, "9")->menu_info);
}

// The requests that are not signed forms, and the replies of particular shapes.
class VZJHPropsGiftsViewModelRequestTest : public testsupport::PropsTest {
protected:
    void SetUp() override {
        PropsTest::SetUp();
        // Written before the test body runs, so the setting is in place when the first request is
        // made.
        writeSettings({{"gameServiceSignKey", testsupport::kPropsSignKey}});
    }
    // The order of these keys matters: the URL check compares the whole query as text and expects
    // them in this sequence.
    static base::Value menuQuery(const char* menuId) {
        return {{"game_id", "1001"},
                {"server_id", "s1"},
                {"role_id", "R77"},
                {"menu_id", menuId},
                {"super_user_id", "9001"}};
    }
    // The accepted form of a reply, with code 200 and the whole sample as its data. Tests of
    // refused replies spell out their own.
    static base::Value menuReply(const char* menuId) {
        return {{"code", 200}, {"msg", "ok"}, {"data", MenuSamples::data(menuId)}};
    }
    // Joins the two parts as they are, so expected paths must be written already escaped.
    std::string url(const std::string& path) const { return std::string(kGameServiceUrl) + path; }

    // Held by shared_ptr so that a test can drop it while a request is still open.
    std::shared_ptr<VZJHPropsGiftsViewModel> viewModel_ = std::make_shared<VZJHPropsGiftsViewModel>();
    // Each test has its own copy and may change it, as the one with a slash in platform_id does.
    VZJSuperRoleModel role_ = testsupport::signedRequestRole();
};

TEST_F(VZJHPropsGiftsViewModelRequestTest, MenusLoadQuietlyAndAccumulate) {
    std::vector<std::vector<std::string>> delivered;
    // Success receives all the models stored so far, not just the one that was loaded, so each
    // call records the full set of ids.
    auto success = [&](const std::optional<VZJHPropsGiftsViewModel::MenuModels>& models) {
        ASSERT_TRUE(models);
        EXPECT_TRUE(base::Dispatch::main().isCurrent());
        std::vector<std::string> ids;
        for (const auto& [id, model] : *models) ids.push_back(id);
        delivered.push_back(ids);
    };
    viewModel_->loadMenuDataWithDic(menuQuery("7"), success, nullptr);
    const net::Request& request = loader().lastRequest();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.url, url("/newmenu/index?game_id=1001&server_id=s1&role_id=R77&menu_id=7&super_user_id=9001"));
    loader().respondJson(menuReply("7"));
    drain();
    EXPECT_FALSE(VZJHProgressView::sharedView()->superview());  // a quiet path

    viewModel_->loadMenuDataWithDic(menuQuery("2"), success, nullptr);
    loader().respondJson(menuReply("2"));
    // Menu 16 has no page, so its reply stores nothing, but the load still succeeds. That is why
    // the last two recorded lists are equal, with "2" ahead of "7" although it was loaded later.
    viewModel_->loadMenuDataWithDic(menuQuery("16"), success, nullptr);
    loader().respondJson(menuReply("16"));
    drain();
    EXPECT_EQ(delivered, (std::vector<std::vector<std::string>>{{"7"}, {"2", "7"}, {"2", "7"}}));
}

TEST_F(VZJHPropsGiftsViewModelRequestTest, RefusedFailedOrOrphanedMenuLoadsStoreNothing) {
    std::vector<std::string> events;
    auto success = [&](const std::optional<VZJHPropsGiftsViewModel::MenuModels>& models) {
        events.push_back(models ? "models " + std::to_string(models->size()) : "gone");
    };
    auto failure = [&](const std::optional<std::string>& text) { events.push_back("fail " + text.value_or("")); };
    viewModel_->loadMenuDataWithDic(menuQuery("7"), success, failure);
    // The refused reply carries a complete page, so the code alone must keep it out of the
    // dictionary.
    loader().respondJson({{"code", 500}, {"msg", "no"}, {"data", MenuSamples::data("7")}});
    viewModel_->loadMenuDataWithDic(menuQuery("7"), success, failure);
    loader().timeOut();
    drain();
    EXPECT_TRUE(viewModel_->mDict().empty());
    // Two loads went wrong but there is one event: the refusal calls neither block, and only the
    // timeout reaches the failure block with its text.
    EXPECT_EQ(events, (std::vector<std::string>{"fail 网络请求超时，请稍后重试！"}));

    viewModel_->loadMenuDataWithDic(menuQuery("7"), success, failure);
    // Drops the test's reference between request and reply. The caller still gets an answer, with
    // no models in it, so code that waits for success is not left hanging.
    viewModel_.reset();
    loader().respondJson(menuReply("7"));
    drain();
    EXPECT_EQ(events.back(), "gone");
}

TEST_F(VZJHPropsGiftsViewModelRequestTest, RedDotsAskForTheRolesMenus) {
    std::vector<std::string> events;
    auto success = [&](const std::optional<std::vector<VZRedlistItem>>& items) {
        // Keeps an absent list apart from an empty one: "none" means that success was given no
        // value at all.
        std::string text = items ? "list" : "none";
        if (items) {
            for (const VZRedlistItem& item : *items)
                text += " " + item.menu_id.value_or("?") + "=" + std::to_string(item.red_status);
        }
        events.push_back(text);
    };
    viewModel_->getBootRedlistStatusWithInfoModel(role_, success, nullptr);
    // All four values come from the role, and the order of the keys is not that of the menu query.
    EXPECT_EQ(loader().lastRequest().url, url("/boot/redlist?game_id=1001&role_id=R77&server_id=s1&player_id=g5"));
    // Numbers and text are mixed on purpose: the id 12 becomes "12" and the status "0" becomes 0.
    // The bare "x" is no object and is dropped, which leaves two items.
    loader().respondJson(base::Value::parse(
        R"({"code":200,"data":{"list":[{"menu_id":"7","red_status":1},{"menu_id":12,"red_status":"0"},"x"]}})"));
    viewModel_->getBootRedlistStatusWithInfoModel(role_, success, nullptr);
    // An accepted reply without data still calls success, which gives the second event.
    loader().respondJson({{"code", 200}});
    drain();
    EXPECT_EQ(events, (std::vector<std::string>{"list 7=1 12=0", "none"}));
}

TEST_F(VZJHPropsGiftsViewModelRequestTest, RecommendedGamesAreAnEncryptedPostWithAnEncodedPath) {
    // The slash belongs to the value, so it must appear as %2F; left plain, it would split the
    // path into one more segment.
    role_.platform_id = "25/6";
    std::vector<size_t> counts;
    auto success = [&](const std::vector<VZJHVoucherListModel>& games) {
        counts.push_back(games.size());
        // The second reply yields no games, so indexing has to be skipped for it.
        if (!games.empty()) {
            EXPECT_EQ(games[1].game_name, "乙");
        }
    };
    viewModel_->getShopListWithUserInfo(role_, success, ignored);
    const net::Request& request = loader().lastRequest();
    EXPECT_EQ(request.url, url("/plat/25%2F6/1001"));
    EXPECT_EQ(request.header("Content-Type"), "application/json");
    // The request has nothing to say in its body, yet it still sends an encrypted empty object.
    EXPECT_EQ(decryptBody(request.body), "{}");
    // The text between the two objects is skipped, so the second game moves up to index 1 and the
    // count is 2.
    loader().respondJson(
        base::Value::parse(R"({"code":200,"data":[{"id":1,"game_name":"甲"},"text",{"id":2,"game_name":"乙"}]})"));
    viewModel_->getShopListWithUserInfo(role_, success, ignored);
    // Null data counts as an empty list, not as a failure: success is called with 0 games.
    loader().respondJson({{"code", 200}, {"data", nullptr}});
    drain();
    EXPECT_EQ(counts, (std::vector<size_t>{2, 0}));
}

TEST_F(VZJHPropsGiftsViewModelRequestTest, ListsAndClaimsOfParticularShapes) {
    std::vector<std::string> events;
    viewModel_->getShopGiftListWithUserInfo(
        role_,
        [&](const std::vector<VZJHShopGiftModel>& list) {
            events.push_back("gifts " + std::to_string(list.size()) + " " +
                             (list.empty() ? "" : list[0].title.value_or("")));
        },
        ignored);
    // The trailing 5 is not an object, so only one gift is counted.
    loader().respondJson(
        base::Value::parse(R"({"code":200,"data":[{"id":"3","title":"礼包","items":[{"name":"石"}]},5]})"));
    viewModel_->dayGiftImageGetByMenuID(
        "7", role_,
        [&](const std::vector<Items>& prizes) { events.push_back("prizes " + std::to_string(prizes.size())); },
        nullptr);
    // An empty prize list is passed on as it is, giving "prizes 0".
    loader().respondJson({{"code", 200}, {"data", {{"list", base::Value::array()}}}});
    viewModel_->getpropWithMenuID(
        "3", "31", "31", role_, "/getprop/privilege",
        [&](const base::Value& data) { events.push_back("claimed " + data.dump()); }, nullptr);
    // The code is the text "200" here and is accepted like the number. Null data reaches the
    // caller as an empty object, which dumps as "{}".
    loader().respondJson({{"code", "200"}, {"data", nullptr}});
    drain();
    // An accepted reward reply without prizes still answers, so a page's buttons come back.
    EXPECT_EQ(events, (std::vector<std::string>{"gifts 1 礼包", "prizes 0", "claimed {}"}));
}

TEST_F(VZJHPropsGiftsViewModelRequestTest, QuestionsGetOptionsFromTheirContentsText) {
    std::optional<VZJHQuestionAireModel> received;
    viewModel_->getQuestionAireWithInfoModel(
        role_, [&](const VZJHQuestionAireModel& m) { received = m; }, ignored);
    const net::Request& request = loader().lastRequest();
    EXPECT_EQ(request.url, url("/api/v1/question/list"));
    // Compares parsed JSON with the optional that parse returns. A body that cannot be decrypted
    // turns into empty text and fails the comparison instead of crashing. The name with its space
    // and ampersand must arrive unescaped, since it travels in a body and not in a URL.
    EXPECT_EQ(base::Json::parse(decryptBody(request.body).value_or("")), base::Value({{"superUserId", "9001"},
                                                                                      {"gameId", "1001"},
                                                                                      {"roleId", "R77"},
                                                                                      {"playerId", "g5"},
                                                                                      {"roleName", "张三 & Co"}}));
    // Four forms of contents: an array of texts, empty text, an object and an array with a number
    // in it. Only the arrays produce options; the object leaves the options sent with the question
    // in place.
    loader().respondJson(base::Value::parse(R"({"code":200,"data":{"themeId":"1","steps":"2","list":[
        {"id":1,"contents":"[\"A\",\"B\",\"C\"]"},
        {"id":2,"contents":""},
        {"id":3,"contents":"{\"a\":1}","options":[{"content":"kept"}]},
        {"id":4,"contents":"[1,\"二\"]"}]}})"));
    drain();
    ASSERT_TRUE(received && received->list);
    const std::vector<QuestionModel>& questions = *received->list;
    // Lists an option's text with a star when it is selected. The expected texts have no stars, so
    // they also show that no option starts out selected.
    auto contents = [](const QuestionModel& q) {
        std::vector<std::string> texts;
        for (const QuestionOptionModel& o : q.options.value_or(std::vector<QuestionOptionModel>{})) {
            texts.push_back(o.content.value_or("-") + (o.isSelected ? "*" : ""));
        }
        return texts;
    };
    EXPECT_EQ(contents(questions[0]), (std::vector<std::string>{"A", "B", "C"}));
    // Checked on the member itself, because the helper returns an empty list both for absent
    // options and for none.
    EXPECT_FALSE(questions[1].options);
    EXPECT_EQ(contents(questions[2]), (std::vector<std::string>{"kept"}));
    EXPECT_EQ(contents(questions[3]), (std::vector<std::string>{"1", "二"}));
    EXPECT_EQ(received->steps, "2");
}

TEST_F(VZJHPropsGiftsViewModelRequestTest, SubmittingTakesTheStepOutOfTheCallersParameters) {
    // The slash in steps shows whether the value is escaped when it moves into the path. The
    // answers are JSON held as text and must stay text in the body.
    base::Value param = {{"themeId", "1"}, {"steps", "2/x"}, {"answers2", R"([{"questionId":"1","answer":["A"]}])"}};
    int answered = 0;
    viewModel_->submitQuestionAireWithInfoModel(
        role_, param, [&](const VZJHQuestionAireModel&) { ++answered; }, nullptr);
    // The caller's own object is changed, and already when the call returns, before there is a
    // reply. A caller that needs the step afterwards has to keep a copy.
    EXPECT_FALSE(param.contains("steps"));
    const net::Request& request = loader().lastRequest();
    EXPECT_EQ(request.url, url("/api/v1/question/answer/select/2%2Fx"));
    const base::Value body = base::Json::parse(decryptBody(request.body).value_or("")).value_or(base::Value());
    // The body is what is left of the parameters plus the role's fields. There is no steps key,
    // since that value went into the path.
    EXPECT_EQ(body, base::Value({{"themeId", "1"},
                                 {"answers2", R"([{"questionId":"1","answer":["A"]}])"},
                                 {"superUserId", "9001"},
                                 {"roleId", "R77"},
                                 {"playerId", "g5"},
                                 {"roleName", "张三 & Co"},
                                 {"gameId", "1001"},
                                 {"platformId", kPropsPlatformId},
                                 {"serviceId", "s1"}}));
    loader().respondJson({{"code", 500}});
    drain();
    // A reply with code 500 must not count as an answer, so success is not called.
    EXPECT_EQ(answered, 0);
}

// Each path value is escaped once: one segment, which decodes to the value.
TEST_F(VZJHPropsGiftsViewModelRequestTest, PrivilegePathValuesAreEscapedOnce) {
    struct Case {
        const char* roleId;
        const char* segment;
    };
    // The last case already looks escaped. Its percent sign must become %25, giving R%2541; sent
    // unchanged, it would decode to "RA". Escaping twice would show in the first case as R%252077.
    const Case cases[] = {{"R 77", "R%2077"},
                          {"R&77", "R%2677"},
                          {"R/77", "R%2F77"},
                          {"角色", "%E8%A7%92%E8%89%B2"},
                          {"R%41", "R%2541"}};
    for (const Case& c : cases) {
        // A fresh copy per case leaves the fixture's role as it was.
        VZJSuperRoleModel role = role_;
        role.superrole_id = c.roleId;
        viewModel_->findPrivilege4WithInfoModel(role, nullptr, ignored);
        const std::string sent = loader().lastRequest().url;
        EXPECT_EQ(sent, url("/api/v1/privileges/api/findPrivilege4/1001/") + c.segment) << c.roleId;
        // The last slash starts the final segment. This works for "R/77" only because its own
        // slash was sent as %2F; otherwise just "77" would be found.
        EXPECT_EQ(base::percentDecode(sent.substr(sent.rfind('/') + 1)), c.roleId) << sent;
        loader().respondJson({{"code", 200}, {"data", ""}});
    }
    drain();
}

TEST_F(VZJHPropsGiftsViewModelRequestTest, PrivilegesComeAsText) {
    std::vector<std::string> texts;
    auto success = [&](const std::string& ids) { texts.push_back(ids); };
    viewModel_->findPrivilege4WithInfoModel(role_, success, ignored);
    EXPECT_EQ(loader().lastRequest().url, url("/api/v1/privileges/api/findPrivilege4/1001/R77"));
    loader().respondJson({{"code", 200}, {"data", 5}});
    // With the number 5 above, these make five replies: no data, text, a list and a refusal. Each
    // request is answered before the next is sent.
    for (const base::Value& reply :
         {base::Value({{"code", 200}}), base::Value({{"code", 200}, {"data", "141,143"}}),
          base::Value({{"code", 200}, {"data", {1}}}), base::Value({{"code", 403}, {"data", "x"}})}) {
        viewModel_->findPrivilege4WithInfoModel(role_, success, ignored);
        loader().respondJson(reply);
    }
    drain();
    // Four texts for five replies. The number turns into "5", missing data and a list both give
    // empty text, and the refused reply does not call success, so its "x" never appears.
    EXPECT_EQ(texts, (std::vector<std::string>{"5", "", "141,143", ""}));
}
