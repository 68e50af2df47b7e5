#pragma once

#include <functional>
#include <memory>

#include "platform/ui/TabBarController.h"

namespace ui {
class Button;
}

// The account centre as the floating button meets it: presented full screen, it
// can be closed and the player can log out in it. Its tabs are filled in by the
// account centre's own screens; what is here is what those screens build on:
// the logout block, closing (which shows the floating button again unless the
// player hid it) and the dismissal guard. Main queue.
class JVSuTabBarVC : public ui::TabBarController {
public:
    static constexpr char kCloseTitle[] = "返回游戏";
    static constexpr char kLogoutTitle[] = "注销登录";

    void viewDidLoad() override;

    // Run when the player logs out in the centre, just before it closes.
    void setLogoutBlock(std::function<void()> block) { logoutBlock = std::move(block); }
    // The player logs out: the logout block runs, then the centre closes (the
    // floating button stays hidden).
    void logout();
    // The player leaves the centre: it closes and the floating button shows again
    // unless the player hid it.
    void close();

    // A dismissal passes only while the centre presents something or has decided
    // to close; any other request to dismiss it is dropped.
    void dismissViewControllerAnimated(bool animated, std::function<void()> completion = nullptr) override;

    std::shared_ptr<ui::Button> closeBtn;
    std::shared_ptr<ui::Button> logoutBtn;

private:
    void closeItself(std::function<void()> completion);

    std::function<void()> logoutBlock;
    bool isShouldDismiss = false;
};
