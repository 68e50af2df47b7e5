/*
 * Checks how the game-service server names, serves and links its pictures. Two tests go through a
 * fixture that starts a real server and client for each test, so a request passes through HTTP
 * routing and path decoding before the returned PNG is decoded and its size or pixels compared
 * with SamplePicture. The last test needs no server: it hands a JSON reply straight to
 * StaticPictures and compares the rewritten copy.
 */
#include "devserver/StaticPictures.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <cairo.h>

#include <memory>
#include <set>
#include <string>

#include "devserver/GameServiceServer.h"
#include "devserver/SamplePicture.h"
#include "platform/ui/Image.h"

namespace {

// The game-service server's pictures, fetched over loopback from a server on an
// ephemeral port.
class StaticPicturesIntegrationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The port is read on the next line, so the server must be running first; a failed
        // assertion here also keeps the test body from running with a null client_.
        ASSERT_TRUE(server_.start());
        client_ = std::make_unique<httplib::Client>("127.0.0.1", server_.port());
    }

    httplib::Result get(const std::string& path) { return client_->Get(path); }
    // The colour of a pixel of a picture, as drawn (premultiplied, opaque there).
    static ui::Color pixel(const ui::Image& image, int x, int y) {
        cairo_surface_t* surface = image.surface();
        // Cairo may hold pending drawing, so it must be flushed before the pixel memory is read
        // directly.
        cairo_surface_flush(surface);
        // Rows are stride bytes apart, which may exceed width * 4. A 32-bit cairo pixel is a
        // native-endian word, so on a little-endian machine its bytes lie as blue, green, red,
        // alpha.
        const unsigned char* p =
            cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface) + x * 4;
        return ui::Color::rgb(p[2], p[1], p[0], p[3] / 255.0);
    }

    GameServiceServer server_{"0123456789abcdef01234567", "01234567"};
    std::unique_ptr<httplib::Client> client_;
};

TEST_F(StaticPicturesIntegrationTest, APlainIdNamesAPictureAndNothingElseDoes) {
    struct Case {
        const char* path;
        int status;
    };
    // Nine digits is the longest id served: 999999999 passes and the ten-digit 1234567890 does
    // not. The encoded rows cover names that change when decoded: "20%2003" becomes "20 03", and
    // "..%2F" becomes "../".
    const Case cases[] = {
        {"/static/props/2003.png", 200},
        {"/static/props/0.png", 200},
        {"/static/props/999999999.png", 200},
        {"/static/games/3001.png", 200},
        {"/static/props/1234567890.png", 404},  // more than nine digits
        {"/static/props/abc.png", 404},
        {"/static/props/-1.png", 404},
        {"/static/props/+1.png", 404},
        {"/static/props/20%2003.png", 404},
        {"/static/props/.png", 404},
        {"/static/props/2003.jpg", 404},
        {"/static/props/2003.png.png", 404},
        {"/static/props/", 404},
        {"/static/props/sub/2003.png", 404},
        {"/static/props/..%2F..%2FSettings.plist", 404},
        {"/static/props/../../Settings.plist", 404},
        {"/static/games/%2E%2E/2003.png", 404},
    };
    for (const Case& c : cases) {
        const httplib::Result result = get(c.path);
        // A result is empty when the exchange itself failed, so it must be tested before the
        // status is read.
        ASSERT_TRUE(result) << c.path;
        EXPECT_EQ(result->status, c.status) << c.path;
        if (c.status != 200) continue;
        EXPECT_EQ(result->get_header_value("Content-Type"), "image/png") << c.path;
        const auto image = ui::Image::fromBytes(result->body);
        ASSERT_TRUE(image) << c.path;
        EXPECT_EQ(image->size().width, SamplePicture::kSize) << c.path;
        EXPECT_EQ(image->size().height, SamplePicture::kSize) << c.path;
    }
}

TEST_F(StaticPicturesIntegrationTest, EachIdHasAPictureOfItsOwnColourAndTheSameOneEachTime) {
    std::set<std::string> pictures;
    for (int id = 2000; id < 2008; ++id) {
        const std::string path = "/static/props/" + std::to_string(id) + ".png";
        const httplib::Result first = get(path);
        const httplib::Result again = get(path);
        ASSERT_TRUE(first && again) << path;
        EXPECT_EQ(first->body, again->body) << path;
        // Whole PNG bodies go into the set, so two ids with identical pictures would leave fewer
        // than the eight entries expected for 2000 to 2007.
        pictures.insert(first->body);
        const auto image = ui::Image::fromBytes(first->body);
        ASSERT_TRUE(image) << path;
        // Left of the symbol, under the gloss: the tile's own colour.
        EXPECT_EQ(pixel(*image, 14, 54), SamplePicture::colour(id)) << path;
    }
    EXPECT_EQ(pictures.size(), 8u);
    EXPECT_NE(SamplePicture::png(SamplePicture::Kind::Item, 3001), SamplePicture::png(SamplePicture::Kind::Game, 3001))
        << "an item and a game of one id look different";
}

TEST(StaticPicturesTest, StaticPathsBecomeAddressesOnTheServerAndOtherTextsStay) {
    const base::Value reply = {
        {"icon", "/static/props/2001.png"},
        {"list", {{{"prop_img", "/static/props/111.png"}}, {{"game_bigico", "/static/games/3001.png"}}}},
        {"other", "/static/other/1.png"},
        {"url", "https://cdn.test/static/props/1.png"},
        {"count", 3}};
    // Both picture folders gain the base address, also inside nested lists. The "url" text
    // contains "/static/props/" but does not start with it, so it stays, as do the other folder
    // and the number.
    const base::Value expected = {{"icon", "http://127.0.0.1:9/static/props/2001.png"},
                                  {"list",
                                   {{{"prop_img", "http://127.0.0.1:9/static/props/111.png"}},
                                    {{"game_bigico", "http://127.0.0.1:9/static/games/3001.png"}}}},
                                  {"other", "/static/other/1.png"},
                                  {"url", "https://cdn.test/static/props/1.png"},
                                  {"count", 3}};
    EXPECT_EQ(StaticPictures::withAddresses(reply, "http://127.0.0.1:9"), expected);
}

}  // namespace
