/*
 * Exercises the props endpoints of a GameServiceServer with the client the props code itself uses:
 * menus, online reports, pictures, signed forms, wheel draws, the questionnaire and crash reports.
 * The helpers get, post and cryptPost each hand a request to await, which runs the clock until a
 * callback has stored the reply. The server keeps state between requests, such as the draws made,
 * the questionnaire step and the pop-up offers left, so the order of requests within a test
 * matters. Each test has its own fixture and with it a fresh server. Signed requests succeed only
 * while the settings' key equals the one given to the server.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "devserver/BootSamples.h"
#include "devserver/GameServiceServer.h"
#include "devserver/MenuSamples.h"
#include "devserver/MiniGameState.h"
#include "devserver/StaticPictures.h"
#include "platform/base/Json.h"
#include "platform/base/Files.h"
#include "platform/base/Md5.h"
#include "platform/base/Plist.h"
#include "platform/base/Text.h"
#include "platform/net/CurlLoader.h"
#include "platform/ui/Image.h"
#include "props/core/PropsSignedRequest.h"
#include "props/core/VZJHNetworkManager.h"
#include "props/core/VZJHPropsGiftsViewModel.h"
#include "tests/sdkkit/support/LayerTest.h"
#include "tests/props/support/PropsSignedForms.h"

using base::Value;

// The game-service server's props endpoints over loopback, through the props
// client and the real loader.
class PropsEndpointsIntegrationTest : public testsupport::LayerTest {
protected:
    void SetUp() override {
        LayerTest::SetUp();
        ASSERT_TRUE(server_.start());
        // The client takes its signing key from the settings, so this has to be the key that
        // server_ was constructed with.
        writeSettings({{"gameServiceBaseURL", server_.baseUrl()}, {"gameServiceSignKey", testsupport::kPropsSignKey}});
        previous_ = net::UrlLoader::setShared(std::make_shared<net::CurlLoader>());
    }
    void TearDown() override {
        net::UrlLoader::setShared(previous_);
        server_.stop();
        LayerTest::TearDown();
    }
    // The reply to a request ("transport failure" when none came).
    Value await(const std::function<void(VZJHNetworkManager::Success, VZJHNetworkManager::Failure)>& send) {
        // The slot is owned jointly with the callbacks, so a reply that comes after the timeout
        // does not write to a dead local.
        auto reply = std::make_shared<std::optional<Value>>();
        send([reply](const std::optional<Value>& r) { *reply = r.value_or(Value("not JSON")); },
             [reply](const std::optional<std::string>&) { *reply = Value("transport failure"); });
        EXPECT_TRUE(clock().runUntil([reply] { return reply->has_value(); }, 10));
        return reply->value_or(Value());
    }
    Value post(const std::string& path, const Value& form) {
        return await([&](auto success, auto failure) {
            VZJHNetworkManager::PostWithURL(server_.baseUrl() + path, form, success, failure);
        });
    }
    // Same path as post, but through the client's cryptPostWithURL, which the /plat and /api/v1
    // POST endpoints in these tests are called with.
    Value cryptPost(const std::string& path, const Value& body) {
        return await([&](auto success, auto failure) {
            VZJHNetworkManager::cryptPostWithURL(server_.baseUrl() + path, body, success, failure);
        });
    }
    Value get(const std::string& path, const Value& query) {
        return await([&](auto success, auto failure) {
            VZJHNetworkManager::getWithURL(server_.baseUrl() + path, query, success, failure);
        });
    }

    GameServiceServer server_{kCipherKey, kCipherIV, testsupport::kPropsSignKey};
    std::shared_ptr<net::UrlLoader> previous_;
    VZJSuperRoleModel role_ = testsupport::signedRequestRole();
};

TEST_F(PropsEndpointsIntegrationTest, EveryMenuKindIsServed) {
    for (const std::string& id : MenuSamples::menuIds()) {
        const Value reply = get("/newmenu/index", {{"menu_id", id}, {"role_id", "R77"}});
        // A new MiniGameState matches the server's only because no flop, round or claim has been
        // sent to this server yet.
        EXPECT_EQ(reply["code"], 200) << id;
        // The mini-games' menus carry the server's state of them, fresh at start.
        const Value expected = id == "19"   ? MiniGameState().luckFlopMenu()
                               : id == "20" ? MiniGameState().infiniteRechargeMenu()
                                            : MenuSamples::data(id);
        // The samples hold pictures without this server's address, so the expected value goes
        // through the same rewriting as the reply.
        EXPECT_EQ(reply["data"], StaticPictures::withAddresses(expected, server_.baseUrl())) << id;
    }
    EXPECT_EQ(get("/newmenu/index", Value::object())["code"], 403);
    const Value dots = get("/boot/redlist", {{"role_id", "R77"}});
    // The red dot list has as many entries as there are menus.
    EXPECT_EQ(dots["data"]["list"].size(), MenuSamples::menuIds().size());
}

// Every online report offers the pop-ups, or as many as the server is told (the
// demo's landscape walk: one), or none; a refused report takes no offer.
TEST_F(PropsEndpointsIntegrationTest, TheOnlineReportOffersItsPopUpsAsOftenAsToldTo) {
    base::Value params = {{"game_id", "1001"}, {"role_id", "R77"}, {"server_id", "1"}, {"super_user_id", "9001"}};
    // Adds the random part and the sign to params. The listed values are the ones signed, in the
    // order game, role, server and super user.
    PropsSignedRequest::addRandomAndSign(params, {"1001", "R77", "1", "9001"});
    // Sends the given number of reports and returns one letter for each: y for the pop-ups, n for
    // empty data and ? for anything else. One string thus shows both how many offers came and in
    // which order.
    const auto offers = [&](int reports) {
        std::string seen;
        for (int i = 0; i < reports; ++i) {
            const Value reply = get("/report/online", params);
            EXPECT_EQ(reply["code"], 200) << reply.dump();
            seen += reply["data"] == BootSamples::onlineReply()["data"] ? "y" : reply["data"].empty() ? "n" : "?";
        }
        return seen;
    };
    EXPECT_EQ(offers(3), "yyy");
    server_.setOnlinePopUpOffers(1);
    base::Value forged = params;
    // With a single offer left, the refused report must not use it up, so the next three still
    // read "ynn".
    forged["sign"] = "0";
    EXPECT_EQ(get("/report/online", forged)["code"], 403);
    EXPECT_EQ(offers(3), "ynn");
    server_.setOnlinePopUpOffers(0);
    EXPECT_EQ(offers(2), "nn");
    // The constant lifts the limit again, after the count had been set to zero.
    server_.setOnlinePopUpOffers(BootEndpoints::kEveryOnlineReport);
    EXPECT_EQ(offers(2), "yy");
}

// Items, prizes, wheel sectors, mall cabinets, game cards and pop-up gifts: every
// picture a reply names is a full address on this server that serves a PNG.
TEST_F(PropsEndpointsIntegrationTest, EveryPictureOfTheRepliesIsAPngOnThisServer) {
    std::vector<Value> replies;
    // Only menu_id is sent here, as a menu is served without a role_id too.
    for (const std::string& id : MenuSamples::menuIds()) replies.push_back(get("/newmenu/index", {{"menu_id", id}}));
    replies.push_back(post("/shop/gift", PropsSignedRequest::shortForm(role_, "1")));
    replies.push_back(post("/shop/loopgift", PropsSignedRequest::longForm(role_, "9", "1", "1")));
    replies.push_back(post("/getprop/superwelfare", PropsSignedRequest::longForm(role_, "13", "1", "5")));
    replies.push_back(post("/getprop/luckflop", PropsSignedRequest::longForm(role_, "19", "1", "1")));
    replies.push_back(cryptPost("/plat/256/1001", Value::object()));
    replies.push_back(get("/question/index", {{"theme_id", "1"}}));
    std::set<std::string> fields;
    std::set<std::string> addresses;
    // Walks objects and arrays to any depth and notes each text ending in .png along with its key.
    // It is a std::function because the lambda has to call itself by name. Within an array the key
    // is the index as text, so a picture listed there directly would show up in fields as "0".
    const std::function<void(const Value&)> collect = [&](const Value& value) {
        if (!value.is_structured()) return;
        for (const auto& [key, element] : value.items()) {
            if (element.is_string() && base::hasSuffix(element.get<std::string>(), ".png")) {
                fields.insert(key);
                addresses.insert(element.get<std::string>());
            }
            collect(element);
        }
    };
    for (const Value& reply : replies) {
        EXPECT_EQ(reply["code"], 200) << reply.dump();
        collect(reply);
    }
    // Comparing the exact set also proves that pictures were found; with no addresses the loop
    // below would pass without checking anything.
    EXPECT_EQ(fields, (std::set<std::string>{"game_bigico", "icon", "prop_img"}));
    httplib::Client client("127.0.0.1", server_.port());
    for (const std::string& address : addresses) {
        ASSERT_TRUE(base::hasPrefix(address, server_.baseUrl() + "/static/")) << address;
        // Cutting off the base URL leaves the path, starting with /static/, that the client asks
        // for.
        const httplib::Result picture = client.Get(address.substr(server_.baseUrl().size()));
        ASSERT_TRUE(picture) << address;
        EXPECT_EQ(picture->status, 200) << address;
        EXPECT_EQ(picture->get_header_value("Content-Type"), "image/png") << address;
        // The bytes have to decode as an image, since the status and content type alone would not
        // show a broken picture.
        EXPECT_TRUE(ui::Image::fromBytes(picture->body)) << address;
    }
}

TEST_F(PropsEndpointsIntegrationTest, EveryMenuOfTheAppsThreeScreensHasASamplePage) {
    const auto text = base::Files::readFile(std::string(GAMEHOST_RESOURCE_DIR) +
                                            "/GameHost.app/VADUVIVO.bundle/MenuInfo.plist");
    ASSERT_TRUE(text);
    const std::optional<Value> catalogue = base::Plist::parse(*text);
    ASSERT_TRUE(catalogue);
    const auto& ids = MenuSamples::menuIds();
    // These three arrays of the app's own catalogue hold the entries its screens offer, so a menu
    // added there without a sample fails here.
    for (const char* screen : {"menuGiftInfo", "menuHallInfo", "discountInfo"}) {
        ASSERT_TRUE((*catalogue)[screen].is_array()) << screen;
        for (const Value& entry : (*catalogue)[screen]) {
            const std::string id = entry["menu_id"].get<std::string>();
            EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << screen << " " << id;
        }
    }
}

TEST_F(PropsEndpointsIntegrationTest, SignedPathsAnswerSoundFormsAndRefuseOthers) {
    struct Case {
        const char* path;
        bool shortForm;
        const char* msg;
        // The default suits most paths; /luckflop/get overrides it with "60", an amount the
        // mini-game has earned at the start.
        const char* goodId = "1";
    };
    // The rows share one server, so their order counts: /infinitebrush/start has to come before
    // /infinitebrush/end, because a round can only be ended while one is under way.
    const Case cases[] = {
        {"/shop/coins", true, "ok"},
        {"/shop/signin", true, "签到成功"},
        {"/shop/gift", true, "ok"},
        {"/shop/loopgift", false, "领取成功"},
        {"/shop/exchange", false, "兑换成功"},
        {"/getprop/daymenu", false, "领取成功"},
        {"/getprop/privilege4", false, "领取成功"},
        {"/neworder/index", false, "ok"},
        {"/luckflop/get", false, "领取成功", "60"},
        {"/infinitebrush/start", false, "开始"},
        {"/infinitebrush/end", false, "1"},
        {"/infinitebrush/getall", false, "领取1次"},
    };
    for (const Case& c : cases) {
        const Value form = c.shortForm ? PropsSignedRequest::shortForm(role_, "1")
                                       : PropsSignedRequest::longForm(role_, "9", c.goodId, "1");
        // The sound form is sent once for each path, as a repeated claim of the same reward would
        // be refused.
        const Value reply = post(c.path, form);
        EXPECT_EQ(reply["code"], 200) << c.path;
        EXPECT_EQ(reply["msg"], c.msg) << c.path;

        Value tampered = form;
        // The field changes after signing, so the sign in the form no longer fits its content.
        tampered["remarks"] = "2";
        EXPECT_EQ(post(c.path, tampered), Value({{"code", 403}, {"msg", "签名错误"}})) << c.path;
        Value partial = form;
        // Dropping a field makes the sign stale as well, yet the answer names the missing field,
        // so completeness is checked before the sign.
        partial.erase("player_id");
        EXPECT_EQ(post(c.path, partial)["msg"], "缺少参数 player_id") << c.path;
    }
}

// The server checks signs with the key it was made with, whatever the process's
// settings hold meanwhile: its handlers, on the server's threads, read none of the
// settings, which the main thread may reload, or a test's end reset, while a
// request is being answered. Here the client signs with the settings' key.
TEST_F(PropsEndpointsIntegrationTest, SignsAreCheckedWithTheKeyTheServerWasMadeWith) {
    struct Case {
        const char* settingsKey;
        int code;
    };
    // Only the first key equals the server's. A different key and an empty one both lead to 403,
    // so an unset key does not switch the check off.
    const Case cases[] = {{testsupport::kPropsSignKey, 200}, {"another key", 403}, {"", 403}};
    for (const Case& c : cases) {
        writeSettings({{"gameServiceBaseURL", server_.baseUrl()}, {"gameServiceSignKey", c.settingsKey}});
        // A props endpoint and a boot endpoint.
        EXPECT_EQ(post("/shop/coins", PropsSignedRequest::shortForm(role_, "1"))["code"], c.code) << c.settingsKey;
        // The report is built anew in each round, because its sign has to come from the key just
        // written.
        base::Value online = {{"game_id", "1001"}, {"role_id", "R77"}, {"server_id", "1"}, {"super_user_id", "9001"}};
        PropsSignedRequest::addRandomAndSign(online, {"1001", "R77", "1", "9001"});
        EXPECT_EQ(get("/report/online", online)["code"], c.code) << c.settingsKey;
    }
}

TEST_F(PropsEndpointsIntegrationTest, WheelDrawsWinTheirTurnsAndEveryFourthWinsNothing) {
    struct Case {
        const char* path;
        const char* turns;
        size_t prizes;
    };
    // The three paths count their draws together: the fourth request wins nothing though it asks
    // for 5 turns, and the fifth wins again. Otherwise the number of prizes equals the number of
    // turns.
    const Case cases[] = {{"/getprop/welfare", "1", 1}, {"/getprop/superwelfare", "5", 5}, {"/getprop/bug", "1", 1},
                          {"/getprop/welfare", "5", 0}, {"/getprop/bug", "1", 1}};
    for (const Case& c : cases) {
        // The last argument carries the number of turns, so "5" asks for five draws in one
        // request.
        const Value reply = post(c.path, PropsSignedRequest::longForm(role_, "12", "1", c.turns));
        EXPECT_EQ(reply["code"], 200) << c.path;
        EXPECT_EQ(reply["data"]["list"].size(), c.prizes) << c.path;
    }
}

TEST_F(PropsEndpointsIntegrationTest, RecommendedGamesQuestionnaireAndPrivileges) {
    EXPECT_EQ(cryptPost("/plat/256/1001", Value::object())["data"].size(), 3u);
    const Value first = cryptPost("/api/v1/question/list", {{"roleId", "R77"}});
    EXPECT_EQ(first["data"]["steps"], "1");
    // Each step moves on with answers of its own key, in order.
    const char* const answers = R"([{"questionId":"11","answer":["A"]}])";
    struct Step {
        const char* path;
        Value body;
        int code;
        const char* steps;  // of the reply's data; nullptr for a refusal
        const char* status;
    };
    // The first three rows are refused for no answers, for answers under another step's key, and
    // for step 2 coming before step 1. None of them moves the questionnaire on, as step 1 is still
    // accepted in the fourth row and leads to "2". Step 3 is the last: steps stays at "3" and
    // status turns to "1". An unknown step gives 403 instead of 400.
    const Step steps[] = {
        {"/api/v1/question/answer/select/1", {{"themeId", "1"}}, 400, nullptr, nullptr},
        {"/api/v1/question/answer/select/1", {{"themeId", "1"}, {"answers2", answers}}, 400, nullptr, nullptr},
        {"/api/v1/question/answer/select/2", {{"themeId", "1"}, {"answers2", answers}}, 400, nullptr, nullptr},
        {"/api/v1/question/answer/select/1", {{"themeId", "1"}, {"answers", answers}}, 200, "2", "0"},
        {"/api/v1/question/answer/select/2", {{"themeId", "1"}, {"answers2", answers}}, 200, "3", "0"},
        {"/api/v1/question/answer/select/3", {{"themeId", "1"}, {"answers3", answers}}, 200, "3", "1"},
        {"/api/v1/question/answer/select/9", {{"themeId", "1"}}, 403, nullptr, nullptr},
    };
    for (const Step& step : steps) {
        const Value reply = cryptPost(step.path, step.body);
        EXPECT_EQ(reply["code"], step.code) << step.path << " " << base::Json::writeCompact(step.body);
        // Refusals have no expected steps, so their data is left alone.
        if (step.steps) {
            EXPECT_EQ(reply["data"]["steps"], step.steps) << step.path;
            EXPECT_EQ(reply["data"]["status"], step.status) << step.path;
        }
    }
    // The list now reports the finished state, which shows that the progress is kept on the server
    // between requests.
    EXPECT_EQ(cryptPost("/api/v1/question/list", {{"roleId", "R77"}})["data"]["status"], "1");
    const Value log = cryptPost("/api/v1/newStat/downloadLog/add",
                                {{"gameId", "1001"}, {"identification", "V"}, {"targetGameId", "3001"},
                                 {"osType", "2"}, {"clickDownloadTime", "1780000000000"}});
    EXPECT_EQ(log["code"], 200);
    // The reply's msg carries the address of the target game, here built around the targetGameId
    // 3001.
    EXPECT_EQ(log["msg"], "https://apps.example.test/game/3001");
    EXPECT_EQ(cryptPost("/api/v1/newStat/downloadLog/add", {{"gameId", "1001"}})["code"], 400);
    // The ids come as one comma-separated text in an order that is not numeric, so the comparison
    // covers the order too.
    EXPECT_EQ(get("/api/v1/privileges/api/findPrivilege4/1001/R77", Value())["data"], "143,141,144,145,142");
}

TEST_F(PropsEndpointsIntegrationTest, CrashReportsAreCheckedByTheirTimeSign) {
    Value report = {{"osType", "2"},
                    {"osVersion", "16.1"},
                    {"cpu", "arm64"},
                    {"deviceName", "iPhone_8"},
                    {"time", "1700000000"},
                    {"channelId", "256"},
                    {"gameId", "1001"},
                    {"crashLog", "1\n2\nmisuse\n()"},
                    {"HardwareInformation", "x"},
                    {"crashType", "208"}};
    // The sign is the MD5 hex of osType, gameId, channelId, time, osVersion and the key, joined
    // without separators. The order is part of the rule: "2", "1001", "256", "1700000000", "16.1",
    // then the key. The first piece is a std::string because two literals cannot be joined with +.
    report["sign"] =
        base::Md5::hex(std::string("2") + "1001" + "256" + "1700000000" + "16.1" + testsupport::kPropsSignKey);
    EXPECT_EQ(post("/crash/index", report)["code"], 200);
    // Moving the time by one while keeping the old sign is enough for a refusal.
    report["time"] = "1700000001";
    EXPECT_EQ(post("/crash/index", report)["code"], 403);
}
