#include "core/CoreRoleReport.h"

#include "core/MainQueueHop.h"
#include "core/SVZJHNetworkManager.h"
#include "core/VZJHChannelRoleInfo.h"
#include "core/VZJHGokDataFormat.h"
#include "core/libVZJHLightChannel.h"
#include "platform/base/Dispatch.h"

namespace {

constexpr char kRolePath[] = "/role/index";

std::string text(const std::optional<std::string>& value) { return value.value_or(""); }

}  // namespace

void CoreRoleReport::vzjh_superRoleUpdate(const std::string& roleJson) {
    // The age-rating badge goes at every report, before anything else.
    if (state_->periphery) state_->periphery->removeAgeButton();
    if (state_->guards.isRoleReport) return;
    state_->guards.isRoleReport = true;
    std::weak_ptr<CoreState> weakState = state_;
    base::Dispatch::main().after(kRoleGuardSeconds, [weakState] {
        if (auto state = weakState.lock()) state->guards.isRoleReport = false;
    });

    VZJSuperRoleModel role = VZJSuperRoleModel::fromJsonText(roleJson).value_or(VZJSuperRoleModel());
    role.super_user_id = state_->super_user_id;
    role.game_id = VZJHGokDataFormat::VZJHGetGameID();
    role.platform_id = state_->platform_id;
    if (state_->detect.vz_detectContainsEmptyString(role)) return;
    state_->detect.vz_handleRoleParam(role);

    const std::string random = VZJHGokDataFormat::VZJHMD5GetRandomStr();
    const std::string sign =
        VZJHGokDataFormat::signWithFields({text(role.super_user_id), text(role.game_id), text(role.service_id)},
                                          random, SVZJHNetworkManager::aggregationSignKey());
    const base::Value params = {{"super_user_id", text(role.super_user_id)},
                                {"game_id", text(role.game_id)},
                                {"service_id", text(role.service_id)},
                                {"service_name", text(role.service_name)},
                                {"role_id", text(role.role_id)},
                                {"role_name", text(role.role_name)},
                                {"role_level", text(role.role_level)},
                                {"power_value", text(role.power_value)},
                                {"describe", text(role.describe)},
                                {"money", text(role.money)},
                                {"experience", text(role.experience)},
                                {"random", random},
                                {"sign", sign},
                                {"os_type", "2"}};
    auto weak = weak_from_this();
    const unsigned report = ++reports_;
    // The role of a login that has ended would become the role of the next one's
    // orders: its reply reaches no block.
    const CoreLoginMark login = state_->loginMark();
    SVZJHNetworkManager::PostWithURL(
        SVZJHNetworkManager::aggregationURL(kRolePath), params, login, SVZJHNetworkManager::Refusal::ShownByClient,
        [weak, role, params, report, login](const std::optional<base::Value>& reply) {
            if (auto self = weak.lock()) self->handleReply(role, params, report, login, reply);
        },
        // A report that could not be sent leaves the previous role in place.
        nullptr);
}

void CoreRoleReport::handleReply(VZJSuperRoleModel role, const base::Value& params, unsigned report,
                                 const CoreLoginMark& login, const std::optional<base::Value>& reply) {
    // A role reported after this one has been accepted since: that one is in play,
    // whatever this late reply says.
    if (report < accepted_) return;
    state_->rolesurperdic = reply.value_or(base::Value());
    if (base::describeKey(state_->rolesurperdic, "code") != "200") return;
    // Without the platform's role id the role cannot be paid for nor reported.
    const base::Value data = CoreState::member(state_->rolesurperdic, "data");
    const std::optional<std::string> roleId = CoreState::textOf(data, "role_id");
    if (!roleId) return;
    role.superrole_id = roleId;
    accepted_ = report;
    state_->roleModel = role;
    if (state_->props) state_->props->props_roleUpdateWithRoleModel(role);

    VZJHChannelRoleInfo info;
    info.serviceId = text(role.service_id);
    info.serviceName = text(role.service_name);
    info.roleId = text(role.superrole_id);
    info.roleName = text(role.role_name);
    info.roleLevel = text(role.role_level);
    info.powerValue = text(role.power_value);
    info.params = params;
    info.responseObject = state_->loginResponse;
    info.login = login;
    hopToMainQueue([info] {
        // After a logout meanwhile the channel hears nothing of the role that left.
        if (!info.login.ended()) libVZJHLightChannel::sharedInstance().vzjhChannel_superRoleUpdate(info);
    });
}

void CoreRoleReport::channelConfirmed(const base::Value&) {
    std::weak_ptr<CoreState> weakState = state_;
    hopToMainQueue([weakState, login = state_->loginMark()] {
        auto state = weakState.lock();
        // The page of the next login never hears of the role of one that ended.
        if (!state || !state->roleModel || login.ended()) return;
        if (auto listener = state->listener.lock()) listener->getUpdateRoleCallBack(state->rolesurperdic);
    });
}
