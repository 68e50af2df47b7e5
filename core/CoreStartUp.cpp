/*
 * Runs the launch sequence, keeps the start-up request going until it is answered, and passes
 * application events to the channel adapter unchanged. The platform id is read from the adapter
 * first, because the props SDK, the request and the sub-account chooser all take it from the
 * shared state. initSDKByLogin starts a round of requests, and sendInit repeats itself within that
 * round. Replies reach this object through weak references and move to the main queue before they
 * open a panel.
 */
#include "core/CoreStartUp.h"

#include <cmath>

#include "core/CoreLogin.h"
#include "core/SVZJHNetworkManager.h"
#include "core/VZJHGokDataFormat.h"
#include "core/VZJHUUID.h"
#include "core/libVZJHLightChannel.h"
#include "platform/base/Dispatch.h"
#include "platform/base/Log.h"
#include "platform/net/Url.h"

namespace {

libVZJHLightChannel& adapter() { return libVZJHLightChannel::sharedInstance(); }

}  // namespace

bool CoreStartUp::didFinishLaunching(const base::Value& launchOptions) {
    state_->platform_id = adapter().platformId();
    if (state_->props) state_->props->props_initDatasWithDevicesInfo(VZJHUUID::uuidForDevice(), state_->platform_id);
    initBaseDatas();
    // Sent after the configured wait has passed; the reply comes through callbacks, so the launch
    // goes on without it.
    initSDKByLogin(false);
    if (state_->periphery) state_->periphery->updateSourceImages();
    adapter().didFinishLaunching(launchOptions);
    // The launch result is fixed; nothing from the adapter enters into it.
    return true;
}

void CoreStartUp::initBaseDatas() {
    // A fresh Guards value drops every guard at once, including one left set by an earlier call.
    state_->guards = CoreState::Guards();
    const double wait = base::doubleValue(VZJHGokDataFormat::configurationText("time_delay_sp"));
    // The sleep holds up the calling queue, so an infinite value must not get through; NaN, zero
    // and negative values mean no wait.
    if (std::isfinite(wait) && wait > 0) base::Dispatch::sleep(wait);
}

void CoreStartUp::initSDKByLogin(bool byLogin) {
    // Without a server address every attempt would fail at once and be repeated
    // for ever; that is a configuration fault, not a transport failure.
    if (!net::Url::parse(SVZJHNetworkManager::aggregationURL("/init"))) {
        base::log("ZOVCoreEntity: the aggregationBaseURL setting is missing or not an address; no start-up request");
        return;
    }
    // Every earlier repetition ended with a reply.
    initRetry_.reset();
    sendInit(byLogin);
}

void CoreStartUp::sendInit(bool byLogin) {
    auto weak = weak_from_this();
    state_->tool.vzSetNoticeViewWithPlatform_ID(
        state_->platform_id,
        [weak, byLogin](const base::Value& reply) {
            const base::Value data = CoreState::member(reply, "data");
            // For a sub-account game the round at launch ends here without a notice; only the
            // login round opens the chooser.
            if (base::describeKey(data, "extend_status") == "1") {
                if (byLogin) {
                    base::Dispatch::main().async([weak] {
                        if (auto self = weak.lock()) self->openEnterView();
                    });
                }
                return;
            }
            if (byLogin) return;
            const base::Value notice = CoreState::member(data, "notice_data");
            if (!notice.is_object() || notice.empty()) return;
            const std::string title = base::describeKey(notice, "notice_title");
            // "(null)" is a missing title in its text form, and counts as none just like an empty
            // one.
            if (title.empty() || title == "(null)") return;
            base::Dispatch::main().async([weak, reply] {
                auto self = weak.lock();
                if (self && self->state_->periphery) self->state_->periphery->showInitNotice(reply);
            });
        },
        [weak, byLogin](const std::optional<std::string>&) {
            auto self = weak.lock();
            if (!self) return;
            // Offline, the request is repeated without limit, but after a growing pause.
            base::Dispatch::main().after(self->initRetry_.nextDelay(), [weak, byLogin] {
                // Calls sendInit and not initSDKByLogin, which would reset the backoff and keep
                // the pauses from growing.
                if (auto self = weak.lock()) self->sendInit(byLogin);
            });
        });
}

void CoreStartUp::openEnterView() {
    if (!state_->periphery) return;
    // Entering with a sub-account is a completed login: no channel login and no
    // login exchange take place.
    state_->periphery->openEnterView(
        state_->platform_id, [state = std::weak_ptr<CoreState>(state_)](const std::string& token,
                                                                          const std::string& superUserId) {
            auto shared = state.lock();
            if (!shared) return;
            // The login begins with the user id before the result is delivered, since
            // deliverLoginResult receives only the state and the token.
            shared->beginLogin(superUserId);
            CoreLogin::deliverLoginResult(shared, token);
        });
}

bool CoreStartUp::openURL(const std::string& url, const base::Value& options) {
    return adapter().openURL(url, options);
}

// Both forms of the open call stay separate up to the adapter, so the source application and
// annotation are not lost.
bool CoreStartUp::openURL(const std::string& url, const std::string& sourceApplication, const base::Value& annotation) {
    return adapter().openURL(url, sourceApplication, annotation);
}

bool CoreStartUp::handleOpenURL(const std::string& url) { return adapter().handleOpenURL(url); }

void CoreStartUp::applicationWillResignActive() { adapter().applicationWillResignActive(); }

void CoreStartUp::applicationDidEnterBackground() { adapter().applicationDidEnterBackground(); }

void CoreStartUp::applicationWillEnterForeground() { adapter().applicationWillEnterForeground(); }

void CoreStartUp::applicationDidBecomeActive() { adapter().applicationDidBecomeActive(); }

void CoreStartUp::applicationWillTerminate() { adapter().applicationWillTerminate(); }

// The adapter alone decides the orientation mask; nothing is added or masked out here.
unsigned CoreStartUp::supportedInterfaceOrientationsForWindow(const ui::Window* window) {
    return adapter().supportedInterfaceOrientationsForWindow(window);
}

void CoreStartUp::didRegisterForRemoteNotifications(const std::string& deviceToken) {
    adapter().didRegisterForRemoteNotifications(deviceToken);
}

void CoreStartUp::didFailToRegisterForRemoteNotifications(const std::string& error) {
    adapter().didFailToRegisterForRemoteNotifications(error);
}

void CoreStartUp::didReceiveRemoteNotification(const base::Value& userInfo) {
    adapter().didReceiveRemoteNotification(userInfo);
}
