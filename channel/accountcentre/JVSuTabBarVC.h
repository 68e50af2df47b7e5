#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/TabBarController.h"

// The account centre: the full-screen tab bar controller the floating button opens,
// one new instance per opening. Five tabs, each a JVNavigationController with one
// root screen: Mine ("我的"), Welfare ("福利"), the task page ("任务"), Strategy
// ("攻略") and the customer-service page ("客服"). Screens come from the storyboard
// "JVSuTabBarVC"; a tab whose screen is not registered there shows a placeholder
// with the tab's title. The centre ignores a dismissal sent to itself unless it
// presents something (an alert) or the player is logging out; the tab screens close
// it through their navigation controllers. Main queue.
class JVSuTabBarVC : public ui::TabBarController {
public:
    static constexpr char kStoryboard[] = "JVSuTabBarVC";
    static constexpr char kSelectedTitleColor[] = "#4988FD";
    static constexpr char kTaskPagePath[] = "Agreement/rw";
    static constexpr char kServicePagePath[] = "sdkservicesdk/sdk_kefu_index";

    using ui::TabBarController::addChildViewController;

    void viewDidLoad() override;
    // Builds the five tabs in order.
    void addChildVcs();
    // Wraps controller in a new JVNavigationController with the tab's title and
    // the bundle images (kept in their own colours) and adds it as a tab.
    void addChildViewController(const std::shared_ptr<ui::ViewController>& controller, const std::string& title,
                                const std::string& image, const std::string& selectedImage);

    bool shouldAutorotate() const override { return false; }
    ui::InterfaceOrientation preferredInterfaceOrientationForPresentation() const override {
        return ui::InterfaceOrientation::Portrait;
    }
    void dismissViewControllerAnimated(bool animated, std::function<void()> completion = nullptr) override;
    // Closes the centre and whatever it shows over it at once, the floating button
    // left as it is: the end of the login whose account it shows.
    void close();

    // The task page, signed over the user name, the task-page key (setting
    // channelTaskPageKey) and time, which is also sent as logintime. Values in the
    // query are percent-encoded; the sign is over the values as they are.
    static std::string taskPageUrl(const std::string& time);
    static std::string servicePageUrl();
    // The storyboard screen of identifier, or a placeholder titled title.
    static std::shared_ptr<ui::ViewController> tabScreen(const std::string& identifier, const std::string& title);

    // Run on the logout road, before the centre closes, once per centre (set by the
    // floating button).
    std::function<void()> logoutBlock;
    // Set only on the logout road; lets the centre's own dismissal through.
    bool isShouldDismiss = false;
};
