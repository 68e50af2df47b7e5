/*
 * Builds and signs the forms of props requests, posts them and sorts the replies. longForm and
 * shortForm both fill the common fields through buildForm and then finish with addRandomAndSign.
 * send posts a finished form and uses isAccepted to choose between the accepted and refused
 * callbacks; the text helpers turn a refused reply into the message that showFailure puts on the
 * overlay.
 */
#include "props/core/PropsSignedRequest.h"

#include "platform/base/Settings.h"
#include "props/core/PropsOverlay.h"
#include "props/core/VZJHDataFormat.h"
#include "props/core/VZJHNetworkManager.h"
#include "props/core/ZYRSafe.h"

namespace {

// Used for the sign only: an absent field still holds its place there as "(null)", while put
// leaves the same field out of the form.
std::string textOf(const std::optional<std::string>& field) { return field.value_or("(null)"); }

void put(base::Value& form, const char* key, const std::optional<std::string>& value) {
    if (value) form[key] = *value;
}

// The fields both forms share, in the order of the long form; menu_id and good_id
// only when given.
base::Value buildForm(const VZJSuperRoleModel& role, const std::string& gameId,
                      const std::optional<std::pair<std::string_view, std::string_view>>& operation,
                      std::string_view remarks) {
    base::Value form = base::Value::object();
    form["game_id"] = gameId;
    put(form, "role_id", role.superrole_id);
    put(form, "role_name", role.role_name);
    put(form, "server_id", role.service_id);
    if (operation) {
        form["menu_id"] = std::string(operation->first);
        form["good_id"] = std::string(operation->second);
    }
    put(form, "platform_id", role.platform_id);
    put(form, "super_user_id", role.super_user_id);
    put(form, "player_id", role.role_id);
    form["remarks"] = std::string(remarks);
    return form;
}

}  // namespace

// The random stored in the form is the very one the sign is made with, so the two must be set
// together. fields is an ordered list, and its order differs from the order in which buildForm
// fills the form.
void PropsSignedRequest::addRandomAndSign(base::Value& form, const std::vector<std::string>& fields) {
    const std::string random = VZJHDataFormat::VZJHMD5GetRandomStr();
    form["random"] = random;
    form["sign"] = VZJHDataFormat::signWithFields(fields, random, signKey());
}

std::string PropsSignedRequest::signKey() { return base::Settings::stringOr("gameServiceSignKey", ""); }

base::Value PropsSignedRequest::longForm(const VZJSuperRoleModel& role, std::string_view menuId,
                                         std::string_view goodId, std::string_view remarks) {
    const std::string gameId = VZJHDataFormat::VZJHGetGameID();
    base::Value form = buildForm(role, gameId, std::make_pair(menuId, goodId), remarks);
    // For menu "7", good "12" and a role without super_user_id, the list starts "7", "12", the
    // platform id, "(null)". gameId is the same value that went into the form.
    addRandomAndSign(form, {std::string(menuId), std::string(goodId), textOf(role.platform_id),
                            textOf(role.super_user_id), textOf(role.superrole_id), textOf(role.role_id),
                            textOf(role.service_id), gameId, std::string(remarks)});
    return form;
}

// The same as longForm without the menu and good ids, which are missing from both the form and the
// sign.
base::Value PropsSignedRequest::shortForm(const VZJSuperRoleModel& role, std::string_view remarks) {
    const std::string gameId = VZJHDataFormat::VZJHGetGameID();
    base::Value form = buildForm(role, gameId, std::nullopt, remarks);
    addRandomAndSign(form, {textOf(role.platform_id), textOf(role.super_user_id), textOf(role.superrole_id),
                            textOf(role.role_id), textOf(role.service_id), gameId, std::string(remarks)});
    return form;
}

std::string PropsSignedRequest::url(std::string_view path) {
    return base::Settings::stringOr("gameServiceBaseURL", "") + std::string(path);
}

bool PropsSignedRequest::isAccepted(const base::Value& reply) {
    return reply.is_object() && base::describeKey(reply, "code") == "200";
}

void PropsSignedRequest::showMessage(const base::Value& reply) { showFailure(refusalText(reply)); }

std::optional<std::string> PropsSignedRequest::refusalText(const base::Value& reply) {
    // No value means that nothing is to be shown: showFailure ignores it, so a reply with code 400
    // brings up no message from here.
    if (base::describeKey(reply, "code") == "400") return std::nullopt;
    return replyText(reply);
}

std::string PropsSignedRequest::replyText(const base::Value& reply) {
    const base::Value* msg = base::find(reply, "msg");
    // A missing, null or empty msg ends in kServerError, so the text returned for a reply is not
    // left blank by the server.
    const std::string text = msg && !msg->is_null() ? base::describe(*msg) : std::string();
    return text.empty() ? std::string(kServerError) : text;
}

void PropsSignedRequest::showFailure(const std::optional<std::string>& message) {
    // The overlay moves its work to the main queue itself.
    if (message) propsMessageOverlay().showError(message->empty() ? kServerError : *message);
}

std::vector<Items> PropsSignedRequest::rewardList(const base::Value& reply) {
    std::vector<Items> prizes;
    const base::Value data = ZYRSafe::zyr_safeDictionaryForKeyPath(reply, "data");
    for (const base::Value& entry : ZYRSafe::zyr_safeMutableArrayAllKey(data, "list"))
        prizes.push_back(Items::fromJson(entry));
    return prizes;
}

// Each callback may be empty and is then skipped. refused gets replies that arrived without code
// 200, failure gets the network manager's error text.
void PropsSignedRequest::send(std::string_view path, const base::Value& form, Reply accepted, Reply refused,
                              Failure failure) {
    VZJHNetworkManager::PostWithURL(
        url(path), form,
        [accepted = std::move(accepted), refused = std::move(refused)](const std::optional<base::Value>& reply) {
            // A reply without a value becomes a null value, which isAccepted turns down because it
            // is no object, so it reaches refused and not failure.
            const base::Value object = reply.value_or(base::Value());
            if (isAccepted(object)) {
                if (accepted) accepted(object);
            } else if (refused) {
                refused(object);
            }
        },
        [failure = std::move(failure)](const std::optional<std::string>& message) {
            if (failure) failure(message);
        });
}
