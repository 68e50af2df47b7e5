/*
 * Keeps two process-wide maps of factories, one for scenes and one for nibs. Registration fills
 * them, and each instantiate or load call looks up a factory and runs it, so the registry itself
 * holds no controller or view.
 */
#include "platform/ui/SceneFactory.h"

#include <map>
#include <utility>

#include "platform/base/Log.h"

namespace ui {
namespace {

struct Registry {
    // Keyed by storyboard, then identifier, so two storyboards may use the same identifier.
    std::map<std::pair<std::string, std::string>, SceneFactory::ControllerFactory> scenes;
    std::map<std::string, SceneFactory::ViewFactory> nibs;
};

Registry& registry() {
    // Created on first use, so registering from another file's static initialiser works too.
    static Registry r;
    return r;
}

}  // namespace

void SceneFactory::registerScene(const std::string& storyboard, const std::string& identifier,
                                 ControllerFactory factory) {
    // An empty factory is ignored and leaves an earlier registration in place, so a stored factory
    // can be called without a check.
    if (!factory) return;
    registry().scenes[{storyboard, identifier}] = std::move(factory);
}

void SceneFactory::registerNib(const std::string& nib, ViewFactory factory) {
    if (!factory) return;
    registry().nibs[nib] = std::move(factory);
}

std::shared_ptr<ViewController> SceneFactory::instantiateViewController(const std::string& storyboard,
                                                                        const std::string& identifier) {
    auto& scenes = registry().scenes;
    auto it = scenes.find({storyboard, identifier});
    if (it == scenes.end()) {
        base::logf("SceneFactory: no scene \"%@\" in storyboard \"%@\"", identifier, storyboard);
        return nullptr;
    }
    const auto factory = it->second;  // a factory may register further scenes
    return factory();
}

std::shared_ptr<View> SceneFactory::loadNib(const std::string& nib) {
    auto& nibs = registry().nibs;
    auto it = nibs.find(nib);
    if (it == nibs.end()) {
        base::logf("SceneFactory: no nib \"%@\"", nib);
        return nullptr;
    }
    // Copied as above: re-registering this nib from inside its factory would otherwise replace the
    // function while it runs.
    const auto factory = it->second;
    return factory();
}

bool SceneFactory::hasScene(const std::string& storyboard, const std::string& identifier) {
    return registry().scenes.count({storyboard, identifier}) > 0;
}

bool SceneFactory::hasNib(const std::string& nib) { return registry().nibs.count(nib) > 0; }

}  // namespace ui
