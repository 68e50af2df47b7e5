#pragma once

#include <memory>

class JVLoginRzView;
class JVLoginVC;
class JVLoginWebView;
class JVNoticeVC;
class JVPhoneLoginView;
class JVPwdLoginView;
class JVQuickLoginView;
class JVRandomLoginView;
class JVSubView;
class JVSubViewCell;
class JVSuForgetView;
class JVSuWebVC;

namespace ui {
class View;
}

// The interface files of the channel login screens, written as code: one function
// per nib, named after it, that builds the view, sets its outlets and binds its
// actions; and the scenes of the storyboards "JVUserShow" (login window, notice) and
// "JVSuTabBarVC" (web page screen). install() registers them all with the scene
// factory under those names; main queue.
class JVLoginNibs {
public:
    static void install();

    // Nibs.
    static std::shared_ptr<::JVPhoneLoginView> JVPhoneLoginView();
    static std::shared_ptr<::JVPwdLoginView> JVPwdLoginView();
    static std::shared_ptr<::JVRandomLoginView> JVRandomLoginView();
    static std::shared_ptr<::JVQuickLoginView> JVQuickLoginView();
    static std::shared_ptr<::JVLoginRzView> JVLoginRzView();
    static std::shared_ptr<::JVSubView> JVSubView();
    static std::shared_ptr<::JVSubViewCell> JVSubViewCell();
    static std::shared_ptr<::JVLoginWebView> JVLoginWebView();
    static std::shared_ptr<::JVSuForgetView> JVSuForgetView();

    // Scenes: each builds the controller's view tree into the view its base made
    // and sets the outlets; the controllers call them from loadView.
    static void JVLoginVC(::JVLoginVC& owner);
    static void JVNoticeVC(::JVNoticeVC& owner);
    static void JVSuWebVC(::JVSuWebVC& owner);
};
