#include "core/ZOVCoreEntity.h"

#include <cmath>

#include "core/MainQueueHop.h"
#include "core/SVZJHNetworkManager.h"
#include "core/VZJHGokDataFormat.h"
#include "core/VZJHUUID.h"
#include "core/VZUserProtocolAlerView.h"
#include "core/libVZJHLightChannel.h"
#include "platform/base/Dates.h"
#include "platform/base/Dispatch.h"
#include "platform/base/Format.h"
#include "platform/base/Json.h"
#include "platform/base/Log.h"
#include "platform/base/Settings.h"
#include "platform/base/Text.h"
#include "platform/base/UserDefaults.h"
#include "platform/net/Url.h"
#include "platform/ui/AlertAction.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/Window.h"
#include "props/core/VZPropsSDK.h"

namespace {

constexpr char kPrivacyPage[] = "/gamePrivacy/index.html?gameId=%@&platformId=%@&type=privacy";
constexpr char kUserAgreementPage[] = "/gamePrivacy/index.html?gameId=%@&platformId=%@&type=user";

libVZJHLightChannel& adapter() { return libVZJHLightChannel::sharedInstance(); }

// The member key of a reply object; null when the reply or the member is missing.
base::Value member(const base::Value& object, std::string_view key) {
    const base::Value* found = base::find(object, key);
    return found ? *found : base::Value();
}

// The controller that presents the core's alerts: the root of the application
// delegate's window, else of the key window.
std::shared_ptr<ui::ViewController> presentingController() {
    std::shared_ptr<ui::Window> window;
    if (auto delegate = ui::Application::shared().delegate()) window = delegate->window();
    if (!window) window = ui::Window::keyWindow();
    return window ? window->rootViewController() : nullptr;
}

}  // namespace

const char* const ZOVCoreEntity::kConsentText =
    "感谢您信任并选择本游戏。\n"
    "我们非常重视您的个人信息和隐私保护。为了更好地保障您的个人权益，在使用我们的服务前，"
    "请务必审慎阅读充分理解《用户服务协议》和《用户隐私政策》的各条款。\n"
    "如您已详细阅读并接受全部条款，请点击“同意”开始使用我们的服务。";

ZOVCoreEntity& ZOVCoreEntity::sharedInstance() {
    // Owned by a shared_ptr so that the channel adapter and the props SDK can hold
    // it weakly as their delegate; never destroyed, so exit order cannot matter.
    static ZOVCoreEntity* core = [] {
        auto* owner = new std::shared_ptr<ZOVCoreEntity>(new ZOVCoreEntity());
        return owner->get();
    }();
    return *core;
}

std::string ZOVCoreEntity::birthday(double time) {
    return base::formatLocalDate(base::addComponents(time, -19, -2, -1), "yyyy-MM-dd");
}

void ZOVCoreEntity::record(std::string name, std::string argument) {
    if (calls_.size() >= kCallLogSize) calls_.erase(calls_.begin());
    calls_.push_back({std::move(name), std::move(argument)});
}

void ZOVCoreEntity::reset() {
    listener_.reset();
    platform_id_.clear();
    super_user_id_.reset();
    loginResponse_ = base::Value();
    guards_ = Guards();
    calls_.clear();
}

void ZOVCoreEntity::vzjh_setStartLoginListener(std::weak_ptr<ZOVCoreEntityDelegate> listener) {
    record("vzjh_setStartLoginListener");
    listener_ = std::move(listener);
    adapter().setDelegate(std::weak_ptr<VZJHLightChannelDelegate>(shared_from_this()));
    VZPropsSDK::sharedInstance().setDelegate(std::weak_ptr<VZPropsSDKDelegate>(shared_from_this()));
}

// Start-up.

bool ZOVCoreEntity::didFinishLaunching(const base::Value& launchOptions) {
    record("didFinishLaunching", base::Json::writeCompact(launchOptions));
    platform_id_ = adapter().platformId();
    VZPropsSDK::sharedInstance().props_initDatasWithDevicesInfo(VZJHUUID::uuidForDevice(), platform_id_);
    initBaseDatas();
    initSDKByLogin(false);
    // FIXME: the replacement menu images are fetched here (updateSourceImages "1"
    // of VZJHUpdateImageManager) once that manager exists.
    adapter().didFinishLaunching(launchOptions);
    return true;
}

void ZOVCoreEntity::initBaseDatas() {
    guards_ = Guards();
    const double wait = base::doubleValue(VZJHGokDataFormat::configurationText("time_delay_sp"));
    if (std::isfinite(wait) && wait > 0) base::Dispatch::sleep(wait);
}

void ZOVCoreEntity::initSDKByLogin(bool byLogin) {
    // Without a server address every attempt would fail at once and be repeated
    // for ever; that is a configuration fault, not a transport failure.
    if (!net::Url::parse(SVZJHNetworkManager::aggregationURL("/init"))) {
        base::log("ZOVCoreEntity: the aggregationBaseURL setting is missing or not an address; no start-up request");
        return;
    }
    auto weak = weak_from_this();
    tool_.vzSetNoticeViewWithPlatform_ID(
        platform_id_,
        [weak, byLogin](const base::Value& reply) {
            const base::Value data = member(reply, "data");
            if (base::describeKey(data, "extend_status") == "1") {
                if (byLogin) {
                    base::Dispatch::main().async([weak] {
                        if (auto self = weak.lock()) self->openEnterView();
                    });
                }
                return;
            }
            if (byLogin) return;
            const base::Value notice = member(data, "notice_data");
            if (!notice.is_object() || notice.empty()) return;
            const std::string title = base::describeKey(notice, "notice_title");
            if (title.empty() || title == "(null)") return;
            base::Dispatch::main().async([weak, reply] {
                if (auto self = weak.lock()) self->showInitNotice(reply);
            });
        },
        [weak, byLogin](const std::optional<std::string>&) {
            if (auto self = weak.lock()) self->initSDKByLogin(byLogin);
        });
}

void ZOVCoreEntity::showInitNotice(const base::Value& reply) {
    // FIXME: the start-up notice panel (VZJHInitNoticeView: binData with the reply,
    // then show) is built with its own issue.
    record("showInitNotice", base::Json::writeCompact(reply));
}

void ZOVCoreEntity::openEnterView() {
    // FIXME: the sub-account chooser (VZJHEnterGameView) is built with its own issue.
    record("openEnterView");
}

// Login.

void ZOVCoreEntity::vzjh_lightLoginStart() {
    record("vzjh_lightLoginStart");
    if (guards_.isLogin) return;
    guards_.isLogin = true;
    auto weak = weak_from_this();
    base::Dispatch::main().after(kLoginGuardSeconds, [weak] {
        if (auto self = weak.lock()) self->guards_.isLogin = false;
    });
    // FIXME: the age-rating badge is placed here (setAgeButton) once it exists.
    platformLogin();
}

void ZOVCoreEntity::vzjh_lightLoginWithGameId(const std::string&) { vzjh_lightLoginStart(); }

void ZOVCoreEntity::platformLogin() {
    const std::string gameId = VZJHGokDataFormat::configurationText("game_id");
    const std::string privacy = VZJHGokDataFormat::configurationText("privacy");
    const std::optional<base::Value> consent = base::UserDefaults::standard().object(kServiceShowKey);
    const bool agreed = consent && consent->is_string() && consent->get<std::string>() == "1";
    if (privacy != "1" || agreed) {
        startChannelLogin();
        return;
    }
    showConsentAlert(gameId);
}

void ZOVCoreEntity::startChannelLogin() {
    base::Dispatch::main().async([] { adapter().vzjhChannel_lightLoginStart(); });
}

void ZOVCoreEntity::showConsentAlert(const std::string& gameId) {
    const std::string site = base::Settings::stringOr("platformWebURL", "");
    const std::string privacyUrl = site + base::format(kPrivacyPage, gameId, platform_id_);
    const std::string userUrl = site + base::format(kUserAgreementPage, gameId, platform_id_);
    auto alert = std::make_shared<VZUserProtocolAlerView>();
    alert->setStrContent(kConsentText);
    auto weak = weak_from_this();
    alert->showAlertSureAction(
        [weak] {
            base::UserDefaults::standard().setString(kServiceShowKey, "1");
            base::UserDefaults::standard().synchronize();
            if (auto self = weak.lock()) self->startChannelLogin();
        },
        [] { ui::Application::shared().terminate(1); },
        [privacyUrl] { ui::Application::shared().openURL(privacyUrl); },
        [userUrl] { ui::Application::shared().openURL(userUrl); });
}

void ZOVCoreEntity::vzjhChannel_LightGetChannelLoginCallBack(const base::Value& result) {
    std::string channelCode = base::describeKey(result, "channel_code");
    if (VZJHGokDataFormat::isBlankString(channelCode)) channelCode = "";
    vzjh_superLoginCallBackWithGame_id(VZJHGokDataFormat::VZJHGetGameID(), base::describeKey(result, "token"),
                                       platform_id_, base::describeKey(result, "uid"), channelCode,
                                       adapter().loginUrl());
}

void ZOVCoreEntity::vzjh_superLoginCallBackWithGame_id(const std::string& gameId, const std::string& token,
                                                       const std::string& platformId, const std::string& uid,
                                                       const std::string& channelCode, const std::string& url) {
    const base::Value params = {{"game_id", gameId},   {"token", token},
                                {"platform_id", platformId}, {"uid", uid},
                                {"channel_code", channelCode}, {"os_type", "2"}};
    auto weak = weak_from_this();
    SVZJHNetworkManager::PostWithURL(
        url, params,
        [weak](const std::optional<base::Value>& reply) {
            if (auto self = weak.lock()) self->handleLoginReply(reply);
        },
        // A login that could not be sent leaves the page without an answer; the
        // player starts it again.
        nullptr);
}

void ZOVCoreEntity::handleLoginReply(const std::optional<base::Value>& reply) {
    loginResponse_ = reply.value_or(base::Value());
    if (base::describeKey(loginResponse_, "code") != "200") {
        auto weak = weak_from_this();
        base::Dispatch::main().async([weak, message = base::describeKey(loginResponse_, "msg")] {
            if (auto self = weak.lock()) self->showLoginFailure(message);
        });
        return;
    }
    const base::Value data = member(loginResponse_, "data");
    super_user_id_ = base::describeKey(data, "super_user_id");
    // A missing or null token is no token at all, not the text "(null)".
    const base::Value token = member(data, "token");
    if (token.is_null()) return;
    const std::string tokenText = base::describe(token);
    if (base::utf16Length(tokenText) < kMinimumTokenLength) return;
    const base::Value result = {{"channel_id", platform_id_},
                                {"super_user_id", *super_user_id_},
                                {"token", tokenText},
                                {"auth", "1"},
                                {"birthday", birthday(base::Dispatch::now())}};
    auto weak = weak_from_this();
    hopToMainQueue([weak, result] {
        auto self = weak.lock();
        if (auto listener = self ? self->listener() : nullptr) listener->vzjh_LightGetChannelLoginCallBack(result);
    });
}

void ZOVCoreEntity::showLoginFailure(const std::string& message) {
    auto presenter = presentingController();
    if (!presenter) {
        base::log("ZOVCoreEntity: no window controller to present the login failure on");
        return;
    }
    auto alert = ui::AlertController::alertControllerWithTitle(std::nullopt, message);
    alert->addAction(ui::AlertAction::actionWithTitle(kCopyDeviceCodeTitle, ui::AlertAction::Style::Default,
                                                      [](ui::AlertAction&) {
                                                          ui::Pasteboard::general().setString(VZJHUUID::uuidForDevice());
                                                      }));
    alert->addAction(ui::AlertAction::actionWithTitle(kCancelTitle, ui::AlertAction::Style::Cancel, nullptr));
    presenter->presentViewController(alert, true);
}

// Logout and the other roads.

void ZOVCoreEntity::vzjhChannel_logOutCallBack(const std::string&) {
    // FIXME: the accepted role and the last order are forgotten here too once the
    // role report and the order road keep them.
    super_user_id_.reset();
    if (auto listener = this->listener()) listener->logOutCallBack("success");
    VZPropsSDK::sharedInstance().props_logout();
}

void ZOVCoreEntity::vzjh_superRoleUpdate(const std::string& roleJson) { record("vzjh_superRoleUpdate", roleJson); }

void ZOVCoreEntity::vzjh_superOrder(const std::string& orderJson) { record("vzjh_superOrder", orderJson); }

void ZOVCoreEntity::vzjh_logout() { record("vzjh_logout"); }

void ZOVCoreEntity::vzjh_openGmShop() { record("vzjh_openGmShop"); }

void ZOVCoreEntity::vzjh_openResourceStore() { record("vzjh_openResourceStore"); }

void ZOVCoreEntity::vzjh_openSuperDiscount() { record("vzjh_openSuperDiscount"); }

void ZOVCoreEntity::vzjhChannel_getUpdateRoleCallBack(const base::Value& result) {
    record("vzjhChannel_getUpdateRoleCallBack", base::Json::writeCompact(result));
}

void ZOVCoreEntity::vzjhChannel_getPaySuccessCallBack(const base::Value& result) {
    record("vzjhChannel_getPaySuccessCallBack", base::Json::writeCompact(result));
}

void ZOVCoreEntity::vzjhChannel_getPayFailCallBack(const base::Value& result) {
    record("vzjhChannel_getPayFailCallBack", base::Json::writeCompact(result));
}

void ZOVCoreEntity::props_order(const std::string& orderJson) { vzjh_superOrder(orderJson); }

void ZOVCoreEntity::props_rechargeCallBack(const std::string&) {
    if (auto listener = this->listener()) listener->rechargeCallBack("openChargeView");
}

// Application events.

bool ZOVCoreEntity::openURL(const std::string& url, const base::Value& options) {
    record("openURL:options", url);
    return adapter().openURL(url, options);
}

bool ZOVCoreEntity::openURL(const std::string& url, const std::string& sourceApplication,
                            const base::Value& annotation) {
    record("openURL:sourceApplication:annotation", url);
    return adapter().openURL(url, sourceApplication, annotation);
}

bool ZOVCoreEntity::handleOpenURL(const std::string& url) {
    record("handleOpenURL", url);
    return adapter().handleOpenURL(url);
}

void ZOVCoreEntity::applicationWillResignActive() {
    record("applicationWillResignActive");
    adapter().applicationWillResignActive();
}

void ZOVCoreEntity::applicationDidEnterBackground() {
    record("applicationDidEnterBackground");
    adapter().applicationDidEnterBackground();
}

void ZOVCoreEntity::applicationWillEnterForeground() {
    record("applicationWillEnterForeground");
    adapter().applicationWillEnterForeground();
}

void ZOVCoreEntity::applicationDidBecomeActive() {
    record("applicationDidBecomeActive");
    adapter().applicationDidBecomeActive();
}

void ZOVCoreEntity::applicationWillTerminate() {
    record("applicationWillTerminate");
    adapter().applicationWillTerminate();
}

unsigned ZOVCoreEntity::supportedInterfaceOrientationsForWindow(const ui::Window* window) {
    record("supportedInterfaceOrientationsForWindow");
    return adapter().supportedInterfaceOrientationsForWindow(window);
}

void ZOVCoreEntity::didRegisterForRemoteNotifications(const std::string& deviceToken) {
    record("didRegisterForRemoteNotifications", deviceToken);
    adapter().didRegisterForRemoteNotifications(deviceToken);
}

void ZOVCoreEntity::didFailToRegisterForRemoteNotifications(const std::string& error) {
    record("didFailToRegisterForRemoteNotifications", error);
    adapter().didFailToRegisterForRemoteNotifications(error);
}

void ZOVCoreEntity::didReceiveRemoteNotification(const base::Value& userInfo) {
    record("didReceiveRemoteNotification", base::Json::writeCompact(userInfo));
    adapter().didReceiveRemoteNotification(userInfo);
}
