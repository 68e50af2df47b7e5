/*
 * Checks that the thread running the tests counts as the main thread and another one does not.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/base/MainThread.h"

TEST(MainThreadTest, OnlyTheFirstThreadIsTheMainThread) {
    EXPECT_TRUE(base::MainThread::isCurrent());
    // Starts as true so that the expectation fails unless the other thread really stored false.
    bool otherIsMain = true;
    std::thread([&] { otherIsMain = base::MainThread::isCurrent(); }).join();
    EXPECT_FALSE(otherIsMain);
}

TEST(MainThreadDeathTest, CheckPassesOnTheMainThreadAndAbortsOffIt) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    base::MainThread::check("Here.cpp", 7);
    EXPECT_DEATH(std::thread([] { base::MainThread::check("Here.cpp", 7); }).join(),
                 "Here.cpp:7: called off the main thread");
}
