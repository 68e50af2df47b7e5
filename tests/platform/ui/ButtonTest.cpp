/*
 * Checks a button whose title, colours and images are stored per control state and looked up for
 * the state it is in. Setting a value or changing the state must show at once in the title label
 * and image view, which the button makes when something needs them. Other tests press and lift a
 * simulated finger and record which control events run, place the two parts by their insets, or
 * render the button with cairo and read back pixels. Tests that send touches put the button in a
 * key window first, since the touch has to find it by hit testing.
 */
#include "platform/ui/Button.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/gfx/Painter.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "tests/platform/ui/TestImages.h"
#include "tests/support/UiTest.h"

namespace {

using ui::Button;
using ui::Color;
using ui::Image;
using ui::kControlStateDisabled;
using ui::kControlStateHighlighted;
using ui::kControlStateNormal;
using ui::kControlStateSelected;
using ui::Rect;

// A view that counts the touches that reach it.
class TouchCounter : public ui::View {
public:
    using View::View;
    void touchesBegan(const ui::Touch&) override { ++began; }
    int began = 0;
};

class ButtonTest : public testsupport::UiTest {};

TEST_F(ButtonTest, EachStateFallsBackToItsPartsThenToNormal) {
    auto button = std::make_shared<Button>();
    button->setTitle("normal");
    button->setTitle("selected", kControlStateSelected);
    button->setTitle("disabled", kControlStateDisabled);
    button->setTitle("both", kControlStateSelected | kControlStateHighlighted);
    struct Case {
        unsigned state;
        const char* title;
    };
    // A combined state uses its own value if it has one, then that of one of its parts, then the
    // normal one. Selected plus highlighted has "both". Disabled plus selected has none of its own
    // and takes "disabled", so the disabled part wins over the selected part.
    const Case cases[] = {
        {kControlStateNormal, "normal"},
        {kControlStateHighlighted, "normal"},
        {kControlStateSelected, "selected"},
        {kControlStateSelected | kControlStateHighlighted, "both"},
        {kControlStateDisabled, "disabled"},
        {kControlStateDisabled | kControlStateSelected, "disabled"},
    };
    for (const auto& c : cases) EXPECT_EQ(button->title(c.state), c.title) << c.state;
    // With nothing set even for the normal state, the lookup ends in built-in defaults: an empty
    // title and white text.
    EXPECT_EQ(Button().title(kControlStateNormal), "");
    EXPECT_EQ(Button().titleColor(kControlStateNormal), Color::white());
}

TEST_F(ButtonTest, TheCurrentStateDrivesTitleColourAndImages) {
    auto button = std::make_shared<Button>(Rect{0, 0, 100, 40});
    const auto check = Image::withColor(Color::blue(), {10, 10});
    const auto checked = Image::withColor(Color::red(), {10, 10});
    button->setTitle("同意");
    button->setTitleColor(Color::black());
    button->setTitleColor(Color::gray(), kControlStateDisabled);
    button->setImage(check);
    button->setImage(checked, kControlStateSelected);
    button->setBackgroundColor(Color::rgb(56, 57, 61), kControlStateNormal);
    button->setBackgroundColor(Color::lightGray(), kControlStateDisabled);

    EXPECT_EQ(button->currentTitle(), "同意");
    EXPECT_EQ(button->accessibilityLabel(), "同意");
    EXPECT_EQ(button->titleLabel()->text(), "同意");
    EXPECT_EQ(button->titleLabel()->textColor(), Color::black());
    EXPECT_EQ(button->imageView()->image(), check);
    // The title has no value for the selected state and stays as it was, while the image has one
    // and must change in the image view without a layout call.
    button->setSelected(true);
    EXPECT_EQ(button->currentImage(), checked);
    EXPECT_EQ(button->imageView()->image(), checked);
    // The button is still selected here, so its state is disabled plus selected. The gray title
    // and light gray background come from the disabled part.
    button->setEnabled(false);
    EXPECT_EQ(button->titleLabel()->textColor(), Color::gray());
    ASSERT_TRUE(button->currentBackgroundImage());
    // A background colour is kept as an image of one by one point, so reading the pixels near two
    // opposite corners shows that it is stretched over the full 100 by 40.
    EXPECT_EQ(button->currentBackgroundImage()->size(), (ui::Size{1, 1}));

    // The background image fills the bounds.
    testsupport::Surface surface(gfx::Painter::render(*button, 1, false), &cairo_surface_destroy);
    EXPECT_TRUE(testsupport::pixelAt(surface.get(), 1, 1).near(Color::lightGray()));
    EXPECT_TRUE(testsupport::pixelAt(surface.get(), 98, 38).near(Color::lightGray()));
}

TEST_F(ButtonTest, AnEmptyImageIsTheStatesOwnAndShowsNothing) {
    auto window = makeKeyWindow();
    auto button = std::make_shared<Button>(Rect{0, 0, 100, 40});
    window->addSubview(button);
    const auto normal = Image::withColor(Color::red(), {20, 20});
    button->setImage(normal);
    // Image::empty() counts as a value, so it stops the fallback to the normal image. A null
    // image, used at the end of this test, removes the value and lets the fallback work again.
    button->setImage(Image::empty(), kControlStateSelected);
    button->setBackgroundColor(Color::blue(), kControlStateNormal);
    button->setBackgroundImage(Image::empty(), kControlStateSelected);
    struct Case {
        unsigned state;
        bool empty;
    };
    const Case cases[] = {
        {kControlStateNormal, false},
        {kControlStateHighlighted, false},
        {kControlStateSelected, true},
        {kControlStateSelected | kControlStateHighlighted, true},
    };
    // Selected plus highlighted has no image of its own and falls back to selected, so it is empty
    // too, while highlighted alone still gets the normal image.
    for (const auto& c : cases) {
        EXPECT_EQ(button->image(c.state), c.empty ? Image::empty() : normal) << c.state;
        EXPECT_EQ(button->backgroundImage(c.state) == Image::empty(), c.empty) << c.state;
    }

    button->setSelected(true);
    button->layoutIfNeeded();
    EXPECT_EQ(button->imageView()->image(), Image::empty());
    testsupport::Surface surface(gfx::Painter::render(*button, 1, false), &cairo_surface_destroy);
    // The 20 by 20 image would be centred over (50, 20), so this pixel would show it. The pixel at
    // (2, 2) lies outside the image and would be blue if the normal background were drawn.
    EXPECT_TRUE(testsupport::pixelAt(surface.get(), 50, 20).isClear()) << "neither the normal image nor background";
    EXPECT_TRUE(testsupport::pixelAt(surface.get(), 2, 2).isClear());

    button->setImage(nullptr, kControlStateSelected);  // no image of its own: back to the normal one
    EXPECT_EQ(button->currentImage(), normal);
}

TEST_F(ButtonTest, OnlyAFingerLiftedInsideAnEnabledButtonRunsItsAction) {
    auto window = makeKeyWindow();
    // The counter fills the window behind the button, so a touch that the button let through would
    // be counted there.
    auto backdrop = std::make_shared<TouchCounter>(window->bounds());
    window->addSubview(backdrop);
    auto button = std::make_shared<Button>(Rect{10, 10, 95, 35});
    backdrop->addSubview(button);
    const auto pressed = Image::withColor(Color::blue(), {10, 10});
    button->setImage(Image::withColor(Color::red(), {10, 10}));
    button->setImage(pressed, kControlStateHighlighted);
    std::vector<unsigned> events;
    for (unsigned event : {ui::kControlEventTouchDown, ui::kControlEventTouchUpInside, ui::kControlEventTouchUpOutside}) {
        // The event is captured by value because the loop variable changes on each pass, while the
        // list is captured by reference so that the three actions write to the same record in the
        // order they run.
        button->addTarget([&events, event](ui::Control&) { events.push_back(event); }, event);
    }
    struct Case {
        const char* what;
        bool enabled;
        bool liftedInside;
        std::vector<unsigned> events;
    };
    const Case cases[] = {
        {"lifted inside", true, true, {ui::kControlEventTouchDown, ui::kControlEventTouchUpInside}},
        {"lifted outside", true, false, {ui::kControlEventTouchDown, ui::kControlEventTouchUpOutside}},
        {"disabled, lifted inside", false, true, {}},
    };
    // One button goes through the cases in turn, so each case also depends on the one before
    // having left no highlight behind.
    for (const auto& c : cases) {
        events.clear();
        button->setEnabled(c.enabled);
        // The touch lands on the button even when it is disabled. Being disabled stops the
        // highlight and the events, not the hit test.
        EXPECT_EQ(testsupport::touchDown(button), button) << c.what;
        EXPECT_EQ(button->imageView()->image() == pressed, c.enabled) << c.what << ": pressed look while down";
        c.liftedInside ? testsupport::touchUpInside(button) : testsupport::touchUpOutside(button);
        EXPECT_EQ(events, c.events) << c.what;
        EXPECT_FALSE(button->isHighlighted()) << c.what;
    }
    EXPECT_EQ(backdrop->began, 0) << "a button, even a disabled one, keeps its touches from the view behind";
}

TEST_F(ButtonTest, AttributedTitlesWinOverPlainOnes) {
    auto button = std::make_shared<Button>();
    button->setTitle("plain");
    button->setAttributedTitle(ui::AttributedString("rich"), kControlStateSelected);
    EXPECT_EQ(button->titleLabel()->text(), "plain");
    button->setSelected(true);
    // When selected, the button has both a plain title, by fallback from normal, and an attributed
    // title of its own. The attributed one is shown.
    EXPECT_EQ(button->titleLabel()->text(), "rich");
    EXPECT_TRUE(button->titleLabel()->attributedText().has_value());
    EXPECT_EQ(button->currentAttributedTitle()->string(), "rich");
}

TEST_F(ButtonTest, ContentIsCentredAndInsetsMoveItsParts) {
    auto window = makeKeyWindow();
    auto button = std::make_shared<Button>(Rect{0, 0, 120, 80});
    window->addSubview(button);
    button->setImage(Image::withColor(Color::red(), {20, 20}));
    button->setTitle("Title");
    button->layoutIfNeeded();
    const Rect image = button->imageView()->frame(), title = button->titleLabel()->frame();
    EXPECT_EQ(image.size, (ui::Size{20, 20}));
    EXPECT_DOUBLE_EQ(title.minX(), image.maxX());  // side by side
    // Image and title are centred as one block: the middle between the image's left edge and the
    // title's right edge is 60, half of the width of 120. Each part is centred in height on its
    // own.
    EXPECT_DOUBLE_EQ((image.minX() + title.maxX()) / 2, 60);
    EXPECT_DOUBLE_EQ(image.midY(), 40);
    EXPECT_DOUBLE_EQ(title.midY(), 40);

    // Image above title, 10 points apart by the original platform's inset rule.
    const double space = 10, h = space / 2;
    // Insets are top, left, bottom, right, and a part moves by half of an inset on one side. The
    // right inset of minus the title width moves the image right by half that width, onto the
    // centre line. The top inset lifts it by half of the title height plus 5.
    button->setImageEdgeInsets({-title.height() - h, 0, 0, -title.width()});
    // The title moves left by half the image width, 10, and down by half of 20 plus 5, which is
    // 12.5. Together with the lift of the image this leaves a gap of exactly h between them.
    button->setTitleEdgeInsets({0, -image.width(), -image.height() - h, 0});
    button->layoutIfNeeded();
    const Rect above = button->imageView()->frame(), below = button->titleLabel()->frame();
    EXPECT_DOUBLE_EQ(above.midX(), 60);
    EXPECT_DOUBLE_EQ(below.midX(), 60);
    EXPECT_NEAR(below.minY() - above.maxY(), h, 1e-9);
    EXPECT_LT(above.maxY(), below.minY());

    // The fitting size is still that of the parts side by side. The insets set above do not change
    // it, and the zero size passed in is not a limit.
    const ui::Size fit = button->sizeThatFits({});
    EXPECT_DOUBLE_EQ(fit.width, 20 + title.width());
    EXPECT_DOUBLE_EQ(fit.height, std::max(20.0, title.height()));
}

TEST_F(ButtonTest, TouchUpInsideRunsTheActionWithTheButton) {
    auto window = makeKeyWindow();
    auto button = std::make_shared<Button>(Rect{10, 10, 95, 35});
    button->setTitle("不同意");
    window->addSubview(button);
    std::vector<ui::Control*> senders;
    button->addTarget([&](ui::Control& sender) { senders.push_back(&sender); }, ui::kControlEventTouchUpInside);
    EXPECT_EQ(testsupport::tap(button), button);
    ASSERT_EQ(senders.size(), 1u);
    EXPECT_EQ(senders[0], button.get());
    // A search by text must return the button and not the label inside it that draws the same
    // words, so that a test can tap what it finds.
    EXPECT_EQ(testsupport::findByText("不同意"), button);
    // Its title and image take no touches of their own.
    button->layoutIfNeeded();
    EXPECT_EQ(window->hitTest(button->titleLabel()->frameInWindow().center()), button);
    // A hidden button gets no touch, so the count stays at the one tap made before.
    button->setHidden(true);
    testsupport::tap(button);
    EXPECT_EQ(senders.size(), 1u);
}

TEST_F(ButtonTest, ActionLessCoverButtonTakesTouchesAndDoesNothing) {
    auto window = makeKeyWindow();
    int behind = 0;
    auto under = std::make_shared<Button>(Rect{0, 0, 100, 100});
    under->addTarget([&](ui::Control&) { ++behind; }, ui::kControlEventTouchUpInside);
    window->addSubview(under);
    auto cover = std::make_shared<Button>(window->bounds());
    cover->setBackgroundColor(Color::black(0.3));
    window->addSubview(cover);
    // The point lies inside both buttons. The one added last is on top and takes the tap although
    // it has no action, which is how a cover blocks what is under it.
    EXPECT_EQ(testsupport::tapAt({50, 50}), cover);
    EXPECT_EQ(behind, 0);
}

}  // namespace

// A button that shows only its background (one of a great many on a page) has no
// title label or image view; a title, an image or a caller asking for a part makes
// both, in their places.
TEST_F(ButtonTest, ItsPartsAreMadeOnlyWhenNeeded) {
    struct Case {
        const char* what;
        std::function<void(Button&)> use;
        bool parts;
    };
    const Case cases[] = {
        {"a background image", [](Button& b) { b.setBackgroundImage(Image::withColor(Color::red(), {4, 4})); }, false},
        {"a title colour", [](Button& b) { b.setTitleColor(Color::black()); }, false},
        {"a title", [](Button& b) { b.setTitle("领取"); }, true},
        {"an image", [](Button& b) { b.setImage(Image::withColor(Color::blue(), {10, 10})); }, true},
        {"its title label asked for", [](Button& b) { b.titleLabel()->setFont(ui::Font::systemFont(12)); }, true},
    };
    for (const Case& c : cases) {
        auto parent = std::make_shared<ui::View>(Rect{0, 0, 200, 100});
        auto button = std::make_shared<Button>(Rect{0, 0, 100, 40});
        c.use(*button);
        parent->addSubview(button);
        // Layout runs before the check, so a button that made its parts during layout and not in
        // the setter would be caught as well.
        parent->layoutIfNeeded();
        if (!c.parts) {
            // Looks at the subviews directly, because asking for titleLabel() or imageView() would
            // make the parts whose absence is being checked.
            EXPECT_TRUE(button->subviews().empty()) << c.what;
            continue;
        }
        // Stops the test here if the parts are missing, since the next lines index into the list.
        // The image view comes first, so the title is drawn over it.
        ASSERT_EQ(button->subviews().size(), 2u) << c.what;
        EXPECT_EQ(button->subviews()[0], button->imageView()) << c.what;
        EXPECT_EQ(button->subviews()[1], button->titleLabel()) << c.what;
    }
}
