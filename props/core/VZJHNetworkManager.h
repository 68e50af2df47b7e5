#pragma once

#include <string>

#include "sdkkit/HttpClientEngine.h"

// The props SDK's client of the game-service server. Its requests carry the
// platform id and device identifier the props entry was set up with (PropsEntry),
// and show the props loading overlay (VZJHProgressView) while they run, except on
// the quiet paths; the encrypted body holds compact JSON. Class operations only, no
// state.
//
// Every request belongs to the login it was sent under (PropsLogin): an answer that
// comes after a logout takes the loading overlay down and does nothing else, so no
// block of the request runs and not even the message of a "400" reply shows. Every
// props request goes through here, so no screen, pop-up or view model shows the next
// player what was asked for the one who left, nor acts on it.
class VZJHNetworkManager : public HttpClientEngine {
public:
    // Whether a request shows the loading overlay: by its path (every path but the
    // quiet ones), or always (a player's tap waits for a quiet path's answer).
    enum class Loading { ByPath, Shown };

    // url followed by "?" and the parameter text, unless params is null. address:
    // whether url still needs escaping (Plain) or is percent-encoded already.
    static void getWithURL(const std::string& url, const base::Value& params, Success success, Failure failure,
                           Address address = Address::Plain, Loading loading = Loading::ByPath);
    static void PostWithURL(const std::string& url, const base::Value& params, Success success, Failure failure);
    // params null: an empty object.
    static void cryptPostWithURL(const std::string& url, const base::Value& params, Success success,
                                 Failure failure);

private:
    // The profile of one request, sent now under the current login.
    static Profile profile(Loading loading = Loading::ByPath);
};
