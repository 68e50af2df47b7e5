/*
 * Unpacks the options of an open-URL event and passes it on through virtual calls until an
 * override answers; a source that is missing or not a string arrives as an empty string.
 */
#include "platform/ui/ApplicationDelegate.h"

namespace ui {

bool ApplicationDelegate::openURL(const std::string& url, const base::Value& options) {
    const base::Value* source = base::find(options, "sourceApplication");
    const base::Value* annotation = base::find(options, "annotation");
    return openURL(url, source && source->is_string() ? source->get<std::string>() : std::string(),
                   annotation ? *annotation : base::Value());
}

bool ApplicationDelegate::openURL(const std::string& url, const std::string&, const base::Value&) {
    return handleOpenURL(url);
}

bool ApplicationDelegate::handleOpenURL(const std::string&) { return false; }

}  // namespace ui
