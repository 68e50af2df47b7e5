#pragma once

#include <string>

#include "core/CoreLoginMark.h"
#include "platform/base/Value.h"

// An order as the core hands it to the channel adapter. gameOrderSn is the
// aggregation server's order id and roleId the platform's role id; responseObject
// holds the order reply and params the order request's fields; login is the login
// the order was made under, whose end drops the pay centre's outcome.
struct VZJHChannelOrderInfo {
    std::string goodID;
    std::string payMoney;
    std::string goodName;
    std::string gameOrderSn;
    std::string serviceId;
    std::string serviceName;
    std::string roleId;
    std::string roleName;
    std::string powerValue;
    std::string remark;
    base::Value responseObject = base::Value::object();
    base::Value params = base::Value::object();
    CoreLoginMark login;
};
