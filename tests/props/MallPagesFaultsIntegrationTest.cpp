#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "devserver/GameServiceServer.h"
#include "platform/net/CurlLoader.h"
#include "platform/net/UrlLoader.h"
#include "platform/ui/Button.h"
#include "props/core/PropsOverlay.h"
#include "props/core/VZJHCountdown.h"
#include "props/games/InfiniteRecharge.h"
#include "props/mall/BugTurnTable.h"
#include "props/mall/ResourceCabinet.h"
#include "props/mall/SponsorVIPProps.h"
#include "props/mall/SuperTurnTable.h"
#include "props/mall/VZBugDescView.h"
#include "props/mall/VZSponsorItemsView.h"
#include "props/mall/WelfareTurnTable.h"
#include "props/core/PropsPageModelTable.h"
#include "props/rewards/HolidayWelfareBoard.h"
#include "props/rewards/OnlineWelfareGrid.h"
#include "props/rewards/OnlineWelfareRow.h"
#include "props/rewards/TotalChargeTiers.h"
#include "props/rewards/VZHolidayChildCell.h"
#include "props/rewards/VZHolidayWelfareCell.h"
#include "props/rewards/VZOnlineWelfareCell.h"
#include "props/rewards/VZTCChildCell.h"
#include "props/rewards/VZTotalChargeCell.h"
#include "devserver/MenuSamples.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ScrollView.h"
#include "props/screens/VZJHPopTipsView.h"
#include "tests/props/support/MallPageTest.h"
#include "tests/props/support/PropsSignedForms.h"

namespace {

using Fault = FaultSwitch::Fault;

// The mall pages' own requests through the real loader against the devserver's
// game-service server when it fails: each request once per tap, no reload asked,
// and a draw button usable again afterwards.
class MallPagesFaultsIntegrationTest : public testsupport::MallPageTest {
protected:
    void SetUp() override {
        MallPageTest::SetUp();
        ASSERT_TRUE(server_.start());
        writeSettings({{"gameServiceBaseURL", server_.baseUrl()}, {"gameServiceSignKey", testsupport::kPropsSignKey}});
        previousLoader_ = net::UrlLoader::setShared(std::make_shared<net::CurlLoader>());
    }
    void TearDown() override {
        net::UrlLoader::setShared(previousLoader_);
        server_.stop();
        MallPageTest::TearDown();
    }
    size_t served(const std::string& path) const {
        size_t count = 0;
        for (const auto& request : server_.requests()) count += request.path == path;
        return count;
    }
    // Runs the queues until the server has seen the request and its answer is
    // handled (the overlay of the signed request is gone again).
    void settle(const std::string& path, size_t count) {
        ASSERT_TRUE(clock().runUntil([&] { return served(path) >= count; }, 10.0));
        clock().runUntil([] { return false; }, 0.3);
        drain();
    }

    GameServiceServer server_{kCipherKey, kCipherIV};
    std::shared_ptr<net::UrlLoader> previousLoader_;
};

struct Request {
    const char* path;
    const char* menu;
    bool draw;  // a draw: its button must be usable again
};

TEST_F(MallPagesFaultsIntegrationTest, APageRequestThatFailsEndsQuietlyAndOnce) {
    const Request requests[] = {
        {"/getprop/welfare", "12", true},     {"/getprop/superwelfare", "13", true}, {"/getprop/bug", "15", true},
        {"/getprop/superprop", "13", false},  {"/getprop/bugsnum", "15", false},     {"/getprop/infinite", "11", false},
    };
    const Fault faults[] = {Fault::DropConnection, Fault::ServerError, Fault::BadBody};
    for (const Request& r : requests) {
        for (Fault fault : faults) {
            SCOPED_TRACE(std::string(r.path) + " fault " + std::to_string(static_cast<int>(fault)));
            server_.setFault(r.path, fault);
            events_.clear();
            const size_t before = served(r.path);
            std::function<bool()> usable = [] { return true; };
            const std::string menu = r.menu;
            if (menu == "12") {
                auto page = open<VZWelfareTurnTableCell>("12", true);
                page->lotteryOneBtnClick();
                page->lotteryOneBtnClick();
                usable = [page] { return page->lotteryBtnOne()->isUserInteractionEnabled() && !page->isDrawing(); };
            } else if (menu == "13") {
                auto page = open<VZSuperTurnTableCell>("13", true);
                if (r.draw) {
                    page->lotteryFiveBtnClick();
                    page->lotteryOneBtnClick();
                    usable = [page] { return page->lotteryBtnfive()->isUserInteractionEnabled(); };
                } else {
                    page->tapCenterGift();
                }
            } else if (menu == "15") {
                auto page = open<VZBugTurnTableCell>("15", true);
                if (r.draw) {
                    page->lotteryBtnClick();
                    page->lotteryBtnClick();
                    usable = [page] { return page->lotteryBtn()->isUserInteractionEnabled(); };
                } else {
                    page->scrollView()->subviewsOfType<VZBugDescView>()[1]->getBtnClick();
                }
            } else {
                auto page = open<VZResourceCabinetCell>("11", true);
                page->stateBtnClick();
            }
            settle(r.path, before + 1);
            EXPECT_EQ(served(r.path), before + 1) << "sent once";
            EXPECT_TRUE(events_.empty()) << "no reload after a failure";
            EXPECT_TRUE(usable());
            server_.setFault(r.path, Fault::None);
            pane_->tableView()->removeFromSuperview();
        }
    }
}

// The reward pages' claims fail the same way: one request for two taps, no
// message of success, no reload, and the claim can be sent again afterwards.
TEST_F(MallPagesFaultsIntegrationTest, ARewardClaimThatFailsEndsQuietlyAndCanBeSentAgain) {
    struct Claim {
        const char* path;
        const char* menu;
    };
    const Claim claims[] = {{"/getprop/cumulative", "6"}, {"/getprop/online", "8"}, {"/getprop/holiday", "10"}};
    const Fault faults[] = {Fault::DropConnection, Fault::ServerError, Fault::BadBody};
    for (const Claim& c : claims) {
        for (Fault fault : faults) {
            SCOPED_TRACE(std::string(c.path) + " fault " + std::to_string(static_cast<int>(fault)));
            server_.setFault(c.path, fault);
            events_.clear();
            const std::string menu = c.menu;
            const PropsPageCell::MenuModels data = {{menu, PropsPageModelTable::build(menu, MenuSamples::data(menu))}};
            std::shared_ptr<PropsPageCell> page;
            if (menu == "6") page = std::make_shared<VZTotalChargeCell>();
            if (menu == "8") page = std::make_shared<VZOnlineWelfareCell>();
            if (menu == "10") page = std::make_shared<VZHolidayWelfareCell>();
            page->setFrame({0, 0, 545, 367});
            window_->addSubview(page);
            page->binDataWithEvent(menu, data, 0);
            page->setEventHandlerBlock([this](long code, const std::any&) { events_.push_back({code, ""}); });
            std::shared_ptr<ui::Button> button;
            if (auto charge = std::dynamic_pointer_cast<VZTotalChargeCell>(page)) {
                charge->tiers()->tableView()->layoutIfNeeded();
                auto row = std::dynamic_pointer_cast<VZTCChildCell>(
                    charge->tiers()->tableView()->cellForRowAtIndexPath({0, 1}));
                if (row) button = row->getBtn();
            } else if (auto online = std::dynamic_pointer_cast<VZOnlineWelfareCell>(page)) {
                online->grid()->tableView()->layoutIfNeeded();
                auto row = std::dynamic_pointer_cast<OnlineWelfareRow>(
                    online->grid()->tableView()->cellForRowAtIndexPath({0, 0}));
                if (row) button = row->getBtn();
            } else if (auto holiday = std::dynamic_pointer_cast<VZHolidayWelfareCell>(page)) {
                holiday->board()->collectionView()->layoutIfNeeded();
                auto card = std::dynamic_pointer_cast<VZHolidayChildCell>(
                    holiday->board()->collectionView()->cellForItemAtIndexPath({0, 1}));
                if (card) button = card->getBtn();
            }
            ASSERT_TRUE(button);
            ASSERT_TRUE(button->isUserInteractionEnabled());
            const size_t before = served(c.path);
            button->sendActions(ui::kControlEventTouchUpInside);
            button->sendActions(ui::kControlEventTouchUpInside);
            settle(c.path, before + 1);
            EXPECT_EQ(served(c.path), before + 1) << "sent once";
            EXPECT_TRUE(events_.empty()) << "no reload after a failure";
            button->sendActions(ui::kControlEventTouchUpInside);
            settle(c.path, before + 2);
            EXPECT_EQ(served(c.path), before + 2) << "sent again after the failure";
            server_.setFault(c.path, Fault::None);
            page->removeFromSuperview();
        }
    }
}

// The infinite-recharge game's start and end when the server fails: each sent once,
// the page back to idle and ready for the next game, and no end after a start that
// did not succeed.
TEST_F(MallPagesFaultsIntegrationTest, AnInfiniteRechargeRequestThatFailsResetsThePage) {
    kind_ = PropsContentPane::Kind::Gifts;
    const char* const paths[] = {"/infinitebrush/start", "/infinitebrush/end"};
    const Fault faults[] = {Fault::DropConnection, Fault::ServerError, Fault::BadBody};
    for (const std::string path : paths) {
        for (Fault fault : faults) {
            SCOPED_TRACE(path + " fault " + std::to_string(static_cast<int>(fault)));
            server_.setFault(path, fault);
            const size_t starts = served("/infinitebrush/start");
            const size_t ends = served("/infinitebrush/end");
            auto page = open<VZJHInfiniteRechargeCell>("20", true);
            page->buttonClick();
            ASSERT_EQ(onWindow<VZJHPopTipsView>().size(), 1u);
            onWindow<VZJHPopTipsView>()[0]->sureBtnClick();
            drain();
            settle("/infinitebrush/start", starts + 1);
            if (path == "/infinitebrush/end") {
                ASSERT_EQ(page->step(), 1);
                advance(11);
                settle("/infinitebrush/end", ends + 1);
            } else {
                advance(12);
                drain();
            }
            EXPECT_EQ(served("/infinitebrush/start"), starts + 1);
            EXPECT_EQ(served("/infinitebrush/end"), ends + (path == "/infinitebrush/end" ? 1 : 0));
            EXPECT_EQ(page->step(), 1);
            EXPECT_FALSE(page->isStart());
            EXPECT_TRUE(page->tapTarget()->isUserInteractionEnabled());
            server_.setFault(path, Fault::None);
            VZJHCountdown::shareInstance().cancelTimer("InfiniteRecharge");
            pane_->tableView()->removeFromSuperview();
        }
    }
}

}  // namespace
