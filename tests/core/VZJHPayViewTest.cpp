/*
 * Tests the payment sheet from its layout to the single answer it gives through its pay block. A
 * tap on a payment method builds a signed address that loads in the sheet's web view or opens in
 * the browser, and the links the page then follows are allowed, cancelled or handed to an app.
 * When the application comes back to the foreground an alert asks whether the player paid, and a
 * yes sends the order check whose reply decides the status. The fixture gathers the statuses in
 * paid_, while the loader holds requests until a test answers them, so a test controls the order
 * in which replies, returns and closing happen.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/CoreOverlay.h"
#include "core/CoreState.h"
#include "core/VZJHPayView.h"
#include "platform/base/Device.h"
#include "platform/base/Files.h"
#include "platform/base/Md5.h"
#include "platform/base/Percent.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/VisualEffectView.h"
#include "platform/web/ScriptedEngine.h"
#include "platform/web/WebView.h"
#include "tests/sdkkit/support/LayerTest.h"

using base::Value;
using web::NavigationActionPolicy;

namespace {

// SetUp() writes this key to the settings and the test of the pay page hashes with it again, so
// both sides must use the same value.
constexpr char kSignKey[] = "0123456789abcdef0123456789abcdef";

// The value of a query field of url; "" when it is missing.
std::string queryField(const std::string& url, const std::string& name) {
    // This is a plain text search for the first match, so name must not be the tail of a field
    // name that stands earlier in the address.
    const size_t at = url.find(name + "=");
    if (at == std::string::npos) return "";
    const size_t start = at + name.size() + 1;
    // For the last field find() gives npos, and the length npos - start is still large enough for
    // substr() to run to the end.
    return url.substr(start, url.find('&', start) - start);
}

}  // namespace

class VZJHPayViewTest : public testsupport::LayerTest {
protected:
    void SetUp() override {
        // The base class sets up first and tears down last, so the work done here always has its
        // environment around it.
        LayerTest::SetUp();
        writeSettings({{"aggregationSignKey", kSignKey}});
        for (const char* image : {"vzjh_pay_wechat@2x.png", "vzjh_pay_alipay@2x.png"}) {
            const std::string path = std::string("VADUVIVO.bundle/") + image;
            // An image that cannot be read is written as an empty file and the set-up goes on. The
            // layout test is the one that asserts that both images load.
            writeBundleFile(path, base::Files::readFile("resources/GameHost.app/" + path).value_or(""));
        }
        watch(coreMessageOverlay());
    }
    void TearDown() override {
        // The application object is shared between tests, so addresses opened in one would
        // otherwise be seen by the next.
        ui::Application::shared().reset();
        LayerTest::TearDown();
    }
    // A shown sheet for goods "G", money "6", order "S9" whose pay block adds to paid_.
    std::shared_ptr<VZJHPayView> show(const std::string& orderId = "S9") {
        auto sheet = VZJHPayView::create();
        sheet->binGoodname("G", "6", orderId);
        // The block captures the fixture, so it must not be called once the test is over.
        sheet->setPayBlock([this](const std::string& status) { paid_.push_back(status); });
        sheet->show();
        return sheet;
    }
    static web::ScriptedEngine& engineOf(const VZJHPayView& sheet) {
        // The cast is not checked, so it holds only while the sheet's web view runs on the
        // scripted engine.
        return static_cast<web::ScriptedEngine&>(sheet.wkWebView()->engine());
    }
    // Plays a link followed by the page and returns the sheet's decision on it. What the sheet
    // loads by itself is found in loads() instead.
    static NavigationActionPolicy navigate(const VZJHPayView& sheet, const std::string& url) {
        net::Request request;
        request.url = url;
        return engineOf(sheet).navigate(request);
    }
    // Comes back to the application and answers the "paid?" alert with title.
    void returnAndAnswer(const std::string& title) {
        ui::Application::shared().enterForeground();
        // The return is handled on the main queue, so there is no alert before this.
        drain();
        auto alert = ui::AlertController::topAlert();
        // A failed ASSERT in a helper leaves only the helper. The calling test goes on and fails
        // at its own checks.
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->message(), "您是否成功支付?");
        ASSERT_TRUE(testsupport::tap(testsupport::findByText(title)));
        advance(1);  // the alert's dismissal runs the action
    }
    const std::vector<std::string>& opened() const { return ui::Application::shared().openedURLs(); }

    std::vector<std::string> paid_;
};

TEST_F(VZJHPayViewTest, LayoutInDesignPoints) {
    auto sheet = VZJHPayView::create();
    sheet->binGoodname("60钻石", "6", "S9");
    EXPECT_EQ(sheet->frame(), ui::Rect(0, 0, 320, 280));
    EXPECT_EQ(sheet->contentView()->backgroundColor(), ui::Color::white());
    EXPECT_EQ(sheet->contentView()->layer().cornerRadius, 10);
    struct Case {
        std::shared_ptr<ui::View> view;
        ui::Rect frame;
    };
    // Frames are relative to the content view. The line, for instance, leaves 12 points on both
    // sides of the 320 wide sheet: 12 + 296 + 12. The web view has no size at first, so a page can
    // load in it unseen.
    const Case frames[] = {{sheet->titleLabel(), {40, 8, 240, 30}},     {sheet->closeBtn(), {280, 0, 36, 36}},
                           {sheet->nameLabel(), {15, 60, 80, 30}},      {sheet->name(), {95, 60, 208, 30}},
                           {sheet->payMoneyLabel(), {15, 90, 80, 30}},  {sheet->payMoney(), {95, 90, 208, 30}},
                           {sheet->line(), {12, 150, 296, 0.5}},        {sheet->payTipLabel(), {15, 170, 120, 20}},
                           {sheet->leftImage(), {75, 205, 36, 36}},     {sheet->rightImage(), {195, 205, 36, 36}},
                           {sheet->leftLabel(), {77, 240, 60, 30}},     {sheet->rightLabel(), {192, 240, 60, 30}},
                           {sheet->wkWebView(), {0, 0, 0, 0}}};
    for (const Case& c : frames) {
        EXPECT_EQ(c.view->frame(), c.frame) << c.view->accessibilityLabel();
        EXPECT_EQ(c.view->superview(), sheet->contentView()) << c.view->accessibilityLabel();
    }
    EXPECT_EQ(sheet->titleLabel()->text(), "充值中心");
    EXPECT_EQ(sheet->closeBtn()->title(ui::kControlStateNormal), "x");
    EXPECT_EQ(sheet->closeBtn()->titleLabel()->font().pointSize(), 25);
    EXPECT_EQ(sheet->name()->text(), "60钻石");
    EXPECT_EQ(sheet->name()->textAlignment(), ui::TextAlignment::Right);
    EXPECT_EQ(sheet->payMoney()->text(), "6元");
    EXPECT_EQ(sheet->payMoney()->textColor(), ui::Color::red());
    EXPECT_EQ(sheet->payMoney()->font().pointSize(), 18);
    EXPECT_EQ(sheet->leftLabel()->text(), "微信");
    EXPECT_EQ(sheet->rightLabel()->text(), "支付宝");
    EXPECT_TRUE(sheet->leftImage()->image());
    EXPECT_TRUE(sheet->rightImage()->image());
    EXPECT_TRUE(sheet->leftImage()->isUserInteractionEnabled());
    EXPECT_EQ(sheet->order_id(), "S9");
    EXPECT_FALSE(sheet->wkWebView()->adjustsContentInsets());

    // The orientation must be set before create(), since the new sheet is expected to have scaled
    // frames at once.
    ui::Application::shared().setStatusBarOrientation(ui::InterfaceOrientation::Portrait);
    auto portrait = VZJHPayView::create();
    EXPECT_DOUBLE_EQ(portrait->frame().width(), ui::DesignScale::P(320));
    EXPECT_DOUBLE_EQ(portrait->rightImage()->frame().x(), ui::DesignScale::P(195));
}

TEST_F(VZJHPayViewTest, ShowLaysCoverAndSheetOnTheKeyWindow) {
    auto sheet = show();
    const auto& cover = sheet->coverView();
    ASSERT_TRUE(cover);
    EXPECT_EQ(cover->frame(), window_->bounds());
    EXPECT_EQ(cover->backgroundColor(), ui::Color::black(0.3));
    ASSERT_EQ(cover->subviewsOfType<ui::VisualEffectView>().size(), 1u);
    EXPECT_EQ(cover->subviewsOfType<ui::VisualEffectView>()[0]->alpha(), 0.5);
    // Only the last two subviews matter: the sheet on top and the cover directly below it. Other
    // views may lie further down.
    const auto& onWindow = window_->subviews();
    ASSERT_GE(onWindow.size(), 2u);
    EXPECT_EQ(onWindow[onWindow.size() - 2], cover);
    EXPECT_EQ(onWindow.back(), sheet);
    EXPECT_EQ(sheet->center(), ui::Point(667 / 2.0, 375 / 2.0));
    testsupport::screenshot("pay_sheet_landscape");

    // The sheet covers x from 173.5 to 493.5 and y from 47.5 to 327.5, so this tap hits the cover.
    testsupport::tapAt({4, 4});
    drain();
    EXPECT_TRUE(sheet->superview()) << "a tap on the cover does nothing";

    ASSERT_EQ(testsupport::tap(sheet->closeBtn()), sheet->closeBtn());
    EXPECT_TRUE(sheet->superview()) << "removed from a later turn of the main queue";
    drain();
    EXPECT_FALSE(sheet->superview());
    EXPECT_FALSE(cover->superview());
    // An open sheet would ask its question on this return; the closed one must not react, although
    // the test still holds a pointer to it.
    ui::Application::shared().enterForeground();
    drain();
    EXPECT_FALSE(ui::AlertController::topAlert()) << "a closed sheet asks nothing";
    EXPECT_TRUE(paid_.empty());
}

TEST_F(VZJHPayViewTest, PortraitScreenshot) {
    // The screen size and the orientation are changed before the window and the sheet are made,
    // because the sheet is centred in the new window, at 187.5,333.5.
    base::DeviceInfo device = base::Device::current();
    device.screenWidth = 375;
    device.screenHeight = 667;
    base::Device::install(device);
    ui::Application::shared().setStatusBarOrientation(ui::InterfaceOrientation::Portrait);
    window_ = makeKeyWindow();
    auto sheet = show();
    EXPECT_EQ(sheet->center(), ui::Point(375 / 2.0, 667 / 2.0));
    EXPECT_DOUBLE_EQ(sheet->frame().width(), ui::DesignScale::P(320));
    testsupport::screenshot("pay_sheet_portrait");
}

TEST_F(VZJHPayViewTest, WeChatNeedsTheAppThenLoadsTheSignedPayPage) {
    auto sheet = show();
    // No scheme is registered yet, so the sheet shows a message and loads nothing.
    testsupport::tap(sheet->leftImage());
    drain();
    EXPECT_EQ(messagesOf(coreMessageOverlay()), std::vector<std::string>{"您暂未安装微信"});
    EXPECT_TRUE(engineOf(*sheet).loads().empty());

    // Either scheme on its own counts as the app being there. The reset between them makes sure
    // that the second is tested without the first.
    for (const char* scheme : {"weixin", "Whatapp"}) {
        ui::Application::shared().reset();
        ui::Application::shared().registerScheme(scheme);
        // The same sheet is used for both schemes and its engine keeps the earlier loads, so the
        // test counts from here.
        const size_t before = engineOf(*sheet).loads().size();
        testsupport::tap(sheet->leftImage());
        ASSERT_EQ(engineOf(*sheet).loads().size(), before + 1) << scheme;
        const std::string url = engineOf(*sheet).loads().back().request.url;
        // Searching backwards from position 0 can match only at the start, so this checks that the
        // address begins with the given text.
        EXPECT_EQ(url.rfind(std::string(kAggregationUrl) + "/pay/index?order_id=S9&pay_type=2&random=", 0), 0u) << url;
        // The random part is not known beforehand, so it is read from the address and put into the
        // expected sign.
        const std::string random = queryField(url, "random");
        EXPECT_EQ(random.size(), 5u);
        // The sign is the MD5 of order id, pay type, random part and key, joined without
        // separators. With a random part of abcde the text begins S92abcde, followed by the key.
        EXPECT_EQ(queryField(url, "sign"), base::Md5::hex("S92" + random + kSignKey));
        EXPECT_EQ(sheet->wkWebView()->frame(), ui::Rect(0, 0, 0, 0)) << "the page stays hidden";
    }
    EXPECT_TRUE(opened().empty());
}

// The order id is escaped once: decoding the address once gives it back (without
// its spaces), and nothing in it can add a field of its own.
TEST_F(VZJHPayViewTest, ThePayPageCarriesTheOrderIdEscapedOnce) {
    ui::Application::shared().registerScheme("weixin");
    struct Case {
        const char* orderId;
        const char* sent;     // the value the server reads
        const char* encoded;  // how it stands in the address
    };
    // Spaces are dropped before escaping, so they never become %20. An order id that already looks
    // escaped has its percent sign escaped: A%26B is sent as A%2526B, and decoding once gives
    // A%26B back, not A&B.
    const Case cases[] = {{"A B", "AB", "AB"},
                          {"A&B", "A&B", "A%26B"},
                          {"A/B", "A/B", "A%2FB"},
                          {"订单1", "订单1", "%E8%AE%A2%E5%8D%951"},
                          {"A%26B", "A%26B", "A%2526B"}};
    for (const Case& c : cases) {
        auto sheet = show(c.orderId);
        testsupport::tap(sheet->leftImage());
        ASSERT_FALSE(engineOf(*sheet).loads().empty()) << c.orderId;
        const std::string url = engineOf(*sheet).loads().back().request.url;
        EXPECT_EQ(queryField(url, "order_id"), c.encoded) << url;
        EXPECT_EQ(base::percentDecode(queryField(url, "order_id")), c.sent) << url;
        // An unescaped & in the order id would split the field, so the field after it is checked
        // as well.
        EXPECT_EQ(queryField(url, "pay_type"), "2") << url;
        sheet->dissmiss();
        drain();
    }
}

TEST_F(VZJHPayViewTest, AlipayLoadsInATinyWebViewOrOpensTheBrowser) {
    // No scheme is registered, so the pay page goes to the browser and the web view stays unused.
    // Pay type 1 stands for this method, 2 for WeChat.
    auto sheet = show("S 9 ");
    testsupport::tap(sheet->rightImage());
    ASSERT_EQ(opened().size(), 1u);
    EXPECT_EQ(opened()[0].rfind(std::string(kAggregationUrl) + "/pay/index?order_id=S9&pay_type=1&", 0), 0u)
        << "spaces of the order id are removed: " << opened()[0];
    EXPECT_TRUE(engineOf(*sheet).loads().empty());

    // With the app there, the page loads in the web view. The list of opened addresses is not
    // reset, so a count that stays at 1 shows that the browser was not used again.
    ui::Application::shared().registerScheme("alipay");
    testsupport::tap(sheet->rightImage());
    EXPECT_EQ(opened().size(), 1u);
    ASSERT_EQ(engineOf(*sheet).loads().size(), 1u);
    EXPECT_NE(engineOf(*sheet).loads()[0].request.url.find("pay_type=1"), std::string::npos);
    // Unlike the WeChat page, which loads at zero size, this one gets a single point.
    EXPECT_EQ(sheet->wkWebView()->frame(), ui::Rect(0, 0, 1, 1));
}

TEST_F(VZJHPayViewTest, PaymentLinksGoToTheirAppsAndOtherSchemesAreRefused) {
    auto sheet = show();
    // Escaped JSON with alipays as its fromAppUrlScheme. The sheet must put aggregation.test in
    // its place, keep the other two fields and escape the whole again.
    const std::string alipayJson =
        "%7B%22requestType%22%3A%22SafePay%22%2C%22fromAppUrlScheme%22%3A%22alipays%22%2C%22dataString%22%3A%22t%3D1%22%7D";
    struct Case {
        std::string url;
        NavigationActionPolicy policy;
        std::string opened;  // "" when nothing is opened
    };
    // There are four outcomes. A weixin link is opened and its navigation allowed; alipay and
    // alipays links are opened and cancelled; http and https go on in the web view; the remaining
    // schemes are cancelled and nothing is opened.
    const Case cases[] = {
        {"weixin://wap/pay?prepayid%3Dwx1&sign=ab", NavigationActionPolicy::Allow,
         "weixin://wap/pay?prepayid%3Dwx1&sign=ab"},
        {"alipay://alipayclient/?" + alipayJson, NavigationActionPolicy::Cancel,
         "alipay://alipayclient/?" + VZJHPayView::URLEncodedString(
                                         R"({"requestType":"SafePay","fromAppUrlScheme":"aggregation.test","dataString":"t=1"})")},
        {"alipays://platformapi/startapp?appId=1", NavigationActionPolicy::Cancel,
         "alipays://platformapi/startapp?appId=1"},
        {"https://aggregation.test/pay/index?order_id=S9", NavigationActionPolicy::Allow, ""},
        {"http://pay.test/step?x=1", NavigationActionPolicy::Allow, ""},
        {"intent://pay?secret=42", NavigationActionPolicy::Cancel, ""},
        {"javascript:alert(1)", NavigationActionPolicy::Cancel, ""},
        {"file:///etc/passwd", NavigationActionPolicy::Cancel, ""},
        {"tel:10086", NavigationActionPolicy::Cancel, ""},
    };
    for (const Case& c : cases) {
        ui::Application::shared().reset();
        // The log is captured for one navigation at a time. The word secret stands only in the
        // query of the intent link, so that refused address is the case that tests whether a query
        // gets logged.
        testing::internal::CaptureStderr();
        EXPECT_EQ(navigate(*sheet, c.url), c.policy) << c.url;
        const std::string log = testing::internal::GetCapturedStderr();
        if (c.opened.empty()) EXPECT_TRUE(opened().empty()) << c.url;
        else EXPECT_EQ(opened(), std::vector<std::string>{c.opened}) << c.url;
        EXPECT_EQ(log.find("secret"), std::string::npos) << "no query in the log: " << log;
    }
}

TEST_F(VZJHPayViewTest, TheWeChatCheckPageIsReloadedWithTheServerAsRedirectAndReferrer) {
    auto sheet = show();
    const std::string page = VZJHPayView::kWeChatCheckPage;
    struct Case {
        std::string url;
        std::string reload;
    };
    // A missing redirect_url is added at the end. One that is already there is replaced with its
    // whole escaped value, so the address never carries two.
    const Case cases[] = {
        {page + "?prepay_id=wx1&package=2", page + "?prepay_id=wx1&package=2&redirect_url=aggregation.test"},
        {page + "?prepay_id=wx1&redirect_url=https%3A%2F%2Fother.test%2Fback",
         page + "?prepay_id=wx1&redirect_url=aggregation.test"},
    };
    for (const Case& c : cases) {
        const size_t before = engineOf(*sheet).loads().size();
        net::Request request;
        request.url = c.url;
        // The reload has to keep the headers of the original request besides adding its own
        // Referer.
        request.setHeader("User-Agent", "phone");
        // The original navigation is cancelled and exactly one load takes its place.
        EXPECT_EQ(engineOf(*sheet).navigate(request), NavigationActionPolicy::Cancel) << c.url;
        ASSERT_EQ(engineOf(*sheet).loads().size(), before + 1);
        const net::Request& reload = engineOf(*sheet).loads().back().request;
        EXPECT_EQ(reload.url, c.reload);
        EXPECT_EQ(reload.header("Referer"), "https://aggregation.test");
        EXPECT_EQ(reload.header("User-Agent"), "phone");
        EXPECT_EQ(reload.timeout, 30);
        // The sheet must recognise its own reload. If it treated that address like the first one,
        // it would cancel and reload without end.
        EXPECT_EQ(navigate(*sheet, reload.url), NavigationActionPolicy::Allow) << "the reload itself loads";
    }
    EXPECT_TRUE(opened().empty());
}

TEST_F(VZJHPayViewTest, OnlyTheOrderCheckReportsPaid) {
    auto sheet = show();
    // A no sends no request and leaves the sheet open, so the player can still pay and be asked
    // again.
    returnAndAnswer("未支付");
    EXPECT_EQ(loader().requests().size(), 0u);
    EXPECT_TRUE(paid_.empty()) << "coming back alone reports nothing";
    EXPECT_TRUE(sheet->superview());
    EXPECT_EQ(window_->subviews().back(), sheet) << "the alert's bare controller has left the window";

    returnAndAnswer("已支付");
    // The yes has only sent the check. The status is reported, and the sheet closed, after the
    // reply has arrived and the queue has been drained.
    ASSERT_EQ(loader().pendingCount(), 1u);
    EXPECT_EQ(loader().lastRequest().url, std::string(kAggregationUrl) + "/checkorder/index?order_id=S9");
    EXPECT_EQ(loader().lastRequest().method, "GET");
    loader().respondJson({{"code", 200}, {"msg", "支付成功"}});
    drain();
    EXPECT_EQ(paid_, std::vector<std::string>{"1"});
    EXPECT_FALSE(sheet->superview());
}

TEST_F(VZJHPayViewTest, AnUnpaidCheckReportsNotPaidAndALostOneNothing) {
    // A check that never reached the server leaves the payment unknown: it says
    // so and keeps the sheet, and the order's one answer comes from a later check.
    struct Case {
        std::optional<Value> reply;  // none: a transport failure
        bool closes;
        std::vector<std::string> paid;
        std::vector<std::string> messages;
    };
    // A reply with a code other than 200 reports 0 and closes the sheet. The text "200 " with its
    // trailing space does not count as 200. With no reply at all nothing is reported and the sheet
    // stays open.
    const Case cases[] = {{Value({{"code", 500}, {"msg", "订单未支付"}}), true, {"0"}, {}},
                          {Value({{"code", "200 "}}), true, {"0"}, {}},
                          {std::nullopt, false, {}, {"服务器连接失败！"}}};
    for (const Case& c : cases) {
        paid_.clear();
        watch(coreMessageOverlay());
        auto sheet = show();
        returnAndAnswer("已支付");
        if (c.reply) loader().respondJson(*c.reply);
        else loader().fail(net::UrlError::kCannotConnectToHost);
        drain();
        EXPECT_EQ(paid_, c.paid);
        EXPECT_EQ(!sheet->superview(), c.closes);
        EXPECT_EQ(messagesOf(coreMessageOverlay()), c.messages) << "a check that could not be sent says so";
        // Only the lost check leaves a sheet to close here. For the other cases this call meets a
        // sheet that has already closed itself, which must do no harm.
        sheet->dissmiss();
        drain();
    }
}

TEST_F(VZJHPayViewTest, OneOrderCheckAtATime) {
    // The player came back twice and said "paid" to both questions: one check goes,
    // and a lost one lets the next answer check again. The order is answered once,
    // by the check that reached the server.
    auto sheet = show();
    // The first round loses its check to a timeout and the second gets a reply.
    for (int round = 0; round < 2; ++round) {
        // Two returns before the queue is drained give two questions, and both are answered below
        // before the check is.
        ui::Application::shared().enterForeground();
        ui::Application::shared().enterForeground();
        drain();
        for (int answer = 0; answer < 2; ++answer) {
            ASSERT_TRUE(ui::AlertController::topAlert());
            ASSERT_TRUE(testsupport::tap(testsupport::findByText("已支付")));
            advance(1);
        }
        // The second yes comes while the first one's check is still pending, so it must not send
        // another.
        ASSERT_EQ(loader().pendingCount(), 1u) << round;
        if (round == 0) loader().fail(net::UrlError::kTimedOut);
        else loader().respondJson({{"code", 200}, {"msg", "支付成功"}});
        drain();
    }
    // Four yes answers over two rounds make two requests, and only the one that was answered adds
    // to paid_.
    EXPECT_EQ(loader().requests().size(), 2u);
    EXPECT_EQ(paid_, (std::vector<std::string>{"1"}));
    EXPECT_FALSE(sheet->superview());
}

TEST_F(VZJHPayViewTest, ClosingTheSheetTakesItsQuestionsWithIt) {
    struct Case {
        const char* name;
        std::function<void(VZJHPayView&)> close;
        bool secondReturnShown;  // the second question is on screen when the sheet closes
        std::vector<std::string> paid;
    };
    // Here it is the reply to the pending check that closes the sheet. The parameter is unused and
    // is there only to match the type of close.
    const auto checkAnswersPaid = [this](VZJHPayView&) {
        loader().respondJson({{"code", 200}, {"msg", "支付成功"}});
    };
    const Case cases[] = {
        {"the check closes it, the second question shown", checkAnswersPaid, true, {"1"}},
        {"the check closes it, the second return on its way", checkAnswersPaid, false, {"1"}},
        // Closing reports nothing, and the check still on its way reports nothing more.
        {"the close button", [](VZJHPayView& sheet) { sheet.dissmiss(); }, true, {}},
        {"the close button, the second return on its way", [](VZJHPayView& sheet) { sheet.dissmiss(); }, false, {}},
    };
    for (const Case& c : cases) {
        paid_.clear();
        auto sheet = show();
        returnAndAnswer("已支付");
        // At this point the check from the first yes is pending and a second return has been
        // announced. Draining puts its question on the screen; without that, the sheet closes
        // while the question is still in the queue.
        ui::Application::shared().enterForeground();
        if (c.secondReturnShown) drain();
        c.close(*sheet);
        drain();
        EXPECT_FALSE(sheet->superview()) << c.name;
        EXPECT_FALSE(ui::AlertController::topAlert()) << c.name;
        EXPECT_FALSE(testsupport::findByText(VZJHPayView::kPaidQuestion)) << c.name;
        // A leftover cover or alert controller would go on taking touches, so the window must be
        // empty and not merely without the sheet.
        EXPECT_EQ(window_->subviews().size(), 0u) << c.name << ": nothing of the sheet is left on the window";
        ui::Application::shared().enterForeground();
        drain();
        EXPECT_FALSE(ui::AlertController::topAlert()) << c.name << ": a closed sheet asks nothing";
        // After the close button the check is still unanswered. A reply of 200 arriving now must
        // not add a status, while in the first two cases nothing is pending any more.
        if (loader().pendingCount() > 0) loader().respondJson({{"code", 200}, {"msg", "支付成功"}});
        drain();
        EXPECT_EQ(paid_, c.paid) << c.name;
    }
}

// The order checks carry the login the order was made under: a check answered
// after that login ended reports nothing, whatever it says.
TEST_F(VZJHPayViewTest, ACheckAnsweredAfterItsLoginEndedReportsNothing) {
    // Both outcomes are tried, as a lost check normally shows a message and an answered one
    // reports a status. Neither may happen here.
    for (bool lost : {false, true}) {
        CoreState state;
        auto sheet = show();
        // The mark is taken while the login is valid and before the check is sent, so the sheet
        // can tell later that this login has ended.
        sheet->setLogin(state.loginMark());
        returnAndAnswer("已支付");
        ASSERT_EQ(loader().pendingCount(), 1u);
        // The login ends between the request and its reply, which is the moment the test is about.
        state.endLogin();
        watch(coreMessageOverlay());
        if (lost) loader().fail(net::UrlError::kTimedOut);
        else loader().respondJson({{"code", 200}, {"msg", "支付成功"}});
        drain();
        EXPECT_TRUE(paid_.empty()) << lost;
        EXPECT_TRUE(messagesOf(coreMessageOverlay()).empty()) << lost;
        // Closes the sheet so that the next pass starts with its own.
        sheet->dissmiss();
        drain();
    }
}
