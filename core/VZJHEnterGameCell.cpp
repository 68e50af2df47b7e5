/*
 * Lays out one transparent row of the chooser, text on the left and button on the right, and
 * passes the button's tap to the block its owner has set. The cell knows nothing of the account it
 * shows.
 */
#include "core/VZJHEnterGameCell.h"

#include "core/CorePanel.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Label.h"

namespace {

constexpr double kTextSize = 15;

}  // namespace

VZJHEnterGameCell::VZJHEnterGameCell(Style style, const std::string& reuseIdentifier)
    : ui::TableViewCell(style, reuseIdentifier) {
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(ui::Color::clear());
    contentView()->setBackgroundColor(ui::Color::clear());

    enterBtn_ = std::make_shared<ui::Button>(ui::DesignScale::ofStatusBar({240, 10, 70, 30}));
    enterBtn_->setTitle(kEnterTitle);
    enterBtn_->titleLabel()->setFont(ui::Font::systemFont(kTextSize));
    enterBtn_->setTitleColor(ui::Color::rgb(1, 122, 255));
    // The target belongs to the cell's own button, so it never outlives the cell.
    enterBtn_->addTarget([this](ui::Control&) { enterBtnClick(); }, ui::kControlEventTouchUpInside);

    // In design units the text ends at 12 + 221 = 233 or 12 + 216 = 228, short of the button at
    // 240.
    acountLabel_ = std::make_shared<ui::Label>(CorePanel::designed({12, 0, 221, 50}, {12, 0, 216, 50}));
    acountLabel_->setFont(ui::Font::systemFont(kTextSize));
    // Zero means no line limit, so a long text wraps.
    acountLabel_->setNumberOfLines(0);

    contentView()->addSubview(enterBtn_);
    contentView()->addSubview(acountLabel_);
}

// Runs the block set last, so a reused cell needs a new one for each row it shows.
void VZJHEnterGameCell::enterBtnClick() {
    if (closeBlock_) closeBlock_();
}
