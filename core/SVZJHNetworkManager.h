#pragma once

#include <string>
#include <string_view>

#include "sdkkit/HttpClientEngine.h"

// The aggregation core's client of the aggregation and game-service servers. Its
// requests carry the channel adapter's platform id and a device identifier
// computed afresh for each request; it shows no loading overlay; the encrypted
// body holds pretty-printed JSON. Class operations only, no state.
class SVZJHNetworkManager : public HttpClientEngine {
public:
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
    static void PostWithURL(const std::string& url, const base::Value& params, Success success, Failure failure);
    // params null: an empty object.
    static void cryptPostWithURL(const std::string& url, const base::Value& params, Success success,
                                 Failure failure);

private:
    static Profile profile();
};
