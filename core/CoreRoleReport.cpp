#include "core/CoreRoleReport.h"

#include "platform/base/Log.h"

void CoreRoleReport::vzjh_superRoleUpdate(const std::string&) {
    base::log("ZOVCoreEntity: the role report is not built yet; the role is dropped");
}

void CoreRoleReport::channelConfirmed(const base::Value&) {}
