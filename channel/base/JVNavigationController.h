#pragma once

#include <memory>

#include "platform/ui/NavigationController.h"

// The navigation controller of the login window and of each account-centre tab: a
// white bar with a light grey shadow line; every screen pushed above the first gets
// the SDK's back button and hides the bottom bar. Pushes are always animated.
// Main queue.
class JVNavigationController : public ui::NavigationController {
public:
    void viewDidLoad() override;
    void pushViewController(std::shared_ptr<ui::ViewController> controller, bool animated) override;
    // A 25 x 25 button with the bundle image "JV_nav_back.png" as the screen's left
    // bar item; it runs backBtnClick.
    void addbackBtn(ui::ViewController& controller);
    void backBtnClick();

private:
    void _initUI();
};
