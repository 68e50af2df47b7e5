// The page placer with real WebKitGTK pages in a GTK container. Needs a display:
// scripts/test runs these under xvfb-run.
#include "platform/host/PagePlacer.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Dispatch.h"
#include "platform/host/HostDispatcher.h"
#include "platform/ui/DirtyRegion.h"
#include "platform/ui/Window.h"
#include "platform/web/EngineFactory.h"
#include "platform/web/WebKitEngine.h"
#include "platform/web/WebView.h"
#include "tests/support/CountingCell.h"
#include "tests/support/TestDisplay.h"

namespace {

using testsupport::CountingCell;

// Whether one of areas holds all of rect.
bool covered(const std::vector<ui::Rect>& areas, const ui::Rect& rect) {
    for (const ui::Rect& area : areas) {
        if (area.intersection(rect) == rect) return true;
    }
    return false;
}

}  // namespace

class PagePlacerGuiTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { displayOpen_ = testsupport::openTestDisplay(); }

    void SetUp() override {
        ASSERT_TRUE(displayOpen_) << "window tests need a display: run them under xvfb-run";
        base::Dispatch::install(std::make_shared<host::HostDispatcher>());
        web::EngineFactory::setMaker([] { return std::make_unique<web::WebKitEngine>(); });
        ui::Window::resetAll();
        container_ = gtk_fixed_new();
        g_object_ref_sink(container_);
        placer_ = std::make_unique<host::PagePlacer>(GTK_FIXED(container_));
        window_ = std::make_shared<ui::Window>(ui::Rect(0, 0, 667, 375));
        window_->makeKeyAndVisible();
    }

    void TearDown() override {
        window_.reset();
        ui::Window::resetAll();
        ui::DirtyRegion::take();
        placer_.reset();
        gtk_widget_destroy(container_);
        g_object_unref(container_);
        web::EngineFactory::setMaker(nullptr);
        base::Dispatch::install(nullptr);
    }

    // A web view at frame in parent whose page has a transparent background.
    std::shared_ptr<web::WebView> addTransparentPage(ui::View& parent, ui::Rect frame) {
        auto page = std::make_shared<web::WebView>(frame, web::WebViewConfiguration{});
        page->setBackgroundColor(ui::Color::clear());
        page->engine();
        parent.addSubview(page);
        return page;
    }

    // One frame's placement, as the host makes it: the placer sees the marked areas,
    // which the frame then takes.
    void frame() {
        placer_->update();
        ui::DirtyRegion::take();
    }

    static inline bool displayOpen_ = false;
    GtkWidget* container_ = nullptr;
    std::unique_ptr<host::PagePlacer> placer_;
    std::shared_ptr<ui::Window> window_;
};

// What lies under a transparent page is where the views before it paint, their
// shadows and what they draw beyond their bounds included.
TEST_F(PagePlacerGuiTest, UnderATransparentPageLieAllThatTheViewsBeforeItPaint) {
    struct Overflow : ui::View {
        using View::View;
        ui::EdgeInsets paintOverflow() const override { return {10, 0, 0, 0}; }
    };
    auto shadowed = std::make_shared<ui::View>(ui::Rect(100, 100, 50, 50));
    shadowed->setBackgroundColor(ui::Color::red());
    shadowed->layer().shadowOpacity = 0.5;
    shadowed->layer().shadowRadius = 4;
    shadowed->layer().shadowOffset = {0, 6};
    window_->addSubview(shadowed);
    auto strip = std::make_shared<Overflow>(ui::Rect(300, 100, 50, 50));
    window_->addSubview(strip);
    addTransparentPage(*window_, {0, 0, 667, 375});
    auto front = std::make_shared<ui::View>(ui::Rect(500, 100, 50, 50));  // in front of the page
    front->setBackgroundColor(ui::Color::blue());
    window_->addSubview(front);
    frame();

    const auto& under = placer_->areasUnderPages();
    EXPECT_TRUE(covered(under, {96, 96 + 6, 58, 58})) << "the shadow, 4 points around and 6 down";
    EXPECT_TRUE(covered(under, {300, 90, 50, 60})) << "the strip drawn 10 points above the bounds";
    EXPECT_FALSE(covered(under, {500, 100, 50, 50})) << "a view in front of the page";
}

// A frame looks only at the views that can meet a page: none when nothing near a
// page changed (a change far off it, a main-queue block that changed nothing), and
// those near the page when something under it changed, never each of ten thousand.
TEST_F(PagePlacerGuiTest, AFrameLooksOnlyAtTheViewsThatCanMeetAPage) {
    auto strip = std::make_shared<ui::View>(ui::Rect(0, 100, 667, 100));
    window_->addSubview(strip);
    std::vector<std::shared_ptr<CountingCell>> cells;
    for (int i = 0; i < 10000; ++i) {
        cells.push_back(std::make_shared<CountingCell>(ui::Rect(i * 50.0, 10, 40, 40)));
        strip->addSubview(cells.back());
    }
    auto page = addTransparentPage(*window_, {0, 0, 200, 375});
    frame();

    struct Case {
        const char* what;
        std::function<void()> change;
        int mostAsked;
        ui::Rect under;  // an area that must be under the page after the change
    };
    const Case cases[] = {
        {"nothing", [] {}, 0, {0, 110, 40, 40}},
        {"a cell far off the page changed", [&] { cells[500]->setBackgroundColor(ui::Color::red()); }, 0,
         {0, 110, 40, 40}},
        {"a cell under the page moved", [&] { cells[2]->setFrame({105, 20, 40, 40}); }, 100, {105, 120, 40, 40}},
        {"the page moved", [&] { page->setFrame({300, 0, 200, 375}); }, 100, {300, 110, 40, 40}},
    };
    for (const Case& c : cases) {
        c.change();
        CountingCell::asked = 0;
        frame();
        EXPECT_LE(CountingCell::asked, c.mostAsked) << c.what;
        EXPECT_TRUE(covered(placer_->areasUnderPages(), c.under)) << c.what;
    }
}
