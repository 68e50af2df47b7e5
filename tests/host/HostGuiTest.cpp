// The host window with the real WebKitGTK engine, against the demo game page served
// in-process. Needs a display: scripts/test runs these under xvfb-run. Waits are in
// real time with the GLib loop turning, and every wait is bounded.
#include <cairo.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "devserver/PageServer.h"
#include "platform/base/Device.h"
#include "platform/base/Dispatch.h"
#include "platform/base/Json.h"
#include "platform/base/Process.h"
#include "platform/host/DemoWalk.h"
#include "platform/host/DeviceProfile.h"
#include "platform/host/HostDispatcher.h"
#include "platform/host/HostWindow.h"
#include "platform/host/WindowCheck.h"
#include "platform/ui/Label.h"
#include "platform/ui/Presentation.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "platform/web/EngineFactory.h"
#include "platform/web/WebKitEngine.h"
#include "platform/web/WebView.h"
#include "tests/platform/support/Swatch.h"
#include "tests/support/HostInput.h"
#include "tests/support/TestDisplay.h"
#include "tests/support/UiTest.h"

namespace {

constexpr double kWaitSeconds = 30;

// Turns GLib's main loop until done() holds or seconds of real time pass. A timer
// wakes the loop every 10 ms to ask done() again; it has the lowest priority, as a
// turn of the loop runs only the ready sources of the highest priority: when done()
// takes longer than the timer's period (a repaint check under the sanitizers), a
// timer of the default priority would be ready at every turn and keep GTK's drawing
// and WebKit's page updates, which run at lower priorities, from ever running.
bool runUntil(const std::function<bool()>& done, double seconds = kWaitSeconds) {
    const gint64 deadline = g_get_monotonic_time() + static_cast<gint64>(seconds * 1e6);
    const guint wake = g_timeout_add_full(
        G_PRIORITY_LOW, 10, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr, nullptr);
    bool ok = true;
    while (!done()) {
        if (g_get_monotonic_time() > deadline) {
            ok = false;
            break;
        }
        g_main_context_iteration(nullptr, TRUE);
    }
    g_source_remove(wake);
    return ok;
}

// The app's side of the page: records messages, navigations and panels.
struct PageRecorder : web::ScriptMessageHandler, web::NavigationDelegate, web::UIDelegate {
    std::vector<web::ScriptMessage> messages;
    std::vector<web::NavigationAction> navigations;
    std::vector<std::string> events;  // "finish", "fail provisional -1004", "fail -999"
    std::vector<std::string> panels;
    std::string cancelPrefix = "\x01";  // navigations to addresses starting so are cancelled

    void didReceiveScriptMessage(web::UserContentController&, const web::ScriptMessage& message) override {
        messages.push_back(message);
    }
    void decidePolicyForNavigationAction(web::WebView&, const web::NavigationAction& action,
                                         std::function<void(web::NavigationActionPolicy)> decide) override {
        navigations.push_back(action);
        decide(action.request.url.rfind(cancelPrefix, 0) == 0 ? web::NavigationActionPolicy::Cancel
                                                              : web::NavigationActionPolicy::Allow);
    }
    void didFinishNavigation(web::WebView&) override { events.push_back("finish"); }
    void didFailProvisionalNavigation(web::WebView&, const web::WebError& e) override {
        events.push_back("fail provisional " + std::to_string(e.code));
    }
    void didFailNavigation(web::WebView&, const web::WebError& e) override {
        events.push_back("fail " + std::to_string(e.code));
    }

    // Panels are answered later, from the main queue, as an alert on screen would be.
    void runJavaScriptAlertPanel(web::WebView&, const std::string& message, const web::FrameInfo& frame,
                                 std::function<void()> done) override {
        panels.push_back("alert " + message + " " + frame.securityOrigin);
        base::Dispatch::main().async(std::move(done));
    }
    void runJavaScriptConfirmPanel(web::WebView&, const std::string& message, const web::FrameInfo& frame,
                                   std::function<void(bool)> done) override {
        panels.push_back("confirm " + message + " " + frame.securityOrigin);
        base::Dispatch::main().async([done = std::move(done)] { done(true); });
    }
    void runJavaScriptTextInputPanel(web::WebView&, const std::string& prompt, const std::string& defaultText,
                                     const web::FrameInfo&,
                                     std::function<void(std::optional<std::string>)> done) override {
        panels.push_back("prompt " + prompt + " " + defaultText);
        base::Dispatch::main().async([done = std::move(done)] { done(std::string("typed 文字")); });
    }

    size_t finished() const { return std::count(events.begin(), events.end(), "finish"); }
};

// A loopback port that takes connections and never answers.
class SilentPort {
public:
    SilentPort() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof(address);
        if (bind(fd_, reinterpret_cast<sockaddr*>(&address), size) == 0 && listen(fd_, 4) == 0 &&
            getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
            port_ = ntohs(address.sin_port);
        }
    }
    ~SilentPort() { close(fd_); }
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = -1;
};

uint32_t pixelAt(cairo_surface_t* image, int x, int y) {
    const unsigned char* row = cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image);
    return reinterpret_cast<const uint32_t*>(row)[x] & 0xffffff;
}

}  // namespace

class HostGuiTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { displayOpen_ = testsupport::openTestDisplay(); }

    void SetUp() override {
        ASSERT_TRUE(displayOpen_) << "window tests need a display: run them under xvfb-run";
        dispatcher_ = std::make_shared<host::HostDispatcher>();
        base::Dispatch::install(dispatcher_);
        web::EngineFactory::setMaker([] { return std::make_unique<web::WebKitEngine>(); });
        ui::Window::resetAll();
        profile_.install();
        ASSERT_TRUE(server_.start());
        window_ = std::make_unique<host::HostWindow>(profile_);
        dispatcher_->setBlockObserver([this] { window_->setNeedsDisplay(); });
        web::WebKitEngine::setActivityObserver([this] { window_->setNeedsDisplay(); });
        window_->show();
        screen_ = std::make_shared<ui::Window>();
        screen_->setBackgroundColor(ui::Color::black());
        screen_->makeKeyAndVisible();
        recorder_ = std::make_shared<PageRecorder>();
    }

    void TearDown() override {
        webView_.reset();
        screen_.reset();
        ui::Window::resetAll();
        if (dispatcher_) dispatcher_->setBlockObserver(nullptr);
        web::WebKitEngine::setActivityObserver(nullptr);
        window_.reset();
        web::EngineFactory::setMaker(nullptr);
        ui::Screen::setSafeAreaInsets({});
        base::Device::reset();
        server_.stop();
    }

    std::string pageUrl() const { return server_.baseUrl() + "/index.html"; }

    // A web view of the screen's size in the window, with the recorder as its
    // message handler and delegates.
    void addWebView(bool prefersMobileContent = false) {
        web::WebViewConfiguration configuration;
        configuration.prefersMobileContent = prefersMobileContent;
        configuration.userContentController->addScriptMessageHandler(recorder_, "eventComplete");
        webView_ = std::make_shared<web::WebView>(ui::Rect(0, 0, 667, 375), configuration);
        webView_->setNavigationDelegate(recorder_);
        webView_->setUIDelegate(recorder_);
        screen_->addSubview(webView_);
    }
    // Loads request in a new web view; true once the page has loaded.
    bool openPage(const net::Request& request, bool prefersMobileContent = false) {
        addWebView(prefersMobileContent);
        webView_->loadRequest(request);
        return runUntil([this] { return recorder_->finished() > 0; });
    }
    bool openPage() {
        net::Request request;
        request.url = pageUrl();
        return openPage(request);
    }

    web::WebKitEngine& engine() { return dynamic_cast<web::WebKitEngine&>(webView_->engine()); }

    // Evaluates script in the page and waits for its result.
    base::Value evaluate(const std::string& script) {
        struct Outcome {
            bool done = false;
            base::Value result;
            std::optional<web::WebError> error;
        };
        auto outcome = std::make_shared<Outcome>();
        webView_->evaluateJavaScript(script, [outcome](base::Value result, std::optional<web::WebError> error) {
            *outcome = Outcome{true, std::move(result), std::move(error)};
        });
        EXPECT_TRUE(runUntil([outcome] { return outcome->done; })) << script;
        EXPECT_FALSE(outcome->error) << script << ": " << (outcome->error ? outcome->error->description : "");
        return outcome->result;
    }

    // The page shows in the window at the web view's frame.
    bool pageShown() {
        return runUntil([this] {
            GtkWidget* widget = engine().widget();
            GtkAllocation place;
            gtk_widget_get_allocation(widget, &place);
            const ui::Rect frame = webView_->frame();
            return gtk_widget_get_mapped(widget) && place.x == frame.x() && place.y == frame.y() &&
                   place.width == frame.width() && place.height == frame.height();
        });
    }

    // The centre of a page element, in screen points.
    ui::Point centreOf(const std::string& elementId) {
        const base::Value rect = *base::Json::parse(
            evaluate("JSON.stringify(document.getElementById('" + elementId + "').getBoundingClientRect())")
                .get<std::string>());
        return {webView_->frame().x() + rect["x"].get<double>() + rect["width"].get<double>() / 2,
                webView_->frame().y() + rect["y"].get<double>() + rect["height"].get<double>() / 2};
    }

    // A mouse click at a screen point, through the window's input routing.
    void click(ui::Point point) {
        for (GdkEventType type : {GDK_BUTTON_PRESS, GDK_BUTTON_RELEASE}) {
            testsupport::HostInput::button(*window_, type, point);
        }
    }

    void pressKey(guint keyval) {
        GdkEvent* event = gdk_event_new(GDK_KEY_PRESS);
        event->key.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(window_->widget())));
        event->key.keyval = keyval;
        event->key.time = GDK_CURRENT_TIME;
        gdk_event_set_device(event, gdk_seat_get_keyboard(gdk_display_get_default_seat(gdk_display_get_default())));
        window_->input().keyEvent(&event->key);
        gdk_event_free(event);
    }

    static inline bool displayOpen_ = false;
    host::DeviceProfile profile_ = host::DeviceProfile::defaultProfile();
    std::shared_ptr<host::HostDispatcher> dispatcher_;
    PageServer server_;
    std::unique_ptr<host::HostWindow> window_;
    std::shared_ptr<ui::Window> screen_;
    std::shared_ptr<PageRecorder> recorder_;
    std::shared_ptr<web::WebView> webView_;
};

TEST_F(HostGuiTest, PageMessagesAndCallbacksTravelBothWays) {
    ASSERT_TRUE(openPage());
    EXPECT_EQ(recorder_->events, (std::vector<std::string>{"finish"}));

    EXPECT_EQ(evaluate("actions.login()"), true);  // the page found its native bridge
    ASSERT_TRUE(runUntil([this] { return recorder_->messages.size() == 1; }));
    const web::ScriptMessage& login = recorder_->messages[0];
    EXPECT_EQ(login.name, "eventComplete");
    EXPECT_EQ(login.body, R"({"action":"login"})");  // JSON text, kept as text
    EXPECT_TRUE(login.frameInfo.isMainFrame);
    EXPECT_EQ(login.frameInfo.securityOrigin, server_.baseUrl());

    // Values other than text arrive as the values they are.
    evaluate("window.webkit.messageHandlers.eventComplete.postMessage({n: 6, ok: true, list: ['钻石', null]})");
    ASSERT_TRUE(runUntil([this] { return recorder_->messages.size() == 2; }));
    // (an object's members may come in another order than the page wrote them)
    EXPECT_EQ(nlohmann::json::parse(recorder_->messages[1].body.dump()),
              nlohmann::json::parse(R"({"n":6,"ok":true,"list":["钻石",null]})"));

    const std::string callback = R"({"action":"loginNotify","data":{"super_user_id":"42","token":"t0k"}})";
    evaluate("CallbackFromIOS('" + callback + "')");
    const base::Value recorded = *base::Json::parse(evaluate("JSON.stringify(window.__callbacks)").get<std::string>());
    EXPECT_EQ(recorded, base::Value::array({callback}));
    EXPECT_EQ(evaluate("document.getElementById('status').textContent"), "已登录 Logged in: 42");
}

TEST_F(HostGuiTest, PagesAskedForMobileContentSeeAMobileUserAgent) {
    net::Request request;
    request.url = pageUrl();
    ASSERT_TRUE(openPage(request, true));
    EXPECT_NE(evaluate("navigator.userAgent").get<std::string>().find(" Mobile"), std::string::npos);

    webView_->removeFromSuperview();
    recorder_->events.clear();
    ASSERT_TRUE(openPage());
    EXPECT_EQ(evaluate("navigator.userAgent").get<std::string>().find(" Mobile"), std::string::npos);
}

TEST_F(HostGuiTest, EveryPageActionArrivesAsJsonText) {
    ASSERT_TRUE(openPage());
    const char* actions[] = {
        "login", "uploadGameRoleInfo", "pay", "logout", "openStore", "openResourseStore", "onOpenSuperDiscount"};
    for (const char* action : actions) evaluate(std::string("actions.") + action + "()");
    ASSERT_TRUE(runUntil([&] { return recorder_->messages.size() == std::size(actions); }));
    for (size_t i = 0; i < std::size(actions); ++i) {
        ASSERT_TRUE(recorder_->messages[i].body.is_string()) << actions[i];
        const auto message = base::Json::parse(recorder_->messages[i].body.get<std::string>());
        ASSERT_TRUE(message) << actions[i];
        EXPECT_EQ((*message)["action"], actions[i]);
    }
    const base::Value role = *base::Json::parse(recorder_->messages[1].body.get<std::string>());
    EXPECT_EQ(role["data"]["role_id"], "10001");
    EXPECT_EQ(role["data"]["service_name"], "一区 Server 1");
    const base::Value pay = *base::Json::parse(recorder_->messages[2].body.get<std::string>());
    EXPECT_EQ(pay["data"]["money"], "6");
    EXPECT_EQ(pay["data"]["good_id"], "gem_60");
}

TEST_F(HostGuiTest, MessagesFromOtherFramesCarryTheirFrameInfo) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("host-gui-frame-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "frame.html")
        << "<script>window.webkit.messageHandlers.eventComplete.postMessage('from another origin')</script>";
    PageServer other(folder);
    ASSERT_TRUE(other.start());

    ASSERT_TRUE(openPage());
    // The native handler lives in a script world the page cannot reach.
    EXPECT_EQ(evaluate("typeof window.webkit.messageHandlers.gamehostBridge"), "undefined");
    evaluate("var f = document.createElement('iframe'); f.src = '" + other.baseUrl() +
             "/frame.html'; document.body.appendChild(f);"
             "var d = document.createElement('iframe');"
             "d.src = \"data:text/html,<script>window.webkit.messageHandlers.eventComplete.postMessage('from "
             "data')</script>\";"
             "document.body.appendChild(d); true");
    ASSERT_TRUE(runUntil([this] { return recorder_->messages.size() == 2; }));
    for (const auto& message : recorder_->messages) {
        EXPECT_FALSE(message.frameInfo.isMainFrame) << message.body;
        // The other server's frame has its origin; a data: frame has none.
        const std::string expected = message.body == "from another origin" ? other.baseUrl() : "";
        EXPECT_EQ(message.frameInfo.securityOrigin, expected) << message.body;
    }
    // A page cannot pass its own message off as another frame's: whatever it puts
    // in the event, the frame info is the frame's own.
    evaluate(
        "document.dispatchEvent(new CustomEvent('gamehost-script-message', {detail: {name: 'eventComplete',"
        " body: 'forged', isMainFrame: false, origin: 'https://bank.test'}}))");
    ASSERT_TRUE(runUntil([this] { return recorder_->messages.size() == 3; }));
    EXPECT_TRUE(recorder_->messages[2].frameInfo.isMainFrame);
    EXPECT_EQ(recorder_->messages[2].frameInfo.securityOrigin, server_.baseUrl());
    other.stop();
    std::filesystem::remove_all(folder);
}

TEST_F(HostGuiTest, ScreenshotShowsThePageUnderANativePanel) {
    ASSERT_TRUE(openPage());
    evaluate("CallbackFromIOS('{\"action\":\"loginNotify\",\"data\":{\"super_user_id\":\"42\"}}')");
    auto panel = std::make_shared<ui::View>(ui::Rect(200, 120, 280, 120));
    panel->setBackgroundColor(ui::Color::white());
    panel->layer().cornerRadius = 12;
    auto label = std::make_shared<ui::Label>(ui::Rect(0, 40, 280, 40));
    label->setText("原生面板 Native panel");
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setFont(ui::Font::boldSystemFont(18));
    panel->addSubview(label);
    screen_->addSubview(panel);
    ASSERT_TRUE(pageShown());

    const std::filesystem::path path = testsupport::screenshotDir() / "host-page-with-native-panel.png";
    std::filesystem::remove(path);
    std::optional<bool> written;
    window_->screenshot(path, [&written](bool ok) { written = ok; });
    ASSERT_TRUE(runUntil([&written] { return written.has_value(); }));
    ASSERT_TRUE(*written);

    cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
    ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(image), 667 * 2);
    EXPECT_EQ(cairo_image_surface_get_height(image), 375 * 2);
    EXPECT_EQ(pixelAt(image, 2 * 340, 2 * 130), 0xffffffu);  // the panel, painted over the page
    const uint32_t page = pixelAt(image, 2 * 5, 2 * 300);    // the page's dark blue, not the black behind it
    EXPECT_NE(page, 0u);
    EXPECT_GT(page & 0xff, (page >> 16) & 0xff) << std::hex << page;
    cairo_surface_destroy(image);
}

TEST_F(HostGuiTest, OverlappingPagesStackAsTheirViewsDo) {
    ASSERT_TRUE(openPage());
    const auto first = webView_;
    recorder_->events.clear();
    ASSERT_TRUE(openPage());  // a second page over the first
    const auto second = webView_;
    const auto widgetOf = [](const std::shared_ptr<web::WebView>& view) {
        return dynamic_cast<web::WebKitEngine&>(view->engine()).widget();
    };
    // The page widgets in the window's base layer, back to front.
    const auto stack = [&] {
        std::vector<GtkWidget*> widgets;
        GList* children = gtk_container_get_children(GTK_CONTAINER(gtk_widget_get_parent(widgetOf(first))));
        for (GList* child = children; child; child = child->next) widgets.push_back(GTK_WIDGET(child->data));
        g_list_free(children);
        return widgets;
    };
    EXPECT_EQ(stack(), (std::vector<GtkWidget*>{widgetOf(first), widgetOf(second)}));

    screen_->bringSubviewToFront(first.get());
    window_->updateNow();
    EXPECT_EQ(stack(), (std::vector<GtkWidget*>{widgetOf(second), widgetOf(first)}));
    webView_ = first;  // the restacked page still runs and shows
    EXPECT_EQ(evaluate("document.getElementById('login') !== null"), true);
    EXPECT_TRUE(pageShown());
}

TEST_F(HostGuiTest, NativeViewsBehindATransparentPageShowThroughIt) {
    auto behind = std::make_shared<ui::View>(ui::Rect(0, 0, 667, 375));
    behind->setBackgroundColor(ui::Color::rgb(255, 0, 0));
    screen_->addSubview(behind);
    addWebView();
    webView_->setBackgroundColor(ui::Color::clear());
    webView_->loadHTMLString("<p style='margin:0;height:40px;background:#0000ff'></p>", pageUrl());
    ASSERT_TRUE(runUntil([this] { return recorder_->finished() > 0; }));
    ASSERT_TRUE(pageShown());

    // What the window shows, drawn the way GTK draws it on screen.
    const auto windowPixels = [this](int x, int y) {
        std::optional<uint32_t> pixel;
        EXPECT_TRUE(runUntil([&] {
            window_->updateNow();
            cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 667, 375);
            cairo_t* cr = cairo_create(image);
            gtk_widget_draw(gtk_bin_get_child(GTK_BIN(window_->widget())), cr);
            cairo_destroy(cr);
            cairo_surface_flush(image);
            const uint32_t top = pixelAt(image, x, 10);
            pixel = pixelAt(image, x, y);
            cairo_surface_destroy(image);
            return top == 0x0000ffu;  // the page has painted
        }));
        return pixel.value_or(0);
    };
    EXPECT_EQ(windowPixels(300, 200), 0xff0000u);  // the native view, through the page

    behind->setHidden(true);
    EXPECT_EQ(windowPixels(300, 200), 0x000000u);  // nothing behind: the window's black

    // Only the changed areas are repainted: the place a view left turns black, its
    // new place red, and a view in front of the page changes nothing behind it.
    behind->setHidden(false);
    behind->setFrame({0, 0, 200, 375});
    auto front = std::make_shared<ui::View>(ui::Rect(400, 150, 50, 50));
    screen_->addSubview(front);
    front->setBackgroundColor(ui::Color::rgb(0, 255, 0));
    EXPECT_EQ(windowPixels(100, 200), 0xff0000u);
    EXPECT_EQ(windowPixels(300, 200), 0x000000u);
    EXPECT_EQ(windowPixels(420, 170), 0x00ff00u);
}

// What the X server shows, not our own picture: a repaint of part of the window over
// a page shows the page there. WebKitGTK draws a page held in shared memory (as it
// is without a GPU) in the mirror image of its clip, so a strip repainted over a page
// came out black until the host queued the strip's mirror image within that page
// too: for a page at the window's top, for one lower down (the mirror image is taken
// within the page), and for a strip across two pages of different shapes (each page
// gets its own).
TEST_F(HostGuiTest, TheWindowOnScreenShowsThePageWhereAPartOfItIsRepainted) {
    struct Page {
        ui::Rect frame;
        const char* colour;
        uint32_t shown;
    };
    struct Case {
        const char* what;
        std::vector<Page> pages;
        ui::Rect bar;
    };
    const Case cases[] = {
        {"a page at the top", {{{0, 0, 667, 375}, "#2040a0", 0x2040a0u}}, {200, 0, 100, 30}},
        {"a page lower in the window", {{{60, 80, 400, 220}, "#2040a0", 0x2040a0u}}, {200, 80, 100, 30}},
        {"two pages of different shapes",
         {{{0, 0, 300, 375}, "#2040a0", 0x2040a0u}, {{320, 40, 347, 200}, "#a04020", 0xa04020u}},
         {100, 40, 400, 30}},
    };
    const int scale = gtk_widget_get_scale_factor(window_->widget());
    const auto onScreen = [this, scale](ui::Point point) {
        cairo_surface_t* grab = host::WindowCheck::grab(window_->widget());
        const uint32_t pixel = grab ? pixelAt(grab, int(point.x * scale), int(point.y * scale)) : 0xdeadu;
        if (grab) cairo_surface_destroy(grab);
        return pixel;
    };
    for (const Case& c : cases) {
        std::vector<std::shared_ptr<web::WebView>> pages;
        for (const Page& page : c.pages) {
            auto view = std::make_shared<web::WebView>(page.frame, web::WebViewConfiguration{});
            view->setNavigationDelegate(recorder_);
            view->loadHTMLString(std::string("<body style='margin:0;background:") + page.colour + "'></body>",
                                 pageUrl());
            screen_->addSubview(view);
            pages.push_back(view);
        }
        ASSERT_TRUE(runUntil([&] { return recorder_->finished() == c.pages.size(); })) << c.what;
        // Where the bar will lie over each page, a little inside both.
        std::vector<std::pair<ui::Point, uint32_t>> probes;
        for (const Page& page : c.pages) {
            const ui::Rect over = page.frame.intersection(c.bar);
            probes.push_back({{over.midX(), over.midY()}, page.shown});
        }
        const auto allShow = [&](std::function<uint32_t(uint32_t page)> colour) {
            return std::all_of(probes.begin(), probes.end(),
                               [&](const auto& p) { return onScreen(p.first) == colour(p.second); });
        };
        ASSERT_TRUE(runUntil([&] { return allShow([](uint32_t page) { return page; }); }, 5)) << c.what;
        auto bar = std::make_shared<ui::View>(c.bar);
        bar->setBackgroundColor(ui::Color::rgb(255, 0, 0));
        screen_->addSubview(bar);
        ASSERT_TRUE(runUntil([&] { return allShow([](uint32_t) { return 0xff0000u; }); }, 5)) << c.what;

        // Hiding the bar repaints only its area, a strip over the pages: from the
        // frame that takes the bar away on, the pages show there.
        bar->setHidden(true);
        ASSERT_TRUE(runUntil([&] {
            return std::none_of(probes.begin(), probes.end(),
                                [&](const auto& p) { return onScreen(p.first) == 0xff0000u; });
        }, 5)) << c.what;
        for (int look = 0; look < 5; ++look) {
            EXPECT_TRUE(allShow([](uint32_t page) { return page; }))
                << c.what << std::hex << ": on screen " << onScreen(probes.front().first) << ", "
                << onScreen(probes.back().first);
            runUntil([] { return false; }, 0.05);
        }

        // The window as a whole shows what the host drew: the pages' snapshots under
        // the native views.
        std::optional<bool> written;
        window_->screenshot(testsupport::screenshotDir() / "host-page-strip-repainted.png",
                            [&written](bool ok) { written = ok; });
        ASSERT_TRUE(runUntil([&written] { return written.has_value(); }));
        cairo_surface_t* grab = host::WindowCheck::grab(window_->widget());
        cairo_surface_t* shown = window_->pictureShown();
        ASSERT_NE(grab, nullptr);
        EXPECT_EQ(host::WindowCheck::difference(grab, shown, scale, "the host's picture"), "") << c.what;
        cairo_surface_destroy(grab);
        cairo_surface_destroy(shown);
        for (const auto& page : pages) page->removeFromSuperview();
        bar->removeFromSuperview();
        recorder_->events.clear();
    }
}

// From the moment a page shows until it has drawn its first frame (here never: its
// server does not answer), the window shows what its web view would paint there,
// never black: white for an opaque page, the view's own colour where it has one,
// what lies under a transparent page; and an opaque page over another page hides it.
// The host's picture of the window shows the same.
TEST_F(HostGuiTest, APageShowsItsBackgroundUntilItsFirstFrame) {
    SilentPort silent;
    net::Request never;
    never.url = "http://127.0.0.1:" + std::to_string(silent.port()) + "/";
    struct Case {
        const char* what;
        ui::Color background;
        bool pageBehind;
        uint32_t shown;
    };
    const Case cases[] = {
        {"an opaque page", ui::Color::white(), false, 0xffffffu},
        {"a page of its own colour", ui::Color::rgb(0x20, 0x80, 0x40), false, 0x208040u},
        {"a transparent page over a red view", ui::Color::clear(), false, 0xff0000u},
        {"an opaque page over another page", ui::Color::white(), true, 0xffffffu},
    };
    const auto onScreen = [this](int x, int y) {
        cairo_surface_t* grab = host::WindowCheck::grab(window_->widget());
        const uint32_t pixel = grab ? pixelAt(grab, x, y) : 0xdeadu;
        if (grab) cairo_surface_destroy(grab);
        return pixel;
    };
    const int scale = gtk_widget_get_scale_factor(window_->widget());
    for (const Case& c : cases) {
        auto under = std::make_shared<ui::View>(ui::Rect(0, 0, 667, 375));
        under->setBackgroundColor(ui::Color::rgb(255, 0, 0));
        screen_->addSubview(under);
        std::shared_ptr<web::WebView> behind;
        if (c.pageBehind) {
            addWebView();
            webView_->loadHTMLString("<body style='margin:0;background:#2040a0'></body>", pageUrl());
            ASSERT_TRUE(runUntil([this] { return recorder_->finished() > 0; })) << c.what;
            behind = webView_;
        }
        webView_ = std::make_shared<web::WebView>(ui::Rect(100, 60, 300, 200), web::WebViewConfiguration{});
        webView_->setBackgroundColor(c.background);
        screen_->addSubview(webView_);
        webView_->loadRequest(never);
        ASSERT_TRUE(pageShown()) << c.what;
        EXPECT_TRUE(runUntil([&] { return onScreen(250 * scale, 160 * scale) == c.shown; }, 5))
            << c.what << ": on screen " << std::hex << onScreen(250 * scale, 160 * scale);
        cairo_surface_t* shown = window_->pictureShown();
        EXPECT_EQ(pixelAt(shown, 250 * scale, 160 * scale), c.shown) << c.what;
        cairo_surface_destroy(shown);
        webView_->removeFromSuperview();
        if (behind) behind->removeFromSuperview();
        under->removeFromSuperview();
        recorder_->events.clear();
    }
}

TEST_F(HostGuiTest, ClicksReachThePageUnlessANativeViewIsOnTop) {
    ASSERT_TRUE(openPage());
    ASSERT_TRUE(pageShown());
    const ui::Point login = centreOf("login");
    const ui::Point logout = centreOf("logout");

    click(login);
    ASSERT_TRUE(runUntil([this] { return recorder_->messages.size() == 1; }));
    EXPECT_EQ(recorder_->messages[0].body, R"({"action":"login"})");

    // A native view over the login button takes the next click there.
    struct Counter : ui::View {
        using ui::View::View;
        int touches = 0;
        void touchesEnded(const ui::Touch&) override { ++touches; }
    };
    auto cover = std::make_shared<Counter>(ui::Rect(login.x - 30, login.y - 15, 60, 30));
    cover->setBackgroundColor(ui::Color::red());
    screen_->addSubview(cover);
    click(login);
    EXPECT_EQ(cover->touches, 1);
    click(logout);  // still the page's
    ASSERT_TRUE(runUntil([this] { return recorder_->messages.size() >= 2; }));
    EXPECT_EQ(recorder_->messages.size(), 2u);
    EXPECT_EQ(recorder_->messages[1].body, R"({"action":"logout"})");
}

// The demo walk's page steps in the real engine count only what the player sees
// of the page: the status under a native screen is not seen until the screen goes,
// nor a line scrolled out of its list; a button under a native view is not
// clicked until nothing native takes the press there.
TEST_F(HostGuiTest, AWalkCountsOnlyThePageTextAndButtonsThePlayerSees) {
    ASSERT_TRUE(openPage());
    ASSERT_TRUE(pageShown());
    evaluate("CallbackFromIOS('{\"action\":\"loginNotify\",\"data\":{\"super_user_id\":\"42\"}}')");
    // A list of a few rows' height, scrolled to its last row.
    evaluate("document.getElementById('sent').style.flex = 'none';"
             "document.getElementById('sent').style.height = '60px';"
             "for (var i = 0; i < 80; i++) addLine('sent', 'row ' + i + ';'); true");
    auto screen = std::make_shared<ui::View>(ui::Rect(0, 0, 667, 375));
    screen->setBackgroundColor(ui::Color::black(0.5));
    screen_->addSubview(screen);
    std::optional<int> ended;
    base::Process::setExitHook([&ended](int status) { ended = status; });
    std::vector<std::string> shots;
    const auto run = [&](const std::string& text) {
        std::string error;
        auto steps = host::DemoWalk::parse(text, error);
        EXPECT_TRUE(steps) << error;
        return std::make_unique<host::DemoWalk>(
            std::move(*steps), [&shots](const std::string& path, const std::string&,
                                        std::function<void(bool, std::string)> done) {
                shots.push_back(path);
                done(true, {});
            });
    };
    auto walk = run("page-shows 已登录\nscreenshot out/logged-in.png\npage login\n"
                    "page-shows row 79;\nscreenshot out/last-row.png\n");
    walk->start();
    runUntil([] { return false; }, 2);
    EXPECT_TRUE(shots.empty()) << "the status under the native screen counted as seen";
    EXPECT_EQ(walk->currentLine(), 1);
    // A panel over the login button keeps the click from the page.
    const ui::Point login = centreOf("login");
    screen->setFrame({login.x - 40, login.y - 12, 80, 24});
    ASSERT_TRUE(runUntil([&shots] { return shots.size() == 1; }));
    runUntil([] { return false; }, 1);
    EXPECT_TRUE(recorder_->messages.empty()) << "clicked under the native panel";
    EXPECT_EQ(walk->currentLine(), 3);
    screen->removeFromSuperview();
    ASSERT_TRUE(runUntil([this] { return !recorder_->messages.empty(); }));
    EXPECT_EQ(recorder_->messages[0].body, R"({"action":"login"})");
    ASSERT_TRUE(runUntil([&shots] { return shots.size() == 2; }));

    // The list's first row has scrolled out of sight: never seen.
    walk = run("timeout 2\npage-shows row 0;\nscreenshot out/first-row.png\n");
    testing::internal::CaptureStderr();
    walk->start();
    ASSERT_TRUE(runUntil([&ended] { return ended.has_value(); }));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(ended, 1);
    EXPECT_NE(log.find("walk: failed at line 2: page-shows row 0;: \"row 0;\" on the page lies out of sight"),
              std::string::npos)
        << log;
    EXPECT_EQ(shots.size(), 2u);
    walk.reset();
    base::Process::resetExitHook();
}

TEST_F(HostGuiTest, KeysTypeIntoTheNativeFirstResponder) {
    auto field = std::make_shared<ui::TextField>(ui::Rect(20, 20, 200, 30));
    screen_->addSubview(field);
    ASSERT_TRUE(field->becomeFirstResponder());
    for (guint key : {guint(GDK_KEY_a), gdk_unicode_to_keyval(0x4e2d), guint(GDK_KEY_b), guint(GDK_KEY_BackSpace)})
        pressKey(key);
    EXPECT_EQ(field->text(), "a中");
    // Without a native first responder the keys are left to GTK (and the page).
    field->resignFirstResponder();
    GdkEvent* event = gdk_event_new(GDK_KEY_PRESS);
    event->key.keyval = GDK_KEY_c;
    EXPECT_FALSE(window_->input().keyEvent(&event->key));
    gdk_event_free(event);
    EXPECT_EQ(field->text(), "a中");
}

TEST_F(HostGuiTest, KeysAndClicksDoNotReachAPageThatNativeViewsCoverWhole) {
    ASSERT_TRUE(openPage());
    ASSERT_TRUE(pageShown());
    evaluate("window.__keys = 0; document.addEventListener('keydown', function () { window.__keys++; }); true");
    const auto keysSeen = [this] { return evaluate("window.__keys").get<int>(); };
    // A key as GTK delivers it to the window: the window's handler first, then the
    // focused widget.
    const auto typeKey = [this] {
        GdkEvent* event = gdk_event_new(GDK_KEY_PRESS);
        event->key.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(window_->widget())));
        event->key.keyval = GDK_KEY_a;
        event->key.time = GDK_CURRENT_TIME;
        GdkKeymapKey* keys = nullptr;
        gint count = 0;
        if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(gdk_display_get_default()), GDK_KEY_a, &keys,
                                              &count) && count > 0) {
            event->key.hardware_keycode = static_cast<guint16>(keys[0].keycode);
        }
        g_free(keys);
        gdk_event_set_device(event, gdk_seat_get_keyboard(gdk_display_get_default_seat(gdk_display_get_default())));
        gtk_main_do_event(event);
        gdk_event_free(event);
    };
    gtk_widget_grab_focus(engine().widget());  // as a click on the page does
    typeKey();
    ASSERT_TRUE(runUntil([&] { return keysSeen() == 1; }));

    struct Counter : ui::View {
        using ui::View::View;
        int touches = 0;
        void touchesEnded(const ui::Touch&) override { ++touches; }
    };
    // A full-screen view in the page's window (as the play-time limit view is), and
    // a window of its own above the game (as the login window is), each over all of
    // the page: the page gets neither keys nor clicks.
    auto limit = std::make_shared<Counter>(ui::Rect(0, 0, 667, 375));
    limit->setBackgroundColor(ui::Color::rgb(40, 40, 40));
    auto above = std::make_shared<ui::Window>(ui::Rect(0, 0, 667, 375));
    above->setBackgroundColor(ui::Color::black(0.5));
    auto login = std::make_shared<Counter>(ui::Rect(200, 100, 267, 175));
    login->setBackgroundColor(ui::Color::white());
    above->addSubview(login);
    for (int cover = 0; cover < 2; ++cover) {
        if (cover == 0) screen_->addSubview(limit);
        else above->setHidden(false);
        runUntil([] { return false; }, 0.3);
        for (int i = 0; i < 3; ++i) typeKey();
        click(centreOf("logout"));
        runUntil([] { return false; }, 0.5);
        EXPECT_EQ(keysSeen(), 1) << cover;
        EXPECT_EQ(recorder_->messages.size(), 0u) << cover;
        if (cover == 0) {
            EXPECT_EQ(limit->touches, 1);
            limit->removeFromSuperview();
        } else {
            above->setHidden(true);
        }
    }
    // Uncovered, the page has its keys again.
    runUntil([] { return false; }, 0.3);
    typeKey();
    EXPECT_TRUE(runUntil([&] { return keysSeen() == 2; }));
}

TEST_F(HostGuiTest, LoadFailuresAndPoliciesUseTheUrlLoadingCodes) {
    SilentPort silent;
    ASSERT_GT(silent.port(), 0);
    net::Request slow;
    slow.url = "http://127.0.0.1:" + std::to_string(silent.port()) + "/index.html";
    slow.timeout = 1;
    addWebView();
    webView_->loadRequest(slow);
    ASSERT_TRUE(runUntil([this] { return !recorder_->events.empty(); }));
    EXPECT_EQ(recorder_->events, (std::vector<std::string>{"fail provisional -1001"}));

    PageServer closed;
    ASSERT_TRUE(closed.start());
    const std::string closedUrl = closed.baseUrl() + "/index.html";
    closed.stop();
    recorder_->events.clear();
    net::Request refused;
    refused.url = closedUrl;
    webView_->loadRequest(refused);
    ASSERT_TRUE(runUntil([this] { return !recorder_->events.empty(); }));
    EXPECT_EQ(recorder_->events, (std::vector<std::string>{"fail provisional -1004"}));

    recorder_->events.clear();
    net::Request good;
    good.url = pageUrl();
    webView_->loadRequest(good);
    ASSERT_TRUE(runUntil([this] { return recorder_->finished() == 1; }));

    // A cancelled navigation is no failure, and the page stays.
    recorder_->cancelPrefix = "weixin://";
    recorder_->navigations.clear();
    evaluate("location.href = 'weixin://wap/pay?prepayid=1'; true");
    ASSERT_TRUE(runUntil([this] { return !recorder_->navigations.empty(); }));
    EXPECT_EQ(recorder_->navigations[0].request.url, "weixin://wap/pay?prepayid=1");
    evaluate("1");  // a round trip to the page, after which a failure would have arrived
    EXPECT_EQ(recorder_->events, (std::vector<std::string>{"finish"}));
    // Allowed, an address the page cannot show fails as an unsupported URL.
    recorder_->cancelPrefix = "\x01";
    evaluate("location.href = 'weixin://wap/pay?prepayid=2'; true");
    ASSERT_TRUE(runUntil([this] { return recorder_->events.size() == 2; }));
    EXPECT_EQ(recorder_->events[1], "fail provisional -1002");
    EXPECT_EQ(webView_->url(), pageUrl());
    EXPECT_EQ(evaluate("typeof actions"), "object");
}

TEST_F(HostGuiTest, ScriptPanelsWaitForTheirAnswers) {
    ASSERT_TRUE(openPage());
    EXPECT_EQ(evaluate("confirm('确定?')"), true);
    EXPECT_EQ(evaluate("prompt('name?', 'def')"), "typed 文字");
    EXPECT_EQ(evaluate("alert('hi'); 'after'"), "after");
    EXPECT_EQ(recorder_->panels, (std::vector<std::string>{"confirm 确定? " + server_.baseUrl(), "prompt name? def",
                                                           "alert hi " + server_.baseUrl()}));
}

TEST_F(HostGuiTest, RequestsCarryTheirHeadersAndNavigationsShowThem) {
    net::Request request;
    request.url = pageUrl();
    request.setHeader("Referer", "127.0.0.1://");
    request.setHeader("X-Demo", "1");
    ASSERT_TRUE(openPage(request));
    const auto requests = server_.requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.front().path, "/index.html");
    EXPECT_EQ(net::headerValue(requests.front().headers, "X-Demo"), "1");
    EXPECT_EQ(net::headerValue(requests.front().headers, "Referer"), "127.0.0.1://");

    ASSERT_FALSE(recorder_->navigations.empty());
    const web::NavigationAction& first = recorder_->navigations.front();
    EXPECT_EQ(first.request.url, pageUrl());
    EXPECT_EQ(first.request.header("X-Demo"), "1");
    EXPECT_TRUE(first.targetsMainFrame);
}

namespace {

// The drawing area of the host window that shows the native views.
GtkWidget* viewSurface(GtkWidget* widget) {
    if (GTK_IS_DRAWING_AREA(widget)) return widget;
    if (!GTK_IS_CONTAINER(widget)) return nullptr;
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    GtkWidget* found = nullptr;
    for (GList* child = children; child && !found; child = child->next) found = viewSurface(GTK_WIDGET(child->data));
    g_list_free(children);
    return found;
}

// Calls onDraw each time widget is drawn, for the life of this object.
class DrawWatch {
public:
    DrawWatch(GtkWidget* widget, std::function<void()> onDraw) : widget_(widget), onDraw_(std::move(onDraw)) {
        signal_ = g_signal_lookup("draw", GTK_TYPE_WIDGET);
        hook_ = g_signal_add_emission_hook(signal_, 0, &DrawWatch::emitted, this, nullptr);
    }
    ~DrawWatch() { g_signal_remove_emission_hook(signal_, hook_); }
    DrawWatch(const DrawWatch&) = delete;
    DrawWatch& operator=(const DrawWatch&) = delete;

private:
    static gboolean emitted(GSignalInvocationHint*, guint, const GValue* params, gpointer data) {
        auto* self = static_cast<DrawWatch*>(data);
        if (g_value_get_object(&params[0]) == self->widget_) self->onDraw_();
        return TRUE;
    }
    GtkWidget* widget_;
    std::function<void()> onDraw_;
    guint signal_ = 0;
    gulong hook_ = 0;
};

// A view whose painting takes longer than a frame (a sixtieth of a second).
class SlowPainting : public ui::View {
public:
    using View::View;
    void draw(cairo_t*) const override { std::this_thread::sleep_for(std::chrono::milliseconds(25)); }
};

}  // namespace

// Frames that take longer than the frame rate allows still reach the screen: the
// window is drawn after each, not held back by the next frame already due.
TEST_F(HostGuiTest, FramesSlowerThanTheFrameRateStillReachTheScreen) {
    GtkWidget* surface = viewSurface(window_->widget());
    ASSERT_TRUE(surface);
    auto slow = std::make_shared<SlowPainting>(ui::Rect(200, 120, 60, 60));
    screen_->addSubview(slow);
    int drawn = 0;
    DrawWatch watch(surface, [&] { ++drawn; });
    ASSERT_TRUE(runUntil([&] { return drawn > 0; }));
    testsupport::turnWithoutEnd(*slow);
    drawn = 0;
    runUntil([] { return false; }, 1.0);
    EXPECT_GE(drawn, 5) << "times the window was drawn in a second of turning";
}

// A block animation is drawn in the real window frame by frame at the values in
// between; once nothing runs, the window draws nothing more.
TEST_F(HostGuiTest, AnimationsAreDrawnFrameByFrameWhileTheyRunOnly) {
    GtkWidget* surface = viewSurface(window_->widget());
    ASSERT_TRUE(surface);
    auto panel = std::make_shared<ui::View>(ui::Rect(200, 120, 280, 120));
    panel->setBackgroundColor(ui::Color::white());
    screen_->addSubview(panel);
    std::vector<double> drawnAlphas;
    DrawWatch watch(surface, [&] { drawnAlphas.push_back(ui::Presentation::of(*panel).alpha); });
    ASSERT_TRUE(runUntil([&] { return !drawnAlphas.empty(); }));
    runUntil([] { return false; }, 0.3);

    drawnAlphas.clear();
    ui::View::animate(1.0, 0, ui::View::kAnimationCurveLinear, [&] { panel->setAlpha(0.2); });
    ASSERT_TRUE(runUntil([&] { return panel->layer().animations().empty(); }));
    const auto between = std::count_if(drawnAlphas.begin(), drawnAlphas.end(),
                                       [](double alpha) { return alpha > 0.2 && alpha < 1; });
    EXPECT_GE(between, 2) << drawnAlphas.size() << " frames drawn";

    // The frame of the end state may come late on a busy machine; after it the
    // window falls quiet: half a second without a frame, within a few seconds.
    bool quiet = false;
    for (int tries = 0; tries < 10 && !quiet; ++tries) {
        drawnAlphas.clear();
        runUntil([] { return false; }, 0.5);
        quiet = drawnAlphas.empty();
    }
    EXPECT_TRUE(quiet) << drawnAlphas.size() << " frames drawn with nothing running";
}

// The demo's gallery (scripts/gallery over the real walk files) in the WebKit
// engine: one figure for every screenshot the walks take, in walk order, and every
// image loads.
TEST_F(HostGuiTest, DemoGalleryLoadsEveryScreenshotInWalkOrder) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("host-gui-gallery-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::vector<std::string> shots;
    for (const char* walk : {"scripts/demo-walk.txt", "scripts/demo-walk-portrait.txt"}) {
        std::ifstream lines(walk);
        ASSERT_TRUE(lines) << walk;
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("screenshot ", 0) == 0) shots.push_back(std::filesystem::path(line.substr(11)).filename());
        }
    }
    shots.push_back("12-game-page-x.png");
    ASSERT_GT(shots.size(), 40u);
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 40, 24);
    for (const std::string& shot : shots) {
        ASSERT_EQ(cairo_surface_write_to_png(image, (folder / shot).c_str()), CAIRO_STATUS_SUCCESS);
    }
    cairo_surface_destroy(image);
    const std::string page = (folder / "index.html").string();
    ASSERT_EQ(std::system(("scripts/gallery '" + page +
                           "' scripts/demo-walk.txt scripts/demo-walk-portrait.txt --shot 12-game-page-x.png x")
                              .c_str()),
              0);
    PageServer gallery(folder);
    ASSERT_TRUE(gallery.start());

    net::Request request;
    request.url = gallery.baseUrl() + "/index.html";
    ASSERT_TRUE(openPage(request));
    // The page has loaded with its images: each decoded at its size, in walk order.
    EXPECT_EQ(evaluate("String(Array.from(document.images).filter(i => i.complete && i.naturalWidth == 40).length)"),
              std::to_string(shots.size()));
    EXPECT_EQ(evaluate("Array.from(document.images).map(i => i.getAttribute('src')).join(' ')"),
              std::accumulate(std::next(shots.begin()), shots.end(), shots.front(),
                              [](std::string all, const std::string& shot) { return all + " " + shot; }));
    // A walk whose screenshot is missing makes no page.
    std::filesystem::remove(folder / shots[1]);
    std::filesystem::remove(page);
    EXPECT_NE(std::system(("scripts/gallery '" + page + "' scripts/demo-walk.txt 2>/dev/null").c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(page));
    gallery.stop();
    std::filesystem::remove_all(folder);
}

// The host window with the repaint check set to end the run (GAMEHOST_REPAINT_CHECK=1),
// whatever the environment of the test says; the status the run is ended with is
// kept instead of ending the test program.
class HostRepaintCheckGuiTest : public HostGuiTest {
protected:
    void SetUp() override {
        if (const char* value = std::getenv(kCheck)) saved_ = value;
        setenv(kCheck, "1", 1);
        base::Process::setExitHook([this](int status) { exitStatus_ = status; });
        HostGuiTest::SetUp();
    }
    void TearDown() override {
        HostGuiTest::TearDown();
        base::Process::resetExitHook();
        if (saved_) {
            setenv(kCheck, saved_->c_str(), 1);
        } else {
            unsetenv(kCheck);
        }
    }

    static constexpr const char* kCheck = "GAMEHOST_REPAINT_CHECK";
    std::optional<std::string> saved_;
    std::optional<int> exitStatus_;
};

// A view that draws otherwise without marking leaves stale paint in the window: the
// next frame's check logs where it lies and which views are there, and ends the run
// with the stale-paint status.
TEST_F(HostRepaintCheckGuiTest, StalePaintEndsTheRunWithTheStalePaintStatus) {
    GtkWidget* surface = viewSurface(window_->widget());
    ASSERT_TRUE(surface);
    auto swatch = std::make_shared<testsupport::Swatch>(ui::Rect(300, 150, 60, 40));
    swatch->setAccessibilityIdentifier("unmarked");
    screen_->addSubview(swatch);
    int drawn = 0;
    DrawWatch watch(surface, [&] { ++drawn; });
    ASSERT_TRUE(runUntil([&] { return drawn > 0; }));
    runUntil([] { return false; }, 0.3);
    ASSERT_FALSE(exitStatus_) << "stale paint found before any was made";

    testing::internal::CaptureStderr();
    swatch->color = ui::Color::blue();
    window_->setNeedsDisplay();
    const bool ended = runUntil([&] { return exitStatus_.has_value(); }, 10);
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(ended) << "the run went on over stale paint";
    EXPECT_EQ(*exitStatus_, host::HostWindow::kStalePaintStatus);
    EXPECT_THAT(log, testing::HasSubstr("repaint check: stale paint at [(300, 150) (60 x 40)]"));
    EXPECT_THAT(log, testing::HasSubstr("testsupport::Swatch #unmarked at [(300, 150) (60 x 40)]"));
}

// The wait itself: a condition slower than the wake timer's period (a grab and a
// comparison of the whole window, slower still under the sanitizers) must not keep
// GTK from drawing the window while it is asked again and again.
TEST_F(HostGuiTest, RunUntilLetsTheWindowDrawWhileItsConditionIsSlow) {
    GtkWidget* surface = viewSurface(window_->widget());
    ASSERT_TRUE(surface);
    int drawn = 0;
    DrawWatch watch(surface, [&] { ++drawn; });
    auto panel = std::make_shared<ui::View>(ui::Rect(200, 120, 280, 120));
    panel->setBackgroundColor(ui::Color::white());
    screen_->addSubview(panel);
    EXPECT_TRUE(runUntil([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return drawn > 0;
    }, 5)) << "the window was not drawn while the condition was asked";
}

namespace {

// Paints a black patch straight onto the window on screen, behind the host's back,
// as a page widget that leaves part of its area undrawn would show it.
void plantBlackPatch(GtkWidget* toplevel, const GdkRectangle& points) {
    GdkWindow* window = gtk_widget_get_window(toplevel);
    cairo_region_t* region = cairo_region_create_rectangle(&points);
    GdkDrawingContext* context = gdk_window_begin_draw_frame(window, region);
    cairo_t* cr = gdk_drawing_context_get_cairo_context(context);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    gdk_window_end_draw_frame(window, context);
    cairo_region_destroy(region);
}

}  // namespace

// The window check on the host window.
class HostWindowCheckGuiTest : public HostGuiTest {
protected:
    void SetUp() override {
        HostGuiTest::SetUp();
        check_ = std::make_unique<host::WindowCheck>(*window_);
    }
    void TearDown() override {
        check_.reset();
        HostGuiTest::TearDown();
    }

    // Writes the screenshot NAME and compares the window with it; what the check
    // found ("" for nothing).
    std::string checkScreenshot(const std::string& name, const std::string& movingBecause = "") {
        std::optional<std::string> found;
        check_->screenshot((testsupport::screenshotDir() / (name + ".png")).string(), movingBecause, nullptr,
                           [&found](bool written, std::string difference) {
                               found = written ? difference : "not written";
                           });
        EXPECT_TRUE(runUntil([&found] { return found.has_value(); }, 15)) << name;
        return found.value_or("no answer");
    }
    // A page of one colour over the whole screen, loaded and drawn on screen.
    void showPage(const char* colour, uint32_t shown) {
        addWebView();
        webView_->loadHTMLString(std::string("<body style='margin:0;background:") + colour + "'></body>", pageUrl());
        ASSERT_TRUE(runUntil([this] { return recorder_->finished() > 0; }));
        ASSERT_TRUE(pageShown());
        ASSERT_TRUE(runUntil([&] { return onScreen({300, 300}) == shown; }, 5));
    }
    uint32_t onScreen(ui::Point point) {
        const int scale = gtk_widget_get_scale_factor(window_->widget());
        cairo_surface_t* grab = host::WindowCheck::grab(window_->widget());
        const uint32_t pixel = grab ? pixelAt(grab, int(point.x * scale), int(point.y * scale)) : 0xdeadu;
        if (grab) cairo_surface_destroy(grab);
        return pixel;
    }

    std::unique_ptr<host::WindowCheck> check_;
};

// Each grab is compared with the host's picture of the frame the window shows: a
// caret that blinks just before a moving screenshot is written is not yet on screen
// when the screenshot is, which is no difference.
TEST_F(HostWindowCheckGuiTest, EachGrabIsComparedWithTheFrameTheWindowShows) {
    auto field = std::make_shared<ui::View>(ui::Rect(200, 100, 260, 60));
    field->setBackgroundColor(ui::Color::white());
    auto caret = std::make_shared<ui::View>(ui::Rect(20, 10, 4, 40));
    caret->setBackgroundColor(ui::Color::rgb(0, 0x7a, 0xff));
    field->addSubview(caret);
    screen_->addSubview(field);
    ASSERT_TRUE(runUntil([&] { return onScreen({222, 130}) == 0x007affu; }, 5));
    caret->setHidden(true);
    EXPECT_EQ(checkScreenshot("host-window-check-caret", "the caret blinks"), "");
}

// A difference counts once the window has shown it for a while: one that stays
// fails the check, named where it lies, and where a page shows, with what the check
// cannot tell there; one that the window draws over in a moment (as a page's frame
// that was still on its way would) is none.
TEST_F(HostWindowCheckGuiTest, ADifferenceCountsOnlyWhenTheWindowKeepsShowingIt) {
    showPage("#2040a0", 0x2040a0u);
    struct Case {
        const char* what;
        bool overPanel;  // a native panel lies under the patch instead of the page
        bool drawnOver;  // half a second after the check starts
        const char* found;
    };
    const Case cases[] = {
        {"left there", false, false,
         "the window on screen differs from the host's picture of it at [(400, 200) (40 x 30)]"},
        {"drawn over in a moment", false, true, ""},
        {"left there over a native panel", true, false,
         "the window on screen differs from the host's picture of it at [(400, 200) (40 x 30)]"},
    };
    const std::string pageNote = "a web page shows there: if it animates by itself, the check does not apply to it";
    for (const Case& c : cases) {
        auto panel = std::make_shared<ui::View>(ui::Rect(380, 180, 80, 70));
        panel->setBackgroundColor(ui::Color::white());
        if (c.overPanel) {
            screen_->addSubview(panel);
            ASSERT_TRUE(runUntil([&] { return onScreen({420, 215}) == 0xffffffu; }, 5)) << c.what;
        }
        plantBlackPatch(window_->widget(), {400, 200, 40, 30});
        ASSERT_TRUE(runUntil([&] { return onScreen({420, 215}) == 0; }, 5)) << c.what;
        if (c.drawnOver) {
            g_timeout_add(500, [](gpointer window) -> gboolean {
                gtk_widget_queue_draw(GTK_WIDGET(window));
                return G_SOURCE_REMOVE;
            }, window_->widget());
        }
        const std::string found = checkScreenshot("host-window-check-patch", "the test draws over the window");
        if (*c.found) {
            EXPECT_THAT(found, testing::HasSubstr(c.found)) << c.what;
            EXPECT_EQ(found.find(pageNote) != std::string::npos, !c.overPanel) << c.what << ": " << found;
        } else {
            EXPECT_EQ(found, "") << c.what;
        }
        panel->removeFromSuperview();
        gtk_widget_queue_draw(window_->widget());
        ASSERT_TRUE(runUntil([&] { return onScreen({420, 215}) == 0x2040a0u; }, 5)) << c.what;
    }
}

// The window and the host's picture change together, in one cycle of the window's
// frame clock (the frame that repaints the native views and the paint that puts
// them on screen): grabbed at any moment, not only right after a frame, the window
// shows the host's picture of the last frame, a turning wheel over a page
// included. So the check's later grabs could be taken at any time; only its first
// waits for a frame, as a screenshot repaints the views at once (updateNow).
TEST_F(HostWindowCheckGuiTest, BetweenFramesTheWindowShowsTheHostsPictureOfTheLastFrame) {
    showPage("#2040a0", 0x2040a0u);
    bool snapshotTaken = false;
    engine().takeSnapshot([&snapshotTaken](bool) { snapshotTaken = true; });
    ASSERT_TRUE(runUntil([&] { return snapshotTaken; }));
    auto wheel = std::make_shared<ui::View>(ui::Rect(200, 100, 120, 120));
    wheel->setBackgroundColor(ui::Color::rgb(0xe0, 0x60, 0x20));
    screen_->addSubview(wheel);
    testsupport::turnWithoutEnd(*wheel);
    struct Grabs {
        host::HostWindow* window;
        int taken = 0;
        std::vector<std::string> differences;
    } grabs{window_.get(), 0, {}};
    // A timer of its own, out of step with the frame clock.
    const guint timer = g_timeout_add(
        7,
        [](gpointer data) -> gboolean {
            auto& grabs = *static_cast<Grabs*>(data);
            GtkWidget* toplevel = grabs.window->widget();
            cairo_surface_t* grab = host::WindowCheck::grab(toplevel);
            cairo_surface_t* shown = grabs.window->pictureShown();
            if (grab) {
                ++grabs.taken;
                const std::string found = host::WindowCheck::difference(
                    grab, shown, gtk_widget_get_scale_factor(toplevel), "the host's picture");
                if (!found.empty()) grabs.differences.push_back(found);
                cairo_surface_destroy(grab);
            }
            cairo_surface_destroy(shown);
            return G_SOURCE_CONTINUE;
        },
        &grabs);
    runUntil([&grabs] { return grabs.taken >= 20; }, 20);
    g_source_remove(timer);
    EXPECT_GE(grabs.taken, 20);
    EXPECT_THAT(grabs.differences, testing::IsEmpty());
}

// Between the screenshots the check watches the window for pure black over a page
// where the host's picture of that frame is not black: a patch the page widget left
// is found, named where it lies; black the host drew there (a native view) is not.
TEST_F(HostWindowCheckGuiTest, TheWatchFindsBlackOverAPageThatTheHostDidNotDraw) {
    showPage("#2040a0", 0x2040a0u);
    auto black = std::make_shared<ui::View>(ui::Rect(100, 50, 120, 60));
    black->setBackgroundColor(ui::Color::black());
    screen_->addSubview(black);
    ASSERT_TRUE(runUntil([&] { return onScreen({150, 80}) == 0; }, 5));
    std::optional<std::string> found;
    const std::string grabPath = (testsupport::screenshotDir() / "host-window-watch.window.png").string();
    check_->watch(grabPath, [&found](std::string what, double) { found = what; });
    plantBlackPatch(window_->widget(), {400, 200, 40, 30});
    ASSERT_TRUE(runUntil([&] { return found.has_value(); }, 10));
    EXPECT_THAT(*found, testing::HasSubstr("the window on screen showed pure black over a page at "
                                           "[(400, 200) (40 x 30)]"));
    EXPECT_THAT(*found, testing::HasSubstr("in the host's picture of it 2040a0"));
    EXPECT_TRUE(std::filesystem::exists(grabPath));
}
