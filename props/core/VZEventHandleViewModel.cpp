/*
 * Sends the turntables' draws and prize claims. Each public method builds a signed long form and
 * passes it to draw or claim, which differ only in how they treat an accepted reply: draw hands
 * over the parsed prizes, claim shows a success message and hands over the whole reply. Refusals
 * and transport failures end in the same failure block.
 */
#include "props/core/VZEventHandleViewModel.h"

#include "props/core/PropsOverlay.h"

namespace {

using Request = PropsSignedRequest;

// The prizes of an accepted draw; a refusal's text to failure.
void draw(const std::string& path, const base::Value& form, VZEventHandleViewModel::ItemsBlock success,
          VZEventHandleViewModel::Failure failure) {
    // success is used once and moves into its block; failure is needed twice, for refusals and for
    // transport errors, so the refusal block takes a copy.
    Request::send(
        path, form,
        [success = std::move(success)](const base::Value& reply) {
            if (success) success(Request::rewardList(reply));
        },
        [failure](const base::Value& reply) {
            // refusalText gives no text for a "400" refusal, whose msg the client has already
            // shown. A caller must therefore read an absent text as a failure already reported,
            // not as a success.
            if (failure) failure(Request::refusalText(reply));
        },
        failure);
}

// A claim that tells the player it worked; a refusal's text to failure.
void claim(const std::string& path, const base::Value& form, VZEventHandleViewModel::ValueBlock success,
           VZEventHandleViewModel::Failure failure) {
    Request::send(
        path, form,
        [success = std::move(success)](const base::Value& reply) {
            // The message does not depend on the success block, so the player sees it even when
            // the caller passes an empty one.
            propsMessageOverlay().showError("领取成功");
            if (success) success(reply);
        },
        [failure](const base::Value& reply) {
            if (failure) failure(Request::refusalText(reply));
        },
        failure);
}

}  // namespace

void VZEventHandleViewModel::getpropWelfareWithMenuID(const std::string& menuId, const std::string& TurnTime,
                                                      const VZJSuperRoleModel& role, const std::string& Url,
                                                      ItemsBlock success, Failure failure) {
    // The turn count travels as remarks and good_id is fixed at "1"; a TurnTime of "10" is signed
    // and sent as remarks "10".
    draw(Url, Request::longForm(role, menuId, "1", TurnTime), std::move(success), std::move(failure));
}

void VZEventHandleViewModel::getpropBugWelfareWithMenuID(const std::string& menuId, const VZJSuperRoleModel& role,
                                                         ItemsBlock success, Failure failure) {
    // Both good_id and remarks are the fixed "1", so this draw takes no turn count from the
    // caller.
    draw("/getprop/bug", Request::longForm(role, menuId, "1", "1"), std::move(success), std::move(failure));
}

void VZEventHandleViewModel::getsuperpropWelfareWithMID(const std::string& MID, const VZJSuperRoleModel& role,
                                                        ValueBlock success, Failure failure) {
    claim("/getprop/superprop", Request::longForm(role, "13", "1", MID), std::move(success), std::move(failure));
}

void VZEventHandleViewModel::getpropBugsnumWithID(const std::string& ID, const VZJSuperRoleModel& role,
                                                  ValueBlock success, Failure failure) {
    claim("/getprop/bugsnum", Request::longForm(role, "15", ID, "1"), std::move(success), std::move(failure));
}
