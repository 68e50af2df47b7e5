// A props content pane with its page: binding a menu (one row reconfigured), and
// laying out and painting the pane at the screen's 667 x 375 points to a surface at
// scale 2, with the placeholder page of a mall menu and the bare landscape gift base.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <memory>

#include "platform/gfx/Painter.h"
#include "props/screens/PropsContentPane.h"

namespace {

std::shared_ptr<PropsContentPane> boundPane(PropsPageRegistry::Kind kind, const char* menuId) {
    auto title = std::make_shared<PropsPageHeader>();
    title->title = "资源宝库";
    auto pane = std::make_shared<PropsContentPane>(kind, true);
    pane->tableView()->setFrame({0, 0, 667, 375});
    if (kind == PropsPageRegistry::Kind::Mall) {
        pane->bindViewWithEvent(menuId, {{menuId, title}});
    } else {
        pane->bindViewWithEvent(menuId, {{menuId, title}}, 0);
    }
    return pane;
}

void BM_BindMallMenu(benchmark::State& state) {
    auto pane = boundPane(PropsPageRegistry::Kind::Mall, "11");
    PropsContentPane::MenuModels data = {{"11", std::make_shared<PropsPageHeader>()}};
    for (auto _ : state) pane->bindViewWithEvent("11", data);
}
BENCHMARK(BM_BindMallMenu);

void paintLoop(benchmark::State& state, PropsPageRegistry::Kind kind, const char* menuId) {
    auto pane = boundPane(kind, menuId);
    auto table = pane->tableView();
    for (auto _ : state) {
        table->setNeedsLayout();
        table->layoutIfNeeded();
        cairo_surface_t* surface = gfx::Painter::render(*table, 2, true);
        benchmark::DoNotOptimize(surface);
        cairo_surface_destroy(surface);
    }
}

void BM_LayOutAndPaintMallPlaceholderAtScale2(benchmark::State& state) {
    paintLoop(state, PropsPageRegistry::Kind::Mall, "11");
}
BENCHMARK(BM_LayOutAndPaintMallPlaceholderAtScale2);

void BM_LayOutAndPaintGiftBaseAtScale2(benchmark::State& state) {
    paintLoop(state, PropsPageRegistry::Kind::Gifts, "16");
}
BENCHMARK(BM_LayOutAndPaintGiftBaseAtScale2);

}  // namespace
