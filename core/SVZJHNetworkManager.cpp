/*
 * Turns each request into a profile plus an address and passes both, with the caller's blocks, to
 * the inherited HTTP client. The profile is the one place where the platform id, the device
 * identifier, the message overlay and the login check are chosen. Addresses and the sign key are
 * looked up in the settings at each call, not kept.
 */
#include "core/SVZJHNetworkManager.h"

#include "core/CoreOverlay.h"
#include "core/VZJHUUID.h"
#include "core/libVZJHLightChannel.h"
#include "platform/base/Settings.h"

HttpClientEngine::Profile SVZJHNetworkManager::profile(const CoreLoginMark& login, Refusal refusal) {
    Profile profile;
    // A function rather than a value, so the id is read when the client asks for it, not when the
    // profile is built.
    profile.platformId = [] { return libVZJHLightChannel::sharedInstance().platformId(); };
    // Computed afresh for every request that sends it.
    profile.devicesInfo = [] { return VZJHUUID::uuidForDevice(); };
    // A null overlay leaves the message to the caller, which would otherwise show it a second
    // time.
    profile.messageOverlay = refusal == Refusal::ShownByClient ? &coreMessageOverlay() : nullptr;
    profile.prettyEncryptedJson = true;
    // Holds its own copy of the mark and asks it when called, so a login that ends while the
    // request is under way is noticed.
    profile.answerWanted = [login] { return !login.ended(); };
    return profile;
}

std::string SVZJHNetworkManager::aggregationURL(std::string_view path) {
    // Plain joining with no slash put between, so path must bring its own, as "/init" does.
    return base::Settings::stringOr("aggregationBaseURL", "") + std::string(path);
}

std::string SVZJHNetworkManager::aggregationSignKey() { return base::Settings::stringOr("aggregationSignKey", ""); }

std::string SVZJHNetworkManager::gameServiceURL(std::string_view path) {
    return base::Settings::stringOr("gameServiceBaseURL", "") + std::string(path);
}

void SVZJHNetworkManager::getWithURL(const std::string& url, const base::Value& params, Success success,
                                     Failure failure) {
    get(profile(), url, params, std::move(success), std::move(failure));
}

void SVZJHNetworkManager::getWithURL(const std::string& url, const base::Value& params, const CoreLoginMark& login,
                                     Success success, Failure failure) {
    get(profile(login), url, params, std::move(success), std::move(failure));
}

void SVZJHNetworkManager::PostWithURL(const std::string& url, const base::Value& params, Success success,
                                      Failure failure) {
    post(profile(), url, params, std::move(success), std::move(failure));
}

// Refusal has no default here: each caller with a mark must decide who shows the "400" message.
void SVZJHNetworkManager::PostWithURL(const std::string& url, const base::Value& params, const CoreLoginMark& login,
                                      Refusal refusal, Success success, Failure failure) {
    post(profile(login, refusal), url, params, std::move(success), std::move(failure));
}

void SVZJHNetworkManager::cryptPostWithURL(const std::string& url, const base::Value& params, Success success,
                                           Failure failure) {
    cryptPost(profile(), url, params, std::move(success), std::move(failure));
}
