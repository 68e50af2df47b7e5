#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/View.h"
#include "props/core/OnlineTimeRule.h"
#include "props/core/PropsLogin.h"
#include "props/core/VZJHPropsGiftsViewModel.h"
#include "sdkkit/VZJSuperRoleModel.h"

namespace ui {
class Button;
class ImageView;
class TableView;
}  // namespace ui

// The flop-token shop of the lucky-card page, over the key window: four buy
// buttons (one or ten platinum, one or ten supreme tokens) that only report their
// index 0 to 3 to the owner, who orders, and the online-time rules, whose claimable
// rows claim their tokens ("/luckflop/get") through the owner's view model, one
// claim at a time; a claim accepted shows its rule's row claimed (if a row still
// shows it), a failure says why, and both run the get block (the server may have
// granted a claim whose answer was lost). Only the close button closes it; the
// owner keeps no reference after show(). The shop and its cover
// leave with the props screen that was in front at show(). Lengths follow the
// status-bar orientation at creation. Main queue only.
class VZJHBuyLuckFlopView : public ui::View, public ui::TableViewDataSource {
public:
    using BuyBlock = std::function<void(unsigned long index)>;
    using Block = std::function<void()>;

    // Builds every subview.
    VZJHBuyLuckFlopView();

    void setBuyBlock(BuyBlock block) { buyBlock_ = std::move(block); }
    void setGetBlock(Block block) { getBlock_ = std::move(block); }
    // The rules the table shows; set before show().
    void setRuleArray(std::vector<LFTime_rules> rules) { ruleArray_ = std::move(rules); }
    void setUserInfo(const VZJSuperRoleModel& role) { userInfo_ = role; }
    void setViewModel(std::shared_ptr<VZJHPropsGiftsViewModel> viewModel) { viewModel_ = std::move(viewModel); }
    void show();
    void dissmiss();
    void buyButtonClick(const ui::Button& sender);

    const std::vector<LFTime_rules>& listArray() const { return ruleArray_; }
    const std::shared_ptr<ui::Button>& coverView() const { return coverView_; }
    const std::shared_ptr<ui::ImageView>& backBg() const { return backBg_; }
    const std::shared_ptr<ui::Button>& closeBtn() const { return closeBtn_; }
    const std::shared_ptr<ui::Button>& baijin_one() const { return baijin_one_; }
    const std::shared_ptr<ui::Button>& baijin_ten() const { return baijin_ten_; }
    const std::shared_ptr<ui::Button>& zhizun_one() const { return zhizun_one_; }
    const std::shared_ptr<ui::Button>& zhizun_ten() const { return zhizun_ten_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }

    long numberOfRowsInSection(ui::TableView& tableView, long section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             const ui::IndexPath& indexPath) override;

private:
    void claim(const LFTime_rules& rule, const std::weak_ptr<ui::TableViewCell>& row);
    // The claim is over: unless the role has logged out since login, tell runs and the
    // page reloads.
    void claimEnded(const PropsLogin& login, const std::function<void()>& tell);

    bool landscape_ = true;
    VZJSuperRoleModel userInfo_;
    std::shared_ptr<VZJHPropsGiftsViewModel> viewModel_;
    std::vector<LFTime_rules> ruleArray_;
    BuyBlock buyBlock_;
    Block getBlock_;
    bool claiming_ = false;
    std::shared_ptr<ui::Button> coverView_;
    std::shared_ptr<ui::ImageView> backBg_;
    std::shared_ptr<ui::Button> closeBtn_;
    std::shared_ptr<ui::Button> baijin_one_;
    std::shared_ptr<ui::Button> baijin_ten_;
    std::shared_ptr<ui::Button> zhizun_one_;
    std::shared_ptr<ui::Button> zhizun_ten_;
    std::shared_ptr<ui::TableView> tableView_;
};
