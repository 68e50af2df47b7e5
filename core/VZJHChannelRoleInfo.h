#pragma once

#include <string>

#include "core/CoreLoginMark.h"
#include "platform/base/Value.h"

// A role as the core hands it to the channel adapter. roleId is the platform's role
// id; params holds the role request's fields and responseObject the last login
// reply; login is the login the role was accepted in, whose end drops the
// confirmation. The adapter reads only the five texts it reports and the login.
struct VZJHChannelRoleInfo {
    std::string serviceId;
    std::string serviceName;
    std::string roleId;
    std::string roleName;
    std::string roleLevel;
    std::string powerValue;
    base::Value params = base::Value::object();
    base::Value responseObject = base::Value::object();
    CoreLoginMark login;
};
