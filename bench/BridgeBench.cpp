// The page bridge, per message: a page message in, the core call it makes, and a
// core callback evaluated in the page as CallbackFromIOS(...), on the scripted
// engine with virtual time. Uses the settings of the application bundle (the game
// page's origin).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/ViewController.h"
#include "platform/base/Dispatch.h"
#include "platform/base/Settings.h"
#include "platform/base/TestDispatcher.h"
#include "platform/ui/Window.h"
#include "platform/web/ScriptedEngine.h"
#include "platform/web/WebView.h"
#include "tests/app/support/FakeCore.h"

namespace {

// Rebuilt now and then, since the scripted engine keeps every script it ran.
constexpr int64_t kMessagesPerScreen = 4096;

const char kLogin[] = R"({"action":"login"})";
const char kRole[] =
    R"({"action":"uploadGameRoleInfo","data":{"role_id":"7","service_id":"1","service_name":"S1",)"
    R"("role_name":"O'Neil","role_level":"30","power_value":"12000"}})";

// One game screen on a key window, its engine answering every script at once.
class Screen {
public:
    Screen() {
        base::Dispatch::install(dispatcher_);
        window_ = std::make_shared<ui::Window>();
        window_->makeKeyAndVisible();
        controller_ = std::make_shared<ViewController>(core_);
        window_->setRootViewController(controller_);
        engine().setAutoAnswer(base::Value());
        const std::optional<base::Value> origins = base::Settings::value("allowedPageOrigins");
        if (origins && origins->is_array() && !origins->empty()) origin_ = base::describe((*origins)[0]);
    }
    ~Screen() {
        ui::Window::resetAll();
        base::Dispatch::install(nullptr);
    }

    web::ScriptedEngine& engine() { return dynamic_cast<web::ScriptedEngine&>(controller_->wkWebView()->engine()); }
    void post(const char* body) { engine().postMessage(ViewController::kMessageName, body, {true, origin_}); }
    void run() { dispatcher_->runUntilIdle(); }
    ZOVCoreEntityDelegate& listener() { return *controller_; }
    // Whether the core's newest call is call; forgets the calls.
    bool coreGot(const char* call) {
        const bool got = core_->lastCall() == call;
        core_->calls.clear();
        return got;
    }

private:
    std::shared_ptr<base::TestDispatcher> dispatcher_ = std::make_shared<base::TestDispatcher>();
    std::shared_ptr<ui::Window> window_;
    std::shared_ptr<testsupport::FakeCore> core_ = std::make_shared<testsupport::FakeCore>();
    std::shared_ptr<ViewController> controller_;
    std::string origin_;
};

// Runs step once per iteration on a screen that is rebuilt, untimed, every
// kMessagesPerScreen iterations; fails the benchmark when step's check fails once.
template <typename Step>
void perMessage(benchmark::State& state, Step step) {
    auto screen = std::make_unique<Screen>();
    int64_t onScreen = 0;
    for (auto _ : state) {
        if (++onScreen > kMessagesPerScreen) {
            state.PauseTiming();
            screen.reset();
            screen = std::make_unique<Screen>();
            onScreen = 1;
            state.ResumeTiming();
        }
        if (!step(*screen)) {
            state.SkipWithError("the bridge did not pass the message on (is allowedPageOrigins set?)");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_PageLoginToCoreCall(benchmark::State& state) {
    perMessage(state, [](Screen& screen) {
        screen.post(kLogin);
        return screen.coreGot("vzjh_lightLoginStart");
    });
}

void BM_PageRoleReportToCoreCall(benchmark::State& state) {
    perMessage(state, [](Screen& screen) {
        screen.post(kRole);
        return screen.coreGot("vzjh_superRoleUpdate");
    });
}

void BM_CoreLoginCallbackEvaluated(benchmark::State& state) {
    const base::Value result = {{"channel_id", "256"}, {"super_user_id", "10086"}, {"token", "4f1c0a9e"}};
    perMessage(state, [&result](Screen& screen) {
        const size_t before = screen.engine().scripts().size();
        screen.listener().vzjh_LightGetChannelLoginCallBack(result);
        screen.run();
        return screen.engine().scripts().size() == before + 1;
    });
}

// The whole round trip: the page's login, the core's call, the core's answer
// evaluated in the page.
void BM_LoginRoundTrip(benchmark::State& state) {
    const base::Value result = {{"channel_id", "256"}, {"super_user_id", "10086"}, {"token", "4f1c0a9e"}};
    perMessage(state, [&result](Screen& screen) {
        screen.post(kLogin);
        if (!screen.coreGot("vzjh_lightLoginStart")) return false;
        const size_t before = screen.engine().scripts().size();
        screen.listener().vzjh_LightGetChannelLoginCallBack(result);
        screen.run();
        return screen.engine().scripts().size() == before + 1;
    });
}

}  // namespace

BENCHMARK(BM_PageLoginToCoreCall);
BENCHMARK(BM_PageRoleReportToCoreCall);
BENCHMARK(BM_CoreLoginCallbackEvaluated);
BENCHMARK(BM_LoginRoundTrip);
