#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/web/WebTypes.h"

namespace web {

class WebView;

// Shows a page's script panels. Each completion must be called exactly once; the
// defaults answer at once as if nothing were shown (alert done, confirm false,
// prompt no text).
class UIDelegate {
public:
    virtual ~UIDelegate() = default;
    virtual void runJavaScriptAlertPanel(WebView&, const std::string&, const FrameInfo&, std::function<void()> done) {
        done();
    }
    virtual void runJavaScriptConfirmPanel(WebView&, const std::string&, const FrameInfo&,
                                           std::function<void(bool)> done) {
        done(false);
    }
    virtual void runJavaScriptTextInputPanel(WebView&, const std::string&, const std::string&, const FrameInfo&,
                                             std::function<void(std::optional<std::string>)> done) {
        done(std::nullopt);
    }
};

}  // namespace web
