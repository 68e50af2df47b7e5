/*
 * Lists recharge-chance rules under two tabs and claims the earned chances of the tab shown. Rules
 * arrive through bindModel or, after a claim, through reloadRules, and takeRules splits either
 * source into one array per tab. The selected state of timeGetBtn_ is the switch that decides
 * which array the table reads and which remark a claim sends, so a change to it or to the arrays
 * must be followed by a table reload. Claim replies hop to the main queue before they touch
 * claiming_ or the views, and hold the pop-up alive until then.
 */
#include "props/games/VZJHInfiniteRechargePopView.h"

#include "platform/base/Dispatch.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"
#include "props/core/PropsLogin.h"
#include "props/core/PropsSignedRequest.h"
#include "props/games/VZJHVZJHInfiniteSubCell.h"
#include "props/screens/PropsPlainTable.h"

namespace {

constexpr char kRowId[] = "VZJHVZJHInfiniteSubCell";
constexpr char kMenuId[] = "20";

std::shared_ptr<const ui::Image> image(const std::string& name) {
    return ui::Image::named("VADUVIVO.bundle/gifts/" + name);
}

}  // namespace

VZJHInfiniteRechargePopView::VZJHInfiniteRechargePopView() : PropsPopUp("VADUVIVO.bundle/portrait/frame_bgprops") {
    backBg()->setFrame(s({0, 0, 360, 286}));
    addSubview(backBg());
    // The handler holds a plain this: shared_from_this() cannot be used while the constructor
    // runs, and a shared pointer stored in the view's own button would keep the view alive for
    // ever.
    auto tab = [this](ui::Rect frame, const char* picture) {
        auto button = std::make_shared<ui::Button>(s(frame));
        button->setBackgroundImage(image(picture));
        button->addTarget([this](ui::Control& sender) { turnButtonClick(static_cast<ui::Button&>(sender)); },
                          ui::kControlEventTouchUpInside);
        addSubview(button);
        return button;
    };
    timeGetBtn_ = tab({90, 35, 60, 15}, "Infinite_timeget_select");
    payGetBtn_ = tab({190, 35, 60, 15}, "Infinite_payget_unselect");
    timeline_ = std::make_shared<ui::ImageView>(image("Infinite_line_select"));
    timeline_->setFrame(s({100, 56, 40, 2}));
    addSubview(timeline_);
    payline_ = std::make_shared<ui::ImageView>(image("Infinite_line_select"));
    payline_->setFrame(s({200, 56, 40, 2}));
    addSubview(payline_);
    closeBtn()->setFrame(s({315, 20, 36, 36}));
    closeBtn()->setAccessibilityIdentifier("VZJHInfiniteRechargePopView.closeBtn");
    closeBtn()->addTarget([this](ui::Control&) { dissmiss(); }, ui::kControlEventTouchUpInside);
    addSubview(closeBtn());
    tableView_ = std::make_shared<ui::TableView>(s({35, 68, 295, 165}));
    PropsPlainTable::style(*tableView_);
    tableView_->setRowHeight(s(44));
    tableView_->setEstimatedRowHeight(s(44));
    tableView_->registerClass<VZJHVZJHInfiniteSubCell>(kRowId);
    addSubview(tableView_);
    sureBtn()->setFrame(s({140, 248, 84, 32}));
    sureBtn()->setAttributedTitle(sureTitle("一键领取", 16));
    sureBtn()->addTarget([this](ui::Control&) { getButtonClick(); }, ui::kControlEventTouchUpInside);
    addSubview(sureBtn());
    // These two lines and the pictures chosen above form the state turnButtonClick gives for the
    // time tab. Keep them in step, because the data source reads the selected flag and not the
    // pictures.
    payline_->setHidden(true);
    timeGetBtn_->setSelected(true);
}

void VZJHInfiniteRechargePopView::bindModel(std::shared_ptr<VZJHInfiniteRechargeModel> model) {
    model_ = std::move(model);
    takeRules(model_.get());
    tableView_->reloadData();
}

// A break anywhere in the chain (no model, no menu_info, no config) gives a null config and
// empties both arrays; a config with one list missing empties that array alone. Old rules are
// never left mixed with new ones.
void VZJHInfiniteRechargePopView::takeRules(const VZJHInfiniteRechargeModel* model) {
    const IRConfig* config = model && model->menu_info && model->menu_info->config ? &*model->menu_info->config
                                                                                    : nullptr;
    timeruleArray_ = config && config->online_time_rules ? *config->online_time_rules : std::vector<IRTime_rules>{};
    payruleArray_ = config && config->pay_rules ? *config->pay_rules : std::vector<IRPay_rules>{};
}

void VZJHInfiniteRechargePopView::show() {
    // The data source is set here and not in the constructor, because shared_from_this() needs a
    // shared pointer that already owns the view.
    tableView_->setDataSource(std::static_pointer_cast<VZJHInfiniteRechargePopView>(shared_from_this()));
    showOnKeyWindow(kDesignSize, ui::Color::black(0.3));
}

void VZJHInfiniteRechargePopView::dissmiss() {
    // The captured pointer keeps the pop-up alive until the removal has run, and the button's
    // handler returns before the view is taken apart.
    base::Dispatch::main().async([self = shared_from_this()] {
        std::static_pointer_cast<VZJHInfiniteRechargePopView>(self)->removeAll();
    });
}

void VZJHInfiniteRechargePopView::turnButtonClick(const ui::Button& sender) {
    // Any sender other than timeGetBtn_ counts as the pay tab, so exactly one tab is selected
    // afterwards.
    const bool time = &sender == timeGetBtn_.get();
    timeGetBtn_->setSelected(time);
    payGetBtn_->setSelected(!time);
    timeGetBtn_->setBackgroundImage(image(time ? "Infinite_timeget_select" : "Infinite_timeget_unselect"));
    payGetBtn_->setBackgroundImage(image(time ? "Infinite_payget_unselect" : "Infinite_payget_select"));
    timeline_->setHidden(!time);
    payline_->setHidden(time);
    tableView_->reloadData();
}

void VZJHInfiniteRechargePopView::getButtonClick() {
    // claiming_ drops further taps until one of the two replies clears it. Both replies must clear
    // it, or the button would stay dead.
    if (!viewModel_ || claiming_) return;
    claiming_ = true;
    auto self = std::static_pointer_cast<VZJHInfiniteRechargePopView>(shared_from_this());
    // Whatever the outcome the rows and the page show again what the server holds:
    // a claim whose answer was lost may have been granted.
    viewModel_->getAllInfinitebrushWithMenuID(
        kMenuId, "1", timeGetBtn_->isSelected() ? "1" : "2", userInfo_,
        [self, login = PropsLogin()](const base::Value&) {
            base::Dispatch::main().async([self, login] {
                self->claiming_ = false;
                if (!login.ended()) self->reloadRules();
            });
        },
        [self, login = PropsLogin()](const std::optional<std::string>& text) {
            base::Dispatch::main().async([self, login, text] {
                self->claiming_ = false;
                // After a logout the rows and the page belong to a role that has gone.
                if (login.ended()) return;
                PropsSignedRequest::showFailure(text);
                self->reloadRules();
            });
        });
}

// Runs from the claim replies only, so it relies on the check of viewModel_ made in getButtonClick
// before the claim was sent.
void VZJHInfiniteRechargePopView::reloadRules() {
    // A pop-up that has closed (its close button, its screen's close or a logout)
    // loads no rows; the page still shows again what the server holds.
    if (!window()) {
        if (getBlock_) getBlock_();
        return;
    }
    base::Value query = base::Value::object();
    // A field the role lacks is left out of the query instead of being sent as empty text.
    const auto put = [&query](const char* key, const std::optional<std::string>& value) {
        if (value) query[key] = *value;
    };
    put("game_id", userInfo_.game_id);
    put("server_id", userInfo_.service_id);
    put("role_id", userInfo_.superrole_id);
    query["menu_id"] = kMenuId;
    put("super_user_id", userInfo_.super_user_id);
    auto self = std::static_pointer_cast<VZJHInfiniteRechargePopView>(shared_from_this());
    viewModel_->loadMenuDataWithDic(
        query,
        [self](const std::optional<VZJHPropsGiftsViewModel::MenuModels>& data) {
            // A load without data, or without an entry for kMenuId, leaves the present rows
            // standing. An entry of another model type makes the cast null, and takeRules then
            // empties both tabs.
            if (!data) return;
            auto it = data->find(kMenuId);
            if (it == data->end()) return;
            self->takeRules(dynamic_cast<const VZJHInfiniteRechargeModel*>(it->second.get()));
            self->tableView_->reloadData();
        },
        nullptr);
    // Runs at once, without waiting for the load above, so the page reloads even if that load
    // brings nothing.
    if (getBlock_) getBlock_();
}

long VZJHInfiniteRechargePopView::numberOfRowsInSection(ui::TableView&, long) {
    return long(timeGetBtn_->isSelected() ? timeruleArray_.size() : payruleArray_.size());
}

std::shared_ptr<ui::TableViewCell> VZJHInfiniteRechargePopView::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                      const ui::IndexPath& indexPath) {
    auto row = std::static_pointer_cast<VZJHVZJHInfiniteSubCell>(tableView.dequeueReusableCell(kRowId, indexPath));
    // at() throws past the end, so this method must pick its array by the same flag as
    // numberOfRowsInSection. With 3 time rules and 5 pay rules, a switch of tab without a reload
    // could ask for row 4 of 3.
    const size_t index = size_t(indexPath.row);
    if (timeGetBtn_->isSelected()) {
        row->binTimeRuleData(timeruleArray_.at(index));
    } else {
        row->binPayRuleData(payruleArray_.at(index));
    }
    return row;
}
