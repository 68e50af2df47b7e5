#pragma once

#include <memory>
#include <vector>

#include "channel/accountcentre/JVRefreshViewController.h"
#include "channel/accountcentre/JVSuOrderModel.h"

namespace ui {
class Button;
}

// "游戏预约": the games open for reservation ("Sdkhome/bookinglist"), paged, no
// pull-to-refresh; its right bar button "我的预约" pushes the player's reservations
// (JVSuMyOrderVC, which lists "Sdkhome/mybookinglist" the same way). Any row opens
// the box app's address of the login reply. Made with new (the Mine page finds it
// as the scene "JVSuOrderVC" of the storyboard "JVSuTabBarVC") and pushed. Main
// queue.
class JVSuOrderVC : public JVRefreshViewController {
public:
    static constexpr char kTitle[] = "游戏预约";
    static constexpr char kMyOrderTitle[] = "我的预约";
    static constexpr double kRowHeight = 90;

    JVSuOrderVC() : JVSuOrderVC(List{kTitle, ChannelPaths::kSdkhomeBookinglist, true}) {}

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

    // The right bar button "我的预约", made on first use.
    const std::shared_ptr<ui::Button>& navBtn();
    // Pushes a new JVSuMyOrderVC.
    void goToMyOrderVc();

    void tableViewDidTriggerHeaderRefresh() override;
    void tableViewDidTriggerFooterRefresh() override;

    long numberOfRowsInSection(ui::TableView& tableView, long section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             const ui::IndexPath& indexPath) override;
    // Opens the box app's address, whichever game the row shows.
    void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

    std::vector<std::shared_ptr<JVSuOrderModel>> games;

protected:
    // What tells the two reservation lists apart.
    struct List {
        const char* title;
        const char* path;
        bool myOrderButton;  // the right bar button to the player's reservations
    };
    explicit JVSuOrderVC(const List& list) : list_(list) {}

    void removeAllRows() override;
    void appendRows(const base::Value& rows) override;

private:
    // username, type "ios", cpsId; the rows are a page object without status.
    PageRequest request() const;

    List list_;
    std::shared_ptr<ui::Button> navBtn_;
};
