/*
 * Saves images to the photo album and checks the files written and what the completion receives.
 * The save helper wraps the asynchronous call, so the tests can treat it as one that returns its
 * result. Exact file names are expected, so a test must start with no photos in the data folder.
 */
#include <gtest/gtest.h>

#include "platform/base/AppData.h"
#include "platform/base/Files.h"
#include "platform/ui/Image.h"
#include "platform/ui/PhotoAlbum.h"
#include "tests/support/PlatformTest.h"

using ui::PhotoAlbum;

class PhotoAlbumTest : public testsupport::PlatformTest {
protected:
    void TearDown() override {
        // The denial is static state that outlives the fixture; left on, it would make saves in
        // later tests fail.
        PhotoAlbum::setPermissionDenied(false);
        PlatformTest::TearDown();
    }
    // Saves image and returns what the completion received (nullopt: not called).
    std::optional<std::string> save(const std::shared_ptr<const ui::Image>& image) {
        std::optional<std::string> result;
        PhotoAlbum::saveImage(image, [&](const std::string& error) { result = error; });
        EXPECT_FALSE(result.has_value());  // never before the current event ends
        // The completion writes to the local result by reference, so it has to run before this
        // method returns.
        drain();
        return result;
    }
};

TEST_F(PhotoAlbumTest, SavesNumberedPngsInTheDataFolder) {
    auto image = ui::Image::withColor(ui::Color::red(), {4, 3});
    EXPECT_EQ(save(image), "");
    EXPECT_EQ(save(image), "");
    EXPECT_EQ(PhotoAlbum::folder(), base::AppData::root() / "Photos");
    EXPECT_EQ(base::Files::listFolder(PhotoAlbum::folder()), (std::vector<std::string>{"IMG_0001.png", "IMG_0002.png"}));
    auto bytes = base::Files::readFile(PhotoAlbum::folder() / "IMG_0002.png");
    ASSERT_TRUE(bytes.has_value());
    // A PNG file starts with one non-text byte followed by the letters PNG, hence the offset of 1.
    EXPECT_EQ(bytes->substr(1, 3), "PNG");
    auto back = ui::Image::fromBytes(*bytes);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->size(), (ui::Size{4, 3}));
}

TEST_F(PhotoAlbumTest, ADeniedAlbumOrNoImageSavesNothing) {
    EXPECT_NE(save(nullptr), "");
    PhotoAlbum::setPermissionDenied(true);
    EXPECT_EQ(save(ui::Image::withColor(ui::Color::red())), PhotoAlbum::kPermissionDenied);
    // Neither the missing image nor the denied save has used up the first number.
    EXPECT_FALSE(base::Files::exists(PhotoAlbum::folder() / "IMG_0001.png"));
    PhotoAlbum::saveImage(nullptr, nullptr);  // no completion: nothing to call
    drain();
}
