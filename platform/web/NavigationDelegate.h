#pragma once

#include <functional>

#include "platform/web/WebTypes.h"

namespace web {

class WebView;

// Decides and follows a web view's navigations. Every method is optional.
class NavigationDelegate {
public:
    virtual ~NavigationDelegate() = default;
    // Call decide exactly once (now or later); by default every navigation is allowed.
    virtual void decidePolicyForNavigationAction(WebView&, const NavigationAction&,
                                                 std::function<void(NavigationActionPolicy)> decide) {
        decide(NavigationActionPolicy::Allow);
    }
    virtual void didStartProvisionalNavigation(WebView&) {}
    virtual void didFinishNavigation(WebView&) {}
    virtual void didFailProvisionalNavigation(WebView&, const WebError&) {}
    virtual void didFailNavigation(WebView&, const WebError&) {}
};

}  // namespace web
