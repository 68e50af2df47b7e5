// The main road's native work, per step, with neither network nor web engine: the
// shell's controller on the scripted page engine, the aggregation core, the real
// channel SDK and the real props SDK in virtual time, every request answered at
// once from canned replies. The replies are the devserver's own, recorded over
// loopback while one untimed round walks the road; afterwards every request of a
// path gets that path's recorded reply. Also painting the login window and each
// props screen at the screen's 667 x 375 points to a surface at scale 2.
//
// Run from the source tree (the application bundle in resources/ is read).
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "app/ViewController.h"
#include "core/CoreLogin.h"
#include "core/JVtaSDKBinding.h"
#include "core/VZPropsSDKBinding.h"
#include "core/ZOVCoreEntity.h"
#include "core/libVZJHLightChannel.h"
#include "devserver/AggregationServer.h"
#include "devserver/ChannelServer.h"
#include "devserver/GameServiceServer.h"
#include "platform/base/AppData.h"
#include "platform/base/Dispatch.h"
#include "platform/base/Files.h"
#include "platform/base/Plist.h"
#include "platform/base/Registry.h"
#include "platform/base/Settings.h"
#include "platform/base/TestDispatcher.h"
#include "platform/base/UserDefaults.h"
#include "platform/gfx/Painter.h"
#include "platform/net/CurlLoader.h"
#include "platform/net/FakeLoader.h"
#include "platform/net/Url.h"
#include "platform/ui/Color.h"
#include "platform/ui/Window.h"
#include "platform/web/ScriptedEngine.h"
#include "props/screens/PropsScreenContainer.h"
#include "tests/app/support/MainRoad.h"
#include "tests/core/support/FakePeriphery.h"

namespace {

namespace fs = std::filesystem;
using testsupport::MainRoad;

constexpr char kKeyTable[] = "O7Xy*-j0Tp+fA(/][,Du\\t3Bi|%2$Ixm6@{HsJ}aQkzKYNw;vWqRd1Er8C^ncU`Z";
constexpr char kPageOrigin[] = "https://game.test";

// The request's method and path: what picks its canned reply.
std::string replyKey(const net::Request& request) {
    const std::optional<net::Url> url = net::Url::parse(request.url);
    return request.method + " " + (url ? url->path() : request.url);
}

// The game host on the scripted page with every real layer, its requests answered
// from replies recorded from the devserver's servers. One per process.
class Host {
public:
    static Host& shared() {
        static Host host;
        return host;
    }

    MainRoad& road() { return *road_; }
    bool ready() const { return ready_; }

    ~Host() {
        std::error_code ignored;
        fs::remove_all(temp_, ignored);
    }

private:
    Host() {
        std::string pattern = (fs::temp_directory_path() / "gamehost-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) return;
        temp_ = pattern;
        base::AppData::setRootOverride(temp_ / "data");
        base::Registry::reset();
        base::Dispatch::install(clock_);
        if (!aggregation_.start() || !channel_.start() || !gameService_.start()) return;
        installSettings();
        net::UrlLoader::setShared(loader_);
        loader_->setResponder([this](const net::Request& request) { return reply(request); });

        window_ = std::make_shared<ui::Window>();
        window_->setBackgroundColor(ui::Color::white());
        window_->makeKeyAndVisible();
        libVZJHLightChannel::sharedInstance().setChannelSDK(std::make_shared<JVtaSDKBinding>());
        ZOVCoreEntity& core = ZOVCoreEntity::sharedInstance();
        core.setPropsSDK(std::make_shared<VZPropsSDKBinding>());
        core.setPeriphery(std::make_shared<testsupport::FakePeriphery>());
        controller_ = std::make_shared<ViewController>(core.shared_from_this());
        window_->setRootViewController(controller_);
        // The player agreed to the terms at an earlier start.
        base::UserDefaults::standard().setString(CoreLogin::kServiceShowKey, "1");
        road_ = std::make_unique<MainRoad>(*clock_, controller_, kPageOrigin, 0);
        clock_->runUntilIdle();
        road_->engine().setAutoAnswer(base::Value());
        road_->engine().finishLoad();
        core.didFinishLaunching(base::Value::object());
        // One round over loopback records the replies; the servers then stop.
        ready_ = road_->walk();
        recording_ = false;
        aggregation_.stop();
        channel_.stop();
        gameService_.stop();
    }

    // The application's settings with the local servers' addresses.
    void installSettings() {
        base::Value settings = base::Plist::parse(base::Files::readFile("resources/GameHost.app/Settings.plist")
                                                      .value_or(""))
                                   .value_or(base::Value::object());
        settings["aggregationBaseURL"] = aggregation_.baseUrl();
        settings["gameServiceBaseURL"] = gameService_.baseUrl();
        settings["channelBaseURL"] = channel_.baseUrl();
        settings["channelKeyTable"] = kKeyTable;
        settings["gamePageURL"] = std::string(kPageOrigin) + "/index.html";
        settings["allowedPageOrigins"] = base::Value::array({kPageOrigin});
        base::Files::writeAtomically(temp_ / "Settings.plist", base::Plist::writeXml(settings));
        ::setenv("GAMEHOST_SETTINGS", (temp_ / "Settings.plist").c_str(), 1);
        base::Settings::reload();
    }

    std::optional<net::Response> reply(const net::Request& request) {
        const std::string key = replyKey(request);
        if (recording_) return replies_[key] = curl_->fetchSync(request);
        const auto found = replies_.find(key);
        if (found == replies_.end()) return std::nullopt;
        return found->second;
    }

    fs::path temp_;
    std::shared_ptr<base::TestDispatcher> clock_ = std::make_shared<base::TestDispatcher>();
    std::shared_ptr<net::FakeLoader> loader_ = std::make_shared<net::FakeLoader>();
    std::shared_ptr<net::CurlLoader> curl_ = std::make_shared<net::CurlLoader>();
    AggregationServer aggregation_;
    ChannelServer channel_{*DecodeGzipBase64::keyTableFromText(kKeyTable), "/sdkapicoupon2/"};
    GameServiceServer gameService_;
    std::map<std::string, net::Response> replies_;
    bool recording_ = true;
    bool ready_ = false;
    std::shared_ptr<ui::Window> window_;
    std::shared_ptr<ViewController> controller_;
    std::unique_ptr<MainRoad> road_;
};

using Clock = std::chrono::steady_clock;

// Runs step, adding its time to the counter.
template <typename Step>
bool timed(double& seconds, Step step) {
    const auto start = Clock::now();
    const bool ok = step();
    seconds += std::chrono::duration<double>(Clock::now() - start).count();
    return ok;
}

// The whole road per iteration, and the time of each step as a counter (seconds per
// round; the props screens' counter per screen, opened and closed).
void BM_MainRoadRound(benchmark::State& state) {
    Host& host = Host::shared();
    if (!host.ready()) {
        state.SkipWithError("the recording round did not walk the road");
        return;
    }
    MainRoad& road = host.road();
    double login = 0, role = 0, order = 0, pay = 0, props = 0, logout = 0;
    for (auto _ : state) {
        const bool ok = timed(login, [&road] { return road.logIn(); }) &&
                        timed(role, [&road] { return road.reportRole(); }) &&
                        timed(order, [&road] { return road.orderToThePayCentre(); }) &&
                        timed(pay, [&road] { return road.payWithCoins(); }) &&
                        timed(props, [&road] { return road.openAndCloseEachPropsScreen(); }) &&
                        timed(logout, [&road] { return road.logOut(); });
        road.engine().forgetRecords();
        if (!ok) {
            state.SkipWithError("a step of the road did not end as it should");
            break;
        }
    }
    using benchmark::Counter;
    state.counters["login"] = Counter(login, Counter::kAvgIterations);
    state.counters["role"] = Counter(role, Counter::kAvgIterations);
    state.counters["order"] = Counter(order, Counter::kAvgIterations);
    state.counters["pay"] = Counter(pay, Counter::kAvgIterations);
    state.counters["props_screen"] = Counter(props / MainRoad::storeActions().size(), Counter::kAvgIterations);
    state.counters["logout"] = Counter(logout, Counter::kAvgIterations);
}
BENCHMARK(BM_MainRoadRound)->Unit(benchmark::kMillisecond);

void paint(benchmark::State& state, ui::View& view) {
    for (auto _ : state) {
        cairo_surface_t* surface = gfx::Painter::render(view, 2, true);
        benchmark::DoNotOptimize(surface);
        cairo_surface_destroy(surface);
    }
}

// The login window as it opens (the phone page of its pager).
void BM_PaintLoginWindow(benchmark::State& state) {
    Host& host = Host::shared();
    MainRoad& road = host.road();
    if (!host.ready() || !road.openLoginWindow()) {
        state.SkipWithError("the login window did not open");
        return;
    }
    auto window = ui::Window::windows().back();
    paint(state, *window);
    road.logInInTheWindow();
    road.logOut();
}
BENCHMARK(BM_PaintLoginWindow)->Unit(benchmark::kMicrosecond);

// Each props screen open over the game: 0 the gift packs, 1 the mall, 2 the
// discount screen.
void BM_PaintPropsScreen(benchmark::State& state) {
    Host& host = Host::shared();
    MainRoad& road = host.road();
    const std::string& action = MainRoad::storeActions().at(static_cast<size_t>(state.range(0)));
    if (!host.ready() || !road.logIn() || !road.reportRole() || !road.openPropsScreen(action)) {
        state.SkipWithError("the props screen did not open");
        return;
    }
    paint(state, *MainRoad::propsScreens().at(0));
    road.closePropsScreen();
    road.logOut();
}
BENCHMARK(BM_PaintPropsScreen)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace
