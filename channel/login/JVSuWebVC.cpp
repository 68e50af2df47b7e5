/*
 * Shows one web address under a title, with a back button and, if isShowMore is set, a second
 * button that hands the address to the system. viewDidLoad reads name, url and isShowMore once, so
 * they must be set before the view loads. goBack uses up the page history before it leaves the
 * screen, and isShowSuperVc decides how it leaves. Requests the web view asks about pass through
 * shouldStartLoadWithRequest, which diverts links to the box app.
 */
#include "channel/login/JVSuWebVC.h"

#include "channel/base/JVExternalURL.h"
#include "channel/base/JVImage.h"
#include "channel/base/ShareVale.h"
#include "channel/login/HVJHelperBtn.h"
#include "channel/login/JVLoginNibs.h"
#include "platform/base/Log.h"
#include "platform/base/Text.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/web/LegacyWebView.h"

void JVSuWebVC::loadView() {
    JVBaseVC::loadView();
    // viewDidLoad uses webView without a null test, so it must be in place by the time loadView
    // returns.
    JVLoginNibs::JVSuWebVC(*this);
}

// The frame is set again at each layout pass, so the page keeps filling the view when its size
// changes.
void JVSuWebVC::viewDidLayoutSubviews() { webView->setFrame(view()->bounds()); }

void JVSuWebVC::viewDidLoad() {
    navigationItem()->setLeftBarButtonItem(std::make_shared<ui::BarButtonItem>(backBtn()));
    setTitle(name);
    net::Request request;
    request.url = url;
    webView->loadRequest(request);
    if (isShowMore) navigationItem()->setRightBarButtonItem(std::make_shared<ui::BarButtonItem>(moreBtn()));
}

// The action comes in as a member pointer, so both bar buttons share one handler. The handler
// holds the screen weakly: the screen keeps its buttons and a button keeps its handler, so a
// strong pointer would close a cycle and neither would be freed.
std::shared_ptr<ui::Button> JVSuWebVC::barButton(const char* image, void (JVSuWebVC::*action)()) {
    auto button = std::make_shared<ui::Button>(ui::Rect{0, 0, 25, 25});
    button->setImage(JVImage::sdkImageNamed(image));
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    button->addTarget(
        [weak, action](ui::Control&) {
            if (auto self = std::dynamic_pointer_cast<JVSuWebVC>(weak.lock())) ((*self).*action)();
        },
        ui::kControlEventTouchUpInside);
    return button;
}

std::shared_ptr<ui::Button> JVSuWebVC::backBtn() {
    if (!backBtn_) backBtn_ = barButton("JV_nav_back.png", &JVSuWebVC::goBack);
    return backBtn_;
}

std::shared_ptr<ui::Button> JVSuWebVC::moreBtn() {
    if (!moreBtn_) moreBtn_ = barButton("jv_tab_webMore.png", &JVSuWebVC::goToSafari);
    return moreBtn_;
}

void JVSuWebVC::goBack() {
    if (webView->canGoBack()) {
        webView->goBack();
        return;
    }
    auto navigation = navigationController();
    if (!navigation) return;
    if (isShowSuperVc) {
        navigation->popViewControllerAnimated(true);
        return;
    }
    // The helper button waits for the completion, so it appears only after the dismissal and only
    // if ShareVale does not hide it. The lambda captures nothing and so does not depend on this
    // screen still existing. A pop stays inside the navigation controller and skips this step.
    navigation->dismissViewControllerAnimated(true, [] {
        if (!ShareVale::sharedInstance().isHideSuspend()) HVJHelperBtn::show();
    });
}

void JVSuWebVC::goToSafari() { JVExternalURL::openServerAddress(url); }

// The mark counts anywhere in the address, not just at its start. Returning false cancels the
// load, and the address opened instead comes from ShareVale, not from the link.
bool JVSuWebVC::shouldStartLoadWithRequest(web::LegacyWebView&, const net::Request& request, web::NavigationType) {
    if (!base::contains(request.url, kBoxLinkMark)) return true;
    JVExternalURL::openServerAddress(ShareVale::sharedInstance().iosWapBoxUrl());
    return false;
}

void JVSuWebVC::webViewDidStartLoad(web::LegacyWebView&) { base::log("开始加载"); }

void JVSuWebVC::didFailLoadWithError(web::LegacyWebView&, const web::WebError&) { base::log("加载失败"); }
