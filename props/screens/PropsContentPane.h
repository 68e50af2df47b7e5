#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/TableViewController.h"
#include "props/screens/PropsPageCell.h"
#include "props/screens/PropsPageRegistry.h"

// The part of a props screen that shows the page of the selected menu: a table
// with exactly one row, the page cell the registry gives for the last bound menu
// id, the pane's kind and orientation. Each bind stores the menu id, the data and
// (gift and discount screens) the sub index, then reloads the row, which applies
// the page-cell contract (PropsPageCell): the role, the bind call, then an event
// block that holds the pane weakly. That block is where a page's event moves to
// the main queue when it was raised off it (a signed request's reply on the
// loader's queue); the pane's own block then always runs on the main queue.
// A cell of each page class, once made, stays in the table's reuse pool. Main
// queue only.
class PropsContentPane : public ui::TableViewController {
public:
    using Kind = PropsPageRegistry::Kind;
    using MenuModels = PropsPageCell::MenuModels;
    using EventHandlerBlock = PropsPageCell::EventHandlerBlock;
    using RowBlock = std::function<void(long row)>;

    PropsContentPane(Kind kind, bool landscape, const PropsPageRegistry& registry = PropsPageRegistry::standard());

    Kind kind() const { return kind_; }
    bool isLandscape() const { return landscape_; }
    // The height of the row in design points of the orientation's design screen.
    double designRowHeight() const;

    void setUserInfo(const VZJSuperRoleModel& role) { userInfo_ = role; }
    // Gift and discount screens.
    void bindViewWithEvent(const std::string& menuId, MenuModels data, long subViewIndex);
    // The mall.
    void bindViewWithEvent(const std::string& menuId, MenuModels data);
    void setEventHandlerBlock(EventHandlerBlock block) { eventHandlerBlock_ = std::move(block); }
    // Portrait gift and discount screens: the page's sub-menu row, and its switch
    // between day welfare (0) and questionnaire (1).
    void setSelectBlock(RowBlock block) { selectBlock_ = std::move(block); }
    void setDay_selectBlock(RowBlock block) { daySelectBlock_ = std::move(block); }

    const std::string& eventID() const { return eventID_; }
    long indexRow() const { return indexRow_; }
    // The page class for the bound menu id. The day-welfare menu (9) of gift screens
    // has two sub-pages, listed in the stored extra sub-menus ("211" day welfare,
    // "21" questionnaire): with both, sub index 1 is the questionnaire and any
    // other index day welfare; with the questionnaire alone, it at every index;
    // otherwise day welfare.
    const PropsPageRegistry::Page& cellClassWithEvent() const;

    void viewDidLoad() override;
    long numberOfRowsInSection(ui::TableView&, long) override { return 1; }
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             const ui::IndexPath& indexPath) override;

private:
    // Runs block with the pane on the main queue: now when called there, else
    // posted to it; dropped once the pane is gone.
    void onMainQueueWithPane(std::function<void(const PropsContentPane&)> block) const;

    Kind kind_;
    bool landscape_;
    const PropsPageRegistry& registry_;
    VZJSuperRoleModel userInfo_;
    std::string eventID_;
    MenuModels data_;
    long indexRow_ = 0;
    EventHandlerBlock eventHandlerBlock_;
    RowBlock selectBlock_;
    RowBlock daySelectBlock_;
};
