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
