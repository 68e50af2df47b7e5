#pragma once

#include <functional>
#include <memory>
#include <string>

#include "channel/base/JVBaseVC.h"
#include "platform/base/NotificationCenter.h"
#include "platform/web/LegacyWebViewDelegate.h"

namespace ui {
class ActivityIndicatorView;
}
namespace web {
class LegacyWebView;
}

// The WeChat pay page of an order in a web view, requested with the channel's
// referrer header. Each time the application becomes active again while it is on
// its navigation stack (the player comes back from WeChat), and on its back button,
// it tells its owner, who decides whether it closes. Once popped it observes the
// application no more, so a return while its pop still runs is not taken for a
// second one. Main queue.
class JVWebPayVC : public JVBaseVC, public web::LegacyWebViewDelegate {
public:
    using CallBack = std::function<void(JVWebPayVC& page)>;

    ~JVWebPayVC() override;

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void viewWillDisappear(bool animated) override;
    // Starts the indicator and loads url: percent-escaped and with the "Referer"
    // header of the path table for a WeChat page, unchanged otherwise. Only an http
    // or https address is loaded; any other is logged and left unloaded.
    void loadUrl();
    // Runs webViewCallBack.
    void cancelBtnClick();
    void popAction() override;
    bool shouldAutorotate() const override { return false; }
    ui::InterfaceOrientation preferredInterfaceOrientationForPresentation() const override {
        return ui::InterfaceOrientation::Portrait;
    }

    bool shouldStartLoadWithRequest(web::LegacyWebView& view, const net::Request& request,
                                    web::NavigationType type) override;
    void webViewDidStartLoad(web::LegacyWebView& view) override;
    void webViewDidFinishLoad(web::LegacyWebView& view) override;
    void didFailLoadWithError(web::LegacyWebView& view, const web::WebError& error) override;

    // Made on first use.
    std::shared_ptr<web::LegacyWebView> webView();
    std::shared_ptr<ui::ActivityIndicatorView> avi();

    std::string url;
    bool isGFWXH5 = false;
    CallBack webViewCallBack;

private:
    std::shared_ptr<web::LegacyWebView> webView_;
    std::shared_ptr<ui::ActivityIndicatorView> avi_;
    base::NotificationCenter::Registration becameActive_;
};
