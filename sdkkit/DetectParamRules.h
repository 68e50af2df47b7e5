#pragma once

#include "platform/ui/MessageOverlay.h"
#include "sdkkit/VZJSuperPayModel.h"
#include "sdkkit/VZJSuperRoleModel.h"

// The presence checks of role and order fields, and their defaults, that the
// aggregation core (SVZDetectParam) and the props SDK (VZDetectParam) each run with
// their own overlay. The first blank field ends a check with its message shown in
// the overlay's error style. Runs on the caller's thread; the overlay moves the
// message to the main queue.
class DetectParamRules {
public:
    explicit DetectParamRules(ui::MessageOverlay& overlay) : overlay_(overlay) {}

    // True when a required role field is blank (its message has been shown).
    bool vz_detectContainsEmptyString(const VZJSuperRoleModel& role) const;
    // Defaults the optional role fields in place and returns the same model.
    VZJSuperRoleModel& vz_handleRoleParam(VZJSuperRoleModel& role) const;
    // True when a required order field is blank (its message has been shown).
    bool vz_detectPayContainsEmptyString(const VZJSuperPayModel& pay) const;
    // Sets a blank remark to "" and returns the same model; role is not read.
    VZJSuperPayModel& vz_handlePayParam(VZJSuperPayModel& pay, const VZJSuperRoleModel& role) const;

private:
    ui::MessageOverlay& overlay_;
};
