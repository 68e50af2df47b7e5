/*
 * Builds the large-bill page of either orientation, binds it to packs made as JSON values, and
 * checks the rows, the buy event and the empty notice. Data goes from pack through packs into the
 * page's bind, and rowAt reads the resulting row back from the list's table. Taps travel the other
 * way, through the page's event handler into the fixture's events. Page puts the two page classes
 * behind one list and one bind, so the same checks serve both.
 */
#include "props/privilege/VZJHLargeBillCell.h"

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "props/core/VZTotalChargeModel.h"
#include "props/privilege/PropsLargeBillList.h"
#include "props/privilege/PropsLargeBillRow.h"
#include "props/privilege/VZJHPorLargeBillCell.h"
#include "props/screens/PropsEventType.h"
#include "props/screens/PropsGiftLooks.h"
#include "props/screens/VZJHPropsButton.h"
#include "tests/props/support/PropsWidgetTest.h"
#include "tests/support/UiTest.h"

namespace {

struct Event {
    long code;
    // The type of the payload depends on the code. For a buy it is a base::Value, and any_cast
    // throws on another type.
    std::any datum;
};

class PropsLargeBillPageTest : public testsupport::PropsWidgetTest {
protected:
    // Title and amounts follow from the arguments: id "p7" gives the title "大礼p7", and three
    // prizes have the amounts 100, 101 and 102.
    static base::Value pack(const std::string& id, int64_t isBuy, int prizes = 3) {
        base::Value items = base::Value::array();
        for (int i = 0; i < prizes; ++i) items.push_back({{"name", "元宝"}, {"amount", 100 + i}});
        return {{"id", id}, {"title", "大礼" + id}, {"pay_money", "648"}, {"is_buy", isBuy}, {"items", items}};
    }
    // The model is stored under "18", the same id its data carries. An empty list still yields a
    // model, which differs from a map without the menu.
    static PropsPageCell::MenuModels packs(std::vector<base::Value> list) {
        base::Value array = base::Value::array();
        for (auto& p : list) array.push_back(std::move(p));
        base::Value data = {{"menu_id", "18"}, {"title", "大额礼包"}, {"rule_1", "提示"}, {"rule_2", "规则"},
                            {"day_gift_get", 0}, {"menu_info", {{"list", array}}}};
        return {{"18", std::make_shared<VZJHPropsModel>(VZJHPropsModel::fromJson(data))}};
    }

    // The page of the orientation and its bind.
    struct Page {
        std::shared_ptr<PropsLargeBillList> list;
        std::function<void(const std::string&, const PropsPageCell::MenuModels&)> bind;
    };
    // The flag selects the page class and its frame only; the phone itself is not turned.
    Page makePage(bool landscape) {
        std::shared_ptr<PropsPageCell> cell;
        Page page;
        if (landscape) {
            auto l = std::make_shared<VZJHLargeBillCell>();
            l->setFrame({0, 0, 545, 367});
            window_->addSubview(l);
            cell = l;
            page.list = l->list();
        } else {
            auto p = std::make_shared<VZJHPorLargeBillCell>();
            p->setFrame({0, 0, 375, 525});
            window_->addSubview(p);
            cell = p;
            page.list = p->list();
        }
        cell->setEventHandlerBlock([this](long code, const std::any& datum) { events.push_back({code, datum}); });
        // The lambda holds the cell by shared pointer, so the cell lives as long as the Page's
        // bind does.
        page.bind = [cell](const std::string& menu, const PropsPageCell::MenuModels& data) {
            cell->binDataWithEvent(menu, data, 0);
        };
        return page;
    }
    // The table is laid out first so that the rows of the latest bind are there to fetch. The
    // result is null if the cell is of another class.
    static std::shared_ptr<PropsLargeBillRow> rowAt(PropsLargeBillList& list, long row) {
        list.tableView()->layoutIfNeeded();
        return std::dynamic_pointer_cast<PropsLargeBillRow>(list.tableView()->cellForRowAtIndexPath({0, row}));
    }

    std::vector<Event> events;
};

TEST_F(PropsLargeBillPageTest, PacksByStateInBothOrientations) {
    struct Case {
        int64_t isBuy;
        bool buyable;
        const char* title;
    };
    // Only 1 counts as bought; 2 is buyable just like 0.
    const Case cases[] = {{0, true, "购买"}, {1, false, "已购买"}, {2, true, "购买"}};
    for (bool landscape : {true, false}) {
        Page page = makePage(landscape);
        for (const Case& c : cases) {
            // The same page is bound for each case, so going from 1 to 2 also shows that a greyed
            // button becomes active again.
            page.bind("18", packs({pack("p7", c.isBuy)}));
            auto row = rowAt(*page.list, 0);
            ASSERT_TRUE(row);
            EXPECT_EQ(row->getBtn()->isUserInteractionEnabled(), c.buyable) << c.isBuy;
            EXPECT_EQ(row->getBtn()->attributedTitle(ui::kControlStateNormal)->string(), c.title) << c.isBuy;
            EXPECT_EQ(row->getBtn()->backgroundImage(ui::kControlStateNormal)->name(),
                      c.buyable ? PropsGiftLooks::kActiveImage : PropsGiftLooks::kGreyImage);
            const ui::AttributedString title = *row->titleLabel()->attributedText();
            EXPECT_EQ(title.string(), "大礼p7");
            const auto& pattern = title.runs().at(0).attributes.foregroundPattern;
            // The pattern is an optional around a pointer, so both have to be checked before the
            // name is read.
            ASSERT_TRUE(pattern && *pattern);
            EXPECT_EQ((*pattern)->name(), "VADUVIVO.bundle/gifts/fontchange");
            EXPECT_EQ(row->scrollView()->subviewsOfType<VZJHPropsButton>().size(), 3u);
        }
        // The row before had three prizes, so an empty strip also shows that the old buttons were
        // cleared.
        page.bind("18", packs({pack("p8", 0, 0)}));
        auto row = rowAt(*page.list, 0);
        EXPECT_TRUE(row->scrollView()->subviewsOfType<VZJHPropsButton>().empty()) << "no prizes, empty strip";
    }
}

TEST_F(PropsLargeBillPageTest, BuyingSendsTheGoodsOnce) {
    Page page = makePage(true);
    page.bind("18", packs({pack("p7", 0), pack("p9", 1)}));
    testsupport::tap(rowAt(*page.list, 0)->getBtn());
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].code, PropsEventBuy);
    // The pack's id goes out twice, as remarks and as good_id.
    EXPECT_EQ(std::any_cast<base::Value>(events[0].datum),
              (base::Value{{"remarks", "p7"}, {"good_id", "p7"}, {"money", "648"}, {"title", "大礼p7"}}));
    testsupport::tap(rowAt(*page.list, 1)->getBtn());
    EXPECT_EQ(events.size(), 1u) << "a bought pack takes no taps";
    List missing;
    missing.ID = "p1";
    // Fields that the pack lacks are left out of the data instead of being sent empty.
    EXPECT_EQ(PropsLargeBillRow::buyData(missing), (base::Value{{"remarks", "p1"}, {"good_id", "p1"}}));
}

TEST_F(PropsLargeBillPageTest, AnEmptyListShowsItsNoticeAndOtherMenusChangeNothing) {
    for (bool landscape : {true, false}) {
        Page page = makePage(landscape);
        page.bind("18", packs({}));
        EXPECT_FALSE(page.list->nolistLabel()->isHidden());
        EXPECT_NE(page.list->nolistLabel()->attributedText()->string().find("暂无礼包。"), std::string::npos);
        EXPECT_EQ(page.list->tableView()->numberOfRowsInSection(0), 0);
        // A map without the menu is treated like a pack list of length 0.
        page.bind("18", {});
        EXPECT_FALSE(page.list->nolistLabel()->isHidden());
        page.bind("18", packs({pack("p1", 0), pack("p2", 0)}));
        EXPECT_TRUE(page.list->nolistLabel()->isHidden());
        EXPECT_EQ(page.list->tableView()->numberOfRowsInSection(0), 2);
        // The map still holds an empty model under "18", so the two rows stay because of the menu
        // id passed in and not for want of data.
        page.bind("7", packs({}));
        page.bind("3", packs({}));
        EXPECT_EQ(page.list->tableView()->numberOfRowsInSection(0), 2);
        // A model of another kind under the menu counts as none.
        page.bind("18", {{"18", std::make_shared<VZTotalChargeModel>()}});
        // The notice was hidden by the bind with two packs, so seeing it now cannot be a leftover.
        EXPECT_FALSE(page.list->nolistLabel()->isHidden());
    }
}

}  // namespace
