#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "channel/pay/JVCouponsModel.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

namespace ui {
class Button;
class TableView;
}  // namespace ui

// The voucher picker of the pay centre: the player's vouchers for the order's
// amount as the channel server lists them; picking a usable one hands it to the
// centre (couponsBlock) and closes the picker. Main queue.
class JVCouponsVC : public ui::ViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    static constexpr double kRowHeight = 100;
    static constexpr char kServerError[] = "服务器错误";
    static constexpr char kBadData[] = "数据格式错误";

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    bool shouldAutorotate() const override { return false; }

    // The voucher request; a refusal or failure leaves the list empty and says why:
    // the server's message, kBadData for a list that is not one, else kServerError.
    void loadData();
    // Opens the box address of the login state and closes the picker.
    void goToGameBox();
    // Closes the picker; nothing is reported.
    void doCancel();

    long numberOfRowsInSection(ui::TableView& tableView, long section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             const ui::IndexPath& indexPath) override;

    std::string money;
    std::function<void(const JVCouponsModel&)> couponsBlock;
    std::shared_ptr<ui::View> couponsView;
    std::shared_ptr<ui::TableView> tableView;
    std::vector<JVCouponsModel> dataSource;
    double left = 10;
    std::shared_ptr<ui::Button> cancelBtn;
    std::shared_ptr<ui::Button> boxBtn;

private:
    void toast(const std::string& text);
};
