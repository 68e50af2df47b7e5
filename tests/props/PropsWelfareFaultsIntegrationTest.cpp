#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "devserver/GameServiceServer.h"
#include "platform/net/CurlLoader.h"
#include "platform/net/UrlLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/TableView.h"
#include "props/gifts/PropsDayWelfare.h"
#include "props/gifts/VZDayChildBtn.h"
#include "props/gifts/VZDayWelfareCell.h"
#include "props/gifts/VZJHExchangeGiftView.h"
#include "props/gifts/VZJHShopGiftCoinCell.h"
#include "props/privilege/PropsQuestionnaire.h"
#include "props/privilege/VZQuestionnAireCell.h"
#include "tests/props/support/PropsSignedForms.h"
#include "tests/props/support/PropsWidgetTest.h"
#include "tests/support/UiTest.h"

namespace {

using Fault = FaultSwitch::Fault;

// The day-welfare and questionnaire pages' own requests through the real loader
// against the devserver's game-service server when it fails: each request once per
// tap, no reload asked, the page usable again afterwards.
class PropsWelfareFaultsIntegrationTest : public testsupport::PropsWidgetTest {
protected:
    void SetUp() override {
        PropsWidgetTest::SetUp();
        ASSERT_TRUE(server_.start());
        writeSettings({{"gameServiceBaseURL", server_.baseUrl()}, {"gameServiceSignKey", testsupport::kPropsSignKey}});
        previousLoader_ = net::UrlLoader::setShared(std::make_shared<net::CurlLoader>());
    }
    void TearDown() override {
        net::UrlLoader::setShared(previousLoader_);
        server_.stop();
        PropsWidgetTest::TearDown();
    }
    size_t served(const std::string& path) const {
        size_t count = 0;
        for (const auto& request : server_.requests()) count += request.path == path;
        return count;
    }
    void settle(const std::string& path, size_t count) {
        ASSERT_TRUE(clock().runUntil([&] { return served(path) >= count; }, 10.0)) << path;
        clock().runUntil([] { return false; }, 0.5);
        drain();
    }
    template <typename Page>
    std::shared_ptr<Page> makePage() {
        auto page = std::make_shared<Page>();
        page->setFrame({0, 0, ui::DesignScale::L(545), ui::DesignScale::L(367)});
        window_->addSubview(page);
        page->setEventHandlerBlock([this](long code, const std::any&) { events_.push_back(code); });
        return page;
    }

    GameServiceServer server_{kCipherKey, kCipherIV};
    std::shared_ptr<net::UrlLoader> previousLoader_;
    std::vector<long> events_;
};

TEST_F(PropsWelfareFaultsIntegrationTest, APageRequestThatFailsEndsQuietlyAndOnce) {
    const char* const paths[] = {"/shop/signin", "/shop/exchange", "/api/v1/question/answer/select/1"};
    const Fault faults[] = {Fault::DropConnection, Fault::ServerError, Fault::BadBody};
    PropsPageCell::MenuModels menu9 = {{"9", std::make_shared<VZJHPropsModel>(VZJHPropsModel::fromJson({{"menu_id", "9"}}))}};
    for (const char* path : paths) {
        for (Fault fault : faults) {
            SCOPED_TRACE(std::string(path) + " fault " + std::to_string(static_cast<int>(fault)));
            const std::string p = path;
            events_.clear();
            const size_t before = served(p);
            if (p == "/api/v1/question/answer/select/1") {
                // Counted before the bind: its fetch may reach the server at once.
                const size_t lists = served("/api/v1/question/list");
                auto page = makePage<VZQuestionnAireCell>();
                page->setUserInfo(role());
                page->binDataWithEvent("9", {}, 1);
                settle("/api/v1/question/list", lists + 1);
                PropsQuestionnaire& q = *page->questionnaire();
                server_.setFault(p, fault);
                // The sample's first step: a single choice, then a multiple choice.
                testsupport::tap(q.contentScroll()->viewWithTag(PropsQuestionnaire::kOptionTag));
                clock().advance(PropsQuestionnaire::kNextDelay);
                testsupport::tap(q.contentScroll()->viewWithTag(PropsQuestionnaire::kOptionTag));
                testsupport::tap(q.nextBtn());
                testsupport::tap(q.nextBtn());
                settle(p, before + 1);
                EXPECT_EQ(q.currentIndex(), 1) << "the step stays on screen";
                server_.setFault(p, Fault::None);
                page->removeFromSuperview();
            } else {
                const size_t gifts = served("/shop/gift");
                auto page = makePage<VZDayWelfareCell>();
                page->setUserInfo(role());
                page->binDataWithEvent("9", menu9, 0);
                settle("/shop/gift", gifts + 1);
                PropsDayWelfare& welfare = *page->welfare();
                server_.setFault(p, fault);
                if (p == "/shop/signin") {
                    // The sample's second stage is the one to sign in.
                    testsupport::tap(welfare.numsArray()[1]);
                } else {
                    testsupport::tap(welfare.shopBtn());
                    welfare.tableView()->layoutIfNeeded();
                    auto row = std::dynamic_pointer_cast<VZJHShopGiftCoinCell>(
                        welfare.tableView()->cellForRowAtIndexPath({0, 1}));
                    ASSERT_TRUE(row);
                    testsupport::tap(row->getBtn());
                    auto popUp = onWindow<VZJHExchangeGiftView>().back();
                    testsupport::tap(popUp->sureBtn());
                    clock().advance(VZJHExchangeGiftView::kConfirmDelay);
                    settle(p, before + 1);
                    EXPECT_TRUE(popUp->superview()) << "the pop-up stays open";
                    popUp->dissmiss();
                }
                settle(p, before + 1);
                server_.setFault(p, Fault::None);
                page->removeFromSuperview();
            }
            EXPECT_EQ(served(p), before + 1) << "sent once";
            EXPECT_TRUE(events_.empty()) << "no reload after a failure";
        }
    }
}

}  // namespace
