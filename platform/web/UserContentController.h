#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/web/ScriptMessageHandler.h"

namespace web {

class Engine;

// The script message handlers of a web view's configuration, by name. Handlers are
// held weakly (a handler that owns its web view would otherwise never be freed);
// a message for a name without a live handler is dropped.
class UserContentController {
public:
    void addScriptMessageHandler(std::weak_ptr<ScriptMessageHandler> handler, const std::string& name);
    void removeScriptMessageHandlerForName(const std::string& name);
    std::vector<std::string> handlerNames() const;
    // Hands a message to its handler.
    void deliver(const ScriptMessage& message);
    // The web views whose engines should expose the names (set by WebView).
    void attachEngine(Engine* engine);
    void detachEngine(Engine* engine);

private:
    std::map<std::string, std::weak_ptr<ScriptMessageHandler>> handlers_;
    std::vector<Engine*> engines_;
};

}  // namespace web
