// A props content pane with its page: binding a menu (one row reconfigured), and
// laying out and painting the pane at the screen's 667 x 375 points to a surface at
// scale 2, with the placeholder page of a mall menu and the bare landscape gift base.
// Then the gift screen container with a full menu beside or above the pane, laid out
// and painted to a surface at scale 2: landscape (seven menus, the third expanded
// with its five sub-rows) and portrait (seven menus in the strip, the fifth chosen),
// red dots on two menus, with the application's images. Then each mall page (menus
// 11 to 15) on its pane in both orientations, bound with the devserver's samples,
// laid out and painted at scale 2, and one highlight step of a wheel: the highlight
// moves one sector and the wheel with its eight sectors is painted at scale 2. The
// mini-game pages (19, 20) are bound and painted as the gift pages are, and one
// frame each of the card-flip game half way through a flip and of the coin rain with
// its 50 coins falling is painted at scale 2. Last the infinite-recharge page with a
// wheel of 10,000 amounts (1,429 of them lit, their lights turning): its opening, and
// one frame as the host makes it while the animations run; and the page with 7,
// 10,000 and 100,000 amounts in the real host window over the game's page, one row
// per process: its cold opening from the reply's bytes, the frames the window drew
// while a session's activity and then a drag of the pointer go on, a tap's answer,
// and the memory at the opening, after a rebuild and after closing (these rows need
// a display: scripts/bench runs them under Xvfb without one). Last the sponsor page
// with a privilege list of 100 KB naming one entry over and over, in both
// orientations: its opening and the heap it keeps.
#include <benchmark/benchmark.h>

#include <cairo.h>
#include <gtk/gtk.h>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Device.h"
#include "platform/base/Dispatch.h"
#include "platform/base/TestDispatcher.h"
#include "platform/gfx/Painter.h"
#include "platform/gfx/ScreenCanvas.h"
#include "platform/host/DeviceProfile.h"
#include "platform/host/HostDispatcher.h"
#include "platform/host/HostWindow.h"
#include "platform/net/FakeLoader.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/DirtyRegion.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "devserver/MenuSamples.h"
#include "platform/base/Json.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Window.h"
#include "props/core/VZJHPropsGiftsViewModel.h"
#include "platform/web/EngineFactory.h"
#include "platform/web/WebKitEngine.h"
#include "platform/web/WebView.h"
#include "props/games/GamePages.h"
#include "props/games/InfiniteCoinRain.h"
#include "props/games/InfiniteRecharge.h"
#include "props/games/VZJHThumbCardView.h"
#include "props/gifts/PropsGiftPages.h"
#include "props/mall/MallPages.h"
#include "props/mall/WelfareTurnTable.h"
#include "props/privilege/PropsPrivilegePages.h"
#include "props/rewards/RewardPages.h"
#include "props/screens/PropsContentPane.h"
#include "props/screens/PropsMenuScreen.h"
#include "props/screens/PropsTierCells.h"
#include "props/screens/VZJHPopTipsView.h"
#include "props/screens/VZPieceTurnView.h"
#include "tests/support/HostInput.h"
#include "bench/TurnedDevice.h"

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

// Every gift page family registered.
void registerGiftPages() {
    PropsGiftPages::registerPages(PropsPageRegistry::standard());
    RewardPages::registerPages(PropsPageRegistry::standard(), PropsTierCells::standard());
    PropsPrivilegePages::registerPages(PropsPageRegistry::standard(), PropsTierCells::standard());
    registerGamePages(PropsPageRegistry::standard());
}

// A gift screen container opened on a menu (on virtual time, with the red list and
// the menu data answered at once by a fake loader with the devserver's samples) and
// drawn once.
class MenuScreen {
public:
    explicit MenuScreen(bool landscape) {
        base::Dispatch::install(clock_);
        auto loader = std::make_shared<net::FakeLoader>();
        loader->setResponder([](const net::Request& request) -> std::optional<net::Response> {
            net::Response reply;
            reply.status = 200;
            reply.headers = {{"Content-Type", "application/json"}};
            const size_t menu = request.url.find("menu_id=");
            if (request.url.find("/newmenu/index") != std::string::npos && menu != std::string::npos) {
                const std::string id = request.url.substr(menu + 8, request.url.find('&', menu) - menu - 8);
                reply.body = base::Json::writeCompact({{"code", 200}, {"data", MenuSamples::data(id)}});
            } else {
                reply.body =
                    R"({"code":200,"data":{"list":[{"menu_id":"19","red_status":1},{"menu_id":"8","red_status":1}]}})";
            }
            return reply;
        });
        previousLoader_ = net::UrlLoader::setShared(loader);
        turnTheDevice(landscape);
        window_ = std::make_shared<ui::Window>();
        window_->makeKeyAndVisible();
        screen_ = std::dynamic_pointer_cast<PropsMenuScreen>(PropsScreenContainer::make("1", landscape));
        VZJSuperRoleModel role;
        role.super_user_id = "9001";
        role.superrole_id = "R77";
        role.role_id = "g5";
        role.service_id = "s1";
        role.game_id = "1001";
        screen_->setUserInfo(role);
        std::vector<VZJHMenuItem> entries;
        for (const char* id : {"9", "19", "3", "4", "6", "8", "10"}) {
            VZJHMenuItem item;
            item.menu_id = id;
            item.menu_name = "每日福利";
            entries.push_back(item);
        }
        screen_->setMenuGiftsInfo(entries);
        screen_->showWithIndex(landscape ? 2 : 4);
        clock_->runUntilIdle();
        paint();
    }
    ~MenuScreen() {
        screen_->dissmiss();
        clock_->runUntilIdle();
        window_->setHidden(true);
        net::UrlLoader::setShared(previousLoader_);
        base::Device::reset();
        base::Dispatch::install(nullptr);
    }

    void paint() {
        screen_->pane().tableView()->setNeedsLayout();
        screen_->menuView()->setNeedsLayout();
        screen_->layoutIfNeeded();
        cairo_surface_t* surface = gfx::Painter::render(*screen_, 2, true);
        benchmark::DoNotOptimize(surface);
        cairo_surface_destroy(surface);
    }

private:
    std::shared_ptr<base::TestDispatcher> clock_ = std::make_shared<base::TestDispatcher>();
    std::shared_ptr<net::UrlLoader> previousLoader_;
    std::shared_ptr<ui::Window> window_;
    std::shared_ptr<PropsMenuScreen> screen_;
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

// A mall (or gift) page on its pane, on virtual time, the phone turned to the
// orientation; the sponsor page's privilege list is answered at once with
// replyBody (so is every other request of a page, with the same reply).
class MallPage {
public:
    MallPage(const std::string& menuId, bool landscape, PropsPageRegistry::Kind kind = PropsPageRegistry::Kind::Mall,
             std::string replyBody = R"({"code":200,"msg":"ok","data":"143,141,144,145"})") {
        base::Dispatch::install(clock_);
        auto loader = std::make_shared<net::FakeLoader>();
        loader->setResponder([replyBody](const net::Request&) -> std::optional<net::Response> {
            net::Response reply;
            reply.status = 200;
            reply.body = replyBody;
            return reply;
        });
        previousLoader_ = net::UrlLoader::setShared(loader);
        turnTheDevice(landscape);
        const double screenWidth = ui::Screen::bounds().width();
        registerMallPages(registry_);
        PropsGiftPages::registerPages(registry_);
        pane_ = std::make_shared<PropsContentPane>(kind, landscape, registry_);
        pane_->tableView()->setFrame({0, 0, screenWidth, landscape ? 375.0 : 440.0});
        auto viewModel = std::make_shared<VZJHPropsGiftsViewModel>();
        viewModel->setEventDataModelWithID(menuId, MenuSamples::data(menuId));
        if (kind == PropsPageRegistry::Kind::Mall) {
            pane_->bindViewWithEvent(menuId, viewModel->mDict());
        } else {
            pane_->bindViewWithEvent(menuId, viewModel->mDict(), 0);
        }
        clock_->runUntilIdle();
    }
    ~MallPage() {
        pane_.reset();
        clock_->runUntilIdle();
        net::UrlLoader::setShared(previousLoader_);
        base::Device::reset();
        base::Dispatch::install(nullptr);
    }

    void paint() {
        auto table = pane_->tableView();
        table->setNeedsLayout();
        table->layoutIfNeeded();
        cairo_surface_t* surface = gfx::Painter::render(*table, 2, true);
        benchmark::DoNotOptimize(surface);
        cairo_surface_destroy(surface);
    }
    std::shared_ptr<ui::TableViewCell> page() const { return pane_->tableView()->cellForRowAtIndexPath({0, 0}); }

private:
    std::shared_ptr<base::TestDispatcher> clock_ = std::make_shared<base::TestDispatcher>();
    std::shared_ptr<net::UrlLoader> previousLoader_;
    PropsPageRegistry registry_;
    std::shared_ptr<PropsContentPane> pane_;
};

void BM_LayOutAndPaintMallPageAtScale2(benchmark::State& state, const char* menuId, bool landscape) {
    MallPage page(menuId, landscape);
    for (auto _ : state) page.paint();
}
BENCHMARK_CAPTURE(BM_LayOutAndPaintMallPageAtScale2, ResourceCabinetLandscape, "11", true);
BENCHMARK_CAPTURE(BM_LayOutAndPaintMallPageAtScale2, ResourceCabinetPortrait, "11", false);
BENCHMARK_CAPTURE(BM_LayOutAndPaintMallPageAtScale2, WelfareTurnTableLandscape, "12", true);
BENCHMARK_CAPTURE(BM_LayOutAndPaintMallPageAtScale2, WelfareTurnTablePortrait, "12", false);
BENCHMARK_CAPTURE(BM_LayOutAndPaintMallPageAtScale2, SuperTurnTableLandscape, "13", true);
BENCHMARK_CAPTURE(BM_LayOutAndPaintMallPageAtScale2, SuperTurnTablePortrait, "13", false);
BENCHMARK_CAPTURE(BM_LayOutAndPaintMallPageAtScale2, SponsorVIPPropsLandscape, "14", true);
BENCHMARK_CAPTURE(BM_LayOutAndPaintMallPageAtScale2, SponsorVIPPropsPortrait, "14", false);
BENCHMARK_CAPTURE(BM_LayOutAndPaintMallPageAtScale2, OnlineTimeTurnTableLandscape, "15", true);
BENCHMARK_CAPTURE(BM_LayOutAndPaintMallPageAtScale2, OnlineTimeTurnTablePortrait, "15", false);

void BM_LayOutAndPaintGiftPageAtScale2(benchmark::State& state, const char* menuId, bool landscape) {
    MallPage page(menuId, landscape, PropsPageRegistry::Kind::Gifts);
    for (auto _ : state) page.paint();
}
BENCHMARK_CAPTURE(BM_LayOutAndPaintGiftPageAtScale2, DayWelfareLandscape, "9", true);
BENCHMARK_CAPTURE(BM_LayOutAndPaintGiftPageAtScale2, DayWelfarePortrait, "9", false);

void BM_WheelHighlightStepAtScale2(benchmark::State& state) {
    MallPage page("12", true);
    auto wheel = std::dynamic_pointer_cast<VZWelfareTurnTableCell>(page.page());
    const auto& sectors = wheel->welfarecellArray();
    size_t at = 0;
    for (auto _ : state) {
        const size_t next = (at + 1) % sectors.size();
        VZPieceTurnView::moveHighlight(*sectors[at], *sectors[next]);
        at = next;
        cairo_surface_t* surface = gfx::Painter::render(*wheel->turnableBg(), 2, true);
        benchmark::DoNotOptimize(surface);
        cairo_surface_destroy(surface);
    }
}
BENCHMARK(BM_WheelHighlightStepAtScale2);


// A gift content pane at its place on the screen, in window.
std::shared_ptr<PropsContentPane> addGiftPane(ui::Window& window, bool landscape) {
    auto pane = std::make_shared<PropsContentPane>(PropsPageRegistry::Kind::Gifts, landscape);
    pane->tableView()->setFrame(landscape ? ui::Rect{0, 0, 545, 367} : ui::Rect{0, 0, 375, 525});
    window.addSubview(pane->tableView());
    return pane;
}

// The page models of one menu bound with data.
PropsContentPane::MenuModels giftMenus(const std::string& menuId, const base::Value& data) {
    VZJHPropsGiftsViewModel models;
    models.setEventDataModelWithID(menuId, data);
    return models.mDict();
}

// A gift page in its content pane, on virtual time, bound with the devserver's
// sample menu: each round binds it again (rows, prize strips, countdowns) and lays
// out and paints the pane at the screen's size to a surface at scale 2.
class GiftPage {
public:
    GiftPage(bool landscape, const char* menuId, const base::Value& data = {}) : menuId_(menuId) {
        base::Dispatch::install(clock_);
        turnTheDevice(landscape);
        registerGiftPages();
        data_ = giftMenus(menuId_, data.is_null() ? MenuSamples::data(menuId_) : data);
        window_ = std::make_shared<ui::Window>();
        window_->makeKeyAndVisible();
        pane_ = addGiftPane(*window_, landscape);
        bindAndPaint();
    }
    ~GiftPage() {
        pane_->tableView()->removeFromSuperview();
        window_->setHidden(true);
        base::Device::reset();
        base::Dispatch::install(nullptr);
    }

    void bindAndPaint() {
        pane_->bindViewWithEvent(menuId_, data_, 0);
        clock_->runUntilIdle();
        auto table = pane_->tableView();
        table->setNeedsLayout();
        table->layoutIfNeeded();
        cairo_surface_t* surface = gfx::Painter::render(*table, 2, true);
        benchmark::DoNotOptimize(surface);
        cairo_surface_destroy(surface);
    }

    std::shared_ptr<ui::TableViewCell> page() const { return pane_->tableView()->cellForRowAtIndexPath({0, 0}); }
    base::TestDispatcher& clock() { return *clock_; }
    ui::Window& window() { return *window_; }
    void paint() {
        cairo_surface_t* surface = gfx::Painter::render(*pane_->tableView(), 2, true);
        benchmark::DoNotOptimize(surface);
        cairo_surface_destroy(surface);
    }
    // One frame as the host makes it, 1/60 s after the last: the windows laid out,
    // the running animations' areas marked, and the marked areas repainted into
    // screen at scale 2. Returns the repainted area in square points.
    double hostFrame(gfx::ScreenCanvas& screen) {
        clock_->advance(1.0 / 60);
        window_->layoutIfNeeded();
        ui::DirtyRegion::markAnimationFrames();
        const std::vector<ui::Rect> areas = ui::DirtyRegion::take();
        double area = 0;
        for (const ui::Rect& r : areas) {
            const ui::Rect shown = r.intersection(ui::Screen::bounds());
            area += shown.width() * shown.height();
        }
        screen.repaint(areas, ui::Screen::bounds().size, 2);
        return area;
    }

private:
    std::string menuId_;
    std::shared_ptr<base::TestDispatcher> clock_ = std::make_shared<base::TestDispatcher>();
    std::shared_ptr<ui::Window> window_;
    std::shared_ptr<PropsContentPane> pane_;
    PropsContentPane::MenuModels data_;
};

void BM_BindAndPaintLimitBuyPageAtScale2(benchmark::State& state) {
    GiftPage page(state.range(0) != 0, "7");
    for (auto _ : state) page.bindAndPaint();
}
BENCHMARK(BM_BindAndPaintLimitBuyPageAtScale2)->ArgName("landscape")->Arg(1)->Arg(0);

void BM_BindAndPaintTimeLimitedPageAtScale2(benchmark::State& state) {
    GiftPage page(state.range(0) != 0, "2");
    for (auto _ : state) page.bindAndPaint();
}
BENCHMARK(BM_BindAndPaintTimeLimitedPageAtScale2)->ArgName("landscape")->Arg(1)->Arg(0);

// The reward pages: total charge (6), online-time welfare (8), holiday welfare (10).
void BM_BindAndPaintRewardPageAtScale2(benchmark::State& state, const char* menuId, bool landscape) {
    GiftPage page(landscape, menuId);
    for (auto _ : state) page.bindAndPaint();
}
BENCHMARK_CAPTURE(BM_BindAndPaintRewardPageAtScale2, TotalChargeLandscape, "6", true);
BENCHMARK_CAPTURE(BM_BindAndPaintRewardPageAtScale2, TotalChargePortrait, "6", false);
BENCHMARK_CAPTURE(BM_BindAndPaintRewardPageAtScale2, OnlineWelfareLandscape, "8", true);
BENCHMARK_CAPTURE(BM_BindAndPaintRewardPageAtScale2, OnlineWelfarePortrait, "8", false);
BENCHMARK_CAPTURE(BM_BindAndPaintRewardPageAtScale2, HolidayWelfareLandscape, "10", true);
BENCHMARK_CAPTURE(BM_BindAndPaintRewardPageAtScale2, HolidayWelfarePortrait, "10", false);
void BM_BindAndPaintPrivilegePageAtScale2(benchmark::State& state, const char* menuId) {
    GiftPage page(state.range(0) != 0, menuId);
    for (auto _ : state) page.bindAndPaint();
}
BENCHMARK_CAPTURE(BM_BindAndPaintPrivilegePageAtScale2, VipGifts, "3")->ArgName("landscape")->Arg(1)->Arg(0);
BENCHMARK_CAPTURE(BM_BindAndPaintPrivilegePageAtScale2, Sponsor, "4")->ArgName("landscape")->Arg(1)->Arg(0);

void BM_BindAndPaintLargeBillPageAtScale2(benchmark::State& state) {
    GiftPage page(state.range(0) != 0, "18");
    for (auto _ : state) page.bindAndPaint();
}
BENCHMARK(BM_BindAndPaintLargeBillPageAtScale2)->ArgName("landscape")->Arg(1)->Arg(0);

void BM_BindAndPaintLuckyCardPageAtScale2(benchmark::State& state) {
    GiftPage page(state.range(0) != 0, "19");
    for (auto _ : state) page.bindAndPaint();
}
BENCHMARK(BM_BindAndPaintLuckyCardPageAtScale2)->ArgName("landscape")->Arg(1)->Arg(0);

void BM_BindAndPaintInfiniteRechargePageAtScale2(benchmark::State& state) {
    GiftPage page(state.range(0) != 0, "20");
    for (auto _ : state) page.bindAndPaint();
}
BENCHMARK(BM_BindAndPaintInfiniteRechargePageAtScale2)->ArgName("landscape")->Arg(1)->Arg(0);

// The infinite-recharge page with count amounts (10,000 unless told), every seventh
// of them the selected one: at 10,000, 1,429 lit buttons, each light turning without
// end (landscape shows them all, most far to the right of the screen).
base::Value hugeWheelData(int count = 10000) {
    base::Value data = MenuSamples::data("20");
    base::Value amounts = base::Value::array();
    for (int i = 0; i < count; ++i) amounts.push_back(i % 7 == 0 ? 68 : 6);
    data["menu_info"]["config"]["money_list"] = amounts;
    data["menu_info"]["config"]["select_money"] = 68;
    return data;
}

// Opening it: the binding that builds the 10,000 buttons, and the first painting.
void BM_BindAndPaintInfiniteRechargeHugeWheelAtScale2(benchmark::State& state) {
    GiftPage page(true, "20", hugeWheelData());
    for (auto _ : state) page.bindAndPaint();
}
BENCHMARK(BM_BindAndPaintInfiniteRechargeHugeWheelAtScale2)->Unit(benchmark::kMillisecond);

// One frame of the open page while its lights turn and its pointer bounces, as the
// host makes it (layout, the animations' marks, the marked areas painted at scale 2).
void BM_InfiniteRechargeHugeWheelFrameAtScale2(benchmark::State& state) {
    GiftPage page(true, "20", hugeWheelData());
    gfx::ScreenCanvas screen;
    page.hostFrame(screen);
    double area = 0;
    for (auto _ : state) area = page.hostFrame(screen);
    state.counters["area"] = area;
}
BENCHMARK(BM_InfiniteRechargeHugeWheelFrameAtScale2)->Unit(benchmark::kMillisecond);

// The infinite-recharge page as a player sees it, in a process of its own (each row
// runs alone: scripts/bench starts the program once per row and run, so that the
// opening is the first, cold one): the real host window (GTK on the display, GLib's
// loop driving the main queue, the window's frame clock) over the game's page (a
// real web page, full screen, transparent, as the game shell has it) with a gift
// pane in front of it. The page with range(0) amounts is opened from the bytes of
// the menu reply: parsed, made into the page model and bound in one main-queue
// block, as the props client does; its time is from that block to the first frame
// drawn after it (a page not on the screen within kOpenLimitSeconds counts as not
// opened, and nothing else is measured). Then the page runs with what else a
// session does: a main-queue block every half second and a report of the web page
// every second for kActivitySeconds, then the pointer held down on the page and
// dragged over it for kDragSeconds, then a tap on an amount in play, answered by
// the confirmation (the first frame drawn after the release). The frames are the
// draws of the window's surface of native views, counted from outside through
// GTK's "draw" signal. Last the reply comes again and the page is bound anew (the
// page's reload after a game), and then the pane is closed. Counters: the frames a
// second and the longest time without a frame during the activity and during the
// drag; the tap's answer; the heap in use (mallinfo2, mapped blocks included) and the resident set size,
// in MB, before the opening, at the opening, after the play (just before the
// rebuild), after the rebuild and after closing.
class HostedPage {
public:
    static constexpr double kOpenLimitSeconds = 60;
    static constexpr double kActivitySeconds = 5;
    static constexpr double kBlockSeconds = 0.5;   // a main-queue block this often
    static constexpr double kDragSeconds = 2;
    static constexpr double kMotionSeconds = 1.0 / 60;  // a pointer motion this often

    // Frames drawn over a stretch of time.
    struct Stretch {
        double framesPerSecond = 0;
        double longestGapSeconds = 0;
    };
    // The heap in use (the blocks of the heap and those mapped apart, as the large
    // ones are) and the resident set, in bytes.
    struct Memory {
        double heap = 0, resident = 0;
        static Memory now() {
            Memory m;
            const struct mallinfo2 info = mallinfo2();
            m.heap = double(info.uordblks + info.hblkhd);
            long pages = 0, resident = 0;
            if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
                if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
                std::fclose(statm);
            }
            m.resident = double(resident) * double(sysconf(_SC_PAGESIZE));
            return m;
        }
    };

    HostedPage() {
        base::Dispatch::install(dispatcher_);
        web::EngineFactory::setMaker([] { return std::make_unique<web::WebKitEngine>(); });
        const host::DeviceProfile profile = host::DeviceProfile::defaultProfile();
        profile.install();
        turnTheDevice(true);
        registerGiftPages();
        window_ = std::make_unique<host::HostWindow>(profile);
        dispatcher_->setBlockObserver([this] { window_->setNeedsDisplay(); });
        web::WebKitEngine::setActivityObserver([this] { window_->setNeedsDisplay(); });
        screen_ = std::make_shared<ui::Window>();
        screen_->setBackgroundColor(ui::Color::black());
        screen_->makeKeyAndVisible();
        // The game's page, which reports to the app every second.
        web::WebViewConfiguration configuration;
        configuration.userContentController->addScriptMessageHandler(reports_, "bench");
        game_ = std::make_shared<web::WebView>(ui::Screen::bounds(), configuration);
        game_->setBackgroundColor(ui::Color::clear());
        screen_->addSubview(game_);
        game_->loadHTMLString(
            "<body style='margin:0'><p style='color:#fff'>game</p>"
            "<script>setInterval(() => window.webkit.messageHandlers.bench.postMessage('tick'), 1000)</script></body>",
            "http://127.0.0.1/");
        pane_ = addGiftPane(*screen_, true);
        drawHook_ = g_signal_add_emission_hook(g_signal_lookup("draw", GTK_TYPE_WIDGET), 0, &HostedPage::drawn,
                                               this, nullptr);
        surface_ = drawingArea(window_->widget());
        window_->show();
        // The empty pane on the screen, the game's page reporting, the window at rest.
        runUntil([this] { return !draws_.empty() && reports_->count > 0; }, kOpenLimitSeconds);
        runUntil([] { return false; }, 0.3);
    }
    ~HostedPage() {
        g_signal_remove_emission_hook(g_signal_lookup("draw", GTK_TYPE_WIDGET), drawHook_);
        if (pane_) pane_->tableView()->removeFromSuperview();
        pane_.reset();
        game_.reset();
        screen_.reset();
        ui::Window::resetAll();
        runUntil([] { return false; }, 0.2);
        dispatcher_->setBlockObserver(nullptr);
        web::WebKitEngine::setActivityObserver(nullptr);
        window_.reset();
        web::EngineFactory::setMaker(nullptr);
        base::Device::reset();
        base::Dispatch::install(nullptr);
    }

    // Opens the page from the reply's bytes; false when it did not reach the screen
    // in time. The seconds from the block that reads the reply to the first frame.
    bool open(const std::string& reply, double& seconds) {
        before_ = Memory::now();
        if (!bindReply(reply, seconds)) return false;
        opened_ = Memory::now();
        return true;
    }

    // The page with a main-queue block every kBlockSeconds (and the game page's
    // reports) for kActivitySeconds.
    Stretch runWithActivity() {
        bool running = true;
        std::function<void()> block = [&] {
            if (running) base::Dispatch::main().after(kBlockSeconds, block);
        };
        base::Dispatch::main().after(kBlockSeconds, block);
        const Stretch stretch = framesWhile(kActivitySeconds);
        running = false;
        runUntil([] { return false; }, kBlockSeconds);  // the last block runs out
        return stretch;
    }

    // The pointer held down on the wheel, off its amounts in play, and dragged to and
    // fro over it for kDragSeconds.
    Stretch drag() {
        const ui::Rect wheel = onScreen(*page()->propView());
        const ui::Point start{wheel.x() + wheel.width() * 0.3, wheel.y() + wheel.height() * 0.75};
        sendButton(GDK_BUTTON_PRESS, start);
        int step = 0;
        const guint motion = g_timeout_add(guint(kMotionSeconds * 1000), &HostedPage::moved, this);
        motionStart_ = start;
        motionStep_ = &step;
        const Stretch stretch = framesWhile(kDragSeconds);
        g_source_remove(motion);
        sendButton(GDK_BUTTON_RELEASE, {start.x + 40 * std::sin(step * 0.1), start.y});
        runUntil([] { return false; }, 0.3);
        return stretch;
    }

    // A tap on the first amount in play, which asks for confirmation: seconds from
    // the release to the first frame drawn after it; the confirmation then closes.
    double tapAnAmount() {
        std::shared_ptr<ui::View> amount;
        for (const auto& view : page()->propView()->subviews()) {
            if (view->isUserInteractionEnabled()) {
                amount = view;
                break;
            }
        }
        if (!amount) return 0;
        const ui::Rect place = onScreen(*amount);
        const ui::Point middle{place.midX(), place.midY()};
        sendButton(GDK_BUTTON_PRESS, middle);
        draws_.clear();
        const double released = now();
        sendButton(GDK_BUTTON_RELEASE, middle);
        runUntil([this] { return !draws_.empty(); }, kOpenLimitSeconds);
        const double answered = draws_.empty() ? now() : draws_.front();
        const auto shown = screen_->subviews();  // a copy: closing changes the list
        for (const auto& view : shown) {
            if (auto confirm = std::dynamic_pointer_cast<VZJHPopTipsView>(view)) confirm->dissmiss();
        }
        runUntil([] { return false; }, 0.5);
        return answered - released;
    }

    // The reply again, bound anew as the page's reload does; false when it did not
    // reach the screen in time.
    bool rebuild(const std::string& reply) {
        played_ = Memory::now();
        double seconds = 0;
        if (!bindReply(reply, seconds)) return false;
        runUntil([] { return false; }, 0.5);
        rebuilt_ = Memory::now();
        return true;
    }

    // The pane taken off the screen and let go.
    void close() {
        pane_->tableView()->removeFromSuperview();
        pane_.reset();
        runUntil([] { return false; }, 0.5);
        closed_ = Memory::now();
    }

    const Memory& before() const { return before_; }
    const Memory& opened() const { return opened_; }
    const Memory& played() const { return played_; }
    const Memory& rebuilt() const { return rebuilt_; }
    const Memory& closed() const { return closed_; }

private:
    // Counts the script messages of the game's page.
    struct Reports : web::ScriptMessageHandler {
        int count = 0;
        void didReceiveScriptMessage(web::UserContentController&, const web::ScriptMessage&) override { ++count; }
    };

    static double now() { return double(g_get_monotonic_time()) / 1e6; }

    std::shared_ptr<VZJHInfiniteRechargeCell> page() const {
        return std::dynamic_pointer_cast<VZJHInfiniteRechargeCell>(pane_->tableView()->cellForRowAtIndexPath({0, 0}));
    }

    // The view's bounds on the screen.
    static ui::Rect onScreen(const ui::View& view) { return view.convertRectToView(view.bounds(), nullptr); }

    // The reply parsed, its data made the menu's page model and the page bound with
    // it, in one main-queue block; seconds from that block to the first frame after.
    bool bindReply(const std::string& reply, double& seconds) {
        bool bound = false;
        double start = 0;
        base::Dispatch::main().async([this, &reply, &bound, &start] {
            start = now();
            const std::optional<base::Value> object = base::Json::parse(reply);
            auto models = std::make_shared<VZJHPropsGiftsViewModel>();
            if (object && object->is_object() && object->contains("data")) {
                models->setEventDataModelWithID("20", (*object)["data"]);
            }
            pane_->bindViewWithEvent("20", models->mDict(), 0);
            bound = true;
            draws_.clear();
        });
        if (!runUntil([&] { return bound && !draws_.empty(); }, kOpenLimitSeconds)) return false;
        seconds = draws_.front() - start;
        return true;
    }

    // The frames drawn while the loop runs for seconds.
    Stretch framesWhile(double seconds) {
        draws_.clear();
        const double from = now();
        runUntil([] { return false; }, seconds);
        const double until = now();
        Stretch stretch;
        stretch.framesPerSecond = double(draws_.size()) / (until - from);
        double last = from;
        for (double drawn : draws_) {
            stretch.longestGapSeconds = std::max(stretch.longestGapSeconds, drawn - last);
            last = drawn;
        }
        stretch.longestGapSeconds = std::max(stretch.longestGapSeconds, until - last);
        return stretch;
    }

    // A press or release of the first button at a screen point.
    void sendButton(GdkEventType type, ui::Point point) { testsupport::HostInput::button(*window_, type, point); }

    // One motion of the held pointer, 40 points to either side of where it went down.
    static gboolean moved(gpointer data) {
        auto* self = static_cast<HostedPage*>(data);
        const int step = ++*self->motionStep_;
        testsupport::HostInput::drag(*self->window_,
                                     {self->motionStart_.x + 40 * std::sin(step * 0.1), self->motionStart_.y});
        return G_SOURCE_CONTINUE;
    }

    static gboolean drawn(GSignalInvocationHint*, guint, const GValue* values, gpointer data) {
        auto* self = static_cast<HostedPage*>(data);
        if (g_value_get_object(&values[0]) == self->surface_) self->draws_.push_back(now());
        return TRUE;
    }

    // The host window's drawing area, which shows the native views.
    static GtkWidget* drawingArea(GtkWidget* widget) {
        if (GTK_IS_DRAWING_AREA(widget)) return widget;
        if (!GTK_IS_CONTAINER(widget)) return nullptr;
        GtkWidget* found = nullptr;
        GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
        for (GList* child = children; child && !found; child = child->next) found = drawingArea(GTK_WIDGET(child->data));
        g_list_free(children);
        return found;
    }

    // Runs GLib's loop, waiting for its sources, until done() or seconds pass.
    static bool runUntil(const std::function<bool()>& done, double seconds) {
        bool late = false;
        const guint deadline = g_timeout_add(
            guint(seconds * 1000),
            [](gpointer late) {
                *static_cast<bool*>(late) = true;
                return gboolean(G_SOURCE_REMOVE);
            },
            &late);
        while (!done() && !late) g_main_context_iteration(nullptr, TRUE);
        if (!late) g_source_remove(deadline);
        return !late;
    }

    std::shared_ptr<host::HostDispatcher> dispatcher_ = std::make_shared<host::HostDispatcher>();
    std::unique_ptr<host::HostWindow> window_;
    std::shared_ptr<ui::Window> screen_;
    std::shared_ptr<Reports> reports_ = std::make_shared<Reports>();
    std::shared_ptr<web::WebView> game_;
    std::shared_ptr<PropsContentPane> pane_;
    GtkWidget* surface_ = nullptr;
    gulong drawHook_ = 0;
    std::vector<double> draws_;  // loop seconds of each draw of surface_
    ui::Point motionStart_;
    int* motionStep_ = nullptr;
    Memory before_, opened_, played_, rebuilt_, closed_;
};

void BM_InfiniteRechargeHostLoop(benchmark::State& state) {
    if (!gtk_init_check(nullptr, nullptr)) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    const std::string reply =
        base::Json::writeCompact({{"code", 200}, {"msg", "ok"}, {"data", hugeWheelData(int(state.range(0)))}});
    constexpr double kMB = 1e6;
    for (auto _ : state) {
        HostedPage page;
        double opening = 0;
        const bool opened = page.open(reply, opening);
        state.SetIterationTime(opened ? opening : HostedPage::kOpenLimitSeconds);
        state.counters["opened"] = opened ? 1 : 0;
        if (!opened) continue;
        const HostedPage::Stretch activity = page.runWithActivity();
        const HostedPage::Stretch drag = page.drag();
        state.counters["fps"] = activity.framesPerSecond;
        state.counters["longest_gap_ms"] = activity.longestGapSeconds * 1e3;
        state.counters["drag_fps"] = drag.framesPerSecond;
        state.counters["drag_longest_gap_ms"] = drag.longestGapSeconds * 1e3;
        state.counters["tap_ms"] = page.tapAnAmount() * 1e3;
        state.counters["rebuilt"] = page.rebuild(reply) ? 1 : 0;
        page.close();
        const std::pair<const char*, const HostedPage::Memory*> moments[] = {
            {"before", &page.before()}, {"open", &page.opened()},     {"played", &page.played()},
            {"rebuilt", &page.rebuilt()}, {"closed", &page.closed()}};
        for (const auto& [name, memory] : moments) {
            state.counters[std::string("heap_") + name + "_mb"] = memory->heap / kMB;
            state.counters[std::string("rss_") + name + "_mb"] = memory->resident / kMB;
        }
    }
}
BENCHMARK(BM_InfiniteRechargeHostLoop)
    ->ArgName("amounts")
    ->Arg(7)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The sponsor page (menu 14) whose privilege list is 100 KB of one id named over
// and over ("141,141,..."): binding it, its list shown, and one painting at scale
// 2. Counter: the heap the open page holds beyond what it held before (mallinfo2,
// mapped blocks included), in MB.
void BM_SponsorPageHugePrivilegeList(benchmark::State& state) {
    constexpr size_t kListBytes = 100 * 1024;
    constexpr double kMB = 1e6;
    std::string ids = "141";
    while (ids.size() + 4 <= kListBytes) ids += ",141";
    const std::string body = base::Json::writeCompact({{"code", 200}, {"msg", "ok"}, {"data", ids}});
    double kept = 0;
    for (auto _ : state) {
        const double before = HostedPage::Memory::now().heap;
        MallPage page("14", state.range(0) != 0, PropsPageRegistry::Kind::Mall, body);
        page.paint();
        kept = HostedPage::Memory::now().heap - before;
    }
    state.counters["kept_mb"] = kept / kMB;
}
BENCHMARK(BM_SponsorPageHugePrivilegeList)->ArgName("landscape")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// One frame of the card-flip game over the lucky-card page, both cards half way
// through their flip: the window painted at scale 2.
void BM_CardFlipFrameAtScale2(benchmark::State& state) {
    GiftPage page(state.range(0) != 0, "19");
    auto game = std::make_shared<VZJHThumbCardView>();
    game->startWithType(1);
    game->show();
    page.clock().advance(0.6);
    for (auto _ : state) {
        cairo_surface_t* surface = gfx::Painter::render(page.window(), 2, true);
        benchmark::DoNotOptimize(surface);
        cairo_surface_destroy(surface);
    }
    game->removeFromSuperview();
    game->coverView()->removeFromSuperview();
}
BENCHMARK(BM_CardFlipFrameAtScale2)->ArgName("landscape")->Arg(1)->Arg(0);

// One frame of the coin rain over the infinite-recharge page with all 50 coins
// falling: the pane painted at scale 2.
void BM_CoinRainFrameAtScale2(benchmark::State& state) {
    GiftPage page(state.range(0) != 0, "20");
    InfiniteCoinRain rain(page.page());
    rain.configJinbiView();
    page.clock().advance(1.001);
    for (auto _ : state) page.paint();
}
BENCHMARK(BM_CoinRainFrameAtScale2)->ArgName("landscape")->Arg(1)->Arg(0);

}  // namespace
