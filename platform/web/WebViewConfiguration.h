#pragma once

#include <memory>

#include "platform/web/UserContentController.h"

namespace web {

// What a web view is made with.
struct WebViewConfiguration {
    std::shared_ptr<UserContentController> userContentController = std::make_shared<UserContentController>();
    // Ask pages for their mobile content (the original platform's preferred content mode).
    bool prefersMobileContent = false;
};

}  // namespace web
