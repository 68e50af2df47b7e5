/*
 * Shows the start-up notice as a panel with a title and at most one of three bodies that share the
 * same place. The constructor only builds views; attach wires them once the panel is owned, on the
 * first binData or show. binData picks the body by kind and, for a web page, records the origin
 * that later page messages are checked against. Link taps and page messages both end in
 * openWebLink, which lets only http and https addresses out. show lays the panel over a cover, and
 * dissmiss takes both away.
 */
#include "core/VZJHInitNoticeView.h"

#include "core/CorePanel.h"
#include "core/VZJHGokDataFormat.h"
#include "platform/base/Log.h"
#include "platform/base/Text.h"
#include "platform/net/Request.h"
#include "platform/net/Url.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "platform/web/WebView.h"

namespace {

const ui::Rect kPanelLandscape{0, 0, 400, 320};
const ui::Rect kPanelPortrait{0, 0, 360, 360};
// Each body ends just above the confirm button: 40 + 215 = 255 against 260 in landscape, 42 + 255
// = 297 against 300 in portrait.
const ui::Rect kBodyLandscape{20, 40, 360, 215};
const ui::Rect kBodyPortrait{20, 42, 320, 255};
const ui::Color kTextColor = ui::Color::rgb(130, 89, 73);
const ui::Color kLinkTextColor = ui::Color::rgb(152, 113, 91);
const ui::Color kLinkColor = ui::Color::rgb(33, 175, 215);
constexpr double kBodyTextSize = 16;

std::shared_ptr<ui::TextView> makeBodyText(const ui::Color& color) {
    auto text = std::make_shared<ui::TextView>(CorePanel::designed(kBodyLandscape, kBodyPortrait));
    text->setBackgroundColor(ui::Color::clear());
    text->setFont(ui::Font::systemFont(kBodyTextSize));
    text->setTextColor(color);
    text->setTextAlignment(ui::TextAlignment::Left);
    text->setEditable(false);
    return text;
}

// The text of key in a reply object; "" when it is missing or no text.
std::string text(const base::Value& object, std::string_view key) { return CorePanel::shownText(object, key); }

// Whether url is an http or https address, the only ones the panel loads or opens:
// the server's texts must not reach local files, scripts or other applications.
bool isWebAddress(const std::string& url) {
    const std::optional<net::Url> parsed = net::Url::parse(url);
    // An address that does not parse gets an empty scheme and is refused; lowering the case lets
    // "HTTPS" pass like "https".
    const std::string scheme = parsed ? base::toLowerAscii(parsed->scheme()) : "";
    return scheme == "http" || scheme == "https";
}

}  // namespace

VZJHInitNoticeView::VZJHInitNoticeView() : ui::View(CorePanel::designed(kPanelLandscape, kPanelPortrait)) {
    backBg_ = std::make_shared<ui::ImageView>(CorePanel::designed(kPanelLandscape, kPanelPortrait));
    backBg_->setImage(ui::Image::named("VADUVIVO.bundle/portrait/bg_init"));
    backBg_->setUserInteractionEnabled(true);

    closeBtn_ = std::make_shared<ui::Button>(CorePanel::designed({125, 260, 150, 35}, {105, 300, 150, 35}));
    closeBtn_->setBackgroundImage(ui::Image::named("VADUVIVO.bundle/portrait/bg_sure"));
    closeBtn_->setAccessibilityIdentifier("VZJHInitNoticeView.closeBtn");

    titleLabel_ = std::make_shared<ui::Label>(CorePanel::designed({0, 5, 400, 25}, {0, 5, 360, 25}));
    titleLabel_->setNumberOfLines(0);
    titleLabel_->setTextColor(ui::Color::white());
    titleLabel_->setTextAlignment(ui::TextAlignment::Center);
    titleLabel_->setFont(ui::Font::boldSystemFont(20));

    textView_ = makeBodyText(kTextColor);
    keyTextView_ = makeBodyText(kLinkTextColor);

    web::WebViewConfiguration configuration;
    wkWebView_ = std::make_shared<web::WebView>(CorePanel::designed(kBodyLandscape, kBodyPortrait), configuration);
    wkWebView_->setBackgroundColor(ui::Color::white());
    wkWebView_->setAdjustsContentInsets(false);

    // The background goes in first so that the other views lie above it. The three bodies overlap
    // completely, which is why binData hides them all before it shows one.
    addSubview(backBg_);
    addSubview(closeBtn_);
    addSubview(titleLabel_);
    addSubview(textView_);
    addSubview(keyTextView_);
    addSubview(wkWebView_);
}

void VZJHInitNoticeView::attach() {
    // shared_from_this needs an owning shared_ptr, which does not exist yet inside the
    // constructor, so the wiring waits until here. Both binData and show call this, in either
    // order; the flag keeps the second call from adding another tap target and recognizer.
    if (attached_) return;
    attached_ = true;
    auto self = std::static_pointer_cast<VZJHInitNoticeView>(shared_from_this());
    wkWebView_->configuration().userContentController->addScriptMessageHandler(
        std::weak_ptr<web::ScriptMessageHandler>(self), kMessageName);
    wkWebView_->setUIDelegate(std::weak_ptr<web::UIDelegate>(self));
    keyTextView_->setDelegate(std::weak_ptr<ui::TextViewDelegate>(self));
    // The panel owns the button and the text view, which hold these closures. Capturing a strong
    // pointer would close a cycle and the panel would never be freed.
    std::weak_ptr<VZJHInitNoticeView> weak = self;
    closeBtn_->addTarget(
        [weak](ui::Control&) {
            if (auto panel = weak.lock()) panel->dissmiss();
        },
        ui::kControlEventTouchUpInside);
    keyTextView_->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([weak](ui::GestureRecognizer& tap) {
        auto panel = weak.lock();
        if (panel) panel->keyTextTapped(tap.locationInView(panel->keyTextView_.get()));
    }));
}

void VZJHInitNoticeView::binData(const base::Value& reply) {
    attach();
    const base::Value* data = base::find(reply, "data");
    const base::Value* found = data ? base::find(*data, "notice_data") : nullptr;
    // When data or notice_data is missing, an empty value stands in: the title is cleared, no kind
    // matches and no body shows.
    const base::Value notice = found ? *found : base::Value();

    titleLabel_->setText(text(notice, "notice_title"));
    // Forgets the origin of an earlier page, so that after binding a notice of another kind,
    // messages from the old page are refused.
    pageOrigin_ = web::AllowedOrigins();
    textView_->setHidden(true);
    wkWebView_->setHidden(true);
    keyTextView_->setHidden(true);

    const std::string kind = text(notice, "notice_type");
    if (kind == "1") {
        textView_->setHidden(false);
        textView_->setText(text(notice, "notice_content"));
    } else if (kind == "2") {
        wkWebView_->setHidden(false);
        const std::string url = text(notice, "notice_url");
        if (!isWebAddress(url)) {
            base::logf("VZJHInitNoticeView: not loading \"%@\": only http and https pages load", url);
            // The web view is already visible here but gets no request, and pageOrigin_ stays
            // empty, so no page message is accepted.
            return;
        }
        // Set before the load starts, so the origin is in place when the page's first message
        // arrives.
        pageOrigin_ = web::AllowedOrigins(std::vector<std::string>{url});
        net::Request request;
        request.url = url;
        wkWebView_->loadRequest(request);
    } else if (kind == "3") {
        keyTextView_->setHidden(false);
        // For this kind notice_url is not an address but JSON text with the keys content,
        // url_content and url.
        bindLinkText(text(notice, "notice_url"));
    }
}

// Joins the plain text and the link text and marks the link part. With content "Join us: " and
// url_content "here", the whole is "Join us: here" and the marked range starts at 9 with length 4.
// Text that is no JSON object leaves the body empty.
void VZJHInitNoticeView::bindLinkText(const std::string& urlJson) {
    const base::Value link = VZJHGokDataFormat::dictionaryWithJsonString(urlJson).value_or(base::Value());
    const std::string content = text(link, "content");
    contentStr_ = text(link, "url_content");
    contentUrl_ = text(link, "url");

    const std::string whole = content + contentStr_;
    ui::AttributedString styled(whole);
    const std::optional<ui::TextRange> linkRange = CorePanel::firstRange(whole, contentStr_);
    // The mark only tells keyTextTapped that a character belongs to the link; the address to open
    // is kept in contentUrl_.
    if (linkRange) styled.addAttributes(ui::TextAttributes().withLink(kLinkMark), *linkRange);
    styled.addAttributes(ui::TextAttributes().withFont(ui::Font::systemFont(kBodyTextSize)), {0, styled.length()});
    if (linkRange) styled.addAttributes(ui::TextAttributes().withUnderline(), *linkRange);
    keyTextView_->setAttributedText(std::move(styled));
    keyTextView_->setTextColor(kLinkTextColor);
    keyTextView_->setLinkTextAttributes(ui::TextAttributes().withForegroundColor(kLinkColor));
    keyTextView_->setEditable(false);
    keyTextView_->setScrollEnabled(false);
    // Link taps do not depend on selection: the recognizer added in attach passes them to
    // keyTextTapped.
    keyTextView_->setSelectable(false);
}

void VZJHInitNoticeView::keyTextTapped(ui::Point point) {
    const auto& styled = keyTextView_->attributedText();
    // Besides having nothing to open, an empty text would make length() - 1 below wrap around to a
    // huge index.
    if (!styled || styled->length() == 0) return;
    // The style of the character before the nearest caret position, as a finger
    // between two characters belongs to the one it leaves behind.
    const size_t position = keyTextView_->closestPosition(point);
    // In "Join us: here", caret 9 gives index 8, the space, and opens nothing; caret 10 gives
    // index 9, the "h", and opens the link. Caret 0 stays at index 0, and the upper bound keeps
    // the index on the last character.
    const size_t index = std::min(position > 0 ? position - 1 : 0, styled->length() - 1);
    if (!styled->attributesAt(index).link) return;
    const std::optional<ui::TextRange> linkRange = CorePanel::firstRange(styled->string(), contentStr_);
    // Passes the real address rather than the mark, so the scheme check in openWebLink applies to
    // it.
    textViewShouldInteractWithURL(*keyTextView_, contentUrl_, linkRange.value_or(ui::TextRange{}));
}

void VZJHInitNoticeView::show() {
    auto window = ui::Window::keyWindow();
    if (!window) {
        base::log("VZJHInitNoticeView: no key window to show the notice on");
        return;
    }
    attach();
    // The cover is added before the panel so that it lies beneath it and the panel still gets its
    // taps.
    coverView_ = CorePanel::addCover(*window);
    // The size is chosen again for the orientation at this moment. The centre must be set
    // afterwards, because setting the frame also moves the view to the origin.
    setFrame(CorePanel::designed(kPanelLandscape, kPanelPortrait));
    const ui::Rect bounds = window->bounds();
    setCenter({bounds.midX(), bounds.midY()});
    window->addSubview(shared_from_this());
}

void VZJHInitNoticeView::dissmiss() {
    CorePanel::removeLater(coverView_, {closeBtn_, weak_from_this()});
}

void VZJHInitNoticeView::didReceiveScriptMessage(web::UserContentController&, const web::ScriptMessage& message) {
    if (message.name != kMessageName) return;
    // Only the notice page itself may ask; a frame inside it (an advert, an
    // embedded site) may not, nor a document of another origin the page went to.
    if (!message.frameInfo.isMainFrame) {
        base::logf("VZJHInitNoticeView: dropped a message from a sub-frame of \"%@\"",
                   message.frameInfo.securityOrigin);
        return;
    }
    // pageOrigin_ is the origin of the address binData asked for, so a main frame that has moved
    // to another origin fails here.
    if (!pageOrigin_.allows(message.frameInfo.securityOrigin)) {
        base::logf("VZJHInitNoticeView: dropped a message from the origin \"%@\", not the notice page's",
                   message.frameInfo.securityOrigin);
        return;
    }
    // Two layers of JSON are unpacked: the body, then the text under its "data" key. A layer that
    // does not parse, or another action, ends the handling without a log entry.
    const std::optional<base::Value> json = VZJHGokDataFormat::dictionaryWithJsonString(base::describe(message.body));
    if (!json) return;
    if (text(*json, "action") != "openurl") return;
    const std::optional<base::Value> data = VZJHGokDataFormat::dictionaryWithJsonString(text(*json, "data"));
    if (!data) return;
    // A missing link reads as empty text, which openWebLink refuses.
    openWebLink(text(*data, "link"));
}

void VZJHInitNoticeView::runJavaScriptAlertPanel(web::WebView&, const std::string&, const web::FrameInfo&,
                                                 std::function<void()> done) {
    // The page's script waits for the answer, so done has to be called on every path here and in
    // the two methods below.
    done();
}

void VZJHInitNoticeView::runJavaScriptConfirmPanel(web::WebView&, const std::string&, const web::FrameInfo&,
                                                   std::function<void(bool)> done) {
    done(true);
}

void VZJHInitNoticeView::runJavaScriptTextInputPanel(web::WebView&, const std::string&, const std::string&,
                                                     const web::FrameInfo&,
                                                     std::function<void(std::optional<std::string>)> done) {
    done(std::nullopt);
}

bool VZJHInitNoticeView::textViewShouldInteractWithURL(ui::TextView&, const std::string& url, ui::TextRange) {
    openWebLink(url);
    // The answer is yes even when openWebLink refused the address, so it does not tell whether
    // anything opened.
    return true;
}

void VZJHInitNoticeView::openWebLink(const std::string& url) {
    if (!isWebAddress(url)) {
        base::logf("VZJHInitNoticeView: not opening \"%@\": only http and https links open", url);
        return;
    }
    ui::Application::shared().openURL(url);
}
