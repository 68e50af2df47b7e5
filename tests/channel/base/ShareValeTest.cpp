/*
 * Exercises the login state that ShareVale keeps: where its configuration comes from, what it
 * remembers after a restart and where it puts secrets. Values are set through state() and then
 * read back, either from the same instance, from a new one after distroyInstance, or after
 * newProcess has also dropped the loaded defaults and secure store. JVKeyChain and UserDefaults
 * are read directly to see which of the two stores a value went to.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "channel/base/JVKeyChain.h"
#include "channel/base/ShareVale.h"
#include "platform/base/Device.h"
#include "platform/base/Files.h"
#include "platform/base/SecureStore.h"
#include "platform/base/UserDefaults.h"
#include "tests/channel/support/ChannelTest.h"

using base::UserDefaults;

class ShareValeTest : public testsupport::ChannelTest {
protected:
    // What a new process sees: the user defaults and the secure store read from
    // their files again, and a new login state.
    void newProcess() {
        // All three have to go. If one stayed, a value could be answered from memory, and a test
        // would pass without anything having been written to a file.
        UserDefaults::resetStandard();
        base::SecureStore::resetShared();
        ShareVale::distroyInstance();
    }

    // A null channel leaves the key out of the Info.plist, while an empty string writes the key
    // with an empty value. The lookup test needs both.
    void writeInfo(const char* channel) {
        std::string entry = channel ? std::string("<key>channel</key><string>") + channel + "</string>" : "";
        writeBundleFile("Info.plist", "<plist><dict><key>CFBundleIdentifier</key><string>com.gamehost.test</string>" +
                                          entry + "</dict></plist>");
    }
    // Whether any file of the data folder other than the secure store holds text.
    bool storedInClear(const std::string& text) {
        for (const std::string& relative : base::Files::listRecursive(tempDir() / "data")) {
            // The secure store is expected to hold the secrets, so a match there would say nothing
            // about clear text elsewhere.
            if (relative.find("securestore") != std::string::npos) continue;
            std::optional<std::string> bytes = base::Files::readFile(tempDir() / "data" / relative);
            if (bytes && bytes->find(text) != std::string::npos) return true;
        }
        return false;
    }
};

TEST_F(ShareValeTest, ChannelIdLookupOrder) {
    struct Case {
        const char* name;
        const char* folderEntry;  // a file in JVAppInfo/Channel, or none
        const char* infoChannel;  // the Info entry "channel", or none
        const char* agent;        // QELBIX_AGENT of JV.plist, or none
        std::optional<std::string> expected;
    };
    // Each source hides the ones after it: folder entry, then Info entry, then agent. Spaces and
    // line feeds are dropped from the agent even inside it, so " ag\nent7 \n" gives "agent7", but
    // a tab stays.
    const Case cases[] = {
        {"folder entry wins", "chan42", "info9", "agent7", "chan42"},
        {"Info entry next", nullptr, "info9", "agent7", "info9"},
        {"empty Info entry skipped", nullptr, "", " agent 7\n", "agent7"},
        {"agent without blanks and line feeds", nullptr, nullptr, " ag\nent7 \n", "agent7"},
        {"agent keeps tabs", nullptr, nullptr, "\tagent7", "\tagent7"},
        {"nothing configured", nullptr, nullptr, nullptr, std::nullopt},
    };
    for (const Case& c : cases) {
        // Removes what the previous case left. The Info.plist needs no removal because writeInfo
        // replaces it for each case.
        base::Files::removeItem(tempDir() / "GameHost.app" / "JVAppInfo");
        base::Files::removeItem(tempDir() / "GameHost.app" / "JV.plist");
        // The file is empty: its name is the channel id.
        if (c.folderEntry) writeBundleFile(std::string("JVAppInfo/Channel/") + c.folderEntry, "");
        writeInfo(c.infoChannel);
        if (c.agent) writeJVPlist({{"QELBIX_AGENT", c.agent}});
        // The id is kept once found, so without a new instance the second case would still answer
        // "chan42".
        ShareVale::distroyInstance();
        EXPECT_EQ(state().chanelid(), c.expected) << c.name;
    }
}

TEST_F(ShareValeTest, ChannelIdIsKeptForTheProcess) {
    writeBundleFile("JVAppInfo/Channel/first", "");
    EXPECT_EQ(state().chanelid(), "first");
    // With the folder gone, the same answer shows that the id is not looked up again.
    base::Files::removeItem(tempDir() / "GameHost.app" / "JVAppInfo");
    EXPECT_EQ(state().chanelid(), "first");
    state().setChanelid("set");
    EXPECT_EQ(state().chanelid(), "set");
    // An id that was set lives in the instance only. The new instance runs the lookup again, finds
    // no folder entry and ends at a later source, "agent7".
    ShareVale::distroyInstance();
    EXPECT_EQ(state().chanelid(), "agent7");
}

TEST_F(ShareValeTest, ConfigurationComesFromJVPlist) {
    EXPECT_EQ(state().appID(), "a200");
    EXPECT_EQ(state().gameID(), "g100");
    EXPECT_EQ(state().phoneType(), "3");
    EXPECT_EQ(state().version(), "15.0");
    // Kept once read; JV.plist itself is read on every call.
    writeJVPlist({{"QELBIX_APPID", "changed"}});
    EXPECT_EQ(state().appID(), "a200");
    EXPECT_EQ(base::describeKey(*state().getJVPlist(), "QELBIX_APPID"), "changed");

    base::Files::removeItem(tempDir() / "GameHost.app" / "JV.plist");
    // The ids read above are kept in the instance, so it must be replaced before the missing file
    // can show in them.
    ShareVale::distroyInstance();
    EXPECT_FALSE(state().getJVPlist());
    EXPECT_EQ(state().appID(), std::nullopt);
    EXPECT_EQ(state().gameID(), std::nullopt);
    // A file that cannot be parsed counts the same as no file.
    writeBundleFile("JV.plist", "not a property list");
    EXPECT_FALSE(state().getJVPlist());
}

TEST_F(ShareValeTest, WhatSurvivesANewProcess) {
    state().setUserName("demo01");
    state().setPassWord("pass1234");
    state().setSid("sid9");
    state().setIsRz("1");
    state().setSubUserName("sub1");
    state().setLoginToken("tok");
    state().setNoticeId("7");
    state().setLoginStyle(2);
    state().setIsNotAutoLogin(true);
    // The values from here on belong to the running process. After the restart they read as
    // nullopt or false, while those set above come back.
    state().setIosWapBoxUrl("http://box");
    state().setXiaohao_id("55");
    state().setXiaohao_nickName("nick");
    state().setIsHideSuspend(true);

    newProcess();
    EXPECT_EQ(state().userName(), "demo01");
    EXPECT_EQ(state().passWord(), "pass1234");
    EXPECT_EQ(state().sid(), "sid9");
    EXPECT_EQ(state().isRz(), "1");
    EXPECT_EQ(state().subUserName(), "sub1");
    EXPECT_EQ(state().loginToken(), "tok");
    EXPECT_EQ(state().noticeId(), "7");
    EXPECT_EQ(state().loginStyle(), 2u);
    EXPECT_TRUE(state().isNotAutoLogin());
    EXPECT_EQ(state().iosWapBoxUrl(), std::nullopt);
    EXPECT_EQ(state().xiaohao_id(), std::nullopt);
    EXPECT_EQ(state().xiaohao_nickName(), std::nullopt);
    EXPECT_FALSE(state().isHideSuspend());
}

TEST_F(ShareValeTest, MissingValuesReadAsNothing) {
    EXPECT_EQ(state().userName(), std::nullopt);
    EXPECT_EQ(state().passWord(), std::nullopt);
    EXPECT_EQ(state().loginToken(), std::nullopt);
    EXPECT_EQ(state().loginStyle(), 0u);
    EXPECT_FALSE(state().isNotAutoLogin());
    state().setUserName("demo01");
    // Setting nullopt removes the value, whereas an empty string is stored and read back as "".
    // Callers can tell the two apart.
    state().setUserName(std::nullopt);
    EXPECT_EQ(state().userName(), std::nullopt);
    state().setUserName(std::string());
    EXPECT_EQ(state().userName(), "");
}

TEST_F(ShareValeTest, SecretsLiveInTheSecureStoreOnly) {
    state().setUserName("demo01");
    state().setPassWord("s3cret-pass");
    state().setLoginToken("t0ken-value");
    // Both stores use the same key names, so each secret is looked for in the defaults and then in
    // the secure store.
    EXPECT_FALSE(UserDefaults::standard().object("JV_pwd"));
    EXPECT_FALSE(UserDefaults::standard().object("JV_loginToken"));
    EXPECT_EQ(JVKeyChain::load("JV_pwd"), "s3cret-pass");
    EXPECT_EQ(JVKeyChain::load("JV_loginToken"), "t0ken-value");
    EXPECT_FALSE(storedInClear("s3cret-pass"));
    EXPECT_FALSE(storedInClear("t0ken-value"));
    // The user name is the control: finding it shows that the search does see stored text, which
    // gives the two negative results above their meaning.
    EXPECT_TRUE(storedInClear("demo01"));

    state().setLoginToken(std::nullopt);
    EXPECT_EQ(state().loginToken(), std::nullopt);
    EXPECT_FALSE(JVKeyChain::load("JV_loginToken"));
}

TEST_F(ShareValeTest, PlainSecretsOfAnOlderVersionMoveIntoTheSecureStore) {
    UserDefaults::standard().setString("JV_pwd", "old-pass");
    UserDefaults::standard().setString("JV_loginToken", "old-token");
    // Starts again from the files, as an updated app would, with only the plain entries present.
    newProcess();

    EXPECT_EQ(state().passWord(), "old-pass");
    EXPECT_EQ(state().loginToken(), "old-token");
    EXPECT_FALSE(UserDefaults::standard().object("JV_pwd"));
    EXPECT_FALSE(UserDefaults::standard().object("JV_loginToken"));
    EXPECT_FALSE(storedInClear("old-pass"));
    EXPECT_FALSE(storedInClear("old-token"));

    // The plain entries are gone by now, so the values read after this restart can come only from
    // the secure store.
    newProcess();
    EXPECT_EQ(state().passWord(), "old-pass");
    EXPECT_EQ(state().loginToken(), "old-token");
}

TEST_F(ShareValeTest, SecureStoreValueWinsOverAStalePlainCopy) {
    state().setPassWord("new-pass");
    UserDefaults::standard().setString("JV_pwd", "stale-pass");
    // The read both prefers the secure value and removes the plain copy, with no restart in
    // between.
    EXPECT_EQ(state().passWord(), "new-pass");
    EXPECT_FALSE(UserDefaults::standard().object("JV_pwd"));
    // Writing a secret also clears a plain copy.
    UserDefaults::standard().setString("JV_loginToken", "stale-token");
    state().setLoginToken("fresh");
    EXPECT_FALSE(UserDefaults::standard().object("JV_loginToken"));
    EXPECT_EQ(state().loginToken(), "fresh");
}

TEST_F(ShareValeTest, DeviceIdentifier) {
    EXPECT_EQ(state().idfaStr(), kAdvertisingId);

    base::DeviceInfo device = base::Device::current();
    device.advertisingTrackingEnabled = false;
    device.advertisingId = "00000000-0000-0000-0000-000000000000";
    base::Device::install(device);
    // A new instance works out the identifier again, now with tracking switched off on the device.
    ShareVale::distroyInstance();
    const std::string stored = state().idfaStr();
    // 36 is the length of a UUID as text: 32 digits and 4 hyphens.
    EXPECT_EQ(stored.size(), 36u);
    EXPECT_NE(stored, device.advertisingId);
    EXPECT_EQ(JVKeyChain::load("com.dadevidiz.app.game"), stored);

    newProcess();
    EXPECT_EQ(state().idfaStr(), stored);

    // Deleting the stored item and restarting leaves neither a file nor memory to answer from, so
    // a different identifier has to be made.
    JVKeyChain::deleteKeyData("com.dadevidiz.app.game");
    newProcess();
    const std::string fresh = state().idfaStr();
    EXPECT_NE(fresh, stored);
    EXPECT_EQ(fresh.size(), 36u);
}
