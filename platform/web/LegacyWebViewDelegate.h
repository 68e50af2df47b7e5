#pragma once

#include "platform/net/Request.h"
#include "platform/web/WebTypes.h"

namespace web {

class LegacyWebView;

// Follows the loads of an older-kind web view. Every method is optional; every
// call arrives on the main queue.
class LegacyWebViewDelegate {
public:
    virtual ~LegacyWebViewDelegate() = default;
    // Asked before each load, the app's own included; false keeps the current page.
    virtual bool shouldStartLoadWithRequest(LegacyWebView&, const net::Request&, NavigationType) { return true; }
    virtual void webViewDidStartLoad(LegacyWebView&) {}
    virtual void webViewDidFinishLoad(LegacyWebView&) {}
    // Any failed load, before or after the page began to arrive.
    virtual void didFailLoadWithError(LegacyWebView&, const WebError&) {}
};

}  // namespace web
