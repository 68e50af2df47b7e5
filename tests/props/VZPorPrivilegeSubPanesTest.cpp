/*
 * Tests how the tier list and the tier pane stay in step inside one page: the opening index, taps,
 * row looks, the tier cell chosen for a type, and events passed outwards. A recording tier cell
 * replaces the real ones and keeps the model, index and role it was given. Small builders make
 * privilege and total charge models, and the page's own records show which rows and events reached
 * it. Tests bind the page, drain, then read cells through the fixture's helpers; some call the
 * list or pane directly to reach states a page bind does not give.
 */
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "props/screens/PropsEventType.h"
#include "props/screens/PropsPlaceholderTierCell.h"
#include "props/screens/VZPorPrivilegeMenuCell.h"
#include "tests/props/support/TierSubPanesPage.h"
#include "tests/support/UiTest.h"

namespace {

// A tier cell that records what the pane handed it and raises events on demand.
class RecordingTier : public PropsTierCell {
public:
    using PropsTierCell::PropsTierCell;
    using PropsTierCell::sendEvent;

    // Copies the role at the moment of the bind, so a role set too late would show as missing here
    // even if it arrived afterwards. The counter tells a repeated bind from a fresh cell, whose
    // count starts at 0.
    void bindViewWithPropsModel(const std::shared_ptr<const PropsPageHeader>& model, long index) override {
        this->model = model;
        this->index = index;
        roleAtBind = userInfo().role_id;
        ++binds;
    }

    std::shared_ptr<const PropsPageHeader> model;
    long index = -1;
    std::optional<std::string> roleAtBind;
    int binds = 0;
};

// Both slots create the same class, so the registered name, read back as the reuse identifier, is
// what tells which slot the pane picked.
const PropsTierCells& recordingTiers() {
    static const PropsTierCells tiers(PropsPageRegistry::page<RecordingTier>("PrivilegeTier"),
                                      PropsPageRegistry::page<RecordingTier>("ChargeTier"));
    return tiers;
}

// Makes one row per entry of open. For menu "4" the second row gets id "41", title "特权2" and price
// "200". An empty vector gives a list that exists but has no rows, which is a different case from
// having no list.
std::shared_ptr<VZJHPropsModel> privilegeModel(const std::string& menuId, const std::vector<int64_t>& open) {
    auto model = std::make_shared<VZJHPropsModel>();
    model->menu_id = menuId;
    model->menu_info.emplace();
    model->menu_info->list.emplace();
    for (size_t i = 0; i < open.size(); ++i) {
        List row;
        row.ID = menuId + std::to_string(i);
        row.title = "特权" + std::to_string(i + 1);
        row.total_money = std::to_string(100 * (i + 1));
        row.is_open = open[i];
        model->menu_info->list->push_back(row);
    }
    return model;
}

// The menu id is fixed at "6", and the tabs carry just a title, with no open flag.
std::shared_ptr<VZTotalChargeModel> chargeModel(int tabs) {
    auto model = std::make_shared<VZTotalChargeModel>();
    model->menu_id = "6";
    model->menu_info.emplace();
    model->menu_info->list.emplace();
    for (int i = 0; i < tabs; ++i) {
        TCList tab;
        tab.title = "活动" + std::to_string(i + 1);
        model->menu_info->list->push_back(tab);
    }
    return model;
}

VZJSuperRoleModel roleNamed(const std::string& id) {
    VZJSuperRoleModel role;
    role.role_id = id;
    return role;
}

class VZPorPrivilegeSubPanesTest : public testsupport::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The application's own tab and lock images, so the rows' looks can be told apart.
        std::filesystem::copy(std::filesystem::path(GAMEHOST_RESOURCE_DIR) / "GameHost.app" / "VADUVIVO.bundle",
                              tempDir() / "GameHost.app" / "VADUVIVO.bundle",
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
        window = makeKeyWindow();
        page = std::make_shared<testsupport::TierSubPanesPage>(recordingTiers());
        page->setFrame(window->bounds());
        window->addSubview(page);
    }

    // Null when the row has no cell at the moment or the index is out of range; callers pass rows
    // they have just bound.
    std::shared_ptr<VZPorPrivilegeMenuCell> row(long index) {
        return std::dynamic_pointer_cast<VZPorPrivilegeMenuCell>(page->list->tableView()->cellForRowAtIndexPath({0, index}));
    }
    std::shared_ptr<RecordingTier> tier() {
        return std::dynamic_pointer_cast<RecordingTier>(page->pane->tableView()->cellForRowAtIndexPath({0, 0}));
    }
    // Returns -1 for no selection, so a missing selection fails a comparison instead of
    // dereferencing an empty value.
    long selectedRow() { return page->list->selectedIndexPath() ? page->list->selectedIndexPath()->row : -1; }

    std::shared_ptr<ui::Window> window;
    std::shared_ptr<testsupport::TierSubPanesPage> page;
};

TEST_F(VZPorPrivilegeSubPanesTest, OpeningAtASubIndexSelectsThatRowAndShowsThatTierWithoutReportingIt) {
    auto model = privilegeModel("4", {1, 1, 1, 0});
    page->bind("4", {{"4", model}}, 2, roleNamed("r-1"));
    drain();
    EXPECT_EQ(page->list->type(), 4);
    EXPECT_EQ(page->list->tableView()->numberOfRowsInSection(0), 4);
    EXPECT_EQ(selectedRow(), 2);
    EXPECT_TRUE(row(2)->isSelected());
    EXPECT_EQ(page->list->tableView()->contentOffset().y, 0);  // row 2 is in view, the list stays at the top
    ASSERT_NE(tier(), nullptr);
    EXPECT_EQ(tier()->reuseIdentifier(), "PrivilegeTier");
    // Compares pointers: the tier must receive the very object that was bound, not a copy.
    EXPECT_EQ(tier()->model, model);
    EXPECT_EQ(tier()->index, 2);
    EXPECT_EQ(tier()->roleAtBind, "r-1");  // the role comes before the bind
    // Opening at an index is not a choice by the user, so the container hears nothing; the next
    // test covers the tap that does report.
    EXPECT_TRUE(page->selectedRows.empty());
}

TEST_F(VZPorPrivilegeSubPanesTest, TappingARowShowsItsTierAndReportsItToTheContainer) {
    auto model = privilegeModel("3", {1, 1, 0});
    page->bind("3", {{"3", model}}, 0, roleNamed("r-1"));
    drain();
    // Taken as a baseline because the number of binds during opening is not part of what is
    // tested.
    const int bindsBefore = tier()->binds;
    testsupport::selectRow(*page->list->tableView(), {0, 1});
    EXPECT_EQ(page->selectedRows, std::vector<long>{1});
    EXPECT_EQ(page->currentIndex, 1);
    EXPECT_EQ(page->pane->currentindex(), 1);
    EXPECT_EQ(tier()->index, 1);
    EXPECT_EQ(tier()->binds, bindsBefore + 1);  // the same tier cell, bound again
    EXPECT_EQ(selectedRow(), 1);
    EXPECT_TRUE(row(1)->isSelected());
    EXPECT_FALSE(row(0)->isSelected());
}

TEST_F(VZPorPrivilegeSubPanesTest, RowsTakeTheSelectedOrUnselectedLook) {
    page->bind("5", {{"5", privilegeModel("5", {1, 1})}}, 1, roleNamed("r-1"));
    drain();
    EXPECT_EQ(row(1)->bgImage()->image()->name(), "VADUVIVO.bundle/portrait/page_submenu_selected");
    EXPECT_EQ(row(1)->label()->textColor(), ui::Color::rgb(85, 53, 61));
    EXPECT_EQ(row(0)->bgImage()->image()->name(), "VADUVIVO.bundle/portrait/page_submenu_unselected");
    EXPECT_EQ(row(0)->label()->textColor(), ui::Color::rgb(157, 132, 78));
    // The tap must repaint both rows, the one gaining the selection and the one losing it.
    testsupport::selectRow(*page->list->tableView(), {0, 0});
    EXPECT_EQ(row(0)->bgImage()->image()->name(), "VADUVIVO.bundle/portrait/page_submenu_selected");
    EXPECT_EQ(row(1)->label()->textColor(), ui::Color::rgb(157, 132, 78));
}

TEST_F(VZPorPrivilegeSubPanesTest, AClosedPrivilegeTierShowsALockAndTotalChargeTabsNever) {
    page->bind("4", {{"4", privilegeModel("4", {0, 1})}}, 0, roleNamed("r-1"));
    drain();
    const std::string lock(ui::AttributedString::kAttachmentCharacter);
    ASSERT_TRUE(row(0)->label()->attributedText());
    // The lock is an image attachment in front of the title, so the plain text begins with the
    // attachment character and the image hangs on the attributes at position 0.
    EXPECT_EQ(row(0)->label()->text(), lock + "特权1");
    EXPECT_EQ(row(0)->label()->attributedText()->attributesAt(0).attachment->image->name(),
              "VADUVIVO.bundle/gifts/image_lock");
    EXPECT_EQ(row(1)->label()->text(), "特权2");
    // An open tier uses plain text, so there must be no attributed text at all.
    EXPECT_FALSE(row(1)->label()->attributedText());
    EXPECT_EQ(row(0)->menu_id(), "4");

    // Rebinds the same list that has just shown a lock, so a lock carried over from the privilege
    // rows would be caught.
    page->bind("6", {{"6", chargeModel(2)}}, 0, roleNamed("r-1"));
    drain();
    EXPECT_EQ(page->list->tableView()->numberOfRowsInSection(0), 2);
    EXPECT_EQ(row(0)->label()->text(), "活动1");
    EXPECT_FALSE(row(0)->label()->attributedText());
    EXPECT_EQ(row(0)->menu_id(), "6");
}

// tierCell is the reuse identifier expected for the type.
struct PaneCase {
    long type;
    std::string tierCell;
    bool privilegeModelKept;
};

TEST_F(VZPorPrivilegeSubPanesTest, ThePaneShowsTheTierCellOfTheType) {
    auto privilege = privilegeModel("5", {1, 1});
    auto charge = chargeModel(3);
    // Types 3 to 5 take the privilege cell; the others listed, including 0 and 18, fall to the
    // charge cell.
    const PaneCase cases[] = {
        {3, "PrivilegeTier", true}, {4, "PrivilegeTier", true}, {5, "PrivilegeTier", true},
        {6, "ChargeTier", false},   {0, "ChargeTier", false},   {18, "ChargeTier", false},
    };
    auto pane = page->pane;
    for (const PaneCase& c : cases) {
        const bool privilegeType = c.type >= 3 && c.type <= 5;
        pane->bindViewWithPropsModel(privilegeType ? std::shared_ptr<const PropsPageHeader>(privilege) : charge, c.type,
                                     1);
        ASSERT_NE(tier(), nullptr) << c.type;
        EXPECT_EQ(tier()->reuseIdentifier(), c.tierCell) << c.type;
        EXPECT_EQ(tier()->model, privilegeType ? std::shared_ptr<const PropsPageHeader>(privilege) : charge) << c.type;
        EXPECT_EQ(tier()->index, 1) << c.type;
        EXPECT_EQ(pane->type(), c.type);
    }
    // Each kind keeps its own slot.
    EXPECT_EQ(pane->propsmodel(), privilege);
    EXPECT_EQ(pane->tcmodel(), charge);
}

TEST_F(VZPorPrivilegeSubPanesTest, IndexesOutsideTheRowsFallBackToTheFirst) {
    auto model = privilegeModel("3", {1, 1, 1});
    // 3 is the first index past the three rows, 42 is far beyond them and -1 lies below; all must
    // select row 0 in the list and show tier 0 in the pane.
    for (long index : {3L, 42L, -1L}) {
        page->bind("3", {{"3", model}}, index, roleNamed("r-1"));
        drain();
        EXPECT_EQ(selectedRow(), 0) << index;
        EXPECT_EQ(page->pane->currentindex(), 0) << index;
        EXPECT_EQ(tier()->index, 0) << index;
    }
    // A model of the wrong kind for the type: no rows, so the pane shows tier 0 of nothing.
    page->pane->bindViewWithPropsModel(chargeModel(2), 4, 1);
    // The loop bound a privilege model earlier; a mismatched one must leave this slot null rather
    // than keep showing the old model.
    EXPECT_EQ(page->pane->propsmodel(), nullptr);
    EXPECT_EQ(page->pane->currentindex(), 0);
}

TEST_F(VZPorPrivilegeSubPanesTest, AModelWithoutRowsLeavesTheListAsItWas) {
    page->bind("4", {{"4", privilegeModel("4", {1, 1})}}, 1, roleNamed("r-1"));
    drain();
    // The empty model comes with index 0, yet both the two old rows and the selection at row 1
    // must survive.
    page->list->setPropsModel(privilegeModel("4", {}), 0);
    drain();
    EXPECT_EQ(page->list->tableView()->numberOfRowsInSection(0), 2);
    EXPECT_EQ(selectedRow(), 1);
    // A type that is neither privilege nor total charge lists nothing.
    page->list->setDataType(7);
    // The table asks for its row count again on a reload, so the new type has to be set first.
    page->list->tableView()->reloadData();
    EXPECT_EQ(page->list->tableView()->numberOfRowsInSection(0), 0);
}

TEST_F(VZPorPrivilegeSubPanesTest, TierEventsReachThePageUnchangedAndStopWhenThePaneIsGone) {
    auto model = privilegeModel("4", {1, 1});
    page->bind("4", {{"4", model}}, 1, roleNamed("r-1"));
    drain();
    const List chosen = (*model->menu_info->list)[1];
    tier()->sendEvent(PropsEventPrivilegeBuy, std::map<std::string, List>{{"4", chosen}});
    tier()->sendEvent(PropsEventRecharge, std::string("charge"));
    ASSERT_EQ(page->events.size(), 2u);
    EXPECT_EQ(page->events[0].first, PropsEventPrivilegeBuy);
    // Casting to a reference reads the map inside the event without copying it; a payload of
    // another type would throw here.
    const auto& datum = std::any_cast<const std::map<std::string, List>&>(page->events[0].second);
    EXPECT_EQ(datum.at("4").ID, chosen.ID);
    EXPECT_EQ(page->events[1].first, PropsEventRecharge);
    EXPECT_EQ(std::any_cast<std::string>(page->events[1].second), "charge");

    // Without a block on the pane the event is dropped; once the pane is gone, too.
    auto cell = tier();
    page->pane->setEventHandlerBlock(nullptr);
    cell->sendEvent(PropsEventReload, std::string("4"));
    page->pane.reset();
    cell->sendEvent(PropsEventReload, std::string("4"));
    // Still the two events from before: neither of the later sends got through, and neither may
    // crash.
    EXPECT_EQ(page->events.size(), 2u);
}

// Needs no window or page, since the cell is bound directly. The text is "#" and the menu id, then
// two spaces and the tier title when the index has one.
TEST(PropsPlaceholderTierCellTest, ShowsTheMenuAndTheTitleOfTheTier) {
    auto cell = std::make_shared<PropsPlaceholderTierCell>();
    auto privilege = privilegeModel("4", {1, 0});
    cell->bindViewWithPropsModel(privilege, 1);
    EXPECT_EQ(cell->text(), "#4  特权2");
    cell->bindViewWithPropsModel(chargeModel(2), 0);
    EXPECT_EQ(cell->text(), "#6  活动1");
    cell->bindViewWithPropsModel(privilege, 2);  // no such tier
    EXPECT_EQ(cell->text(), "#4");
    // Without a model there is no menu id either, so just the "#" remains and the earlier text is
    // gone.
    cell->bindViewWithPropsModel(nullptr, 0);
    EXPECT_EQ(cell->text(), "#");
}

}  // namespace
