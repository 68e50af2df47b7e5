#pragma once

#include <memory>

class JVStrategyCell;

// The interface files of the strategy tab, written as code: the article row nib
// "JVStrategyCell", and the tab's root screen as the scene "JVSuStrategyVC" of the
// storyboard "JVSuTabBarVC" (made with new; the shell finds its tab screen by that
// name). install() registers them with the scene factory; main queue.
class JVSuStrategyNibs {
public:
    static void install();

    static std::shared_ptr<::JVStrategyCell> JVStrategyCell();
};
