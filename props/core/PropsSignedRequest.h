#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Value.h"
#include "props/core/Items.h"
#include "sdkkit/VZJSuperRoleModel.h"

// The one kind of request behind every claim, draw, sign-in, exchange and order of
// the props pages: a form POST to the game-service server with the role's identity,
// three operation fields, five random digits and an MD5 sign over them and the
// props sign key (the gameServiceSignKey setting). The sign takes the raw field
// texts in the role model's order, while the form sends superrole_id as role_id,
// role_id as player_id and service_id as server_id. Stateless; the forms are built
// on the calling queue, replies handled on the URL loader's queue.
class PropsSignedRequest {
public:
    // The reply object as it came (null when the body was not JSON).
    using Reply = std::function<void(const base::Value& reply)>;
    // A transport failure's error text (none for 401).
    using Failure = std::function<void(const std::optional<std::string>& message)>;

    // game_id, role_id, role_name, server_id, menu_id, good_id, platform_id,
    // super_user_id, player_id, remarks, random, sign. Role fields the model lacks
    // are left out of the form and signed as "(null)".
    static base::Value longForm(const VZJSuperRoleModel& role, std::string_view menuId, std::string_view goodId,
                                std::string_view remarks);
    // The same without menu_id and good_id (the coin-shop requests).
    static base::Value shortForm(const VZJSuperRoleModel& role, std::string_view remarks);

    // Adds five random digits and the MD5 sign over fields followed by them, with the
    // props sign key (the gameServiceSignKey setting), to form as "random" and "sign".
    static void addRandomAndSign(base::Value& form, const std::vector<std::string>& fields);
    // The props sign key.
    static std::string signKey();

    // The game-service server's base address (the gameServiceBaseURL setting)
    // followed directly by path.
    static std::string url(std::string_view path);
    // Whether the reply is an object whose code reads "200" (a number or a text).
    static bool isAccepted(const base::Value& reply);
    // What a refusal tells the player (refusalText), in the error style of the
    // props message overlay.
    static void showMessage(const base::Value& reply);
    // What a player is told of a reply that was not accepted: nothing for a "400"
    // refusal, whose msg the client has shown already; else the reply's msg, or
    // kServerError when it has none (a body that is no reply among them).
    static std::optional<std::string> refusalText(const base::Value& reply);
    // The reply's msg, or kServerError when it has none (a body that is no reply
    // among them): what a refusal the client has not shown tells the player.
    static std::string replyText(const base::Value& reply);
    static constexpr char kServerError[] = "服务器错误";
    // A failed request's text in the error style of the props message overlay:
    // nothing for none (the client has told the player already), kServerError for
    // an empty text.
    static void showFailure(const std::optional<std::string>& message);
    // The prizes of a reward reply: the objects of data.list as items.
    static std::vector<Items> rewardList(const base::Value& reply);

    // POSTs the form to the path: an accepted reply goes to accepted, any other to
    // refused, a transport failure to failure. Empty blocks are not called, so an
    // empty failure drops transport failures.
    static void send(std::string_view path, const base::Value& form, Reply accepted, Reply refused, Failure failure);
};
