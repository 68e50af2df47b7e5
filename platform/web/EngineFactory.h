#pragma once

#include <functional>
#include <memory>

#include "platform/web/Engine.h"

namespace web {

// Makes the engine of each new web view. Tests get a ScriptedEngine; the host
// installs a maker of WebKit engines at start-up.
class EngineFactory {
public:
    using Maker = std::function<std::unique_ptr<Engine>()>;
    static std::unique_ptr<Engine> make();
    static void setMaker(Maker maker);  // an empty maker restores the scripted default
};

}  // namespace web
