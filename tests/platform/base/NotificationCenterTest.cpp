/*
 * Pins down delivery by the notification centre: a post calls the matching handlers in
 * registration order, on the posting thread and before it returns, while handlers may add or
 * remove observers as it runs. An observer can be removed by its token, by its owner or by a
 * scoped registration that does so when destroyed. Handlers made by record() append to a list kept
 * in the fixture, and its order shows who was called and when.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/NotificationCenter.h"
#include "tests/support/PlatformTest.h"

using base::Notification;
using base::NotificationCenter;
using base::Value;

class NotificationCenterTest : public testsupport::PlatformTest {
protected:
    // A handler that records label in calls_.
    NotificationCenter::Handler record(const std::string& label) {
        // The label is copied because the handler outlives this call. It also holds this, so it
        // must not be called once the fixture is gone.
        return [this, label](const Notification&) { calls_.push_back(label); };
    }

    NotificationCenter center_;
    std::vector<std::string> calls_;
};

TEST_F(NotificationCenterTest, DeliversInRegistrationOrderWithDuplicates) {
    std::optional<Notification> received;
    center_.addObserver("x", [&](const Notification& n) {
        received = n;
        calls_.push_back("first");
    });
    center_.addObserver("y", record("other name"));
    // An empty name matches every post, so this one hears both "x" and "z".
    center_.addObserver("", record("every name"));
    const auto handler = record("twice");
    center_.addObserver("x", handler);
    // The same handler registered twice is two observers, and one post calls it twice.
    center_.addObserver("x", handler);

    center_.post("x", {{"frame", 3}});
    EXPECT_EQ(calls_, (std::vector<std::string>{"first", "every name", "twice", "twice"}));
    ASSERT_TRUE(received);
    EXPECT_EQ(received->name, "x");
    EXPECT_EQ(received->userInfo, (Value{{"frame", 3}}));

    calls_.clear();
    center_.post("z");
    EXPECT_EQ(calls_, std::vector<std::string>{"every name"});
}

TEST_F(NotificationCenterTest, RemovalDuringAPostTakesEffectAtOnce) {
    // The handler captures both tokens by reference, as neither has its value yet when the handler
    // is made. They are filled in before the post.
    NotificationCenter::Token self{}, later{};
    center_.addObserver("x", record("before"));
    self = center_.addObserver("x", [&](const Notification&) {
        calls_.push_back("remover");
        center_.removeObserver(self);
        center_.removeObserver(later);
    });
    later = center_.addObserver("x", record("later"));
    center_.addObserver("x", record("last"));

    center_.post("x");
    // The remover finishes its own call, "later" is skipped although the post had already begun,
    // and "last" still gets its turn.
    EXPECT_EQ(calls_, (std::vector<std::string>{"before", "remover", "last"}));
    calls_.clear();
    center_.post("x");
    EXPECT_EQ(calls_, (std::vector<std::string>{"before", "last"}));
}

TEST_F(NotificationCenterTest, ObserverAddedDuringAPostHearsTheNextOne) {
    center_.addObserver("x", [&](const Notification&) {
        calls_.push_back("adder");
        // Adds only on the first call, when the list holds just "adder". Without the check every
        // post would register one more observer.
        if (calls_.size() == 1) center_.addObserver("x", record("added"));
    });
    center_.post("x");
    EXPECT_EQ(calls_, std::vector<std::string>{"adder"});
    center_.post("x");
    EXPECT_EQ(calls_, (std::vector<std::string>{"adder", "adder", "added"}));
}

TEST_F(NotificationCenterTest, RegistrationRemovesOnDestruction) {
    {
        const auto registration = center_.observe("x", record("scoped"));
        center_.post("x");
    }
    center_.post("x");
    EXPECT_EQ(calls_, std::vector<std::string>{"scoped"});

    // Moving hands the removal over; the moved-from registration removes nothing.
    NotificationCenter::Registration kept;
    {
        auto registration = center_.observe("x", record("moved"));
        // The emptied registration is destroyed at the end of this block, and the observer must
        // survive that.
        kept = std::move(registration);
    }
    center_.post("x");
    EXPECT_EQ(calls_, (std::vector<std::string>{"scoped", "moved"}));
    kept.reset();
    center_.post("x");
    EXPECT_EQ(calls_, (std::vector<std::string>{"scoped", "moved"}));
}

TEST_F(NotificationCenterTest, ARegistrationThatOutlivesItsCentreRemovesNothing) {
    NotificationCenter::Registration outliving;
    {
        auto gone = std::make_unique<NotificationCenter>();
        outliving = gone->observe("x", record("late"));
    }
    outliving.reset();  // the centre is gone: nothing to touch
    SUCCEED();
}

TEST_F(NotificationCenterTest, AnObserverDestroyedDuringAPostIsNotCalled) {
    struct Screen {
        NotificationCenter::Registration registration;
    };
    auto screen = std::make_unique<Screen>();
    // Registered before the screen's own observer, so it runs first and destroys the screen while
    // that observer is still waiting in the same post.
    center_.addObserver("x", [&](const Notification&) { screen.reset(); });
    screen->registration = center_.observe("x", record("destroyed screen"));
    center_.post("x");
    EXPECT_TRUE(calls_.empty());
}

TEST_F(NotificationCenterTest, RemovesAllObserversOfAnOwner) {
    // Owners are told apart by address: both numbers are 0, yet removing one owner must leave the
    // other's observer in place.
    const int owner = 0, otherOwner = 0;
    center_.addObserver("x", record("owner x"), &owner);
    center_.addObserver("y", record("owner y"), &owner);
    center_.addObserver("x", record("other owner"), &otherOwner);
    center_.addObserver("x", record("no owner"));
    center_.removeObserver(&owner);
    // A null owner matches nobody, or this would also remove the observer registered without an
    // owner.
    center_.removeObserver(static_cast<const void*>(nullptr));
    center_.post("x");
    center_.post("y");
    EXPECT_EQ(calls_, (std::vector<std::string>{"other owner", "no owner"}));
}

TEST_F(NotificationCenterTest, DeliversWithinThePostOnThePostingThread) {
    // Stays empty if the handler is not called within the post, which fails the comparison too.
    std::optional<std::thread::id> handlerThread;
    center_.addObserver("x", [&](const Notification&) { handlerThread = std::this_thread::get_id(); });
    center_.post("x");
    EXPECT_EQ(handlerThread, std::this_thread::get_id());
}

TEST_F(NotificationCenterTest, EmptyHandlerRegistersNothing) {
    EXPECT_EQ(center_.addObserver("x", nullptr), NotificationCenter::Token{});
    center_.post("x");  // must not call the empty function
}

TEST_F(NotificationCenterTest, DefaultCentreAndApplicationNames) {
    EXPECT_STREQ(base::kApplicationWillEnterForeground, "ApplicationWillEnterForeground");
    EXPECT_STREQ(base::kApplicationDidBecomeActive, "ApplicationDidBecomeActive");
    auto& center = NotificationCenter::defaultCenter();
    center.addObserver(base::kApplicationDidBecomeActive, record("active"));
    center.post(base::kApplicationDidBecomeActive);
    // The reference taken above is used again after the reset, so the default centre must remain
    // the same object and only lose its observers. It also drops the handler that points to this
    // fixture.
    NotificationCenter::resetDefault();
    center.post(base::kApplicationDidBecomeActive);
    EXPECT_EQ(calls_, std::vector<std::string>{"active"});
}
