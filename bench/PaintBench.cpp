// One frame of the loading spinner over a game screen (a full-window background,
// a title, the spinner in the middle), a frame in which its solid spoke steps on
// (the frames between two steps repaint nothing), painted the way the host paints:
// only the areas the views marked, against the whole window. The counter "area" is
// the repainted area in square points, "window" the window's.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <memory>
#include <vector>

#include "platform/base/Dispatch.h"
#include "platform/base/TestDispatcher.h"
#include "platform/gfx/Painter.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/DirtyRegion.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"

namespace {

constexpr double kWidth = 667;
constexpr double kHeight = 375;

class GameScreen {
public:
    GameScreen() {
        base::Dispatch::install(clock_);
        window_ = std::make_shared<ui::Window>(ui::Rect(0, 0, kWidth, kHeight));
        auto background = std::make_shared<ui::View>(ui::Rect(0, 0, kWidth, kHeight));
        background->setBackgroundColor(ui::Color::white());
        auto title = std::make_shared<ui::Label>(ui::Rect(20, 20, 300, 30));
        title->setText("游戏加载中");
        spinner_ = std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorStyle::Gray);
        spinner_->setFrame({100, 100, 100, 100});
        spinner_->setCenter({kWidth / 2, kHeight / 2});
        background->addSubview(title);
        background->addSubview(spinner_);
        window_->addSubview(background);
        window_->makeKeyAndVisible();
        spinner_->startAnimating();
        surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(kWidth), static_cast<int>(kHeight));
        paint({ui::Rect(0, 0, kWidth, kHeight)});
        ui::DirtyRegion::take();
    }
    ~GameScreen() {
        cairo_surface_destroy(surface_);
        ui::Window::resetAll();
        ui::DirtyRegion::take();
        base::Dispatch::install(nullptr);
    }

    // The next frame in which the spoke steps on.
    void nextFrame() { clock_->advance(1.0 / ui::ActivityIndicatorView::kSpokes); }

    // Repaints areas as the host does: clipped, cleared, every window painted.
    double paint(const std::vector<ui::Rect>& areas) {
        double area = 0;
        for (const ui::Rect& r : areas) area += r.width() * r.height();
        cairo_t* cr = cairo_create(surface_);
        gfx::Painter::repaintWindows(cr, areas);
        cairo_destroy(cr);
        return area;
    }

private:
    std::shared_ptr<base::TestDispatcher> clock_ = std::make_shared<base::TestDispatcher>();
    std::shared_ptr<ui::Window> window_;
    std::shared_ptr<ui::ActivityIndicatorView> spinner_;
    cairo_surface_t* surface_ = nullptr;
};

void BM_SpinnerFrameDirtyAreas(benchmark::State& state) {
    GameScreen screen;
    double area = 0;
    for (auto _ : state) {
        screen.nextFrame();
        ui::DirtyRegion::markAnimationFrames();
        area = screen.paint(ui::DirtyRegion::take());
    }
    state.counters["area"] = area;
    state.counters["window"] = kWidth * kHeight;
}

void BM_SpinnerFrameWholeWindow(benchmark::State& state) {
    GameScreen screen;
    double area = 0;
    for (auto _ : state) {
        screen.nextFrame();
        area = screen.paint({ui::Rect(0, 0, kWidth, kHeight)});
    }
    state.counters["area"] = area;
    state.counters["window"] = kWidth * kHeight;
}

}  // namespace

BENCHMARK(BM_SpinnerFrameDirtyAreas);
BENCHMARK(BM_SpinnerFrameWholeWindow);
