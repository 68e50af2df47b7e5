/*
 * Exercises the Alipay hand-off and the web pay page without a real payment app or browser. In the
 * first fixture, doPay on the shared plug stores a block, and a later setAlipayResultDic turns the
 * status into the message and error that block receives. In the second, a page is configured,
 * pushed onto a navigation controller in the game window, and judged by the loads its scripted
 * engine recorded and by how often it called its owner. The plug outlives each test, so what is
 * set on it matters to whatever runs next.
 */
#include <gtest/gtest.h>

#include "channel/pay/JVPayPlug.h"
#include "channel/pay/JVWebPayVC.h"
#include "platform/base/Percent.h"
#include "platform/base/Text.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/web/LegacyWebView.h"
#include "platform/web/ScriptedEngine.h"
#include "platform/web/WebView.h"
#include "tests/channel/support/ChannelUiTest.h"

using base::Value;

class JVPayPlugTest : public testsupport::ChannelUiTest {
protected:
    static JVPayPlug& plug() { return JVPayPlug::sharedInstance(); }
    struct Outcome {
        unsigned way = 99;
        std::string message;
        std::optional<JVPayPlug::Error> error;
        int calls = 0;
    };
    // The block holds a reference, so the outcome must outlive every call the plug can make to it.
    // The old count is read before the assignment replaces the whole struct, so repeated calls
    // count 1, 2, 3 while the other fields show the latest call.
    JVPayPlug::Block noting(Outcome& outcome) {
        return [&outcome](unsigned way, const std::string& message, const std::optional<JVPayPlug::Error>& error) {
            outcome = {way, message, error, outcome.calls + 1};
        };
    }
};

TEST_F(JVPayPlugTest, ResultStatusesBecomeMessageAndError) {
    struct Case {
        const char* status;
        const char* message;
        const char* domain;  // nullptr: no error
    };
    const Case cases[] = {
        {"9000", "充值成功", nullptr}, {"6001", "取消充值", "支付失败,用户取消支付"}, {"4000", "充值失败", "支付失败"}};
    for (const Case& c : cases) {
        Outcome outcome;
        plug().payWay = 7;  // nothing to start: only the block is stored
        plug().doPay(noting(outcome));
        // doPay has already run, so changing the way here starts no payment.
        plug().payWay = JVPayPlug::kAlipayApp;
        plug().setAlipayResultDic({{"resultStatus", c.status}, {"memo", "备注"}});
        ASSERT_EQ(outcome.calls, 1) << c.status;
        EXPECT_EQ(outcome.message, c.message);
        EXPECT_EQ(outcome.error.has_value(), c.domain != nullptr);
        if (c.domain) {
            EXPECT_EQ(outcome.error->domain, c.domain);
            // The error code is the status text as a number, \"6001\" giving 6001, and the memo
            // travels under ErrorInfo.
            EXPECT_EQ(outcome.error->code, std::stol(c.status));
            EXPECT_EQ(outcome.error->userInfo, Value({{"ErrorInfo", "备注"}}));
        }
        // A second result with no doPay in between must find no block. The count stays at 1, and
        // nothing writes to an outcome that ends with this pass of the loop.
        plug().setAlipayResultDic({{"resultStatus", "9000"}});
        EXPECT_EQ(outcome.calls, 1) << "the block runs once";
    }
}

TEST_F(JVPayPlugTest, ResultWithoutAPaymentIsOnlyStored) {
    plug().setAlipayResultDic({{"resultStatus", "9000"}});
    EXPECT_EQ(plug().alipayResultDic, Value({{"resultStatus", "9000"}}));
}

TEST_F(JVPayPlugTest, AlipayHandsTheSignedOrderToThePaymentApp) {
    // The registered scheme makes the payment app look installed, and the opener reports success
    // while the address is only recorded.
    ui::Application::shared().registerScheme("alipay");
    ui::Application::shared().setUrlOpener([](const std::string&) { return true; });
    AlipayInfo info;
    info.signStr = "app_id=1&sign=abc";
    plug().alipayInfo = info;
    Outcome outcome;
    plug().doPay(noting(outcome));
    drain();
    ASSERT_EQ(ui::Application::shared().openedURLs().size(), 1u);
    // The order text follows the first 23 characters and is percent-encoded, so it is decoded
    // before the search. A shorter address would make substr throw.
    const std::string opened = *base::percentDecode(ui::Application::shared().openedURLs()[0].substr(23));
    EXPECT_TRUE(base::contains(opened, "\"fromAppUrlScheme\":\"QelBixAliPaySchemeg100\"")) << opened;
    EXPECT_TRUE(base::contains(opened, "app_id=1&sign=abc")) << opened;
    EXPECT_EQ(outcome.calls, 0) << "only the return address answers";
}

class JVWebPayVCTest : public testsupport::ChannelUiTest {
protected:
    // The address, the WeChat flag and the callback are set before the push, because showing the
    // page starts its load. The plain root screen beneath gives a later pop somewhere to go.
    std::shared_ptr<JVWebPayVC> show(const std::string& url, bool wechat) {
        auto page = std::make_shared<JVWebPayVC>();
        page->url = url;
        page->isGFWXH5 = wechat;
        page->webViewCallBack = [this](JVWebPayVC&) { ++callbacks; };
        auto navigation = std::make_shared<ui::NavigationController>();
        navigation->initWithRootViewController(std::make_shared<ui::ViewController>());
        gameWindow->setRootViewController(navigation);
        navigation->pushViewController(page, false);
        drain();
        return page;
    }
    // Call this only for a page that has loaded something, since back() on an empty list is
    // undefined.
    static const web::ScriptedEngine::Load& lastLoad(JVWebPayVC& page) {
        return dynamic_cast<web::ScriptedEngine&>(page.webView()->webView()->engine()).loads().back();
    }
    int callbacks = 0;
};

TEST_F(JVWebPayVCTest, WeChatPageIsEscapedAndSentWithTheReferrer) {
    auto page = show("http://pay.test/wx?name=充值 1", true);
    const auto& load = lastLoad(*page);
    // Each Chinese character becomes its three UTF-8 bytes, 充 giving %E5%85%85, and the space
    // becomes %20, while the address's own punctuation stays.
    EXPECT_EQ(load.request.url, "http://pay.test/wx?name=%E5%85%85%E5%80%BC%201");
    EXPECT_EQ(load.request.header("Referer"), "channel.test://");
    EXPECT_EQ(load.request.timeout, 60);
    EXPECT_TRUE(page->avi()->isAnimating());

    auto plain = show("http://pay.test/a?b=充值", false);
    EXPECT_EQ(lastLoad(*plain).request.url, "http://pay.test/a?b=充值");
    EXPECT_FALSE(lastLoad(*plain).request.header("Referer"));
}

TEST_F(JVWebPayVCTest, OnlyAnHttpOrHttpsAddressIsLoaded) {
    struct Case {
        const char* url;
        bool loads;
    };
    // The scheme must stand at the very start, in either letter case: a leading space or an http
    // address later in the text does not count.
    const Case cases[] = {
        {"https://pay.test/wx", true},         {"HTTP://pay.test/wx", true},
        {"file:///etc/passwd", false},         {"javascript:alert(1)//http://pay.test", false},
        {"weixin://wap/pay?prepay=1", false},  {"zeluBox://fanliURL", false},
        {" http://pay.test/wx", false},        {"", false},
    };
    for (const Case& c : cases) {
        for (bool wechat : {true, false}) {
            auto page = show(c.url, wechat);
            const auto& engine = dynamic_cast<web::ScriptedEngine&>(page->webView()->webView()->engine());
            EXPECT_EQ(!engine.loads().empty(), c.loads) << c.url << " " << wechat;
            page->popAction();
            EXPECT_EQ(callbacks, 1) << "the back button still tells the owner";
            // All passes share the fixture's counter, so without this reset the second pass would
            // see 2.
            callbacks = 0;
        }
    }
}

TEST_F(JVWebPayVCTest, ComingBackToTheAppAndTheBackButtonTellTheOwner) {
    auto page = show("http://pay.test/wx", true);
    ui::Application::shared().enterBackground();
    ui::Application::shared().enterForeground();
    EXPECT_EQ(callbacks, 1);
    page->popAction();
    EXPECT_EQ(callbacks, 2);
    EXPECT_EQ(page->navigationController()->topViewController(), page) << "the owner decides whether it closes";
    // The weak pointer shows whether anything, such as an observer or the callback, still keeps
    // the page alive after the pop and the reset.
    std::weak_ptr<JVWebPayVC> weak = page;
    page->navigationController()->popViewControllerAnimated(false);
    page.reset();
    drain();
    EXPECT_FALSE(weak.lock());
    ui::Application::shared().enterForeground();
    EXPECT_EQ(callbacks, 2) << "a released page observes nothing";
}

// A page popped by its owner (the pop may still be running) is gone as far as the
// application is concerned: a return to the app then tells the owner nothing more.
TEST_F(JVWebPayVCTest, APoppedPageTellsItsOwnerOfNoFurtherReturn) {
    auto page = show("http://pay.test/wx", true);
    // The animated pop is still running during the first return to the app, and has ended by the
    // second. The test holds the page throughout, so the silence comes from the pop and not from
    // its release.
    page->navigationController()->popViewControllerAnimated(true);
    ui::Application::shared().enterBackground();
    ui::Application::shared().enterForeground();
    EXPECT_EQ(callbacks, 0);
    advance(1);
    ui::Application::shared().enterBackground();
    ui::Application::shared().enterForeground();
    EXPECT_EQ(callbacks, 0);
}
