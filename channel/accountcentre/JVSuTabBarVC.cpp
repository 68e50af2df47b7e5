#include "channel/accountcentre/JVSuTabBarVC.h"

#include "channel/base/ShareVale.h"
#include "channel/login/HVJHelperBtn.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"

namespace {

std::shared_ptr<ui::Button> actionButton(const char* title, const ui::Color& colour) {
    auto button = std::make_shared<ui::Button>();
    button->setTitle(title);
    button->setTitleColor(ui::Color::white());
    button->setBackgroundColor(colour, ui::kControlStateNormal);
    button->titleLabel()->setFont(ui::Font::systemFont(16));
    button->layer().cornerRadius = 5;
    button->setClipsToBounds(true);
    return button;
}

}  // namespace

void JVSuTabBarVC::viewDidLoad() {
    ui::TabBarController::viewDidLoad();
    auto root = view();
    root->setBackgroundColor(ui::Color::rgb(250, 250, 250));
    const ui::Rect bounds = root->bounds();
    closeBtn = actionButton(kCloseTitle, ui::Color::rgb(48, 146, 246));
    closeBtn->setFrame({bounds.width() / 2 - 100, bounds.height() / 2 - 60, 200, 44});
    logoutBtn = actionButton(kLogoutTitle, ui::Color::rgb(230, 80, 70));
    logoutBtn->setFrame({bounds.width() / 2 - 100, bounds.height() / 2 + 16, 200, 44});
    std::weak_ptr<JVSuTabBarVC> weak = std::static_pointer_cast<JVSuTabBarVC>(shared_from_this());
    closeBtn->addTarget(
        [weak](ui::Control&) {
            if (auto self = weak.lock()) self->close();
        },
        ui::kControlEventTouchUpInside);
    logoutBtn->addTarget(
        [weak](ui::Control&) {
            if (auto self = weak.lock()) self->logout();
        },
        ui::kControlEventTouchUpInside);
    root->addSubview(closeBtn);
    root->addSubview(logoutBtn);
}

void JVSuTabBarVC::logout() {
    isShouldDismiss = true;
    if (logoutBlock) logoutBlock();
    closeItself(nullptr);
}

void JVSuTabBarVC::close() {
    isShouldDismiss = true;
    closeItself([] {
        if (!ShareVale::sharedInstance().isHideSuspend()) HVJHelperBtn::show();
    });
}

void JVSuTabBarVC::closeItself(std::function<void()> completion) {
    ui::TabBarController::dismissViewControllerAnimated(true, std::move(completion));
}

void JVSuTabBarVC::dismissViewControllerAnimated(bool animated, std::function<void()> completion) {
    if (!presentedViewController() && !isShouldDismiss) return;
    ui::TabBarController::dismissViewControllerAnimated(animated, std::move(completion));
}
