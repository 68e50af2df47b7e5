#pragma once

#include <string>

#include "platform/base/Value.h"
#include "sdkkit/VZJSuperRoleModel.h"

// The props SDK's crash reports: each misuse the crash guard caught, once a role has
// been reported, becomes one signed report to the game-service server's
// "/crash/index", sent at once through VZJHTool::vzjh_crashIndexWithDic. Nothing is
// stored, retried or sent again: a report that fails or is refused is gone. Main
// queue only.
class PropsCrashReports {
public:
    // The report of one catch: the guard's message text and the kind's number.
    // Nothing when the configuration has no game id or the role no platform_id.
    static void report(const std::string& message, long kind, const VZJSuperRoleModel& role);

    // The eleven fields of a report: osType "2", osVersion, cpu, deviceName, time
    // (whole seconds), channelId (the role's platform_id), gameId, crashLog,
    // HardwareInformation, crashType (the kind + 200) and sign, the MD5 of "2", the
    // game id, channelId, time, osVersion and the props sign key; no random.
    static base::Value reportForm(const std::string& message, long kind, const VZJSuperRoleModel& role);
};
