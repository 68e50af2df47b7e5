#include "platform/ui/ImageCache.h"

#include <gtest/gtest.h>

#include "platform/base/Files.h"
#include "platform/base/Md5.h"
#include "platform/net/UrlError.h"
#include "tests/platform/ui/TestImages.h"
#include "tests/support/PlatformTest.h"

namespace {

using ui::Image;
using ui::ImageCache;

std::string pngBytes(int side) { return testsupport::pngOf(ui::Color::red(), side); }
using testsupport::replyWith;

class ImageCacheTest : public testsupport::PlatformTest {
protected:
    ImageCache& cache() { return ImageCache::shared(); }

    // Loads url and returns what the completion got (nullopt: it did not run).
    std::optional<std::shared_ptr<const Image>> load(const std::string& url) {
        std::optional<std::shared_ptr<const Image>> got;
        cache().loadImage(url, [&](std::shared_ptr<const Image> image) { got = std::move(image); });
        drain();
        return got;
    }
};

TEST_F(ImageCacheTest, OnlyHttpAndHttpsUrlsLoad) {
    struct Case {
        const char* text;
        bool loadable;
    };
    const Case cases[] = {
        {"http://127.0.0.1/a.png", true}, {"https://cdn.example.com/icons/1.png?v=2", true},
        {"HTTPS://example.com/x", true},  {"ftp://example.com/a.png", false},
        {"file:///etc/passwd", false},    {"VADUVIVO.bundle/age8", false},
        {"", false},                      {"http://", false},
        {"http://a b/c.png", false},      {"javascript:alert(1)", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ImageCache::isLoadableUrl(c.text), c.loadable) << c.text;
        if (c.loadable) continue;
        const auto got = load(c.text);
        ASSERT_TRUE(got.has_value()) << c.text;
        EXPECT_EQ(*got, nullptr) << c.text;
    }
    EXPECT_TRUE(loader().requests().empty());
}

TEST_F(ImageCacheTest, LoadsOnceThenServesFromMemoryAndDisk) {
    const std::string url = "https://cdn.example.com/icon.png";
    std::vector<std::shared_ptr<const Image>> got;
    for (int i = 0; i < 2; ++i) cache().loadImage(url, [&](auto image) { got.push_back(image); });
    drain();
    ASSERT_EQ(loader().pendingCount(), 1u);  // two loads, one request
    EXPECT_EQ(loader().lastRequest().url, url);
    EXPECT_EQ(loader().lastRequest().method, "GET");
    loader().respond(replyWith(pngBytes(6)));
    drain();
    ASSERT_EQ(got.size(), 2u);
    ASSERT_TRUE(got[0]);
    EXPECT_EQ(got[0], got[1]);
    EXPECT_EQ(got[0]->size(), (ui::Size{6, 6}));

    // On disk under the MD5 of the URL.
    const auto file = cache().folder() / base::Md5::hex(url);
    EXPECT_EQ(ImageCache::fileName(url), base::Md5::hex(url));
    EXPECT_EQ(base::Files::readFile(file), pngBytes(6));

    EXPECT_EQ(cache().memoryImage(url), got[0]);
    EXPECT_NE(*load(url), nullptr);
    cache().clearMemory();
    EXPECT_EQ(cache().memoryImage(url), nullptr);
    EXPECT_NE(*load(url), nullptr);  // from disk
    EXPECT_NE(cache().memoryImage(url), nullptr);
    EXPECT_EQ(loader().requests().size(), 1u);
}

TEST_F(ImageCacheTest, FailuresAndNonImagesAreNotKept) {
    struct Case {
        const char* what;
        std::function<void(net::FakeLoader&)> answer;
    };
    const Case cases[] = {
        {"not found", [](net::FakeLoader& l) { l.respond(replyWith(pngBytes(2), 404)); }},
        {"html body", [](net::FakeLoader& l) { l.respond(replyWith("<html>oops</html>")); }},
        {"empty body", [](net::FakeLoader& l) { l.respond(replyWith("")); }},
        {"timeout", [](net::FakeLoader& l) { l.timeOut(); }},
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::string url = "http://example.com/" + std::to_string(n++) + ".png";
        std::optional<std::shared_ptr<const Image>> got;
        cache().loadImage(url, [&](auto image) { got = image; });
        drain();
        c.answer(loader());
        drain();
        ASSERT_TRUE(got.has_value()) << c.what;
        EXPECT_EQ(*got, nullptr) << c.what;
        EXPECT_FALSE(base::Files::exists(cache().folder() / ImageCache::fileName(url))) << c.what;
        EXPECT_EQ(cache().memoryImage(url), nullptr) << c.what;
    }
}

// A download whose header declares more pixels than a picture may have is no
// image: the completion gets none and neither memory nor disk keeps it.
TEST_F(ImageCacheTest, AnOversizedPictureIsRefusedAndNotKept) {
    const std::string url = "https://cdn.example.com/huge.png";
    std::optional<std::shared_ptr<const Image>> got;
    cache().loadImage(url, [&](std::shared_ptr<const Image> image) { got = std::move(image); });
    drain();
    ASSERT_TRUE(loader().respond(replyWith(testsupport::blankPng(8000, 8000))));
    drain();
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(*got, nullptr);
    EXPECT_EQ(cache().memoryImage(url), nullptr);
    EXPECT_FALSE(base::Files::readFile(cache().folder() / ImageCache::fileName(url)));
    // A copy left on disk by an earlier build is refused in the same way.
    base::Files::writeAtomically(cache().folder() / ImageCache::fileName(url), testsupport::blankPng(8000, 8000));
    EXPECT_EQ(cache().cachedImage(url), nullptr);
}

TEST_F(ImageCacheTest, DamagedDiskFilesAreDroppedAndLoadedAgain) {
    const std::string url = "http://example.com/a.png";
    ASSERT_TRUE(base::Files::writeAtomically(cache().folder() / ImageCache::fileName(url), "damaged"));
    cache().loadImage(url, [](auto) {});
    drain();
    EXPECT_EQ(loader().pendingCount(), 1u);
    EXPECT_FALSE(base::Files::exists(cache().folder() / ImageCache::fileName(url)));
}

TEST_F(ImageCacheTest, CancelledCompletionsDoNotRun) {
    const std::string url = "http://example.com/a.png";
    bool ran = false;
    cache().loadImage(url, [&](auto) { ran = true; }).cancel();
    drain();
    loader().respond(replyWith(pngBytes(2)));
    drain();
    EXPECT_FALSE(ran);
    EXPECT_NE(cache().memoryImage(url), nullptr);  // the load itself still completes
}

TEST_F(ImageCacheTest, DiskLimitDropsTheOldestFiles) {
    const std::string bytes = pngBytes(8);
    cache().setDiskLimit(bytes.size() * 2 + 1);
    auto fileOf = [&](int i) { return cache().folder() / ImageCache::fileName("http://e.com/" + std::to_string(i)); };
    for (int i = 0; i < 3; ++i) {
        cache().loadImage("http://e.com/" + std::to_string(i), [](auto) {});
        drain();
        loader().respond(replyWith(bytes));
        drain();
        // Make the order of the files plain, whatever the file system's clock.
        std::filesystem::last_write_time(fileOf(i), std::filesystem::file_time_type::clock::now() +
                                                        std::chrono::seconds(i - 10));
    }
    EXPECT_FALSE(base::Files::exists(fileOf(0)));
    EXPECT_TRUE(base::Files::exists(fileOf(1)));
    EXPECT_TRUE(base::Files::exists(fileOf(2)));
}

TEST_F(ImageCacheTest, MemoryLimitDropsTheLeastRecentlyUsed) {
    cache().setMemoryLimit(3 * 10 * 10 * 4);  // three 10 x 10 images
    for (int i = 0; i < 3; ++i) {
        cache().loadImage("http://e.com/" + std::to_string(i), [](auto) {});
        drain();
        loader().respond(replyWith(pngBytes(10)));
        drain();
    }
    EXPECT_NE(cache().memoryImage("http://e.com/0"), nullptr);  // now the most recent
    cache().loadImage("http://e.com/3", [](auto) {});
    drain();
    loader().respond(replyWith(pngBytes(10)));
    drain();
    EXPECT_NE(cache().memoryImage("http://e.com/0"), nullptr);
    EXPECT_EQ(cache().memoryImage("http://e.com/1"), nullptr);
    EXPECT_NE(cache().memoryImage("http://e.com/3"), nullptr);
}

TEST_F(ImageCacheTest, RetinaUrlsGiveScaledImages) {
    std::optional<std::shared_ptr<const Image>> got;
    cache().loadImage("https://e.com/icon@2x.png", [&](auto image) { got = image; });
    drain();
    loader().respond(replyWith(pngBytes(20)));
    drain();
    ASSERT_TRUE(got && *got);
    EXPECT_EQ((*got)->size(), (ui::Size{10, 10}));
}

}  // namespace
