/*
 * Builds in code the cells and screens that are otherwise looked up by nib or scene name.
 * install() registers a maker under each name. The two cell builders return a finished cell, while
 * the two screen builders take an existing controller, fill its root view and store the views it
 * needs in its outlets. Buttons are connected to the controller's or cell's own methods as they
 * are made. Frames are fixed numbers or derived from the root view's width at the time of
 * building.
 */
#include "channel/accountcentre/JVSuAccountNibs.h"

#include "channel/accountcentre/JVSuPtbVC.h"
#include "channel/accountcentre/JVSuSubNameVC.h"
#include "channel/accountcentre/JVSuSuNameCell.h"
#include "channel/accountcentre/JVUserMsgCell.h"
#include "channel/accountcentre/JVUserMsgVC.h"
#include "channel/base/JVActions.h"
#include "channel/base/JVImage.h"
#include "channel/base/JVNibKit.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/SceneFactory.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"

namespace {

const ui::Color kPurple = ui::Color::fromHex("#6137E7");
const ui::Color kText = ui::Color::rgb(51, 51, 51);
const ui::Color kGrey = ui::Color::fromHex("#999999");
const ui::Color kPage = ui::Color::fromHex("#F5F6FA");

using JVNibKit::label;

using JVNibKit::card;

std::shared_ptr<ui::ImageView> avatar(ui::View& parent, ui::Rect frame) {
    auto made = std::make_shared<ui::ImageView>(frame);
    made->setContentMode(ui::ContentMode::ScaleAspectFill);
    // Half the width makes a circle only for a square frame: 50 by 50 gets a radius of 25. The
    // clipping below is what cuts the picture to that shape.
    made->layer().cornerRadius = frame.width() / 2;
    made->setClipsToBounds(true);
    parent.addSubview(made);
    return made;
}

// A wide button: filled purple, or outlined.
std::shared_ptr<ui::Button> wideButton(ui::View& parent, ui::Rect frame, const std::string& title, bool filled) {
    // A radius of half the height gives fully rounded ends, such as 22 for a height of 44.
    auto made = JVNibKit::accentButton(parent, frame, title, kPurple, filled, ui::Font::systemFont(16),
                                       frame.height() / 2);
    // The outlined kind gets a white fill, so that the grey page behind it does not show through.
    if (!filled) made->setBackgroundColor(ui::Color::white());
    return made;
}

// One pay way of the recharge screen: its icon and name, the check mark at the
// right and a clear button over the whole panel.
void payWay(ui::View& panel, const char* icon, const std::string& name, const char* mark,
            std::shared_ptr<ui::ImageView>& markView, std::shared_ptr<ui::Button>& button) {
    // The numbers suit a panel 50 high: the icon has 12 + 26 + 12 and the check mark 15 + 20 + 15,
    // so both sit in the middle.
    auto image = std::make_shared<ui::ImageView>(ui::Rect{15, 12, 26, 26});
    image->setImage(JVImage::sdkImageNamed(icon));
    panel.addSubview(image);
    label(panel, {52, 0, 160, panel.height()}, name, ui::Font::systemFont(15), kText);
    // The mark and the button are handed back through the reference parameters, so the caller's
    // outlets point at the very views shown.
    markView = std::make_shared<ui::ImageView>(ui::Rect{panel.width() - 37, 15, 20, 20});
    markView->setImage(JVImage::sdkImageNamed(mark));
    panel.addSubview(markView);
    // Added last, so that it lies over the icon, name and mark and a tap anywhere on the panel
    // reaches it.
    button = std::make_shared<ui::Button>(panel.bounds());
    panel.addSubview(button);
}

}  // namespace

// Must run before one of these names is asked of the scene factory.
void JVSuAccountNibs::install() {
    // Inside this class the bare name means the builder function, not the cell class; the class
    // itself needs the leading "::".
    ui::SceneFactory::registerNib("JVSuSuNameCell", [] { return JVSuSuNameCell(); });
    ui::SceneFactory::registerNib("JVUserMsgCell", [] { return JVUserMsgCell(); });
    // A scene maker only creates the controller. Its views are built by the overload-like function
    // of the same name that takes the owner.
    ui::SceneFactory::registerScene("JVSuTabBarVC", "JVSuSubNameVC", [] { return std::make_shared<::JVSuSubNameVC>(); });
    ui::SceneFactory::registerScene("JVSuTabBarVC", "JVUserMsgVC", [] { return std::make_shared<::JVUserMsgVC>(); });
    ui::SceneFactory::registerScene("JVSuTabBarVC", "JVSuPtbVC", [] { return std::make_shared<::JVSuPtbVC>(); });
}

std::shared_ptr<::JVSuSuNameCell> JVSuAccountNibs::JVSuSuNameCell() {
    auto cell = std::make_shared<::JVSuSuNameCell>();
    // The fixed frames below are drawn for a width of 375: the card takes 345 with 15 on either
    // side.
    cell->setFrame({0, 0, 375, ::JVSuSuNameCell::kCollapsedHeight});
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    cell->setBackgroundColor(ui::Color::clear());
    ui::View& content = *cell->contentView();
    cell->bgView = card(content, {15, 5, 345, 56});
    cell->bgView->layer().cornerRadius = 8;
    ui::View& box = *cell->bgView;
    cell->nameL = label(box, {15, 13, 200, 30}, "", ui::Font::boldSystemFont(15), kText);
    cell->lastL = label(box, {220, 19, 60, 18}, "最近登录", ui::Font::systemFont(11), ui::Color::white(),
                        ui::TextAlignment::Center);
    cell->lastL->setBackgroundColor(kPurple);
    // Half the height of 18 gives the badge round ends, and clipping makes its background follow
    // them.
    cell->lastL->layer().cornerRadius = 9;
    cell->lastL->setClipsToBounds(true);
    cell->btn = std::make_shared<ui::Button>(ui::Rect{305, 13, 30, 30});
    cell->btn->setImage(JVImage::sdkImageNamed(::JVSuSuNameCell::kArrowImage));
    JVActions::connect(*cell->btn, cell, &::JVSuSuNameCell::doBtnClick);
    box.addSubview(cell->btn);
    // This strip runs from 48 to 74 and so reaches below the card's 56. It starts hidden, matching
    // the collapsed height the cell is created with.
    cell->titlesView = std::make_shared<ui::View>(ui::Rect{15, 48, 315, 26});
    cell->titlesView->setHidden(true);
    box.addSubview(cell->titlesView);
    const ui::Font detail = ui::Font::systemFont(12);
    // Role, level and server share the strip's 315 as three columns of 105.
    cell->roleL = label(*cell->titlesView, {0, 0, 105, 26}, "", detail, kGrey);
    cell->levelL = label(*cell->titlesView, {105, 0, 105, 26}, "", detail, kGrey);
    cell->serverL = label(*cell->titlesView, {210, 0, 105, 26}, "", detail, kGrey);
    // The cell is made in code, so this is called by hand, and only after all the outlets above
    // are set.
    cell->awakeFromNib();
    return cell;
}

std::shared_ptr<::JVUserMsgCell> JVSuAccountNibs::JVUserMsgCell() {
    auto cell = std::make_shared<::JVUserMsgCell>();
    cell->setFrame({0, 0, 375, JVUserMsgVC::kRowHeight});
    cell->setBackgroundColor(ui::Color::white());
    ui::View& content = *cell->contentView();
    cell->iconView = avatar(content, {15, 19, 44, 44});
    cell->iconView->setImage(JVImage::sdkImageNamed("jv_user_msgIcon.png"));
    // Replaces the fill mode set by avatar(), so that the icon is shown whole and not cropped.
    cell->iconView->setContentMode(ui::ContentMode::ScaleAspectFit);
    // The dot spans 51 to 61 while the icon ends at 59, so it overlaps the icon's top right
    // corner. It is added later and therefore drawn above it.
    cell->pointView = std::make_shared<ui::View>(ui::Rect{51, 19, 10, 10});
    cell->pointView->setBackgroundColor(ui::Color::systemRed());
    cell->pointView->layer().cornerRadius = 5;
    content.addSubview(cell->pointView);
    cell->nameL = label(content, {71, 16, 160, 20}, "", ui::Font::boldSystemFont(15), kText);
    cell->timeL = label(content, {240, 16, 120, 20}, "", ui::Font::systemFont(12), kGrey, ui::TextAlignment::Right);
    cell->showL = label(content, {71, 42, 290, 20}, "", ui::Font::systemFont(13), ui::Color::rgb(102, 102, 102));
    // The line begins under the text at 71 and runs to the right edge, 71 + 304 = 375, on the last
    // point of the row.
    auto line = std::make_shared<ui::View>(ui::Rect{71, JVUserMsgVC::kRowHeight - 1, 304, 1});
    line->setBackgroundColor(ui::Color::fromHex("#F0F0F0"));
    // No outlet holds the line; the tag is the way to find it again.
    line->setTag(::JVUserMsgCell::kLineTag);
    content.addSubview(line);
    return cell;
}

void JVSuAccountNibs::JVSuSubNameVC(::JVSuSubNameVC& owner) {
    // The owner must already be held by a shared pointer, or shared_from_this() throws. The
    // builder can therefore not be called from the controller's constructor.
    auto self = std::static_pointer_cast<::JVSuSubNameVC>(owner.shared_from_this());
    auto root = owner.view();
    root->setBackgroundColor(kPage);
    const double width = root->bounds().width();
    owner.headerView = card(*root, {15, 12, width - 30, 80});
    owner.headerView->layer().cornerRadius = 10;
    owner.iconView = avatar(*owner.headerView, {15, 15, 50, 50});
    owner.nameL = label(*owner.headerView, {78, 16, width - 120, 24}, "", ui::Font::boldSystemFont(16), kText);
    label(*owner.headerView, {78, 42, width - 120, 20}, "点击小号可修改昵称",
          ui::Font::systemFont(12), kGrey);

    // The top of 102 is the header's 12 + 80 and a gap of 10.
    owner.tableView = std::make_shared<ui::TableView>(ui::Rect{0, 102, width, 400}, ui::TableView::Style::Plain);
    owner.tableView->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
    owner.tableView->setBackgroundColor(ui::Color::clear());
    owner.tableView->setTableFooterView(std::make_shared<ui::View>());
    // The controller serves as both data source and delegate, each through its own interface.
    owner.tableView->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
    owner.tableView->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
    root->addSubview(owner.tableView);

    owner.buttonsView = std::make_shared<ui::View>(ui::Rect{0, 0, width, 76});
    owner.buttonsView->setBackgroundColor(kPage);
    // Added after the table, so the buttons stay on top wherever the two overlap.
    root->addSubview(owner.buttonsView);
    // Two equal buttons with three gaps of 15: a width of 375 gives 165 each, the first from 15 to
    // 180 and the second from 195 to 360.
    const double half = (width - 45) / 2;
    auto add = wideButton(*owner.buttonsView, {15, 14, half, 44}, "添加小号", true);
    JVActions::connect(*add, self, &::JVSuSubNameVC::addSubName);
    auto logout = wideButton(*owner.buttonsView, {30 + half, 14, half, 44}, "退出登录", false);
    JVActions::connect(*logout, self, &::JVSuSubNameVC::doLogout);
}

void JVSuAccountNibs::JVSuPtbVC(::JVSuPtbVC& owner) {
    // As with the other screen, the owner must already be held by a shared pointer. The blocks
    // below are stacked by fixed tops: header 12 to 92, amounts 104 to 310, pay ways 352 to 462,
    // pay button 482 to 528. Changing one height means moving all that follow.
    auto self = std::static_pointer_cast<::JVSuPtbVC>(owner.shared_from_this());
    auto root = owner.view();
    root->setBackgroundColor(kPage);
    const double width = root->bounds().width();
    const double inner = width - 30;

    auto header = card(*root, {15, 12, inner, 80});
    header->layer().cornerRadius = 10;
    owner.iconView = avatar(*header, {15, 15, 50, 50});
    owner.nameL = label(*header, {78, 16, inner - 90, 24}, "", ui::Font::boldSystemFont(16), kText);
    label(*header, {78, 42, 80, 20}, "平台币余额：", ui::Font::systemFont(13), kGrey);
    owner.ptbL = label(*header, {158, 42, inner - 170, 20}, "", ui::Font::boldSystemFont(14), kPurple);

    owner.moneyView = card(*root, {15, 104, inner, 206});
    label(*owner.moneyView, {15, 10, 200, 24}, "选择充值金额", ui::Font::boldSystemFont(15), kText);
    owner.priceView = std::make_shared<ui::View>(ui::Rect{15, 42, inner - 30, 100});
    owner.moneyView->addSubview(owner.priceView);
    // Three columns with two gaps of 10: a root width of 375 leaves 315 here, so each button is
    // about 98.3 wide.
    const double cell = (owner.priceView->width() - 20) / 3;
    const char* const titles[] = {"10元", "30元", "50元", "100元", "500元", "1000元"};
    for (int i = 0; i < 6; ++i) {
        // Integer division picks the row before the step of 54 is applied. Index 4 lands in column
        // 1 of row 1, at about 108.3 across and 54 down; the two rows end at 98, within the view's
        // 100.
        auto price = std::make_shared<ui::Button>(ui::Rect{(i % 3) * (cell + 10), (i / 3) * 54.0, cell, 44});
        // The tag follows the position in titles, so reordering the titles changes which tag an
        // amount carries.
        price->setTag(::JVSuPtbVC::kFirstPriceTag + i);
        price->setTitle(titles[i]);
        price->setTitleColor(kText);
        price->titleLabel()->setFont(ui::Font::systemFont(15));
        price->layer().borderWidth = 1;
        price->layer().cornerRadius = 5;
        JVActions::connect(*price, self, &::JVSuPtbVC::doSelectedPriceBtn);
        owner.priceView->addSubview(price);
    }
    auto fieldBox = std::make_shared<ui::View>(ui::Rect{15, 150, inner - 30, 42});
    fieldBox->setBackgroundColor(kPage);
    fieldBox->layer().cornerRadius = 5;
    owner.moneyView->addSubview(fieldBox);
    // The box is inner - 30 wide, and taking off another 24 leaves a margin of 12 on both sides of
    // the text.
    owner.priceF = std::make_shared<ui::TextField>(ui::Rect{12, 0, inner - 54, 42});
    owner.priceF->setPlaceholder("请输入其他金额");
    owner.priceF->setFont(ui::Font::systemFont(15));
    owner.priceF->setDelegate(std::static_pointer_cast<ui::TextFieldDelegate>(self));
    fieldBox->addSubview(owner.priceF);

    label(*root, {15, 322, 200, 24}, "选择支付方式", ui::Font::boldSystemFont(15), kText);
    owner.aliView = card(*root, {15, 352, inner, 50});
    payWay(*owner.aliView, "qel_pay_alipayIcon.png", "支付宝", ::JVSuPtbVC::kSelectedMark, owner.alipayIcon,
           owner.alipayBtn);
    // Alipay starts out chosen. The flag and the mark picture are set separately, so they have to
    // agree: the selected mark goes with this flag, the normal mark with the unselected WeChat
    // button.
    owner.alipayBtn->setSelected(true);
    JVActions::connect(*owner.alipayBtn, self, &::JVSuPtbVC::payTypeBtnClick);
    owner.wxView = card(*root, {15, 412, inner, 50});
    payWay(*owner.wxView, "qel_pay_wxIcon.png", "微信支付", ::JVSuPtbVC::kNormalMark, owner.wxIcon, owner.wxBtn);
    // Both pay ways share one handler.
    JVActions::connect(*owner.wxBtn, self, &::JVSuPtbVC::payTypeBtnClick);

    owner.payBtn = wideButton(*root, {15, 482, inner, 46}, "立即充值", true);
    JVActions::connect(*owner.payBtn, self, &::JVSuPtbVC::doPay);
}
