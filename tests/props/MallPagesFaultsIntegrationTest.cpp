// The requests of the mall, reward and mini-game pages through the real loader
// against the devserver's game-service server when it fails, one table of requests
// by ways to fail: the page shows the message its reply handling names (or none),
// asks for a reload where the server may have acted (else none), keeps what it
// shows of the player's state, is usable again (its button takes taps, the loading
// cover is gone) and sends each request once:
// a second tap while it runs sends nothing and nothing is sent again by itself; the
// same action then succeeds once the server is well. A late answer comes a second
// late and the request times out after a fraction of one. The server may read a
// request only after the loader gave up on it (a busy machine, or its threads all
// held by kept-alive connections): the test waits until it has read what the loader
// sent before it counts; every other wait is virtual time.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "devserver/GameServiceServer.h"
#include "devserver/MenuSamples.h"
#include "platform/base/Dispatch.h"
#include "platform/net/CurlLoader.h"
#include "platform/net/UrlLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "props/core/PropsOverlay.h"
#include "props/core/PropsPageModelTable.h"
#include "props/core/VZJHCountdown.h"
#include "props/core/VZJHProgressView.h"
#include "props/games/InfiniteRecharge.h"
#include "props/games/LuckyCard.h"
#include "props/games/VZJHBuyLuckFlopView.h"
#include "props/games/VZJHInfiniteRechargePopView.h"
#include "props/games/VZJHLuckFlopSubViewCell.h"
#include "props/games/VZJHThumbCardView.h"
#include "props/mall/BugTurnTable.h"
#include "props/mall/MallEntryPanel.h"
#include "props/mall/ResourceCabinet.h"
#include "props/mall/SponsorVIPProps.h"
#include "props/mall/SuperTurnTable.h"
#include "props/mall/VZBugDescView.h"
#include "props/mall/VZSponsorItemsView.h"
#include "props/mall/WelfareTurnTable.h"
#include "props/rewards/HolidayWelfareBoard.h"
#include "props/rewards/OnlineWelfareGrid.h"
#include "props/rewards/OnlineWelfareRow.h"
#include "props/rewards/TotalChargeTiers.h"
#include "props/rewards/VZHolidayChildCell.h"
#include "props/rewards/VZHolidayWelfareCell.h"
#include "props/rewards/VZOnlineWelfareCell.h"
#include "props/rewards/VZPorHolidayWelfareCell.h"
#include "props/rewards/VZPorOnlineWelfareCell.h"
#include "props/rewards/VZPorTotalChargeCell.h"
#include "props/rewards/VZPorTotalChargeRightCell.h"
#include "props/rewards/VZTCChildCell.h"
#include "props/rewards/VZTotalChargeCell.h"
#include "props/screens/VZJHPopTipsView.h"
#include "props/screens/VZPorPrivilegeRightVc.h"
#include "tests/props/support/MallPageTest.h"
#include "tests/props/support/PropsSignedForms.h"
#include "tests/support/UiTest.h"
#include "tests/support/WatchedPathLoader.h"

namespace {

using Fault = FaultSwitch::Fault;

constexpr double kWatchedTimeout = 0.4;  // seconds of real time
constexpr double kServerDelay = 1.0;     // well past the watched timeout
const ui::Rect kLandscapePage{0, 0, 545, 367};

struct FaultInfo {
    Fault fault;
    const char* name;
    // The client's text for the failure, which a page that shows failures shows.
    const char* transportText;
    bool transport;  // no reply arrived
};

const FaultInfo kFaults[] = {
    {Fault::DropConnection, "Dropped", "连接丢失，请稍后重试！", true},
    {Fault::Delay, "TimedOut", "网络请求超时，请稍后重试！", true},
    {Fault::ServerError, "ServerError", "", false},
    {Fault::BadBody, "BadBody", "", false},
    // A body longer than a reply may be is one that is no reply.
    {Fault::LongBody, "LongBody", "", false},
    {Fault::CloseMidReply, "CutMidReply", "连接丢失，请稍后重试！", true},
};

// A text with the button's title and whether it takes taps.
std::string shown(const std::shared_ptr<ui::View>& view) {
    return view->accessibilityLabel() + (view->isUserInteractionEnabled() ? " on" : " off");
}

}  // namespace

class MallPagesFaultsIntegrationTest : public testsupport::MallPageTest {
public:
    // A page opened on one of its requests: what the player does to send it, what
    // the page shows of the stored state, and whether it is usable again.
    struct Probe {
        // Sends the request as the player does: a tapped button is tapped twice,
        // the second time once the first tap's work has run, as a finger's second
        // tap comes.
        std::function<void()> act;
        // The same once the server is well again (act when empty).
        std::function<void()> again;
        std::function<std::string()> state;
        std::function<bool()> usable;
    };
    // What a failure of the row's request shows: nothing; the client's text for a
    // failure without a reply and "服务器错误" for a reply that is no reply; or the
    // client's text only (the page shows any reply its own way).
    enum class Shows { Nothing, FailureText, TransportText };
    // Which failures make the page ask for a reload: none; a reply, whatever it
    // holds (the server's counts are the truth); every failure (the server may have
    // acted on a request whose answer was lost).
    enum class Reloads { Never, OnAnyReply, OnEveryFailure };
    struct Row {
        const char* name;
        const char* path;
        Probe (MallPagesFaultsIntegrationTest::*open)();
        Shows shows = Shows::Nothing;
        Reloads reloads = Reloads::Never;
        // Each case on a new server, whose game state has every chance left.
        bool freshServer = false;
    };

    void SetUp() override {
        MallPageTest::SetUp();
        ASSERT_TRUE(startServer());
        loader_ = std::make_shared<testsupport::WatchedPathLoader>(std::make_shared<net::CurlLoader>());
        previousLoader_ = net::UrlLoader::setShared(loader_);
    }
    void TearDown() override {
        clearWindow();
        net::UrlLoader::setShared(previousLoader_);
        server_->stop();
        MallPageTest::TearDown();
    }
    // A new server, with the mini-games' state of a new player (a game's start
    // spends one of three chances there).
    bool startServer() {
        if (server_) server_->stop();
        server_ = std::make_unique<GameServiceServer>(kCipherKey, kCipherIV, testsupport::kPropsSignKey);
        if (!server_->start()) return false;
        writeSettings({{"gameServiceBaseURL", server_->baseUrl()}, {"gameServiceSignKey", testsupport::kPropsSignKey}});
        return true;
    }
    size_t served(const std::string& path) const {
        size_t count = 0;
        for (const auto& request : server_->requests()) count += request.path == path;
        return count;
    }
    // Runs the queues until the server has read every watched request that the
    // loader sent since it had sent sentBefore, the server then having read before
    // of the path.
    bool reached(const std::string& path, size_t before, int sentBefore) {
        return clock().runUntil(
            [&] { return served(path) >= before + static_cast<size_t>(loader_->sent() - sentBefore); }, 10.0);
    }
    // Runs the queues until the watched request has completed count times in all
    // and its answer is handled.
    bool waitForWatched(int count) {
        const bool done = clock().runUntil([&] { return loader_->completed() >= count; }, 10.0);
        drain();
        return done;
    }
    // Whether the loading cover is off every window.
    static bool coverGone() { return !VZJHProgressView::sharedView()->coverView()->superview(); }
    // Two taps on view, the second after the work the first one queued.
    static void tapTwice(const std::shared_ptr<ui::View>& view) {
        testsupport::tap(view);
        base::Dispatch::main().async([view] { testsupport::tap(view); });
    }
    // Takes everything off the window, and stops the game's count-down.
    void clearWindow() {
        VZJHCountdown::shareInstance().cancelTimer(VZJHInfiniteRechargeCell::kCountdownKey);
        const auto views = window_->subviews();
        for (const auto& view : views) view->removeFromSuperview();
        drain();
    }
    void runRows(const std::vector<Row>& rows);
    void check(const Row& row, const FaultInfo& f);

    // A button that sends the request: tapped twice, its title and state shown,
    // usable while it takes taps.
    static Probe buttonProbe(const std::shared_ptr<ui::Button>& button) {
        EXPECT_TRUE(button);
        if (!button) return {[] {}, {}, [] { return std::string(); }, [] { return false; }};
        return {[button] { tapTwice(button); }, {}, [button] { return shown(button); },
                [button] { return button->isUserInteractionEnabled(); }};
    }

    // The rows' pages (public, so that the tests' tables can name them).
    template <class Page>
    Probe welfareDraw() {
        kind_ = PropsContentPane::Kind::Mall;
        auto page = open<Page>("12", Page::kLandscape);
        return {[page] { tapTwice(page->lotteryBtnOne()); }, {},
                [page] { return page->welfare_nums()->text(); },
                [page] { return page->lotteryBtnOne()->isUserInteractionEnabled() && !page->isDrawing(); }};
    }
    template <class Page>
    Probe superDraw() {
        kind_ = PropsContentPane::Kind::Mall;
        auto page = open<Page>("13", Page::kLandscape);
        return {[page] { tapTwice(page->lotteryBtnfive()); }, {},
                [page] { return page->welfare_nums()->text() + " " + page->progressLabel()->text(); },
                [page] { return page->lotteryBtnfive()->isUserInteractionEnabled() && !page->isDrawing(); }};
    }
    template <class Page>
    Probe superPrize() {
        kind_ = PropsContentPane::Kind::Mall;
        auto page = open<Page>("13", Page::kLandscape);
        return {[page] { tapTwice(page->centerGift()); }, {},
                [page] { return page->progressLabel()->text(); },
                [page] { return page->centerGift()->isUserInteractionEnabled(); }};
    }
    template <class Page>
    Probe bugDraw() {
        kind_ = PropsContentPane::Kind::Mall;
        auto page = open<Page>("15", Page::kLandscape);
        return {[page] { tapTwice(page->lotteryBtn()); }, {},
                [page] { return page->welfare_nums()->text(); },
                [page] { return page->lotteryBtn()->isUserInteractionEnabled() && !page->isDrawing(); }};
    }
    Probe bugRule() {
        kind_ = PropsContentPane::Kind::Mall;
        auto page = open<VZBugTurnTableCell>("15", true);
        auto rule = page->scrollView()->subviewsOfType<VZBugDescView>().at(1);
        return {[rule] { tapTwice(rule->getBtn()); }, {},
                [page, rule] { return page->welfare_nums()->text() + " " + shown(rule->getBtn()); },
                [rule] { return rule->getBtn()->isUserInteractionEnabled(); }};
    }
    template <class Page>
    Probe resourceClaim() {
        kind_ = PropsContentPane::Kind::Mall;
        auto page = open<Page>("11", Page::kLandscape);
        return {[page] { tapTwice(page->stateBtn()); }, {},
                [page] { return shown(page->stateBtn()) + " " + page->countLabel()->text(); },
                [page] { return page->stateBtn()->isUserInteractionEnabled(); }};
    }
    Probe sponsorClaim() {
        kind_ = PropsContentPane::Kind::Mall;
        auto page = open<VZSponsorVIPPropsCell>("14", true);
        // The entry that offers its claim, once the held privileges have come and
        // the cards show their entries.
        std::shared_ptr<ui::Button> button;
        clock().runUntil([&] {
            for (const auto& card : page->cards()) {
                const auto title = card->panel()->stateBtn()->attributedTitle(ui::kControlStateNormal);
                if (!card->isHidden() && title && title->string() == "一键领取") {
                    button = card->panel()->stateBtn();
                }
            }
            return button != nullptr;
        });
        return buttonProbe(button);
    }
    template <class Page>
    Probe mallDayGift() {
        kind_ = PropsContentPane::Kind::Mall;
        auto page = open<Page>("12", Page::kLandscape);
        return buttonProbe(page->dayGiftImage());
    }
    // A reward page made on its own: the first claimable button of its list, or
    // its daily-gift badge.
    Probe rewardClaim(const std::string& menu, bool dayGift = false) {
        const PropsPageCell::MenuModels data = {{menu, PropsPageModelTable::build(menu, MenuSamples::data(menu))}};
        std::shared_ptr<VZRightViewCell> page;
        std::shared_ptr<ui::Button> button;
        if (menu == "6") {
            auto charge = std::make_shared<VZTotalChargeCell>();
            charge->setFrame(kLandscapePage);
            prepare(*(page = charge), menu, data);
            auto row = rowOf<VZTCChildCell>(*charge->tiers()->tableView(), 1);
            if (row) button = row->getBtn();
        } else if (menu == "8") {
            auto online = std::make_shared<VZOnlineWelfareCell>();
            online->setFrame(kLandscapePage);
            prepare(*(page = online), menu, data);
            auto row = rowOf<OnlineWelfareRow>(*online->grid()->tableView(), 0);
            if (row) button = row->getBtn();
        } else {
            auto holiday = std::make_shared<VZHolidayWelfareCell>();
            holiday->setFrame(kLandscapePage);
            prepare(*(page = holiday), menu, data);
            button = claimOf(*holiday->board());
        }
        return buttonProbe(dayGift ? page->dayGiftImage() : button);
    }
    void prepare(PropsPageCell& page, const std::string& menu, const PropsPageCell::MenuModels& data) {
        window_->addSubview(page.shared_from_this());
        page.binDataWithEvent(menu, data, 0);
        page.setEventHandlerBlock([this](long code, const std::any&) { events_.push_back({code, ""}); });
        drain();
    }
    Probe totalChargeClaim() { return rewardClaim("6"); }
    Probe onlineClaim() { return rewardClaim("8"); }
    Probe holidayClaim() { return rewardClaim("10"); }
    Probe rewardDayGift() { return rewardClaim("8", true); }
    // The portrait reward pages (the phone turned first): their own tier and row
    // cells claim through their own view models.
    Probe portraitRewardClaim(const std::string& menu) {
        const PropsPageCell::MenuModels data = {{menu, PropsPageModelTable::build(menu, MenuSamples::data(menu))}};
        const ui::Rect frame{0, 0, 375, 525};
        std::shared_ptr<ui::Button> button;
        if (menu == "6") {
            auto charge = std::make_shared<VZPorTotalChargeCell>();
            charge->setFrame(frame);
            prepare(*charge, menu, data);
            auto tier = rowOf<VZPorTotalChargeRightCell>(*charge->rightDataVC()->tableView(), 0);
            auto row = tier ? rowOf<VZTCChildCell>(*tier->tiers()->tableView(), 1) : nullptr;
            if (row) button = row->getBtn();
        } else if (menu == "8") {
            auto online = std::make_shared<VZPorOnlineWelfareCell>();
            online->setFrame(frame);
            prepare(*online, menu, data);
            auto row = rowOf<OnlineWelfareRow>(*online->grid()->tableView(), 0);
            if (row) button = row->getBtn();
        } else {
            auto holiday = std::make_shared<VZPorHolidayWelfareCell>();
            holiday->setFrame(frame);
            prepare(*holiday, menu, data);
            button = claimOf(*holiday->board());
        }
        return buttonProbe(button);
    }
    // The holiday board's claimable card's button.
    static std::shared_ptr<ui::Button> claimOf(HolidayWelfareBoard& board) {
        board.collectionView()->layoutIfNeeded();
        const auto cell = board.collectionView()->cellForItemAtIndexPath({0, 1});
        auto card = std::dynamic_pointer_cast<VZHolidayChildCell>(cell);
        return card ? card->getBtn() : nullptr;
    }
    template <typename Row>
    static std::shared_ptr<Row> rowOf(ui::TableView& table, long row) {
        table.layoutIfNeeded();
        return std::dynamic_pointer_cast<Row>(table.cellForRowAtIndexPath({0, row}));
    }
    Probe portraitTotalChargeClaim() { return portraitRewardClaim("6"); }
    Probe portraitOnlineClaim() { return portraitRewardClaim("8"); }
    Probe portraitHolidayClaim() { return portraitRewardClaim("10"); }
    // The card-flip game opened from the lucky-card page's start button, shuffled.
    template <class Page>
    Probe cardFlop() {
        kind_ = PropsContentPane::Kind::Gifts;
        auto page = open<Page>("19", Page::kLandscape);
        auto game = std::make_shared<std::shared_ptr<VZJHThumbCardView>>();
        auto play = [this, page, game] {
            for (const auto& old : onWindow<VZJHThumbCardView>()) old->dissmiss();
            drain();
            testsupport::tap(page->startBtn());
            *game = onWindow<VZJHThumbCardView>().at(0);
            advance(4);
        };
        play();
        return {[game] { tapTwice((*game)->cardRight()); },
                [play, game] {
                    play();
                    testsupport::tap((*game)->cardRight());
                },
                [page] { return page->baijinLabel()->text() + " " + page->zhizunLabel()->text(); },
                // Cards ready for another guess, or the result shown with its button.
                [game] {
                    return (*game)->cardRight()->isUserInteractionEnabled() || !(*game)->restartButton()->isHidden();
                }};
    }
    // The flop-token shop of the lucky-card page, its claimable online-time row.
    template <class Page>
    Probe tokenClaim() {
        kind_ = PropsContentPane::Kind::Gifts;
        auto page = open<Page>("19", Page::kLandscape);
        testsupport::tap(page->buyButton());
        auto shop = onWindow<VZJHBuyLuckFlopView>().at(0);
        shop->tableView()->layoutIfNeeded();
        auto row = std::dynamic_pointer_cast<VZJHLuckFlopSubViewCell>(shop->tableView()->cellForRowAtIndexPath({0, 1}));
        return buttonProbe(row ? row->getBtn() : nullptr);
    }
    // The recharge-chance pop-up of the infinite-recharge page, its claim. Its rows
    // are loaded again after every claim and show what the server holds (a claim
    // whose reply was cut was granted), so the state is its button's.
    template <class Page>
    Probe chanceClaim() {
        kind_ = PropsContentPane::Kind::Gifts;
        auto page = open<Page>("20", Page::kLandscape);
        testsupport::tap(page->buyButton());
        auto pop = onWindow<VZJHInfiniteRechargePopView>().at(0);
        return {[pop] { tapTwice(pop->getBtn()); }, {}, [pop] { return shown(pop->getBtn()); },
                [pop] { return pop->getBtn()->isUserInteractionEnabled(); }};
    }
    // The infinite-recharge game: the confirmation's button, tapped twice, starts it.
    template <class Page>
    Probe rechargeStart() {
        kind_ = PropsContentPane::Kind::Gifts;
        auto page = open<Page>("20", Page::kLandscape);
        auto start = [this, page] {
            testsupport::tap(page->tapTarget());
            drain();
            tapTwice(onWindow<VZJHPopTipsView>().at(0)->sureBtn());
        };
        return {start, {}, [page] { return page->countLabel()->text(); },
                [this, page] {
                    // A start that failed starts no game: no end follows.
                    const size_t ends = served("/infinitebrush/end");
                    advance(15);
                    return page->step() == 1 && !page->isStart() && page->tapTarget()->isUserInteractionEnabled() &&
                           served("/infinitebrush/end") == ends;
                }};
    }
    // The infinite-recharge game played to its end, which its window's close sends.
    template <class Page>
    Probe rechargeEnd() {
        kind_ = PropsContentPane::Kind::Gifts;
        auto page = open<Page>("20", Page::kLandscape);
        auto play = [this, page] {
            const size_t starts = served("/infinitebrush/start");
            testsupport::tap(page->tapTarget());
            drain();
            testsupport::tap(onWindow<VZJHPopTipsView>().at(0)->sureBtn());
            drain();
            // The start's reply shows the count-down.
            ASSERT_TRUE(clock().runUntil(
                [&] { return served("/infinitebrush/start") > starts && !page->startImg()->isHidden(); }, 10.0));
            events_.clear();  // the start's reload
            advance(Page::kCountdownSeconds + 0.5);
            testsupport::tap(page->tapTarget());
            testsupport::tap(page->tapTarget());
            advance(Page::kWindowSeconds + 0.5);
        };
        return {play, {}, [page] { return page->countLabel()->text(); },
                [page] {
                    return page->step() == 1 && !page->isStart() && page->tapTarget()->isUserInteractionEnabled();
                }};
    }

    std::unique_ptr<GameServiceServer> server_;
    std::shared_ptr<testsupport::WatchedPathLoader> loader_;
    std::shared_ptr<net::UrlLoader> previousLoader_;
};

// Runs every row under every fault, on one server unless the row asks for a new
// one per case (stopping a server waits out a kept-alive connection).
void MallPagesFaultsIntegrationTest::runRows(const std::vector<Row>& rows) {
    for (const Row& row : rows) {
        for (const FaultInfo& f : kFaults) {
            SCOPED_TRACE(std::string(row.name) + f.name);
            check(row, f);
            server_->setFault(row.path, Fault::None);
            loader_->watch("");
            clearWindow();
        }
    }
}

void MallPagesFaultsIntegrationTest::check(const Row& row, const FaultInfo& f) {
    const std::string path = row.path;
    if (row.freshServer && !startServer()) {
        ADD_FAILURE() << "no server";
        return;
    }
    events_.clear();
    server_->setFault(path, f.fault, f.fault == Fault::Delay ? kServerDelay : 0);
    // Only a late answer needs the short timeout; every other fault answers at once.
    loader_->watch(path, f.fault == Fault::Delay ? kWatchedTimeout : 0);
    Probe probe = (this->*row.open)();
    const std::string state = probe.state();
    watch(propsMessageOverlay());
    const size_t before = served(path);
    const int sentBefore = loader_->sent();
    const int completed = loader_->completed();
    probe.act();
    if (!waitForWatched(completed + 1)) {
        ADD_FAILURE() << "the request ends, with or without an answer";
        return;
    }
    // Nothing goes out again by itself.
    advance(5);

    EXPECT_TRUE(reached(path, before, sentBefore)) << "the server reads what was sent";
    EXPECT_EQ(loader_->sent(), sentBefore + 1) << "sent once";
    EXPECT_EQ(served(path), before + 1) << "sent once";
    std::vector<std::string> messages;
    if (row.shows != Shows::Nothing && f.transport) messages = {f.transportText};
    if (row.shows == Shows::FailureText && !f.transport) messages = {"服务器错误"};
    EXPECT_EQ(messagesOf(propsMessageOverlay()), messages);
    if (row.reloads == Reloads::OnEveryFailure || (row.reloads == Reloads::OnAnyReply && !f.transport)) {
        EXPECT_EQ(events_.size(), 1u) << "the page shows again what the server holds";
    } else {
        EXPECT_TRUE(events_.empty()) << "no reload after a failure";
    }
    EXPECT_EQ(probe.state(), state) << "nothing the page shows of the player's state changes";
    EXPECT_TRUE(coverGone()) << "the loading cover is gone";
    EXPECT_TRUE(probe.usable()) << "the page is usable again";

    // The server is well again: the same action goes through.
    server_->setFault(path, Fault::None);
    loader_->watch(path);
    const int done = loader_->completed();
    (probe.again ? probe.again : probe.act)();
    EXPECT_TRUE(waitForWatched(done + 1));
    EXPECT_TRUE(reached(path, before, sentBefore));
    EXPECT_EQ(served(path), before + 2) << "sent again once the server is well";
    advance(5);
}

using Fixture = MallPagesFaultsIntegrationTest;

// The mall pages: every draw and claim says why it failed, reloads (the server may
// have drawn or granted) and frees its button.
TEST_F(MallPagesFaultsIntegrationTest, AMallPageRequestThatFailsEndsCleanlyAndOnce) {
    constexpr Shows says = Shows::FailureText;
    constexpr Reloads reloads = Reloads::OnEveryFailure;
    runRows({
        {"WelfareDraw", "/getprop/welfare", &Fixture::welfareDraw<VZWelfareTurnTableCell>, says, reloads},
        {"SuperDraw", "/getprop/superwelfare", &Fixture::superDraw<VZSuperTurnTableCell>, says, reloads},
        {"BugDraw", "/getprop/bug", &Fixture::bugDraw<VZBugTurnTableCell>, says, reloads},
        {"SuperPrize", "/getprop/superprop", &Fixture::superPrize<VZSuperTurnTableCell>, says, reloads},
        {"BugRule", "/getprop/bugsnum", &Fixture::bugRule, says, reloads},
        {"ResourceClaim", "/getprop/infinite", &Fixture::resourceClaim<VZResourceCabinetCell>, says, reloads},
        {"SponsorClaim", "/getprop/supportpower", &Fixture::sponsorClaim, says, reloads},
        {"MallDayGift", "/getprop/daymenu", &Fixture::mallDayGift<VZWelfareTurnTableCell>, says, reloads},
    });
}

// The reward pages' claims and daily gift say why they failed and reload the menu.
TEST_F(MallPagesFaultsIntegrationTest, ARewardClaimThatFailsEndsCleanlyAndOnce) {
    constexpr Shows says = Shows::FailureText;
    constexpr Reloads reloads = Reloads::OnEveryFailure;
    runRows({
        {"TotalChargeClaim", "/getprop/cumulative", &Fixture::totalChargeClaim, says, reloads},
        {"OnlineClaim", "/getprop/online", &Fixture::onlineClaim, says, reloads},
        {"HolidayClaim", "/getprop/holiday", &Fixture::holidayClaim, says, reloads},
        {"RewardDayGift", "/getprop/daymenu", &Fixture::rewardDayGift, says, reloads},
    });
}

// The same requests on the portrait pages: the mall and mini-game pages share their
// logic with the landscape ones, the reward pages' rows are cells of their own.
TEST_F(MallPagesFaultsIntegrationTest, APortraitPageRequestThatFailsEndsCleanlyAndOnce) {
    turnToPortrait();
    constexpr Shows says = Shows::FailureText;
    constexpr Reloads reloads = Reloads::OnEveryFailure;
    runRows({
        {"PortraitWelfareDraw", "/getprop/welfare", &Fixture::welfareDraw<VZPorWelfareTurnTableCell>, says, reloads},
        {"PortraitSuperDraw", "/getprop/superwelfare", &Fixture::superDraw<VZPorSuperTurnTableCell>, says, reloads},
        {"PortraitBugDraw", "/getprop/bug", &Fixture::bugDraw<VZPorBugTurnTableCell>, says, reloads},
        {"PortraitSuperPrize", "/getprop/superprop", &Fixture::superPrize<VZPorSuperTurnTableCell>, says, reloads},
        {"PortraitResourceClaim", "/getprop/infinite", &Fixture::resourceClaim<VZPorResourceCabinetCell>, says,
         reloads},
        {"PortraitMallDayGift", "/getprop/daymenu", &Fixture::mallDayGift<VZPorWelfareTurnTableCell>, says, reloads},
        {"PortraitTotalChargeClaim", "/getprop/cumulative", &Fixture::portraitTotalChargeClaim, says, reloads},
        {"PortraitOnlineClaim", "/getprop/online", &Fixture::portraitOnlineClaim, says, reloads},
        {"PortraitHolidayClaim", "/getprop/holiday", &Fixture::portraitHolidayClaim, says, reloads},
        {"PortraitCardFlop", "/getprop/luckflop", &Fixture::cardFlop<VZJHPorLuckyCardCell>, Shows::TransportText,
         reloads},
        {"PortraitTokenClaim", "/luckflop/get", &Fixture::tokenClaim<VZJHPorLuckyCardCell>, says, reloads},
        {"PortraitChanceClaim", "/infinitebrush/getall", &Fixture::chanceClaim<VZJHPorInfiniteRechargeCell>, says,
         reloads},
        {"PortraitRechargeStart", "/infinitebrush/start", &Fixture::rechargeStart<VZJHPorInfiniteRechargeCell>, says,
         reloads, true},
        {"PortraitRechargeEnd", "/infinitebrush/end", &Fixture::rechargeEnd<VZJHPorInfiniteRechargeCell>, says,
         reloads, true},
    });
}

// The mini-game pages: every flop reply is the server's decision, after which the
// page reloads, and a flop lost in transport says so and reloads; the other
// requests say why they failed and reload, and the infinite-recharge game goes
// back to idle.
TEST_F(MallPagesFaultsIntegrationTest, AMiniGameRequestThatFailsEndsCleanlyAndOnce) {
    constexpr Shows says = Shows::FailureText;
    constexpr Reloads reloads = Reloads::OnEveryFailure;
    runRows({
        {"CardFlop", "/getprop/luckflop", &Fixture::cardFlop<VZJHLuckyCardCell>, Shows::TransportText, reloads},
        {"TokenClaim", "/luckflop/get", &Fixture::tokenClaim<VZJHLuckyCardCell>, says, reloads},
        {"ChanceClaim", "/infinitebrush/getall", &Fixture::chanceClaim<VZJHInfiniteRechargeCell>, says, reloads},
        {"RechargeStart", "/infinitebrush/start", &Fixture::rechargeStart<VZJHInfiniteRechargeCell>, says, reloads,
         true},
        {"RechargeEnd", "/infinitebrush/end", &Fixture::rechargeEnd<VZJHInfiniteRechargeCell>, says, reloads, true},
    });
}
