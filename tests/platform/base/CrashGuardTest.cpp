/*
 * Checks that misuse of the platform's own calls is reported to a registered handler instead of
 * ending the program. The process-wide CrashGuard needs a handler, a mask of kinds and a start
 * before anything arrives. Tests either report a kind directly or misuse a text or notification
 * call, then look at what the handler received. The handler runs within the reporting call, on the
 * same thread.
 */
#include "platform/base/CrashGuard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/base/NotificationCenter.h"
#include "platform/base/Text.h"
#include "tests/support/PlatformTest.h"

namespace {

// One call of the handler, copied so that it can be checked after the misuse is over.
struct Catch {
    std::string message;
    long kind;
    std::string description;
};

class CrashGuardTest : public testsupport::PlatformTest {
protected:
    // Brings the shared guard into service in the three steps it needs. The handler writes to this
    // fixture's catches_, so it must not be called once the fixture is gone.
    void guard(long mask) {
        base::CrashGuard& guard = base::CrashGuard::shared();
        guard.registerHandler([this](const std::string& message, long kind, const base::Value& extra) {
            catches_.push_back({message, kind, extra.value("description", "")});
        });
        guard.setMask(mask);
        guard.start();
    }
    std::vector<Catch> catches_;
};

TEST_F(CrashGuardTest, OnlyGuardedKindsReachTheHandlerOnceStarted) {
    using base::MisuseKind;
    const MisuseKind all[] = {MisuseKind::UnrecognizedMessage, MisuseKind::Dictionary, MisuseKind::ArrayOrSet,
                              MisuseKind::ReleasedObject,      MisuseKind::KeyValueObserving,
                              MisuseKind::Timer,               MisuseKind::NotificationCenter,
                              MisuseKind::String};
    // Nothing is set up yet, and the report is dropped rather than kept: after the start below,
    // kind 256 appears once, not twice.
    base::CrashGuard::shared().report(MisuseKind::String, "before start");
    EXPECT_TRUE(catches_.empty());

    // The mask is a sum of kinds, each a single bit: 398 = 2 + 4 + 8 + 128 + 256. Eight kinds are
    // reported and the three outside the mask do not arrive.
    guard(398);
    for (MisuseKind kind : all) base::CrashGuard::shared().report(kind, "misuse");
    std::vector<long> kinds;
    for (const Catch& c : catches_) kinds.push_back(c.kind);
    EXPECT_EQ(kinds, (std::vector<long>{2, 4, 8, 128, 256}));
}

TEST_F(CrashGuardTest, NothingIsReportedWithoutAHandler) {
    base::CrashGuard& guard = base::CrashGuard::shared();
    guard.setMask(398);
    guard.start();
    guard.report(base::MisuseKind::String, "no handler");  // must not crash
    // A null handler takes the old one away while the guard stays started, so a report must cope
    // with that too.
    guard.registerHandler(nullptr);
    guard.report(base::MisuseKind::String, "cleared handler");
}

TEST_F(CrashGuardTest, MessageHasTheImageAddressesTheDescriptionAndTheStack) {
    const std::vector<std::string> lines = base::split(base::CrashGuard::message("bad index 5"), "\n");
    // Two numbers, the description and the two brackets around the stack make the least of five
    // lines, which also keeps the indexes below in range.
    ASSERT_GE(lines.size(), 5u);
    EXPECT_GT(std::stol(lines[0]), 0);
    EXPECT_GE(std::stol(lines[0]), std::stol(lines[1]));  // the image starts at or after its slide
    EXPECT_EQ(lines[2], "bad index 5");
    EXPECT_EQ(lines[3], "(");  // the stack symbols in the list description
    EXPECT_EQ(lines.back(), ")");
}

TEST_F(CrashGuardTest, PlatformMisuseIsReportedWithItsKind) {
    guard(398);
    EXPECT_EQ(base::utf16Substring("abc", 1, 2), "bc");  // inside: no catch
    // Two units in, only one of the five asked for is left, so the result is c. A start of 7 lies
    // past the end and leaves nothing. Both calls return normally and add a catch each.
    EXPECT_EQ(base::utf16Substring("abc", 2, 5), "c");   // clamped and reported
    EXPECT_EQ(base::utf16Substring("abc", 7, 1), "");
    base::NotificationCenter center;
    EXPECT_EQ(center.addObserver("x", nullptr), base::NotificationCenter::Token{});

    ASSERT_EQ(catches_.size(), 3u);
    EXPECT_EQ(catches_[0].kind, 256);
    EXPECT_EQ(catches_[0].description, "range {2, 5} out of bounds; string length 3");
    EXPECT_EQ(catches_[1].kind, 256);
    EXPECT_EQ(catches_[2].kind, 128);
    // The line breaks on both sides make sure that the description stands on a line of its own.
    EXPECT_NE(catches_[2].message.find("\nobserver of \"x\" added without a handler\n"), std::string::npos);
}

TEST_F(CrashGuardTest, MisuseInsideTheHandlerIsDropped) {
    int calls = 0;
    base::CrashGuard& guard = base::CrashGuard::shared();
    guard.registerHandler([&](const std::string&, long, const base::Value&) {
        ++calls;
        base::utf16Substring("", 1, 1);  // would recurse without the guard's own check
    });
    guard.setMask(256);
    guard.start();
    base::utf16Substring("", 3, 1);
    base::utf16Substring("", 3, 1);
    // One call for each misuse outside the handler. The second still arrives, so the block on
    // nested reports ends when the handler returns.
    EXPECT_EQ(calls, 2);
}

TEST_F(CrashGuardTest, CatchesOnOtherThreadsReachTheHandlerOnTheirThread) {
    std::mutex mutex;
    std::vector<std::thread::id> threads;
    base::CrashGuard& guard = base::CrashGuard::shared();
    guard.registerHandler([&](const std::string&, long, const base::Value&) {
        // Several workers can be in the handler at the same time, so the list needs the lock.
        std::lock_guard lock(mutex);
        threads.push_back(std::this_thread::get_id());
    });
    guard.setMask(8);
    guard.start();
    std::vector<std::thread> workers;
    for (int i = 0; i < 4; ++i) workers.emplace_back([] { base::CrashGuard::shared().report(base::MisuseKind::ArrayOrSet, "x"); });
    std::vector<std::thread::id> ids;
    for (std::thread& t : workers) {
        // The id has to be read before join, after which the thread object no longer stands for a
        // thread.
        ids.push_back(t.get_id());
        t.join();
    }
    // The workers report in no fixed order, so both lists are sorted before they are compared. All
    // of them have been joined, and the list can be read without the lock.
    std::sort(threads.begin(), threads.end());
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(threads, ids);
}

}  // namespace
