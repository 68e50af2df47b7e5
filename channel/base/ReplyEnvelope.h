#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Value.h"

// Reading the channel server's reply envelopes: the letter envelope (status "z",
// one-letter keys), the code envelope ("code", "msg", "data") and the account
// envelope ("a", "b", "c"). A reply may be missing (a body that did not decode) or
// not a dictionary; every reading then gives the missing value, so a missing status
// reads 0, which is a refusal.
class ReplyEnvelope {
public:
    // The failure blocks of the login and pay APIs: the message, never empty (the
    // server's text or the API's own), and where given the status as it came (its
    // text form; none when the reply has none) or "501" when the request itself
    // failed.
    using MessageFailure = std::function<void(const std::string& message)>;
    using MessageCodeFailure =
        std::function<void(const std::string& message, const std::optional<std::string>& code)>;

    static constexpr char kLetterStatus[] = "z";
    static constexpr char kCodeStatus[] = "code";
    static constexpr char kAccountStatus[] = "a";
    // The code of a request that failed in transport.
    static constexpr char kRequestFailedCode[] = "501";
    // What a refusal says that gives no message of its own.
    static constexpr char kServerError[] = "服务器错误";

    // The value under key; nullptr when the reply or the key is missing.
    static const base::Value* field(const std::optional<base::Value>& reply, std::string_view key);
    // The status read as an integer from a number or a numeral text (0 when missing).
    static int32_t status(const std::optional<base::Value>& reply, std::string_view key);
    // status() == 1.
    static bool succeeded(const std::optional<base::Value>& reply, std::string_view key);
    // The status's text form is exactly "1" (the queries that compare it as text).
    static bool succeededAsText(const std::optional<base::Value>& reply, std::string_view key);
    // The text form of a scalar under key (a number its decimal text); no value for
    // a missing key, null or a container.
    static std::optional<std::string> text(const base::Value* reply, std::string_view key);
    static std::optional<std::string> text(const std::optional<base::Value>& reply, std::string_view key);
    // The message under key when it says something: its text form when it is not
    // blank; none for a missing, null, blank or container value (a reply that did
    // not decode too).
    static std::optional<std::string> message(const std::optional<base::Value>& reply, std::string_view key);
    // What the player hears of a refusal: message(), or kServerError when it gives
    // none.
    static std::string refusalText(const std::optional<base::Value>& reply, std::string_view key);
    // The same rule for a message already read: itself, or kServerError when it is
    // missing or blank. A failure never reaches the player or the game as nothing.
    static std::string refusalText(const std::optional<std::string>& message);
    // A flag as the platform reads a number's or a text's truth ("1", 1, true, "yes").
    static bool flag(const base::Value& reply, std::string_view key);
};
