#pragma once

#include <memory>

#include "platform/ui/TableViewCell.h"

class JVPingModel;
class JVPingTwoHead;
namespace ui {
class ViewController;
}

// A row of the review list: the review on a card with a shadow (its like button and
// badges as in the detail header). Nib "JVPingCell"; main queue.
class JVPingCell : public ui::TableViewCell {
public:
    static constexpr char kReuseIdentifier[] = "JVPingCell";
    static constexpr double kMargin = 12;

    JVPingCell() : ui::TableViewCell(Style::Default, kReuseIdentifier) {}

    // The row's height for model at a table of width.
    static double heightFor(JVPingModel& model, double width);

    void setModel(const std::shared_ptr<JVPingModel>& model);
    void setMyVC(const std::shared_ptr<ui::ViewController>& controller);
    void layoutSubviews() override;

    // Outlets: the card, and the review on it.
    std::shared_ptr<ui::View> bgView;
    std::shared_ptr<JVPingTwoHead> review;
};
