#pragma once

#include <memory>

class JVSuBangView;
class JVSuJieView;
class JVSuRzView;
class JVSuUserVC;

// The account centre's interface files as code: the Mine page's scene of the
// storyboard "JVSuTabBarVC" and the nibs of the phone dialogs and the real-name
// form. Each function builds the views, sets the outlets and binds the actions to
// the owner, held weakly. install() registers them with the scene factory (the web
// page screen of the same storyboard is registered by JVLoginNibs); main queue.
class JVSuTabBarNibs {
public:
    static void install();

    // Nibs.
    static std::shared_ptr<::JVSuBangView> JVSuBangView();
    static std::shared_ptr<::JVSuJieView> JVSuJieView();
    static std::shared_ptr<::JVSuRzView> JVSuRzView();

    // Scene: builds the Mine page into the view its base made; called from loadView.
    static void JVSuUserVC(::JVSuUserVC& owner);
};
