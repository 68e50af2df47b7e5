/*
 * Shows the tier list beside the tier pane on a portrait phone, checks their geometry and takes
 * screenshots for inspection by eye. The fixture copies the image bundle, installs a portrait
 * device, and nests the test page inside a coloured area of the window. Each test binds sample
 * menu data at a tier index, then reads frames and the placeholder tier's text. Frames are
 * compared after scaling, so the expected numbers are in design units.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "devserver/MenuSamples.h"
#include "platform/base/Device.h"
#include "platform/ui/Application.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Window.h"
#include "props/core/PropsPageModelTable.h"
#include "props/screens/PropsPlaceholderTierCell.h"
#include "tests/props/support/TierSubPanesPage.h"
#include "tests/support/UiTest.h"

namespace {

// The tier list and tier pane of the portrait privilege and total-charge pages, with
// the sample menus and the stand-in tier, on a 375 x 667 portrait phone, painted
// for a look.
class VZPorPrivilegeSubPanesGuiTest : public testsupport::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Copies the real images beside whatever the base fixture has put there; files already
        // present are kept rather than overwritten.
        std::filesystem::copy(std::filesystem::path(GAMEHOST_RESOURCE_DIR) / "GameHost.app" / "VADUVIVO.bundle",
                              tempDir() / "GameHost.app" / "VADUVIVO.bundle",
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
        // The device and orientation are set before the window is made and before the first scaled
        // rectangle is computed, so sizes derived from the screen see 375 x 667.
        base::DeviceInfo device = base::Device::current();
        device.screenWidth = 375;
        device.screenHeight = 667;
        base::Device::install(device);
        ui::Application::shared().setStatusBarOrientation(ui::InterfaceOrientation::Portrait);
        window = makeKeyWindow();
        window->setBackgroundColor(ui::Color::rgb(60, 48, 40));
        // Where a portrait gift page shows its content: the page area of the pane.
        auto pageArea = std::make_shared<ui::View>(ui::DesignScale::P(ui::Rect{20, 100, 335, 420}));
        pageArea->setBackgroundColor(ui::Color::rgb(246, 236, 214));
        window->addSubview(pageArea);
        // The placeholder tiers, whatever tier cells the pages have registered.
        static const PropsTierCells placeholders(
            PropsPageRegistry::page<PropsPlaceholderTierCell>("PropsPlaceholderPrivilegeTier"),
            PropsPageRegistry::page<PropsPlaceholderTierCell>("PropsPlaceholderChargeTier"));
        page = std::make_shared<testsupport::TierSubPanesPage>(placeholders);
        page->setFrame(ui::DesignScale::P(ui::Rect{10, 20, 320, 378}));
        pageArea->addSubview(page);
    }

    // Builds the model from the sample data under the same menu id the page is bound with, and
    // drains so that the list and pane are settled before a test measures them.
    void bindSample(const std::string& menuId, long subIndex) {
        VZJSuperRoleModel role;
        role.role_id = "10086";
        page->bind(menuId, {{menuId, PropsPageModelTable::build(menuId, MenuSamples::data(menuId))}}, subIndex, role);
        drain();
    }

    // An empty string means the pane shows no placeholder cell, which makes the text searches fail
    // instead of dereferencing null.
    std::string tierText() {
        auto tier = std::dynamic_pointer_cast<PropsPlaceholderTierCell>(
            page->pane->tableView()->cellForRowAtIndexPath({0, 0}));
        return tier ? tier->text() : "";
    }

    std::shared_ptr<ui::Window> window;
    std::shared_ptr<testsupport::TierSubPanesPage> page;
};

TEST_F(VZPorPrivilegeSubPanesGuiTest, SponsorPrivilegeOpenedAtTheThirdTierThenTheFirstTapped) {
    bindSample("4", 2);
    const double k = ui::DesignScale::portraitScale();
    EXPECT_EQ(page->list->tableView()->frame(), ui::DesignScale::P(ui::Rect{0, 0, 43, 378}));
    // List and pane fill the page's width of 320: the list ends at 43, a gap of 7 follows, and the
    // pane runs from 50 to 50 + 270.
    EXPECT_EQ(page->pane->tableView()->frame(), ui::DesignScale::P(ui::Rect{50, 0, 270, 378}));
    // The second row starts 50 design units down, which is the height taken by the first.
    EXPECT_DOUBLE_EQ(page->list->tableView()->rectForRowAtIndexPath({0, 1}).y(), 50 * k);
    EXPECT_EQ(page->list->selectedIndexPath()->row, 2);
    testsupport::screenshot("props_por_privilege_subpanes_tier3");
    testsupport::selectRow(*page->list->tableView(), {0, 0});
    EXPECT_EQ(page->selectedRows, std::vector<long>{0});
    testsupport::screenshot("props_por_privilege_subpanes_tier1");
    // The placeholder's text starts with "#" and the menu id, so this confirms the pane still
    // belongs to menu 4 after the tap.
    EXPECT_NE(tierText().find("#4"), std::string::npos);
}

TEST_F(VZPorPrivilegeSubPanesGuiTest, TotalChargeTabs) {
    bindSample("6", 1);
    // Total charge gives the pane 5 more units than the privilege menus do, starting at 45 and
    // still ending at 320.
    EXPECT_EQ(page->pane->tableView()->frame(), ui::DesignScale::P(ui::Rect{45, 0, 275, 378}));
    EXPECT_NE(tierText().find("#6"), std::string::npos);
    testsupport::screenshot("props_por_total_charge_subpanes");
}

}  // namespace
