#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/Value.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

namespace ui {
class Button;
class ScrollView;
class TableView;
}  // namespace ui
class JVGiftClaim;

// Page "礼包" of the Welfare tab: the gift packs of one kind at a time, for the
// player's sub-account of this login. The kind buttons (tags 10, 11, ...) send their
// tag - 10 as the kind; the list is replaced whole by each reply, on view load, on
// each change of kind (which empties it at once) and after each claim the server
// took or may have taken (a lost one). A held pack copies its
// code, one not yet held is claimed (one claim at a time). The card grows with the
// list (120 points a pack) inside a scrolling page. Storyboard "JVSuTabBarVC",
// identifier "JVGiftVC"; main queue.
class JVGiftVC : public ui::ViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    static constexpr double kRowHeight = 120;
    static constexpr int kFirstKindTag = 10;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

    // Action of every kind button: another kind than the selected one is selected
    // and loaded.
    void doBtnClick(ui::Button& sender);
    // The packs of the selected kind.
    void loadData();

    long numberOfRowsInSection(ui::TableView& tableView, long section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             const ui::IndexPath& indexPath) override;

    // Outlets of the scene.
    std::shared_ptr<ui::ScrollView> scrollView;
    std::shared_ptr<ui::View> giftView;
    std::shared_ptr<ui::View> btnsView;
    std::shared_ptr<ui::Button> oneBtn;
    std::shared_ptr<ui::TableView> tableView;
    double tableViewH = 0;  // the table's height
    std::weak_ptr<ui::Button> nowBtn;
    // The packs shown.
    std::vector<base::Value> dataSource;

private:
    void showPacks(const base::Value& reply);

    std::shared_ptr<JVGiftClaim> claim_;
    uint64_t generation_ = 0;
};
