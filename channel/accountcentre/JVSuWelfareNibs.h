#pragma once

#include <memory>

class JVActivityCell;
class JVGiftCell;
class JVGiftVC;
class JVServerCell;
class JVWelfareVC;
class JVWelfareVipCell;

// The interface files of the Welfare tab, written as code: one function per nib,
// named after it, that builds the view and sets its outlets (and binds its actions
// to the view held weakly), and the scenes of the storyboard "JVSuTabBarVC" that the
// tab uses ("JVSuWelfareVC", the tab's root; "JVWelfareVC", "JVGiftVC",
// "JVServerVC", its pages). install() registers them with the scene factory; main
// queue.
class JVSuWelfareNibs {
public:
    static void install();

    // Nibs.
    static std::shared_ptr<::JVWelfareVipCell> JVWelfareVipCell();
    static std::shared_ptr<::JVActivityCell> JVActivityCell();
    static std::shared_ptr<::JVGiftCell> JVGiftCell();
    static std::shared_ptr<::JVServerCell> JVServerCell();

    // Scenes: each builds the controller's views into the view its base made, sets
    // the outlets and binds the actions; the controllers call them from loadView.
    static void JVWelfareVC(::JVWelfareVC& owner);
    static void JVGiftVC(::JVGiftVC& owner);
};
