/*
 * Styles the pay centre's bar and forwards the three rotation questions to the top screen, so a
 * pushed screen can bring its own orientation rules. With an empty stack the platform's answers
 * apply.
 */
#include "channel/base/JVBaseNav.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationBar.h"

void JVBaseNav::viewDidLoad() {
    ui::BarButtonItem::setAppearanceTitleColor(ui::Color::black());
    navigationBar()->setTintColor(ui::Color::white());
}

bool JVBaseNav::shouldAutorotate() const {
    const auto top = topViewController();
    return top ? top->shouldAutorotate() : NavigationController::shouldAutorotate();
}

unsigned JVBaseNav::supportedInterfaceOrientations() const {
    const auto top = topViewController();
    return top ? top->supportedInterfaceOrientations() : NavigationController::supportedInterfaceOrientations();
}

// This must come from the same screen as supportedInterfaceOrientations, so that the preferred
// orientation and the supported set belong together.
ui::InterfaceOrientation JVBaseNav::preferredInterfaceOrientationForPresentation() const {
    const auto top = topViewController();
    return top ? top->preferredInterfaceOrientationForPresentation()
               : NavigationController::preferredInterfaceOrientationForPresentation();
}
