#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/VZJHEnterModel.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/View.h"

namespace ui {
class Button;
class Label;
class TableView;
}  // namespace ui

// The sub-account chooser: a white 320 x 300 design-point panel over a full-window
// cover that swallows taps, titled "选择小号，进入游戏！", listing the sub-accounts
// the game-service server knows for this game and platform ("/usertrumpet/index"),
// each row with an enter button. Entering hands the row's token and platform user
// id to enterBlock, once, and closes the chooser; there is no other way to close
// it. A missing name shows empty in its row. A plain view laid on the key window;
// main queue only.
class VZJHEnterGameView : public ui::View, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    using EnterBlock = std::function<void(const std::string& token, const std::string& superUserId)>;

    static constexpr char kTitle[] = "选择小号，进入游戏！";
    static constexpr char kListPath[] = "/usertrumpet/index";
    static constexpr double kRowHeight = 50;

    // Builds the subviews laid out for the current orientation.
    VZJHEnterGameView();

    void setEnterBlock(EnterBlock block) { enterBlock_ = std::move(block); }
    // Puts the cover and the chooser, centred, over the key window (nothing
    // without one), keeps the platform id and loads the list.
    void showWithPlamId(const std::string& platformId);
    // Asks for the list; a "200" reply with at least one entry replaces it, any
    // other outcome keeps it.
    void reloadDatas();
    // Takes no more taps at once; removes the cover and the chooser from a later turn
    // of the main queue.
    void dissmiss();

    long numberOfRowsInSection(ui::TableView& tableView, long section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             const ui::IndexPath& indexPath) override;
    double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

    const std::string& platform_id() const { return platform_id_; }
    const std::vector<VZJHEnterModel>& listArray() const { return listArray_; }
    // Outlets.
    const std::shared_ptr<ui::Button>& coverView() const { return coverView_; }
    const std::shared_ptr<ui::View>& contentView() const { return contentView_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }

private:
    // Hands the row's credentials back and closes the chooser.
    void enter(size_t row);

    EnterBlock enterBlock_;
    std::string platform_id_;
    std::shared_ptr<ui::Button> coverView_;
    std::shared_ptr<ui::View> contentView_;
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<ui::Label> titleLabel_;
    std::vector<VZJHEnterModel> listArray_;
};
