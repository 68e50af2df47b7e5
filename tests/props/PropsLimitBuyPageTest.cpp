/*
 * Binds limit-buy packs to the landscape and the portrait page and checks what the player then
 * sees: rows, prizes, countdowns, the empty notice and the daily gift badge. A test builds packs
 * as JSON, wraps them in a menu model and hands them to binDataWithEvent; rowAt reads the rows
 * back, and what the page reports lands in the fixture's events. Countdowns live in the shared
 * VZJHCountdown under a key made from menu and pack, not in the row, so a second bind of the same
 * pack meets the countdown started before. Queued work runs in drain(), and time moves with
 * advance().
 */
#include "props/gifts/VZJHLimitBuyCell.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "devserver/MenuSamples.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "props/core/VZJHCountdown.h"
#include "props/gifts/PropsLimitBuyList.h"
#include "props/gifts/PropsLimitBuyRow.h"
#include "props/gifts/VZPorJHLimitBuyCell.h"
#include "props/screens/PropsDailyGiftBadge.h"
#include "props/screens/PropsEventType.h"
#include "props/screens/PropsGiftLooks.h"
#include "props/screens/VZCommonGiftView.h"
#include "props/screens/VZJHPropsButton.h"
#include "tests/platform/ui/TestImages.h"
#include "tests/props/support/PropsWidgetTest.h"
#include "tests/support/UiTest.h"

namespace {

// An event as the page sent it. The datum keeps its type, so a test has to name that type in
// std::any_cast, which throws when the page sent another one.
struct Event {
    long code;
    std::any datum;
};

// Builds packs, puts pages on the window and records their events. The record is not emptied
// between the cases of a loop, so a test that counts events per case clears it first.
class PropsLimitBuyPageTest : public testsupport::PropsWidgetTest {
protected:
    // A pack of the limit-buy page.
    static base::Value pack(const std::string& id, int64_t lostTime, int64_t isBuy, int prizes = 2) {
        base::Value items = base::Value::array();
        // Amounts run upwards from 10, so two prizes carry 10 and 11 and can be told apart in a
        // drawing.
        for (int i = 0; i < prizes; ++i) {
            items.push_back({{"name", "元宝"}, {"amount", 10 + i}, {"icon", "/static/props/1.png"}, {"desc", "货币"}});
        }
        return {{"good_id", id}, {"good_name", "礼包" + id}, {"money", "6"}, {"lost_time", lostTime},
                {"is_buy", isBuy}, {"items", items}};
    }
    // The map's key is "7" whatever menu_id the data carries, so a bind for another menu id finds
    // no entry in it.
    static PropsPageCell::MenuModels modelsOf(const base::Value& data) {
        return {{"7", std::make_shared<VZJHPropsModel>(VZJHPropsModel::fromJson(data))}};
    }
    // Takes the list by value so that its packs can be moved into the array. A dayGiftGet of 0
    // leaves the daily gift to be claimed, 1 marks it as claimed.
    static PropsPageCell::MenuModels packs(std::vector<base::Value> list, int64_t dayGiftGet = 0) {
        base::Value array = base::Value::array();
        for (auto& p : list) array.push_back(std::move(p));
        return modelsOf({{"menu_id", "7"}, {"title", "限购礼包"}, {"day_gift_get", dayGiftGet},
                         {"menu_info", {{"list", array}}}});
    }

    template <typename Page>
    std::shared_ptr<Page> makePage(ui::Rect frame = {0, 0, 545, 367}) {
        auto page = std::make_shared<Page>();
        page->setFrame(frame);
        window_->addSubview(page);
        // The handler keeps a bare this, so a page must not send events once the fixture is gone.
        page->setEventHandlerBlock([this](long code, const std::any& datum) { events.push_back({code, datum}); });
        return page;
    }
    // Lays the table out before asking for the cell, so that the row reflects the last bind. The
    // result is null when there is no cell or it is of another class.
    static std::shared_ptr<PropsLimitBuyRow> rowAt(PropsLimitBuyList& list, long row) {
        list.tableView()->layoutIfNeeded();
        return std::dynamic_pointer_cast<PropsLimitBuyRow>(list.tableView()->cellForRowAtIndexPath({0, row}));
    }
    bool running(const std::string& key) const {
        return VZJHCountdown::shareInstance().timerDictionary().count(key) != 0;
    }

    std::vector<Event> events;
};

// A countdown runs for time left together with is_buy 0. Among these cases just is_buy 1 locks the
// button: 500 with is_buy 2 can be bought but does not count, and so can a pack with no time left.
TEST_F(PropsLimitBuyPageTest, RowStates) {
    struct Case {
        int64_t lostTime;
        int64_t isBuy;
        bool countsDown;
        bool buyable;
        const char* count;  // at once
    };
    const Case cases[] = {
        {3661, 0, true, true, "01:01:01"},
        {360000, 0, true, true, "100:00:00"},
        {500, 1, false, false, ""},
        {500, 2, false, true, ""},
        {0, 0, false, true, ""},
    };
    auto page = makePage<VZJHLimitBuyCell>();
    for (const Case& c : cases) {
        // The key is the menu id, a dash, good_id, good_name and xg. With it running beforehand,
        // the cases that must not count show that the bind stops an old countdown, not merely that
        // it starts none.
        VZJHCountdown::shareInstance().time(100, nullptr, nullptr, "7-g1礼包g1xg");  // a countdown already running
        page->binDataWithEvent("7", packs({pack("g1", c.lostTime, c.isBuy)}), 0);
        drain();
        const std::string label = std::to_string(c.lostTime) + "/" + std::to_string(c.isBuy);
        EXPECT_EQ(running("7-g1礼包g1xg"), c.countsDown) << label;
        auto row = rowAt(*page->list(), 0);
        ASSERT_TRUE(row) << label;
        // Ends this case's countdown, so that the next case starts from the 100 s one set at the
        // top of the loop.
        if (c.countsDown) VZJHCountdown::shareInstance().cancelTimer("7-g1礼包g1xg");
        EXPECT_EQ(row->getBtn()->isUserInteractionEnabled(), c.buyable) << label;
        const auto title = row->getBtn()->attributedTitle(ui::kControlStateNormal);
        ASSERT_TRUE(title) << label;
        EXPECT_EQ(title->string(), c.buyable ? "6元购买" : "已购买") << label;
        const auto background = row->getBtn()->backgroundImage(ui::kControlStateNormal);
        ASSERT_TRUE(background) << label;
        EXPECT_EQ(background->name(), c.buyable ? PropsGiftLooks::kActiveImage : PropsGiftLooks::kGreyImage) << label;
        EXPECT_EQ(row->titleLabel()->text(), "礼包g1");
    }
}

// Compares the reused row pixel by pixel with one on a page that never showed another pack, which
// catches leftovers of the first bind wherever they are drawn.
TEST_F(PropsLimitBuyPageTest, ARowBoundAgainShowsItsPrizesAsAFreshRowDoes) {
    struct Case {
        const char* name;
        int before;
        int after;
    };
    const Case cases[] = {{"as many prizes, other counts", 3, 3}, {"fewer prizes", 4, 1}, {"more prizes", 1, 4}};
    for (const Case& c : cases) {
        // The other counts: the prizes of the second bind count from 20.
        base::Value after = pack("g1", 100, 0, c.after);
        // With three prizes before and after, 10, 11, 12 become 20, 21, 22, so a row that kept its
        // old prizes because their number matches would be found out.
        for (auto& item : after["items"]) item["amount"] = item["amount"].get<int64_t>() + 10;
        auto check = [&](auto page, auto fresh, const std::string& where) {
            page->binDataWithEvent("7", packs({pack("g1", 100, 0, c.before)}), 0);
            // The returned row is not needed; the call lays the table out so that the bound rows
            // are in the pixels taken next.
            rowAt(*page->list(), 0);
            const auto before = testsupport::pixelsOf(*page);
            page->binDataWithEvent("7", packs({after}), 0);
            rowAt(*page->list(), 0);
            fresh->binDataWithEvent("7", packs({after}), 0);
            rowAt(*fresh->list(), 0);
            EXPECT_TRUE(testsupport::pixelsOf(*page) == testsupport::pixelsOf(*fresh)) << c.name << where;
            // Without this, a page whose second bind drew nothing new could not be told from one
            // that was right both times.
            EXPECT_FALSE(testsupport::pixelsOf(*page) == before) << c.name << where;
            page->removeFromSuperview();
            fresh->removeFromSuperview();
        };
        check(makePage<VZJHLimitBuyCell>(), makePage<VZJHLimitBuyCell>(), ", landscape");
        const ui::Rect portrait{0, 0, 375, 525};
        check(makePage<VZPorJHLimitBuyCell>(portrait), makePage<VZPorJHLimitBuyCell>(portrait), ", portrait");
    }
}

// A row bound again with a pack whose prize pictures cannot be loaded shows no
// picture: never the pictures of the pack it showed before.
TEST_F(PropsLimitBuyPageTest, ARowBoundAgainShowsNoneOfTheFormerPacksPictures) {
    const auto packWithIcons = [](const std::string& id, const std::string& icon) {
        // No time left means no countdown, so nothing but the pictures changes on these rows.
        base::Value p = pack(id, 0, 0, 2);
        for (auto& item : p["items"]) item["icon"] = icon;
        return p;
    };
    const auto icons = [](PropsLimitBuyRow& row) {
        return row.scrollView()->subviewsOfType<VZJHPropsButton>();
    };
    auto page = makePage<VZJHLimitBuyCell>();
    const std::string shown = "https://cdn.test/limit/1.png";
    page->binDataWithEvent("7", packs({packWithIcons("g1", shown)}), 0);
    auto row = rowAt(*page->list(), 0);
    ASSERT_TRUE(row);
    drain();
    const auto& requests = loader().requests();
    // Both prizes name the same picture, so the loop answers however many requests the page made
    // for it.
    for (size_t i = 0; i < requests.size(); ++i) {
        if (requests[i].url == shown) loader().respond(i, testsupport::replyWith(testsupport::pngOf(ui::Color::red())));
    }
    drain();
    ASSERT_EQ(icons(*row).size(), 2u);
    // The pictures must be there first, or finding none after the next bind would prove nothing.
    for (const auto& button : icons(*row)) ASSERT_TRUE(button->icon()->image());
    // An address without a scheme, a bare path and a scheme other than HTTP: none of them yields a
    // picture.
    for (const char* address : {"//img.test/limit/2.png", "/static/props/2.png", "ftp://cdn.test/2.png"}) {
        page->binDataWithEvent("7", packs({packWithIcons("g2", address)}), 0);
        ASSERT_EQ(rowAt(*page->list(), 0), row) << "the same row, bound again";
        for (const auto& button : icons(*row)) EXPECT_EQ(button->icon()->image(), nullptr) << address;
        // Binds the first pack again, so that the next address too meets a row coming from a pack
        // with pictures.
        page->binDataWithEvent("7", packs({packWithIcons("g1", shown)}), 0);
        rowAt(*page->list(), 0);
    }
}

TEST_F(PropsLimitBuyPageTest, TheCountdownTicksAndItsEndAsksForAReload) {
    auto page = makePage<VZJHLimitBuyCell>();
    // 3661 s is one hour, one minute and one second, shown as 01:01:01. The second pack has a
    // single second left, so one tick ends it.
    page->binDataWithEvent("7", packs({pack("g1", 3661, 0), pack("g2", 1, 0)}), 0);
    drain();
    auto first = rowAt(*page->list(), 0);
    auto second = rowAt(*page->list(), 1);
    EXPECT_EQ(first->countLabel()->text(), "01:01:01");
    EXPECT_EQ(second->countLabel()->text(), "00:00:01");
    advance(1);
    EXPECT_EQ(first->countLabel()->text(), "01:01:00");
    EXPECT_EQ(second->countLabel()->text(), "00:00:01") << "the label keeps its last text";
    // One event for two rows: the tick of the first sends nothing, the end of the second sends the
    // reload with the pack's name as its datum.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].code, PropsEventReload);
    EXPECT_EQ(std::any_cast<std::string>(events[0].datum), "礼包g2");
}

TEST_F(PropsLimitBuyPageTest, ARowBoundAgainKeepsTheTimeLeftSinceTheDataCame) {
    auto page = makePage<VZJHLimitBuyCell>();
    const auto data = packs({pack("g1", 3661, 0)});
    page->binDataWithEvent("7", data, 0);
    drain();
    advance(10);
    page->binDataWithEvent("7", data, 0);  // scrolled back, or bound again without a load
    drain();
    // 3661 less 10 leaves 3651 s, an hour and 51 seconds. The data still says 3661, so the text
    // has to come from the running countdown and not from the model.
    EXPECT_EQ(rowAt(*page->list(), 0)->countLabel()->text(), "01:00:51");

    // A reload (the screen cancels the keys first) starts from the new time; one
    // without time left clears the label.
    VZJHCountdown::shareInstance().cancelTimer("7-g1礼包g1xg");
    page->binDataWithEvent("7", data, 0);
    drain();
    EXPECT_EQ(rowAt(*page->list(), 0)->countLabel()->text(), "01:01:01");
    page->binDataWithEvent("7", packs({pack("g1", 0, 0)}), 0);
    drain();
    EXPECT_EQ(rowAt(*page->list(), 0)->countLabel()->text(), "");
}

TEST_F(PropsLimitBuyPageTest, ScrolledRowsShowOnlyTheirOwnPacksCountdown) {
    auto page = makePage<VZJHLimitBuyCell>();
    // The times lie far apart, so a label fed by another pack's countdown shows a text that cannot
    // pass for its own.
    page->binDataWithEvent("7", packs({pack("a", 100, 0), pack("b", 200, 0), pack("c", 300, 0), pack("d", 400, 0)}),
                           0);
    drain();
    auto table = page->list()->tableView();
    // Content height less visible height is the offset of the very end of the list, which brings
    // the last packs into view.
    table->setContentOffset({0, table->contentSize().height - table->bounds().height()});
    table->layoutIfNeeded();
    advance(1);
    for (const auto& cell : table->visibleCells()) {
        auto row = std::dynamic_pointer_cast<PropsLimitBuyRow>(cell);
        const int64_t lost = row->listmodel()->lost_time;
        // After one second pack d has 399 s left and must read 00:06:39; a reused row still
        // following its former pack would show that pack's time.
        EXPECT_EQ(row->countLabel()->text(), VZJHCountdown::createTimeStingWithTime(static_cast<double>(lost - 1)))
            << *row->listmodel()->good_id;
    }
}

TEST_F(PropsLimitBuyPageTest, BuyingSendsTheGoodsAndOtherMenusChangeNothing) {
    auto page = makePage<VZJHLimitBuyCell>();
    page->binDataWithEvent("7", packs({pack("g1", 100, 0)}), 0);
    drain();
    // The models hold an entry for "7" alone, so a bind for "18" has nothing to show and must
    // leave the page, still on pack g1, as it is.
    page->binDataWithEvent("18", packs({}), 0);
    testsupport::tap(rowAt(*page->list(), 0)->getBtn());
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].code, PropsEventBuy);
    EXPECT_EQ(std::any_cast<base::Value>(events[0].datum),
              (base::Value{{"remarks", "g1"}, {"good_id", "g1"}, {"money", "6"}, {"title", "礼包g1"}}));
    List missing;
    // With neither name nor money set, buyData leaves title and money out instead of sending them
    // empty; good_id fills both good_id and remarks.
    missing.good_id = "g2";
    EXPECT_EQ(PropsLimitBuyRow::buyData(missing), (base::Value{{"remarks", "g2"}, {"good_id", "g2"}}));
}

TEST_F(PropsLimitBuyPageTest, AnEmptyListShowsItsNoticeUntilPacksCome) {
    for (bool landscape : {true, false}) {
        std::shared_ptr<PropsLimitBuyList> list;
        // Lets one set of checks run over two page classes. The stored function holds the page
        // itself, which keeps it alive past the block that made it.
        std::function<void(const PropsPageCell::MenuModels&)> bind;
        if (landscape) {
            auto page = makePage<VZJHLimitBuyCell>();
            list = page->list();
            bind = [page](const PropsPageCell::MenuModels& data) { page->binDataWithEvent("7", data, 0); };
        } else {
            auto page = makePage<VZPorJHLimitBuyCell>({0, 0, 375, 525});
            list = page->list();
            bind = [page](const PropsPageCell::MenuModels& data) { page->binDataWithEvent("7", data, 0); };
        }
        bind(packs({}));
        EXPECT_FALSE(list->nolistLabel()->isHidden());
        EXPECT_NE(list->nolistLabel()->attributedText()->string().find(PropsLimitBuyList::kEmptyText),
                  std::string::npos);
        EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 0);
        bind({});  // no model at all
        EXPECT_FALSE(list->nolistLabel()->isHidden());
        bind(packs({pack("g1", 5, 0), pack("g2", 5, 0)}));
        EXPECT_TRUE(list->nolistLabel()->isHidden());
        EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 2);
    }
}

// A claim counts as granted when the reply succeeds and lists at least one item. Success with an
// empty or absent list changes nothing and sends nothing, while a refusal still reloads the menu.
TEST_F(PropsLimitBuyPageTest, DailyGiftBadgeLooksAndClaims) {
    struct Case {
        const char* name;
        base::Value reply;
        bool granted;
        bool reloads = false;  // a refusal is told and reloads the menu
    };
    const Case cases[] = {
        {"three items", {{"code", 200}, {"data", {{"list", base::Value::array({{{"name", "元宝"}, {"amount", 1}},
                                                                           {{"name", "金币"}, {"amount", 2}},
                                                                           {{"name", "石"}, {"amount", 3}}})}}}},
         true, true},
        {"empty list", {{"code", 200}, {"data", {{"list", base::Value::array()}}}}, false},
        {"no list", {{"code", 200}, {"data", base::Value::object()}}, false},
        {"refused", {{"code", 400}, {"msg", "今日已领取"}}, false, true},
    };
    for (const Case& c : cases) {
        // Drops the reload events of the case before, which would spoil the counts below.
        events.clear();
        auto page = makePage<VZJHLimitBuyCell>();
        page->binDataWithEvent("7", packs({pack("g1", 5, 0)}, 0), 0);
        drain();
        // The first argument of frameOf is whether the gift is claimed, the second whether the
        // page is landscape.
        EXPECT_TRUE(near(page->dayGiftImage()->frame(), PropsDailyGiftBadge::frameOf(false, true))) << c.name;
        ASSERT_TRUE(page->dayGiftImage()->isUserInteractionEnabled()) << c.name;
        answerPaths({{"/getprop/daymenu", c.reply}});
        testsupport::tap(page->dayGiftImage());
        drain();
        EXPECT_EQ(requestsTo("/getprop/daymenu").empty(), false) << c.name;
        // A granted claim locks the badge against a second one; after the other replies it can be
        // tapped again.
        EXPECT_EQ(page->dayGiftImage()->isUserInteractionEnabled(), !c.granted) << c.name;
        const auto popUps = onWindow<VZCommonGiftView>();
        EXPECT_EQ(popUps.size(), c.granted ? 1u : 0u) << c.name;
        if (c.granted) {
            EXPECT_TRUE(near(page->dayGiftImage()->frame(), PropsDailyGiftBadge::frameOf(true, true)));
            EXPECT_EQ(popUps[0]->scrollView()->subviewsOfType<VZJHPropsButton>().size(), 3u);
            ASSERT_EQ(events.size(), 1u);
            EXPECT_EQ(events[0].code, PropsEventReload);
            // Here the reload carries the menu id, whereas the end of a countdown sends the pack's
            // name.
            EXPECT_EQ(std::any_cast<std::string>(events[0].datum), "7");
            // Takes the pop-up off, since the next case counts the pop-ups on the window and
            // expects none.
            popUps[0]->dissmiss();
            drain();
        } else {
            EXPECT_EQ(events.size(), c.reloads ? 1u : 0u) << c.name;
        }
        page->removeFromSuperview();
    }
}

TEST_F(PropsLimitBuyPageTest, AClaimedBadgeIgnoresTapsAndPortraitBringsItForward) {
    auto page = makePage<VZPorJHLimitBuyCell>({0, 0, 375, 525});
    page->binDataWithEvent("7", packs({}, 1), 0);
    drain();
    EXPECT_FALSE(page->dayGiftImage()->isUserInteractionEnabled());
    EXPECT_TRUE(near(page->dayGiftImage()->frame(), PropsDailyGiftBadge::frameOf(true, false)));
    // The last subview is drawn in front, so the badge lies over the list and can take its
    // touches.
    EXPECT_EQ(page->contentView()->subviews().back(), page->dayGiftImage());
    // A bind with day_gift_get back at 0 must undo the claimed look, because the page object stays
    // the same.
    page->binDataWithEvent("7", packs({}, 0), 0);
    drain();
    EXPECT_TRUE(page->dayGiftImage()->isUserInteractionEnabled());
    EXPECT_TRUE(near(page->dayGiftImage()->frame(), PropsDailyGiftBadge::frameOf(false, false)));
    EXPECT_EQ(page->contentView()->subviews().back(), page->dayGiftImage());
}

}  // namespace
