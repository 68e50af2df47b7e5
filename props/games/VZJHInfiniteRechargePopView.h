#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/TableViewDataSource.h"
#include "props/core/VZJHInfiniteRechargeModel.h"
#include "props/core/VZJHPropsGiftsViewModel.h"
#include "props/screens/PropsPopUp.h"
#include "sdkkit/VZJSuperRoleModel.h"

namespace ui {
class Button;
class ImageView;
class TableView;
}  // namespace ui

// The recharge-chance pop-up of the infinite-recharge page (380 x 286 design
// points): two tabs, chances for time online and for money paid in total, each
// listing its rules with their states, and "一键领取", which claims every earned
// chance of the tab shown ("/infinitebrush/getall", remarks "1" online time, "2"
// pay) through the owner's view model, one claim at a time. A claim, accepted or
// failed (a failure says why; the server may have granted a claim whose answer was
// lost), runs the get block (the page reloads) and, while the pop-up is open,
// refreshes the rows from a fresh load of menu 20. Only the close button closes it;
// the owner keeps no reference after show(). Main queue only.
class VZJHInfiniteRechargePopView : public PropsPopUp, public ui::TableViewDataSource {
public:
    using Block = std::function<void()>;
    static constexpr ui::Size kDesignSize{380, 286};

    // Builds the subviews for the status-bar orientation now, on the online-time tab.
    VZJHInfiniteRechargePopView();

    void bindModel(std::shared_ptr<VZJHInfiniteRechargeModel> model);
    void setUserInfo(const VZJSuperRoleModel& role) { userInfo_ = role; }
    void setViewModel(std::shared_ptr<VZJHPropsGiftsViewModel> viewModel) { viewModel_ = std::move(viewModel); }
    void setGetBlock(Block block) { getBlock_ = std::move(block); }
    void show();
    void dissmiss();
    void turnButtonClick(const ui::Button& sender);
    void getButtonClick();

    const std::shared_ptr<VZJHInfiniteRechargeModel>& model() const { return model_; }
    const std::vector<IRTime_rules>& timeruleArray() const { return timeruleArray_; }
    const std::vector<IRPay_rules>& payruleArray() const { return payruleArray_; }
    const std::shared_ptr<ui::Button>& timeGetBtn() const { return timeGetBtn_; }
    const std::shared_ptr<ui::Button>& payGetBtn() const { return payGetBtn_; }
    const std::shared_ptr<ui::ImageView>& timeline() const { return timeline_; }
    const std::shared_ptr<ui::ImageView>& payline() const { return payline_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<ui::Button>& getBtn() const { return sureBtn(); }

    long numberOfRowsInSection(ui::TableView& tableView, long section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             const ui::IndexPath& indexPath) override;

private:
    // The rule arrays of the model's configuration.
    void takeRules(const VZJHInfiniteRechargeModel* model);
    void reloadRules();

    std::shared_ptr<VZJHInfiniteRechargeModel> model_;
    VZJSuperRoleModel userInfo_;
    std::shared_ptr<VZJHPropsGiftsViewModel> viewModel_;
    std::vector<IRTime_rules> timeruleArray_;
    std::vector<IRPay_rules> payruleArray_;
    Block getBlock_;
    bool claiming_ = false;
    std::shared_ptr<ui::Button> timeGetBtn_;
    std::shared_ptr<ui::Button> payGetBtn_;
    std::shared_ptr<ui::ImageView> timeline_;
    std::shared_ptr<ui::ImageView> payline_;
    std::shared_ptr<ui::TableView> tableView_;
};
