/*
 * Builds the views of the welfare pages in code: four table cells and the contents of two screens,
 * with install registering the cells and four screens by name. The cells are made whole on
 * request, while a registered screen is only constructed, and the functions taking an owner add
 * its views afterwards. Small helpers give cards, toggles and tables a common look. Many views are
 * created without a frame or with a provisional one, so they still need a layout by their owner.
 * Buttons are connected here to methods of the cell or screen that holds them.
 */
#include "channel/accountcentre/JVSuWelfareNibs.h"

#include "channel/accountcentre/JVActivityCell.h"
#include "channel/accountcentre/JVGiftCell.h"
#include "channel/accountcentre/JVGiftVC.h"
#include "channel/accountcentre/JVServerCell.h"
#include "channel/accountcentre/JVServerVC.h"
#include "channel/accountcentre/JVSuWelfareVC.h"
#include "channel/accountcentre/JVWelfareVC.h"
#include "channel/accountcentre/JVWelfareVipCell.h"
#include "channel/base/JVActions.h"
#include "channel/base/JVImage.h"
#include "channel/base/JVNibKit.h"
#include "channel/base/JVShowLabel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/SceneFactory.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"

namespace {

const ui::Color kText = ui::Color::fromHex("#333333");
const ui::Color kGrey = ui::Color::fromHex("#999999");
const ui::Color kPurple = ui::Color::fromHex("#6137E7");

using JVNibKit::label;

// A white card with a title at its top left.
std::shared_ptr<ui::View> card(ui::View& parent, const std::string& title) {
    // 16 on the left plus 343 leaves 16 on the right of a page 375 wide. The cards of one screen
    // start in this same rectangle, one over the other, so y and height still have to be set. The
    // title ends at 12 + 22 = 34, and content must start below that.
    auto made = std::make_shared<ui::View>(ui::Rect{16, 0, 343, 120});
    made->setBackgroundColor(ui::Color::white());
    made->layer().cornerRadius = 10;
    parent.addSubview(made);
    label(*made, {16, 12, 200, 22}, title, ui::Font::systemFont(16, ui::FontWeight::Semibold), kText);
    return made;
}

// The expand / collapse toggle of a card: "展开" when folded, "收起" when open.
std::shared_ptr<ui::Button> toggle(ui::View& parent) {
    // Both titles are set here, so flipping the selected state is enough to change the text. The
    // button starts in the corner of its card and needs a place before it is shown.
    auto made = std::make_shared<ui::Button>(ui::Rect{0, 0, 80, 28});
    made->setTitle("展开");
    made->setTitle("收起", ui::kControlStateSelected);
    made->setTitleColor(kPurple);
    made->titleLabel()->setFont(ui::Font::systemFont(13));
    parent.addSubview(made);
    return made;
}

std::shared_ptr<ui::TableView> plainTable(ui::View& parent) {
    auto table = std::make_shared<ui::TableView>();
    table->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
    table->setShowsVerticalScrollIndicator(false);
    // The table lies in a page that scrolls already, so its own scrolling is off. It must then get
    // the full height of its rows, as those beyond its frame could not be reached.
    table->setScrollEnabled(false);
    table->setBackgroundColor(ui::Color::clear());
    parent.addSubview(table);
    return table;
}

}  // namespace

void JVSuWelfareNibs::install() {
    // Here the bare names mean the building functions below, and the leading :: picks the classes
    // of the same name. The screens share one storyboard name, so each identifier has to be unique
    // within it.
    ui::SceneFactory::registerNib("JVWelfareVipCell", [] { return JVWelfareVipCell(); });
    ui::SceneFactory::registerNib("JVActivityCell", [] { return JVActivityCell(); });
    ui::SceneFactory::registerNib("JVGiftCell", [] { return JVGiftCell(); });
    ui::SceneFactory::registerNib("JVServerCell", [] { return JVServerCell(); });
    ui::SceneFactory::registerScene("JVSuTabBarVC", "JVSuWelfareVC", [] { return std::make_shared<::JVSuWelfareVC>(); });
    ui::SceneFactory::registerScene("JVSuTabBarVC", "JVWelfareVC", [] { return std::make_shared<::JVWelfareVC>(); });
    ui::SceneFactory::registerScene("JVSuTabBarVC", "JVGiftVC", [] { return std::make_shared<::JVGiftVC>(); });
    ui::SceneFactory::registerScene("JVSuTabBarVC", "JVServerVC", [] { return std::make_shared<::JVServerVC>(); });
}

std::shared_ptr<::JVWelfareVipCell> JVSuWelfareNibs::JVWelfareVipCell() {
    auto cell = std::make_shared<::JVWelfareVipCell>();
    cell->setFrame({0, 0, 311, 44});
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    cell->setBackgroundColor(ui::Color::clear());
    ui::View& content = *cell->contentView();
    // The two columns fill the width of 311: 154, a gap of 2, then 155. The labels are 42 high,
    // leaving 1 free above and below in a row of 44. They are marked by tags instead of being
    // stored in fields here.
    auto level = label(content, {0, 1, 154, 42}, "", ui::Font::systemFont(16), kText, ui::TextAlignment::Center);
    level->setTag(::JVWelfareVipCell::kLevelTag);
    auto amount = label(content, {156, 1, 155, 42}, "", ui::Font::systemFont(16), kText, ui::TextAlignment::Center);
    amount->setTag(::JVWelfareVipCell::kAmountTag);
    return cell;
}

std::shared_ptr<::JVActivityCell> JVSuWelfareNibs::JVActivityCell() {
    auto cell = std::make_shared<::JVActivityCell>();
    cell->setFrame({0, 0, 375, 216});
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    cell->setBackgroundColor(ui::Color::clear());
    cell->bgView = std::make_shared<ui::View>();
    cell->bgView->setBackgroundColor(ui::Color::white());
    // Picture and labels go into bgView, not straight into the content view, so they move with the
    // white panel and their frames count from its corner.
    cell->contentView()->addSubview(cell->bgView);
    cell->picView = std::make_shared<ui::ImageView>();
    cell->picView->setBackgroundColor(ui::Color::fromHex("#EEF0F5"));
    // Aspect fill enlarges the picture until it covers the view and lets the rest stick out, so
    // clipping is needed to keep it inside the frame.
    cell->picView->setContentMode(ui::ContentMode::ScaleAspectFill);
    cell->picView->setClipsToBounds(true);
    cell->bgView->addSubview(cell->picView);
    cell->tagL = label(*cell->bgView, {}, "", ui::Font::systemFont(12), ui::Color::white(), ui::TextAlignment::Center);
    cell->tagL->layer().cornerRadius = 4;
    cell->tagL->setClipsToBounds(true);
    cell->nameL = label(*cell->bgView, {}, "", ui::Font::systemFont(15, ui::FontWeight::Medium), kText);
    cell->timeL = label(*cell->bgView, {}, "", ui::Font::systemFont(12), kGrey);
    return cell;
}

std::shared_ptr<::JVGiftCell> JVSuWelfareNibs::JVGiftCell() {
    auto cell = std::make_shared<::JVGiftCell>();
    cell->setFrame({0, 0, 343, 120});
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    cell->setBackgroundColor(ui::Color::clear());
    ui::View& content = *cell->contentView();
    cell->nameL = label(content, {}, "", ui::Font::systemFont(15, ui::FontWeight::Medium), kText);
    cell->showL = label(content, {}, "", ui::Font::systemFont(13), ui::Color::fromHex("#666666"));
    cell->showL->setNumberOfLines(2);
    cell->timeL = label(content, {}, "", ui::Font::systemFont(12), kGrey);
    cell->timeL->setNumberOfLines(2);
    cell->btn = std::make_shared<ui::Button>();
    cell->btn->setTitleColor(ui::Color::white());
    cell->btn->titleLabel()->setFont(ui::Font::systemFont(14));
    cell->btn->layer().cornerRadius = 15;
    cell->btn->setClipsToBounds(true);
    content.addSubview(cell->btn);
    JVActions::connect(*cell->btn, cell, &::JVGiftCell::doBtnClick);
    // The divider takes the last unit of the 120 high cell, from 119 to 120, and runs from 16 to
    // 327, leaving 16 free on both sides of 343. It is tagged because no field keeps it.
    auto line = std::make_shared<ui::View>(ui::Rect{16, 119, 311, 1});
    line->setBackgroundColor(ui::Color::fromHex("#F0F0F0"));
    line->setTag(::JVGiftCell::kLineTag);
    content.addSubview(line);
    return cell;
}

std::shared_ptr<::JVServerCell> JVSuWelfareNibs::JVServerCell() {
    auto cell = std::make_shared<::JVServerCell>();
    cell->setFrame({0, 0, 375, 44});
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    cell->setBackgroundColor(ui::Color::clear());
    ui::View& content = *cell->contentView();
    cell->pointIcon = std::make_shared<ui::ImageView>(JVImage::sdkImageNamed("jv_tab_serverPoint.png"));
    content.addSubview(cell->pointIcon);
    cell->serverL = label(content, {}, "", ui::Font::systemFont(15, ui::FontWeight::Medium), kText);
    cell->timeL = label(content, {}, "", ui::Font::systemFont(13), ui::Color::fromHex("#666666"));
    cell->statusL = label(content, {}, "", ui::Font::systemFont(12), ui::Color::white(), ui::TextAlignment::Center);
    cell->statusL->layer().cornerRadius = 12;
    cell->statusL->setClipsToBounds(true);
    // The cell is made in code, so awakeFromNib is called by hand, and last, when the outlets
    // above are set.
    cell->awakeFromNib();
    return cell;
}

void JVSuWelfareNibs::JVWelfareVC(::JVWelfareVC& owner) {
    // shared_from_this works only when a shared pointer already owns the screen, so this cannot
    // run from its constructor. The connections below take that pointer as their target.
    auto self = std::static_pointer_cast<::JVWelfareVC>(owner.shared_from_this());
    owner.scrollView = std::make_shared<ui::ScrollView>(owner.view()->bounds());
    owner.scrollView->setShowsVerticalScrollIndicator(false);
    owner.scrollView->setBackgroundColor(ui::Color::clear());
    owner.view()->addSubview(owner.scrollView);
    ui::View& content = *owner.scrollView;

    owner.fanliView = card(content, "充值返利");
    owner.fanliL = label(*owner.fanliView, {}, "", ui::Font::systemFont(14), ui::Color::fromHex("#666666"));
    owner.fanliL->setNumberOfLines(0);
    owner.fanliBtn = std::make_shared<ui::Button>();
    owner.fanliBtn->setTitle("联系客服");
    owner.fanliBtn->setTitleColor(ui::Color::fromHex("#4816CA"));
    owner.fanliBtn->titleLabel()->setFont(ui::Font::systemFont(13));
    owner.fanliBtn->layer().borderWidth = 1;
    owner.fanliBtn->layer().cornerRadius = 14;
    owner.fanliBtn->setAccessibilityIdentifier("JVWelfareVC.fanliBtn");
    owner.fanliView->addSubview(owner.fanliBtn);
    JVActions::connect(*owner.fanliBtn, self, &::JVWelfareVC::doFanliBtnClick);

    owner.vipView = card(content, "VIP等级");
    owner.tableView = plainTable(*owner.vipView);
    owner.vipBtn = toggle(*owner.vipView);
    owner.vipBtn->setHidden(true);
    owner.tableViewBottom = 40;
    JVActions::connect(*owner.vipBtn, self, &::JVWelfareVC::doVipBtnClick);

    owner.fuliView = card(content, "福利说明");
    owner.fuliL = std::make_shared<JVShowLabel>();
    owner.fuliL->setFont(ui::Font::systemFont(14));
    owner.fuliL->setTextColor(ui::Color::fromHex("#666666"));
    owner.fuliL->setNumberOfLines(0);
    // Clipping cuts off text that is taller than the label, so a folded label does not run over
    // the toggle below it.
    owner.fuliL->setClipsToBounds(true);
    owner.fuliView->addSubview(owner.fuliL);
    owner.fuliBtn = toggle(*owner.fuliView);
    owner.fuliBtn->setHidden(true);
    owner.fuliBottom = 40;
    JVActions::connect(*owner.fuliBtn, self, &::JVWelfareVC::showFuliOrClose);
}

void JVSuWelfareNibs::JVGiftVC(::JVGiftVC& owner) {
    auto self = std::static_pointer_cast<::JVGiftVC>(owner.shared_from_this());
    owner.scrollView = std::make_shared<ui::ScrollView>(owner.view()->bounds());
    owner.scrollView->setShowsVerticalScrollIndicator(false);
    owner.scrollView->setBackgroundColor(ui::Color::clear());
    owner.view()->addSubview(owner.scrollView);
    owner.giftView = std::make_shared<ui::View>();
    owner.giftView->setBackgroundColor(ui::Color::white());
    owner.scrollView->addSubview(owner.giftView);
    owner.btnsView = std::make_shared<ui::View>();
    owner.giftView->addSubview(owner.btnsView);
    const char* const kinds[] = {"新手礼包", "充值礼包", "VIP礼包"};
    for (int i = 0; i < 3; ++i) {
        auto kind = std::make_shared<ui::Button>();
        kind->setTitle(kinds[i]);
        // The tag follows the position in kinds: the third title, at i = 2, gets kFirstKindTag +
        // 2. The three buttons share doBtnClick, so the tag tells them apart, and reordering the
        // titles changes which tag each one has.
        kind->setTag(::JVGiftVC::kFirstKindTag + i);
        kind->setTitleColor(kText);
        kind->setTitleColor(ui::Color::white(), ui::kControlStateSelected);
        kind->titleLabel()->setFont(ui::Font::systemFont(14));
        kind->layer().cornerRadius = 15;
        kind->setClipsToBounds(true);
        owner.btnsView->addSubview(kind);
        JVActions::connect(*kind, self, &::JVGiftVC::doBtnClick);
        if (i == 0) {
            // The first kind starts selected; the list does not set its look.
            kind->setSelected(true);
            // The title turns white in the selected state and the panel behind is white too, so a
            // selected button also needs this background or its text could not be read.
            kind->setBackgroundColor(kPurple);
            owner.oneBtn = kind;
        }
    }
    owner.tableView = plainTable(*owner.giftView);
}
