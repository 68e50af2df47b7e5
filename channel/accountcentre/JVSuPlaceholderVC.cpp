/*
 * Shows the tab's title centred on a white page, with a label that follows the page's size.
 */
#include "channel/accountcentre/JVSuPlaceholderVC.h"

#include "platform/ui/Font.h"
#include "platform/ui/Label.h"

// The title is set from the member, since the parameter has been moved from by then.
JVSuPlaceholderVC::JVSuPlaceholderVC(std::string tabTitle) : tabTitle_(std::move(tabTitle)) { setTitle(tabTitle_); }

void JVSuPlaceholderVC::viewDidLoad() {
    auto root = view();
    root->setBackgroundColor(ui::Color::white());
    label_ = std::make_shared<ui::Label>(root->bounds());
    label_->setText(tabTitle_);
    label_->setFont(ui::Font::systemFont(16));
    label_->setTextColor(ui::Color::fromHex("#999999"));
    label_->setTextAlignment(ui::TextAlignment::Center);
    root->addSubview(label_);
}

void JVSuPlaceholderVC::viewDidLayoutSubviews() { label_->setFrame(view()->bounds()); }
