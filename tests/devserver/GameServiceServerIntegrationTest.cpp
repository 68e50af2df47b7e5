/*
 * Fetches notices, sub-accounts and menu images from a GameServiceServer on loopback, with a
 * PageServer behind it for the picture files. The fixture starts both servers first, because the
 * image base address and the gameServiceBaseURL setting are taken from the running servers.
 * Endpoint tests go through get, which turns the client's callbacks into a returned value, while
 * the image test lets VZJHUpdateImageManager find the server by the setting and inspects the files
 * it leaves in the documents folder. The last test needs no server and only examines the demo
 * notice's JSON.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/SVZJHNetworkManager.h"
#include "core/VZJHUpdateImageManager.h"
#include "devserver/AggregationServer.h"
#include "devserver/GameServiceServer.h"
#include "devserver/PageServer.h"
#include "platform/base/AppData.h"
#include "platform/base/Files.h"
#include "platform/base/Json.h"
#include "platform/net/CurlLoader.h"
#include "platform/ui/Image.h"
#include "tests/sdkkit/support/LayerTest.h"

using base::Value;

// The game-service server's endpoints for the aggregation core over loopback,
// through the core's client and the real loader, with the page server serving the
// sample images.
class GameServiceServerIntegrationTest : public testsupport::LayerTest {
protected:
    void SetUp() override {
        LayerTest::SetUp();
        previous_ = net::UrlLoader::setShared(std::make_shared<net::CurlLoader>());
        ASSERT_TRUE(server_.start());
        ASSERT_TRUE(page_.start());
        // The menu replies name pictures by address, and the page server is the one that serves
        // them.
        server_.setImageBaseUrl(page_.baseUrl());
        writeSettings({{"gameServiceBaseURL", server_.baseUrl()}});
    }
    void TearDown() override {
        net::UrlLoader::setShared(previous_);
        LayerTest::TearDown();
    }
    // The reply to a GET of path with params ("transport failure" when none came).
    Value get(const std::string& path, const Value& params) {
        // The callbacks share ownership of the slot, so one that comes after the wait has given up
        // still writes to live memory. An empty optional means that neither callback has run.
        auto reply = std::make_shared<std::optional<Value>>();
        SVZJHNetworkManager::getWithURL(
            server_.baseUrl() + path, params,
            [reply](const std::optional<Value>& r) { *reply = r.value_or(Value("not JSON")); },
            [reply](const std::optional<std::string>&) { *reply = Value("transport failure"); });
        EXPECT_TRUE(clock().runUntil([reply] { return reply->has_value(); }, 10));
        // After a timeout the expectation above has already failed the test, and the caller goes
        // on with a null value.
        return reply->value_or(Value());
    }

    GameServiceServer server_{kCipherKey, kCipherIV};
    PageServer page_;
    std::shared_ptr<net::UrlLoader> previous_;
};

TEST_F(GameServiceServerIntegrationTest, NoticeAnswersTheGamesNotice) {
    const Value reply = get("/notice/index", {{"game_id", "1001"}, {"platform_id", "256"}});
    ASSERT_EQ(reply["code"], 200) << reply.dump();
    EXPECT_EQ(reply["data"]["title"], "健康游戏公告");
    EXPECT_FALSE(reply["data"]["content"].get<std::string>().empty());
    // Leaving out platform_id is refused with 403, also for a known game.
    EXPECT_EQ(get("/notice/index", {{"game_id", "1001"}})["code"], 403);
}

TEST_F(GameServiceServerIntegrationTest, SubAccountsAreListedForAGameAndPlatform) {
    const Value reply = get("/usertrumpet/index", {{"game_id", "1001"}, {"plat_id", "256"}});
    ASSERT_EQ(reply["code"], 200) << reply.dump();
    ASSERT_EQ(reply["data"].size(), 3u);
    for (const Value& account : reply["data"]) {
        for (const char* key : {"role_name", "service_name", "super_user_id", "token"}) {
            EXPECT_TRUE(account[key].is_string() && !account[key].get<std::string>().empty()) << key;
        }
    }
    // Each of the first two accounts has its own token, so a client can tell which one was picked.
    EXPECT_NE(reply["data"][0]["token"], reply["data"][1]["token"]);
    EXPECT_EQ(get("/usertrumpet/index", {{"plat_id", "256"}})["code"], 403);
}

TEST_F(GameServiceServerIntegrationTest, TheSampleImagesReachDocuments) {
    const Value list = get("/api/v1/menu/imgUrl/findMenuImg/1001/1", Value());
    ASSERT_EQ(list["data"].size(), 2u) << list.dump();
    EXPECT_EQ(get("/api/v1/menu/imgUrl/findMenuImg/2002/7", Value()), list) << "any game and value";
    // The call returns before the downloads are done, hence the wait below for two files in
    // documents.
    VZJHUpdateImageManager::shareInstance().updateSourceImages("1");
    const auto documents = base::AppData::documents();
    EXPECT_TRUE(clock().runUntil([&] { return base::Files::listFolder(documents).size() == 2; }, 10));
    // The vectors are compared in order, so the listing has to come back with luck before shop.
    EXPECT_EQ(base::Files::listFolder(documents),
              (std::vector<std::string>{"luck_v1__img_luck.png", "shop_v1__img_shop.png"}));
    for (const auto& name : base::Files::listFolder(documents)) {
        // Decoding each file shows that a picture was stored and not, for example, the text of an
        // error reply.
        const auto image = ui::Image::fromFile(documents / name);
        ASSERT_TRUE(image) << name;
        EXPECT_GT(image->size().width, 0) << name;
    }
}

TEST(AggregationServerDemoTest, TheDemoNoticeIsATextWithAWebLink) {
    const Value notice = AggregationServer::demoNotice("http://127.0.0.1:18080/index.html");
    EXPECT_EQ(notice["notice_type"], "3");
    EXPECT_FALSE(notice["notice_title"].get<std::string>().empty());
    // Here notice_url holds JSON as text, not an address, so it is parsed before its url and
    // url_content are read.
    const auto body = base::Json::parse(notice["notice_url"].get<std::string>());
    ASSERT_TRUE(body);
    EXPECT_EQ((*body)["url"], "http://127.0.0.1:18080/index.html");
    EXPECT_EQ((*body)["url_content"], "活动说明");
}
