// The start-up notice's web page in the real host: WebKit shows the devserver's
// notice page inside the panel; its own link asks the app to open an address, and
// the same request from a frame embedded in the page, or from a page of another
// origin the notice went to, is ignored.
#include <gtest/gtest.h>

#include "core/VZJHInitNoticeView.h"
#include "devserver/PageServer.h"
#include "platform/ui/Application.h"
#include "platform/web/WebView.h"
#include "tests/app/support/HostSession.h"
#include "tests/core/support/PanelTest.h"

class InitNoticeGuiTest : public testsupport::PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        ASSERT_TRUE(pages_.start());
        ASSERT_TRUE(otherPages_.start());
    }
    void TearDown() override {
        host_.close();
        PanelTest::TearDown();
    }
    // Opens the host with the profile and shows the notice page in the panel, once
    // the page and its embedded frame have run their scripts.
    std::shared_ptr<VZJHInitNoticeView> showOn(const char* profileName) {
        if (!host_.open(*host::DeviceProfile::named(profileName))) return nullptr;
        if (std::string(profileName) == "portrait") turnPortrait();
        else window_ = makeKeyWindow();
        auto panel = std::make_shared<VZJHInitNoticeView>();
        panel->binData({{"code", 200},
                        {"data",
                         {{"extend_status", "0"},
                          {"notice_data",
                           {{"notice_title", "活动公告"},
                            {"notice_type", "2"},
                            {"notice_url", pages_.baseUrl() + "/notice.html"}}}}}});
        panel->show();
        const bool loaded = host_.runUntil(
            [&] {
                return evaluate(*panel, "typeof document.getElementById('embedded').contentWindow.openLink") ==
                       base::Value("function");
            },
            30);
        EXPECT_TRUE(loaded);
        return panel;
    }
    // The result of a script in the notice page (null when it fails).
    base::Value evaluate(VZJHInitNoticeView& panel, const std::string& script) {
        auto result = std::make_shared<std::optional<base::Value>>();
        panel.wkWebView()->evaluateJavaScript(script, [result](base::Value value, std::optional<web::WebError> error) {
            *result = error ? base::Value() : std::move(value);
        });
        host_.runUntil([result] { return result->has_value(); }, 10);
        return result->value_or(base::Value());
    }
    const std::vector<std::string>& opened() { return ui::Application::shared().openedURLs(); }

    PageServer pages_;
    PageServer otherPages_;  // another port: another origin
    testsupport::HostSession host_;
};

TEST_F(InitNoticeGuiTest, ThePageOpensItsLinkAndNeitherAnEmbeddedFrameNorAPageOfAnotherOriginCan) {
    auto panel = showOn("default");
    if (!panel) GTEST_SKIP() << "no display: run under xvfb-run";
    EXPECT_EQ(evaluate(*panel,
                       "String(document.getElementById('embedded').contentWindow.openLink('https://ads.test/'))"),
              base::Value("true"));
    host_.runFor(0.5);
    EXPECT_TRUE(opened().empty()) << opened().front();

    EXPECT_EQ(evaluate(*panel, "document.getElementById('openurl').click(); 'clicked'"), base::Value("clicked"));
    const std::string expected = pages_.baseUrl() + "/index.html#event";
    EXPECT_TRUE(host_.runUntil([&] { return !opened().empty(); }, 10));
    EXPECT_EQ(opened(), std::vector<std::string>{expected});
    EXPECT_TRUE(host_.screenshot("init_notice_web_gui_landscape"));

    // The notice page goes to a page of another origin, which asks as it did.
    const std::string other = otherPages_.baseUrl();
    evaluate(*panel, "location.href = '" + other + "/notice.html'; 'going'");
    EXPECT_TRUE(host_.runUntil(
        [&] {
            return evaluate(*panel, "location.origin + ' ' + typeof openLink") == base::Value(other + " function");
        },
        30));
    EXPECT_EQ(evaluate(*panel, "document.getElementById('openurl').click(); 'clicked'"), base::Value("clicked"));
    host_.runFor(0.5);
    EXPECT_EQ(opened(), std::vector<std::string>{expected}) << "nothing opened for the page of another origin";
}

TEST_F(InitNoticeGuiTest, PortraitScreenshot) {
    auto panel = showOn("portrait");
    if (!panel) GTEST_SKIP() << "no display: run under xvfb-run";
    EXPECT_TRUE(host_.screenshot("init_notice_web_gui_portrait"));
}
