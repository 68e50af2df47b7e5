#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/CoreState.h"
#include "platform/base/Value.h"

class VZUserProtocolAlerView;

// The core's login road. A login from the page is guarded for 3 s, passes the
// consent step (the consent alert when the configuration's privacy is "1" and the
// player has not agreed yet; one alert at a time), opens the channel login through
// the channel adapter and exchanges the channel's credentials at "/login/index" for
// the platform's user id and token, which reach the listener as the login result.
// An exchange that fails shows why in the login failure alert; one whose reply
// comes after a logout changes nothing. Main queue only.
class CoreLogin : public std::enable_shared_from_this<CoreLogin> {
public:
    static constexpr double kLoginGuardSeconds = 3;
    static constexpr size_t kMinimumTokenLength = 6;
    static constexpr char kServiceShowKey[] = "kVZJHServiceShow";
    static constexpr char kCopyDeviceCodeTitle[] = "复制设备码";
    static constexpr char kCancelTitle[] = "取消";
    // The explanatory text of the consent alert.
    static const char* const kConsentText;

    explicit CoreLogin(std::shared_ptr<CoreState> state) : state_(std::move(state)) {}

    // The login result's birthday for the moment time: the local calendar date 19
    // years, 2 months and 1 day earlier, as "yyyy-MM-dd" (the calendar year).
    static std::string birthday(double time);

    // Starts a login unless one started less than 3 s ago; the age-rating badge
    // shows from then until the role report.
    void start();
    // The channel login succeeded: the exchange at the adapter's login address.
    void channelLoginSucceeded(const base::Value& result);
    // Posts the login request (game_id, token, platform_id, uid, channel_code,
    // os_type "2") to url. A "200" reply with a user id (a text that is not blank,
    // or a number) and a token text of at least 6 characters reaches the listener
    // as the login result. The login failure alert, which offers to copy the
    // device code, is the one message of a failure: the server's message for any
    // other code ("400" too), "服务器错误" for a reply without one (or no JSON at
    // all) and for a missing or unusable user id or token, and the client's text
    // for a request that could not be sent. The page hears nothing of a failure:
    // it has no login failure call.
    void exchange(const std::string& gameId, const std::string& token, const std::string& platformId,
                  const std::string& uid, const std::string& channelCode, const std::string& url);

    // Hands the login result of the state's platform user id and token (auth "1",
    // the birthday of today) to the listener from a later turn of the main queue,
    // after a hop through the global queue; nothing when the login ends meanwhile.
    static void deliverLoginResult(const std::shared_ptr<CoreState>& state, const std::string& token);

private:
    // The consent step: the channel login at once, or after the consent alert.
    void platformLogin();
    // Starts the channel login from a later turn of the main queue.
    void startChannelLogin();
    void showConsentAlert(const std::string& gameId);
    // A "200" reply: the login result to the listener; another code: the alert.
    void handleLoginReply(const CoreLoginMark& login, const std::optional<base::Value>& reply);
    // Shows the login failure alert from a later turn of the main queue, unless the
    // login has ended by then.
    void failLater(const CoreLoginMark& login, const std::string& message);
    void showLoginFailure(const std::string& message);

    std::shared_ptr<CoreState> state_;
    // The consent alert while it is open: a login start meanwhile shows no second one.
    std::weak_ptr<VZUserProtocolAlerView> consentAlert_;
};
