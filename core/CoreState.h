#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/CoreLoginMark.h"
#include "core/CorePeriphery.h"
#include "core/PropsSDK.h"
#include "core/SVZDetectParam.h"
#include "core/SVZJHTool.h"
#include "core/VZJHGokDataFormat.h"
#include "core/ZOVCoreEntityDelegate.h"
#include "platform/base/Value.h"

namespace ui {
class Window;
}

// The state the core's roads share, owned by ZOVCoreEntity. Main queue only.
struct CoreState {
    // The re-entry guards: each is set when its operation is accepted and cleared by
    // a main-queue block after its delay (login 3 s, role report and order 1 s, store
    // openers 2 s).
    struct Guards {
        bool isLogin = false;
        bool isRoleReport = false;
        bool isPayData = false;
        bool isOpenGiftProps = false;
        bool isOpenHallProps = false;
        bool isOpenDiscountProps = false;
    };

    std::weak_ptr<ZOVCoreEntityDelegate> listener;
    // The platform id given by the channel adapter at launch ("" before).
    std::string platform_id;
    // The platform user id of the last accepted login (set by beginLogin); none
    // before and after its end.
    std::optional<std::string> super_user_id;
    // The last "/login/index" reply, whatever its code (null before any).
    base::Value loginResponse;
    // The role of the last accepted role report, with the platform's role id; none
    // before one and after the login's end. Every order takes its role fields.
    std::optional<VZJSuperRoleModel> roleModel;
    // The last "/role/index" reply, whatever its code (null before any).
    base::Value rolesurperdic;
    // The role and order checks.
    SVZDetectParam detect;
    // The start-up and can-enter requests.
    SVZJHTool tool;
    Guards guards;
    // The test-pay pass mark: set by the chooser's "pay Success" (platform id "1"),
    // cleared by the next accepted order and by the page logout.
    bool isTestSuccess = false;
    // The test-pay chooser's window while it shows.
    std::shared_ptr<ui::Window> keyWindow;
    // Installed by the app's entry (tests: fakes); none: the core goes on without.
    std::shared_ptr<PropsSDK> props;
    std::shared_ptr<CorePeriphery> periphery;

    // The mark of the current login, which every request sent on its behalf carries.
    CoreLoginMark loginMark() const { return login_.mark(); }
    // close takes a sheet or window of the current login (owner) off the screen when
    // the login ends.
    void closeAtLoginEnd(std::weak_ptr<const void> owner, std::function<void()> close) {
        login_.closeAtEnd(std::move(owner), std::move(close));
    }
    // A login of user is accepted: user becomes the platform user id. Another
    // player's login in place of one that has not ended (the sub-account entry,
    // which has no channel login) ends the one before as a logout does, the props
    // SDK told, but the page, which asked for the new login, is not.
    void beginLogin(const std::string& user);
    // The one end of the core's login, whichever layer starts it (the page's
    // logout, any end of the channel's login, another player's login): every mark
    // made under it has ended from now on, the user, the role and every web-pay
    // sheet and test-pay chooser of the login go, and the props SDK logs out, all
    // in this call. alsoEnding runs inside the end before the props SDK is told:
    // the page's logout ends the channel's login there, whose end, heard back while
    // this one runs, is this same end.
    void endLogin(const std::function<void()>& alsoEnding = nullptr);

    // The member key of a reply object; null when the reply or the member is missing.
    static base::Value member(const base::Value& object, std::string_view key) {
        const base::Value* found = base::find(object, key);
        return found ? *found : base::Value();
    }
    // The member key of a reply object as text, where it must be one (an id, a
    // message): a text that is not blank, or a number; none for anything else
    // (missing, null, blank, true or false, an object, an array), so that nothing
    // reads "(null)", "<null>" or an object's description.
    static std::optional<std::string> textOf(const base::Value& object, std::string_view key) {
        const base::Value* value = base::find(object, key);
        if (!value || !(value->is_string() || value->is_number()) || VZJHGokDataFormat::isBlankString(value)) {
            return std::nullopt;
        }
        return base::describe(*value);
    }

private:
    LoginLife login_;
    bool ending_ = false;  // set while endLogin runs
};
