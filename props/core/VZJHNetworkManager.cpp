#include "props/core/VZJHNetworkManager.h"

#include "props/core/PropsOverlay.h"
#include "props/core/VZPropsSDK.h"

HttpClientEngine::Profile VZJHNetworkManager::profile() {
    Profile profile;
    profile.platformId = [] { return VZPropsSDK::sharedInstance().platformId(); };
    profile.devicesInfo = [] { return VZPropsSDK::sharedInstance().devicesInfo(); };
    profile.messageOverlay = &propsMessageOverlay();
    profile.showsLoadingOverlay = true;
    profile.prettyEncryptedJson = false;
    return profile;
}

void VZJHNetworkManager::getWithURL(const std::string& url, const base::Value& params, Success success,
                                    Failure failure) {
    get(profile(), url, params, std::move(success), std::move(failure));
}

void VZJHNetworkManager::PostWithURL(const std::string& url, const base::Value& params, Success success,
                                     Failure failure) {
    post(profile(), url, params, std::move(success), std::move(failure));
}

void VZJHNetworkManager::cryptPostWithURL(const std::string& url, const base::Value& params, Success success,
                                          Failure failure) {
    cryptPost(profile(), url, params, std::move(success), std::move(failure));
}
