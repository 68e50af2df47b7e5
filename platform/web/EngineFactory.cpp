/*
 * Hands out a ScriptedEngine when no maker is installed or the installed one returns null, so
 * make() itself never returns null.
 */
#include "platform/web/EngineFactory.h"
#include "platform/web/ScriptedEngine.h"

namespace web {
namespace {

EngineFactory::Maker& maker() {
    static EngineFactory::Maker m;
    return m;
}

}  // namespace

std::unique_ptr<Engine> EngineFactory::make() {
    if (maker()) {
        if (auto engine = maker()()) return engine;
    }
    return std::make_unique<ScriptedEngine>();
}

void EngineFactory::setMaker(Maker m) { maker() = std::move(m); }

}  // namespace web
