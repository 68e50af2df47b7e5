#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

#include "platform/base/Dispatch.h"
#include "platform/base/LoopDispatcher.h"

// The command-line runner: run() turns the loop until stop(), from any thread.
TEST(LoopDispatcherTest, RunsUntilStoppedFromAnotherThread) {
    // The dispatcher is installed before anything is posted and uninstalled after the loop ends,
    // since the blocks reach it through Dispatch::main().
    auto dispatcher = std::make_shared<base::LoopDispatcher>();
    base::Dispatch::install(dispatcher);
    std::string order;
    // Posted first but due later than "a", so "ab" shows that the due time decides the order.
    base::Dispatch::main().after(0.01, [&] { order += "b"; });
    base::Dispatch::main().async([&] {
        order += "a";
        std::thread([dispatcher] { base::Dispatch::main().after(0.02, [dispatcher] { dispatcher->stop(); }); })
            .detach();
    });
    dispatcher->run();
    base::Dispatch::install(nullptr);
    EXPECT_EQ(order, "ab");
}

TEST(LoopDispatcherTest, RunUntilStopsWhenDoneOrAtTheDeadline) {
    auto dispatcher = std::make_shared<base::LoopDispatcher>();
    base::Dispatch::install(dispatcher);
    bool done = false;
    base::Dispatch::main().after(0.01, [&] { done = true; });
    EXPECT_TRUE(dispatcher->runUntil([&] { return done; }, 5));
    // The condition never holds, so only the deadline can end this call, and false reports that.
    EXPECT_FALSE(dispatcher->runUntil([] { return false; }, 0.02));
    base::Dispatch::install(nullptr);
}
