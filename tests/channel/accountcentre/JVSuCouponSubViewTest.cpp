/*
 * Checks the panel on which a player picks a sub-account and claims one voucher, or all of them,
 * for it. The panel is given a voucher id and loads the sub-accounts; a tap on a cell makes the
 * choice, and the claim button or doGet() sends it. Success takes down the panel and its cover,
 * while a refused or lost claim leaves the panel open for another try. The replies are played by
 * the tests.
 */
#include "channel/accountcentre/JVSuCouponSubView.h"

#include <gtest/gtest.h>

#include "channel/accountcentre/JVSuCouponSubViewCol.h"
#include "channel/base/ChannelPaths.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Label.h"
#include "platform/ui/SceneFactory.h"
#include "tests/channel/support/ChannelWalletTest.h"
#include "tests/support/UiTest.h"

namespace {

class JVSuCouponSubViewTest : public testsupport::ChannelWalletTest {
protected:
    // Opens the panel for cid on a cover over the game screen, as an opener would,
    // and answers its list with rows.
    std::shared_ptr<JVSuCouponSubView> open(const std::string& cid, const base::Value& rows = subAccountRows()) {
        cover = std::make_shared<ui::View>(gameWindow->bounds());
        cover->setBackgroundColor(ui::Color::black(0.2));
        gameWindow->addSubview(cover);
        auto panel = ui::SceneFactory::load<JVSuCouponSubView>("JVSuCouponSubView");
        panel->setCenter({cover->width() / 2, cover->height() / 2});
        cover->addSubview(panel);
        // The id has to be set before loadData(), because it decides which list is asked for and
        // is one of the fields sent with "601".
        panel->cid = cid;
        panel->loadData();
        drain();
        // A null value leaves the list request pending, so that a test can fail it itself.
        if (!rows.is_null()) {
            // "601" is the one id treated here as a single voucher; any other, such as "0" or an
            // empty one, is answered on the path for all vouchers.
            replyTo(cid == "601" ? ChannelPaths::kSdkdetailxiaoRecord : ChannelPaths::kSdkdetailxiaoAllRecord, rows);
        }
        gameWindow->layoutIfNeeded();
        return panel;
    }
    // Gives null when the collection has no cell for the item or the cell is of another type.
    std::shared_ptr<JVSuCouponSubViewCol> cell(JVSuCouponSubView& panel, long item) {
        return std::dynamic_pointer_cast<JVSuCouponSubViewCol>(panel.collectionView->cellForItemAtIndexPath({0, item}));
    }
    // Held by the fixture so that a test can still ask whether the cover was removed after the
    // panel has closed. Another open() replaces it.
    std::shared_ptr<ui::View> cover;
};

TEST_F(JVSuCouponSubViewTest, ListsTheSubAccountsWithTheirClaimStatus) {
    auto panel = open("601");
    EXPECT_EQ(requestsTo(ChannelPaths::kSdkdetailxiaoRecord).back(),
              (base::Value{{"username", "demo01"}, {"cid", "601"}, {"gid", "g100"}}));
    ASSERT_EQ(panel->dataSource.size(), 2u);
    auto unclaimed = cell(*panel, 0);
    auto claimed = cell(*panel, 1);
    ASSERT_TRUE(unclaimed && claimed);
    EXPECT_EQ(unclaimed->subL->text(), "小号1");
    EXPECT_EQ(unclaimed->statusL->text(), "未领");
    EXPECT_EQ(unclaimed->statusL->backgroundColor(), ui::Color::clear());
    EXPECT_EQ(claimed->statusL->text(), "已领");
    EXPECT_EQ(claimed->statusL->textColor(), ui::Color::fromHex("#4958A7"));
    EXPECT_EQ(claimed->frame().size, (ui::Size{125, 50}));
}

TEST_F(JVSuCouponSubViewTest, ClaimingBeforeChoosingAsksForAChoiceAndSendsNothing) {
    auto panel = open("601");
    testsupport::tap(panel->getBtn);
    drain();
    EXPECT_TRUE(toastShows("请选择要领取的小号"));
    // Without a chosen sub-account there is no xiaohao_id to send, so the tap ends in a message
    // before any request is made.
    EXPECT_TRUE(requestsTo(ChannelPaths::kSdkdetailxiaoGetcoupon).empty());
}

TEST_F(JVSuCouponSubViewTest, AClaimForTheChosenSubAccountTakesOneTapAndClosesThePanel) {
    auto panel = open("601");
    // Item 1 is the account listed as already claimed. It can still be chosen, and its claim is
    // sent; the server's reply decides.
    testsupport::tap(cell(*panel, 1));
    EXPECT_TRUE(cell(*panel, 1)->isSelected());
    EXPECT_EQ(cell(*panel, 1)->subL->textColor(), ui::Color::fromHex("#4958A7"));
    testsupport::tap(panel->getBtn);
    // Both taps come before drain(), so the second one meets a claim whose reply is still out.
    testsupport::tap(panel->getBtn);
    drain();
    const auto sent = requestsTo(ChannelPaths::kSdkdetailxiaoGetcoupon);
    ASSERT_EQ(sent.size(), 1u) << "the second tap waits for the reply";
    EXPECT_EQ(sent[0], (base::Value{{"cid", "601"}, {"username", "demo01"}, {"xiaohao_id", "89"}}));
    replyTo(ChannelPaths::kSdkdetailxiaoGetcoupon, {{"a", 1}, {"b", "领取成功"}});
    EXPECT_TRUE(toastShows("领取成功"));
    EXPECT_FALSE(panel->superview());
    EXPECT_FALSE(cover->superview());
    // Closing after a success also clears the choice and the list, not just the views.
    EXPECT_FALSE(panel->selectDic);
    EXPECT_TRUE(panel->dataSource.empty());
}

TEST_F(JVSuCouponSubViewTest, AllVouchersComeFromTheAllRecordAndClaimWithTheGame) {
    for (const char* cid : {"0", ""}) {
        auto panel = open(cid);
        ASSERT_EQ(panel->dataSource.size(), 2u) << cid;
        testsupport::tap(cell(*panel, 0));
        panel->doGet();
        drain();
        ASSERT_FALSE(requestsTo(ChannelPaths::kSdkdetailxiaoGetcouponall).empty());
        // The id is sent as it was given, "0" or empty, and gid is added to name the game whose
        // vouchers are claimed.
        EXPECT_EQ(requestsTo(ChannelPaths::kSdkdetailxiaoGetcouponall).back(),
                  (base::Value{{"cid", cid}, {"username", "demo01"}, {"xiaohao_id", "88"}, {"gid", "g100"}}));
        replyTo(ChannelPaths::kSdkdetailxiaoGetcouponall, {{"a", 1}, {"b", "领取成功"}});
    }
}

TEST_F(JVSuCouponSubViewTest, ARefusedClaimKeepsThePanelAndTheChoice) {
    auto panel = open("601");
    testsupport::tap(cell(*panel, 0));
    panel->doGet();
    drain();
    replyTo(ChannelPaths::kSdkdetailxiaoGetcoupon, {{"a", 0}, {"b", "该抵扣券已领取"}});
    EXPECT_TRUE(toastShows("该抵扣券已领取"));
    EXPECT_TRUE(panel->superview());
    ASSERT_TRUE(panel->selectDic);
    // The id is the number 88 in the list's data, while the claim sends it as the text "88".
    EXPECT_EQ((*panel->selectDic)["id"], 88);
    // A refusal is a definite answer, so the list is not loaded again and the count stays at the
    // one request made on opening.
    EXPECT_EQ(requestsTo(ChannelPaths::kSdkdetailxiaoRecord).size(), 1u);
    // No cell is tapped again: the kept choice is enough for a second claim.
    panel->doGet();
    drain();
    failRequest(ChannelPaths::kSdkdetailxiaoGetcoupon);
    EXPECT_TRUE(toastShows("服务器错误"));
    EXPECT_EQ(requestsTo(ChannelPaths::kSdkdetailxiaoGetcoupon).size(), 2u);
    EXPECT_TRUE(panel->superview());
    EXPECT_EQ(requestsTo(ChannelPaths::kSdkdetailxiaoRecord).size(), 2u)
        << "a lost claim may have been taken: the claim status is asked for again";
}

TEST_F(JVSuCouponSubViewTest, ARefusedOrFailedListShowsItsMessage) {
    open("601", {{"a", 0}, {"b", "用户不存在"}});
    EXPECT_TRUE(toastShows("用户不存在"));
    advance(5);
    // With no "b" in the reply the panel falls back to the text it also uses for a failed request.
    open("601", {{"a", 0}});
    EXPECT_TRUE(toastShows("服务器错误")) << "a refusal without a message";
    advance(5);
    auto panel = open("601", base::Value());
    failRequest(ChannelPaths::kSdkdetailxiaoRecord);
    EXPECT_TRUE(toastShows("服务器错误"));
    EXPECT_TRUE(panel->dataSource.empty());
}

TEST_F(JVSuCouponSubViewTest, CloseRemovesCoverAndPanel) {
    auto panel = open("601");
    testsupport::tap(panel->closeBtn);
    EXPECT_FALSE(cover->superview());
    EXPECT_FALSE(panel->superview());
}

}  // namespace
