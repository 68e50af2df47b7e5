#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Value.h"
#include "props/core/Items.h"
#include "props/core/PropsSignedRequest.h"
#include "sdkkit/VZJSuperRoleModel.h"

// The turntables' signed requests: draws and the claims of extra prizes and earned
// draws. Holds no state; each owner makes its own. Operations are called on the main
// queue and return at once; blocks run on the URL loader's queue and an empty block
// is not called.
class VZEventHandleViewModel {
public:
    using Failure = PropsSignedRequest::Failure;
    using ItemsBlock = std::function<void(const std::vector<Items>& prizes)>;
    using ValueBlock = std::function<void(const base::Value& reply)>;

    // A draw of TurnTime turns at Url ("/getprop/welfare", "/getprop/superwelfare"):
    // the prizes to success (an accepted reply without prizes gives none, so the
    // caller always hears back); a refusal gives failure its text (the reply's msg,
    // "服务器错误" without one), so the caller hears of every outcome.
    void getpropWelfareWithMenuID(const std::string& menuId, const std::string& TurnTime, const VZJSuperRoleModel& role,
                                  const std::string& Url, ItemsBlock success, Failure failure);
    // A draw of the online-time turntable ("/getprop/bug"), handled the same way.
    void getpropBugWelfareWithMenuID(const std::string& menuId, const VZJSuperRoleModel& role, ItemsBlock success,
                                     Failure failure);
    // The super turntable's extra prize ("/getprop/superprop", menu 13, the prop id
    // as remarks): "领取成功" is shown and success
    // gets the whole reply; a refusal gives failure its text, as a draw's does.
    void getsuperpropWelfareWithMID(const std::string& MID, const VZJSuperRoleModel& role, ValueBlock success,
                                    Failure failure);
    // The draws a rule has earned ("/getprop/bugsnum", menu 15, the rule id as
    // good_id), handled the same way.
    void getpropBugsnumWithID(const std::string& ID, const VZJSuperRoleModel& role, ValueBlock success,
                              Failure failure);
};
