/*
 * Wraps the shared HTTP engine for the props layers. Each call builds a fresh profile, which
 * supplies the device details, the overlay hooks and the login check, and hands it to the engine
 * together with the caller's blocks. Posts use the by-path overlay rule; a GET may ask for the
 * overlay regardless of path.
 */
#include "props/core/VZJHNetworkManager.h"

#include "platform/base/Text.h"
#include "props/core/PropsEntry.h"
#include "props/core/PropsLogin.h"
#include "props/core/PropsOverlay.h"
#include "props/core/VZJHProgressView.h"

namespace {

// Paths whose requests run without the loading overlay (background reports and
// the lists the screens load behind their own spinners). A GET also spares the
// red-dot list.
const char* const kQuietPaths[] = {"/report/online", "/boot/level", "/crash/index", "/report/boot",
                                   "/newmenu/index", "/shop/gift", "/shop/index"};
constexpr char kQuietGetPath[] = "/boot/redlist";

bool isQuiet(std::string_view address, bool isGet) {
    for (const char* path : kQuietPaths) {
        // Matches anywhere in the address, so a host before the path or a query after it makes no
        // difference.
        if (base::contains(address, path)) return true;
    }
    // A POST to this path still shows the overlay.
    return isGet && base::contains(address, kQuietGetPath);
}

}  // namespace

HttpClientEngine::Profile VZJHNetworkManager::profile(Loading loading) {
    Profile profile;
    // Read from the entry when the engine calls it, not copied while the profile is built.
    profile.platformId = [] { return PropsEntry::current().platformId(); };
    profile.devicesInfo = [] { return PropsEntry::current().devicesInfo(); };
    profile.messageOverlay = &propsMessageOverlay();
    // For Loading::Shown the engine's default for shownFor stays, so the quiet list is not
    // consulted.
    if (loading == Loading::ByPath) {
        profile.loading.shownFor = [](std::string_view address, bool isGet) { return !isQuiet(address, isGet); };
    }
    profile.loading.show = [] { VZJHProgressView::show(); };
    profile.loading.dismiss = [] { VZJHProgressView::dissmiss(); };
    profile.prettyEncryptedJson = false;
    // The login is captured as the profile is built; a profile kept and reused would judge later
    // requests by the first one's login.
    profile.answerWanted = [login = PropsLogin()] { return !login.ended(); };
    return profile;
}

void VZJHNetworkManager::getWithURL(const std::string& url, const base::Value& params, Success success,
                                    Failure failure, Address address, Loading loading) {
    get(profile(loading), url, params, std::move(success), std::move(failure), address);
}

void VZJHNetworkManager::PostWithURL(const std::string& url, const base::Value& params, Success success,
                                     Failure failure) {
    post(profile(), url, params, std::move(success), std::move(failure));
}

void VZJHNetworkManager::cryptPostWithURL(const std::string& url, const base::Value& params, Success success,
                                          Failure failure) {
    cryptPost(profile(), url, params, std::move(success), std::move(failure));
}
