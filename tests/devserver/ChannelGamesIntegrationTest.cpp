/*
 * Drives the real list screens against a running channel server and checks what they hold after
 * each page. A screen loads its first ten rows when shown; pulling the footer fetches the rest,
 * and the footer then reports that no more data is left. Data arrives through callbacks, so each
 * step waits for the rows and then drains pending work before the next one begins.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "channel/accountcentre/JVStrategyVC.h"
#include "channel/accountcentre/JVSuOrderNibs.h"
#include "channel/accountcentre/JVSuOrderVC.h"
#include "channel/accountcentre/JVSuStrategyNibs.h"
#include "channel/base/ChannelPaths.h"
#include "devserver/ChannelServer.h"
#include "platform/net/CurlLoader.h"
#include "platform/net/UrlLoader.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/TableView.h"
#include "tests/channel/support/ChannelWalletTest.h"

// The reservation and strategy lists against the devserver's channel server, page
// by page through the real loader.
class ChannelGamesIntegrationTest : public testsupport::ChannelWalletTest {
protected:
    void SetUp() override {
        ChannelWalletTest::SetUp();
        // The screens' layouts must be registered before a test shows one of them.
        JVSuOrderNibs::install();
        JVSuStrategyNibs::install();
        server_ = std::make_unique<ChannelServer>(keyTable(), "/sdkapicoupon2/");
        ASSERT_TRUE(server_->start());
        writeSettings(server_->baseUrl());
        previousLoader_ = net::UrlLoader::setShared(std::make_shared<net::CurlLoader>());
    }
    void TearDown() override {
        net::UrlLoader::setShared(previousLoader_);
        server_.reset();
        ChannelWalletTest::TearDown();
    }
    bool waitFor(const std::function<bool()>& done) { return clock().runUntil(done, 10.0); }
    // Loads the next page and waits until the footer has settled.
    void nextPage(JVRefreshViewController& screen, size_t rows) {
        loadMore(screen);
        // Rows is the total after loading, not the number added: 13 means ten old rows and three
        // new ones.
        EXPECT_TRUE(waitFor([&] { return screen.tableView()->numberOfRowsInSection(0) == long(rows); }));
        // The rows can be in place before the footer has finished, and its state is checked right
        // after this.
        drain();
    }

    std::unique_ptr<ChannelServer> server_;
    std::shared_ptr<net::UrlLoader> previousLoader_;
};

TEST_F(ChannelGamesIntegrationTest, TheReservationListsPageThroughTheSamples) {
    auto games = std::make_shared<JVSuOrderVC>();
    show(games);
    ASSERT_TRUE(waitFor([&] { return games->games.size() == 10; }));
    drain();
    nextPage(*games, 13);
    EXPECT_EQ(footerState(*games), ui::RefreshComponent::State::NoMoreData);
    EXPECT_EQ(games->games[12]->gamename, "王者荣光");

    games->goToMyOrderVc();
    drain();
    // The player's own reservations use the same class as the full list, so the cast alone would
    // also accept the first screen; comparing the pointers shows that a second one was pushed.
    auto mine = std::dynamic_pointer_cast<JVSuOrderVC>(games->navigationController()->topViewController());
    ASSERT_TRUE(mine && mine != games);
    ASSERT_TRUE(waitFor([&] { return mine->games.size() == 10; }));
    drain();
    nextPage(*mine, 12);
    EXPECT_EQ(footerState(*mine), ui::RefreshComponent::State::NoMoreData);
}

TEST_F(ChannelGamesIntegrationTest, TheArticlesPageThroughTheSamples) {
    auto articles = std::make_shared<JVStrategyVC>();
    show(articles);
    ASSERT_TRUE(waitFor([&] { return articles->dataSource.size() == 10; }));
    drain();
    // The placeholder for an empty list must be out of the view tree once articles have arrived.
    EXPECT_FALSE(articles->tempView()->superview());
    nextPage(*articles, 14);
    EXPECT_EQ(footerState(*articles), ui::RefreshComponent::State::NoMoreData);
    // The server builds the link from its own address, so it is compared with the running server's
    // base URL.
    EXPECT_EQ(articles->dataSource[0]["openurl"], server_->baseUrl() + "gonglue/article/1");
}
