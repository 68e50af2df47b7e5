/*
 * Shows one web page over the login panel and keeps its address, so that the optional button can
 * later open the same page outside the panel.
 */
#include "channel/login/JVLoginWebView.h"

#include "channel/base/ChannelStrings.h"
#include "channel/base/JVExternalURL.h"
#include "platform/base/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/web/LegacyWebView.h"

void JVLoginWebView::setName(const std::string& name) { titleL->setText(name); }

void JVLoginWebView::setUrl(const std::string& url) {
    // Kept because doMoreBtnClick opens this string, the address first given, even after the
    // player has followed links within the web view.
    url_ = url;
    net::Request request;
    request.url = url;
    webView->loadRequest(request);
}

void JVLoginWebView::setIsShowMore(bool show) { moreBtn->setHidden(!show); }

void JVLoginWebView::goBack() { removeFromSuperview(); }

void JVLoginWebView::doMoreBtnClick() {
    if (ChannelStrings::isURL(url_)) JVExternalURL::openServerAddress(url_);
}

void JVLoginWebView::webViewDidStartLoad(web::LegacyWebView&) { base::log("开始加载"); }

void JVLoginWebView::didFailLoadWithError(web::LegacyWebView&, const web::WebError&) { base::log("加载失败"); }
