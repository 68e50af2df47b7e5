/*
 * Sends the two form requests and reduces their replies to the caller's blocks by comparing the
 * reply's code, as text, with "200". Neither method keeps anything in the object, so calls do not
 * affect one another; what a reply needs travels in its block.
 */
#include "core/SVZJHTool.h"

#include "core/CoreFailure.h"
#include "core/CoreOverlay.h"
#include "core/SVZJHNetworkManager.h"
#include "core/VZJHGokDataFormat.h"

namespace {

// The code of a reply, as text; "(null)" for a body that was no JSON object.
std::string codeOf(const std::optional<base::Value>& reply) {
    return reply ? base::describeKey(*reply, "code") : "(null)";
}

}  // namespace

void SVZJHTool::vzSetNoticeViewWithPlatform_ID(const std::string& platformId, NoticeSuccess success,
                                               Failure failure) {
    const base::Value params = {
        {"platform_id", platformId}, {"game_id", VZJHGokDataFormat::VZJHGetGameID()}, {"os_type", "2"}};
    SVZJHNetworkManager::PostWithURL(
        SVZJHNetworkManager::aggregationURL("/init"), params,
        [success = std::move(success)](const std::optional<base::Value>& reply) {
            // The code is tested first, since the dereference relies on it.
            if (codeOf(reply) == "200" && success) success(*reply);
        },
        std::move(failure));
}

void SVZJHTool::vzjh_canEnterGameWithServiceID(const std::string& serviceId, const std::string& serviceName,
                                               const std::string& userId, const CoreLoginMark& login,
                                               EnterSuccess success, Failure failure) {
    const base::Value params = {{"game_id", VZJHGokDataFormat::VZJHGetGameID()},
                                {"super_user_id", userId},
                                {"service_id", serviceId},
                                {"service_name", serviceName}};
    // ShownByCaller because the reply block shows every refusal itself, "400" included. failure is
    // copied into that block and passed again for transport failures; moving it in either place
    // could leave the other empty.
    SVZJHNetworkManager::PostWithURL(
        SVZJHNetworkManager::aggregationURL("/login/enter"), params, login, SVZJHNetworkManager::Refusal::ShownByCaller,
        [success = std::move(success), failure](const std::optional<base::Value>& reply) {
            if (codeOf(reply) == "200") {
                if (success) success("1");
                return;
            }
            // The overlay moves its work to the main queue itself.
            coreMessageOverlay().showError(CoreFailure::refusalText(reply));
            // "0" lets the caller tell a refusal, whose message is already on screen, from a
            // transport failure, whose text it receives here instead.
            if (failure) failure("0");
        },
        failure);
}
