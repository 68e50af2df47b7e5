#pragma once

#include <functional>
#include <memory>
#include <string>

namespace ui {

class View;
class ViewController;

// Stands in for the original platform's interface files: a registry of code
// factories. A scene (a controller) is registered under its storyboard's name and
// its identifier, a view under its nib's name; each layer registers its own at
// start-up. The factories build the whole scene and keep its outlets as plain
// public members of the classes they make. Main queue.
class SceneFactory {
public:
    using ControllerFactory = std::function<std::shared_ptr<ViewController>()>;
    using ViewFactory = std::function<std::shared_ptr<View>()>;

    // A later registration under the same name replaces the earlier one.
    static void registerScene(const std::string& storyboard, const std::string& identifier, ControllerFactory factory);
    static void registerNib(const std::string& nib, ViewFactory factory);

    // A new controller or view; nullptr (logged) when nothing is registered under
    // the name.
    static std::shared_ptr<ViewController> instantiateViewController(const std::string& storyboard,
                                                                     const std::string& identifier);
    static std::shared_ptr<View> loadNib(const std::string& nib);

    template <typename T>
    static std::shared_ptr<T> instantiate(const std::string& storyboard, const std::string& identifier) {
        return std::dynamic_pointer_cast<T>(instantiateViewController(storyboard, identifier));
    }
    template <typename T>
    static std::shared_ptr<T> load(const std::string& nib) {
        return std::dynamic_pointer_cast<T>(loadNib(nib));
    }

    static bool hasScene(const std::string& storyboard, const std::string& identifier);
    static bool hasNib(const std::string& nib);
};

}  // namespace ui
