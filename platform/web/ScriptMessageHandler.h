#pragma once

#include "platform/web/WebTypes.h"

namespace web {

class UserContentController;

// Receives the messages a page posts under the names it was added for.
class ScriptMessageHandler {
public:
    virtual ~ScriptMessageHandler() = default;
    virtual void didReceiveScriptMessage(UserContentController& controller, const ScriptMessage& message) = 0;
};

}  // namespace web
