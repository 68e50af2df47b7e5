/*
 * Exercises the sub-row list of a menu: a model, a menu item and a sub index go in through
 * setMenuInfoModel, and the tests read back the selection, the cells and the rows reported to the
 * select block. Updates show after drain(), so the checks follow it. A selection made by the
 * caller stays silent, while a tap is reported.
 */
#include "props/screens/VZJHMenuSubView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "props/screens/VZJHMenuSubViewCell.h"
#include "tests/support/UiTest.h"

namespace {

class VZJHMenuSubViewTest : public testsupport::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        window = makeKeyWindow();
        subView = VZJHMenuSubView::make({0, 0, 100, 200});
        window->addSubview(subView);
        // Collects the reported rows, so an empty vector proves that the block never ran.
        subView->setSelectBlock([this](long row) { selected.push_back(row); });
    }

    static Menu_Info infoWith(const std::vector<std::pair<std::string, int64_t>>& rows) {
        Menu_Info info;
        // The list is created even without rows, so infoWith({}) hands over a list that is present
        // but empty.
        info.list.emplace();
        for (const auto& [title, open] : rows) {
            List row;
            row.title = title;
            row.is_open = open;
            info.list->push_back(row);
        }
        return info;
    }

    static std::shared_ptr<VZJHMenuItem> menu(const std::string& id) {
        auto item = std::make_shared<VZJHMenuItem>();
        item->menu_id = id;
        return item;
    }

    std::shared_ptr<VZJHMenuSubViewCell> row(long index) {
        return std::dynamic_pointer_cast<VZJHMenuSubViewCell>(subView->cellForRowAtIndexPath({0, index}));
    }

    std::shared_ptr<ui::Window> window;
    std::shared_ptr<VZJHMenuSubView> subView;
    std::vector<long> selected;
};

TEST_F(VZJHMenuSubViewTest, SelectsTheSubRowHandedInWithoutTellingTheContainer) {
    subView->setMenuInfoModel(infoWith({{"一档", 1}, {"二档", 1}, {"三档", 1}}), menu("3"), 1);
    drain();
    ASSERT_TRUE(subView->selectedIndexPath());
    EXPECT_EQ(subView->selectedIndexPath()->row, 1);
    EXPECT_TRUE(row(1)->isSelected());
    EXPECT_TRUE(selected.empty());
}

TEST_F(VZJHMenuSubViewTest, AnIndexOutOfRangeSelectsTheFirstAndNoRowsChangeNothing) {
    subView->setMenuInfoModel(infoWith({{"一档", 1}, {"二档", 1}}), menu("3"), 7);
    drain();
    EXPECT_EQ(subView->selectedIndexPath()->row, 0);
    // An empty list is ignored as a whole: both rows and menu id 3 from the call before must stay.
    subView->setMenuInfoModel(infoWith({}), menu("4"), 0);
    drain();
    EXPECT_EQ(subView->numberOfRowsInSection(0), 2);
    EXPECT_EQ(row(0)->menu_id(), "3");
}

TEST_F(VZJHMenuSubViewTest, ATapTellsTheContainerTheSubRow) {
    subView->setMenuInfoModel(infoWith({{"一档", 1}, {"二档", 1}, {"三档", 1}}), menu("5"), 0);
    drain();
    // Row 0 was selected by the model, so the tap has to move the selection as well as report row
    // 2.
    testsupport::selectRow(*subView, {0, 2});
    EXPECT_EQ(selected, std::vector<long>{2});
    EXPECT_TRUE(row(2)->isSelected());
    EXPECT_FALSE(row(0)->isSelected());
}

TEST_F(VZJHMenuSubViewTest, AClosedSubRowShowsALockExceptOnDayWelfare) {
    subView->setMenuInfoModel(infoWith({{"二档", 0}, {"一档", 1}}), menu("4"), 0);
    drain();
    ASSERT_TRUE(row(0)->label()->attributedText());
    EXPECT_TRUE(row(0)->label()->attributedText()->attributesAt(0).attachment);
    EXPECT_EQ(row(0)->label()->text(), std::string(ui::AttributedString::kAttachmentCharacter) + "二档");
    EXPECT_EQ(row(1)->label()->text(), "一档");
    // The same row showed a lock just before, so its attributed text has to be cleared as well as
    // the title replaced.
    subView->setMenuInfoModel(infoWith({{"问卷", 0}}), menu("9"), 0);
    drain();
    EXPECT_EQ(row(0)->label()->text(), "问卷");
    EXPECT_FALSE(row(0)->label()->attributedText());
}

}  // namespace
