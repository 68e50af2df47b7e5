#pragma once

#include "platform/ui/NavigationController.h"

// The navigation controller of the pay centre: black bar-button titles, a white bar
// tint, and the top screen's answers to the rotation questions. Main queue.
class JVBaseNav : public ui::NavigationController {
public:
    void viewDidLoad() override;
    bool shouldAutorotate() const override;
    unsigned supportedInterfaceOrientations() const override;
    ui::InterfaceOrientation preferredInterfaceOrientationForPresentation() const override;
};
