/*
 * Checks how an image view sizes itself, draws, loads pictures by URL and steps through
 * animations. The remote tests follow a fixed order: set the URL, drain so that the request
 * reaches the test loader, answer or fail it, and drain again so that the outcome reaches the
 * view. Finished pictures also land in a shared memory cache, through which a later view can skip
 * the loader. Pictures are told apart by pointer or by the colour of a single pixel.
 */
#include "platform/ui/ImageView.h"

#include <gtest/gtest.h>

#include "platform/gfx/Painter.h"
#include "platform/ui/ImageCache.h"
#include "tests/platform/ui/TestImages.h"
#include "tests/support/PlatformTest.h"

namespace {

using ui::Color;
using ui::Image;
using ui::ImageView;

using testsupport::replyWith;
using testsupport::pngOf;

class ImageViewTest : public testsupport::PlatformTest {
protected:
    // The base class is set up first, before the placeholder is made. Holding it in the fixture
    // lets tests check by pointer that a view shows this very image.
    void SetUp() override {
        PlatformTest::SetUp();
        placeholder_ = Image::withColor(Color::gray());
    }
    std::shared_ptr<const Image> placeholder_;
};

TEST_F(ImageViewTest, SizesToItsImageAndTakesNoTouchesByDefault) {
    auto view = std::make_shared<ImageView>(Image::withColor(Color::red(), {30, 20}));
    EXPECT_EQ(view->frame(), ui::Rect(0, 0, 30, 20));
    EXPECT_FALSE(view->isUserInteractionEnabled());
    view->setImage(nullptr);
    EXPECT_EQ(view->sizeThatFits({}), (ui::Size{0, 0}));
}

TEST_F(ImageViewTest, DrawsTheImageByItsContentMode) {
    auto view = std::make_shared<ImageView>(ui::Rect{0, 0, 40, 20});
    view->setImage(Image::withColor(Color::blue(), {10, 10}));
    view->setContentMode(ui::ContentMode::ScaleAspectFit);
    // The surface takes over the rendered result and destroys it at the end. Fitting 10 x 10 into
    // 40 x 20 doubles it to 20 x 20 between x = 10 and 30, so x = 3 stays clear.
    testsupport::Surface surface(gfx::Painter::render(*view, 1, false), &cairo_surface_destroy);
    EXPECT_TRUE(testsupport::pixelAt(surface.get(), 20, 10).near(Color::blue()));
    EXPECT_TRUE(testsupport::pixelAt(surface.get(), 3, 10).isClear());
}

TEST_F(ImageViewTest, RemoteImageReplacesThePlaceholderWhenItArrives) {
    auto view = std::make_shared<ImageView>();
    const std::string url = "https://cdn.example.com/a.png";
    EXPECT_FALSE(view->isLoadingImage());
    view->setImageURL(url, placeholder_);
    // The placeholder must be there before any drain, within the call itself.
    EXPECT_EQ(view->image(), placeholder_);
    EXPECT_EQ(view->imageURL(), url);
    EXPECT_TRUE(view->isLoadingImage());
    drain();
    ASSERT_EQ(loader().pendingCount(), 1u);
    loader().respond(replyWith(pngOf(Color::red())));
    drain();
    EXPECT_FALSE(view->isLoadingImage());
    ASSERT_TRUE(view->image());
    EXPECT_NE(view->image(), placeholder_);
    EXPECT_TRUE(testsupport::pixelAt(view->image()->surface(), 0, 0).near(Color::red()));

    // A second view of the same URL gets it from memory at once.
    auto other = std::make_shared<ImageView>();
    // No drain follows, so the cached picture has to be set during this call, with the placeholder
    // passed over.
    other->setImageURL(url, placeholder_);
    EXPECT_EQ(other->image(), view->image());
    EXPECT_FALSE(other->isLoadingImage());
    EXPECT_EQ(loader().requests().size(), 1u);
}

TEST_F(ImageViewTest, TextsThatNameNoLoadableImageShowThePlaceholderInsteadOfTheLastPicture) {
    // A view bound again (a list row, an avatar) must not keep the picture of the
    // entry it showed before when the new entry's address cannot be loaded.
    auto view = std::make_shared<ImageView>();
    const auto shown = Image::withColor(Color::red());
    for (const char* text : {"", "VADUVIVO.bundle/age8", "ftp://example.com/a.png", "/uploads/bob.png",
                             "//img.example.com/a.png", "null", "http://"}) {
        // Each round starts a load and then puts a picture in, so the unloadable text has both to
        // clear away: the picture shown and the load under way.
        view->setImageURL("http://e.com/a.png", placeholder_);
        view->setImage(shown);
        view->setImageURL(text, placeholder_);
        drain();
        EXPECT_EQ(view->image(), placeholder_) << text;
        EXPECT_FALSE(view->isLoadingImage()) << text;
        EXPECT_EQ(view->imageURL(), "") << text;
        // Without a placeholder the view must end up empty, not keep the one from the call before.
        view->setImageURL(text);
        EXPECT_EQ(view->image(), nullptr) << text;
    }
    EXPECT_EQ(loader().requests().size(), 1u);  // only the one loadable address
}

TEST_F(ImageViewTest, ANewerUrlSupersedesAPendingOne) {
    auto view = std::make_shared<ImageView>();
    view->setImageURL("http://e.com/old.png", placeholder_);
    drain();
    view->setImageURL("http://e.com/new.png", placeholder_);
    // Draining between the two addresses makes both requests reach the loader, the old one at
    // index 0 and the new one at 1.
    drain();
    ASSERT_EQ(loader().pendingCount(), 2u);
    // The newer request is answered first, so a view that took whatever arrived last would end up
    // red.
    loader().respond(1, replyWith(pngOf(Color::blue())));
    drain();
    loader().respond(0, replyWith(pngOf(Color::red())));  // the old one comes in last
    drain();
    ASSERT_TRUE(view->image());
    EXPECT_TRUE(testsupport::pixelAt(view->image()->surface(), 0, 0).near(Color::blue()));
    EXPECT_EQ(view->imageURL(), "http://e.com/new.png");
}

TEST_F(ImageViewTest, FailedLoadKeepsThePlaceholderAndAGoneViewIsLeftAlone) {
    auto view = std::make_shared<ImageView>();
    view->setImageURL("http://e.com/a.png", placeholder_);
    drain();
    EXPECT_TRUE(view->isLoadingImage());
    loader().fail(net::UrlError::kCannotConnectToHost);
    drain();
    EXPECT_EQ(view->image(), placeholder_);
    EXPECT_FALSE(view->isLoadingImage()) << "a failed load is over";

    view->setImageURL("http://e.com/b.png", placeholder_);
    drain();
    // The view goes while its request is pending. The answer must not touch it, yet the picture is
    // still decoded and cached for the next view that asks.
    view.reset();
    loader().respond(replyWith(pngOf(Color::red())));
    drain();  // nothing to crash on
    EXPECT_NE(ui::ImageCache::shared().memoryImage("http://e.com/b.png"), nullptr);
}

TEST_F(ImageViewTest, AnimatedImagesShowTheFrameOfTheLoopsTime) {
    auto view = std::make_shared<ImageView>(ui::Rect{0, 0, 2, 2});
    // A view without an image answers 0 as well.
    EXPECT_EQ(view->currentFrame(), 0u);
    view->setImage(Image::fromBytes(testsupport::gif({0, 1, 0}, 10)));  // red, blue, red; 0.1 s each
    ASSERT_EQ(view->image()->frames().size(), 3u);
    EXPECT_EQ(view->currentFrame(), 0u);
    advance(0.15);
    EXPECT_EQ(view->currentFrame(), 1u);
    testsupport::Surface surface(gfx::Painter::render(*view, 1, false), &cairo_surface_destroy);
    EXPECT_TRUE(testsupport::pixelAt(surface.get(), 1, 1).near(Color::blue()));
    // The time is now 0.35 s; the loop lasts 3 x 0.1 = 0.3 s, which leaves 0.05 s, inside the
    // first frame.
    advance(0.2);
    EXPECT_EQ(view->currentFrame(), 0u);  // looped
    view->setImage(Image::withColor(Color::red()));
    advance(5);
    EXPECT_EQ(view->currentFrame(), 0u);  // a still image has one frame
}

}  // namespace
