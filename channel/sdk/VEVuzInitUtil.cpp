/*
 * Runs the start-up check and holds its result for the login path. The cache is installed before
 * the request goes out, the reply writes updateUrl, and updateRequired() works from that field at
 * each call, so there is no separate flag to keep in step.
 */
#include "channel/sdk/VEVuzInitUtil.h"

#include "channel/base/ChannelStrings.h"
#include "channel/base/JVPayAPI.h"
#include "channel/base/ReplyEnvelope.h"
#include "channel/sdk/JVSdkNibs.h"
#include "channel/sdk/JVUpdateView.h"
#include "platform/base/Log.h"
#include "platform/base/Registry.h"
#include "platform/net/UrlCache.h"
#include "platform/ui/SceneFactory.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace {

constexpr size_t kMemoryCapacity = 4 * 1024 * 1024;
constexpr size_t kDiskCapacity = 32 * 1024 * 1024;
constexpr char kDiskPath[] = "nsurlcache";

}  // namespace

VEVuzInitUtil& VEVuzInitUtil::sharedInstance() {
    // The constructor is private, so std::make_shared could not reach it; this lambda, written
    // inside a member, can.
    return base::Registry::instance<VEVuzInitUtil>([] { return std::shared_ptr<VEVuzInitUtil>(new VEVuzInitUtil()); });
}

void VEVuzInitUtil::initDidFinishLaunchingWithOptions() {
    net::UrlCache::setShared(std::make_shared<net::UrlCache>(kMemoryCapacity, kDiskCapacity, kDiskPath));
    JVPayAPI::doGetSdkInfo(
        [](const std::optional<base::Value>& data) {
            VEVuzInitUtil& self = sharedInstance();
            // Each successful reply overwrites the address, and one without data clears it.
            self.updateUrl = data ? ReplyEnvelope::text(&*data, "url") : std::nullopt;
            if (self.updateRequired()) self.showAlterView();
        },
        [](const std::optional<std::string>& message) {
            // A failed request leaves updateUrl as it was, so the failure itself does not block
            // logins.
            base::logf("errorStr = %@", message ? message->c_str() : nullptr);
        });
}

bool VEVuzInitUtil::updateRequired() const { return updateUrl && ChannelStrings::isURL(*updateUrl); }

void VEVuzInitUtil::showAlterView() {
    auto window = ui::Window::keyWindow();
    if (!window) return;
    // Must come before the load, which finds the view's builder by its registered name.
    JVSdkNibs::install();
    auto view = ui::SceneFactory::load<JVUpdateView>("JVUpdateView");
    if (!view) return;
    const ui::Rect screen = ui::Screen::bounds();
    view->setCenter({screen.width() / 2, screen.height() / 2});
    window->addSubview(view);
}
