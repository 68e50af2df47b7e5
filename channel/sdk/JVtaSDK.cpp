/*
 * Forwards each call to the login, pay, return-address or start-up code and adapts the answers on
 * their way back. The login, role and pay blocks may be empty, so each is tested before it is run,
 * and code texts become numbers through codeValue. No state is kept here: the login lives in
 * ShareVale and the update address in VEVuzInitUtil. didFinishLaunching starts the check whose
 * result loadLoginViewResultSuccess consults.
 */
#include "channel/sdk/JVtaSDK.h"

#include <cerrno>
#include <cstdlib>

#include "channel/base/JVLoginAPI.h"
#include "channel/base/ShareVale.h"
#include "channel/login/HVJHelperBtn.h"
#include "channel/login/JVLoginVC.h"
#include "channel/pay/JVPayVC.h"
#include "channel/sdk/JVReturnAddress.h"
#include "channel/sdk/VEVuzInitUtil.h"
#include "platform/base/Bundle.h"
#include "platform/base/Text.h"
#include "platform/ui/ViewController.h"

namespace {

constexpr char kUpdateRequired[] = "SDK需要更新";
constexpr long kUpdateRequiredCode = -10;

// A code text read as an integer; a text that does not read as one is 0.
long codeValue(const std::string& text) {
    // strtol sets errno on overflow but does not clear it, so an old ERANGE would otherwise make a
    // good number read as 0.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // "-9" gives -9. "12a" gives 0 because reading stops at the "a", an empty text gives 0 because
    // nothing was read, and a number too large for long gives 0 instead of the limit strtol
    // returns. A result of 0 therefore does not tell a real "0" from an unreadable text.
    return end == text.c_str() || *end != '\0' || errno == ERANGE ? 0 : value;
}

std::optional<std::string> sourceOf(const base::Value& options) {
    const base::Value* source = base::find(options, "sourceApplication");
    // A missing or non-text entry becomes no source at all, which JVReturnAddress refuses for both
    // kinds of address.
    return source && source->is_string() ? std::optional<std::string>(source->get<std::string>()) : std::nullopt;
}

}  // namespace

void JVtaSDK::setLoginEndListener(std::function<void()> listener) {
    ShareVale::sharedInstance().login().setEndListener(std::move(listener));
}

void JVtaSDK::didFinishLaunching() { VEVuzInitUtil::sharedInstance().initDidFinishLaunchingWithOptions(); }

void JVtaSDK::loadLoginViewResultSuccess(LoginSuccess success, LoginFailure failed) {
    VEVuzInitUtil& init = VEVuzInitUtil::sharedInstance();
    // False until the start-up check has brought an address; up to then the login window opens as
    // usual.
    if (init.updateRequired()) {
        if (failed) failed(kUpdateRequiredCode, kUpdateRequired);
        init.showAlterView();
        return;
    }
    JVLoginVC::loadAlterLoginVCResultSuccess(
        [success](const std::string& loginTime, const std::string& userName, const std::string& sign,
                  const std::string& rzStatus) {
            if (success) success(loginTime, userName, sign, rzStatus);
        },
        [failed](const std::string& message, const std::string& code) {
            // The login window gives the message first and the code as text, while the caller's
            // block takes the number first.
            if (failed) failed(codeValue(code), message);
        });
}

void JVtaSDK::SetUserInfoDataWithRoleId(const std::string& roleId, const std::string& roleName,
                                        const std::string& roleLevel, const std::string& zoneId,
                                        const std::string& zoneName, const std::string& attach, RoleBlock block) {
    // Without a login the channel would report the role as the account stored last.
    if (!ShareVale::sharedInstance().isLoggedIn()) {
        if (block) block(0);
        return;
    }
    // attach is not among the checked fields: it may be empty and is sent as "ext". The first
    // empty field answers 2 before anything is sent.
    for (const std::string* field : {&roleId, &roleName, &roleLevel, &zoneId, &zoneName}) {
        if (field->empty()) {
            if (block) block(2);
            return;
        }
    }
    const base::Value info = {{"roleId", roleId}, {"roleName", roleName}, {"roleLevel", roleLevel},
                              {"zoneId", zoneId}, {"zoneName", zoneName}, {"ext", attach}};
    JVLoginAPI::SetRoleInfoWithInfoDic(
        info,
        [block] {
            if (block) block(1);
        },
        [block](const std::optional<std::string>&) {
            // The error text is dropped, so the caller sees the same 0 as when no login is in
            // place.
            if (block) block(0);
        });
}

void JVtaSDK::loadToPayVCWithroleid(const std::string& roleid, const std::string& money, const std::string& serverid,
                                    const std::string& productName, const std::string& productDesc,
                                    const std::string& attach, PaySuccess success, PayFailure faild) {
    // The order of arguments differs from this method's own: serverid comes before money, and
    // attach before the product texts. All are strings, so the compiler would not notice two of
    // them swapped.
    JVPayVC::loadToPayVCWithroleid(
        roleid, serverid, money, attach, productName, productDesc,
        [success](const std::string& message, const std::string& amount) {
            if (success) success(message, amount);
        },
        [faild](const std::string& message, const std::string& code, const std::string& amount) {
            if (faild) faild(message, codeValue(code), amount);
        });
}

void JVtaSDK::LoginOut() {
    // The login's screens close and its answers still on the way reach nothing,
    // before the channel server hears of the logout.
    ShareVale::sharedInstance().endLogin();
    HVJHelperBtn::hide();
    HVJHelperBtn::shared()->stopTimer();
    JVLoginAPI::LonginOutSendToService();
    ShareVale::sharedInstance().setLoginStyle(2);
}

void JVtaSDK::handleOpenURL(const std::string& url) { JVReturnAddress::handle(url, std::nullopt); }

void JVtaSDK::openURL(const std::string& url, const std::string& sourceApplication, const base::Value&) {
    // Whether the address was taken is not passed on to the caller.
    JVReturnAddress::handle(url, sourceApplication);
}

void JVtaSDK::openURL(const std::string& url, const base::Value& options) {
    JVReturnAddress::handle(url, sourceOf(options));
}

unsigned JVtaSDK::supportedInterfaceOrientationsForWindow(const ui::Window*) {
    // Kept in a local because entries points into it and is read through the loop.
    const base::Value info = base::Bundle::main().infoDictionary();
    const base::Value* entries = base::find(info, "UISupportedInterfaceOrientations");
    bool portrait = false;
    bool landscape = false;
    if (entries && entries->is_array()) {
        for (const base::Value& entry : *entries) {
            if (!entry.is_string()) continue;
            const std::string& text = entry.get_ref<const std::string&>();
            // Matching by part of the name lets "UIInterfaceOrientationPortraitUpsideDown" count
            // as portrait, and either "UIInterfaceOrientationLandscapeLeft" or its right-hand twin
            // as landscape.
            portrait = portrait || base::contains(text, "Portrait");
            landscape = landscape || base::contains(text, "Left") || base::contains(text, "Right");
        }
    }
    if (portrait && landscape) return ui::kOrientationMaskPortrait | ui::kOrientationMaskLandscape;
    if (portrait) return ui::kOrientationMaskPortrait;
    // Reached with landscape entries alone and also when no entry was recognised.
    return ui::kOrientationMaskLandscape;
}
