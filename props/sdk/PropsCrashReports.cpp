/*
 * Builds a signed form from a caught misuse and the state of the device and role, then hands it to
 * VZJHTool to be posted without waiting for an outcome.
 */
#include "props/sdk/PropsCrashReports.h"

#include "platform/base/Device.h"
#include "platform/base/Format.h"
#include "props/core/PropsSignedRequest.h"
#include "props/core/VZJHDataFormat.h"
#include "props/sdk/VZJHTool.h"

namespace {

// A short text of the device's state at the catch.
std::string hardwareInformation() {
    const base::DeviceInfo device = base::Device::current();
    // Memory is given in bytes and printed in units of 1024 * 1024, so 3221225472 prints as 3072
    // MB.
    return base::format("model=%@; memory=%d MB; screen=%gx%g@%g; orientation=%d", device.hwModel,
                        device.physicalMemory / (1024 * 1024), device.screenWidth, device.screenHeight,
                        device.screenScale, device.statusBarOrientation);
}

}  // namespace

base::Value PropsCrashReports::reportForm(const std::string& message, long kind, const VZJSuperRoleModel& role) {
    // osVersion and time are read once and used both as fields and in the sign; a second clock
    // read could give a time that no longer matches the signature.
    const std::string osVersion = VZJHDataFormat::getDeviceSystemVersion();
    const std::string time = VZJHDataFormat::getNowTimeTimestamp();
    const std::string channelId = role.platform_id.value_or("");
    const std::string gameId = VZJHDataFormat::VZJHGetGameID();
    // The sign joins its parts without separators, so their order matters. A kind of 3 is sent as
    // crashType "203".
    return {{"osType", "2"},
            {"osVersion", osVersion},
            {"cpu", VZJHDataFormat::deviceCPUType()},
            {"deviceName", VZJHDataFormat::getCurrentDeviceModel()},
            {"time", time},
            {"channelId", channelId},
            {"gameId", gameId},
            {"crashLog", message},
            {"HardwareInformation", hardwareInformation()},
            {"crashType", base::format("%ld", kind + 200)},
            {"sign", VZJHDataFormat::VZJHMD5WithNSString("2" + gameId + channelId + time + osVersion +
                                                         PropsSignedRequest::signKey())}};
}

void PropsCrashReports::report(const std::string& message, long kind, const VZJSuperRoleModel& role) {
    // Checked before the form is built, because reportForm itself would accept the gap and send an
    // empty channelId or gameId.
    if (VZJHDataFormat::VZJHGetGameID().empty() || VZJHDataFormat::isBlankString(role.platform_id)) return;
    VZJHTool::vzjh_crashIndexWithDic(reportForm(message, kind, role));
}
