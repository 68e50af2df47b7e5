#pragma once

#include <memory>
#include <string>

#include "platform/ui/View.h"
#include "platform/web/LegacyWebViewDelegate.h"

namespace web {

class WebView;

// The older kind of web view that the channel screens use: loads requests, asks its
// delegate (held weakly) whether each load may start, and tells it when a load
// starts, finishes or fails. A load the delegate allows to an address the view
// cannot show (a scheme other than http, https, about, data, blob or file) is
// handed to the application's openURL instead, as the phone hands such links to
// the app that owns them.
//
// The page is a web::WebView filling this view's bounds, on the same engine seam
// as the newer kind; the host shows it as it shows any web view.
class LegacyWebView : public ui::View {
public:
    explicit LegacyWebView(ui::Rect frame = {});
    ~LegacyWebView() override;

    std::shared_ptr<LegacyWebViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<LegacyWebViewDelegate> delegate) { delegate_ = std::move(delegate); }

    // The request's URL, headers (a Referer included) and timeout go to the page
    // as they are.
    void loadRequest(const net::Request& request);
    void reload();
    void stopLoading();
    bool canGoBack() const;
    void goBack();
    bool isLoading() const;
    // The address of the page shown (or being loaded).
    std::string url() const;

    // A view that is not opaque shows its background colour where the page is
    // transparent; an opaque one shows the page on white. The flag is read when
    // the view loads, lays out or changes its background colour.
    void setBackgroundColor(ui::Color color) override;
    void layoutSubviews() override;

    // The page itself (tests reach its engine through it).
    const std::shared_ptr<WebView>& webView() const { return webView_; }

private:
    class Navigation;
    void applyBackground();

    std::shared_ptr<Navigation> navigation_;
    std::shared_ptr<WebView> webView_;
    std::weak_ptr<LegacyWebViewDelegate> delegate_;
};

}  // namespace web
