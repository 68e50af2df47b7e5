// A long run of play in one process: the main road (login, role, an order paid in
// the channel pay centre, each props screen opened and closed, logout) walked many
// times. What one round leaves behind must be let go by the next: the heap in use
// after the last rounds stays within 10 % of the heap after the first. The loopback
// servers live in this process too, and a connection still closing when a figure is
// taken counts for a moment: the least figure of the last three rounds is the one
// compared, so that only what every round keeps shows. Under the
// sanitizer build, the leak check at exit sees everything still held.
//
// GAMEHOST_LONG_RUN_ROUNDS sets the number of rounds (default 20). The heap figure is
// the sanitizer allocator's in the sanitizer build, else glibc's mallinfo2, which
// also counts what glibc's per-thread caches hold: its ctest entry turns them off.
#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "channel/base/ChannelPaths.h"
#include "channel/base/NetWorkManager.h"
#include "platform/base/TestDispatcher.h"
#include "platform/web/ScriptedEngine.h"
#include "tests/app/support/MainRoadTest.h"

#if defined(__SANITIZE_ADDRESS__)
#define GAMEHOST_HEAP_FROM_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GAMEHOST_HEAP_FROM_SANITIZER 1
#endif
#endif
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
    return value > 1 ? value : 20;
}

}  // namespace

class LongRunIntegrationTest : public testsupport::MainRoadTest {
protected:
    // More than the servers' worker threads, each held for a while.
    static constexpr int kWarmUpRequests = 64;

    void SetUp() override {
        MainRoadTest::SetUp();
        // The page answers every script at once, as a real page does.
        road().engine().setAutoAnswer(base::Value());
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
    // One round, then the records of the test's own stand-ins are emptied: the
    // servers' request logs and the scripted page's scripts live in this process too
    // and would otherwise grow with every round.
    void round() {
        ASSERT_TRUE(road().walk()) << road().failure();
        road().engine().forgetRecords();
        aggregation_.clearRequests();
        channelServer_.clearRequests();
        gameService_.clearRequests();
    }
};

TEST_F(LongRunIntegrationTest, TheHeapAfterManyRoundsStaysWithinTenPercentOfTheFirst) {
    const int count = rounds();
    ASSERT_NO_FATAL_FAILURE(round());
    const size_t first = heapInUse();
    size_t last = SIZE_MAX;
    for (int i = 1; i < count; ++i) {
        ASSERT_NO_FATAL_FAILURE(round()) << "round " << i + 1;
        if (i >= count - 3) last = std::min(last, heapInUse());
    }
    const double growth = (static_cast<double>(last) - static_cast<double>(first)) / static_cast<double>(first);
    std::printf("long run: %d rounds; heap in use after the first %zu B, after the last %zu B (%+.2f %%)\n", count,
                first, last, growth * 100);
    RecordProperty("rounds", count);
    RecordProperty("heap_after_first", std::to_string(first));
    RecordProperty("heap_after_last", std::to_string(last));
    EXPECT_LE(growth, 0.10);
}
