/*
 * Wraps a newer-kind WebView and replays its navigation events, through the nested Navigation, as
 * calls on the older delegate. A navigation passes the delegate first and the scheme test second,
 * and is answered with one decide call on each path. The page's colour is worked out again from
 * the opaque flag at construction, load, layout and colour change.
 */
#include "platform/web/LegacyWebView.h"

#include "platform/base/Text.h"
#include "platform/net/Url.h"
#include "platform/ui/Application.h"
#include "platform/web/WebView.h"

namespace web {
namespace {

// Schemes the page itself shows; any other address belongs to another app.
bool showsInPage(const std::string& url) {
    const auto parsed = net::Url::parse(url);
    if (!parsed) return true;  // not an address: the engine reports the failure
    const std::string scheme = base::toLowerAscii(parsed->scheme());
    return scheme == "http" || scheme == "https" || scheme == "about" || scheme == "data" || scheme == "blob" ||
           scheme == "file";
}

}  // namespace

// Turns the page's navigation events into the older delegate's calls. Owned by the
// LegacyWebView; the page holds it weakly, so it goes with its owner.
class LegacyWebView::Navigation final : public NavigationDelegate {
public:
    explicit Navigation(LegacyWebView* owner) : owner_(owner) {}

    void decidePolicyForNavigationAction(WebView&, const NavigationAction& action,
                                         std::function<void(NavigationActionPolicy)> decide) override {
        auto keep = owner_->weak_from_this().lock();  // the delegate may let go of the view
        auto delegate = owner_->delegate();
        // The delegate comes before the scheme test, so it can refuse an address such as tel:123
        // before openURL gets it. With no delegate the scheme alone decides.
        if (delegate && !delegate->shouldStartLoadWithRequest(*owner_, action.request, action.navigationType)) {
            decide(NavigationActionPolicy::Cancel);
            return;
        }
        if (!showsInPage(action.request.url)) {
            decide(NavigationActionPolicy::Cancel);
            ui::Application::shared().openURL(action.request.url);
            return;
        }
        decide(NavigationActionPolicy::Allow);
    }
    void didStartProvisionalNavigation(WebView&) override {
        auto keep = owner_->weak_from_this().lock();
        if (auto delegate = owner_->delegate()) delegate->webViewDidStartLoad(*owner_);
    }
    void didFinishNavigation(WebView&) override {
        auto keep = owner_->weak_from_this().lock();
        if (auto delegate = owner_->delegate()) delegate->webViewDidFinishLoad(*owner_);
    }
    void didFailProvisionalNavigation(WebView&, const WebError& error) override { fail(error); }
    void didFailNavigation(WebView&, const WebError& error) override { fail(error); }

private:
    // Both failure kinds end here because the older delegate has a single error call. As in the
    // other calls, keep holds the view until the delegate returns.
    void fail(const WebError& error) {
        auto keep = owner_->weak_from_this().lock();
        if (auto delegate = owner_->delegate()) delegate->didFailLoadWithError(*owner_, error);
    }

    LegacyWebView* owner_;
};

// The page is placed in this view's own coordinates: a frame at (10, 20) of 300 by 400 gives the
// page (0, 0) and 300 by 400.
LegacyWebView::LegacyWebView(ui::Rect frame)
    : ui::View(frame),
      navigation_(std::make_shared<Navigation>(this)),
      webView_(std::make_shared<WebView>(ui::Rect({0, 0}, frame.size), WebViewConfiguration{})) {
    webView_->setNavigationDelegate(navigation_);
    addSubview(webView_);
    applyBackground();
}

LegacyWebView::~LegacyWebView() = default;

void LegacyWebView::loadRequest(const net::Request& request) {
    applyBackground();
    webView_->loadRequest(request);
}

void LegacyWebView::reload() { webView_->reload(); }

void LegacyWebView::stopLoading() { webView_->stopLoading(); }

bool LegacyWebView::canGoBack() const { return webView_->canGoBack(); }

void LegacyWebView::goBack() { webView_->goBack(); }

bool LegacyWebView::isLoading() const { return webView_->isLoading(); }

std::string LegacyWebView::url() const { return webView_->url(); }

void LegacyWebView::setBackgroundColor(ui::Color color) {
    ui::View::setBackgroundColor(color);
    applyBackground();
}

void LegacyWebView::layoutSubviews() {
    webView_->setFrame(bounds());
    applyBackground();
}

void LegacyWebView::applyBackground() {
    const ui::Color page = isOpaque() ? ui::Color::white() : backgroundColor();
    // Layout comes through here too, so the comparison keeps repeated layouts from setting the
    // same colour again.
    if (webView_->backgroundColor() != page) webView_->setBackgroundColor(page);
}

}  // namespace web
