#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Value.h"
#include "platform/net/Response.h"

namespace ui {
class MessageOverlay;
}

// The wire behaviour that the aggregation core's client (SVZJHNetworkManager) and
// the props SDK's client (VZJHNetworkManager) share: a GET with a query, a form POST
// and an encrypted JSON POST, each with a 3 s timeout and never retried. A reply
// that arrived reaches success with its parsed JSON (no value when the body is not
// JSON or longer than a reply may be, net::Request::kMaxReplyBytes), whatever its
// HTTP status; the JSON is read where the loader receives the reply, off the main
// queue; failure runs only when no reply arrived, with
// the error text of showErrorInfoWithStatusCode (no value for 401). A POST reply
// whose code is "400" first shows its msg in the side's message overlay. A side
// with a loading overlay hooks it into its Profile. A request whose answer is no
// longer wanted when it comes (its Profile says so) reaches no block and shows no
// message; its loading overlay still goes.
//
// GET completions run on the main queue, POST completions on the URL loader's
// queue. The two clients differ only in their Profile.
class HttpClientEngine {
public:
    using Success = std::function<void(const std::optional<base::Value>& reply)>;
    using Failure = std::function<void(const std::optional<std::string>& message)>;

    // How a GET's address arrives: Plain is escaped with the URL-query set before it
    // is sent; Encoded (its parts percent-encoded by the caller already) is sent as
    // it stands, so that nothing is escaped twice.
    enum class Address { Plain, Encoded };

    static constexpr double kTimeout = 3;
    static constexpr char kSdkVersion[] = "2.3.3";

    // key=value pairs joined by "&" in the dictionary's order, each key and each
    // value ("%@" text) percent-encoded as a form value, so that no value can add
    // pairs of its own. Anything but a non-empty dictionary gives "".
    static std::string dealWithParam(const base::Value& params);
    // The message for a failed request's code (an HTTP status, or one of the
    // URL-loading error codes); no value for 401.
    static std::optional<std::string> showErrorInfoWithStatusCode(int code);
    // Base64 of the text's UTF-8 bytes encrypted with 3DES (CBC, PKCS#7) under the
    // cipherKey (first 24 bytes) and cipherIV (8 bytes) settings; no value when the
    // settings are missing or the wrong size.
    static std::optional<std::string> doEncryptStr(std::string_view text);

protected:
    // A side's loading overlay: shown as a request starts when shownFor(address,
    // isGet) says so (the address of a GET includes its query), dismissed as that
    // request ends; a request that did not show it never dismisses it. Without show,
    // no overlay.
    struct LoadingHook {
        std::function<bool(std::string_view address, bool isGet)> shownFor;
        std::function<void()> show;
        std::function<void()> dismiss;
    };

    // What one side puts into its requests. The header values are asked for only
    // by requests that carry the common headers; a missing one is left out.
    struct Profile {
        std::function<std::optional<std::string>()> platformId;
        std::function<std::optional<std::string>()> devicesInfo;
        ui::MessageOverlay* messageOverlay = nullptr;  // shows the msg of a "400" reply
        LoadingHook loading;
        // Asked as the answer comes: false drops it. None: every answer is wanted.
        std::function<bool()> answerWanted;
        bool prettyEncryptedJson = false;  // the encrypted body's JSON: pretty or compact
    };

    // params null: no query at all.
    static void get(const Profile& profile, const std::string& url, const base::Value& params, Success success,
                    Failure failure, Address address = Address::Plain);
    static void post(const Profile& profile, const std::string& url, const base::Value& params, Success success,
                     Failure failure);
    // params null: an empty object.
    static void cryptPost(const Profile& profile, const std::string& url, const base::Value& params, Success success,
                          Failure failure);

private:
    static bool showsLoading(const Profile& profile, std::string_view address, bool isGet);
    // shown: whether the request showed the loading overlay.
    static void finishPost(const Profile& profile, bool shown, const net::Response& response, const Success& success,
                           const Failure& failure);
};
