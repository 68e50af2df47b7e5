/*
 * Feeds focus and visibility changes to host::WindowActivity and checks which life-cycle calls and
 * notifications the application gives out, and in what order. The delegate and the notification
 * observers write to one shared log, so a case compares a single list that holds both kinds of
 * events as they came.
 */
#include "platform/host/WindowActivity.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/base/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "tests/support/UiTest.h"

namespace {

using Log = std::vector<std::string>;

class LifeDelegate : public ui::ApplicationDelegate {
public:
    explicit LifeDelegate(std::shared_ptr<Log> log) : log_(std::move(log)) {}
    void applicationWillResignActive() override { log_->push_back("willResignActive"); }
    void applicationDidEnterBackground() override { log_->push_back("didEnterBackground"); }
    void applicationWillEnterForeground() override { log_->push_back("willEnterForeground"); }
    void applicationDidBecomeActive() override { log_->push_back("didBecomeActive"); }

private:
    // Shared with the fixture, which clears and reads the same log while the application holds the
    // delegate.
    std::shared_ptr<Log> log_;
};

const Log kToBackground = {"willResignActive", "didEnterBackground"};
// Each notification comes after the delegate call of the same step. Nothing is observed on the way
// to the background, so kToBackground has delegate calls only.
const Log kToForeground = {"willEnterForeground", "posted ApplicationWillEnterForeground", "didBecomeActive",
                           "posted ApplicationDidBecomeActive"};

Log operator+(Log a, const Log& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

class WindowActivityTest : public testsupport::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ui::Application::shared().setDelegate(std::make_shared<LifeDelegate>(log_));
        for (const char* name : {base::kApplicationWillEnterForeground, base::kApplicationDidBecomeActive}) {
            // The registrations are kept as long as the fixture, because the handlers write
            // through its this pointer.
            observers_.push_back(base::NotificationCenter::defaultCenter().observe(
                name, [this](const base::Notification& n) { log_->push_back("posted " + n.name); }));
        }
    }

    std::shared_ptr<Log> log_ = std::make_shared<Log>();
    std::vector<base::NotificationCenter::Registration> observers_;
};

TEST_F(WindowActivityTest, FocusAndVisibilityMoveTheApplicationBetweenForegroundAndBackground) {
    enum Change { FocusOut, FocusIn, Hidden, Shown };
    struct Case {
        const char* name;
        std::vector<Change> changes;
        Log expected;
    };
    // Being in the foreground takes both a visible window and the focus, and only a real change of
    // that state is logged. With FocusOut, Hidden, FocusIn, the first change logs kToBackground,
    // the second adds nothing, and the focus alone does not bring the application back while the
    // window is hidden. The Shown of the last case then does.
    const Case cases[] = {
        {"focus in while in the foreground", {FocusIn}, {}},
        {"focus out and in", {FocusOut, FocusIn}, kToBackground + kToForeground},
        {"focus out twice", {FocusOut, FocusOut, FocusIn}, kToBackground + kToForeground},
        {"minimised and restored", {Hidden, Shown}, kToBackground + kToForeground},
        {"minimised after losing the focus", {FocusOut, Hidden, FocusIn}, kToBackground},
        {"restored, then focused", {FocusOut, Hidden, FocusIn, Shown}, kToBackground + kToForeground},
    };
    for (const Case& c : cases) {
        log_->clear();
        // A new activity for each case starts in the foreground, so the focus and visibility left
        // by the case before do not carry over.
        host::WindowActivity activity;
        for (Change change : c.changes) {
            if (change == FocusOut || change == FocusIn) activity.focusChanged(change == FocusIn);
            else activity.visibilityChanged(change == Shown);
        }
        EXPECT_EQ(*log_, c.expected) << c.name;
    }
}
