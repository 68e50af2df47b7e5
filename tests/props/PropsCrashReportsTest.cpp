#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "platform/base/AppData.h"
#include "platform/base/Files.h"
#include "platform/base/Md5.h"
#include "props/core/PropsCrashReports.h"
#include "tests/props/support/PropsTest.h"
#include "tests/props/support/PropsSignedForms.h"
#include "tests/support/NoFileAccessOverride.h"

class PropsCrashReportsTest : public testsupport::PropsTest {
protected:
    void SetUp() override {
        PropsTest::SetUp();
        writeSettings({{"gameServiceSignKey", testsupport::kPropsSignKey}});
    }
    static PropsCrashReports& reports() { return PropsCrashReports::shared(); }
    size_t crashRequests() {
        size_t count = 0;
        for (const net::Request& request : loader().requests())
            count += request.url == std::string(kGameServiceUrl) + "/crash/index";
        return count;
    }
    VZJSuperRoleModel role_ = testsupport::signedRequestRole();
};

TEST_F(PropsCrashReportsTest, NothingIsReportedBeforeARoleGivesThePlatform) {
    reports().report("1\n2\narray index 3 beyond bounds\n()", 8, VZJSuperRoleModel());
    drain();
    EXPECT_TRUE(reports().pending().empty());
    EXPECT_EQ(crashRequests(), 0u);
}

TEST_F(PropsCrashReportsTest, AReportIsSignedByItsTimeAndRemovedOnceAccepted) {
    reports().report("1\n2\narray index 3 beyond bounds\n()", 8, role_);
    ASSERT_EQ(reports().pending().size(), 1u);  // stored before it is sent
    ASSERT_EQ(crashRequests(), 1u);
    const base::Value form = testsupport::decodedForm(loader().lastRequest());
    std::vector<std::string> keys;
    for (const auto& [key, value] : form.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"osType", "osVersion", "cpu", "deviceName", "time", "channelId", "gameId",
                                              "crashLog", "HardwareInformation", "crashType", "sign"}));
    EXPECT_EQ(form["crashType"], "208");
    EXPECT_EQ(form["channelId"], "256");
    EXPECT_EQ(form["crashLog"], "1\n2\narray index 3 beyond bounds\n()");
    EXPECT_EQ(form["sign"], base::Md5::hex("21001256" + form["time"].get<std::string>() +
                                           form["osVersion"].get<std::string>() + testsupport::kPropsSignKey));
    loader().respondJson({{"code", 200}, {"msg", "ok"}});
    drain();
    EXPECT_TRUE(reports().pending().empty());
}

TEST_F(PropsCrashReportsTest, KindsBecomeTheirReportTypesAndTimeChangesTheSign) {
    struct Case {
        long kind;
        const char* type;
    };
    std::set<std::string> signs;
    for (const Case& c : {Case{2, "202"}, Case{4, "204"}, Case{128, "328"}, Case{256, "456"}}) {
        const base::Value form = PropsCrashReports::reportForm("m", c.kind, role_);
        EXPECT_EQ(form["crashType"], c.type);
        EXPECT_FALSE(form.contains("random"));
        signs.insert(form["sign"].get<std::string>());
        advance(1);
    }
    EXPECT_EQ(signs.size(), 4u);
}

TEST_F(PropsCrashReportsTest, AReportThatCouldNotBeUploadedIsKeptAndGoesOutWithTheNext) {
    reports().report("first", 8, role_);
    loader().timeOut();
    drain();
    reports().report("refused", 2, role_);
    // The first goes out again with the second.
    ASSERT_EQ(crashRequests(), 3u);
    loader().respondJson({{"code", 500}, {"msg", "busy"}});
    loader().respondJson({{"code", 500}, {"msg", "busy"}});
    drain();
    ASSERT_EQ(reports().pending().size(), 2u);
    EXPECT_EQ(reports().pending()[0]["crashLog"], "first");

    reports().sendPending();
    reports().sendPending();  // nothing is sent twice while it is on its way
    ASSERT_EQ(crashRequests(), 5u);
    loader().respondJson({{"code", "200"}});
    loader().respondJson({{"code", 200}});
    drain();
    EXPECT_TRUE(reports().pending().empty());
}

// A store that is there but cannot be read keeps its reports: no new report is
// written over it. A store that is not a list of reports is moved aside.
TEST_F(PropsCrashReportsTest, AnUnreadableStoreIsLeftAloneAndADamagedOneMovedAside) {
    const std::filesystem::path store = base::AppData::library() / PropsCrashReports::kStoreFile;
    const std::string kept = R"([{"id":"kept","form":{"crashLog":"kept"}}])";
    ASSERT_TRUE(base::Files::writeAtomically(store, kept, 0));
    {
        testsupport::NoFileAccessOverride asAUser;
        reports().report("a catch", 8, role_);
        drain();
        EXPECT_TRUE(reports().pending().empty());
    }
    EXPECT_EQ(base::Files::readFile(store), kept);
    EXPECT_EQ(crashRequests(), 0u);

    ASSERT_TRUE(base::Files::writeAtomically(store, "[{\"id\": damaged"));
    reports().report("a catch", 8, role_);
    EXPECT_EQ(base::Files::readFile(store.string() + ".damaged"), "[{\"id\": damaged");
    EXPECT_EQ(reports().pending().size(), 1u);
}
