#include <gtest/gtest.h>

#include "platform/base/Files.h"
#include "platform/base/Md5.h"
#include "platform/net/UrlCache.h"
#include "tests/support/PlatformTest.h"

using net::Request;
using net::Response;
using net::UrlCache;

namespace {

Request get(const std::string& url) {
    Request request;
    request.url = url;
    return request;
}

Response reply(const std::string& body, const std::string& control, int status = 200) {
    Response response;
    response.status = status;
    response.body = body;
    if (!control.empty()) response.headers = {{"Cache-Control", control}, {"Content-Type", "text/plain"}};
    return response;
}

}  // namespace

class UrlCacheTest : public testsupport::PlatformTest {};

TEST_F(UrlCacheTest, KeepsOnlyFreshGetRepliesThatSaySo) {
    UrlCache cache(4096, 8192, "urlcache");
    Request post = get("http://x.test/post");
    post.method = "POST";
    Request signedIn = get("http://x.test/me");
    signedIn.setHeader("Authorization", "Bearer t");
    struct Case {
        Request request;
        Response response;
        bool kept;
    };
    const Case cases[] = {
        {get("http://x.test/a"), reply("a", "public, max-age=60"), true},
        {get("http://x.test/b"), reply("b", ""), false},
        {get("http://x.test/c"), reply("c", "max-age=60, no-store"), false},
        {get("http://x.test/d"), reply("d", "private, max-age=60"), false},
        {get("http://x.test/e"), reply("e", "no-cache"), false},
        {get("http://x.test/f"), reply("f", "max-age=0"), false},
        {get("http://x.test/g"), reply("g", "max-age=60", 404), false},
        {post, reply("p", "max-age=60"), false},
        {signedIn, reply("m", "max-age=60"), false},
    };
    for (const Case& c : cases) {
        cache.storeCachedResponse(c.request, c.response);
        const auto kept = cache.cachedResponse(c.request);
        EXPECT_EQ(kept.has_value(), c.kept) << c.request.url;
        if (kept) {
            EXPECT_EQ(kept->body, c.response.body);
            EXPECT_EQ(kept->header("content-type"), "text/plain");
        }
    }
}

TEST_F(UrlCacheTest, AReplyGoesStaleAfterItsMaxAge) {
    UrlCache cache(4096, 8192, "urlcache");
    cache.storeCachedResponse(get("http://x.test/a"), reply("a", "max-age=60"));
    advance(59);
    EXPECT_TRUE(cache.cachedResponse(get("http://x.test/a")));
    advance(1);
    EXPECT_FALSE(cache.cachedResponse(get("http://x.test/a")));
    EXPECT_EQ(cache.currentDiskUsage(), 0u);
}

TEST_F(UrlCacheTest, DiskKeepsRepliesForTheNextLaunchWithinItsCapacity) {
    {
        UrlCache cache(4096, 1000, "urlcache");
        cache.storeCachedResponse(get("http://x.test/a"), reply(std::string(40, 'a'), "max-age=600"));
        EXPECT_TRUE(base::Files::exists(cache.diskFolder()));
        EXPECT_EQ(cache.diskFolder().filename(), "urlcache");
    }
    UrlCache next(4096, 1000, "urlcache");
    ASSERT_TRUE(next.cachedResponse(get("http://x.test/a")));
    EXPECT_EQ(next.cachedResponse(get("http://x.test/a"))->body, std::string(40, 'a'));

    UrlCache small(4096, 400, "urlcache");
    for (int i = 0; i < 10; ++i) {
        small.storeCachedResponse(get("http://x.test/n" + std::to_string(i)),
                                  reply(std::string(15, 'n'), "max-age=600"));
    }
    EXPECT_LE(small.currentDiskUsage(), 400u);
    const size_t before = small.currentDiskUsage();
    small.storeCachedResponse(get("http://x.test/big"), reply(std::string(100, 'b'), "max-age=600"));
    EXPECT_EQ(small.currentDiskUsage(), before) << "more than a twentieth is not written";
    small.removeAllCachedResponses();
    EXPECT_EQ(small.currentDiskUsage(), 0u);
}

// A kept reply is its bytes, not what its request read of them (a value, a decoded
// picture), whose memory the capacity does not count; a hit is read again.
TEST_F(UrlCacheTest, KeepsTheBytesNotWhatTheRequestReadOfThem) {
    UrlCache cache(4096, 8192, "urlcache");
    Response response = reply("[1]", "max-age=60");
    response.decoded = base::Value::array({1});
    const auto picture = std::make_shared<const int>(1);
    response.decodedObject = picture;
    cache.storeCachedResponse(get("http://x.test/a"), response);
    response = Response();
    EXPECT_EQ(picture.use_count(), 1) << "the cache holds what the request read";
    const auto kept = cache.cachedResponse(get("http://x.test/a"));
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->body, "[1]");
    EXPECT_FALSE(kept->decoded);
    EXPECT_FALSE(kept->decodedObject.has_value());
}

TEST_F(UrlCacheTest, MemoryDropsTheLeastRecentlyUsedFirst) {
    UrlCache cache(100, 0, "urlcache");
    cache.storeCachedResponse(get("http://x.test/1"), reply("11111", "max-age=60"));
    cache.storeCachedResponse(get("http://x.test/2"), reply("22222", "max-age=60"));
    EXPECT_EQ(cache.currentMemoryUsage(), 10u);
    for (int i = 3; i < 40; ++i) {
        if (i % 5 == 0) cache.cachedResponse(get("http://x.test/1"));
        cache.storeCachedResponse(get("http://x.test/" + std::to_string(i)), reply("xxxxx", "max-age=60"));
    }
    EXPECT_LE(cache.currentMemoryUsage(), 100u);
    EXPECT_TRUE(cache.cachedResponse(get("http://x.test/1"))) << "used recently";
    EXPECT_FALSE(cache.cachedResponse(get("http://x.test/2"))) << "used least recently";
}

TEST_F(UrlCacheTest, SharedCacheIsInstalledForTheProcess) {
    EXPECT_FALSE(UrlCache::shared());
    auto cache = std::make_shared<UrlCache>(4 * 1024 * 1024, 32 * 1024 * 1024, "nsurlcache");
    UrlCache::setShared(cache);
    EXPECT_EQ(UrlCache::shared(), cache);
}

// A cache file is outside data: fields of the wrong kind give no reply or a reply
// read with defaults, never an exception.
TEST_F(UrlCacheTest, AnEntryWithFieldsOfTheWrongKindIsReadWithoutThrowing) {
    const std::string url = "http://x.test/a";
    struct Case {
        const char* header;
        bool served;
    };
    const Case cases[] = {
        {R"({"url":5})", false},
        {R"({"url":null,"expires":4102444800})", false},
        {R"({"url":"http://x.test/a","expires":null})", false},
        {R"({"url":"http://x.test/a","expires":"soon","status":200})", false},
        {R"({"url":"http://x.test/a","expires":4102444800,"status":"200","headers":5})", true},
        {R"({"url":"http://x.test/a","expires":4102444800,"status":[],"headers":[[1,2],"x",["a","b"]]})", true},
    };
    for (const Case& c : cases) {
        UrlCache cache(4096, 4096, "urlcache");
        ASSERT_TRUE(base::Files::writeAtomically(cache.diskFolder() / base::Md5::hex(url), std::string(c.header) + "\nbody"));
        std::optional<Response> served;
        EXPECT_NO_THROW(served = cache.cachedResponse(get(url))) << c.header;
        EXPECT_EQ(served.has_value(), c.served) << c.header;
        if (served) {
            EXPECT_EQ(served->body, "body") << c.header;
        }
    }
}
