#pragma once

#include <functional>
#include <memory>

#include "channel/accountcentre/JVSuSubNameModel.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/TableViewCell.h"

namespace ui {
class Button;
class Label;
}  // namespace ui

// A row of the sub-account screen: the sub-account's nickname with its last-used
// mark in a framed box, and an arrow button that shows or hides the last role
// played on it (role name, level, server). The row is 66 points tall collapsed and
// 96 expanded; the screen reloads it through doRefreshBlock when the button
// toggles it. Nib "JVSuSuNameCell".
class JVSuSuNameCell : public ui::TableViewCell {
public:
    static constexpr char kReuseIdentifier[] = "JVSuSuNameCell";
    static constexpr char kArrowImage[] = "jv_login_subArrow.png";
    static constexpr double kCollapsedHeight = 66;
    static constexpr double kExpandedHeight = 96;

    JVSuSuNameCell() : ui::TableViewCell(Style::Default, kReuseIdentifier) {}

    // The framed box and the button's selected image: the arrow a quarter turn
    // clockwise.
    void awakeFromNib();
    void setModel(const std::shared_ptr<JVSuSubNameModel>& value);
    // Shows or hides the role details.
    void setBtnIsShow(bool show);
    // The arrow button: toggles the details, keeps the state in the model and asks
    // the screen to reload the row.
    void doBtnClick(ui::Button& sender);
    void layoutSubviews() override;

    std::shared_ptr<ui::View> titlesView;
    std::shared_ptr<ui::Label> nameL;
    std::shared_ptr<ui::Label> lastL;
    std::shared_ptr<ui::View> bgView;
    std::shared_ptr<ui::Button> btn;
    std::shared_ptr<ui::Label> roleL;
    std::shared_ptr<ui::Label> levelL;
    std::shared_ptr<ui::Label> serverL;
    double btnBottom = 10;  // the distance kept below the button: 40 expanded, 10 collapsed

    std::shared_ptr<JVSuSubNameModel> model;
    ui::IndexPath indexPath;
    std::function<void(const ui::IndexPath&)> doRefreshBlock;
};
