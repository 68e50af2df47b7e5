#include "platform/ui/ImageCache.h"

#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

#include "platform/base/Files.h"
#include "platform/base/Md5.h"
#include "platform/net/CurlLoader.h"
#include "platform/net/UrlError.h"
#include "tests/platform/ui/TestImages.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/PlatformTest.h"

namespace {

using ui::Image;
using ui::ImageCache;

std::string pngBytes(int side) { return testsupport::pngOf(ui::Color::red(), side); }
using testsupport::replyWith;

// Paths a loopback server holds back until the test lets them go.
class Gates {
public:
    void open(const std::string& path) {
        {
            std::lock_guard lock(mutex_);
            opened_.insert(path);
        }
        changed_.notify_all();
    }
    // A handler that answers with then once path is let go (or after 30 s).
    testsupport::LoopbackServer::Handler held(const std::string& path,
                                              testsupport::LoopbackServer::Handler then) {
        return [this, path, then = std::move(then)](const httplib::Request& request, httplib::Response& response) {
            {
                std::unique_lock lock(mutex_);
                changed_.wait_for(lock, std::chrono::seconds(30), [&] { return opened_.count(path) > 0; });
            }
            then(request, response);
        };
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::set<std::string> opened_;
};

// The real loader with every picture's reading watched: where it ran, whether the
// picture's file was on disk when it ended, and the image it gave. afterRead runs
// on the reading thread after each.
class WatchedPictures final : public net::UrlLoader {
public:
    struct Read {
        std::string url;
        std::thread::id thread;
        bool stored = false;
        std::shared_ptr<const Image> image;
    };

    WatchedPictures(std::filesystem::path folder, std::function<void(const std::string& url)> afterRead)
        : folder_(std::move(folder)), afterRead_(std::move(afterRead)) {}

    void dataTask(net::Request request, base::Queue& queue, std::function<void(net::Response)> completion) override {
        if (request.decodeObject) {
            request.decodeObject = [this, read = std::move(request.decodeObject),
                                    url = request.url](const net::Response& reply) -> std::any {
                std::any image = read(reply);
                const auto* picture = std::any_cast<std::shared_ptr<const Image>>(&image);
                {
                    std::lock_guard lock(mutex_);
                    reads_.push_back({url, std::this_thread::get_id(),
                                      base::Files::exists(folder_ / ImageCache::fileName(url)),
                                      picture ? *picture : nullptr});
                }
                afterRead_(url);
                return image;
            };
        }
        inner_.dataTask(std::move(request), queue, std::move(completion));
    }
    net::Response fetchSync(net::Request request) override { return inner_.fetchSync(std::move(request)); }

    std::vector<Read> reads() const {
        std::lock_guard lock(mutex_);
        return reads_;
    }

private:
    const std::filesystem::path folder_;
    const std::function<void(const std::string& url)> afterRead_;
    mutable std::mutex mutex_;  // reads_: written on the loader's thread
    std::vector<Read> reads_;
    net::CurlLoader inner_;  // last: its thread ends first
};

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
    // A copy left on disk by an earlier build is refused in the same way, dropped,
    // and the picture asked for again.
    base::Files::writeAtomically(cache().folder() / ImageCache::fileName(url), testsupport::blankPng(8000, 8000));
    const size_t sent = loader().requests().size();
    EXPECT_FALSE(load(url).has_value());
    EXPECT_EQ(cache().memoryImage(url), nullptr);
    EXPECT_FALSE(base::Files::exists(cache().folder() / ImageCache::fileName(url)));
    EXPECT_EQ(loader().requests().size(), sent + 1);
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

// Downloads are decoded (within the pixel budget) and written to the disk where
// the loader receives them, off the main queue, each before its completion is
// posted: the completions keep the order of the replies and get the very image
// read there, which the memory keeps. A picture over the budget is refused from
// its header there, and kept nowhere. The files are read back and decoded there
// too, without the network.
TEST_F(ImageCacheTest, PicturesAreDecodedAndStoredWhereTheLoaderReceivesThem) {
    struct Picture {
        const char* path;
        std::string bytes;
        ui::Size size;  // of none: refused
    };
    const Picture pictures[] = {{"/first.png", pngBytes(40), {40, 40}},
                                {"/second.png", pngBytes(20), {20, 20}},
                                {"/over.png", testsupport::blankPng(8000, 8000), {}}};
    // Each reply is sent once the one before it has been read (or, failing that,
    // has come), so the order in which they come is known.
    Gates gates;
    testsupport::LoopbackServer server;
    for (const Picture& p : pictures) {
        server.get(p.path, gates.held(p.path, testsupport::LoopbackServer::reply(200, p.bytes, "image/png")));
    }
    ASSERT_TRUE(server.start());
    gates.open(pictures[0].path);
    const auto openNext = [&](const std::string& url) {
        for (size_t i = 0; i + 1 < std::size(pictures); ++i) {
            if (url == server.baseUrl() + pictures[i].path) gates.open(pictures[i + 1].path);
        }
    };
    auto loader = std::make_shared<WatchedPictures>(cache().folder(), openNext);
    const auto fake = net::UrlLoader::setShared(loader);

    testing::internal::CaptureStderr();
    std::vector<std::pair<std::string, std::shared_ptr<const Image>>> completed;
    for (const Picture& p : pictures) {
        const std::string url = server.baseUrl() + p.path;
        cache().loadImage(url, [&completed, &openNext, url](std::shared_ptr<const Image> image) {
            completed.emplace_back(url, image);
            openNext(url);
        });
    }
    const bool all = clock().runUntil([&] { return completed.size() == std::size(pictures); }, 10);
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(all) << "the pictures did not all come";

    const auto reads = loader->reads();
    ASSERT_EQ(reads.size(), std::size(pictures)) << "the loader did not read every picture";
    for (size_t i = 0; i < std::size(pictures); ++i) {
        const Picture& p = pictures[i];
        const std::string url = server.baseUrl() + p.path;
        EXPECT_EQ(completed[i].first, url) << "completions in the order of the replies";
        EXPECT_EQ(reads[i].url, url);
        EXPECT_NE(reads[i].thread, std::this_thread::get_id()) << p.path << " was read on the main thread";
        EXPECT_EQ(completed[i].second, reads[i].image) << p.path << ": not the image read by the loader";
        if (p.size.width == 0) {
            EXPECT_EQ(reads[i].image, nullptr) << p.path;
            EXPECT_FALSE(reads[i].stored) << p.path;
            EXPECT_EQ(cache().memoryImage(url), nullptr) << p.path;
            continue;
        }
        ASSERT_TRUE(reads[i].image) << p.path;
        EXPECT_EQ(reads[i].image->size(), p.size) << p.path;
        EXPECT_TRUE(reads[i].stored) << p.path << " was written to the disk after it was read";
        EXPECT_EQ(cache().memoryImage(url), reads[i].image) << p.path;
    }
    EXPECT_NE(log.find("refused a picture of 8000 x 8000 pixels"), std::string::npos) << log;
    EXPECT_NE(log.find("nothing decoded"), std::string::npos) << log;

    // From the disk, as at the next launch: each file is read and decoded where the
    // loader receives replies too, in order, and nothing is sent.
    cache().clearMemory();
    const size_t kept = 2;  // the pictures within the budget
    std::vector<std::shared_ptr<const Image>> again;
    for (size_t i = 0; i < kept; ++i) {
        cache().loadImage(server.baseUrl() + pictures[i].path,
                          [&again](std::shared_ptr<const Image> image) { again.push_back(image); });
    }
    ASSERT_TRUE(clock().runUntil([&] { return again.size() == kept; }, 10)) << "the pictures did not come from the disk";
    const auto rereads = loader->reads();
    ASSERT_EQ(rereads.size(), std::size(pictures) + kept) << "the loader did not read the pictures' files";
    for (size_t i = 0; i < kept; ++i) {
        const Picture& p = pictures[i];
        const auto& read = rereads[std::size(pictures) + i];
        EXPECT_EQ(read.url, server.baseUrl() + p.path);
        EXPECT_NE(read.thread, std::this_thread::get_id()) << p.path << "'s file was read on the main thread";
        ASSERT_TRUE(again[i]) << p.path;
        EXPECT_EQ(again[i], read.image) << p.path << ": not the image read by the loader";
        EXPECT_EQ(again[i]->size(), p.size) << p.path;
        EXPECT_EQ(cache().memoryImage(server.baseUrl() + p.path), again[i]) << p.path;
    }
    EXPECT_EQ(server.requests().size(), std::size(pictures)) << "read back without the network";
    net::UrlLoader::setShared(fake);
}

}  // namespace
