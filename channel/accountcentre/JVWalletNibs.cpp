/*
 * Builds the views of the wallet and voucher screens in code and registers them by name. install
 * gives the scene factory one maker per nib and scene, so it has to run before any of these names
 * is loaded. A nib function creates its view, fills the outlets and returns it; where it calls
 * awakeFromNib, that comes last, when the outlets are set. The functions that take an owner add
 * subviews to a controller that already exists and fill its outlets instead.
 */
#include "channel/accountcentre/JVWalletNibs.h"

#include "channel/accountcentre/JVSuBillCell.h"
#include "channel/accountcentre/JVSuBillVC.h"
#include "channel/accountcentre/JVSuCouponCell.h"
#include "channel/accountcentre/JVSuCouponSubView.h"
#include "channel/accountcentre/JVSuCouponSubViewCol.h"
#include "channel/accountcentre/JVSuCouponVC.h"
#include "channel/accountcentre/JVSuMyCouponVC.h"
#include "channel/accountcentre/JVSuMyCouponCell.h"
#include "channel/base/JVActions.h"
#include "channel/base/JVNibKit.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/SceneFactory.h"

namespace {

// kBlue serves the action buttons, the amounts and the selected tab, kText the main texts and
// kGrey the secondary ones, so a change here reaches several screens at once.
const ui::Color kBlue = ui::Color::fromHex("#4958A7");
const ui::Color kText = ui::Color::rgb(51, 51, 51);
const ui::Color kGrey = ui::Color::rgb(153, 153, 153);

using JVNibKit::label;

// A button in parent whose taps run action on owner, held weakly.
template <typename Owner>
std::shared_ptr<ui::Button> button(ui::View& parent, ui::Rect frame, const std::string& title,
                                   const std::shared_ptr<Owner>& owner, void (Owner::*action)()) {
    // Owner is deduced from the pointer and from the method alike, so action must be declared in
    // the owner's own class; a method inherited from a base has another type and would not
    // compile.
    auto made = std::make_shared<ui::Button>(frame);
    made->setTitle(title);
    // The owner is often the parent itself or holds it, so a strong pointer in the action would
    // close a cycle from view to button and back.
    JVActions::connect(*made, owner, action);
    parent.addSubview(made);
    return made;
}

}  // namespace

void JVWalletNibs::install() {
    // Inside this class the plain name means the static function, not the view class. That is why
    // the type is written with a leading :: wherever it is meant.
    ui::SceneFactory::registerNib("JVSuCouponSubView", [] { return JVSuCouponSubView(); });
    ui::SceneFactory::registerNib("JVSuCouponSubViewCol", [] { return JVSuCouponSubViewCol(); });
    ui::SceneFactory::registerNib("JVSuBillCell", [] { return JVSuBillCell(); });
    ui::SceneFactory::registerNib("JVSuCouponCell", [] { return JVSuCouponCell(); });
    ui::SceneFactory::registerNib("JVSuMyCouponCell", [] { return JVSuMyCouponCell(); });
    // A scene's maker returns only the controller; the views come later, when a function such as
    // JVSuBillVC below is called with it.
    ui::SceneFactory::registerScene("JVSuTabBarVC", "JVSuBillVC", [] { return std::make_shared<::JVSuBillVC>(); });
    ui::SceneFactory::registerScene("JVSuTabBarVC", "JVSuCouponVC", [] { return std::make_shared<::JVSuCouponVC>(); });
    ui::SceneFactory::registerScene("JVSuTabBarVC", "JVSuMyCouponVC",
                                    [] { return std::make_shared<::JVSuMyCouponVC>(); });
}

std::shared_ptr<::JVSuCouponSubView> JVWalletNibs::JVSuCouponSubView() {
    auto view = std::make_shared<::JVSuCouponSubView>();
    // The frames below are laid out for this 300 by 250 box: the list covers y 50 to 180 and the
    // claim button 194 to 234, which leaves 16 points beneath it.
    view->setFrame({0, 0, 300, 250});
    view->setBackgroundColor(ui::Color::white());
    view->layer().cornerRadius = 10;
    // Cuts the subviews off at the rounded corners too, which the radius alone would not do.
    view->setClipsToBounds(true);
    label(*view, {50, 0, 200, 46}, "选择领取小号", ui::Font::boldSystemFont(16), kText, ui::TextAlignment::Center);
    // Here view is both parent and owner, the case in which the weak hold of the action matters.
    // The button ends at x 294, 6 points from the box's right edge.
    view->closeBtn = button(*view, {244, 7, 50, 32}, "关闭", view, &::JVSuCouponSubView::doClose);
    view->closeBtn->setTitleColor(ui::Color::rgb(153, 153, 153));
    view->closeBtn->titleLabel()->setFont(ui::Font::systemFont(13));
    // The width of 270 takes two cells of 125, the start width of JVSuCouponSubViewCol, with 20
    // points to spare; the height of 130 takes two rows of 50 with 30 to spare.
    view->collectionView = std::make_shared<ui::CollectionView>(ui::Rect{15, 50, 270, 130},
                                                                std::make_shared<ui::CollectionViewFlowLayout>());
    view->collectionView->setBackgroundColor(ui::Color::clear());
    view->addSubview(view->collectionView);
    view->getBtn = button(*view, {20, 194, 260, 40}, "领取", view, &::JVSuCouponSubView::doGet);
    view->getBtn->setBackgroundColor(kBlue);
    view->getBtn->setTitleColor(ui::Color::white());
    view->getBtn->titleLabel()->setFont(ui::Font::boldSystemFont(16));
    // Half of the height of 40, which makes the ends round; a new height needs a new radius.
    view->getBtn->layer().cornerRadius = 20;
    view->getBtn->setClipsToBounds(true);
    // Comes after the three outlets are set, so that the view's own setup can use them.
    view->awakeFromNib();
    return view;
}

std::shared_ptr<::JVSuCouponSubViewCol> JVWalletNibs::JVSuCouponSubViewCol() {
    auto cell = std::make_shared<::JVSuCouponSubViewCol>(ui::Rect{0, 0, 125, 50});
    // Fills the whole cell, so its border is the outline of the choice.
    cell->subL = label(*cell->contentView(), {0, 0, 125, 50}, "", ui::Font::systemFont(14), ui::Color::rgb(85, 85, 85),
                       ui::TextAlignment::Center);
    cell->subL->layer().borderWidth = 1;
    cell->subL->layer().cornerRadius = 4;
    // A small mark in the top right corner: 85 + 40 ends at the cell's edge of 125. It is added
    // after subL and so lies above it.
    cell->statusL = label(*cell->contentView(), {85, 0, 40, 18}, "", ui::Font::systemFont(11), ui::Color::lightGray(),
                          ui::TextAlignment::Center);
    cell->statusL->layer().borderWidth = 1;
    cell->awakeFromNib();
    return cell;
}

std::shared_ptr<::JVSuBillCell> JVWalletNibs::JVSuBillCell() {
    auto cell = std::make_shared<::JVSuBillCell>();
    cell->setFrame({0, 0, 320, 45});
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    cell->setBackgroundColor(ui::Color::white());
    ui::View& content = *cell->contentView();
    cell->timeL = label(content, {12, 0, 150, 45}, "", ui::Font::systemFont(12), kGrey);
    cell->extL = label(content, {170, 0, 100, 45}, "", ui::Font::systemFont(13), kText);
    // Right-aligned and ending at x 308, the same place where the line below ends, 12 points from
    // the edge of a row 320 wide.
    cell->numL = label(content, {208, 0, 100, 45}, "", ui::Font::boldSystemFont(14), kBlue, ui::TextAlignment::Right);
    // One point high at y 44, the last point of the row of 45. It has no outlet, so the tag is the
    // way to find it again when the row changes size.
    auto line = std::make_shared<ui::View>(ui::Rect{12, 44, 296, 1});
    line->setBackgroundColor(ui::Color::fromHex("#F0F0F0"));
    line->setTag(::JVSuBillCell::kLineTag);
    content.addSubview(line);
    return cell;
}

std::shared_ptr<::JVSuCouponCell> JVWalletNibs::JVSuCouponCell() {
    auto cell = std::make_shared<::JVSuCouponCell>();
    cell->setFrame({0, 0, 320, 110});
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    // Clear, so the list's background shows around the picture. The picture covers y 8 to 102 of
    // the 110, which puts 16 points between the pictures of two neighbouring rows.
    cell->setBackgroundColor(ui::Color::clear());
    ui::View& content = *cell->contentView();
    cell->bgPic = std::make_shared<ui::ImageView>(ui::Rect{16, 8, 288, 94});
    // Added before the labels, since later subviews lie above earlier ones and the picture would
    // otherwise cover the texts.
    content.addSubview(cell->bgPic);
    cell->moneyL = label(content, {36, 18, 80, 44}, "", ui::Font::boldSystemFont(30), kBlue);
    cell->manL = label(content, {36, 62, 80, 22}, "", ui::Font::systemFont(12), kGrey);
    // The right column runs from x 145 to 295, 9 points inside the picture's right edge at 304.
    cell->showL = label(content, {145, 28, 150, 22}, "", ui::Font::systemFont(13), kText);
    cell->timeL = label(content, {145, 56, 150, 22}, "", ui::Font::systemFont(11), kGrey);
    cell->awakeFromNib();
    return cell;
}

std::shared_ptr<::JVSuMyCouponCell> JVWalletNibs::JVSuMyCouponCell() {
    auto cell = std::make_shared<::JVSuMyCouponCell>();
    cell->setFrame({0, 0, 320, 100});
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    cell->setBackgroundColor(ui::Color::clear());
    ui::View& content = *cell->contentView();
    // The picture is 84 high in a row of 100, again with 8 points free above and below.
    cell->bgPic = std::make_shared<ui::ImageView>(ui::Rect{16, 8, 288, 84});
    content.addSubview(cell->bgPic);
    const ui::Color white = ui::Color::white();
    // The left column starts at the picture's own edge, x 16, and is 110 wide, so amount and
    // condition are centred on x 71. White text needs the picture behind it to be readable, as the
    // row itself is clear.
    cell->moneyL = label(content, {16, 22, 110, 36}, "", ui::Font::boldSystemFont(28), white, ui::TextAlignment::Center);
    cell->manL = label(content, {16, 58, 110, 20}, "", ui::Font::systemFont(12), white, ui::TextAlignment::Center);
    cell->showL = label(content, {146, 18, 150, 22}, "", ui::Font::boldSystemFont(15), kText);
    // The three lines cover y 18 to 40, 42 to 60 and 62 to 80, with 2 points between them; a
    // larger font or height has to move the lines below it.
    cell->nameL = label(content, {146, 42, 150, 18}, "", ui::Font::systemFont(12), kGrey);
    cell->timeL = label(content, {146, 62, 150, 18}, "", ui::Font::systemFont(12), kGrey);
    cell->awakeFromNib();
    return cell;
}

void JVWalletNibs::JVSuCouponVC(::JVSuCouponVC& owner) {
    // root is used below without a test, so the controller must have its view before this is
    // called.
    auto root = owner.view();
    // The owner must already be held by a shared pointer, as the registered makers do, so this
    // cannot run from the controller's constructor. The strong pointer lives only as long as this
    // call; the buttons keep a weak one.
    auto self = std::static_pointer_cast<::JVSuCouponVC>(owner.shared_from_this());
    owner.tipL = label(*root, {16, 12, 300, 44}, "领取后在本游戏充值时可抵扣现金", ui::Font::systemFont(13), kGrey);
    owner.allBtn = button(*root, {0, 16, 100, 36}, "一键领取", self, &::JVSuCouponVC::getAllCoupons);
    owner.allBtn->setBackgroundColor(kBlue);
    owner.allBtn->setTitleColor(ui::Color::white());
    owner.allBtn->titleLabel()->setFont(ui::Font::boldSystemFont(14));
    // Half of the height of 36, for round ends.
    owner.allBtn->layer().cornerRadius = 18;
    owner.allBtn->setClipsToBounds(true);
    owner.boxBtn = button(*root, {0, 0, 240, 40}, "去盒子领取更多福利 >", self, &::JVSuCouponVC::goToBox);
    owner.boxBtn->setTitleColor(kBlue);
    owner.boxBtn->titleLabel()->setFont(ui::Font::systemFont(14));
}

void JVWalletNibs::JVSuBillVC(::JVSuBillVC& owner) {
    auto root = owner.view();
    // The helper for buttons takes only methods without parameters, while doTypeBtnClick needs the
    // tapped button; the tabs are therefore bound by hand, with the same weak hold.
    std::weak_ptr<::JVSuBillVC> weak = std::static_pointer_cast<::JVSuBillVC>(owner.shared_from_this());
    // Captures by reference, which is fine because it is called only within this function; the
    // action inside copies weak, as it lives on with the button.
    auto tab = [&](const char* title) {
        auto made = std::make_shared<ui::Button>(ui::Rect{0, 0, 160, 44});
        made->setTitle(title);
        made->setTitleColor(kGrey);
        // Blue shows only in the selected state. Neither tab is selected here, so both start grey
        // until the controller chooses one.
        made->setTitleColor(kBlue, ui::kControlStateSelected);
        made->titleLabel()->setFont(ui::Font::systemFont(15));
        made->setBackgroundColor(ui::Color::white());
        made->addTarget(
            [weak](ui::Control& sender) {
                if (auto self = weak.lock()) self->doTypeBtnClick(static_cast<ui::Button&>(sender));
            },
            ui::kControlEventTouchUpInside);
        root->addSubview(made);
        return made;
    };
    // Both tabs run the same action, which tells them apart by the button passed to it.
    owner.oneBtn = tab("获得记录");
    owner.twoBtn = tab("消费记录");
    // Its 3 points from y 41 end at 44, the lower edge of the tabs; added after them, it lies
    // above their white backgrounds.
    owner.indicator = std::make_shared<ui::View>(ui::Rect{0, 41, 30, 3});
    owner.indicator->setBackgroundColor(kBlue);
    root->addSubview(owner.indicator);
    // Starts 6 points below the tabs and leaves 16 points on either side of a screen 320 wide.
    owner.bgView = std::make_shared<ui::View>(ui::Rect{16, 50, 288, 30});
    owner.bgView->setBackgroundColor(ui::Color::white());
    owner.bgView->layer().cornerRadius = 4;
    root->addSubview(owner.bgView);
    // Placed in bgView's coordinates, not the screen's: it ends at 278, 10 points inside the box's
    // width of 288.
    owner.showL = label(*owner.bgView, {158, 0, 120, 30}, "", ui::Font::systemFont(12), kGrey, ui::TextAlignment::Right);
}
