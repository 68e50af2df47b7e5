#pragma once

#include <memory>

class JVSuPtbVC;
class JVSuSubNameVC;
class JVSuSuNameCell;
class JVUserMsgCell;

// The interface files of the account centre's sub-account, message and
// platform-coin recharge screens, written as code: one function per nib, named
// after it, that builds the view and sets its outlets and actions (owners held
// weakly), and the scenes of the storyboard "JVSuTabBarVC" ("JVSuSubNameVC",
// "JVUserMsgVC", "JVSuPtbVC"). install() registers them with the scene factory
// under those names; main queue.
class JVSuAccountNibs {
public:
    static void install();

    // Nibs.
    static std::shared_ptr<::JVSuSuNameCell> JVSuSuNameCell();
    static std::shared_ptr<::JVUserMsgCell> JVUserMsgCell();

    // Scenes: each builds the controller's own controls into the view its base made
    // and sets the outlets; the controllers call them from loadView. The message
    // centre builds its views in code.
    static void JVSuSubNameVC(::JVSuSubNameVC& owner);
    static void JVSuPtbVC(::JVSuPtbVC& owner);
};
