#include <gtest/gtest.h>

#include <glib.h>

#include <memory>
#include <string>
#include <thread>

#include "platform/base/Dispatch.h"
#include "platform/base/GLibDispatcher.h"

// The host's loop: our blocks run on GLib's default context, in due order, and
// blocks posted from another thread wake the loop.
TEST(GLibDispatcherTest, RunsBlocksOnTheGLibLoopInOrder) {
    auto dispatcher = std::make_shared<base::GLibDispatcher>();
    base::Dispatch::install(dispatcher);
    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);

    std::string order;
    base::Dispatch::main().async([&] { order += "a"; });
    std::thread([&] { base::Dispatch::global().async([&] { order += "b"; }); }).join();
    // Posted last: on a busy machine starting the thread can take longer than the
    // delay, and a delay counted from before it would fall due before "b".
    base::Dispatch::main().after(0.02, [&] {
        order += "c";
        g_main_loop_quit(loop);
    });
    base::Dispatch::main().after(10, [&] { order += "never"; }).cancel();

    g_main_loop_run(loop);
    g_main_loop_unref(loop);
    base::Dispatch::install(nullptr);
    EXPECT_EQ(order, "abc");
    EXPECT_TRUE(dispatcher->isLoopThread());
}
