#pragma once

#include <memory>
#include <string>

#include "platform/ui/ViewController.h"

namespace ui {
class Label;
}

// What a tab of the account centre shows while its screen is not built into the
// SDK: a white page with the tab's title in its middle. Main queue.
class JVSuPlaceholderVC : public ui::ViewController {
public:
    explicit JVSuPlaceholderVC(std::string tabTitle);
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    std::string tabTitle_;
    std::shared_ptr<ui::Label> label_;
};
