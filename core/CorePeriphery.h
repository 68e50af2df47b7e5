#pragma once

#include "platform/base/Value.h"

// The panels around the core's roads: the start-up notice and the sub-account
// chooser today; the age-rating badge and the replacement images join them with the
// screens that build them. The core shows them only through this seam; until those
// screens exist nothing is installed and the core shows nothing. Main queue only.
class CorePeriphery {
public:
    virtual ~CorePeriphery() = default;

    // The start-up notice for the "/init" reply that carries it.
    virtual void showInitNotice(const base::Value& reply) = 0;
    // The sub-account chooser, after a login-mode start-up of a sub-account game.
    virtual void openEnterView() = 0;
};
