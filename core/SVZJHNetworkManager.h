#pragma once

#include <string>
#include <string_view>

#include "core/CoreLoginMark.h"
#include "sdkkit/HttpClientEngine.h"

// The aggregation core's client of the aggregation and game-service servers. Its
// requests carry the channel adapter's platform id and a device identifier
// computed afresh for each request; it shows no loading overlay; the encrypted
// body holds pretty-printed JSON. Class operations only, no state.
//
// A request sent on a login's behalf carries that login's mark (CoreLoginMark):
// when its reply or failure comes after the login has ended, neither block runs
// and no message shows. The overloads without a mark are for the requests that
// belong to no login: the start-up request, the replacement images, the notices.
class SVZJHNetworkManager : public HttpClientEngine {
public:
    // Who shows the message of a form POST's "400" reply: the client, in the core's
    // message overlay, or the caller, which tells every refusal of its own (the
    // login's alert, the order's and the can-enter check's message), so that the
    // player reads each refusal once.
    enum class Refusal { ShownByClient, ShownByCaller };

    // The aggregation server's address (the aggregationBaseURL setting) followed by
    // path; just path when the setting is missing.
    static std::string aggregationURL(std::string_view path);
    // The key of the aggregation server's request signs (the aggregationSignKey
    // setting); "" when the setting is missing.
    static std::string aggregationSignKey();
    // The same for the game-service server (the gameServiceBaseURL setting).
    static std::string gameServiceURL(std::string_view path);

    // url followed by "?" and the parameter text, unless params is null.
    static void getWithURL(const std::string& url, const base::Value& params, Success success, Failure failure);
    static void getWithURL(const std::string& url, const base::Value& params, const CoreLoginMark& login,
                           Success success, Failure failure);
    // A "400" reply's message shown by the client.
    static void PostWithURL(const std::string& url, const base::Value& params, Success success, Failure failure);
    static void PostWithURL(const std::string& url, const base::Value& params, const CoreLoginMark& login,
                            Refusal refusal, Success success, Failure failure);
    // params null: an empty object.
    static void cryptPostWithURL(const std::string& url, const base::Value& params, Success success,
                                 Failure failure);

private:
    static Profile profile(const CoreLoginMark& login = CoreLoginMark(), Refusal refusal = Refusal::ShownByClient);
};
