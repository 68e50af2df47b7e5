#pragma once

#include <memory>

#include "platform/ui/TableViewCell.h"

class JVPingModel;
namespace ui {
class ImageView;
class Label;
class ViewController;
}  // namespace ui

// A reply under a review: avatar, name, time, VIP and pay badges and the text
// (plain). No like button, no gold badge. Nib "JVPingTwoCell"; main queue.
class JVPingTwoCell : public ui::TableViewCell {
public:
    static constexpr char kReuseIdentifier[] = "JVPingTwoCell";
    static constexpr double kTextTop = 62;
    static constexpr double kBottomMargin = 14;

    JVPingTwoCell() : ui::TableViewCell(Style::Default, kReuseIdentifier) {}

    // The row's height for model at a table of width.
    static double heightFor(const JVPingModel& model, double width);

    // Hooks the pay badge's tap; run once the outlets are in.
    void awakeFromNib();
    void setModel(const std::shared_ptr<JVPingModel>& model);
    void setMyVC(const std::shared_ptr<ui::ViewController>& controller) { myVC = controller; }
    // The title-level page, pushed on myVC's navigation controller.
    void goToWebVc();
    void layoutSubviews() override;

    // Outlets.
    std::shared_ptr<ui::ImageView> iconView;
    std::shared_ptr<ui::Label> nameL;
    std::shared_ptr<ui::Label> timeL;
    std::shared_ptr<ui::Label> showL;
    std::shared_ptr<ui::ImageView> vipPic;
    std::shared_ptr<ui::ImageView> payPic;
    double payPicLeft = 5;

    std::shared_ptr<JVPingModel> model;
    std::weak_ptr<ui::ViewController> myVC;
};
