/*
 * Drives scroll views by set offsets, swipes and synthetic touches, and compares where the content
 * ends up with what the delegate hears. The fixture's view has a recording delegate, and time
 * moves only through advance, so a test can look at the state between a movement and its delayed
 * end callback. Further tests cover how the offset is kept within content that changes size, how
 * nested scroll views share a drag, and how views below a scroll view learn that their visible
 * part may have changed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "tests/support/UiTest.h"

using ui::Point;
using ui::Rect;
using ui::ScrollView;

namespace {

// Keeps the callbacks as strings in the order they arrive, so that a test can compare a whole
// sequence, including that nothing else was called. Offsets are cut to whole numbers: 650.0 is
// noted as 650.
class Recorder : public ui::ScrollViewDelegate {
public:
    std::vector<std::string> calls;
    void scrollViewDidScroll(ScrollView& view) override {
        calls.push_back("scroll " + std::to_string(int(view.contentOffset().x)) + "," +
                        std::to_string(int(view.contentOffset().y)));
    }
    void scrollViewDidEndDecelerating(ScrollView&) override { calls.push_back("end decelerating"); }
    void scrollViewDidEndScrollingAnimation(ScrollView&) override { calls.push_back("end animation"); }
};

// A view below scroll views that follows them (as lists do), noting each time it
// hears that what shows of it may have changed.
class Follower : public ScrollView {
public:
    Follower(std::string name, std::vector<std::string>& heard, Rect frame)
        : ScrollView(frame), name_(std::move(name)), heard_(heard) {
        followScrollingAncestors();
    }
    void visibleRectDidChange() override {
        // Noted before the base class runs, because a follower further down hears of the change
        // through this one; noting it afterwards could put b ahead of a in the list.
        heard_.push_back(name_);
        ScrollView::visibleRectDidChange();
    }

private:
    std::string name_;
    // The followers of one test write to the same list, which is what makes their order
    // comparable.
    std::vector<std::string>& heard_;
};

}  // namespace

class ScrollViewTest : public testsupport::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // 300 x 200 over content of 900 x 200: x can rest anywhere from 0 to 900 - 300 = 600, and
        // there is nothing to scroll vertically. The swipe cases count on these numbers.
        scroll = std::make_shared<ScrollView>(Rect(0, 0, 300, 200));
        scroll->setContentSize({900, 200});
        recorder = std::make_shared<Recorder>();
        scroll->setDelegate(recorder);
    }

    std::shared_ptr<ScrollView> scroll;
    std::shared_ptr<Recorder> recorder;
};

TEST_F(ScrollViewTest, TheOffsetScrollsTheContentForPaintingHitTestingAndConversion) {
    EXPECT_TRUE(scroll->clipsToBounds());
    auto child = std::make_shared<ui::View>(Rect(400, 50, 100, 100));
    scroll->addSubview(child);
    auto window = makeKeyWindow();
    scroll->setFrame({20, 10, 300, 200});
    window->addSubview(scroll);

    scroll->setContentOffset({350, 0});
    // Content x 400 less the offset 350 is 50, plus the scroll view's own 20 gives 70; y is 50 +
    // 10 = 60. The point (100, 100) tested next therefore lies on the child.
    EXPECT_EQ(child->frameInWindow(), Rect(70, 60, 100, 100));
    EXPECT_EQ(window->hitTest({100, 100}), child);
    EXPECT_EQ(window->hitTest({10, 100}), window) << "outside the scroll view";
    // A null view stands for window coordinates. The way back adds the offset: 100 - 20 + 350 =
    // 430 and 100 - 10 = 90.
    EXPECT_EQ(scroll->convertPointFromView({100, 100}, nullptr), Point(430, 90));
}

TEST_F(ScrollViewTest, AnimatedOffsetChangesAtOnceAndReportsTheEndOnVirtualTime) {
    scroll->setContentOffset({100, 0}, true);
    EXPECT_EQ(scroll->contentOffset(), Point(100, 0));
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"scroll 100,0"}));
    // Half the duration brings no further call. The next step takes the clock to one and a half
    // durations, past the end.
    advance(ScrollView::kScrollAnimationDuration / 2);
    EXPECT_EQ(recorder->calls.size(), 1u);
    advance(ScrollView::kScrollAnimationDuration);
    EXPECT_EQ(recorder->calls.back(), "end animation");

    recorder->calls.clear();
    // Asking for the current offset neither reports a scroll nor schedules an end, even with
    // animation requested; otherwise an end animation entry would follow the 200,0 one.
    scroll->setContentOffset({100, 0}, true);  // already there
    scroll->setContentOffset({200, 0}, false);
    advance(1);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"scroll 200,0"})) << "no animation end without an animation";

    scroll->setContentOffset({300, 0}, true);
    recorder->calls.clear();
    // This test puts the view in no window, so the fixture held its last reference and the view is
    // destroyed here. The recorder lives on and would catch a late callback.
    scroll.reset();  // the pending end must not outlive the view
    advance(1);
    EXPECT_TRUE(recorder->calls.empty());
}

TEST_F(ScrollViewTest, SwipesFollowTheFingerWithinTheContentThenSettle) {
    struct Case {
        const char* name;
        bool bounces, paging;
        Point start;
        double dx, dy;
        Point whileDragging, settled;
    };
    // A drag moves the offset against the finger: dx -250 gives +250. With bouncing, the part
    // beyond the range counts half: 500 + 200 = 700 is 100 too far, so the drag shows 650 and
    // settles at 600. Paging settles on the nearest multiple of 300 within the range: 160 goes to
    // 300, while 400 goes back to 300.
    const Case cases[] = {
        {"inside the content", true, false, {0, 0}, -250, 0, {250, 0}, {250, 0}},
        {"past the end, bouncing", true, false, {500, 0}, -200, 0, {650, 0}, {600, 0}},
        {"past the start, bouncing", true, false, {0, 0}, 100, 0, {-50, 0}, {0, 0}},
        {"past the end, no bounce", false, false, {500, 0}, -200, 0, {600, 0}, {600, 0}},
        {"vertical on horizontal content", true, false, {100, 0}, 0, -80, {100, 0}, {100, 0}},
        {"paging, past half a page", true, true, {0, 0}, -160, 0, {160, 0}, {300, 0}},
        {"paging, less than half a page", true, true, {300, 0}, -100, 0, {400, 0}, {300, 0}},
        {"paging backwards", true, true, {600, 0}, 200, 0, {400, 0}, {300, 0}},
        {"paging past the last page", true, true, {600, 0}, -400, 0, {800, 0}, {600, 0}},
    };
    for (const auto& c : cases) {
        scroll->setBounces(c.bounces);
        scroll->setPagingEnabled(c.paging);
        scroll->setContentOffset(c.start);
        // Cleared after the start offset is set, since that jump is reported to the delegate too
        // and would take the place of the drag in calls[0].
        recorder->calls.clear();
        scroll->swipe(c.dx, c.dy);
        // The vertical swipe finds nothing to scroll: it must start no deceleration and bring no
        // end callback.
        const bool moved = c.whileDragging != c.start;
        if (moved) {
            ASSERT_FALSE(recorder->calls.empty()) << c.name;
            EXPECT_EQ(recorder->calls[0], "scroll " + std::to_string(int(c.whileDragging.x)) + ",0") << c.name;
        }
        // The offset has its final value as soon as the swipe returns; the deceleration that
        // follows is just a state that lasts until its time has passed.
        EXPECT_EQ(scroll->contentOffset(), c.settled) << c.name;
        EXPECT_EQ(scroll->isDecelerating(), moved) << c.name;
        advance(ScrollView::kDecelerationDuration);
        EXPECT_FALSE(scroll->isDecelerating()) << c.name;
        EXPECT_EQ(!recorder->calls.empty() && recorder->calls.back() == "end decelerating", moved) << c.name;
    }
}

TEST_F(ScrollViewTest, InsetsWidenTheRangeAndDisabledScrollingIgnoresDrags) {
    // 40 on the left and 60 on the right widen the range of x from 0..600 to -40..660. Without
    // bouncing, the two long swipes stop exactly at those ends.
    scroll->setContentInset({0, 40, 0, 60});
    scroll->setBounces(false);
    scroll->swipe(500, 0);
    EXPECT_EQ(scroll->contentOffset(), Point(-40, 0));
    scroll->swipe(-2000, 0);
    EXPECT_EQ(scroll->contentOffset(), Point(900 + 60 - 300, 0));

    scroll->setScrollEnabled(false);
    // With scrolling enabled this would move the offset from 660 to 360.
    scroll->swipe(300, 0);
    EXPECT_EQ(scroll->contentOffset(), Point(660, 0));
    EXPECT_FALSE(scroll->panGestureRecognizer()->isEnabled());
}

TEST_F(ScrollViewTest, ContentThatShrinksOrAViewThatGrowsKeepsTheOffsetWithinTheContent) {
    // The view is 300 x 200 over content of 900 x 1000, with insets (top, left,
    // bottom, right).
    struct Case {
        const char* name;
        ui::EdgeInsets insets;
        Point offset;
        ui::Size content;  // the content's new size
        Rect frame;        // the view's new frame
        Point kept;
    };
    // The furthest offset is content plus trailing inset less the view's size: 300 + 44 - 200 =
    // 144. It never falls below the negated leading inset: 60 + 44 - 200 = -96 becomes -10. An
    // offset beyond that limit is pulled back to it; one before the start, such as -60, stays.
    const Case cases[] = {
        {"shorter content", {}, {0, 800}, {900, 300}, {0, 0, 300, 200}, {0, 100}},
        {"shorter content with a bottom inset", {0, 0, 44, 0}, {0, 800}, {900, 300}, {0, 0, 300, 200}, {0, 144}},
        {"content shorter than the view", {10, 0, 44, 0}, {0, 800}, {900, 60}, {0, 0, 300, 200}, {0, -10}},
        {"narrower content with a right inset", {0, 0, 0, 20}, {600, 0}, {500, 1000}, {0, 0, 300, 200}, {220, 0}},
        {"both axes", {}, {600, 800}, {400, 500}, {0, 0, 300, 200}, {100, 300}},
        {"an offset inside the shrunk content", {}, {0, 50}, {900, 300}, {0, 0, 300, 200}, {0, 50}},
        {"an offset above the top (a header pulled)", {}, {0, -60}, {900, 300}, {0, 0, 300, 200}, {0, -60}},
        {"larger content", {}, {600, 800}, {1200, 1200}, {0, 0, 300, 200}, {600, 800}},
        {"a taller view", {}, {0, 800}, {900, 1000}, {0, 0, 300, 500}, {0, 500}},
        {"a wider view with a right inset", {0, 0, 0, 20}, {600, 0}, {900, 1000}, {0, 0, 450, 200}, {470, 0}},
        {"a smaller view", {}, {600, 800}, {900, 1000}, {0, 0, 100, 100}, {600, 800}},
    };
    for (const Case& c : cases) {
        scroll->setFrame({0, 0, 300, 200});
        scroll->setContentSize({900, 1000});
        scroll->setContentInset(c.insets);
        // Set last in the reset, because a change of size or insets can itself move the offset
        // left by the previous case.
        scroll->setContentOffset(c.offset);
        recorder->calls.clear();
        // Each case changes either the content or the frame and repeats the other value. The
        // repeated one must report nothing, or the delegate would hear more than one move.
        scroll->setContentSize(c.content);
        scroll->setFrame(c.frame);
        EXPECT_EQ(scroll->contentOffset(), c.kept) << c.name;
        if (c.kept != c.offset) {
            EXPECT_EQ(recorder->calls, (std::vector<std::string>{"scroll " + std::to_string(int(c.kept.x)) + "," +
                                                                 std::to_string(int(c.kept.y))}))
                << c.name << ": the delegate hears the move once";
        }
    }

    // Bounds that grow with the same origin keep it within the content too.
    scroll->setFrame({0, 0, 300, 200});
    scroll->setContentInset({});
    scroll->setContentOffset({0, 800});
    // The content is still 900 x 1000 from the last case, so bounds 600 high allow y up to 400 and
    // the requested origin of 800 is pulled back.
    scroll->setBounds({0, 800, 300, 600});
    EXPECT_EQ(scroll->contentOffset(), Point(0, 400));
}

TEST_F(ScrollViewTest, TheFollowersBelowHearWhatChangesAboveThem) {
    // scroll > card > a > b, and scroll > plain scroll view > c: a and c are the
    // nearest followers below scroll, b hears it from a.
    std::vector<std::string> heard;
    auto card = std::make_shared<ui::View>(Rect(0, 0, 900, 200));
    scroll->addSubview(card);
    auto a = std::make_shared<Follower>("a", heard, Rect(0, 0, 300, 100));
    card->addSubview(a);
    auto b = std::make_shared<Follower>("b", heard, Rect(0, 0, 300, 50));
    a->addSubview(b);
    auto plain = std::make_shared<ScrollView>(Rect(300, 0, 300, 200));
    plain->setContentSize({300, 600});
    scroll->addSubview(plain);
    auto c = std::make_shared<Follower>("c", heard, Rect(0, 100, 300, 100));
    plain->addSubview(c);

    using Heard = std::vector<std::string>;
    struct Case {
        const char* name;
        std::function<void()> change;
        Heard expected;  // a before b; c anywhere
    };
    // The cases build on each other and must keep their order: the fifth repeats the offset, frame
    // and content size that the earlier ones left, and so expects silence.
    const Case cases[] = {
        {"scroll scrolls", [&] { scroll->setContentOffset({100, 0}); }, {"a", "b", "c"}},
        {"scroll grows", [&] { scroll->setFrame({0, 0, 300, 300}); }, {"a", "b", "c"}},
        {"scroll moves", [&] { scroll->setFrame({20, 0, 300, 300}); }, {"a", "b", "c"}},
        {"scroll's content is laid out anew", [&] { scroll->setContentSize({900, 400}); }, {"a", "b", "c"}},
        {"scroll is told what it has", [&] {
             scroll->setContentOffset({100, 0});
             scroll->setFrame({20, 0, 300, 300});
             scroll->setContentSize({900, 400});
         }, {}},
        {"the plain scroll view scrolls", [&] { plain->setContentOffset({0, 100}); }, {"c"}},
        {"a moves", [&] { a->setFrame({10, 0, 300, 100}); }, {"a", "b"}},
        {"b changes size", [&] { b->setFrame({0, 0, 300, 60}); }, {"b"}},
        {"the card moves: no scroll view knows", [&] { card->setFrame({0, 10, 900, 200}); }, {}},
    };
    for (const Case& c : cases) {
        heard.clear();
        c.change();
        // Sorting makes the place of c irrelevant but keeps duplicates, so a follower told twice
        // fails the comparison. The order of a and b is then checked on the unsorted list.
        Heard sorted = heard;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, c.expected) << c.name;
        const auto at = [&](const char* name) { return std::find(heard.begin(), heard.end(), name); };
        if (at("b") != heard.end() && at("a") != heard.end()) {
            EXPECT_LT(at("a"), at("b")) << c.name;
        }
    }

    // A follower that has gone is not told.
    a->removeFromSuperview();
    a.reset();
    heard.clear();
    // The offset was still 100, so this is a real change. The test still holds b, but b went out
    // of the tree along with a and stays silent as well.
    scroll->setContentOffset({0, 0});
    EXPECT_EQ(heard, (Heard{"c"}));
}

TEST_F(ScrollViewTest, RealTouchesDragTheContentAndTapsDoNot) {
    auto window = makeKeyWindow();
    window->addSubview(scroll);
    testsupport::tapAt({150, 100});
    EXPECT_EQ(scroll->contentOffset(), Point(0, 0));
    // The finger goes 200 points to the left and the content follows by the full 200; nothing is
    // lost to recognising the drag.
    testsupport::pan({250, 100}, {50, 100});
    EXPECT_EQ(scroll->contentOffset(), Point(200, 0));
    EXPECT_FALSE(scroll->isDragging());
    advance(ScrollView::kDecelerationDuration);
    EXPECT_EQ(recorder->calls.back(), "end decelerating");
}

TEST_F(ScrollViewTest, AnInnerScrollViewKeepsItsOwnDragAndLeavesTheOtherAxis) {
    // The outer view scrolls vertically. At y 100 it holds a view that scrolls sideways, and at y
    // 200 one that scrolls vertically like itself. Each drag below starts on one of the two.
    auto window = makeKeyWindow();
    auto outer = std::make_shared<ScrollView>(Rect(0, 0, 300, 300));
    outer->setContentSize({300, 1000});
    auto across = std::make_shared<ScrollView>(Rect(0, 100, 300, 100));
    across->setContentSize({1000, 100});
    auto down = std::make_shared<ScrollView>(Rect(0, 200, 300, 100));
    down->setContentSize({300, 500});
    outer->addSubview(across);
    outer->addSubview(down);
    window->addSubview(outer);

    testsupport::pan({250, 150}, {150, 150});
    EXPECT_EQ(across->contentOffset(), Point(100, 0));
    EXPECT_EQ(outer->contentOffset(), Point(0, 0));

    testsupport::pan({150, 280}, {150, 230});  // same axis as the outer view: the inner one has it
    EXPECT_EQ(down->contentOffset(), Point(0, 50));
    EXPECT_EQ(outer->contentOffset(), Point(0, 0));

    testsupport::pan({150, 180}, {150, 120});  // vertical, over the horizontal inner view
    EXPECT_EQ(across->contentOffset(), Point(100, 0));
    EXPECT_EQ(outer->contentOffset(), Point(0, 60));
}
