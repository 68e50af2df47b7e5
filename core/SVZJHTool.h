#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/CoreLoginMark.h"
#include "platform/base/Value.h"

// The aggregation core's start-up request "/init" and can-enter request
// "/login/enter": unsigned form POSTs through SVZJHNetworkManager to the
// aggregation server. Both return at once; their blocks run on the URL loader's
// queue. The core keeps one instance.
class SVZJHTool {
public:
    using NoticeSuccess = std::function<void(const base::Value& reply)>;
    using EnterSuccess = std::function<void(const std::string& answer)>;
    // The client's error text (none for 401), or "0" for a refused can-enter.
    using Failure = std::function<void(const std::optional<std::string>& message)>;

    // Posts "/init" with platform_id, game_id and os_type "2". success receives the
    // whole reply when its code is "200"; a reply with any other code reaches
    // neither block; failure receives a transport failure's text.
    void vzSetNoticeViewWithPlatform_ID(const std::string& platformId, NoticeSuccess success, Failure failure);
    // Posts "/login/enter" with game_id, super_user_id, service_id and service_name,
    // for the login of userId. Code "200": success receives "1". Any other code:
    // the reply's msg (服务器错误 without one) shows once in the core's message
    // overlay ("400" too) and failure receives "0". A transport failure: failure
    // receives its text. After the login has ended, nothing happens.
    void vzjh_canEnterGameWithServiceID(const std::string& serviceId, const std::string& serviceName,
                                        const std::string& userId, const CoreLoginMark& login, EnterSuccess success,
                                        Failure failure);
};
