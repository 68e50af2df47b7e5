#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/base/Value.h"
#include "sdkkit/LoginLife.h"

// The channel SDK's one store of who is playing and where the SDK runs: the
// configuration of JV.plist and the application, device facts, and the login
// state. Every channel screen and request builder reads it. A text that was never
// set reads as no value; requests then leave its key out.
//
// Where each value lives:
// - configuration and device facts (appID, gameID, chanelid, phoneType, version,
//   idfaStr): read on first use, then kept in memory; a setter replaces the kept
//   value;
// - persisted login state: the user defaults, read on every access and written at
//   once, so that the next launch logs in again with the stored account; except the
//   two secrets, the password ("JV_pwd") and the login token ("JV_loginToken"),
//   which live in the secure store under those names. A plain value that an older
//   version left in the user defaults is moved into the secure store the first time
//   it is read, and removed from the user defaults;
// - the rest of the login state: memory only, lost with the process.
//
// Shared for the whole process; used on the main queue only.
class ShareVale {
public:
    static ShareVale& sharedInstance();
    // Drops the shared instance; the next sharedInstance() makes a new one that reads
    // configuration afresh (what a new process sees). References to the old one
    // become invalid.
    static void distroyInstance();

    // The configuration list JV.plist of the main bundle, read on every call; no
    // value when it is missing or not a dictionary.
    std::optional<base::Value> getJVPlist() const;

    // Configuration and device facts.
    std::optional<std::string> appID();                 // "QELBIX_APPID" of JV.plist
    void setAppID(std::optional<std::string> value);
    std::optional<std::string> gameID();                // "QELBIX_GAMEID" of JV.plist
    void setGameID(std::optional<std::string> value);
    // The channel id: the first entry of the bundle folder "JVAppInfo/Channel"; else
    // the Info entry "channel" when it is a non-empty text; else "QELBIX_AGENT" of
    // JV.plist with every blank and line feed removed.
    std::optional<std::string> chanelid();
    void setChanelid(std::optional<std::string> value);
    // The device-kind code of this platform, "3".
    std::string phoneType();
    void setPhoneType(std::string value);
    // The operating system's version text.
    std::string version();
    void setVersion(std::string value);
    // The advertising identifier when advertising tracking is enabled, else the
    // channel device id kept in the secure store (ChannelStrings::createUUID).
    std::string idfaStr();
    void setIdfaStr(std::string value);

    // Persisted login state.
    std::optional<std::string> userName() const;        // "JV_username"
    void setUserName(const std::optional<std::string>& value);
    // How often the user name was written since the instance was made: an answer to
    // an earlier request tells by it whether a later login stored its name since.
    uint64_t userNameWrites() const { return userNameWrites_; }
    std::optional<std::string> passWord() const;        // secure store "JV_pwd"
    void setPassWord(const std::optional<std::string>& value);
    std::optional<std::string> sid() const;             // "JV_sid"
    void setSid(const std::optional<std::string>& value);
    std::optional<std::string> isRz() const;            // "JV_isRz"
    void setIsRz(const std::optional<std::string>& value);
    std::optional<std::string> subUserName() const;     // "JV_subUserName"
    void setSubUserName(const std::optional<std::string>& value);
    std::optional<std::string> loginToken() const;      // secure store "JV_loginToken"
    void setLoginToken(const std::optional<std::string>& value);
    std::optional<std::string> noticeId() const;        // "JV_noticeId"
    void setNoticeId(const std::optional<std::string>& value);
    // 1 after a login, 2 after the game's logout; 0 when missing. "JV_LoginStyle".
    uint32_t loginStyle() const;
    void setLoginStyle(uint32_t value);
    // The player switched automatic login off; false when missing. "JV_isNotAutoLogin".
    bool isNotAutoLogin() const;
    void setIsNotAutoLogin(bool value);

    // Memory-only login state.
    const std::optional<std::string>& iosWapBoxUrl() const { return iosWapBoxUrl_; }
    void setIosWapBoxUrl(std::optional<std::string> value) { iosWapBoxUrl_ = std::move(value); }
    // The chosen sub-account's id, as the text of the number the server gave.
    const std::optional<std::string>& xiaohao_id() const { return xiaohao_id_; }
    void setXiaohao_id(std::optional<std::string> value) { xiaohao_id_ = std::move(value); }
    const std::optional<std::string>& xiaohao_nickName() const { return xiaohao_nickName_; }
    void setXiaohao_nickName(std::optional<std::string> value) { xiaohao_nickName_ = std::move(value); }
    bool isHideSuspend() const { return isHideSuspend_; }
    void setIsHideSuspend(bool value) { isHideSuspend_ = value; }

    // The channel login of this process: every request of the channel's transports
    // carries its mark, and what the login shows keeps its closing there (the pay
    // centre with its pages and notice, the account centre, the login window, the
    // play-time upload). It is one from the channel server's acceptance of a login
    // (beginLogin) to its end (endLogin): the game's logout, the account centre's
    // logout, or a login window opened for the next login while it is in place.
    LoginLife& login() { return login_; }
    bool isLoggedIn() const { return loggedIn_; }
    void beginLogin() { loggedIn_ = true; }
    // The one end of the channel's login: every request sent so far reaches no block
    // when it is answered, the login's end listener (the core, through the SDK
    // entry) ends its own login with it, and every screen of the login closes,
    // without a report to the game.
    void endLogin();

private:
    ShareVale() = default;

    // The JV.plist value of key as a text.
    std::optional<std::string> plistString(const char* key) const;
    std::optional<std::string> computeChanelid() const;

    std::optional<std::string> appID_;
    std::optional<std::string> gameID_;
    std::optional<std::string> chanelid_;
    std::optional<std::string> phoneType_;
    std::optional<std::string> version_;
    std::optional<std::string> idfaStr_;

    std::optional<std::string> iosWapBoxUrl_;
    std::optional<std::string> xiaohao_id_;
    std::optional<std::string> xiaohao_nickName_;
    bool isHideSuspend_ = false;
    uint64_t userNameWrites_ = 0;
    LoginLife login_;
    bool loggedIn_ = false;
};
