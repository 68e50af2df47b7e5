/*
 * Lists the player's own vouchers under three status tabs. status holds the server's value for the
 * chosen tab and goes into the first-page and next-page requests as well as into each cell. A
 * tab's tag, less kFirstStatusTag, is its index in statusArr, which ties the button to that value.
 * btnClick moves the highlight, sets status and starts a new list, and the replies reach coupons
 * through appendRows.
 */
#include "channel/accountcentre/JVSuMyCouponVC.h"

#include "channel/accountcentre/JVSuMyCouponCell.h"
#include "channel/accountcentre/JVWalletAPI.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/SceneFactory.h"
#include "platform/ui/TableView.h"

namespace {

const ui::Color kSelected = ui::Color::fromHex("#4958A7");
constexpr double kLineHeight = 3;
constexpr double kLineWidth = 40;

}  // namespace

void JVSuMyCouponVC::viewDidLoad() {
    JVRefreshViewController::viewDidLoad();
    navTitleL->setText(kTitle);
    navTitleL->sizeToFit();
    // Set before the refresh below, which sends it; it matches the first tab, the one topView
    // marks as chosen.
    status = std::string("1");
    view()->addSubview(topView());
    const auto& table = tableView();
    table->setBackgroundColor(ui::Color::fromHex("#F5F5F5"));
    table->registerClass(
        [](ui::TableViewCell::Style, const std::string&) {
            return ui::SceneFactory::load<JVSuMyCouponCell>(JVSuMyCouponCell::kReuseIdentifier);
        },
        JVSuMyCouponCell::kReuseIdentifier);
    table->setRowHeight(100);
    tableViewDidTriggerHeaderRefresh();
}

void JVSuMyCouponVC::viewWillLayoutSubviews() {
    JVRefreshViewController::viewWillLayoutSubviews();
    // The content area starts below the navigation bar, so the bar sits at its top.
    const ui::Rect bounds = view()->bounds();
    // topView_ is used directly here, so viewDidLoad must have built the bar before the first
    // layout.
    topView_->setFrame({0, 0, bounds.width(), kBarHeight});
    const double width = bounds.width() / 3;
    // The bar was built with the width the view had at load, so the tabs are spread again over the
    // current one. At 360 each is 120 wide, and they start at 0, 120 and 240.
    for (size_t i = 0; i < statusArr.size(); ++i) {
        if (auto button = topView_->viewWithTag(kFirstStatusTag + static_cast<int>(i)))
            button->setFrame({static_cast<double>(i) * width, 0, width, kBarHeight});
    }
    // Comes after the buttons have their new frames, because the line takes its centre from the
    // chosen one: 60 for the first tab at a width of 360, 300 for the third.
    if (auto line = indicator.lock(); line && nowBtn.lock()) line->setCenterX(nowBtn.lock()->centerX());
    tableView()->setFrame({0, topView_->bottom(), bounds.width(), std::max(0.0, bounds.height() - topView_->bottom())});
}

const std::shared_ptr<ui::View>& JVSuMyCouponVC::topView() {
    if (topView_) return topView_;
    const double viewWidth = view()->bounds().width();
    topView_ = std::make_shared<ui::View>(ui::Rect{0, 0, viewWidth, kBarHeight});
    topView_->setBackgroundColor(ui::Color::white());
    auto line = std::make_shared<ui::View>(ui::Rect{0, kBarHeight - kLineHeight, kLineWidth, kLineHeight});
    line->setBackgroundColor(kSelected);
    // The member does not own the line; the local pointer keeps it alive until the bar takes it as
    // a subview at the end.
    indicator = line;
    // The order must follow the titles below: the third tab, "不可用", has index 2 and so asks for
    // status "0".
    statusArr = {"1", "2", "0"};
    const char* const titles[] = {"可用", "已使用", "不可用"};
    const double width = viewWidth / 3;
    // The screen holds the bar, and the bar its buttons and their handlers, so a strong reference
    // in a handler would close a cycle.
    std::weak_ptr<JVSuMyCouponVC> weak = std::static_pointer_cast<JVSuMyCouponVC>(shared_from_this());
    for (int i = 0; i < 3; ++i) {
        auto button = std::make_shared<ui::Button>(ui::Rect{i * width, 0, width, kBarHeight});
        button->setTag(kFirstStatusTag + i);
        button->setTitle(titles[i]);
        button->setTitleColor(ui::Color::fromHex("#959697"));
        // The chosen tab is the disabled one: that gives it the selected colour and also stops it
        // from being tapped again.
        button->setTitleColor(kSelected, ui::kControlStateDisabled);
        button->titleLabel()->setFont(ui::Font::systemFont(15));
        button->titleLabel()->sizeToFit();
        button->addTarget(
            [weak](ui::Control& sender) {
                if (auto screen = weak.lock()) screen->btnClick(static_cast<ui::Button&>(sender));
            },
            ui::kControlEventTouchUpInside);
        topView_->addSubview(button);
        if (i == 0) {
            button->setEnabled(false);
            button->titleLabel()->setFont(ui::Font::systemFont(16));
            line->setCenterX(button->centerX());
            nowBtn = button;
        }
    }
    topView_->addSubview(line);
    return topView_;
}

void JVSuMyCouponVC::btnClick(ui::Button& sender) {
    auto previous = nowBtn.lock();
    // A call for the tab already chosen neither changes the highlight nor starts the list again.
    if (previous.get() == &sender) return;
    auto tapped = std::static_pointer_cast<ui::Button>(sender.shared_from_this());
    tapped->setEnabled(false);
    if (previous) previous->setEnabled(true);
    auto line = indicator.lock();
    ui::View::animate(0.25, [&] {
        tapped->titleLabel()->setFont(ui::Font::systemFont(16));
        if (previous) previous->titleLabel()->setFont(ui::Font::systemFont(15));
        if (line) line->setCenterX(tapped->centerX());
    });
    nowBtn = tapped;
    // A tag below kFirstStatusTag turns into a huge index, so the one comparison below covers both
    // ends; a tag out of range leaves status as it was.
    const size_t index = static_cast<size_t>(tapped->tag() - kFirstStatusTag);
    if (index < statusArr.size()) status = statusArr[index];
    // Comes after status is set, so that requests for the new list carry the tapped tab's value.
    startNewList();
}

void JVSuMyCouponVC::tableViewDidTriggerHeaderRefresh() { requestFirstPage(JVWalletAPI::myCoupons(status)); }

// Sends the same status as the first page, so further rows belong to the tab shown.
void JVSuMyCouponVC::tableViewDidTriggerFooterRefresh() { requestNextPage(JVWalletAPI::myCoupons(status)); }

void JVSuMyCouponVC::removeAllRows() { coupons.clear(); }

void JVSuMyCouponVC::appendRows(const base::Value& rows) {
    for (auto& model : JVSuCouponModel::modelsWithArray(&rows)) coupons.push_back(std::move(model));
}

long JVSuMyCouponVC::numberOfRowsInSection(ui::TableView&, long) { return static_cast<long>(coupons.size()); }

std::shared_ptr<ui::TableViewCell> JVSuMyCouponVC::cellForRowAtIndexPath(ui::TableView& table,
                                                                        const ui::IndexPath& indexPath) {
    auto cell = std::static_pointer_cast<JVSuMyCouponCell>(
        table.dequeueReusableCell(JVSuMyCouponCell::kReuseIdentifier, indexPath));
    cell->setModel(coupons[static_cast<size_t>(indexPath.row)]);
    // The card's look comes from the tab and not from the row, since the model carries no status
    // of its own. It is set each time because a reused cell may still show another tab's card.
    cell->setStatus(status);
    return cell;
}
