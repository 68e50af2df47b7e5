#pragma once

#include <memory>

#include "platform/ui/View.h"

class JVPingModel;
namespace ui {
class Button;
class ImageView;
class Label;
class ViewController;
}  // namespace ui

// One review in full: avatar, name, time, VIP and pay badges, the gold title badge,
// the text (plain) and the like button with its count. The header of the review
// detail, and the content of a review list row. A like is sent at most once per
// record at a time: the button takes no tap until the reply; an accepted like marks
// the record liked and counts it, and the view shows it while it still shows that
// record. Nib "JVPingTwoHead"; main queue.
class JVPingTwoHead : public ui::View {
public:
    static constexpr double kTextFontSize = 13;
    static constexpr double kSideMargin = 16;
    static constexpr double kFixedHeight = 147.5;  // everything but the text
    static constexpr char kGoodIconFormat[] = "jv_tab_ping_good%d.png";
    static constexpr char kRulesTitle[] = "用户头衔等级说明";
    static constexpr char kRulesPath[] = "Agreement/tx";

    // The height for a text of text width: the text's height plus kFixedHeight.
    static double heightFor(const std::string& content, double textWidth);

    // Turns the gold badge and hooks the pay badge's tap; run once the outlets are in.
    void awakeFromNib();
    void setModel(const std::shared_ptr<JVPingModel>& model);
    void setMyVC(const std::shared_ptr<ui::ViewController>& controller) { myVC = controller; }
    // Likes the review, one like at a time; one not taken says why over myVC's view.
    void doGoodBtnClick();
    // The title-level page, pushed on myVC's navigation controller.
    void goToWebVc();
    // Pushes the title-level page on owner's navigation controller, when it has one.
    static void pushTitleLevelPage(const std::shared_ptr<ui::ViewController>& owner);
    void layoutSubviews() override;

    // Outlets.
    std::shared_ptr<ui::ImageView> iconView;
    std::shared_ptr<ui::Label> nameL;
    std::shared_ptr<ui::Label> timeL;
    std::shared_ptr<ui::ImageView> vipPic;
    std::shared_ptr<ui::ImageView> payPic;
    std::shared_ptr<ui::Label> showL;
    std::shared_ptr<ui::Label> goodL;
    std::shared_ptr<ui::ImageView> goodPic;
    std::shared_ptr<ui::View> goldView;
    std::shared_ptr<ui::Label> goldL;
    std::shared_ptr<ui::ImageView> goldPic;
    double payPicLeft = 5;  // the pay badge's distance from its left neighbour
    std::shared_ptr<ui::Button> goodBtn;

    std::shared_ptr<JVPingModel> model;
    std::weak_ptr<ui::ViewController> myVC;

private:
    void showLike();
};
