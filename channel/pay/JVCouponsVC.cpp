/*
 * Shows the vouchers for an order as cards in a panel and hands the picked one back. viewDidLoad
 * builds the views, makes the controller the table's data source and delegate, and ends with
 * loadData, whose reply fills dataSource for the table methods. A pick travels from the cell's
 * block to the controller's own couponsBlock and then closes the picker. The opener must set money
 * before the view loads, because the request is built at that moment.
 */
#include "channel/pay/JVCouponsVC.h"

#include "channel/base/ChannelPaths.h"
#include "channel/base/HVJMessage.h"
#include "channel/base/JVExternalURL.h"
#include "channel/base/NetWorkManager.h"
#include "channel/base/ReplyEnvelope.h"
#include "channel/base/ShareVale.h"
#include "channel/pay/JVCouponsCell.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"

namespace {

// A value the login state does not have leaves its key out of the request instead of sending a
// null.
void put(base::Value& params, const char* key, const std::optional<std::string>& value) {
    if (value) params[key] = *value;
}

std::shared_ptr<ui::Button> barButton(const char* title, const ui::Color& colour) {
    auto button = std::make_shared<ui::Button>();
    button->setTitle(title);
    button->setTitleColor(colour);
    button->titleLabel()->setFont(ui::Font::systemFont(14));
    return button;
}

}  // namespace

void JVCouponsVC::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    auto root = view();
    root->setBackgroundColor(ui::Color::black(0.4));
    couponsView = std::make_shared<ui::View>();
    couponsView->setBackgroundColor(ui::Color::rgb(242, 242, 242));
    couponsView->layer().cornerRadius = 8;
    // The table reaches the panel's lower edge, so without clipping its cards would cover the
    // rounded corners.
    couponsView->setClipsToBounds(true);
    root->addSubview(couponsView);

    auto title = std::make_shared<ui::Label>(ui::Rect{0, 0, 200, 44});
    title->setText("选择抵扣券");
    title->setFont(ui::Font::boldSystemFont(16));
    // No field keeps the title; viewDidLayoutSubviews finds it again by this tag.
    title->setTag(1);
    couponsView->addSubview(title);
    cancelBtn = barButton("取消", ui::Color::rgb(120, 120, 120));
    boxBtn = barButton("去盒子领券", ui::Color::rgb(97, 55, 231));
    couponsView->addSubview(cancelBtn);
    couponsView->addSubview(boxBtn);

    tableView = std::make_shared<ui::TableView>();
    tableView->setBackgroundColor(ui::Color::clear());
    tableView->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
    tableView->setRowHeight(kRowHeight);
    tableView->registerClass(
        [](ui::TableViewCell::Style style, const std::string& id) { return std::make_shared<JVCouponsCell>(style, id); },
        JVCouponsCell::kReuseIdentifier);
    // The 50 points at the bottom let the last card scroll clear of the panel's edge.
    tableView->setContentInset({0, 0, 50, 0});
    auto self = std::static_pointer_cast<JVCouponsVC>(shared_from_this());
    tableView->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
    tableView->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
    couponsView->addSubview(tableView);

    const ui::Rect screen = ui::Screen::bounds();
    auto key = ui::Application::shared().keyWindow();
    // The side margin is 40 in landscape on a window with a bottom safe area, and 10 otherwise or
    // without a key window. It is measured once here and reused by every layout pass.
    left = screen.width() > screen.height() && key && key->safeAreaInsets().bottom > 0 ? 40 : 10;

    // The buttons hold these blocks and the picker holds the buttons, so a strong capture would
    // keep the picker alive after it closes.
    std::weak_ptr<JVCouponsVC> weak = self;
    cancelBtn->addTarget(
        [weak](ui::Control&) {
            if (auto picker = weak.lock()) picker->doCancel();
        },
        ui::kControlEventTouchUpInside);
    boxBtn->addTarget(
        [weak](ui::Control&) {
            if (auto picker = weak.lock()) picker->goToGameBox();
        },
        ui::kControlEventTouchUpInside);
    loadData();
}

void JVCouponsVC::viewDidLayoutSubviews() {
    ui::ViewController::viewDidLayoutSubviews();
    const ui::Rect bounds = view()->bounds();
    // With a view 375 wide and left 10 the panel is 355 wide, and the table inside it 335,
    // starting below the 44-point header.
    couponsView->setFrame({left, 20, bounds.width() - 2 * left, bounds.height() - 40});
    const double width = couponsView->bounds().width();
    if (auto title = couponsView->viewWithTag(1)) title->setFrame({(width - 200) / 2, 0, 200, 44});
    // The lookup by tag gives a plain view, so the alignment needs the cast to a label.
    if (auto title = std::dynamic_pointer_cast<ui::Label>(couponsView->viewWithTag(1)))
        title->setTextAlignment(ui::TextAlignment::Center);
    cancelBtn->setFrame({8, 0, 60, 44});
    boxBtn->setFrame({width - 98, 0, 90, 44});
    tableView->setFrame({10, 44, width - 20, couponsView->bounds().height() - 44});
}

void JVCouponsVC::loadData() {
    ShareVale& state = ShareVale::sharedInstance();
    base::Value params = base::Value::object();
    put(params, "z", state.userName());
    put(params, "b", state.appID());
    put(params, "e", state.gameID());
    put(params, "f", state.chanelid());
    params["mm"] = money;
    put(params, "xiaohao_id", state.xiaohao_id());
    std::weak_ptr<JVCouponsVC> weak = std::static_pointer_cast<JVCouponsVC>(shared_from_this());
    NetWorkManager::sharedInstance().PostCouponURL(
        ChannelPaths::kPayxiaoGetcoupons, params,
        [weak](const std::optional<base::Value>& reply) {
            // The player may close the picker while the request runs; its answer is then dropped.
            auto picker = weak.lock();
            if (!picker) return;
            // The player opened the picker: a list that did not come says why.
            if (!ReplyEnvelope::succeeded(reply, ReplyEnvelope::kCodeStatus)) {
                picker->toast(ReplyEnvelope::refusalText(reply, "msg"));
                return;
            }
            // The reply is opened only after succeeded has accepted it, as a missing reply has
            // nothing to look into.
            const base::Value* data = base::find(*reply, "data");
            if (!data || !data->is_array()) {
                picker->toast(std::string(kBadData));
                return;
            }
            // Entries are added to what dataSource already holds, so the list must be empty when a
            // request starts; viewDidLoad makes the single call here.
            for (const base::Value& entry : *data) picker->dataSource.push_back(JVCouponsModel::initWithDictionary(entry));
            picker->tableView->reloadData();
        },
        [weak](const ChannelError&) {
            if (auto picker = weak.lock()) picker->toast(std::string(kServerError));
        });
}

long JVCouponsVC::numberOfRowsInSection(ui::TableView&, long) { return static_cast<long>(dataSource.size()); }

std::shared_ptr<ui::TableViewCell> JVCouponsVC::cellForRowAtIndexPath(ui::TableView& table,
                                                                     const ui::IndexPath& indexPath) {
    auto cell =
        std::static_pointer_cast<JVCouponsCell>(table.dequeueReusableCell(JVCouponsCell::kReuseIdentifier, indexPath));
    // The table's row count comes from dataSource, so the row is a valid index as long as every
    // change of the list is followed by reloadData.
    cell->setModel(dataSource[static_cast<size_t>(indexPath.row)]);
    std::weak_ptr<JVCouponsVC> weak = std::static_pointer_cast<JVCouponsVC>(shared_from_this());
    // Set on each use, because a reused cell still carries the block of its earlier row. The
    // capture is weak since the picker owns the table and its cells.
    cell->couponsBlock = [weak](const JVCouponsModel& model) {
        auto picker = weak.lock();
        if (!picker || !picker->couponsBlock) return;
        // The opener gets the voucher before the closing starts. Without a couponsBlock a tap does
        // nothing and the picker stays open.
        picker->couponsBlock(model);
        picker->dismissViewControllerAnimated(true);
    };
    return cell;
}

void JVCouponsVC::toast(const std::string& text) { HVJMessage::showMessage(text, view()); }

void JVCouponsVC::goToGameBox() {
    JVExternalURL::openServerAddress(ShareVale::sharedInstance().iosWapBoxUrl());
    dismissViewControllerAnimated(true);
}

void JVCouponsVC::doCancel() { dismissViewControllerAnimated(true); }
