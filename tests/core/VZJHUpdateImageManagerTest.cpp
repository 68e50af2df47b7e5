/*
 * Checks how VZJHUpdateImageManager brings the image files in Documents in line with a list from
 * the server. A test fills Documents with put(), registers replies with serve() and serveList(),
 * runs update(), and then compares the folder's names and the recorded requests. The responder
 * looks addresses up in served_ when a request arrives, so replies can be changed between updates.
 * Two tests call storedFileName and saveImage directly, without the network.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "core/VZJHUpdateImageManager.h"
#include "platform/base/AppData.h"
#include "platform/base/Files.h"
#include "platform/ui/Image.h"
#include "tests/platform/ui/TestImages.h"
#include "tests/sdkkit/support/LayerTest.h"

using base::Value;

namespace {

const char kListUrl[] = "https://gameservice.test/api/v1/menu/imgUrl/findMenuImg/1001/1";

// Real encoded image data, so a download made from it passes decoding.
std::string pngBytes(const ui::Color& color) { return ui::Image::withColor(color, {4, 4})->pngData(); }

// The entry most tests share; it is stored as "a1b2__img_luck.png", with the stem from the address
// and the rest from resourceName.
Value luckEntry() { return {{"resourcePath", "https://cdn.test/a1b2.png"}, {"resourceName", "img_luck"}}; }

}  // namespace

// Documents as a set of top-level names, and a fake network that serves the image
// list and image bytes by address.
class VZJHUpdateImageManagerTest : public testsupport::LayerTest {
protected:
    void SetUp() override {
        LayerTest::SetUp();
        documents_ = base::AppData::documents();
        // An address that is not in served_ gets no response, which leaves its request open; the
        // time-out case relies on this to have something to fail by hand. The lookup uses the full
        // address, so a query or a different ending would not match.
        loader().setResponder([this](const net::Request& request) -> std::optional<net::Response> {
            auto found = served_.find(request.url);
            if (found == served_.end()) return std::nullopt;
            net::Response response;
            response.status = 200;
            response.body = found->second;
            return response;
        });
    }
    void serve(const std::string& url, std::string bytes) { served_[url] = std::move(bytes); }
    // Overwrites the earlier list under the same address, so a loop can serve one reply after
    // another.
    void serveList(const Value& reply) { serve(kListUrl, reply.dump()); }
    void put(const std::string& name, const std::string& bytes = "old") {
        // A failed ASSERT here returns from put() only, and the calling test goes on with the
        // failure recorded.
        ASSERT_TRUE(base::Files::writeAtomically(documents_ / name, bytes));
    }
    // Holds top-level names only, folders included; a file inside a folder has to be checked by
    // its path.
    std::set<std::string> stored() const {
        const auto names = base::Files::listFolder(documents_);
        return {names.begin(), names.end()};
    }
    size_t requestsTo(const std::string& url) {
        size_t count = 0;
        // Adds the comparison result as 0 or 1, over all requests recorded so far in the test.
        for (const auto& request : loader().requests()) count += request.url == url;
        return count;
    }
    // The update finishes asynchronously, so drain() has to run before a test looks at Documents.
    void update() {
        VZJHUpdateImageManager::shareInstance().updateSourceImages("1");
        drain();
    }

    std::filesystem::path documents_;
    std::map<std::string, std::string> served_;
};

TEST_F(VZJHUpdateImageManagerTest, StoredNameIsStemTwoUnderscoresNameAndPng) {
    struct Case {
        const char* url;
        const char* name;
        const char* expected;  // nullptr: refused
    };
    const Case cases[] = {
        {"https://cdn.test/img/a1b2.png", "img_luck", "a1b2__img_luck.png"},
        {"http://cdn.test/a1b2.v2.png?x=1.2/3", "img_luck", "a1b2__img_luck.png"},  // up to the first "."
        {"HTTPS://cdn.test/x/noext", "n", "noext__n.png"},                            // no "." at all
        {"https://cdn.test", "n", "__n.png"},                                         // no path: empty stem
        {"https://cdn.test/dir/", "n", "__n.png"},
        {"https://cdn.test/..%2f..%2fetc.png", "n", "__n.png"},  // the stem ends at the first "."
        {"https://cdn.test/a.png", "a.b", "a__a.b.png"},
        // Hostile names never leave Documents.
        {"https://cdn.test/a.png", "../escape", nullptr},
        {"https://cdn.test/a.png", "..", nullptr},
        {"https://cdn.test/a.png", "sub/name", nullptr},
        {"https://cdn.test/a.png", "/etc/passwd", nullptr},
        {"https://cdn.test/a.png", "back\\slash", nullptr},
        {"https://cdn.test/a.png", "", nullptr},
        // Only web addresses.
        {"file:///etc/passwd", "n", nullptr},
        {"ftp://cdn.test/a.png", "n", nullptr},
        {"javascript:alert(1)", "n", nullptr},
        {"not an address", "n", nullptr},
        {"", "n", nullptr},
    };
    for (const Case& c : cases) {
        const auto name = VZJHUpdateImageManager::storedFileName(c.url, c.name);
        // Comparing optionals makes an unexpected refusal show up as an ordinary mismatch, with no
        // empty value dereferenced.
        if (c.expected) EXPECT_EQ(name, std::optional<std::string>(c.expected)) << c.url << " " << c.name;
        else EXPECT_FALSE(name) << c.url << " " << c.name;
    }
}

TEST_F(VZJHUpdateImageManagerTest, ListedImagesAreStoredInOrderAndHostileEntriesSkipped) {
    serve("https://cdn.test/a1b2.png", pngBytes(ui::Color::rgb(255, 0, 0)));
    // The address ends in .jpg, yet the stored name must end in .png: the extension is not taken
    // from the address.
    serve("https://cdn.test/c3d4.jpg", pngBytes(ui::Color::rgb(0, 0, 255)));
    serve("https://cdn.test/evil.png", pngBytes(ui::Color::rgb(0, 255, 0)));
    // Two entries are good. The other four have a name that climbs out of the folder, a file
    // address, no name, and a plain string in place of an object; each must be skipped without
    // stopping the rest.
    serveList({{"code", 200},
               {"msg", "ok"},
               {"data",
                {{{"resourcePath", "https://cdn.test/a1b2.png"}, {"resourceName", "img_luck"}},
                 {{"resourcePath", "https://cdn.test/c3d4.jpg"}, {"resourceName", "img_shop"}},
                 {{"resourcePath", "https://cdn.test/evil.png"}, {"resourceName", "../../evil"}},
                 {{"resourcePath", "file:///etc/hostname"}, {"resourceName", "img_file"}},
                 {{"resourcePath", "https://cdn.test/evil.png"}},
                 Value("not an entry")}}});
    update();
    EXPECT_EQ(loader().requests().front().url, kListUrl);
    EXPECT_EQ(loader().requests().front().method, "GET");
    EXPECT_EQ(stored(), (std::set<std::string>{"a1b2__img_luck.png", "c3d4__img_shop.png"}));
    // The address is served and listed twice, so a count of zero shows that entries with a bad or
    // absent name are dropped before any download.
    EXPECT_EQ(requestsTo("https://cdn.test/evil.png"), 0u);
    // Two levels above Documents is where "../../evil" would lead if it were joined to the folder
    // path.
    EXPECT_FALSE(std::filesystem::exists(documents_.parent_path().parent_path() / "evil.png"));
    // Written as PNG whatever the download was.
    const auto image = ui::Image::fromFile(documents_ / "c3d4__img_shop.png");
    ASSERT_TRUE(image);
    // A PNG file starts with one non-text byte followed by the letters "PNG", hence the offset of
    // 1.
    EXPECT_EQ(base::Files::readFile(documents_ / "c3d4__img_shop.png")->substr(1, 3), "PNG");
}

TEST_F(VZJHUpdateImageManagerTest, AnImageAlreadyStoredIsNotFetchedAgain) {
    put("a1b2__img_luck.png");
    serve("https://cdn.test/a1b2.png", pngBytes(ui::Color::white()));
    // The code is a string here and a number in other tests; both forms count as success.
    serveList({{"code", "200"}, {"data", Value::array({luckEntry()})}});
    update();
    EXPECT_EQ(requestsTo("https://cdn.test/a1b2.png"), 0u);
    // The content "old" is no image at all, so the matching file name alone is enough to skip the
    // download.
    EXPECT_EQ(base::Files::readFile(documents_ / "a1b2__img_luck.png"), "old");
}

// An old version is a file whose whole name is a stem without a ".", two underscores and
// "img_luck.png". "0000__img_luck.png" fits and goes, while "0000__img_lucky.png" stays. Stored
// stems end at the first ".", so "keep.me" cannot be one of them.
TEST_F(VZJHUpdateImageManagerTest, ANewStemReplacesOnlyTheOldVersionsOfTheName) {
    put("0000__img_luck.png");
    put("9999__img_luck.png");
    put("keep.me__img_luck.png");     // not a stem: it holds a "."
    put("0000__img_luck.png.bak");    // not a version
    put("0000__other.png");           // another name
    put("0000__img_lucky.png");       // another name
    ASSERT_TRUE(base::Files::createDirectories(documents_ / "nested"));
    put("nested/0000__img_luck.png");  // not at the top of Documents
    ASSERT_TRUE(base::Files::createDirectories(documents_ / "dir__img_luck.png"));  // not a file
    serve("https://cdn.test/a1b2.png", pngBytes(ui::Color::black()));
    serveList({{"code", 200}, {"data", Value::array({luckEntry()})}});
    update();
    EXPECT_EQ(stored(), (std::set<std::string>{"a1b2__img_luck.png", "keep.me__img_luck.png", "0000__img_luck.png.bak",
                                                "0000__other.png", "0000__img_lucky.png", "nested",
                                                "dir__img_luck.png"}));
    EXPECT_TRUE(base::Files::exists(documents_ / "nested/0000__img_luck.png"));
}

TEST_F(VZJHUpdateImageManagerTest, ADownloadThatIsNoImageWritesNothing) {
    put("0000__img_luck.png");
    serve("https://cdn.test/a1b2.png", "<html>not found</html>");
    serveList({{"code", 200},
               {"data", {luckEntry(), {{"resourcePath", "https://cdn.test/gone.png"}, {"resourceName", "img_gone"}}}}});
    update();
    // The old version went first, so the built-in image shows again.
    EXPECT_TRUE(stored().empty());
    // The second entry is still requested after the first one failed to decode, so one bad
    // download does not end the run.
    EXPECT_EQ(requestsTo("https://cdn.test/gone.png"), 1u);
}

// A replacement of a few kilobytes that declares 8000 x 8000 pixels is refused from
// its header, with one line in the log, and nothing is stored for it; the next
// image of the list is stored as usual.
TEST_F(VZJHUpdateImageManagerTest, AnOversizedImageIsRefusedAndNothingStored) {
    // 8000 x 8000 is 64 million pixels, about 256 MB at four bytes each, which is why the size has
    // to be judged before decoding.
    serve("https://cdn.test/a1b2.png", testsupport::blankPng(8000, 8000));
    serve("https://cdn.test/c3d4.png", pngBytes(ui::Color::red()));
    serveList({{"code", 200},
               {"data", {luckEntry(), {{"resourcePath", "https://cdn.test/c3d4.png"}, {"resourceName", "img_sure"}}}}});
    // Capture has to start before the update, or the refusal line would be missed.
    testing::internal::CaptureStderr();
    update();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(stored(), std::set<std::string>{"c3d4__img_sure.png"});
    // One line says why; the log may also hold the test's own set-up lines.
    size_t lines = 0;
    // Counts lines, not words: after a hit the search resumes at the next line break, so two hits
    // on one line count once. If no line break follows, the inner find gives npos, the outer one
    // then finds nothing, and the loop ends.
    for (size_t at = log.find("pixels"); at != std::string::npos; at = log.find("pixels", log.find('\n', at))) {
        ++lines;
    }
    EXPECT_EQ(lines, 1u) << log;
}

TEST_F(VZJHUpdateImageManagerTest, OtherRepliesAndFailuresChangeNothing) {
    put("0000__img_luck.png");
    const Value entries = {{{"resourcePath", "https://cdn.test/a1b2.png"}, {"resourceName", "img_luck"}}};
    // The image is available on purpose, so that zero requests at the end means the manager never
    // asked for it.
    serve("https://cdn.test/a1b2.png", pngBytes(ui::Color::black()));
    // In turn: a failure code, no code at all, data that is not a list of entries, and a reply
    // that is not an object.
    for (const Value& reply : {Value{{"code", 500}, {"data", entries}}, Value{{"data", entries}},
                               Value{{"code", 200}, {"data", {{"a", 1}}}}, Value("[]")}) {
        serveList(reply);
        update();
        // The old file survives because the reply is checked before any old version is deleted.
        EXPECT_EQ(stored(), std::set<std::string>{"0000__img_luck.png"}) << reply.dump();
    }
    served_.erase(kListUrl);
    // Called directly instead of through update(), because the open list request must be failed
    // before drain() runs.
    VZJHUpdateImageManager::shareInstance().updateSourceImages("1");
    ASSERT_TRUE(loader().fail(net::UrlError::kTimedOut));
    drain();
    EXPECT_EQ(stored(), std::set<std::string>{"0000__img_luck.png"});
    // Covers the whole test, both the four replies and the time-out.
    EXPECT_EQ(requestsTo("https://cdn.test/a1b2.png"), 0u);
}

TEST_F(VZJHUpdateImageManagerTest, SaveImageWritesPngOrJpegByType) {
    auto image = ui::Image::withColor(ui::Color::rgb(10, 20, 30), {4, 4});
    auto& manager = VZJHUpdateImageManager::shareInstance();
    // The type picks the format regardless of case, and both JPEG spellings give the extension
    // .jpg. An unsupported type such as "gif", or a name with a path in it, writes nothing.
    manager.saveImage(*image, "a", "png", documents_);
    manager.saveImage(*image, "b", "JPG", documents_);
    manager.saveImage(*image, "c", "jpeg", documents_);
    manager.saveImage(*image, "d", "gif", documents_);
    manager.saveImage(*image, "../e", "png", documents_);
    EXPECT_EQ(stored(), (std::set<std::string>{"a.png", "b.jpg", "c.jpg"}));
    // JPEG data begins with the bytes FF D8, so this checks the encoding and not just the
    // extension.
    EXPECT_EQ(base::Files::readFile(documents_ / "b.jpg")->substr(0, 2), "\xFF\xD8");
    EXPECT_FALSE(base::Files::exists(documents_.parent_path() / "e.png"));
}
