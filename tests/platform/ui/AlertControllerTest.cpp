/*
 * Presents alerts over a recording root controller and checks the panel's layout, the order of its
 * buttons, and what happens when an action is chosen. Actions are tapped either by title through
 * the controller or by a tap on the button's view. Choosing one ends the presentation at once,
 * while its handler runs only after time has moved on, so the tests check the state both before
 * and after advance(). Actions built by the fixture and the root controller write to one log,
 * where a stray handler or appearance event would show.
 */
#include <gtest/gtest.h>

#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "tests/platform/ui/RecordingController.h"
#include "tests/support/UiTest.h"

using ui::AlertAction;
using ui::AlertController;
using ui::Rect;
using Log = std::vector<std::string>;
using Style = AlertAction::Style;

class AlertControllerTest : public testsupport::UiTest {
protected:
    // The root's own appearance events are drained and then cleared, so each test starts with an
    // empty log and whatever it finds there was caused by the alert.
    void SetUp() override {
        UiTest::SetUp();
        root_ = std::make_shared<testsupport::RecordingController>("Root", log_);
        window_ = makeKeyWindow();
        window_->setRootViewController(root_);
        drain();
        log_->clear();
    }
    // An action whose handler writes its title to the log.
    std::shared_ptr<AlertAction> action(const std::string& title, Style style = Style::Default) {
        // The handler holds its own reference to the log and takes the title from the action it is
        // given, so it needs nothing else of the fixture when it runs later.
        return AlertAction::actionWithTitle(title, style, [log = log_](AlertAction& a) { log->push_back(a.title()); });
    }
    // Searches window_ only, which is where alerts presented from root_ place their view.
    std::shared_ptr<ui::Button> button(const std::string& title) {
        return testsupport::findView<ui::Button>(window_, [&](const ui::Button& b) { return b.currentTitle() == title; });
    }

    std::shared_ptr<Log> log_ = std::make_shared<Log>();
    std::shared_ptr<testsupport::RecordingController> root_;
    std::shared_ptr<ui::Window> window_;
};

TEST_F(AlertControllerTest, ShowsADimmingCoverAndACentredPanel) {
    auto alert = AlertController::alertControllerWithTitle("提示", "确定关闭悬浮窗？");
    alert->addAction(action("取消", Style::Cancel));
    alert->addAction(action("确认"));
    root_->presentViewController(alert, true);
    EXPECT_TRUE(testsupport::takeAppearanceLog(*log_).empty());  // the presenter stays on screen
    EXPECT_EQ(alert->view()->frame(), window_->bounds());
    // The cover's parent is the window, not the presenter's view, so it spans the window whatever
    // the presenter's layout.
    EXPECT_EQ(alert->view()->superview(), window_);
    auto panel = alert->panel();
    EXPECT_EQ(panel->width(), AlertController::kPanelWidth);
    EXPECT_EQ(panel->center(), window_->bounds().center());
    EXPECT_NE(testsupport::findByText("提示", panel), nullptr);
    EXPECT_NE(testsupport::findByText("确定关闭悬浮窗？", panel), nullptr);
    EXPECT_EQ(AlertController::topAlert(), alert);
    EXPECT_EQ(root_->presentedViewController(), alert);

    // A tap on the cover outside the panel does nothing.
    testsupport::tapAt({5, 5});
    // Long enough for an animated dismissal to finish, had the tap started one; the other tests
    // wait 0.3 seconds for that.
    advance(1);
    EXPECT_EQ(root_->presentedViewController(), alert);
}

TEST_F(AlertControllerTest, TwoActionsSitSideBySideWithCancelLeftOthersStack) {
    struct Case {
        std::vector<std::pair<std::string, Style>> actions;
        std::vector<std::string> order;  // left to right, then top to bottom
        bool row;
    };
    // Exactly two actions share a row, and the cancel action goes left even when added last. With
    // three, the cancel action moves to the bottom: added as Success, cancel, Fail, they stack as
    // Success, Fail, cancel.
    const Case cases[] = {
        {{{"确认", Style::Default}, {"取消", Style::Cancel}}, {"取消", "确认"}, true},
        {{{"pay Success", Style::Default}, {"取消", Style::Cancel}, {"pay Fail", Style::Default}},
         {"pay Success", "pay Fail", "取消"}, false},
        {{{"完成", Style::Default}}, {"完成"}, false},
    };
    for (const auto& c : cases) {
        auto alert = AlertController::alertControllerWithTitle("选择客户端支付回调", std::nullopt);
        for (const auto& [title, style] : c.actions) alert->addAction(action(title, style));
        root_->presentViewController(alert, false);
        // Compares neighbours, so the case with a single action makes no comparison and only goes
        // through presenting and dismissing.
        for (size_t i = 1; i < c.order.size(); ++i) {
            auto before = button(c.order[i - 1]), after = button(c.order[i]);
            ASSERT_TRUE(before && after) << c.order[i];
            if (c.row) {
                EXPECT_LT(before->frame().x(), after->frame().x());
                EXPECT_EQ(before->frame().y(), after->frame().y());
            } else {
                EXPECT_LT(before->frame().y(), after->frame().y());
                EXPECT_EQ(before->frame().width(), AlertController::kPanelWidth);
            }
        }
        // The old alert has to be gone before the next case, since button() searches by title and
        // the cancel title occurs in more than one case.
        alert->dismissViewControllerAnimated(false);
        drain();
    }
}

TEST_F(AlertControllerTest, TheHandlerRunsAfterTheDismissalAndReadsTheTextFields) {
    auto alert = AlertController::alertControllerWithTitle("输入", "");
    alert->addTextField([](ui::TextField& field) { field.setText("默认值"); });
    alert->addTextField([](ui::TextField& field) { field.setPlaceholder("密码"); });
    std::string typed;
    // The alert holds its actions and they hold their handlers, so capturing the alert strongly
    // would make a cycle that is never freed.
    std::weak_ptr<AlertController> weak = alert;
    alert->addAction(AlertAction::actionWithTitle("完成", Style::Default, [&, weak](AlertAction&) {
        auto self = weak.lock();
        // A failed ASSERT leaves only the lambda; typed then stays empty and the comparison at the
        // end of the test fails as well.
        ASSERT_NE(self, nullptr);
        EXPECT_EQ(root_->presentedViewController(), nullptr);  // already dismissed
        typed = self->textFields()[0]->text() + "|" + self->textFields()[1]->text();
    }));
    root_->presentViewController(alert, true);
    advance(0.3);
    // Only the second field is changed. The first keeps the text its configuration callback gave
    // it, which is why the result joins the default text and "secret".
    alert->textFields()[1]->setText("secret");
    EXPECT_TRUE(alert->tapActionWithTitle("完成"));
    EXPECT_FALSE(alert->tapActionWithTitle("完成"));  // answered already
    // The view leaves its parent at once although the presentation was animated, but the handler
    // is still waiting: typed is filled only by the next advance().
    EXPECT_EQ(alert->view()->superview(), nullptr);
    EXPECT_TRUE(typed.empty());
    advance(0.3);
    EXPECT_EQ(typed, "默认值|secret");
    EXPECT_EQ(AlertController::topAlert(), nullptr);
}

TEST_F(AlertControllerTest, ARealTapOnAButtonDismissesThenRunsItsAction) {
    auto alert = AlertController::alertControllerWithTitle(std::nullopt, "登录失败");
    alert->addAction(AlertAction::actionWithTitle("复制设备码", Style::Default, [](AlertAction&) {
        // This handler writes to the pasteboard instead of the log, so an entry in the log could
        // come only from the cancel action or the root controller.
        ui::Pasteboard::general().setString("DEVICE-0001");
    }));
    alert->addAction(action("取消", Style::Cancel));
    root_->presentViewController(alert, true);
    advance(0.3);
    auto copy = button("复制设备码");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(testsupport::tap(copy), copy);
    EXPECT_EQ(root_->presentedViewController(), nullptr);
    // Between the tap and the next advance() the presentation has already ended, but the action
    // has not run yet.
    EXPECT_EQ(ui::Pasteboard::general().string(), "");
    advance(0.3);
    EXPECT_EQ(ui::Pasteboard::general().string(), "DEVICE-0001");
    EXPECT_TRUE(testsupport::takeAppearanceLog(*log_).empty());  // the cancel action did not run
}

TEST_F(AlertControllerTest, DisabledActionsCannotBeTapped) {
    auto alert = AlertController::alertControllerWithTitle("t", "m");
    auto ok = action("好");
    // Disabled before it is added, so the state must carry over to the button made for it.
    ok->setEnabled(false);
    alert->addAction(ok);
    alert->addAction(action("取消", Style::Cancel));
    root_->presentViewController(alert, false);
    EXPECT_FALSE(alert->tapActionWithTitle("好"));
    // An unknown title is refused in the same way as a disabled action, with false and no
    // dismissal.
    EXPECT_FALSE(alert->tapActionWithTitle("没有"));
    // The same refusal through a tap on the button's view; draining lets a wrongly started
    // dismissal show before the check.
    testsupport::tap(button("好"));
    drain();
    EXPECT_EQ(root_->presentedViewController(), alert);
}

TEST_F(AlertControllerTest, ABareControllerWhoseViewSitsOnAWindowCanPresent) {
    // This controller is no window's root. The alert's window has to be found through the place of
    // its view, which is added to second below.
    auto bare = std::make_shared<ui::ViewController>();
    bare->view()->setFrame({0, 0, 100, 100});
    auto second = std::make_shared<ui::Window>();
    // One level above the status bar puts this window in front of window_, so topAlert() has two
    // alerts on different windows to choose between.
    second->setWindowLevel(ui::Window::kLevelStatusBar + 1);
    second->setHidden(false);
    second->addSubview(bare->view());
    auto first = AlertController::alertControllerWithTitle("第一个", "");
    first->addAction(action("好"));
    root_->presentViewController(first, false);
    auto alert = AlertController::alertControllerWithTitle("用户协议", "");
    alert->addAction(action("同意"));
    bare->presentViewController(alert, false);
    EXPECT_EQ(alert->view()->superview(), second);
    EXPECT_EQ(AlertController::topAlert(), alert);  // the window in front wins
    EXPECT_TRUE(alert->tapActionWithTitle("同意"));
    advance(0.3);
    // Compares the whole log: the first alert's action did not run, and root_ got no appearance
    // event from either alert.
    EXPECT_EQ(*log_, Log{"同意"});
    EXPECT_EQ(AlertController::topAlert(), first);
}

// Puts coloured content beneath the cover, a message long enough to wrap, a text field and two
// buttons into one picture. The test checks only that the file exists; its look is for a person to
// judge.
TEST_F(AlertControllerTest, ScreenshotOfAnAlertOverAScreen) {
    root_->view()->setBackgroundColor(ui::Color::rgb(60, 120, 200));
    auto content = std::make_shared<ui::Label>(Rect(20, 20, 300, 40));
    content->setText("游戏画面");
    content->setTextColor(ui::Color::white());
    root_->view()->addSubview(content);
    auto alert = AlertController::alertControllerWithTitle("提示", "服务器返回的消息可以很长，长到需要换行显示在面板里。");
    alert->addTextField([](ui::TextField& f) { f.setPlaceholder("请输入"); });
    alert->addAction(action("复制设备码"));
    alert->addAction(action("取消", Style::Cancel));
    root_->presentViewController(alert, false);
    drain();
    EXPECT_TRUE(std::filesystem::exists(testsupport::screenshot("AlertControllerTest-alert")));
}
