/*
 * Builds the review views in code and registers them by name, so that the scene factory can make
 * them on request. Each builder creates the view, fills its outlets, adds them as subviews and,
 * for the head and the reply cell, ends with awakeFromNib, which needs those outlets. The frames
 * given here are starting sizes at a width of 375; the head and the reply cell place their outlets
 * in layoutSubviews. The review cell holds a whole head, so a list row and the detail header are
 * built by the same code.
 */
#include "channel/accountcentre/JVPingNibs.h"

#include "channel/accountcentre/JVPingCell.h"
#include "channel/accountcentre/JVPingTwoCell.h"
#include "channel/accountcentre/JVPingTwoHead.h"
#include "channel/accountcentre/JVPingVC.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/SceneFactory.h"

namespace {

const ui::Color kNameColor = ui::Color::fromHex("#333333");
const ui::Color kTimeColor = ui::Color::fromHex("#999999");
const ui::Color kTextColor = ui::Color::fromHex("#3B3B3B");

std::shared_ptr<ui::Label> label(double size, const ui::Color& color, bool medium = false) {
    auto made = std::make_shared<ui::Label>();
    made->setFont(ui::Font::systemFont(size, medium ? ui::FontWeight::Medium : ui::FontWeight::Regular));
    made->setTextColor(color);
    return made;
}

std::shared_ptr<ui::ImageView> avatar() {
    auto made = std::make_shared<ui::ImageView>();
    made->setContentMode(ui::ContentMode::ScaleAspectFill);
    // Half of the 36-point side the reply cell gives its avatar, which makes a circle there; the
    // clipping is what cuts the picture to the rounded corners.
    made->layer().cornerRadius = 18;
    made->setClipsToBounds(true);
    return made;
}

std::shared_ptr<ui::ImageView> badge() {
    auto made = std::make_shared<ui::ImageView>();
    made->setContentMode(ui::ContentMode::ScaleAspectFit);
    return made;
}

// The text of a review or reply: plain, as many lines as it needs.
std::shared_ptr<ui::Label> text() {
    auto made = label(JVPingTwoHead::kTextFontSize, kTextColor);
    // Zero lifts the line limit. The font size is the one the height calculations measure with, so
    // a change in only one of them would cut the text or leave a gap.
    made->setNumberOfLines(0);
    return made;
}

}  // namespace

// Must run before any of these names is loaded. Inside this class the bare names mean the static
// builders, so the lambdas call those and not constructors; the view classes themselves are
// written with a leading "::".
void JVPingNibs::install() {
    ui::SceneFactory::registerNib("JVPingCell", [] { return JVPingCell(); });
    ui::SceneFactory::registerNib("JVPingTwoHead", [] { return JVPingTwoHead(); });
    ui::SceneFactory::registerNib("JVPingTwoCell", [] { return JVPingTwoCell(); });
    ui::SceneFactory::registerScene("JVSuTabBarVC", "JVPingVC", [] { return std::make_shared<::JVPingVC>(); });
}

std::shared_ptr<::JVPingTwoHead> JVPingNibs::JVPingTwoHead() {
    auto head = std::make_shared<::JVPingTwoHead>();
    head->setFrame({0, 0, 375, ::JVPingTwoHead::kFixedHeight});
    head->iconView = avatar();
    head->addSubview(head->iconView);
    head->nameL = label(14, kNameColor, true);
    head->addSubview(head->nameL);
    head->vipPic = badge();
    head->addSubview(head->vipPic);
    head->payPic = badge();
    head->addSubview(head->payPic);
    head->timeL = label(12, kTimeColor);
    head->addSubview(head->timeL);
    head->showL = text();
    head->addSubview(head->showL);
    head->goldView = std::make_shared<ui::View>();
    // Cuts off the ends of the turned band, which is 90 wide in a 70-point square.
    head->goldView->setClipsToBounds(true);
    head->addSubview(head->goldView);
    head->goldPic = badge();
    head->goldView->addSubview(head->goldPic);
    head->goldL = label(10, ui::Color::fromHex("#6137E7"));
    head->goldL->setTextAlignment(ui::TextAlignment::Center);
    // Added after goldPic, so that the text is drawn over the band.
    head->goldView->addSubview(head->goldL);
    head->goodBtn = std::make_shared<ui::Button>();
    head->addSubview(head->goodBtn);
    head->goodPic = badge();
    head->addSubview(head->goodPic);
    head->goodL = label(12, kTimeColor);
    head->addSubview(head->goodL);
    // Last, because it reaches into goldPic, goldL, payPic and goodBtn.
    head->awakeFromNib();
    return head;
}

std::shared_ptr<::JVPingCell> JVPingNibs::JVPingCell() {
    auto cell = std::make_shared<::JVPingCell>();
    cell->setFrame({0, 0, 375, ::JVPingTwoHead::kFixedHeight});
    cell->setBackgroundColor(ui::Color::clear());
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    cell->bgView = std::make_shared<ui::View>();
    cell->bgView->setBackgroundColor(ui::Color::white());
    cell->contentView()->addSubview(cell->bgView);
    // The static builder above, so the head arrives with its outlets and taps already hooked up.
    cell->review = JVPingTwoHead();
    // Lets the white of bgView show through behind the review.
    cell->review->setBackgroundColor(ui::Color::clear());
    cell->bgView->addSubview(cell->review);
    return cell;
}

std::shared_ptr<::JVPingTwoCell> JVPingNibs::JVPingTwoCell() {
    auto cell = std::make_shared<::JVPingTwoCell>();
    cell->setFrame({0, 0, 375, ::JVPingTwoCell::kTextTop});
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    ui::View& content = *cell->contentView();
    cell->iconView = avatar();
    content.addSubview(cell->iconView);
    cell->nameL = label(14, kNameColor, true);
    content.addSubview(cell->nameL);
    cell->vipPic = badge();
    content.addSubview(cell->vipPic);
    cell->payPic = badge();
    content.addSubview(cell->payPic);
    cell->timeL = label(12, kTimeColor);
    content.addSubview(cell->timeL);
    cell->showL = text();
    content.addSubview(cell->showL);
    cell->awakeFromNib();
    return cell;
}
