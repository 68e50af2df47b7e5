// A props content pane with its page: binding a menu (one row reconfigured), and
// laying out and painting the pane at the screen's 667 x 375 points to a surface at
// scale 2, with the placeholder page of a mall menu and the bare landscape gift base.
// Then a props screen with a full menu beside or above the pane, laid out and painted
// to a surface at scale 2: the landscape gift screen (six menus, the third expanded
// with its three sub-rows) and the portrait gift screen (seven menus in the strip),
// red dots on two menus, with the application's menu images.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <memory>

#include "platform/base/Device.h"
#include "platform/base/Dispatch.h"
#include "platform/base/TestDispatcher.h"
#include "platform/gfx/Painter.h"
#include "platform/net/FakeLoader.h"
#include "platform/ui/DesignScale.h"
#include "props/screens/PropsContentPane.h"
#include "props/screens/VZJHGiftsMenuController.h"
#include "props/screens/VZJHMenuSubView.h"
#include "props/screens/VZPorGiftsMenuView.h"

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

// The screen of a gift container, built as the container builds it, its menu bound
// (on virtual time, with the red list answered by a fake loader) and drawn once.
class MenuScreen {
public:
    explicit MenuScreen(bool landscape) {
        base::Dispatch::install(clock_);
        auto loader = std::make_shared<net::FakeLoader>();
        loader->setResponder([](const net::Request&) -> std::optional<net::Response> {
            net::Response reply;
            reply.status = 200;
            reply.headers = {{"Content-Type", "application/json"}};
            reply.body = R"({"code":200,"data":{"list":[{"menu_id":"19","red_status":1},{"menu_id":"8","red_status":1}]}})";
            return reply;
        });
        previousLoader_ = net::UrlLoader::setShared(loader);
        base::DeviceInfo device = base::Device::current();
        device.screenWidth = landscape ? 667 : 375;
        device.screenHeight = landscape ? 375 : 667;
        base::Device::install(device);
        landscape ? buildLandscape() : buildPortrait();
        clock_->runUntilIdle();
        paint();
    }
    ~MenuScreen() {
        net::UrlLoader::setShared(previousLoader_);
        base::Device::reset();
        base::Dispatch::install(nullptr);
    }

    void paint() {
        for (const auto& list : lists_) list->setNeedsLayout();
        root_->layoutIfNeeded();
        cairo_surface_t* surface = gfx::Painter::render(*root_, 2, true);
        benchmark::DoNotOptimize(surface);
        cairo_surface_destroy(surface);
    }

private:
    static PropsMenu::Menus menus(const std::vector<const char*>& ids) {
        PropsMenu::Menus entries;
        for (const char* id : ids) {
            auto item = std::make_shared<VZJHMenuItem>();
            item->menu_id = id;
            item->menu_name = "每日福利";
            entries.push_back(item);
        }
        return entries;
    }
    void addPane(bool landscape, ui::Rect frame, const PropsMenu::Menus& entries) {
        pane_ = std::make_shared<PropsContentPane>(PropsPageRegistry::Kind::Gifts, landscape);
        pane_->tableView()->setFrame(frame);
        root_->addSubview(pane_->tableView());
        lists_.push_back(pane_->tableView());
        for (const auto& item : entries) {
            auto header = std::make_shared<PropsPageHeader>();
            header->title = item->menu_name;
            models_[*item->menu_id] = header;
        }
    }
    void buildLandscape() {
        using ui::DesignScale;
        root_ = std::make_shared<ui::View>(ui::Rect(0, 0, 667, 375));
        root_->setBackgroundColor(ui::Color::rgb(246, 236, 214));
        const auto entries = menus({"9", "19", "3", "4", "6", "8"});
        addPane(true, DesignScale::L({103, 8, 545, 367}), entries);
        auto menu = std::make_shared<VZJHGiftsMenuController>();
        menu->tableView()->setFrame(DesignScale::L({5, 80, 101, 295}));
        root_->addSubview(menu->tableView());
        lists_.push_back(menu->tableView());
        auto subMenu = VZJHMenuSubView::make();
        lists_.push_back(subMenu);
        Menu_Info info;
        info.list = std::vector<List>(3);
        for (List& row : *info.list) row.title = "黄金特权";
        menu->setCellMenuSelectedBlock([this, subMenu, info](const std::shared_ptr<VZJHMenuItem>& item, long) {
            pane_->bindViewWithEvent(*item->menu_id, models_, 0);
            const double top = item->touchRect.maxY() - ui::DesignScale::L(5);
            subMenu->setFrame({ui::DesignScale::L(18), top, ui::DesignScale::L(78), ui::DesignScale::L(90)});
            subMenu->setMenuInfoModel(info, item, 1);
            root_->addSubview(subMenu);
        });
        menu->bindMeniWithArray1(entries, 2);
        menu_ = menu;
    }
    void buildPortrait() {
        using ui::DesignScale;
        root_ = std::make_shared<ui::View>(ui::Rect(0, 0, 375, 667));
        root_->setBackgroundColor(ui::Color::rgb(246, 236, 214));
        const auto entries = menus({"9", "19", "3", "4", "6", "8", "10"});
        addPane(false, DesignScale::P({0, 77, 375, 525}), entries);
        auto menu = std::make_shared<VZPorGiftsMenuView>();
        menu->collectionView()->setFrame(DesignScale::P({22, 42, 325, 36}));
        root_->addSubview(menu->collectionView());
        lists_.push_back(menu->collectionView());
        menu->setCellMenuSelectedBlock([this](const std::shared_ptr<VZJHMenuItem>& item, long) {
            pane_->bindViewWithEvent(*item->menu_id, models_, 0);
        });
        menu->bindMeniWithArray(entries, 4);
        menu_ = menu;
    }

    std::shared_ptr<base::TestDispatcher> clock_ = std::make_shared<base::TestDispatcher>();
    std::shared_ptr<net::UrlLoader> previousLoader_;
    std::shared_ptr<ui::View> root_;
    std::vector<std::shared_ptr<ui::View>> lists_;
    std::shared_ptr<PropsContentPane> pane_;
    PropsContentPane::MenuModels models_;
    std::shared_ptr<PropsMenu> menu_;
};

void BM_LayOutAndPaintLandscapeGiftScreenWithMenuAtScale2(benchmark::State& state) {
    MenuScreen screen(true);
    for (auto _ : state) screen.paint();
}
BENCHMARK(BM_LayOutAndPaintLandscapeGiftScreenWithMenuAtScale2);

void BM_LayOutAndPaintPortraitGiftScreenWithMenuAtScale2(benchmark::State& state) {
    MenuScreen screen(false);
    for (auto _ : state) screen.paint();
}
BENCHMARK(BM_LayOutAndPaintPortraitGiftScreenWithMenuAtScale2);

}  // namespace
