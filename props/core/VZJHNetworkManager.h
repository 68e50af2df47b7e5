#pragma once

#include <string>

#include "sdkkit/HttpClientEngine.h"

// The props SDK's client of the game-service server. Its requests carry the
// platform id and device identifier the props entry was set up with (PropsEntry),
// and show the props loading overlay (VZJHProgressView) while they run, except on
// the quiet paths; the encrypted body holds compact JSON. Class operations only, no
// state.
class VZJHNetworkManager : public HttpClientEngine {
public:
    // url followed by "?" and the parameter text, unless params is null. address:
    // whether url still needs escaping (Plain) or is percent-encoded already.
    static void getWithURL(const std::string& url, const base::Value& params, Success success, Failure failure,
                           Address address = Address::Plain);
    static void PostWithURL(const std::string& url, const base::Value& params, Success success, Failure failure);
    // params null: an empty object.
    static void cryptPostWithURL(const std::string& url, const base::Value& params, Success success,
                                 Failure failure);

private:
    static Profile profile();
};
