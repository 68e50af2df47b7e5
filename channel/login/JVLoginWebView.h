#pragma once

#include <memory>
#include <string>

#include "platform/ui/View.h"
#include "platform/web/LegacyWebViewDelegate.h"

namespace ui {
class Button;
class Label;
}  // namespace ui
namespace web {
class LegacyWebView;
}

// A web page inside the login panel: title, close button and an optional button
// that opens the page in the system browser. Nib "JVLoginWebView"; main queue.
class JVLoginWebView : public ui::View, public web::LegacyWebViewDelegate {
public:
    void setName(const std::string& name);
    // Loads the page.
    void setUrl(const std::string& url);
    void setIsShowMore(bool show);
    const std::string& url() const { return url_; }

    // Leaves the panel.
    void goBack();
    // Opens the page with the system when it is an address the SDK may open.
    void doMoreBtnClick();

    void webViewDidStartLoad(web::LegacyWebView& view) override;
    void didFailLoadWithError(web::LegacyWebView& view, const web::WebError& error) override;

    std::shared_ptr<web::LegacyWebView> webView;
    std::shared_ptr<ui::Label> titleL;
    std::shared_ptr<ui::Button> moreBtn;
    std::shared_ptr<ui::Button> closeBtn;

private:
    std::string url_;
};
