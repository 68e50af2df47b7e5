// A long run of play in one process: the main road (login, role, an order paid in
// the channel pay centre, each props screen opened, every page it lists visited as
// a player does (PropsPageTour: tapped in the menu, painted, its draw, claim or
// sign-in taken or its mini-game played, its pop-ups closed, the rows of its own
// tier list likewise) and the screen closed, logout) walked many
// times, odd rounds in landscape and even rounds in portrait. Every round must
// complete, and what one round makes must be let go: the
// test holds weak references to each round's login window (its controller, window
// and sub-account picker), pay centre, props screens and their pages, and after the next round
// (and after the last round settled) none of them is alive any more; the windows, the views in them, the blocks waiting on
// the main queue and the requests in flight after the last round are no more than
// after the second (the first makes the singletons that later rounds reuse), each
// counted once every request has ended and a quarter of an hour of virtual time has
// let every delayed block run. These figures do not depend on timing. Under the sanitizer build, the leak check at exit
// sees everything still held.
//
// The heap in use after each round is printed as well, for scripts/bench, which runs
// 200 rounds and quotes it. A round's figure is compared with the figures of rounds
// in the same orientation once both orientations were walked: the caches the host
// bounds (the decoded images recently used, up to 8 MiB, and the resampled copies
// of the images alive) hold what the last screens showed, the portrait screens'
// images weighing some 4 MB more than the landscape ones', and the first round has
// not seen the portrait screens at all. So the figures are: after the first round
// in each orientation (the second, a portrait round) against the least after the
// last two portrait rounds; the same for the landscape rounds from the third on,
// whose figure moves by some 0.4 MB with which screen the pop-up scheduler showed
// last (its images are the most recent ones); after round 1 (landscape only); and
// the greatest with a props screen open (each screen once all its pages were
// visited). They are no pass mark here, since warm-up and a loaded machine move
// them as much as a leak would.
//
// GAMEHOST_LONG_RUN_ROUNDS sets the number of rounds (default 10, at least 3);
// GAMEHOST_LONG_RUN_TRACE prints each round's heap figure with the fill of the
// resampled-copy and URL caches. The heap figure is the sanitizer allocator's in
// the sanitizer build, else glibc's mallinfo2, which also counts what glibc's
// per-thread caches hold: its ctest entry turns them off.
#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "channel/base/ChannelPaths.h"
#include "channel/base/NetWorkManager.h"
#include "channel/login/JVLoginVC.h"
#include "channel/login/JVSubView.h"
#include "channel/pay/JVPayVC.h"
#include "platform/base/Device.h"
#include "platform/base/TestDispatcher.h"
#include "platform/net/UrlCache.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageScaleCache.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "platform/web/ScriptedEngine.h"
#include "props/screens/PropsScreenContainer.h"
#include "tests/app/support/MainRoadTest.h"
#include "tests/app/support/PropsPageTour.h"
#include "tests/support/HeapFromSanitizer.h"

#ifdef GAMEHOST_HEAP_FROM_SANITIZER
// The sanitizer runtime's allocator statistics (GCC ships no header for them).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

// The bytes the process holds in heap blocks now (freed blocks not counted).
size_t heapInUse() {
#ifdef GAMEHOST_HEAP_FROM_SANITIZER
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

int rounds() {
    const char* text = std::getenv("GAMEHOST_LONG_RUN_ROUNDS");
    const int value = text ? std::atoi(text) : 0;
    return value > 2 ? value : 10;
}

// With GAMEHOST_LONG_RUN_TRACE set, prints the round's heap figure and the fill of
// the caches the host bounds, to see where the heap goes round by round.
void traceRound(int number, size_t heap) {
    if (!std::getenv("GAMEHOST_LONG_RUN_TRACE")) return;
    const ui::ImageScaleCache& copies = ui::ImageScaleCache::shared();
    const auto urls = net::UrlCache::shared();
    std::printf("long run: round %d heap %zu B, resampled copies %zu (%zu B), URL cache %zu B\n", number, heap,
                copies.entryCount(), copies.bytes(), urls ? urls->currentMemoryUsage() : 0);
}

double percentFrom(size_t from, size_t to) {
    return (static_cast<double>(to) - static_cast<double>(from)) / static_cast<double>(from) * 100;
}

size_t viewsUnder(const ui::View& view) {
    size_t count = 1;
    for (const auto& subview : view.subviews()) count += viewsUnder(*subview);
    return count;
}

// What the process holds between rounds, counted.
struct Holdings {
    size_t windows = 0;
    size_t views = 0;          // in every window, shown or hidden
    size_t queuedBlocks = 0;   // on the main queue, timers included
    int requestsInFlight = 0;

    std::string describe() const {
        return std::to_string(windows) + " windows, " + std::to_string(views) + " views, " +
               std::to_string(queuedBlocks) + " queued blocks, " + std::to_string(requestsInFlight) +
               " requests in flight";
    }
};

}  // namespace

class LongRunIntegrationTest : public testsupport::MainRoadTest {
protected:
    // More than the servers' worker threads, each held for a while.
    static constexpr int kWarmUpRequests = 64;

    void SetUp() override {
        MainRoadTest::SetUp();
        // The page answers every script at once, as a real page does.
        road().engine().setAutoAnswer(base::Value());
        tour_ = std::make_unique<testsupport::PropsPageTour>(road(), clock(),
                                                             [this] { return loader_->inFlight() == 0; });
        warmUpTheChannelServersThreads();
    }
    // The channel server's worker threads each keep a gzip compressor (about 200 KB)
    // from their first reply on, and they live in this process: every worker answers
    // once before the run, so that the heap figures hold only what the host keeps.
    void warmUpTheChannelServersThreads() {
        channelServer_.setFault(ChannelPaths::kLoginxiaoXiaohao, ChannelServer::Fault::Delay, 0.05);
        auto answered = std::make_shared<int>(0);
        for (int i = 0; i < kWarmUpRequests; ++i) {
            NetWorkManager::sharedInstance().PostCouponURL(
                ChannelPaths::kLoginxiaoXiaohao, base::Value::object(),
                [answered](const std::optional<base::Value>&) { ++*answered; },
                [answered](const ChannelError&) { ++*answered; });
        }
        ASSERT_TRUE(clock().runUntil([answered] { return *answered == kWarmUpRequests; }, 30));
        channelServer_.setFault(ChannelPaths::kLoginxiaoXiaohao, ChannelServer::Fault::None);
        channelServer_.clearRequests();
    }

    // One round, step by step, keeping weak references to what the round shows; then
    // the records of the test's own stand-ins are emptied: the servers' request logs
    // and order books, the scripted page's scripts, the calls on the core's panels and
    // the overlay messages recorded live in this process too and would otherwise grow
    // with every round. The heap figure after the round is kept.
    void round(int number) {
        turn(number % 2 == 1);
        testsupport::MainRoad& road = this->road();
        ASSERT_TRUE(road.openLoginWindow()) << road.failure();
        const auto login = road.loginWindows().front();
        observe(login);
        observe(login->subNameView());
        if (auto navigation = login->navigationController()) observe(navigation);
        for (const auto& window : ui::Window::windows()) {
            if (window->rootViewController() == login->navigationController()) observe(window);
        }
        ASSERT_TRUE(road.logInInTheWindow() && road.reportRole() && road.orderToThePayCentre()) << road.failure();
        observe(road.payCentre());
        observe(road.payCentre()->navigationController());
        ASSERT_TRUE(road.payWithCoins()) << road.failure();
        for (const std::string& action : testsupport::MainRoad::storeActions()) {
            ASSERT_TRUE(road.openPropsScreen(action)) << road.failure();
            ASSERT_TRUE(tour_->visitEachPage()) << action << ": " << tour_->failure();
            heapWithAScreenOpen_ = std::max(heapWithAScreenOpen_, heapInUse());
            for (const auto& shown : tour_->takeShownViews()) observe(shown);
            ASSERT_TRUE(road.closePropsScreen()) << road.failure();
        }
        ASSERT_TRUE(road.logOut()) << road.failure();
        // What the round before showed is gone by now. The references are let go once
        // checked: a weak reference keeps the memory of an object made by make_shared.
        checkGone(previous_);
        previous_ = std::move(current_);
        current_.clear();
        road.engine().forgetRecords();
        aggregation_.clearRequests();
        aggregation_.forgetOrders();
        channelServer_.clearRequests();
        channelServer_.forgetOrders();
        gameService_.clearRequests();
        periphery_->calls.clear();
        forgetMessages();
        heapAfterRound_.push_back(heapInUse());
        traceRound(number, heapAfterRound_.back());
    }

    // The heap figure after the round (counted from 1).
    size_t heapAfter(int number) const { return heapAfterRound_.at(static_cast<size_t>(number - 1)); }
    // The least heap figure after the last two rounds in the orientation of the
    // round, walked once both orientations were.
    size_t leastOfTheLastTwo(int last) const {
        return last - 2 >= 2 ? std::min(heapAfter(last), heapAfter(last - 2)) : heapAfter(last);
    }

    // Turns the device and the game's window to the orientation, as a player turns
    // the phone between rounds; the props screens open in the form of the status
    // bar's orientation.
    void turn(bool landscape) {
        base::DeviceInfo device = base::Device::current();
        const double longSide = std::max(device.screenWidth, device.screenHeight);
        const double shortSide = std::min(device.screenWidth, device.screenHeight);
        device.screenWidth = landscape ? longSide : shortSide;
        device.screenHeight = landscape ? shortSide : longSide;
        device.statusBarOrientation = landscape ? kLandscapeLeft : kPortrait;
        base::Device::install(device);
        ui::Application::shared().setStatusBarOrientation(landscape ? ui::InterfaceOrientation::LandscapeLeft
                                                                    : ui::InterfaceOrientation::Portrait);
        window_->setFrame(ui::Screen::bounds());
        window_->layoutIfNeeded();
    }
    static constexpr int kPortrait = 1;
    static constexpr int kLandscapeLeft = 3;

    template <typename T>
    void observe(const std::shared_ptr<T>& object) {
        if (object) current_.push_back(std::static_pointer_cast<const void>(object));
    }
    void checkGone(std::vector<std::weak_ptr<const void>>& observed) {
        for (const auto& object : observed) alive_ += !object.expired();
        checked_ += observed.size();
        observed.clear();
    }

    Holdings holdings() {
        Holdings now;
        for (const auto& window : ui::Window::windows()) {
            ++now.windows;
            now.views += viewsUnder(*window);
        }
        now.queuedBlocks = clock().pendingCount();
        now.requestsInFlight = loader_->inFlight();
        return now;
    }

    // Lets the requests still in flight end, and then a quarter of an hour of virtual
    // time pass, so that every delayed block a round left (guards, pauses, the last
    // periodic reports) has run: what is queued then stays queued.
    void settle() {
        road().waitUntil([this] { return loader_->inFlight() == 0; });
        clock().advance(kQuietSeconds);
        road().waitUntil([this] { return loader_->inFlight() == 0; });
    }
    static constexpr double kQuietSeconds = 15 * 60;

    std::unique_ptr<testsupport::PropsPageTour> tour_;
    std::vector<std::weak_ptr<const void>> current_;   // what this round shows
    std::vector<std::weak_ptr<const void>> previous_;  // what the round before showed
    size_t checked_ = 0;
    size_t alive_ = 0;
    size_t heapWithAScreenOpen_ = 0;  // the greatest so far
    std::vector<size_t> heapAfterRound_;
};

TEST_F(LongRunIntegrationTest, EveryRoundCompletesAndLetsGoOfWhatItMade) {
    const int count = rounds();
    ASSERT_NO_FATAL_FAILURE(round(1)) << "round 1";
    ASSERT_NO_FATAL_FAILURE(round(2)) << "round 2";
    settle();
    const Holdings second = holdings();
    for (int i = 2; i < count; ++i) ASSERT_NO_FATAL_FAILURE(round(i + 1)) << "round " << i + 1;
    settle();
    const Holdings last = holdings();

    // Every screen and controller the rounds showed is gone.
    checkGone(previous_);
    EXPECT_EQ(alive_, 0u) << "of " << checked_ << " screens, pages and controllers the rounds showed";
    // Nothing grows from round to round.
    EXPECT_LE(last.windows, second.windows);
    EXPECT_LE(last.views, second.views);
    EXPECT_LE(last.queuedBlocks, second.queuedBlocks);
    EXPECT_EQ(last.requestsInFlight, 0);
    std::printf("long run: %zu screens, pages and controllers observed, %zu alive; after round 2: %s; after round %d: "
                "%s\n",
                checked_, alive_, second.describe().c_str(), count, last.describe().c_str());
    // The pages were used, not only shown: draws, claims and sign-ins were taken.
    EXPECT_GT(tour_->actions(), 0u);
    std::printf("long run: %zu page visits, %zu main actions taken\n", tour_->visits(), tour_->actions());

    // The heap figures for scripts/bench, each orientation's rounds against each
    // other; the least of the last two, so that a connection still closing when a
    // figure is taken does not count.
    const int lastPortrait = count % 2 == 0 ? count : count - 1;
    const int lastLandscape = count % 2 == 1 ? count : count - 1;
    const size_t portraitFirst = heapAfter(2), portraitLast = leastOfTheLastTwo(lastPortrait);
    const size_t landscapeFirst = heapAfter(3), landscapeLast = leastOfTheLastTwo(lastLandscape);
    std::printf(
        "long run: %d rounds; heap in use after the first round in each orientation %zu B, after the last %zu B "
        "(%+.2f %%), both after a portrait round\n",
        count, portraitFirst, portraitLast, percentFrom(portraitFirst, portraitLast));
    std::printf("long run: heap in use after a landscape round: the third %zu B, the last %zu B (%+.2f %%); after "
                "round 1 (landscape only) %zu B\n",
                landscapeFirst, landscapeLast, percentFrom(landscapeFirst, landscapeLast), heapAfter(1));
    std::printf("long run: heap in use, greatest with a props screen open %zu B\n", heapWithAScreenOpen_);
    RecordProperty("rounds", count);
    RecordProperty("heap_after_first", std::to_string(portraitFirst));
    RecordProperty("heap_after_last", std::to_string(portraitLast));
    RecordProperty("heap_after_first_landscape", std::to_string(landscapeFirst));
    RecordProperty("heap_after_last_landscape", std::to_string(landscapeLast));
    RecordProperty("heap_with_a_screen_open", std::to_string(heapWithAScreenOpen_));
}
