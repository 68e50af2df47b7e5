#pragma once

#include <memory>

class JVSuOrderCell;

// The interface files of the reservation lists, written as code: the row nib
// "JVSuOrderCell", and the games list as the scene "JVSuOrderVC" of the storyboard
// "JVSuTabBarVC" (the list itself is made with new; the Mine page opens it by that
// name). install() registers them with the scene factory; main queue.
class JVSuOrderNibs {
public:
    static void install();

    static std::shared_ptr<::JVSuOrderCell> JVSuOrderCell();
};
