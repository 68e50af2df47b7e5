/*
 * Covers the floating button: where it docks, when it opens the account centre, and how its timer
 * uploads play time. Tests either send finger movements or set the centre and isMoving and call
 * endDo, the step that ends a touch. Time passes through advance, which runs both the snap and the
 * upload timer. Uploads are counted from the recorded requests, and their replies are given by
 * hand, so a reply can arrive after the login has ended.
 */
#include "channel/login/HVJHelperBtn.h"

#include <gtest/gtest.h>

#include <functional>

#include "channel/accountcentre/JVSuTabBarVC.h"
#include "channel/accountcentre/JVSuUserVC.h"
#include "channel/base/ChannelPaths.h"
#include "channel/login/JVGameOverView.h"
#include "channel/sdk/JVtaSDK.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "tests/channel/support/ChannelUiTest.h"
#include "tests/support/UiTest.h"

namespace {

// Gives each test a game window with a root view controller and the shared button, plus helpers
// that look at the result from outside the button.
class HVJHelperBtnTest : public testsupport::ChannelUiTest {
protected:
    void SetUp() override {
        ChannelUiTest::SetUp();
        gameWindow->setFrame(ui::Screen::bounds());
        // The account centre is presented from this controller, and centre() looks for it there.
        gameWindow->setRootViewController(std::make_shared<ui::ViewController>());
        button = HVJHelperBtn::shared();
        W = button->keyWindowWidth;
        H = button->keyWindowHeight;
    }
    // Drops the dragged button with its centre at point and lets the snap finish.
    void dropAt(ui::Point point) {
        button->setCenter(point);
        // This flag is what makes endDo treat the call as the end of a drag. Left false, the same
        // call is a tap.
        button->isMoving = true;
        button->endDo();
        advance(1);
    }
    size_t uploads() {
        size_t count = 0;
        for (const auto& request : loader().requests())
            count += request.url == std::string(kBaseUrl) + ChannelPaths::kLoginSetTime;
        return count;
    }
    // Null when nothing is presented or when something other than the account centre is.
    std::shared_ptr<JVSuTabBarVC> centre() const {
        return std::dynamic_pointer_cast<JVSuTabBarVC>(gameWindow->rootViewController()->presentedViewController());
    }
    // The centre's Mine page, where the player leaves the centre or logs out.
    std::shared_ptr<JVSuUserVC> mine() const {
        // The centre must be open here, since its result is used without a check.
        auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(centre()->viewControllers().front());
        return std::dynamic_pointer_cast<JVSuUserVC>(navigation->viewControllers().front());
    }
    // Whether the play-time limit view covers the game.
    bool covered() const {
        for (const auto& view : gameWindow->subviews()) {
            if (std::dynamic_pointer_cast<JVGameOverView>(view)) return true;
        }
        return false;
    }
    std::shared_ptr<HVJHelperBtn> button;
    // The window size as the button sees it; drop points and expected places are given relative to
    // it.
    double W = 0;
    double H = 0;
};

TEST_F(HVJHelperBtnTest, StartsDockedHalfHiddenAtTheRightEdge) {
    EXPECT_EQ(button->superview(), gameWindow);
    // At 60 wide and starting at W - 30, the button has its centre exactly on the right edge, so
    // half of it lies outside.
    EXPECT_EQ(button->frame(), ui::Rect(W - 30, 30, 60, 90));
    EXPECT_EQ(button->alpha(), 0.5);
    EXPECT_EQ(button->status, 0);
}

TEST_F(HVJHelperBtnTest, DropsSnapToTheNearEdgeOrStayFree) {
    struct Case {
        const char* name;
        ui::Point drop;
        int direction;
        ui::Point centre;
        int status;
    };
    // A snap changes one coordinate and keeps the other. The drop at {40, 20} is 20 from the top
    // and 40 from the left, so it goes up to {40, 0}. Status is 0 when docked and 1 when the
    // button stays free.
    const Case cases[] = {
        {"near the right edge", {W - 40, H / 2}, HVJHelperBtn::kRight, {W, H / 2}, 0},
        {"top left corner, nearer the top", {40, 20}, HVJHelperBtn::kTop, {40, 0}, 0},
        {"near the left edge", {30, H / 2}, HVJHelperBtn::kLeft, {0, H / 2}, 0},
        {"near the bottom", {W / 2, H - 20}, HVJHelperBtn::kBottom, {W / 2, H}, 0},
        {"middle of the screen", {W / 2, H / 2}, HVJHelperBtn::kNone, {W / 2, H / 2}, 1},
    };
    for (const Case& c : cases) {
        dropAt(c.drop);
        EXPECT_EQ(button->btnAnimations, c.direction) << c.name;
        EXPECT_EQ(button->center(), c.centre) << c.name;
        EXPECT_EQ(button->status, c.status) << c.name;
    }
}

TEST_F(HVJHelperBtnTest, AFingerDraggedAcrossTheScreenDocksTheButtonWhereItIsDropped) {
    HVJHelperBtn::show();
    const ui::Point start = button->frameInWindow().center();
    // The touch starts 10 left of the centre because the centre of the docked button lies on the
    // screen edge.
    testsupport::pan({start.x - 10, start.y}, {W / 2, H / 2}, 10);
    advance(2);
    EXPECT_EQ(button->status, 1);
    EXPECT_EQ(button->btnAnimations, HVJHelperBtn::kNone);
    // A free button has a slightly different alpha from a docked one, which is back at 0.5 after
    // the second drag.
    EXPECT_EQ(button->alpha(), 0.51);
    EXPECT_FALSE(centre()) << "a drag is no tap";

    testsupport::pan({W / 2, H / 2}, {30, H / 2 + 20}, 10);
    advance(2);
    EXPECT_EQ(button->btnAnimations, HVJHelperBtn::kLeft);
    EXPECT_EQ(button->center().x, 0);
    EXPECT_EQ(button->alpha(), 0.5);
}

TEST_F(HVJHelperBtnTest, AShortMoveIsATapThatOpensTheCentre) {
    HVJHelperBtn::show();
    const ui::Point start = button->frameInWindow().center();
    // The finger moves 10 points each way, which still counts as a tap.
    testsupport::pan({start.x - 10, start.y}, {start.x - 20, start.y + 10}, 3);
    advance(1);
    EXPECT_TRUE(centre());
}

TEST_F(HVJHelperBtnTest, LeftDropOnALandscapeDeviceWithAHomeIndicatorStaysClearOfTheEdge) {
    // With these insets a left drop ends with the centre at x = 60 instead of 0, and the status is
    // that of a free button.
    ui::Screen::setSafeAreaInsets({0, 44, 21, 44});
    dropAt({30, H / 2});
    EXPECT_EQ(button->center(), ui::Point(60, H / 2));
    EXPECT_EQ(button->status, 1);
}

TEST_F(HVJHelperBtnTest, ATapOpensTheAccountCentreAndClosingShowsTheButtonAgain) {
    HVJHelperBtn::show();
    // No drag came before, so this is a tap.
    button->endDo();
    advance(1);
    ASSERT_TRUE(centre());
    EXPECT_EQ(centre()->modalPresentationStyle(), ui::ModalPresentationStyle::FullScreen);
    EXPECT_TRUE(button->isHidden());

    testsupport::tap(mine()->backBtn);
    advance(1);
    EXPECT_FALSE(centre());
    EXPECT_FALSE(button->isHidden());
}

TEST_F(HVJHelperBtnTest, ClosingTheCentreLeavesAButtonThePlayerHidHidden) {
    // Opening the centre hides the button in either case; this setting decides whether closing
    // brings it back.
    state().setIsHideSuspend(true);
    button->endDo();
    advance(1);
    testsupport::tap(mine()->backBtn);
    advance(1);
    EXPECT_TRUE(button->isHidden());
}

TEST_F(HVJHelperBtnTest, TheCentreDropsDismissalsItDidNotAskFor) {
    button->endDo();
    advance(1);
    // A dismissal from outside has no effect; the back button on the Mine page is what closes the
    // centre.
    centre()->dismissViewControllerAnimated(false);
    advance(1);
    EXPECT_TRUE(centre());
}

TEST_F(HVJHelperBtnTest, LogoutInTheCentreReportsMinusNineStopsTheUploadAndKeepsTheButtonHidden) {
    std::string reported;
    // The channel's login has ended, and its requests with it, when the game hears of it.
    state().beginLogin();
    // Taken while the login lasts, so that the block can ask whether requests of that login have
    // ended by the time it runs.
    const LoginLife::Mark request = state().login().mark();
    button->setFailedBlock([&reported, &request](const std::string& message, const std::string& code) {
        // Appending makes a second report visible, and the extra words appear if the game is told
        // before the login has ended. The exact comparison below rules out both.
        reported += message + " " + code;
        if (state().isLoggedIn() || !request.ended()) reported += " in the login";
    });
    button->startTimer();
    state().setLoginStyle(1);
    button->endDo();
    advance(1);
    mine()->doLogout();
    advance(1);
    EXPECT_EQ(reported, "注销 -9");
    EXPECT_FALSE(centre());
    EXPECT_TRUE(button->isHidden());
    EXPECT_FALSE(button->isTimerRunning());
    EXPECT_EQ(state().loginStyle(), 1u);
    // Long enough for five uploads at one every 120 seconds, had the timer gone on.
    advance(600);
    EXPECT_EQ(uploads(), 0u);
}

TEST_F(HVJHelperBtnTest, PlayTimeGoesUpEvery120SecondsNotAtOnce) {
    button->startTimer();
    advance(119);
    EXPECT_EQ(uploads(), 0u);
    advance(1);
    EXPECT_EQ(uploads(), 1u);
    // Two more periods, so 1 + 2 = 3 uploads.
    advance(240);
    EXPECT_EQ(uploads(), 3u);
}

TEST_F(HVJHelperBtnTest, StartingAgainReplacesTheEarlierUpload) {
    button->startTimer();
    advance(60);
    // The first timer was due 60 seconds from here. If it still ran, the next 120 seconds would
    // bring two uploads, one from each timer, instead of one.
    button->startTimer();
    advance(120);
    EXPECT_EQ(uploads(), 1u);
    advance(120);
    EXPECT_EQ(uploads(), 2u);
}

TEST_F(HVJHelperBtnTest, TheGamesLogoutHidesTheButtonAndStopsTheUpload) {
    HVJHelperBtn::show();
    button->startTimer();
    JVtaSDK::LoginOut();
    EXPECT_TRUE(button->isHidden());
    advance(600);
    EXPECT_EQ(uploads(), 0u);
}

TEST_F(HVJHelperBtnTest, ADayLimitReplyStopsUploadsAndCoversTheGame) {
    button->startTimer();
    advance(120);
    // The reply below answers this upload, so the test stops here if none was sent.
    ASSERT_EQ(uploads(), 1u);
    respondCoded({{"z", -2}, {"b", "时长已用完"}});
    drain();
    EXPECT_FALSE(button->isTimerRunning());
    EXPECT_TRUE(covered());
    advance(600);
    EXPECT_EQ(uploads(), 1u);
}

// The upload's answer that comes after the login it belongs to ended (the game's
// logout, the centre's logout, or the next login's upload) covers nothing.
TEST_F(HVJHelperBtnTest, ADayLimitReplyAfterItsLoginEndedCoversNothing) {
    // One way for the login to end while its upload still waits for an answer.
    struct Case {
        const char* name;
        std::function<void(HVJHelperBtn&)> end;
    };
    const Case cases[] = {{"the game's logout", [](HVJHelperBtn&) { JVtaSDK::LoginOut(); }},
                          {"the upload stopped", [](HVJHelperBtn& b) { b.stopTimer(); }},
                          {"the next login's upload", [](HVJHelperBtn& b) { b.startTimer(); }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        button->startTimer();
        advance(120);
        // The order matters: the upload is already out, the login ends, and only then does the
        // limit reply arrive.
        c.end(*button);
        respondCoded({{"z", -2}, {"b", "时长已用完"}});
        drain();
        EXPECT_FALSE(covered());
        // The cases share one button, and the last one leaves a timer running.
        button->stopTimer();
    }
}

}  // namespace
