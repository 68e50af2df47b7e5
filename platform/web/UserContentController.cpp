/*
 * Keeps handler names and attached engines in step: a name added or removed goes to every attached
 * engine, and an engine attached later is told the names already present, so either may come
 * first. Messages then find their handler by name.
 */
#include "platform/web/UserContentController.h"

#include <algorithm>

#include "platform/web/Engine.h"

namespace web {

void UserContentController::addScriptMessageHandler(std::weak_ptr<ScriptMessageHandler> handler,
                                                    const std::string& name) {
    handlers_[name] = std::move(handler);
    for (Engine* engine : engines_) engine->addScriptMessageName(name);
}

void UserContentController::removeScriptMessageHandlerForName(const std::string& name) {
    if (handlers_.erase(name) == 0) return;
    for (Engine* engine : engines_) engine->removeScriptMessageName(name);
}

std::vector<std::string> UserContentController::handlerNames() const {
    std::vector<std::string> names;
    for (const auto& [name, handler] : handlers_) names.push_back(name);
    return names;
}

void UserContentController::deliver(const ScriptMessage& message) {
    auto it = handlers_.find(message.name);
    if (it == handlers_.end()) return;
    if (auto handler = it->second.lock()) handler->didReceiveScriptMessage(*this, message);
}

// The pointer is not owned. detachEngine must come before the engine is destroyed, or the next
// name change would call a dead engine.
void UserContentController::attachEngine(Engine* engine) {
    engines_.push_back(engine);
    for (const auto& [name, handler] : handlers_) engine->addScriptMessageName(name);
}

void UserContentController::detachEngine(Engine* engine) { std::erase(engines_, engine); }

}  // namespace web
