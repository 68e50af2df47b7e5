#pragma once

#include <functional>
#include <string>

#include "platform/base/Value.h"

// The panels around the core's roads: the replacement menu images, the start-up
// notice, the sub-account chooser and the age-rating badge. The core shows them
// only through this seam (real side: CorePeripheryPanels, installed by the app's
// entry; tests: a fake). Main queue only.
class CorePeriphery {
public:
    // What entering the game with a sub-account hands back.
    using EnterBlock = std::function<void(const std::string& token, const std::string& superUserId)>;

    virtual ~CorePeriphery() = default;

    // Fetches the replacement images of the props SDK's screens (at launch).
    virtual void updateSourceImages() = 0;
    // The start-up notice for the "/init" reply that carries it.
    virtual void showInitNotice(const base::Value& reply) = 0;
    // The sub-account chooser of the platform, after a login-mode start-up of a
    // sub-account game; entering hands the row's token and platform user id to
    // handBack.
    virtual void openEnterView(const std::string& platformId, EnterBlock handBack) = 0;
    // The age-rating badge at its configured place, unless one is shown; its notice
    // is asked for with platformId.
    virtual void setAgeButton(const std::string& platformId) = 0;
    // Takes the badge away (the role report).
    virtual void removeAgeButton() = 0;
};
