#include "props/screens/PropsTapRequest.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/FakeLoader.h"
#include "platform/ui/Button.h"
#include "props/core/PropsOverlay.h"
#include "props/screens/PropsEventType.h"
#include "props/screens/PropsPageCell.h"
#include "tests/props/support/PropsWidgetTest.h"

namespace {

// A page with a claim button on the key window; the test holds the page, as the
// completion of a request still running or an order in flight does after its
// screen has closed.
class PropsTapRequestTest : public testsupport::PropsWidgetTest {
protected:
    void SetUp() override {
        PropsWidgetTest::SetUp();
        loader().setResponder(nullptr);
        makePage();
    }
    // A page with the button on the window (again: the next login's screen has its own).
    void makePage() {
        if (page_) page_->removeFromSuperview();
        page_ = std::make_shared<PropsPageCell>();
        page_->setUserInfo(role());
        page_->setEventHandlerBlock([this](long code, const std::any&) { events_.push_back(code); });
        window_->addSubview(page_);
        button_ = std::make_shared<ui::Button>();
        page_->contentView()->addSubview(button_);
    }
    // A privilege claim sent as the tap on the button sends it.
    void tapClaim() {
        if (!PropsTapRequest::begin(*button_)) return;
        page_->viewModel()->getpropWithMenuID("5", "1", "1", page_->userInfo(), "/getprop/privilege",
                                              PropsTapRequest::success(page_, button_, "领取成功", std::string("5")),
                                              PropsTapRequest::failure(page_, button_, std::string("5")));
    }

    std::shared_ptr<PropsPageCell> page_;
    std::shared_ptr<ui::Button> button_;
    std::vector<long> events_;
};

// A claim answered after its screen closed still tells the player while something
// holds the page; after a logout the answer, whatever it is, reaches nothing (the
// props client drops it): the role that claimed has gone, and its page with its
// busy button went with the screen the logout closed.
TEST_F(PropsTapRequestTest, AnAnswerAfterALogoutReachesNothing) {
    enum class End { Accepted, Refused, Lost };
    struct Case {
        const char* what;
        bool logout;
        End end;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"closed, accepted", false, End::Accepted, {"领取成功"}},
        {"closed, refused", false, End::Refused, {"已领取过"}},
        {"logged out, accepted", true, End::Accepted, {}},
        {"logged out, refused", true, End::Refused, {}},
        {"logged out, lost", true, End::Lost, {}},
    };
    for (const Case& c : cases) {
        makePage();
        tapClaim();
        ASSERT_FALSE(button_->isEnabled()) << c.what;
        page_->removeFromSuperview();
        if (c.logout) propsEntry().logout();
        watch(propsMessageOverlay());
        events_.clear();
        switch (c.end) {
            case End::Accepted:
                ASSERT_TRUE(loader().respondJson({{"code", 200}, {"data", base::Value::object()}})) << c.what;
                break;
            case End::Refused:
                ASSERT_TRUE(loader().respondJson({{"code", 500}, {"msg", "已领取过"}})) << c.what;
                break;
            case End::Lost:
                ASSERT_TRUE(loader().timeOut()) << c.what;
                break;
        }
        drain();
        EXPECT_EQ(messagesOf(propsMessageOverlay()), c.messages) << c.what;
        EXPECT_EQ(events_, c.logout ? std::vector<long>{} : std::vector<long>{PropsEventReload}) << c.what;
        EXPECT_EQ(button_->isEnabled(), !c.logout) << c.what << ": the button takes taps again unless it went";
    }
}

}  // namespace
