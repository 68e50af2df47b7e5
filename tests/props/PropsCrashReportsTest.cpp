/*
 * Checks what a caught error turns into on the wire, using the fake loader's record of requests in
 * place of a server. The fixture writes the signing key into the settings, and the tests then send
 * reports or build forms without sending, and compare fields, signature and request count. The
 * loader keeps answered requests in its list, so the counts are running totals within one test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "platform/base/Md5.h"
#include "props/sdk/PropsCrashReports.h"
#include "tests/props/support/PropsTest.h"
#include "tests/props/support/PropsSignedForms.h"

class PropsCrashReportsTest : public testsupport::PropsTest {
protected:
    void SetUp() override {
        PropsTest::SetUp();
        writeSettings({{"gameServiceSignKey", testsupport::kPropsSignKey}});
    }
    // Counts by exact address over the loader's whole list, answered or not, so the number never
    // falls during a test. Each comparison adds 0 or 1.
    size_t crashRequests() {
        size_t count = 0;
        for (const net::Request& request : loader().requests())
            count += request.url == std::string(kGameServiceUrl) + "/crash/index";
        return count;
    }
    VZJSuperRoleModel role_ = testsupport::signedRequestRole();
};

TEST_F(PropsCrashReportsTest, NothingIsReportedBeforeARoleGivesThePlatform) {
    PropsCrashReports::report("1\n2\narray index 3 beyond bounds\n()", 8, VZJSuperRoleModel());
    drain();
    EXPECT_EQ(crashRequests(), 0u);
}

TEST_F(PropsCrashReportsTest, AReportIsOneSignedRequestMadeAtOnce) {
    PropsCrashReports::report("1\n2\narray index 3 beyond bounds\n()", 8, role_);
    // Read before any drain(), so the request has to leave inside report() itself.
    ASSERT_EQ(crashRequests(), 1u);
    const base::Value form = testsupport::decodedForm(loader().lastRequest());
    std::vector<std::string> keys;
    for (const auto& [key, value] : form.items()) keys.push_back(key);
    // Compared as an ordered list: a field that is added, missing or moved fails here.
    EXPECT_EQ(keys, (std::vector<std::string>{"osType", "osVersion", "cpu", "deviceName", "time", "channelId", "gameId",
                                              "crashLog", "HardwareInformation", "crashType", "sign"}));
    // The kind 8 passed above is added to 200.
    EXPECT_EQ(form["crashType"], "208");
    EXPECT_EQ(form["channelId"], "256");
    EXPECT_EQ(form["crashLog"], "1\n2\narray index 3 beyond bounds\n()");
    // The time and system version come from the sent form, so the digest is rebuilt from what was
    // really sent.
    EXPECT_EQ(form["sign"], base::Md5::hex("21001256" + form["time"].get<std::string>() +
                                           form["osVersion"].get<std::string>() + testsupport::kPropsSignKey));
    loader().respondJson({{"code", 200}, {"msg", "ok"}});
    drain();
    EXPECT_EQ(crashRequests(), 1u);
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
        // The kind is no part of the signed text, so only this clock step keeps the four signs
        // apart.
        advance(1);
    }
    EXPECT_EQ(signs.size(), 4u);
}

TEST_F(PropsCrashReportsTest, EachCatchIsOneRequestAndNothingIsStoredOrSentAgain) {
    // Offline: every report fails, and each later catch still makes one request only.
    for (int i = 0; i < 20; ++i) {
        PropsCrashReports::report("offline " + std::to_string(i), 8, role_);
        loader().timeOut();
        drain();
        EXPECT_EQ(crashRequests(), static_cast<size_t>(i + 1));
    }
    // Refused reports are not sent again either.
    PropsCrashReports::report("refused", 2, role_);
    loader().respondJson({{"code", 500}, {"msg", "busy"}});
    drain();
    PropsCrashReports::report("next", 4, role_);
    drain();
    // 20 timed out, one refused and one still unanswered make 22.
    ASSERT_EQ(crashRequests(), 22u);
    EXPECT_EQ(testsupport::decodedForm(loader().lastRequest())["crashLog"], "next");
    // Nothing of the reports is kept in the data folder.
    std::error_code missing;
    // With the error code given, a data folder that does not exist yields an empty walk instead of
    // an exception.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(tempDir() / "data", missing)) {
        EXPECT_EQ(entry.path().filename().string().find("Crash"), std::string::npos) << entry.path();
    }
}
