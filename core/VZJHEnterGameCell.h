#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace ui {
class Button;
class Label;
}  // namespace ui

// A row of the sub-account chooser: the account's text and the button "进入游戏",
// which runs closeBlock. Selecting the row itself does nothing.
class VZJHEnterGameCell : public ui::TableViewCell {
public:
    static constexpr char kEnterTitle[] = "进入游戏";

    VZJHEnterGameCell(Style style, const std::string& reuseIdentifier);

    void setCloseBlock(std::function<void()> block) { closeBlock_ = std::move(block); }
    // The enter button's action.
    void enterBtnClick();

    const std::shared_ptr<ui::Label>& acountLabel() const { return acountLabel_; }
    const std::shared_ptr<ui::Button>& enterBtn() const { return enterBtn_; }

private:
    std::function<void()> closeBlock_;
    std::shared_ptr<ui::Label> acountLabel_;
    std::shared_ptr<ui::Button> enterBtn_;
};
