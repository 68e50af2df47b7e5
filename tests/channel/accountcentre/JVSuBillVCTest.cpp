/*
 * Runs one ledger screen as platform coins, vouchers or stars and checks what it asks the server
 * for and what it then shows. A test opens the screen, taps a tab or picks a filter, lets the
 * request go out with drain(), and then answers or fails it by path. The fixture's loader keeps
 * the requests across a whole test, so a test that opens several screens looks at the last request
 * for a path. The helpers turn a tap or a row number into the few values the tests compare.
 */
#include "channel/accountcentre/JVSuBillVC.h"

#include <gtest/gtest.h>

#include "channel/accountcentre/JVSuBillCell.h"
#include "channel/base/ChannelPaths.h"
#include "platform/ui/Button.h"
#include "platform/ui/DropdownMenu.h"
#include "platform/ui/Label.h"
#include "platform/ui/SceneFactory.h"
#include "platform/ui/TableView.h"
#include "tests/channel/support/ChannelWalletTest.h"
#include "tests/support/UiTest.h"

namespace {

using State = ui::RefreshComponent::State;

class JVSuBillVCTest : public testsupport::ChannelWalletTest {
protected:
    // Three kinds are held in two flags: Coins sets isPtb, Stars sets isStars, and Vouchers is
    // what remains when both are false.
    enum class Kind { Coins, Vouchers, Stars };
    std::shared_ptr<JVSuBillVC> open(Kind kind) {
        auto screen = ui::SceneFactory::instantiate<JVSuBillVC>("JVSuTabBarVC", "JVSuBillVC");
        // The flags have to be set before show(): by the time open() returns, the titles are set
        // and the first incoming list has been asked for, and both depend on the kind.
        screen->isPtb = kind == Kind::Coins;
        screen->isStars = kind == Kind::Stars;
        show(screen);
        return screen;
    }
    // Rows numbered from first.
    static base::Value rows(int first, int count) {
        // The amount identifies the row: rows(11, 5) holds "11.00" to "15.00". The amounts carry
        // no sign, so a sign seen in a cell was added by the screen.
        base::Value list = base::Value::array();
        for (int i = first; i < first + count; ++i)
            list.push_back({{"time", "2026-12-01 10:00"}, {"remark", "后台代充"}, {"money", std::to_string(i) + ".00"}});
        return list;
    }
    // The last request's path (below the base) and its "screen".
    std::pair<std::string, std::string> lastList() {
        const net::Request& last = loader().lastRequest();
        // Cutting off the length of kBaseUrl leaves the same form as the ChannelPaths constants,
        // so the result can be compared with them and passed to requestsTo() and replyTo().
        const std::string path = last.url.substr(std::string(kBaseUrl).size());
        const auto sent = requestsTo(path);
        return {path, sent.empty() ? "" : sent.back().value("screen", "")};
    }
    // The option counts from 0 while the screen value it leads to counts from 1: option 0 is sent
    // as "1" and option 2 as "3".
    void choose(JVSuBillVC& screen, long option) {
        screen.menu()->showDropDown();
        // Keeps the index below within the open menu. A failed ASSERT leaves this helper but not
        // the test that called it.
        ASSERT_GT(screen.menu()->optionRows().size(), static_cast<size_t>(option));
        testsupport::tap(screen.menu()->optionRows()[static_cast<size_t>(option)]);
        drain();
    }
    // Gives null when the table has no cell for the row or the cell is of another type, so a test
    // asserts the result before reading its labels.
    std::shared_ptr<JVSuBillCell> cell(JVSuBillVC& screen, long row) {
        return std::dynamic_pointer_cast<JVSuBillCell>(screen.tableView()->cellForRowAtIndexPath({0, row}));
    }
};

TEST_F(JVSuBillVCTest, EachLedgerHasItsTitleWalletAndLists) {
    struct Case {
        Kind kind;
        const char* title;
        const char* wallet;
        const char* incoming;
        const char* outgoing;
    };
    const Case cases[] = {
        {Kind::Coins, "平台币明细", "平台币", ChannelPaths::kUserexpandGetptblog, ChannelPaths::kUserexpandPayptblog},
        {Kind::Vouchers, "代金券明细", "代金券", ChannelPaths::kSdkhomeGetdjqlog, ChannelPaths::kSdkhomePaydjqlog},
        {Kind::Stars, "星币明细", "星币", ChannelPaths::kSdkhomeGetstarcoinlog, ChannelPaths::kSdkhomePaystarcoinlog},
    };
    for (const Case& c : cases) {
        auto screen = open(c.kind);
        EXPECT_EQ(screen->navTitleL->text(), c.title);
        EXPECT_EQ(screen->showL->text(), c.wallet);
        ASSERT_FALSE(requestsTo(c.incoming).empty()) << c.title;
        // The whole body is compared, so a missing or an additional field fails too. A newly
        // opened ledger asks for page "1" with screen "0", which stands for no filter.
        EXPECT_EQ(requestsTo(c.incoming).back(), (base::Value{{"username", "demo01"},
                                                              {"appid", "a200"},
                                                              {"type", "ios"},
                                                              {"screen", "0"},
                                                              {"pagecode", "1"}}));
        testsupport::tap(screen->twoBtn);
        drain();
        // After a tab switch screen is "1" and no longer "0". This holds for the platform coins as
        // well, although they have no menu to choose from.
        EXPECT_EQ(lastList(), (std::pair<std::string, std::string>{c.outgoing, "1"})) << c.title;
    }
}

TEST_F(JVSuBillVCTest, TheFilterGoesAsScreen) {
    auto screen = open(Kind::Vouchers);
    EXPECT_EQ(screen->menu()->title(), "后台代充");
    EXPECT_EQ(screen->menu()->superview(), screen->bgView);
    EXPECT_EQ(lastList().second, "0") << "the first list is unfiltered whatever the menu shows";
    // The menu already shows a title, yet picking option 0 still sends a request: it moves the
    // list from the unfiltered "0" to "1".
    choose(*screen, 0);
    EXPECT_EQ(lastList().second, "1");
    choose(*screen, 2);
    EXPECT_EQ(lastList().second, "3");
    EXPECT_EQ(screen->menu()->title(), "渠道代充");
    testsupport::tap(screen->twoBtn);
    drain();
    // The filter does not carry over to the other tab: the incoming list stood at "3", and the
    // outgoing one starts at "1" with its own title.
    EXPECT_EQ(lastList(), (std::pair<std::string, std::string>{ChannelPaths::kSdkhomePaydjqlog, "1"}));
    EXPECT_EQ(screen->menu()->title(), "游戏充值");
    screen->menu()->showDropDown();
    // The options are replaced along with the tab. The incoming menu had at least three, since
    // option 2 could be chosen there; the outgoing menu has two.
    EXPECT_EQ(screen->menu()->optionRows().size(), 2u);
    screen->menu()->hideDropDown();
}

TEST_F(JVSuBillVCTest, TheStarLedgerHidesItsMenuOnTheOutgoingTabAndThePlatformCoinsHaveNone) {
    auto stars = open(Kind::Stars);
    EXPECT_FALSE(stars->menu()->isHidden());
    testsupport::tap(stars->twoBtn);
    // Checked straight after the tap, with no drain() and no reply, so the menu's visibility must
    // not wait for the new list.
    EXPECT_TRUE(stars->menu()->isHidden());
    testsupport::tap(stars->oneBtn);
    drain();
    EXPECT_FALSE(stars->menu()->isHidden());
    EXPECT_EQ(stars->menu()->title(), "后台发放");
    // Coming back to the incoming tab asks with "1", the value of the title shown, and not with
    // the unfiltered "0" of the first opening.
    EXPECT_EQ(lastList(), (std::pair<std::string, std::string>{ChannelPaths::kSdkhomeGetstarcoinlog, "1"}));

    auto coins = open(Kind::Coins);
    // The platform coins do have a menu object, but it is not placed in any view, which is a
    // different state from the hidden menu of the stars.
    EXPECT_FALSE(coins->menu()->superview());
    testsupport::tap(coins->twoBtn);
    EXPECT_FALSE(coins->menu()->superview());
    EXPECT_TRUE(coins->menuArr.empty());
}

TEST_F(JVSuBillVCTest, TappingTheSelectedTabAsksForNothing) {
    auto screen = open(Kind::Vouchers);
    // Counts requests to all paths, so a reload of the list under any path would be noticed. The
    // incoming tab is the selected one after open().
    const size_t before = loader().requests().size();
    testsupport::tap(screen->oneBtn);
    drain();
    EXPECT_EQ(loader().requests().size(), before);
}

TEST_F(JVSuBillVCTest, FirstAndNextPagesWithSignedAmounts) {
    auto screen = open(Kind::Vouchers);
    // Page 1 of 2: a further page exists, so the footer stays Idle and loadMore() may ask for it.
    replyTo(ChannelPaths::kSdkhomeGetdjqlog, statusPage(rows(1, 10), 1, 2));
    ASSERT_EQ(screen->dataSource.size(), 10u);
    EXPECT_EQ(footerState(*screen), State::Idle);
    ASSERT_TRUE(cell(*screen, 0));
    EXPECT_EQ(cell(*screen, 0)->numL->text(), "+1.00");
    EXPECT_EQ(cell(*screen, 0)->timeL->text(), "2026-12-01 10:00");
    EXPECT_EQ(cell(*screen, 0)->extL->text(), "后台代充");

    loadMore(*screen);
    EXPECT_EQ(requestsTo(ChannelPaths::kSdkhomeGetdjqlog).back()["pagecode"], "2");
    failRequest(ChannelPaths::kSdkhomeGetdjqlog);
    // The page number moves on with a reply and not with a request. Had it become 2 here, the next
    // loadMore() would ask for page 3 and rows 11 to 15 would be skipped.
    EXPECT_EQ(screen->page, 1) << "a failed next page is asked for again";
    loadMore(*screen);
    EXPECT_EQ(requestsTo(ChannelPaths::kSdkhomeGetdjqlog).back()["pagecode"], "2");
    replyTo(ChannelPaths::kSdkhomeGetdjqlog, statusPage(rows(11, 5), 2, 2));
    // The second page is appended, 10 + 5 = 15 rows, and as page 2 of 2 it ends the list.
    EXPECT_EQ(screen->dataSource.size(), 15u);
    EXPECT_EQ(footerState(*screen), State::NoMoreData);

    testsupport::tap(screen->twoBtn);
    drain();
    replyTo(ChannelPaths::kSdkhomePaydjqlog, statusPage(rows(7, 1), 1, 1));
    EXPECT_EQ(screen->dataSource.size(), 1u);
    // The server sent "7.00"; the minus comes from the outgoing tab. The single row also shows
    // that the 15 incoming rows were replaced.
    EXPECT_EQ(cell(*screen, 0)->numL->text(), "-7.00");
    EXPECT_EQ(footerState(*screen), State::NoMoreData);
}

// The tab signs an amount once: one the server signed itself keeps its own sign.
TEST_F(JVSuBillVCTest, AnAmountIsSignedOnce) {
    struct Case {
        base::Value money;
        const char* incoming;
        const char* outgoing;
    };
    // An unsigned text takes the sign of the tab, while a leading "-" or "+" is kept. The number
    // -7 is shown as "-7", without decimals, and null gives an empty label instead of a lone sign.
    const Case cases[] = {
        {"7.00", "+7.00", "-7.00"}, {"-7.00", "-7.00", "-7.00"}, {"+7.00", "+7.00", "+7.00"},
        {-7, "-7", "-7"},           {nullptr, "", ""},
    };
    auto screen = open(Kind::Vouchers);
    replyTo(ChannelPaths::kSdkhomeGetdjqlog, statusPage(rows(1, 1), 1, 1));
    auto row = cell(*screen, 0);
    ASSERT_TRUE(row);
    for (const Case& c : cases) {
        row->setDic({{"time", "2026-12-01 10:00"}, {"remark", "游戏充值"}, {"money", c.money}});
        row->setIsGet(true);
        EXPECT_EQ(row->numL->text(), c.incoming) << c.money.dump();
        // The same row is switched from incoming to outgoing without new data, so the sign must be
        // worked out from money again. Signing the label's text would leave "+7.00" as it is.
        row->setIsGet(false);
        EXPECT_EQ(row->numL->text(), c.outgoing) << c.money.dump();
    }
}

TEST_F(JVSuBillVCTest, ANewListDropsTheOldRowsBeforeItsFirstPageComes) {
    // A tab switch or a filter choice shows another list: the rows, counters and
    // footer of the one before go at once, so a first page that is refused or lost
    // leaves an empty list, never the other list's rows under the new selection.
    enum class Change { Tab, Filter };
    // Refused is a decoded reply with "a" 0 and its own message; Lost is a request that fails, for
    // which the screen supplies the text.
    enum class Outcome { Refused, Lost };
    struct Case {
        Change change;
        Outcome outcome;
        const char* toast;
    };
    const Case cases[] = {
        {Change::Tab, Outcome::Refused, "查询过于频繁"},
        {Change::Tab, Outcome::Lost, "服务器错误"},
        {Change::Filter, Outcome::Refused, "查询过于频繁"},
        {Change::Filter, Outcome::Lost, "服务器错误"},
    };
    for (const Case& c : cases) {
        const std::string name = std::string(c.change == Change::Tab ? "tab " : "filter ") + c.toast;
        auto screen = open(Kind::Vouchers);
        // The old list has a second page still to come. If its counters survived the change, the
        // loadMore() at the end would send a request.
        replyTo(ChannelPaths::kSdkhomeGetdjqlog, statusPage(rows(1, 3), 1, 2));
        ASSERT_EQ(screen->dataSource.size(), 3u) << name;
        if (c.change == Change::Tab) {
            testsupport::tap(screen->twoBtn);
            drain();
        } else {
            choose(*screen, 0);
        }
        EXPECT_TRUE(screen->dataSource.empty()) << name << ": the old rows went with the old list";
        EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 0) << name;
        EXPECT_EQ(screen->page, 0) << name;
        EXPECT_EQ(screen->totalPage, 0) << name;
        EXPECT_FALSE(screen->showRefreshFooter()) << name;
        // A tab switch moves to the outgoing path, while a filter choice stays on the incoming
        // one, so the path to answer is taken from the last request.
        const std::string path = lastList().first;
        if (c.outcome == Outcome::Refused) replyTo(path, {{"a", 0}, {"b", c.toast}});
        else failRequest(path);
        EXPECT_TRUE(toastShows(c.toast)) << name;
        EXPECT_TRUE(screen->dataSource.empty()) << name;
        EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 0) << name;
        const size_t asked = requestsTo(path).size();
        loadMore(*screen);
        EXPECT_EQ(requestsTo(path).size(), asked) << name << ": no next page of a list that never came";
        advance(3);
    }
}

TEST_F(JVSuBillVCTest, OnlyTheLastFirstPageCounts) {
    auto screen = open(Kind::Vouchers);
    // Sends a second request for the same path while the one made on opening is still unanswered.
    choose(*screen, 1);
    replyTo(ChannelPaths::kSdkhomeGetdjqlog, statusPage(rows(1, 2), 1, 1));
    EXPECT_EQ(screen->dataSource.size(), 2u);
    const auto& all = loader().requests();
    // The first request (screen 0) answers last: it was superseded and is dropped.
    for (size_t i = 0; i < all.size(); ++i) {
        // The requests are kept in sending order, so the first match is the one made on opening.
        // It is answered by index because both requests share one path.
        if (all[i].url.find(ChannelPaths::kSdkhomeGetdjqlog) == std::string::npos) continue;
        net::Response response;
        response.status = 200;
        response.body = R"({"a":1,"b":"","c":{"lists":[{"money":"9"}],"now_page":1,"total_page":1}})";
        response.headers = {{"Content-Type", "application/json"}};
        EXPECT_TRUE(loader().respond(i, response));
        break;
    }
    drain();
    // The late answer holds one row: taking it as a first page would leave 1 row, and appending it
    // would give 3.
    EXPECT_EQ(screen->dataSource.size(), 2u);
}

}  // namespace
