/*
 * Dresses a navigation stack: the bar is styled when the view loads, and a screen pushed above the
 * first is prepared before the base class takes it over. The back button leads to backBtnClick,
 * which pops the top screen.
 */
#include "channel/base/JVNavigationController.h"

#include "channel/base/JVImage.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"

void JVNavigationController::viewDidLoad() { _initUI(); }

void JVNavigationController::_initUI() {
    const auto bar = navigationBar();
    bar->setTitleTextColor(ui::Color::black());
    bar->setShadowImage(JVImage::imageWithColor(ui::Color::fromHex("#f0f0f0")));
    bar->setBarTintColor(ui::Color::white());
    setInteractivePopGestureDelegate(weak_from_this());
}

void JVNavigationController::pushViewController(std::shared_ptr<ui::ViewController> controller, bool) {
    // This has to be checked before the base call: the stack is still empty for the first screen,
    // which therefore gets no back button.
    if (controller && !viewControllers().empty()) {
        addbackBtn(*controller);
        controller->setHidesBottomBarWhenPushed(true);
    }
    NavigationController::pushViewController(std::move(controller), true);
}

void JVNavigationController::addbackBtn(ui::ViewController& controller) {
    auto button = std::make_shared<ui::Button>(ui::Rect{0, 0, 25, 25});
    button->setImage(JVImage::sdkImageNamed("JV_nav_back.png"));
    button->setAccessibilityIdentifier("JVNavigationController.backBtn");
    // The reference is weak because the controller owns the screens whose button holds this
    // closure; a strong one would keep them all alive in a cycle.
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    button->addTarget(
        [weak](ui::Control&) {
            if (auto self = std::dynamic_pointer_cast<JVNavigationController>(weak.lock())) self->backBtnClick();
        },
        ui::kControlEventTouchUpInside);
    controller.navigationItem()->setLeftBarButtonItem(std::make_shared<ui::BarButtonItem>(button));
}

void JVNavigationController::backBtnClick() { popViewControllerAnimated(true); }
