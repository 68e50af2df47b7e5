/*
 * Checks how images are decoded, found by name, cached and drawn, by making pictures in memory and
 * probing single pixels of the result. Most tests paint a Cairo surface, turn it into PNG or JPEG
 * bytes through the image's own encoders and decode those bytes again, so encoder and decoder are
 * exercised together. Lookup tests first write files into the bundle directory under the fixture's
 * temporary directory, then ask for them by name. Drawing tests render into a fresh surface and
 * compare colours with a tolerance at points chosen away from seams.
 */
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/base/Device.h"
#include "platform/base/Files.h"
#include "tests/platform/ui/TestImages.h"
#include "tests/support/PlatformTest.h"

namespace {

using testsupport::drawn;
using testsupport::gif;
using testsupport::pixelAt;
using ui::Color;
using ui::ContentMode;
using ui::Image;
using ui::Rect;
using ui::Size;

// An image of w x h pixels, left half red and right half blue.
std::string twoColourPng(int w, int h) {
    // The seam lies at w / 2.0 without rounding: at a width of 25 it falls at 12.5, inside a pixel
    // column. Colour probes therefore use even widths and stay clear of the middle.
    auto surface = drawn(w, h, [&](cairo_t* cr) {
        cairo_set_source_rgb(cr, 1, 0, 0);
        cairo_rectangle(cr, 0, 0, w / 2.0, h);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0, 0, 1);
        cairo_rectangle(cr, w / 2.0, 0, w / 2.0, h);
        cairo_fill(cr);
    });
    // The scale of 1 makes points equal pixels. The result is dereferenced unchecked, so callers
    // must pass a size that yields an image.
    return Image::fromSurface(surface.get(), 1)->pngData();
}

class ImageTest : public testsupport::PlatformTest {};

TEST_F(ImageTest, DecodesPngAndJpegAndRefusesAnythingElse) {
    const auto png = Image::fromBytes(twoColourPng(8, 4));
    ASSERT_TRUE(png);
    EXPECT_EQ(png->size(), (Size{8, 4}));
    EXPECT_TRUE(png->frames().empty());

    // JPEG is lossy, so the size is compared here and the colours are not.
    const auto jpeg = Image::fromBytes(png->jpegData(1.0));
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(jpeg->size(), (Size{8, 4}));
    // A JPEG stream opens with the marker FF D8, and the FF after it begins the next marker.
    EXPECT_EQ(png->jpegData(1.0).substr(0, 3), "\xFF\xD8\xFF");
    // The + 1 turns the strict comparison into "no larger than": on a picture this small both
    // qualities may come out at the same length.
    EXPECT_LT(png->jpegData(0.1).size(), png->jpegData(1.0).size() + 1);

    // Three kinds of bad input: no bytes, 12 bytes of text, and a PNG cut at 30 bytes. The PNG
    // signature takes 8 bytes and the header chunk 25, so the cut falls inside that chunk's
    // checksum, before any pixel data. A failure prints the length, as the bytes themselves may
    // not be readable.
    for (const std::string& bad : {std::string(), std::string("not an image"), twoColourPng(8, 4).substr(0, 30)}) {
        EXPECT_EQ(Image::fromBytes(bad), nullptr) << bad.size();
    }
    // Scale: pixels per point.
    EXPECT_EQ(Image::fromBytes(twoColourPng(8, 4), 2)->size(), (Size{4, 2}));
}

// A picture is judged by the size its header declares, before anything is
// decoded: a few kilobytes may declare hundreds of megabytes of pixels. The budget
// is 4096 x 2048 pixels, the frames of an animation counted together.
TEST_F(ImageTest, APictureOverThePixelBudgetIsRefusedFromItsHeader) {
    // A real 8 x 4 picture serves as the base for the JPEG case, which differs from it in the size
    // it declares.
    const std::string jpeg = Image::fromBytes(twoColourPng(8, 4))->jpegData(1.0);
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The budget is 4096 x 2048 = 8,388,608 pixels. 4097 x 2048 exceeds it by a single column of
    // 2048. Two GIF frames of 2048 x 2048 would meet it exactly, so the third is what takes the
    // animation over, to 12,582,912; a check of each frame by itself would let that case through.
    const Case cases[] = {
        {"PNG one column over", testsupport::blankPng(4097, 2048)},
        {"PNG of 8000 x 8000", testsupport::blankPng(8000, 8000)},
        {"JPEG declaring 8000 x 8000", testsupport::withDeclaredSize(jpeg, 8000, 8000)},
        {"GIF screen one column over", testsupport::withDeclaredSize(gif({0}, 0), 4097, 2048)},
        {"three GIF frames of 2048 x 2048", testsupport::withDeclaredSize(gif({0, 1, 0}, 10), 2048, 2048)},
    };
    for (const Case& c : cases) {
        // Each capture must be ended by GetCapturedStderr before the next one starts, since
        // googletest allows one stderr capture at a time. The check in between is an EXPECT, which
        // does not leave the loop body and so keeps the two paired.
        testing::internal::CaptureStderr();
        EXPECT_EQ(Image::fromBytes(c.bytes), nullptr) << c.name;
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << c.name << ": one line says why\n" << log;
        // The word ties the refusal to the size: a picture turned down as damaged would also give
        // null.
        EXPECT_NE(log.find("pixels"), std::string::npos) << log;
    }
    // At the budget and below, pictures decode as before.
    const auto wide = Image::fromBytes(testsupport::blankPng(4096, 2048));
    // Exactly the budget is still accepted, so the bound is inclusive. The animation below counts
    // 2 x 1024 x 1024 = 2,097,152 pixels, a quarter of it.
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->size(), (Size{4096, 2048}));
    const auto animated = Image::fromBytes(testsupport::withDeclaredSize(gif({0, 1}, 10), 1024, 1024));
    ASSERT_TRUE(animated);
    EXPECT_EQ(animated->frames().size(), 2u);
    EXPECT_EQ(animated->size(), (Size{1024, 1024}));
}

TEST_F(ImageTest, PngRoundTripKeepsThePixels) {
    // The seam is at x = 4; the probes at 1 and 6 leave room on both sides of it.
    const auto image = Image::fromBytes(twoColourPng(8, 4));
    const auto again = Image::fromBytes(image->pngData());
    ASSERT_TRUE(again);
    EXPECT_TRUE(pixelAt(again->surface(), 1, 1).near(Color::red()));
    EXPECT_TRUE(pixelAt(again->surface(), 6, 1).near(Color::blue()));
}

// Every kind of PNG comes out premultiplied ARGB32: translucent colour, opaque
// colour and grey (both of which Cairo's reader hands over as RGB24); Cairo
// writes an A8 surface as a grey PNG of its alpha.
TEST_F(ImageTest, PngsOfEveryKindDecodeToPremultipliedArgb) {
    struct Case {
        const char* name;
        cairo_format_t format;
        double alpha;
        Color want;
    };
    // The wanted colours are written unpremultiplied, with the numbers given to
    // cairo_set_source_rgba below. The grey case differs: an A8 surface stores alpha alone, so
    // 0.2, 0.4, 0.6 are lost and the alpha of 0.6 comes back as an opaque grey.
    for (const Case& c : {Case{"translucent", CAIRO_FORMAT_ARGB32, 0.5, Color(0.2, 0.4, 0.6, 0.5)},
                          Case{"opaque", CAIRO_FORMAT_RGB24, 1, Color(0.2, 0.4, 0.6, 1)},
                          Case{"grey", CAIRO_FORMAT_A8, 0.6, Color(0.6, 0.6, 0.6, 1)}}) {
        cairo_surface_t* source = cairo_image_surface_create(c.format, 3, 2);
        cairo_t* cr = cairo_create(source);
        // SOURCE writes colour and alpha as given instead of blending them with what the surface
        // holds.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgba(cr, 0.2, 0.4, 0.6, c.alpha);
        cairo_paint(cr);
        cairo_destroy(cr);
        const std::string png = Image::fromSurface(source, 1)->pngData();
        // The encoded bytes no longer depend on the surface, so the test's reference can go before
        // they are decoded.
        cairo_surface_destroy(source);

        const auto image = Image::fromBytes(png);
        ASSERT_TRUE(image) << c.name;
        // The opaque and grey cases must be widened to ARGB32 too, so that drawing code meets a
        // single pixel layout.
        EXPECT_EQ(cairo_image_surface_get_format(image->surface()), CAIRO_FORMAT_ARGB32) << c.name;
        EXPECT_EQ(image->size(), (Size{3, 2})) << c.name;
        EXPECT_TRUE(pixelAt(image->surface(), 2, 1).near(c.want, 2)) << c.name;
    }
}

TEST_F(ImageTest, AnimatedGifKeepsEveryFrameOnce) {
    // The numbers in the list pick each frame's colour, 0 for red and 1 for blue. GIF counts
    // delays in hundredths of a second, so 10 becomes a frame duration of 0.1.
    const auto animated = Image::fromBytes(gif({0, 1, 0}, 10));
    ASSERT_TRUE(animated);
    ASSERT_EQ(animated->frames().size(), 3u);
    EXPECT_DOUBLE_EQ(animated->frameDuration(), 0.1);
    // This compares pointers: the still surface is the first frame itself, not a second copy of
    // its pixels.
    EXPECT_EQ(animated->frames()[0], animated->surface());
    EXPECT_TRUE(pixelAt(animated->frames()[0], 0, 0).near(Color::red()));
    EXPECT_TRUE(pixelAt(animated->frames()[1], 0, 0).near(Color::blue()));
    EXPECT_TRUE(pixelAt(animated->frames()[2], 0, 0).near(Color::red()));

    // A GIF of one frame counts as a still picture and reports no frames, so callers must check
    // frames() before indexing and fall back to surface().
    const auto still = Image::fromBytes(gif({1}, 0));
    ASSERT_TRUE(still);
    EXPECT_TRUE(still->frames().empty());
    EXPECT_TRUE(pixelAt(still->surface(), 1, 1).near(Color::blue()));
}

TEST_F(ImageTest, NamedFindsBundleImagesByTheLayersNames) {
    base::Device::reset();  // scale 2
    // The two files differ in pixel size so that the result tells which was taken: 40 pixels at
    // scale 2 give 20 points, 10 pixels at scale 1 would give 10.
    writeBundleFile("VADUVIVO.bundle/loading@2x.png", twoColourPng(40, 40));
    writeBundleFile("VADUVIVO.bundle/loading.png", twoColourPng(10, 10));
    writeBundleFile("VEVUZ.bundle/JV_nav_back.png", twoColourPng(25, 25));
    writeBundleFile("age16@3x.png", twoColourPng(30, 60));
    writeBundleFile("photo.jpg", Image::fromBytes(twoColourPng(6, 6))->jpegData(1));
    // This file exists but cannot be decoded, and the lookup must answer null just as for a
    // missing one.
    writeBundleFile("broken.png", "junk");
    struct Case {
        const char* name;
        bool found;
        Size size;
        double scale;
    };
    const Case cases[] = {
        {"VADUVIVO.bundle/loading", true, {20, 20}, 2},  // the screen's scale first
        {"VADUVIVO.bundle/loading.png", true, {20, 20}, 2},
        {"VEVUZ.bundle/JV_nav_back", true, {25, 25}, 1},
        {"VEVUZ.bundle/JV_nav_back.png", true, {25, 25}, 1},
        {"age16", true, {10, 20}, 3},
        {"photo.jpg", true, {6, 6}, 1},
        {"VADUVIVO.bundle/missing", false, {}, 0},
        {"broken", false, {}, 0},
        {"../GameHost.app/age16", false, {}, 0},
        {"", false, {}, 0},
    };
    for (const auto& c : cases) {
        const auto image = Image::named(c.name);
        // An ASSERT, because the lines below dereference the image. Where null is the expected
        // answer there is nothing more to compare.
        ASSERT_EQ(image != nullptr, c.found) << c.name;
        if (!image) continue;
        // The image carries the name it was asked for, with or without the extension, and not that
        // of the file found.
        EXPECT_EQ(image->name(), c.name);
        EXPECT_EQ(image->size(), c.size) << c.name;
        EXPECT_EQ(image->scale(), c.scale) << c.name;
    }
}

TEST_F(ImageTest, NamedDecodesAFileOnceUntilItChangesOnDisk) {
    writeBundleFile("VADUVIVO.bundle/badge.png", twoColourPng(10, 10));
    const auto first = Image::named("VADUVIVO.bundle/badge");
    ASSERT_NE(first, nullptr);
    // Comparing shared pointers compares identity, so this proves that no second decode took
    // place; equal pixels would not.
    EXPECT_EQ(Image::named("VADUVIVO.bundle/badge"), first);
    // Another name for the same file keeps its own name.
    const auto byFullName = Image::named("VADUVIVO.bundle/badge.png");
    ASSERT_NE(byFullName, nullptr);
    EXPECT_EQ(byFullName->name(), "VADUVIVO.bundle/badge.png");
    EXPECT_EQ(first->name(), "VADUVIVO.bundle/badge");

    // The new picture has another pixel size, so the size alone shows which version a lookup
    // returned.
    writeBundleFile("VADUVIVO.bundle/badge.png", twoColourPng(12, 12));
    const auto replaced = Image::named("VADUVIVO.bundle/badge");
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(replaced->size(), Size(12, 12));
    EXPECT_EQ(first->size(), Size(10, 10));  // an image handed out stays as it was

    // The test still holds the image decoded from this file, so null below means that a lookup
    // depends on the file being there and not on what is in memory.
    base::Files::removeItem(tempDir() / "GameHost.app/VADUVIVO.bundle/badge.png");
    EXPECT_EQ(Image::named("VADUVIVO.bundle/badge"), nullptr);
}

// Decoded images are kept while held, and the recent ones besides up to a bound of
// pixels: one let go and pushed out by newer ones is let go by the cache too, one
// still held is the same image however many came after it.
TEST_F(ImageTest, NamedKeepsHeldAndRecentImagesOnly) {
    writeBundleFile("held.png", twoColourPng(8, 8));
    writeBundleFile("dropped.png", twoColourPng(8, 8));
    const auto held = Image::named("held");
    // A raw pointer, so that the test does not keep the image alive itself. It is compared and
    // never dereferenced, as the cache may let the image go.
    const Image* droppedFirst = Image::named("dropped").get();
    EXPECT_EQ(Image::named("dropped").get(), droppedFirst) << "a recent image is kept";
    std::vector<std::string> names;
    for (int i = 0; i < 8; ++i) {
        names.push_back("big" + std::to_string(i) + ".png");  // 4 MiB of pixels each
        writeBundleFile(names.back(), twoColourPng(1024, 1024));
        // The result is dropped at once, which leaves the cache as the one possible holder. Eight
        // pictures of 1024 x 1024 pixels at 4 bytes come to 32 MiB.
        Image::named(names.back());
    }
    EXPECT_EQ(Image::named("held"), held);
    const auto recent = Image::named(names.back());
    EXPECT_EQ(Image::named(names.back()), recent);
    // A weak pointer watches the image without holding it. The seven lookups that follow bring 28
    // MiB of newer pixels, which must be enough to push this one out; a cache bound raised beyond
    // that would call for more pictures here.
    std::weak_ptr<const Image> oldest = Image::named(names.front());
    for (int i = 1; i < 8; ++i) Image::named(names[i]);
    EXPECT_TRUE(oldest.expired()) << "pushed out of the kept ones by newer images";
}

TEST_F(ImageTest, FromFileAndColourImages) {
    const auto path = tempDir() / "x.png";
    writeBundleFile("x.png", twoColourPng(4, 4));
    // writeBundleFile puts the file below GameHost.app, so the same file name directly in the
    // temporary directory does not exist and gives null.
    EXPECT_TRUE(Image::fromFile(tempDir() / "GameHost.app" / "x.png"));
    EXPECT_EQ(Image::fromFile(path), nullptr);

    const auto colour = Image::withColor(Color::rgb(56, 57, 61));
    EXPECT_EQ(colour->size(), (Size{1, 1}));
    EXPECT_TRUE(pixelAt(colour->surface(), 0, 0).near(Color::rgb(56, 57, 61), 1));
    // An alpha of 0.3 is 76.5 of 255, which no 8-bit channel can hold exactly, hence the tolerance
    // in the check below.
    const auto translucent = Image::withColor(Color::black(0.3), {3, 2});
    EXPECT_EQ(translucent->size(), (Size{3, 2}));
    EXPECT_TRUE(pixelAt(translucent->surface(), 2, 1).near(Color::black(0.3), 2));
}

TEST_F(ImageTest, TheEmptyImageIsARealImageThatDrawsNothing) {
    const auto empty = Image::empty();
    ASSERT_TRUE(empty);
    // Repeated calls return the same object, so callers may compare against it.
    EXPECT_EQ(empty, Image::empty());
    EXPECT_EQ(empty->size(), (Size{0, 0}));
    // A scale worked out from the image's size would be 4 / 0 here. The modes cover stretching,
    // keeping proportions and plain placement, and each must leave the surface untouched.
    for (ContentMode mode : {ContentMode::ScaleToFill, ContentMode::ScaleAspectFit, ContentMode::Center}) {
        auto surface = drawn(4, 4, [&](cairo_t* cr) { empty->drawInRect(cr, {0, 0, 4, 4}, mode); });
        EXPECT_TRUE(pixelAt(surface.get(), 2, 2).isClear()) << int(mode);
    }
    // Caps of 1 + 1 are wider than an image of width 0 and would leave a middle of -2, so the cap
    // path has to cope with an empty image as well.
    auto stretched = drawn(4, 4, [&](cairo_t* cr) {
        empty->resizable({1, 1, 1, 1})->drawInRect(cr, {0, 0, 4, 4}, ContentMode::ScaleToFill);
    });
    EXPECT_TRUE(pixelAt(stretched.get(), 2, 2).isClear());
    // Nothing to encode: no bytes rather than a broken file.
    EXPECT_EQ(empty->pngData(), "");
    EXPECT_EQ(empty->jpegData(1.0), "");
}

TEST_F(ImageTest, ContentModesPlaceTheImage) {
    const auto image = Image::fromBytes(twoColourPng(20, 10));  // 2:1, red | blue
    auto paint = [&](ContentMode mode) {
        return drawn(40, 40, [&](cairo_t* cr) { image->drawInRect(cr, {0, 0, 40, 40}, mode); });
    };
    struct Probe {
        int x, y;
        Color colour;
    };
    struct Case {
        ContentMode mode;
        std::vector<Probe> probes;
    };
    const Color clear = Color::clear(), red = Color::red(), blue = Color::blue();
    // ScaleAspectFit scales by min(40 / 20, 40 / 10) = 2 to 40 x 20, covering rows 10 to 30 and
    // leaving bands above and below. ScaleAspectFill scales by 4, so the picture runs from x = -20
    // to 60 with its seam at 20. Center keeps 20 x 10, at x 10 to 30 and y 15 to 25. TopLeft puts
    // the same size at the origin.
    const Case cases[] = {
        {ContentMode::ScaleToFill, {{2, 2, red}, {38, 38, blue}}},
        {ContentMode::ScaleAspectFit, {{2, 2, clear}, {2, 20, red}, {38, 20, blue}, {20, 38, clear}}},
        {ContentMode::ScaleAspectFill, {{2, 2, red}, {38, 38, blue}, {15, 20, red}}},  // 80 x 40, cut at the sides
        {ContentMode::Center, {{12, 20, red}, {27, 20, blue}, {5, 20, clear}, {20, 10, clear}}},
        {ContentMode::TopLeft, {{2, 2, red}, {18, 8, blue}, {25, 5, clear}, {5, 15, clear}}},
    };
    for (const auto& c : cases) {
        auto surface = paint(c.mode);
        for (const auto& p : c.probes) {
            EXPECT_TRUE(pixelAt(surface.get(), p.x, p.y).near(p.colour)) << int(c.mode) << " at " << p.x << "," << p.y;
        }
    }
}

// An image drawn at its own size on whole pixels lands pixel for pixel, at 1x and
// at 2x alike (where half a point is a whole pixel), with nothing of it outside
// its place.
TEST_F(ImageTest, AnImageAtItsOwnSizeLandsPixelForPixel) {
    // Four columns of pixels: red, green, blue, white; two rows.
    auto columns = drawn(4, 2, [](cairo_t* cr) {
        const double rgb[4][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}};
        for (int x = 0; x < 4; ++x) {
            cairo_set_source_rgb(cr, rgb[x][0], rgb[x][1], rgb[x][2]);
            cairo_rectangle(cr, x, 0, 1, 2);
            cairo_fill(cr);
        }
    });
    const Color colours[] = {Color::red(), Color(0, 1, 0, 1), Color::blue(), Color::white()};
    struct Case {
        int deviceScale;
        double imageScale;
        double x;  // the image's left edge, in points
    };
    // At an image scale of 2 the four columns are 2 points wide, which a 2x device turns back into
    // 4 pixels. The last case starts at 2.5 points, which is pixel 5 and so still a whole one.
    for (const Case& c : {Case{1, 1, 3}, Case{2, 2, 3}, Case{2, 2, 2.5}}) {
        const auto image = Image::fromSurface(columns.get(), c.imageScale);
        const int pixelWidth = 16 * c.deviceScale;
        cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixelWidth, 4 * c.deviceScale);
        // With the device scale set, drawing is in points while the probes below read raw pixels,
        // so positions have to be multiplied by hand.
        cairo_surface_set_device_scale(target, c.deviceScale, c.deviceScale);
        cairo_t* cr = cairo_create(target);
        const Size size = image->size();
        image->drawInRect(cr, {c.x, 1, size.width, size.height}, ContentMode::ScaleToFill);
        cairo_destroy(cr);
        // Cairo must finish pending drawing before the pixel memory is read directly.
        cairo_surface_flush(target);
        // The cast drops any fraction, so a new case needs an x that gives a whole pixel: 2.5 x 2
        // = 5. The image is drawn at y = 1 point, which makes its top row equal to the device
        // scale and leaves a row above to probe.
        const int left = static_cast<int>(c.x * c.deviceScale), top = c.deviceScale;
        for (int column = 0; column < 4; ++column) {
            EXPECT_TRUE(pixelAt(target, left + column, top).near(colours[column], 1))
                << c.deviceScale << "x at " << c.x << ", column " << column;
        }
        // Filtering that smears the image or a position off by a fraction would colour these
        // neighbours.
        EXPECT_TRUE(pixelAt(target, left - 1, top).isClear()) << c.deviceScale << "x at " << c.x;
        EXPECT_TRUE(pixelAt(target, left + 4, top).isClear()) << c.deviceScale << "x at " << c.x;
        EXPECT_TRUE(pixelAt(target, left, top - 1).isClear()) << c.deviceScale << "x at " << c.x;
        cairo_surface_destroy(target);
    }
}

TEST_F(ImageTest, CapInsetsStretchOnlyTheMiddle) {
    // A 12 x 12 image: a 4 point red frame around a blue middle.
    auto source = drawn(12, 12, [](cairo_t* cr) {
        cairo_set_source_rgb(cr, 1, 0, 0);
        cairo_paint(cr);
        cairo_set_source_rgb(cr, 0, 0, 1);
        cairo_rectangle(cr, 4, 4, 4, 4);
        cairo_fill(cr);
    });
    const auto plain = Image::fromSurface(source.get(), 1, "frame");
    const auto stretchy = plain->resizable({4, 4, 4, 4});
    EXPECT_EQ(stretchy->capInsets(), (ui::EdgeInsets{4, 4, 4, 4}));
    EXPECT_EQ(stretchy->name(), "frame");
    // resizable() returns a new image and leaves its source without caps.
    EXPECT_FALSE(plain->capInsets().has_value());
    auto surface = drawn(60, 30, [&](cairo_t* cr) { stretchy->drawInRect(cr, {0, 0, 60, 30}, ContentMode::ScaleToFill); });
    // The caps take 4 + 4 of the 60 points, so the 4 blue pixels stretch over the 52 between x = 4
    // and 56; that puts 55 in the blue and 58 in the right cap. Scaled as a whole by 5, the red
    // frame would reach to x = 20.
    EXPECT_TRUE(pixelAt(surface.get(), 2, 15).near(Color::red()));   // the left cap keeps 4 points
    EXPECT_TRUE(pixelAt(surface.get(), 5, 15).near(Color::blue()));  // unstretched this would still be red
    EXPECT_TRUE(pixelAt(surface.get(), 55, 15).near(Color::blue()));
    EXPECT_TRUE(pixelAt(surface.get(), 58, 15).near(Color::red()));
    EXPECT_TRUE(pixelAt(surface.get(), 30, 2).near(Color::red()));
}

TEST_F(ImageTest, CapsOfHalfTheImageStretchThePixelWhereTheyMeet) {
    // A 12 x 12 image: red, with a blue cross through its middle pixels.
    auto source = drawn(12, 12, [](cairo_t* cr) {
        cairo_set_source_rgb(cr, 1, 0, 0);
        cairo_paint(cr);
        cairo_set_source_rgb(cr, 0, 0, 1);
        // The two bars overlap in the centre. Both run in the same direction, so Cairo's default
        // winding rule fills the overlap; an even-odd fill would leave a red hole there.
        cairo_rectangle(cr, 5, 0, 2, 12);
        cairo_rectangle(cr, 0, 5, 12, 2);
        cairo_fill(cr);
    });
    // Caps of 6 + 6 use up the 12 pixels and leave a middle of zero width, while the target has 48
    // x 18 points between the corners to fill. The bars are two pixels wide, so the expected
    // colour is the same whichever side of the meeting line is stretched.
    const auto half = Image::fromSurface(source.get(), 1, "cross")->resizable({6, 6, 6, 6});
    auto surface = drawn(60, 30, [&](cairo_t* cr) { half->drawInRect(cr, {0, 0, 60, 30}, ContentMode::ScaleToFill); });
    EXPECT_TRUE(pixelAt(surface.get(), 30, 15).near(Color::blue())) << "the middle is filled";
    EXPECT_TRUE(pixelAt(surface.get(), 30, 2).near(Color::blue())) << "the top edge stretches its middle pixel";
    EXPECT_TRUE(pixelAt(surface.get(), 2, 15).near(Color::blue())) << "the left edge too";
    EXPECT_TRUE(pixelAt(surface.get(), 2, 2).near(Color::red())) << "the corners keep their size";
    EXPECT_TRUE(pixelAt(surface.get(), 57, 27).near(Color::red()));
}

TEST_F(ImageTest, TemplateImagesTakeTheTint) {
    const auto image = Image::fromBytes(twoColourPng(4, 4));
    // The mode is set on a new image; the one it came from keeps its colours and must ignore the
    // same tint further down.
    const auto templ = image->withRenderingMode(Image::RenderingMode::AlwaysTemplate);
    const Color green = Color::rgb(0, 255, 0);
    auto tinted = drawn(4, 4, [&](cairo_t* cr) { templ->drawInRect(cr, {0, 0, 4, 4}, ContentMode::ScaleToFill, green); });
    auto original = drawn(4, 4, [&](cairo_t* cr) { image->drawInRect(cr, {0, 0, 4, 4}, ContentMode::ScaleToFill, green); });
    EXPECT_TRUE(pixelAt(tinted.get(), 0, 0).near(green));
    EXPECT_TRUE(pixelAt(tinted.get(), 3, 3).near(green));
    EXPECT_TRUE(pixelAt(original.get(), 0, 0).near(Color::red()));
}

// A turned image that fits its rect is drawn uncut; it must look as the image cut
// to the turned rect does (the rect's outline clipped, the edges padded): the same
// but for the outermost pixel along the outline, where a cut and the filter's edge
// differ. Images with a clear margin (as a coin) look the same throughout.
TEST_F(ImageTest, TurnedImagesLookAsWhenCutToTheirRect) {
    // The disc has radius 28 around 31 and so spans 3 to 59 of 62 pixels. The clear border of 3
    // pixels keeps the filter at the image's edge from meeting any colour.
    auto coin = drawn(62, 62, [](cairo_t* cr) {
        cairo_set_source_rgb(cr, 0.95, 0.75, 0.1);
        cairo_arc(cr, 31, 31, 28, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0.6, 0.3, 0);
        cairo_rectangle(cr, 24, 20, 14, 22);
        cairo_fill(cr);
    });
    const double imageScale = 2;
    const auto coinImage = Image::fromSurface(coin.get(), imageScale);
    const auto cardImage = Image::fromBytes(twoColourPng(40, 24), imageScale);  // opaque to its edges
    struct Case {
        std::shared_ptr<const Image> image;
        Rect rect;
        ContentMode mode;
        double angle;
        bool clearMargin;
    };
    const Case cases[] = {
        {coinImage, {20, 20, 31, 31}, ContentMode::ScaleToFill, 0.2 * M_PI, true},
        {coinImage, {15, 25, 40, 31}, ContentMode::ScaleAspectFit, -0.35, true},
        {cardImage, {10, 20, 50, 30}, ContentMode::ScaleToFill, 0.3, false},
        {cardImage, {10, 10, 50, 50}, ContentMode::ScaleAspectFit, M_PI / 2 + 0.1, false},
    };
    const double scale = 2;
    for (const Case& c : cases) {
        // Where the image lies: the rect, or its middle at the image's proportions.
        const ui::Size s = c.image->size();
        // The card measures 40 x 24 pixels at scale 2, so 20 x 12 points. In the 50 x 50 rect k is
        // min(2.5, 4.17) = 2.5, giving 50 x 30 centred, from y = 20 to 50.
        const double k = std::min(c.rect.width() / s.width, c.rect.height() / s.height);
        const Rect target = c.mode == ContentMode::ScaleAspectFit
                                ? Rect{c.rect.midX() - s.width * k / 2, c.rect.midY() - s.height * k / 2,
                                       s.width * k, s.height * k}
                                : c.rect;
        // Cairo applies the last transformation to a point first: the rect's middle moves to the
        // origin, the turn happens there, the middle moves back, and points become pixels. Without
        // the two moves the image would swing around the surface's corner.
        auto place = [&](cairo_t* cr) {
            cairo_scale(cr, scale, scale);
            cairo_translate(cr, c.rect.midX(), c.rect.midY());
            cairo_rotate(cr, c.angle);
            cairo_translate(cr, -c.rect.midX(), -c.rect.midY());
        };
        auto uncut = drawn(160, 160, [&](cairo_t* cr) {
            place(cr);
            c.image->drawInRect(cr, c.rect, c.mode);
        });
        // The cut way: the whole image, padded at its edges, clipped to where it lies.
        auto cut = drawn(160, 160, [&](cairo_t* cr) {
            place(cr);
            cairo_rectangle(cr, target.x(), target.y(), target.width(), target.height());
            cairo_clip(cr);
            cairo_pattern_t* pattern = cairo_pattern_create_for_surface(c.image->surface());
            // A pattern matrix maps drawing coordinates to image pixels, the reverse of a drawing
            // transformation. For the card, 20 x 2 / 50 = 0.8 pixels per point: x = 10 maps to
            // pixel 0 and x = 60 to pixel 40.
            cairo_matrix_t m;
            cairo_matrix_init_scale(&m, s.width * imageScale / target.width(), s.height * imageScale / target.height());
            cairo_matrix_translate(&m, -target.x(), -target.y());
            cairo_pattern_set_matrix(pattern, &m);
            // Padding repeats the edge pixels outward, so the filter mixes in no transparency
            // there and the clip alone shapes the outline.
            cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
            cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
            cairo_set_source(cr, pattern);
            cairo_paint(cr);
            cairo_pattern_destroy(pattern);
        });
        // A differing pixel must lie on the image's outline: its centre, taken back to
        // the rect's coordinates, at most 1.5 device pixels inside the nearest edge.
        cairo_matrix_t toUser;
        // These steps must stay the same as in place(), since their inverse takes a device pixel
        // back to where it was drawn from.
        cairo_matrix_init_scale(&toUser, scale, scale);
        cairo_matrix_translate(&toUser, c.rect.midX(), c.rect.midY());
        cairo_matrix_rotate(&toUser, c.angle);
        cairo_matrix_translate(&toUser, -c.rect.midX(), -c.rect.midY());
        cairo_matrix_invert(&toUser);
        int differing = 0, inside = 0;
        for (int y = 0; y < 160; ++y) {
            for (int x = 0; x < 160; ++x) {
                // Rows are found by stride, which may be larger than the 160 x 4 bytes of pixels
                // in them.
                const auto* a = reinterpret_cast<const uint8_t*>(cairo_image_surface_get_data(uncut.get()) +
                                                                 y * cairo_image_surface_get_stride(uncut.get()));
                const auto* b = reinterpret_cast<const uint8_t*>(cairo_image_surface_get_data(cut.get()) +
                                                                 y * cairo_image_surface_get_stride(cut.get()));
                int largest = 0;
                for (int i = 0; i < 4; ++i) largest = std::max(largest, std::abs(int(a[x * 4 + i]) - int(b[x * 4 + i])));
                // A difference of up to 2 levels in a channel is put down to rounding.
                if (largest <= 2) continue;
                ++differing;
                double ux = x + 0.5, uy = y + 0.5;
                cairo_matrix_transform_point(&toUser, &ux, &uy);
                // The distance in points to the nearest edge, negative outside the image. Such
                // outside pixels therefore count as differing but not as inside.
                const double edge =
                    std::min({ux - target.minX(), target.maxX() - ux, uy - target.minY(), target.maxY() - uy});
                // Times the scale, this is in device pixels: 0.6 points are 1.2 pixels and pass,
                // 0.8 points are 1.6 and count as a real difference.
                if (edge * scale > 1.5) ++inside;
            }
        }
        if (c.clearMargin) {
            EXPECT_EQ(differing, 0) << "angle " << c.angle;
        }
        EXPECT_EQ(inside, 0) << "angle " << c.angle << ", " << differing << " pixels differ on the outline";
    }
}

}  // namespace
