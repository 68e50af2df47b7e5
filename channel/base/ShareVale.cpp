/*
 * Answers who is playing and where the SDK runs from three places: members of the instance filled
 * on first use, the user defaults and the secure store. Plain login texts pass through readText
 * and writeText; the password and the login token pass through readSecret and writeSecret, which
 * also clear away plain copies. A configuration setter replaces whatever a getter has kept, so it
 * wins whether it is called before or after the first read.
 */
#include "channel/base/ShareVale.h"

#include <filesystem>
#include <memory>
#include <vector>

#include "channel/base/ChannelStrings.h"
#include "channel/base/JVKeyChain.h"
#include "platform/base/Bundle.h"
#include "platform/base/Device.h"
#include "platform/base/Json.h"
#include "platform/base/Log.h"
#include "platform/base/MainThread.h"
#include "platform/base/Plist.h"
#include "platform/base/Registry.h"
#include "platform/base/Text.h"
#include "platform/base/UserDefaults.h"

namespace {

// Names of stored entries: a changed name makes the next launch miss what an earlier one stored.
// The password and token names serve in both stores, which is how readSecret finds an old plain
// copy.
constexpr char kUserNameKey[] = "JV_username";
constexpr char kPassWordKey[] = "JV_pwd";
constexpr char kSidKey[] = "JV_sid";
constexpr char kIsRzKey[] = "JV_isRz";
constexpr char kSubUserNameKey[] = "JV_subUserName";
constexpr char kLoginTokenKey[] = "JV_loginToken";
constexpr char kNoticeIdKey[] = "JV_noticeId";
constexpr char kLoginStyleKey[] = "JV_LoginStyle";
constexpr char kIsNotAutoLoginKey[] = "JV_isNotAutoLogin";

constexpr char kChannelFolder[] = "JVAppInfo/Channel";
constexpr char kPhoneType[] = "3";

base::UserDefaults& defaults() { return base::UserDefaults::standard(); }

std::optional<std::string> readText(const char* key) { return defaults().string(key); }

// No value removes the key, so the next read gives no value; an empty text is stored as an empty
// text.
void writeText(const char* key, const std::optional<std::string>& value) {
    if (value) defaults().setString(key, *value);
    else defaults().remove(key);
    defaults().synchronize();
}

// A secret of the login state. The secure store holds it; a plain copy in the user
// defaults (left by an older version) is moved there once and then removed, and is
// only kept when the move fails, so that nothing is lost.
std::optional<std::string> readSecret(const char* key) {
    std::optional<std::string> stored = JVKeyChain::load(key);
    std::optional<std::string> plain = defaults().string(key);
    if (!plain) return stored;
    // When both stores hold a value, the secure one wins: with "a" in the secure store and "b" in
    // the user defaults, "a" is returned and "b" is removed.
    if (!stored) {
        if (!JVKeyChain::save(key, *plain)) {
            base::logf("ShareVale: %@ could not be moved into the secure store", key);
            // Returning before the removal below keeps the plain copy, so the next read tries the
            // move again.
            return plain;
        }
        stored = plain;
    }
    defaults().remove(key);
    defaults().synchronize();
    return stored;
}

void writeSecret(const char* key, const std::optional<std::string>& value) {
    if (!value) JVKeyChain::deleteKeyData(key);
    else if (!JVKeyChain::save(key, *value)) base::logf("ShareVale: the secure store could not keep %@", key);
    // A plain copy left here would bring a deleted secret back: readSecret would find the secure
    // store empty and move the copy in again.
    if (defaults().object(key)) {
        defaults().remove(key);
        defaults().synchronize();
    }
}

}  // namespace

ShareVale& ShareVale::sharedInstance() {
    BASE_ASSERT_MAIN_THREAD();
    // The constructor is private, so std::make_shared could not call it; new inside this member
    // can.
    return base::Registry::instance<ShareVale>([] { return std::shared_ptr<ShareVale>(new ShareVale()); });
}

// Values kept in memory, the user name count among them, go with the old instance; the user
// defaults and the secure store keep theirs.
void ShareVale::distroyInstance() { base::Registry::replace<ShareVale>(nullptr); }

void ShareVale::endLogin() {
    // The flag falls first, so that code run by login_.end() already reads isLoggedIn() as false.
    loggedIn_ = false;
    login_.end();
}

std::optional<base::Value> ShareVale::getJVPlist() const {
    std::optional<std::filesystem::path> path = base::Bundle::main().pathForResource("JV", "plist");
    if (!path) return std::nullopt;
    std::optional<base::Value> list = base::Plist::read(*path);
    if (!list || !list->is_object()) return std::nullopt;
    return list;
}

// Reads the list anew on each call. The getters below keep only a text that was found, so a
// missing entry is looked up again every time.
std::optional<std::string> ShareVale::plistString(const char* key) const {
    std::optional<base::Value> list = getJVPlist();
    if (!list) return std::nullopt;
    return base::Json::text(base::find(*list, key));
}

std::optional<std::string> ShareVale::appID() {
    if (!appID_) appID_ = plistString("QELBIX_APPID");
    return appID_;
}

void ShareVale::setAppID(std::optional<std::string> value) { appID_ = std::move(value); }

std::optional<std::string> ShareVale::gameID() {
    if (!gameID_) gameID_ = plistString("QELBIX_GAMEID");
    return gameID_;
}

void ShareVale::setGameID(std::optional<std::string> value) { gameID_ = std::move(value); }

std::optional<std::string> ShareVale::computeChanelid() const {
    const base::Bundle bundle = base::Bundle::main();
    const std::vector<std::string> entries = bundle.listFolder(kChannelFolder);
    // The entry's name is itself the id. Only the first entry counts: if its name is empty, the
    // search goes on to the Info entry.
    if (!entries.empty() && !entries.front().empty()) return entries.front();
    std::optional<std::string> info = bundle.infoString("channel");
    if (info && !info->empty()) return info;
    std::optional<std::string> agent = plistString("QELBIX_AGENT");
    if (!agent) return std::nullopt;
    // An entry " ab 12\n" becomes "ab12"; tabs and carriage returns stay. An entry of blanks alone
    // gives an empty text, which counts as found and is kept.
    return base::replaceAll(base::replaceAll(*agent, " ", ""), "\n", "");
}

std::optional<std::string> ShareVale::chanelid() {
    if (!chanelid_) chanelid_ = computeChanelid();
    return chanelid_;
}

void ShareVale::setChanelid(std::optional<std::string> value) { chanelid_ = std::move(value); }

std::string ShareVale::phoneType() {
    if (!phoneType_) phoneType_ = kPhoneType;
    return *phoneType_;
}

void ShareVale::setPhoneType(std::string value) { phoneType_ = std::move(value); }

std::string ShareVale::version() {
    if (!version_) version_ = base::Device::current().systemVersion;
    return *version_;
}

void ShareVale::setVersion(std::string value) { version_ = std::move(value); }

std::string ShareVale::idfaStr() {
    if (!idfaStr_) {
        // The choice is made once for the instance: a later change of the tracking setting does
        // not alter the kept text.
        const base::DeviceInfo device = base::Device::current();
        idfaStr_ = device.advertisingTrackingEnabled ? device.advertisingId : ChannelStrings::createUUID();
    }
    return *idfaStr_;
}

void ShareVale::setIdfaStr(std::string value) { idfaStr_ = std::move(value); }

std::optional<std::string> ShareVale::userName() const { return readText(kUserNameKey); }
void ShareVale::setUserName(const std::optional<std::string>& value) {
    // Counts each write, also one that repeats the same name or removes it, so that comparing
    // counts shows a write which comparing names would miss.
    ++userNameWrites_;
    writeText(kUserNameKey, value);
}
// Although const, this getter and loginToken can change both stores through the move in
// readSecret.
std::optional<std::string> ShareVale::passWord() const { return readSecret(kPassWordKey); }
void ShareVale::setPassWord(const std::optional<std::string>& value) { writeSecret(kPassWordKey, value); }
std::optional<std::string> ShareVale::sid() const { return readText(kSidKey); }
void ShareVale::setSid(const std::optional<std::string>& value) { writeText(kSidKey, value); }
std::optional<std::string> ShareVale::isRz() const { return readText(kIsRzKey); }
void ShareVale::setIsRz(const std::optional<std::string>& value) { writeText(kIsRzKey, value); }
std::optional<std::string> ShareVale::subUserName() const { return readText(kSubUserNameKey); }
void ShareVale::setSubUserName(const std::optional<std::string>& value) { writeText(kSubUserNameKey, value); }
std::optional<std::string> ShareVale::loginToken() const { return readSecret(kLoginTokenKey); }
void ShareVale::setLoginToken(const std::optional<std::string>& value) { writeSecret(kLoginTokenKey, value); }
std::optional<std::string> ShareVale::noticeId() const { return readText(kNoticeIdKey); }
void ShareVale::setNoticeId(const std::optional<std::string>& value) { writeText(kNoticeIdKey, value); }

uint32_t ShareVale::loginStyle() const { return static_cast<uint32_t>(defaults().int32(kLoginStyleKey)); }

void ShareVale::setLoginStyle(uint32_t value) {
    defaults().setInteger(kLoginStyleKey, value);
    defaults().synchronize();
}

bool ShareVale::isNotAutoLogin() const { return defaults().boolean(kIsNotAutoLoginKey); }

void ShareVale::setIsNotAutoLogin(bool value) {
    defaults().setBool(kIsNotAutoLoginKey, value);
    defaults().synchronize();
}
