/*
 * Shows the claimable vouchers and claims them for the sub-account id kept in ShareVale. The list
 * request fills coupons through appendRows, and the table reads its count, heights and cells from
 * there. A tap on a row or getAllCoupons goes through the same claim_, and tell turns the answer
 * into a toast plus the change to the list. A single claim marks its model and folds the row,
 * while a claim of the whole game empties coupons.
 */
#include "channel/accountcentre/JVSuCouponVC.h"

#include "channel/accountcentre/JVSuCouponCell.h"
#include "channel/accountcentre/JVSuMyCouponVC.h"
#include "channel/accountcentre/JVWalletAPI.h"
#include "channel/accountcentre/JVWalletNibs.h"
#include "channel/base/HVJMessage.h"
#include "channel/base/JVExternalURL.h"
#include "channel/base/ShareVale.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/SceneFactory.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"

namespace {

// The answer to a claim for the screen, held weakly: the server's word as a toast
// on a refusal or failure; on a claim the claimed toast, then claimed runs. A claim
// lost on its way may still have been taken: the list is asked for again.
JVSuCouponClaim::Done tell(const std::shared_ptr<JVSuCouponVC>& screen, std::function<void(JVSuCouponVC&)> claimed) {
    // The claim outlives this call, so the answer holds the screen weakly and does not keep a
    // closed one alive. Once locked, self keeps the screen in being until claimed has run.
    std::weak_ptr<JVSuCouponVC> weak = screen;
    return [weak, claimed = std::move(claimed)](JVSuCouponClaim::Outcome outcome,
                                                const std::optional<std::string>& message) {
        auto self = weak.lock();
        if (!self) return;
        if (outcome != JVSuCouponClaim::Outcome::Claimed) {
            HVJMessage::showMessage(message, self->view());
            if (outcome == JVSuCouponClaim::Outcome::Failed) self->tableViewDidTriggerHeaderRefresh();
            return;
        }
        HVJMessage::showMessage(std::string(JVSuCouponVC::kClaimed), self->view());
        claimed(*self);
    };
}

}  // namespace

std::shared_ptr<JVSuCouponVC> JVSuCouponVC::self() {
    return std::static_pointer_cast<JVSuCouponVC>(shared_from_this());
}

void JVSuCouponVC::loadView() {
    JVRefreshViewController::loadView();
    JVWalletNibs::JVSuCouponVC(*this);
}

void JVSuCouponVC::viewDidLoad() {
    JVRefreshViewController::viewDidLoad();
    navTitleL->setText(kTitle);
    navTitleL->sizeToFit();
    // The button sits in a plain view of its own size, 80 by 25, and that view is what the bar
    // item carries.
    auto holder = std::make_shared<ui::View>(navBtn()->bounds());
    holder->addSubview(navBtn());
    navigationItem()->setRightBarButtonItem(std::make_shared<ui::BarButtonItem>(holder));
    const auto& table = tableView();
    table->setBackgroundColor(ui::Color::fromHex("#F5F5F5"));
    table->registerClass(
        [](ui::TableViewCell::Style, const std::string&) {
            return ui::SceneFactory::load<JVSuCouponCell>(JVSuCouponCell::kReuseIdentifier);
        },
        JVSuCouponCell::kReuseIdentifier);
    // Asked for last, when the cell class is registered and the table can dequeue rows for the
    // reply.
    tableViewDidTriggerHeaderRefresh();
}

void JVSuCouponVC::viewWillLayoutSubviews() {
    JVRefreshViewController::viewWillLayoutSubviews();
    // The content starts below the navigation bar; the scene's own controls take
    // the bands above and below the list, deeper at the bottom over a home indicator.
    auto key = ui::Application::shared().keyWindow();
    // Without a key window the shallower bottom band is used.
    const bool homeIndicator = key && key->safeAreaInsets().bottom > 0;
    const double top = 67;
    const double bottom = homeIndicator ? 106 : 72;
    const ui::Rect bounds = view()->bounds();
    // In a view of 375 by 600 without a home indicator the list starts at 67 and is 600 - 67 - 72
    // = 461 high; with one it is 600 - 67 - 106 = 427. The floor of 0 keeps a very small view from
    // giving a negative height.
    tableView()->setFrame({0, top, bounds.width(), std::max(0.0, bounds.height() - top - bottom)});
    // The tip leaves 148 for the button beside it: at a width of 375 it runs from 16 to 243, and
    // the button from 259 to 359, so there are gaps of 16 between them and at the right edge.
    tipL->setFrame({16, 12, std::max(0.0, bounds.width() - 148), 44});
    allBtn->setFrame({bounds.width() - 116, 16, 100, 36});
    // Measured from the top of the bottom band: at a height of 600 the button starts at 544
    // without a home indicator and at 510 with one, which leaves 16 or 50 free below it.
    boxBtn->setFrame({(bounds.width() - 240) / 2, bounds.height() - bottom + 16, 240, 40});
}

void JVSuCouponVC::tableViewDidTriggerHeaderRefresh() { requestFirstPage(JVWalletAPI::couponList()); }

void JVSuCouponVC::removeAllRows() { coupons.clear(); }

// Only adds to the end; emptying the list first is the work of removeAllRows.
void JVSuCouponVC::appendRows(const base::Value& rows) {
    for (auto& model : JVSuCouponModel::modelsWithArray(&rows)) coupons.push_back(std::move(model));
}

long JVSuCouponVC::numberOfRowsInSection(ui::TableView&, long) { return static_cast<long>(coupons.size()); }

std::shared_ptr<ui::TableViewCell> JVSuCouponVC::cellForRowAtIndexPath(ui::TableView& table,
                                                                      const ui::IndexPath& indexPath) {
    auto cell = std::static_pointer_cast<JVSuCouponCell>(
        table.dequeueReusableCell(JVSuCouponCell::kReuseIdentifier, indexPath));
    const auto& model = coupons[static_cast<size_t>(indexPath.row)];
    // Set on both paths because cells are reused: one hidden for a claimed voucher has to show
    // again for an unclaimed one. A claimed row keeps its place in coupons, so row numbers and
    // vector indexes stay equal.
    cell->setHidden(model->isGet());
    if (!model->isGet()) cell->setModel(model);
    return cell;
}

// Has to agree with cellForRowAtIndexPath, which hides the cell under the same isGet test;
// otherwise a claimed voucher would leave a blank gap of kRowHeight.
double JVSuCouponVC::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
    return coupons[static_cast<size_t>(indexPath.row)]->isGet() ? 0 : kRowHeight;
}

void JVSuCouponVC::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
    std::shared_ptr<JVSuCouponModel> model = coupons[static_cast<size_t>(indexPath.row)];
    // A row without a voucher id still claims that one row, with its empty id.
    claim_.claimOne(model->cid, ShareVale::sharedInstance().xiaohao_id(), tell(self(), [model](JVSuCouponVC& screen) {
        model->is_get = std::string("1");
        // The row is looked up by the model's identity, not by the index of the tap, because the
        // list may have been refreshed while the claim was under way. If the model is no longer in
        // coupons, no row is reloaded. When it is found, is_get "1" makes isGet true, and the
        // reload takes its height from 110 to 0.
        for (size_t row = 0; row < screen.coupons.size(); ++row) {
            if (screen.coupons[row] != model) continue;
            const ui::IndexPath path{0, static_cast<long>(row)};
            ui::View::performWithoutAnimation(
                [&] { screen.tableView()->reloadRowsAtIndexPaths({path}, ui::TableView::RowAnimation::None); });
        }
    }));
}

void JVSuCouponVC::getAllCoupons() {
    claim_.claimAll(ShareVale::sharedInstance().xiaohao_id(), tell(self(), [](JVSuCouponVC& screen) {
                        // Every voucher is claimed: a list still on its way, asked for
                        // before the claim, would bring them back.
                        screen.dropPagesUnderWay();
                        screen.coupons.clear();
                        screen.tableView()->reloadData();
                    }));
}

void JVSuCouponVC::goToBox() { JVExternalURL::openServerAddress(ShareVale::sharedInstance().iosWapBoxUrl()); }

void JVSuCouponVC::goToMyCouponVC() {
    // Outside a navigation controller the tap does nothing.
    if (auto navigation = navigationController()) navigation->pushViewController(std::make_shared<JVSuMyCouponVC>(), true);
}

const std::shared_ptr<ui::Button>& JVSuCouponVC::navBtn() {
    if (navBtn_) return navBtn_;
    navBtn_ = std::make_shared<ui::Button>(ui::Rect{0, 0, 80, 25});
    navBtn_->setTitle("我的抵扣券");
    navBtn_->setTitleColor(ui::Color::rgb(85, 85, 85));
    navBtn_->titleLabel()->setFont(ui::Font::systemFont(14));
    // The screen owns the button and the button owns this handler, so a strong reference here
    // would keep the screen alive for good.
    std::weak_ptr<JVSuCouponVC> weak = self();
    navBtn_->addTarget(
        [weak](ui::Control&) {
            if (auto screen = weak.lock()) screen->goToMyCouponVC();
        },
        ui::kControlEventTouchUpInside);
    return navBtn_;
}
