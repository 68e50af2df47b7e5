/*
 * Shows one web page under a loading indicator and reports to its owner through webViewCallBack.
 * viewDidLoad registers for the became-active notice, puts in the web view and calls loadUrl;
 * after that the notice and the back button both end in cancelBtnClick. The web view and the
 * indicator are built by their getters on first use.
 */
#include "channel/pay/JVWebPayVC.h"

#include "channel/base/ChannelPaths.h"
#include "channel/base/JVExternalURL.h"
#include "platform/base/Log.h"
#include "platform/base/Percent.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Screen.h"
#include "platform/web/LegacyWebView.h"

JVWebPayVC::~JVWebPayVC() { base::log("web销毁了"); }

void JVWebPayVC::viewDidLoad() {
    JVBaseVC::viewDidLoad();
    // Held weakly, since a strong capture would let the observer itself keep the page alive.
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    becameActive_ =
        base::NotificationCenter::defaultCenter().observe(base::kApplicationDidBecomeActive, [weak](const auto&) {
            if (auto self = std::dynamic_pointer_cast<JVWebPayVC>(weak.lock())) self->cancelBtnClick();
        });
    view()->setBackgroundColor(ui::Color::white());
    view()->addSubview(webView());
    loadUrl();
}

void JVWebPayVC::viewDidLayoutSubviews() {
    // Tests the field instead of calling webView(), so a layout pass does not create the web view.
    if (webView_) webView_->setFrame(view()->bounds());
}

void JVWebPayVC::viewWillDisappear(bool animated) {
    JVBaseVC::viewWillDisappear(animated);
    // Popped (it has left its navigation stack), not only covered by another screen.
    if (!parentViewController()) becameActive_.reset();
}

std::shared_ptr<web::LegacyWebView> JVWebPayVC::webView() {
    if (!webView_) {
        webView_ = std::make_shared<web::LegacyWebView>(view()->bounds());
        webView_->setBackgroundColor(ui::Color::white());
        // The delegate interface is the class's other base, so the view controller pointer has to
        // be cast across to it. shared_from_this() also needs the page to be owned by a shared_ptr
        // already, so webView() cannot be called from a constructor.
        webView_->setDelegate(std::dynamic_pointer_cast<web::LegacyWebViewDelegate>(shared_from_this()));
    }
    return webView_;
}

std::shared_ptr<ui::ActivityIndicatorView> JVWebPayVC::avi() {
    if (!avi_) {
        const ui::Rect screen = ui::Screen::bounds();
        avi_ = std::make_shared<ui::ActivityIndicatorView>();
        // A 100 by 100 square, centred across and with its middle 30 points above the screen's: on
        // a 400 by 800 screen x is 150 and y is 320.
        avi_->setFrame({screen.width() / 2 - 50, screen.height() / 2 - 80, 100, 100});
        avi_->setColor(ui::Color::red());
    }
    return avi_;
}

void JVWebPayVC::loadUrl() {
    // viewDidLoad has added the web view before this, so the indicator lies above it.
    view()->addSubview(avi());
    avi()->startAnimating();
    // The address comes from the channel server: only a web page is opened. Anything
    // else is refused as a failed load is, and the back button still leaves.
    if (!JVExternalURL::isWebPage(url)) {
        base::log("refused to load a pay page that is not an http or https address");
        return;
    }
    net::Request request;
    if (isGFWXH5) {
        request.url = base::encodeUrlQuery(url);
        request.timeout = 60;
        request.method = "GET";
        request.setHeader("Referer", ChannelPaths::payReferer());
    } else {
        request.url = url;
    }
    webView()->loadRequest(request);
}

void JVWebPayVC::cancelBtnClick() {
    // The page does not close itself: the owner gets the reference and decides. Without a callback
    // nothing happens.
    if (webViewCallBack) webViewCallBack(*this);
}

void JVWebPayVC::popAction() { cancelBtnClick(); }

bool JVWebPayVC::shouldStartLoadWithRequest(web::LegacyWebView&, const net::Request&, web::NavigationType) {
    return true;
}

void JVWebPayVC::webViewDidStartLoad(web::LegacyWebView&) { base::log("开始加载"); }

void JVWebPayVC::webViewDidFinishLoad(web::LegacyWebView&) { avi()->stopAnimating(); }

void JVWebPayVC::didFailLoadWithError(web::LegacyWebView&, const web::WebError&) { base::log("加载失败"); }
