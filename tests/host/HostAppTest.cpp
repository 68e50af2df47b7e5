// The log line of an open-URL event given on the command line: the scheme and the
// kind of the address and whether it was handled, never the account data that the
// return addresses of other applications carry.
#include <gtest/gtest.h>

#include <string>

#include "platform/host/HostApp.h"

namespace {

struct Case {
    const char* url;
    bool handled;
    const char* line;
};

const Case kCases[] = {
    {"QelBixAliPayScheme1001://QEL_QUICK&player9&SECRETPW1", false,
     "open-URL event (application address, scheme QelBixAliPayScheme1001): refused"},
    {"QelBixAliPayScheme1001://QEL_QUICK&player9&SECRETPW1", true,
     "open-URL event (application address, scheme QelBixAliPayScheme1001): delivered"},
    {"QelBixAliPayScheme1001://safepay/?%7B%22memo%22%3A%22player9%22%7D", true,
     "open-URL event (application address, scheme QelBixAliPayScheme1001): delivered"},
    {"https://player9:SECRETPW1@example.test/login?pwd=SECRETPW1", false,
     "open-URL event (web address, scheme https): refused"},
    {"player9 SECRETPW1", false, "open-URL event (not an address): refused"},
};

}  // namespace

TEST(HostAppTest, AnOpenUrlEventLogsOnlyTheSchemeTheKindAndTheOutcome) {
    for (const Case& c : kCases) {
        const std::string line = host::HostApp::openUrlEventLine(c.url, c.handled);
        EXPECT_EQ(line, c.line) << c.url;
        EXPECT_EQ(line.find("player9"), std::string::npos) << c.url;
        EXPECT_EQ(line.find("SECRETPW1"), std::string::npos) << c.url;
    }
}

// An address the command line refuses is named by its fault only: what main prints
// holds no part of it, as the return addresses of other applications carry
// account names and passwords.
TEST(HostAppTest, ARefusedAddressIsNeverPrinted) {
    const char* const refused[] = {
        "QelBixAliPayScheme1001://QEL_QUICK&player9&SECRET PW2",
        "QelBixAliPayScheme1001://QEL_QUICK&player9&SECRET%PW2",
        "QelBixAliPayScheme1001://QEL_QUICK&player9&SECRETPW2&<>",
        "QelBixAliPayScheme1001://QEL_QUICK&player9&SECRETPW2密",
        "QEL_QUICK&player9&SECRETPW2",
        "://player9:SECRETPW2@example.test/",
    };
    for (const char* address : refused) {
        std::string program = "gamehost";
        std::string argument = address;
        char* argv[] = {program.data(), argument.data(), nullptr};
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        const int status = host::HostApp::main(2, argv, nullptr, nullptr);
        const std::string printed = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 2) << address;
        EXPECT_NE(printed.find("gamehost: not an address (no complete URL"), std::string::npos) << printed;
        for (const char* secret : {"QelBix", "player9", "SECRET", "PW2", "QEL_QUICK"}) {
            EXPECT_EQ(printed.find(secret), std::string::npos) << secret << " in: " << printed;
        }
    }
}
