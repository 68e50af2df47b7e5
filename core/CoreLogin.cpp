/*
 * Takes a login from the page's request to the result the listener receives. The start guard and
 * the consent check lead to the channel adapter, whose credentials come back and are posted to the
 * login address. The reply then either begins the login in the shared state and is delivered to
 * the listener, or ends in the failure alert. A login mark goes along with the work and is asked
 * again when a later turn of the main queue picks it up, because the login may have ended in
 * between. Blocks that call back into this object hold it weakly.
 */
#include "core/CoreLogin.h"

#include "core/CoreFailure.h"
#include "core/MainQueueHop.h"
#include "core/SVZJHNetworkManager.h"
#include "core/VZJHGokDataFormat.h"
#include "core/VZJHUUID.h"
#include "core/VZUserProtocolAlerView.h"
#include "core/libVZJHLightChannel.h"
#include "platform/base/Dates.h"
#include "platform/base/Dispatch.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/base/Settings.h"
#include "platform/base/Text.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/AlertAction.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/Window.h"

namespace {

// Both pages take their placeholders in the same order, game id first and platform id second, and
// showConsentAlert passes them that way.
constexpr char kPrivacyPage[] = "/gamePrivacy/index.html?gameId=%@&platformId=%@&type=privacy";
constexpr char kUserAgreementPage[] = "/gamePrivacy/index.html?gameId=%@&platformId=%@&type=user";

// The controller that presents the core's alerts: the root of the application
// delegate's window, else of the key window.
std::shared_ptr<ui::ViewController> presentingController() {
    std::shared_ptr<ui::Window> window;
    // A delegate without a window counts like no delegate: the key window is tried next. The
    // result is null when neither window exists or the one found has no root controller.
    if (auto delegate = ui::Application::shared().delegate()) window = delegate->window();
    if (!window) window = ui::Window::keyWindow();
    return window ? window->rootViewController() : nullptr;
}

}  // namespace

const char* const CoreLogin::kConsentText =
    "感谢您信任并选择本游戏。\n"
    "我们非常重视您的个人信息和隐私保护。为了更好地保障您的个人权益，在使用我们的服务前，"
    "请务必审慎阅读充分理解《用户服务协议》和《用户隐私政策》的各条款。\n"
    "如您已详细阅读并接受全部条款，请点击“同意”开始使用我们的服务。";

std::string CoreLogin::birthday(double time) {
    // For a moment on 2024-03-15 local time the steps give 2005-03-15, then 2005-01-15, then
    // 2005-01-14, so the text is "2005-01-14".
    return base::formatLocalDate(base::addComponents(time, -19, -2, -1), "yyyy-MM-dd");
}

void CoreLogin::start() {
    // The guard sits in the shared state and falls by time alone, whatever becomes of the login. A
    // start while it is up returns without telling the listener.
    if (state_->guards.isLogin) return;
    state_->guards.isLogin = true;
    auto weak = weak_from_this();
    base::Dispatch::main().after(kLoginGuardSeconds, [weak] {
        if (auto self = weak.lock()) self->state_->guards.isLogin = false;
    });
    if (state_->periphery) state_->periphery->setAgeButton(state_->platform_id);
    platformLogin();
}

void CoreLogin::platformLogin() {
    const std::string gameId = VZJHGokDataFormat::configurationText("game_id");
    const std::string privacy = VZJHGokDataFormat::configurationText("privacy");
    const std::optional<base::Value> consent = base::UserDefaults::standard().object(kServiceShowKey);
    // Only a stored string "1" counts as agreement; a missing entry or a value of another type
    // does not. The type test comes first so that get is called on a string alone.
    const bool agreed = consent && consent->is_string() && consent->get<std::string>() == "1";
    // Any privacy value but "1", an empty one included, skips the consent step even for a player
    // who has never agreed.
    if (privacy != "1" || agreed) {
        startChannelLogin();
        return;
    }
    // The open alert starts the channel login once agreed: a second would start it twice.
    if (auto open = consentAlert_.lock(); open && open->superview()) return;
    showConsentAlert(gameId);
}

void CoreLogin::startChannelLogin() {
    base::Dispatch::main().async([] { libVZJHLightChannel::sharedInstance().vzjhChannel_lightLoginStart(); });
}

void CoreLogin::showConsentAlert(const std::string& gameId) {
    const std::string site = base::Settings::stringOr("platformWebURL", "");
    const std::string privacyUrl = site + base::format(kPrivacyPage, gameId, state_->platform_id);
    const std::string userUrl = site + base::format(kUserAgreementPage, gameId, state_->platform_id);
    auto alert = std::make_shared<VZUserProtocolAlerView>();
    consentAlert_ = alert;
    alert->setStrContent(kConsentText);
    auto weak = weak_from_this();
    // The four blocks are, in order, agreeing, refusing, and opening the privacy and the user
    // agreement page. Agreement is stored before the login starts, so it holds for later starts
    // even if this login fails. Refusing ends the application.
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

void CoreLogin::channelLoginSucceeded(const base::Value& result) {
    std::string channelCode = base::describeKey(result, "channel_code");
    // A blank channel code is sent as an empty text, so the request carries the channel_code key
    // either way.
    if (VZJHGokDataFormat::isBlankString(channelCode)) channelCode = "";
    exchange(VZJHGokDataFormat::VZJHGetGameID(), base::describeKey(result, "token"), state_->platform_id,
             base::describeKey(result, "uid"), channelCode, libVZJHLightChannel::sharedInstance().loginUrl());
}

void CoreLogin::exchange(const std::string& gameId, const std::string& token, const std::string& platformId,
                         const std::string& uid, const std::string& channelCode, const std::string& url) {
    const base::Value params = {{"game_id", gameId},   {"token", token},
                                {"platform_id", platformId}, {"uid", uid},
                                {"channel_code", channelCode}, {"os_type", "2"}};
    auto weak = weak_from_this();
    // A logout while the exchange runs ends it: its answer would log the account
    // that left back in. The alert is the one place a refusal is told.
    const CoreLoginMark login = state_->loginMark();
    // ShownByCaller leaves the telling of a refusal to the two blocks below, which both end in
    // failLater.
    SVZJHNetworkManager::PostWithURL(
        url, params, login, SVZJHNetworkManager::Refusal::ShownByCaller,
        [weak, login](const std::optional<base::Value>& reply) {
            if (auto self = weak.lock()) self->handleLoginReply(login, reply);
        },
        [weak, login](const std::optional<std::string>& message) {
            if (auto self = weak.lock()) self->failLater(login, CoreFailure::transportText(message));
        });
}

void CoreLogin::handleLoginReply(const CoreLoginMark& login, const std::optional<base::Value>& reply) {
    base::Value& response = state_->loginResponse;
    // The state's loginResponse is replaced before the code is looked at, so a refused reply
    // overwrites the former one too. With no reply it becomes an empty value, which has no code
    // and takes the failure path.
    response = reply.value_or(base::Value());
    if (base::describeKey(response, "code") != "200") {
        failLater(login, CoreFailure::refusalText(reply));
        return;
    }
    const base::Value data = CoreState::member(response, "data");
    // Without a user id there is no login to give the page; the core keeps the
    // one it had rather than a "(null)".
    const std::optional<std::string> user = CoreState::textOf(data, "super_user_id");
    if (!user) {
        failLater(login, CoreFailure::kServerError);
        return;
    }
    // The login begins before the token is judged, so a reply with a good user id and a bad token
    // still leaves that user in the state, although the listener gets no result.
    state_->beginLogin(*user);
    // A token that is missing, null or no text at all is no token.
    const base::Value token = CoreState::member(data, "token");
    const std::string tokenText = token.is_string() ? token.get<std::string>() : "";
    // The length is counted in UTF-16 units: "abcde" gives 5 and fails, "abcdef" gives 6 and
    // passes, and a character outside the basic plane counts as 2. A missing token has become ""
    // and fails with 0.
    if (base::utf16Length(tokenText) < kMinimumTokenLength) {
        // The mark is taken afresh, because beginLogin may have ended the login the exchange was
        // sent under; with the old mark failLater could then drop the alert.
        failLater(state_->loginMark(), CoreFailure::kServerError);
        return;
    }
    deliverLoginResult(state_, tokenText);
}

void CoreLogin::failLater(const CoreLoginMark& login, const std::string& message) {
    auto weak = weak_from_this();
    base::Dispatch::main().async([weak, login, message] {
        auto self = weak.lock();
        // After a logout the failure of the login that ended is no news to anyone.
        if (self && !login.ended()) self->showLoginFailure(message);
    });
}

void CoreLogin::deliverLoginResult(const std::shared_ptr<CoreState>& state, const std::string& token) {
    // The result is put together now and copied into the block, so what the listener gets does not
    // depend on changes to the state during the hop. The mark is taken at the same moment and ties
    // the result to this login.
    const base::Value result = {{"channel_id", state->platform_id},
                                {"super_user_id", state->super_user_id.value_or("")},
                                {"token", token},
                                {"auth", "1"},
                                {"birthday", birthday(base::Dispatch::now())}};
    hopToMainQueue([state = std::weak_ptr<CoreState>(state), login = state->loginMark(), result] {
        auto shared = state.lock();
        // A logout while the result was on its way ended this login.
        if (!shared || login.ended()) return;
        if (auto listener = shared->listener.lock()) listener->vzjh_LightGetChannelLoginCallBack(result);
    });
}

void CoreLogin::showLoginFailure(const std::string& message) {
    auto presenter = presentingController();
    // Without a controller the message goes no further than this log entry, which does not contain
    // it.
    if (!presenter) {
        base::log("ZOVCoreEntity: no window controller to present the login failure on");
        return;
    }
    // The alert has no title; the failure text is its message.
    auto alert = ui::AlertController::alertControllerWithTitle(std::nullopt, message);
    alert->addAction(ui::AlertAction::actionWithTitle(kCopyDeviceCodeTitle, ui::AlertAction::Style::Default,
                                                      [](ui::AlertAction&) {
                                                          // The device code is read when the button is tapped,
                                                          // not when the alert is built.
                                                          ui::Pasteboard::general().setString(VZJHUUID::uuidForDevice());
                                                      }));
    alert->addAction(ui::AlertAction::actionWithTitle(kCancelTitle, ui::AlertAction::Style::Cancel, nullptr));
    presenter->presentViewController(alert, true);
}
