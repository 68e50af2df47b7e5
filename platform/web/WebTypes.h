#pragma once

#include <string>

#include "platform/base/Value.h"
#include "platform/net/Request.h"

namespace web {

// The frame a script message or a panel came from.
struct FrameInfo {
    bool isMainFrame = true;
    // "scheme://host[:port]" of the frame's document; "" when it has none (about:blank).
    std::string securityOrigin;
};

// A message a page posted to a named handler: body is the posted value (a text, a
// number, an object...), kept as the value it was, never re-read as JSON.
struct ScriptMessage {
    std::string name;
    base::Value body;
    FrameInfo frameInfo;
};

enum class NavigationType { LinkActivated, FormSubmitted, BackForward, Reload, FormResubmitted, Other };

// A navigation the page or the app is about to make.
struct NavigationAction {
    net::Request request;
    NavigationType navigationType = NavigationType::Other;
    bool targetsMainFrame = true;
};

enum class NavigationActionPolicy { Cancel, Allow };

// A load or script failure: the URL-loading error codes (-1001 ...) or the engine's own.
struct WebError {
    int code = 0;
    std::string domain;
    std::string description;
};

}  // namespace web
