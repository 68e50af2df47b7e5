/*
 * Drives the start-up notice panel through its text, web and link kinds by binding a reply and
 * then reading the views, the requests the scripted web engine recorded and the addresses the
 * application opened. Tests also post script messages and dialogs to the engine by hand, in the
 * place of a real page. Closing happens on the main queue, so a test drains it before it looks for
 * the result. Much of the code holds one rule in place: only http and https addresses load or
 * open, and a page may ask for a link only from its own main frame and origin.
 */
#include <gtest/gtest.h>

#include "core/VZJHInitNoticeView.h"
#include "platform/base/Json.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/web/ScriptedEngine.h"
#include "platform/web/WebView.h"
#include "tests/core/support/PanelTest.h"

using base::Value;

namespace {

// A start-up reply carrying notice.
Value replyWith(const Value& notice) {
    // The panel is given the whole reply, so finding the notice under data and notice_data is part
    // of what binData() is tested on.
    return {{"code", 200}, {"msg", "ok"}, {"data", {{"extend_status", "0"}, {"notice_data", notice}}}};
}

// For the link kind notice_url is not an address but JSON text with these three fields, hence the
// dump() to a string.
std::string linkJson(const char* content, const char* linkText, const char* url) {
    return Value({{"content", content}, {"url_content", linkText}, {"url", url}}).dump();
}

// Long enough to overflow the text body, which the scrolling test relies on.
const char kLongText[] =
    "亲爱的玩家：\n为了给您带来更好的游戏体验，我们将于本周四凌晨2:00至6:00进行停服维护。维护期间将无法登录游戏，"
    "请您提前做好安排。维护完成后，所有玩家将获得补偿礼包一份（钻石×200、体力×50），请于七日内在邮件中领取。\n"
    "本次更新内容：\n1. 新增限时活动「星河夜宴」；\n2. 优化了战斗中的技能释放手感；\n3. 修复了部分已知问题。\n"
    "感谢您的理解与支持，祝您游戏愉快！";

}  // namespace

class VZJHInitNoticeViewTest : public testsupport::PanelTest {
protected:
    std::shared_ptr<VZJHInitNoticeView> show(const Value& notice) {
        auto panel = std::make_shared<VZJHInitNoticeView>();
        panel->binData(replyWith(notice));
        panel->show();
        return panel;
    }
    static web::ScriptedEngine& engineOf(const VZJHInitNoticeView& panel) {
        // A cast to a reference throws std::bad_cast if the view runs on another engine, so a
        // wrong set-up fails the test at once.
        return dynamic_cast<web::ScriptedEngine&>(panel.wkWebView()->engine());
    }
    const std::vector<std::string>& opened() { return ui::Application::shared().openedURLs(); }
};

TEST_F(VZJHInitNoticeViewTest, LayoutInDesignPointsForEachOrientation) {
    // The panel is not shown here, so its constructor alone must have laid it out for the current
    // orientation. That is also why a second panel is built after the turn to portrait.
    auto landscape = std::make_shared<VZJHInitNoticeView>();
    EXPECT_EQ(landscape->frame(), ui::Rect(0, 0, 400, 320));
    EXPECT_EQ(landscape->closeBtn()->frame(), ui::Rect(125, 260, 150, 35));
    EXPECT_EQ(landscape->titleLabel()->frame(), ui::Rect(0, 5, 400, 25));
    // The three bodies share one frame, since at most one of them is visible. It leaves 20 points
    // on both sides of the 400 wide panel and ends at 40 + 215 = 255, 5 points above the button.
    for (const auto& body : std::vector<std::shared_ptr<ui::View>>{landscape->textView(), landscape->keyTextView(),
                                                                   landscape->wkWebView()}) {
        EXPECT_EQ(body->frame(), ui::Rect(20, 40, 360, 215));
    }
    // Subviews are drawn from first to last, so the background has to come first or it would cover
    // the others.
    const std::vector<std::shared_ptr<ui::View>> order = {landscape->backBg(),   landscape->closeBtn(),
                                                          landscape->titleLabel(), landscape->textView(),
                                                          landscape->keyTextView(), landscape->wkWebView()};
    EXPECT_EQ(landscape->subviews(), order);
    EXPECT_EQ(landscape->titleLabel()->font().pointSize(), 20);
    EXPECT_EQ(landscape->titleLabel()->textColor(), ui::Color::white());
    EXPECT_EQ(landscape->textView()->textColor(), ui::Color::rgb(130, 89, 73));
    EXPECT_FALSE(landscape->textView()->isEditable());
    EXPECT_TRUE(landscape->backBg()->image());
    EXPECT_TRUE(landscape->closeBtn()->backgroundImage(ui::kControlStateNormal));

    turnPortrait();
    auto portrait = std::make_shared<VZJHInitNoticeView>();
    EXPECT_EQ(portrait->frame(), ui::DesignScale::P(ui::Rect(0, 0, 360, 360)));
    EXPECT_EQ(portrait->closeBtn()->frame(), ui::DesignScale::P(ui::Rect(105, 300, 150, 35)));
    // In design points the body ends at 42 + 255 = 297, 3 points above the button at 300.
    EXPECT_EQ(portrait->wkWebView()->frame(), ui::DesignScale::P(ui::Rect(20, 42, 320, 255)));
    EXPECT_EQ(portrait->textView()->font().pointSize(), 16) << "font sizes are not scaled";
}

TEST_F(VZJHInitNoticeViewTest, EachKindShowsItsOwnBody) {
    struct Case {
        const char* type;
        const char* visible;  // "text", "web", "link" or "" for none
    };
    // Types other than 1, 2 and 3, the empty one included, leave the three bodies hidden, though
    // the title is still set.
    for (const Case& c : {Case{"1", "text"}, Case{"2", "web"}, Case{"3", "link"}, Case{"4", ""}, Case{"", ""}}) {
        auto panel = std::make_shared<VZJHInitNoticeView>();
        const std::string url = c.type == std::string("2") ? "https://notice.test/page.html"
                                                            : linkJson("前文", "链接", "https://x.test");
        panel->binData(replyWith(
            {{"notice_title", "公告"}, {"notice_type", c.type}, {"notice_content", "正文"}, {"notice_url", url}}));
        EXPECT_EQ(panel->titleLabel()->text(), "公告");
        // The std::string on one side makes this a comparison of text. Two plain character
        // pointers would be compared by address.
        EXPECT_EQ(!panel->textView()->isHidden(), c.visible == std::string("text")) << c.type;
        EXPECT_EQ(!panel->wkWebView()->isHidden(), c.visible == std::string("web")) << c.type;
        EXPECT_EQ(!panel->keyTextView()->isHidden(), c.visible == std::string("link")) << c.type;
    }
}

TEST_F(VZJHInitNoticeViewTest, TextKindShowsTheContentAndScrolls) {
    auto panel = show({{"notice_title", "维护公告"}, {"notice_type", "1"}, {"notice_content", kLongText}});
    EXPECT_EQ(panel->textView()->text(), kLongText);
    EXPECT_TRUE(panel->textView()->isScrollEnabled());
    EXPECT_GT(panel->textView()->contentSize().height, panel->textView()->bounds().height());
    testsupport::screenshot("init_notice_text_landscape");
}

TEST_F(VZJHInitNoticeViewTest, WebKindLoadsThePage) {
    turnPortrait();
    auto panel = show({{"notice_title", "活动公告"}, {"notice_type", "2"}, {"notice_url", "https://notice.test/a.html"}});
    const auto& loads = engineOf(*panel).loads();
    // Binding and showing together must load the page once, not once each.
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].request.url, "https://notice.test/a.html");
    // This is the name under which the page's script posts its messages; the tests of page links
    // use it too.
    EXPECT_TRUE(engineOf(*panel).messageNames().count("eventComplete"));
    EXPECT_EQ(panel->wkWebView()->backgroundColor(), ui::Color::white());
    testsupport::screenshot("init_notice_web_portrait");
}

// The page of a web notice comes from the server: only a web address loads into
// the panel, as only web addresses open from its links.
TEST_F(VZJHInitNoticeViewTest, WebKindLoadsOnlyWebAddresses) {
    struct Case {
        const char* url;
        bool loads;
    };
    // The scheme is matched without regard to case, so HTTPS loads. An address without a scheme is
    // refused like one with a foreign scheme.
    const Case cases[] = {
        {"http://notice.test/a.html", true},
        {"HTTPS://notice.test/a.html", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(document.cookie)", false},
        {"data:text/html,<script>alert(1)</script>", false},
        {"about:blank", false},
        {"notice.test/a.html", false},
        {"", false},
    };
    for (const Case& c : cases) {
        auto panel = show({{"notice_title", "活动公告"}, {"notice_type", "2"}, {"notice_url", c.url}});
        // A new panel brings its own engine, so the count starts from zero in each case.
        EXPECT_EQ(engineOf(*panel).loads().size(), c.loads ? 1u : 0u) << c.url;
        EXPECT_FALSE(panel->wkWebView()->isHidden()) << c.url << ": the body shows, empty when refused";
        panel->dissmiss();
        drain();
    }
}

TEST_F(VZJHInitNoticeViewTest, LinkKindOpensTheLinkOnlyFromTheLinkText) {
    auto panel = show({{"notice_title", "新版本上线"},
                       {"notice_type", "3"},
                       {"notice_url", linkJson("新版本已上线，更新内容请查看：", "更新说明", "https://notice.test/update")}});
    const auto& view = *panel->keyTextView();
    EXPECT_EQ(view.text(), "新版本已上线，更新内容请查看：更新说明");
    EXPECT_EQ(panel->contentStr(), "更新说明");
    EXPECT_EQ(panel->contentUrl(), "https://notice.test/update");
    const auto& styled = *view.attributedText();
    // The link text is four characters long, so this is the position of its first character. The
    // link attribute holds only a fixed marker, while the address itself is kept in contentUrl().
    const size_t linkAt = styled.length() - 4;
    EXPECT_EQ(styled.attributesAt(linkAt).link, "wenzilianjie://");
    EXPECT_EQ(styled.attributesAt(linkAt).underline, true);
    EXPECT_FALSE(styled.attributesAt(0).link);
    EXPECT_EQ(view.textColor(), ui::Color::rgb(152, 113, 91));
    EXPECT_EQ(view.linkTextAttributes().foregroundColor, ui::Color::rgb(33, 175, 215));
    // The view is not selectable, yet the tap on the link text below must still work.
    EXPECT_FALSE(view.isSelectable());
    testsupport::screenshot("init_notice_link_landscape");

    // The plain text is tapped first, while nothing has been opened, so a link that reached too
    // far would show here.
    testsupport::tapText(view, "新版本");
    EXPECT_TRUE(opened().empty());
    testsupport::tapText(view, "更新说明");
    EXPECT_EQ(opened(), std::vector<std::string>{"https://notice.test/update"});
}

TEST_F(VZJHInitNoticeViewTest, LinkKindOpensOnlyWebAddresses) {
    for (const char* url : {"javascript:alert(1)", "file:///etc/passwd", "tel:10086", "(null)"}) {
        auto panel = show({{"notice_type", "3"}, {"notice_url", linkJson("看这里：", "链接", url)}});
        testsupport::tapText(*panel->keyTextView(), "链接");
        EXPECT_TRUE(opened().empty()) << url;
    }
    // notice_url that is no JSON: no text and no link, never "(null)".
    auto broken = show({{"notice_type", "3"}, {"notice_url", "not json"}});
    EXPECT_EQ(broken->keyTextView()->text(), "");
    EXPECT_TRUE(opened().empty());
    // An empty link text gives a text without a link.
    auto plain = show({{"notice_type", "3"}, {"notice_url", linkJson("只有文字", "", "https://x.test")}});
    // Checking the runs one by one catches a link attribute anywhere in the text, not just at its
    // end.
    for (const auto& run : plain->keyTextView()->attributedText()->runs()) EXPECT_FALSE(run.attributes.link);
}

// Only the page the notice loaded may ask: not a frame inside it, nor a document
// of another origin its main frame went to (a link, a redirect, an advert).
TEST_F(VZJHInitNoticeViewTest, PageOpensWebLinksFromItsMainFrameOfItsOwnOriginOnly) {
    auto panel = show({{"notice_title", "活动"}, {"notice_type", "2"}, {"notice_url", "https://notice.test/a.html"}});
    auto& engine = engineOf(*panel);
    // The message is JSON text whose data field is JSON text again, so there is one dump() for
    // each level. A page that sends data as a plain object is ignored, as a case below shows.
    auto openurl = [](const char* link) {
        return Value(Value({{"action", "openurl"}, {"data", Value({{"link", link}}).dump()}}).dump());
    };
    struct Case {
        Value body;
        bool mainFrame;
        const char* origin;  // the frame's document's
        const char* opened;  // "" for nothing
    };
    const char* page = "https://notice.test";
    const Case cases[] = {
        {openurl("https://shop.test/item?id=1"), true, page, "https://shop.test/item?id=1"},
        {openurl("http://shop.test/"), true, page, "http://shop.test/"},
        {openurl("http://shop.test/"), true, "HTTPS://Notice.test:443", "http://shop.test/"},
        {openurl("https://ads.test/"), false, page, ""},  // a frame inside the page
        {openurl("https://shop.test/"), true, "https://elsewhere.test", ""},
        {openurl("https://shop.test/"), true, "http://notice.test", ""},
        {openurl("https://shop.test/"), true, "https://notice.test:8443", ""},
        {openurl("https://shop.test/"), true, "https://ads.notice.test", ""},
        {openurl("https://shop.test/"), true, "", ""},  // about:blank, data:
        {openurl("javascript:alert(1)"), true, page, ""},
        {openurl("file:///etc/passwd"), true, page, ""},
        {openurl("weixin://dl/business"), true, page, ""},
        {Value(Value({{"action", "close"}, {"data", Value({{"link", "https://x.test"}}).dump()}}).dump()), true, page,
         ""},
        // data that is an object, not JSON text
        {Value(Value({{"action", "openurl"}, {"data", {{"link", "https://x.test"}}}}).dump()), true, page, ""},
        {Value("not json"), true, page, ""},
    };
    for (const Case& c : cases) {
        // Empties the list of opened addresses, so a case is not judged by the one before it.
        ui::Application::shared().reset();
        // A true result is required for the refused cases too: an empty list then means that the
        // panel turned the message down, not that it never got there.
        ASSERT_TRUE(engine.postMessage("eventComplete", c.body, {c.mainFrame, c.origin}));
        drain();
        const std::vector<std::string> expected =
            c.opened[0] ? std::vector<std::string>{c.opened} : std::vector<std::string>{};
        EXPECT_EQ(opened(), expected) << c.body.dump() << " from " << c.origin;
    }
}

TEST_F(VZJHInitNoticeViewTest, ScriptPanelsAreAnsweredAtOnce) {
    auto panel = show({{"notice_type", "2"}, {"notice_url", "https://notice.test/a.html"}});
    auto& engine = engineOf(*panel);
    bool alerted = false;
    std::optional<bool> confirmed;
    // The outer optional tells whether the callback ran at all, the inner one whether it brought a
    // text. The prompt must be answered, but with no text.
    std::optional<std::optional<std::string>> prompted;
    // A script stands still until its dialog is answered, so a panel that left one of these
    // callbacks uncalled would freeze the page.
    engine.runAlert("hi", [&] { alerted = true; });
    engine.runConfirm("ok?", [&](bool answer) { confirmed = answer; });
    engine.runPrompt("name?", "x", [&](std::optional<std::string> text) { prompted = text; });
    drain();
    EXPECT_TRUE(alerted);
    EXPECT_EQ(confirmed, true);
    ASSERT_TRUE(prompted);
    EXPECT_FALSE(*prompted);
}

TEST_F(VZJHInitNoticeViewTest, TheCoverSwallowsTapsAndTheConfirmButtonCloses) {
    auto panel = show({{"notice_title", "公告"}, {"notice_type", "1"}, {"notice_content", "正文"}});
    ASSERT_TRUE(panel->coverView());
    EXPECT_EQ(panel->coverView()->superview(), window_);
    EXPECT_EQ(panel->coverView()->frame(), window_->bounds());
    EXPECT_EQ(window_->subviews().back(), panel);
    EXPECT_EQ(panel->center(), ui::Point(667 / 2.0, 375 / 2.0));
    // The panel is 400 by 320 around the centre 333.5,187.5, so it covers x from 133.5 to 533.5
    // and y from 27.5 to 347.5. The point 4,4 lies outside it and must land on the cover or on a
    // view directly inside the cover.
    const auto taken = testsupport::tapAt({4, 4});
    ASSERT_TRUE(taken);
    EXPECT_TRUE(taken == panel->coverView() || taken->superview() == panel->coverView());
    drain();
    EXPECT_TRUE(panel->superview());

    EXPECT_EQ(testsupport::tap(panel->closeBtn()), panel->closeBtn());
    EXPECT_TRUE(panel->superview()) << "closing waits for the main queue";
    drain();
    EXPECT_FALSE(panel->superview());
    // The panel keeps its pointer to the cover after closing, so the cover can still be asked
    // whether it left the window.
    EXPECT_FALSE(panel->coverView()->superview());
}

TEST_F(VZJHInitNoticeViewTest, PortraitScreenshotsOfTheTextAndLinkKinds) {
    turnPortrait();
    auto text = show({{"notice_title", "维护公告"}, {"notice_type", "1"}, {"notice_content", kLongText}});
    testsupport::screenshot("init_notice_text_portrait");
    // The first panel must be gone before the second is shown, or it would be in the next
    // screenshot.
    text->dissmiss();
    drain();
    show({{"notice_title", "新版本上线"},
          {"notice_type", "3"},
          {"notice_url", linkJson("新版本已上线，更新内容请查看：", "更新说明", "https://notice.test/update")}});
    testsupport::screenshot("init_notice_link_portrait");
}
