// The web-pay sheet in the real host: a GTK window whose hidden WebKit web view loads
// the devserver's pay page, which leads to WeChat; the sheet hands the WeChat link to
// the application's URL opener; the window losing and regaining the desktop's focus
// (the player pays in another application and comes back) brings up the order
// check. Screenshots in landscape and portrait.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <chrono>
#include <memory>
#include <thread>

#include "core/VZJHPayView.h"
#include "devserver/AggregationServer.h"
#include "platform/base/Dispatch.h"
#include "platform/base/Files.h"
#include "platform/base/Json.h"
#include "platform/base/Md5.h"
#include "platform/base/Plist.h"
#include "platform/base/Settings.h"
#include "platform/host/DeviceProfile.h"
#include "platform/host/HostDispatcher.h"
#include "platform/host/HostWindow.h"
#include "platform/net/CurlLoader.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "platform/web/EngineFactory.h"
#include "platform/web/WebKitEngine.h"
#include "sdkkit/HttpClientEngine.h"
#include "tests/support/TestDisplay.h"
#include "tests/support/UiTest.h"

namespace {

// This key must agree in three places: SetUp gives it to the server and writes it into the
// settings the app reads, and makeOrder ends its signature input with it.
constexpr char kSignKey[] = "0123456789abcdef0123456789abcdef";
constexpr char kCipherKey[] = "35dae6d8ebacc8553d608f8c28c416ce";
constexpr char kCipherIV[] = "23194875";

}  // namespace

// The fixture for both tests. The parameter is a device profile name, which picks the host
// window's shape and becomes part of each screenshot's file name, so that one orientation doesn't
// overwrite the other's picture.
class VZJHPayViewGuiTest : public testsupport::UiTest, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Skipping returns from SetUp before window_ exists, and gtest still runs TearDown; that
        // is why TearDown tests window_ first.
        if (!testsupport::openTestDisplay()) GTEST_SKIP() << "no display: run under xvfb-run";
        ASSERT_TRUE(server_.start());
        server_.setSignKey(kSignKey);
        // The settings need the address of the running server, so they are written after start()
        // and then reloaded.
        writeBundleFile("Settings.plist", base::Plist::writeXml({{"aggregationBaseURL", server_.baseUrl()},
                                                                 {"aggregationSignKey", kSignKey}}));
        base::Settings::reload();
        // The source path is relative, so the images are found only when the test runs from the
        // directory that holds resources. An unreadable image is written as an empty file and
        // doesn't stop the test here.
        for (const char* image : {"vzjh_pay_wechat@2x.png", "vzjh_pay_alipay@2x.png"}) {
            const std::string path = std::string("VADUVIVO.bundle/") + image;
            writeBundleFile(path, base::Files::readFile("resources/GameHost.app/" + path).value_or(""));
        }

        // From here on the real host parts are in place: the GLib dispatcher, the curl loader and
        // WebKit engines. The loader that was shared before is kept, so that TearDown can put it
        // back.
        base::Dispatch::install(dispatcher_);
        previousLoader_ = net::UrlLoader::setShared(std::make_shared<net::CurlLoader>());
        web::EngineFactory::setMaker([] { return std::make_unique<web::WebKitEngine>(); });
        // GetParam() must be a name the profile lookup knows, as the result is dereferenced at
        // once. The profile is installed before the host window is built from it.
        profile_ = *host::DeviceProfile::named(GetParam());
        profile_.install();
        window_ = std::make_unique<host::HostWindow>(profile_);
        // Finished dispatcher blocks and web engine activity both mark the host window for
        // redrawing. Both observers capture this and use window_, so they have to be cleared
        // before window_ is destroyed.
        dispatcher_->setBlockObserver([this] { window_->setNeedsDisplay(); });
        web::WebKitEngine::setActivityObserver([this] { window_->setNeedsDisplay(); });
        window_->show();
        screen_ = std::make_shared<ui::Window>();
        screen_->setBackgroundColor(ui::Color::rgb(29, 53, 87));
        screen_->makeKeyAndVisible();
    }

    void TearDown() override {
        // The order matters: the application and UI windows go first, the loop then runs for 0.2 s
        // so that work still queued can finish while the host window exists, and the observers are
        // cleared before window_ is reset.
        if (window_) {
            ui::Application::shared().reset();
            screen_.reset();
            ui::Window::resetAll();
            runFor(0.2);
            web::WebKitEngine::setActivityObserver(nullptr);
            dispatcher_->setBlockObserver(nullptr);
            window_.reset();
            web::EngineFactory::setMaker(nullptr);
            net::UrlLoader::setShared(previousLoader_);
        }
        UiTest::TearDown();
    }

    // Runs the GLib loop until done() or seconds pass.
    bool runUntil(const std::function<bool()>& done, double seconds) {
        // done() is tested before the deadline, so it runs at least once even with zero seconds.
        // The loop iteration doesn't block; when nothing was ready, the 2 ms sleep keeps the wait
        // from spinning.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            if (!g_main_context_iteration(nullptr, FALSE)) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    void runFor(double seconds) {
        // The condition is never true, so the loop runs for the full time.
        runUntil([] { return false; }, seconds);
    }

    // An order the aggregation server knows; its order id.
    std::string makeOrder() {
        const std::string random = "12345";
        // The signature is the MD5 of user, platform, game order, game, random value and key
        // joined without separators: "9001", "256", "demo1", "1001", "12345", then kSignKey.
        // Changing one of these fields means changing the literal in sign too.
        const base::Value fields = {
            {"good_id", "gem_60"},      {"good_name", "60钻石"},     {"platform_id", "256"},
            {"game_id", "1001"},        {"game_order_sn", "demo1"}, {"super_user_id", "9001"},
            {"money", "6"},             {"service_id", "1"},        {"role_id", "10001"},
            {"os_type", "2"},           {"random", random},
            {"sign", base::Md5::hex("9001256demo11001" + random + kSignKey)}};
        net::Request request;
        request.url = server_.baseUrl() + "/order/index";
        request.method = "POST";
        request.setHeader("Content-Type", "application/x-www-form-urlencoded");
        request.body = HttpClientEngine::dealWithParam(fields);
        const net::Response response = net::CurlLoader().fetchSync(request);
        const std::optional<base::Value> reply = base::Json::parse(response.body);
        // A reply that isn't JSON gives an empty id, which the tests catch with their assertions
        // on orderId.
        return reply ? base::describeKey((*reply)["data"], "order_id") : "";
    }

    // Hands the host window a focus change through GDK's event queue, as the desktop
    // does when the player switches to another application and back.
    void sendFocus(bool in) {
        GtkWidget* toplevel = window_->widget();
        GdkEvent* event = gdk_event_new(GDK_FOCUS_CHANGE);
        // The event owns a reference to its window, which gdk_event_free releases; without
        // g_object_ref the toplevel's own reference would be lost.
        event->focus_change.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(toplevel)));
        event->focus_change.send_event = TRUE;
        event->focus_change.in = in;
        gdk_event_set_device(event, gdk_seat_get_keyboard(gdk_display_get_default_seat(gtk_widget_get_display(toplevel))));
        // GDK queues a copy, so the event can be freed here. The window sees the change only when
        // the loop runs next, so a caller must follow with runFor or runUntil.
        gdk_event_put(event);
        gdk_event_free(event);
    }

    AggregationServer server_{kCipherKey, kCipherIV};
    std::shared_ptr<host::HostDispatcher> dispatcher_ = std::make_shared<host::HostDispatcher>();
    host::DeviceProfile profile_ = host::DeviceProfile::defaultProfile();
    std::unique_ptr<host::HostWindow> window_;
    std::shared_ptr<ui::Window> screen_;
    std::shared_ptr<net::UrlLoader> previousLoader_;
};

// Follows the payment from the tap to the opened link, then checks what the server was asked for.
TEST_P(VZJHPayViewGuiTest, WeChatPaymentLeavesForWeChat) {
    const std::string orderId = makeOrder();
    // The server is a member of the fixture and so is new for each test; this is the first order
    // it hands out.
    ASSERT_EQ(orderId, "70001");
    ui::Application::shared().registerScheme("weixin");
    auto sheet = VZJHPayView::create();
    // The name and price repeat what makeOrder sent for this order.
    sheet->binGoodname("60钻石", "6", orderId);
    sheet->show();

    // Empty means the screenshot callback hasn't run yet, while false means that it ran and
    // failed. The shared pointer keeps the value alive should the callback come after a timed-out
    // wait has ended the test.
    auto written = std::make_shared<std::optional<bool>>();
    window_->screenshot(testsupport::screenshotDir() / (std::string("pay_sheet_gui_") + GetParam() + ".png"),
                        [written](bool ok) { *written = ok; });
    ASSERT_TRUE(runUntil([written] { return written->has_value(); }, 10));
    EXPECT_EQ(*written, true);

    sheet->tapLeftImg();
    // Held by reference, so that the wait sees a link added after this line.
    const auto& opened = ui::Application::shared().openedURLs();
    ASSERT_TRUE(runUntil([&opened] { return !opened.empty(); }, 20)) << "the pay page never led to WeChat";
    EXPECT_EQ(opened[0].rfind("weixin://wap/pay?", 0), 0u) << opened[0];
    const std::vector<ApiServer::Recorded> requests = server_.requests();
    // The first request is makeOrder's own and the second is the pay page, so the tap led to
    // exactly one request to this server.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].path, "/pay/index");
    EXPECT_EQ(requests[1].params["order_id"], orderId);
    EXPECT_EQ(requests[1].params["pay_type"], "2");
}

// Goes through leaving and returning, the question, the confirming tap, and the order check's
// answer to the pay block.
TEST_P(VZJHPayViewGuiTest, FocusOutAndInAsksWhetherThePaymentWentThrough) {
    const std::string orderId = makeOrder();
    ASSERT_FALSE(orderId.empty());
    // Set before the sheet asks, so that the order check finds the order paid and the pay block
    // gets "1".
    server_.setOrdersPaid(true);
    auto sheet = VZJHPayView::create();
    sheet->binGoodname("60钻石", "6", orderId);
    std::vector<std::string> paid;
    sheet->setPayBlock([&paid](const std::string& status) { paid.push_back(status); });
    sheet->show();
    runFor(0.3);

    sendFocus(false);
    // Gives the queued focus-out time to be handled, so that an alert wrongly raised by leaving
    // would show up here.
    runFor(0.5);
    EXPECT_FALSE(ui::AlertController::topAlert()) << "nothing is asked while the player is away";
    sendFocus(true);
    ASSERT_TRUE(runUntil([] { return ui::AlertController::topAlert() != nullptr; }, 10))
        << "coming back to the window never asked about the payment";
    EXPECT_EQ(ui::AlertController::topAlert()->message(), "您是否成功支付?");

    auto written = std::make_shared<std::optional<bool>>();
    window_->screenshot(testsupport::screenshotDir() / (std::string("pay_sheet_check_gui_") + GetParam() + ".png"),
                        [written](bool ok) { *written = ok; });
    ASSERT_TRUE(runUntil([written] { return written->has_value(); }, 10));
    EXPECT_EQ(*written, true);

    ASSERT_TRUE(testsupport::tap(testsupport::findByText("已支付")));
    ASSERT_TRUE(runUntil([&paid] { return !paid.empty(); }, 10)) << "the order check never answered";
    // Comparing the whole list also shows that the block has been called just once by now.
    EXPECT_EQ(paid, std::vector<std::string>{"1"});
    EXPECT_EQ(server_.requests().back().path, "/checkorder/index");
    // The sheet may still be in its superview when the pay block runs, so its removal gets a wait
    // of its own.
    EXPECT_TRUE(runUntil([&sheet] { return !sheet->superview(); }, 5)) << "a paid order closes the sheet";
}

// Each test runs once per name, which makes four runs.
INSTANTIATE_TEST_SUITE_P(Orientations, VZJHPayViewGuiTest, testing::Values("default", "portrait"));
