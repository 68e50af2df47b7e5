// The log line of an open-URL event given on the command line, and what main prints
// for arguments it refuses: the scheme and the kind of the address and whether it
// was handled, the host's own option names, never the account data that the return
// addresses of other applications carry.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/base/Process.h"
#include "platform/host/HostApp.h"
#include "tests/support/UiTest.h"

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

// What main prints for the one argument (the standard output and error), and its
// exit status.
struct CommandLineRun {
    int status;
    std::string printed;
};

CommandLineRun runCommandLine(const std::string& argument) {
    std::string program = "gamehost";
    std::string given = argument;
    char* argv[] = {program.data(), given.data(), nullptr};
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    const int status = host::HostApp::main(2, argv, nullptr, nullptr);
    std::string printed = testing::internal::GetCapturedStdout();
    printed += testing::internal::GetCapturedStderr();
    return {status, printed};
}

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
        const CommandLineRun run = runCommandLine(address);
        EXPECT_EQ(run.status, 2) << address;
        EXPECT_NE(run.printed.find("gamehost: not an address (no complete URL"), std::string::npos) << run.printed;
        for (const char* secret : {"QelBix", "player9", "SECRET", "PW2", "QEL_QUICK"}) {
            EXPECT_EQ(run.printed.find(secret), std::string::npos) << secret << " in: " << run.printed;
        }
    }
}

// An argument that starts with "-" but is no option of the host, or an option of
// the host without the value it needs, is refused naming the option by its own
// name only: an address or a password given by mistake is never repeated, and the
// message still says what to mend.
TEST(HostAppTest, ARefusedOptionIsNamedWithoutItsValueOrTheUnknownText) {
    struct Refusal {
        const char* argument;
        const char* reason;  // what main prints after "gamehost: "
    };
    const Refusal cases[] = {
        {"-QelBixAliPayScheme1001://QEL_QUICK&player9&SECRETPW9",
         "unknown option at argument 1 (not shown, as it may hold account data)"},
        {"--profil=player9&SECRETPW9", "unknown option at argument 1 (not shown, as it may hold account data)"},
        {"--QEL_QUICK&player9&SECRETPW9", "unknown option at argument 1 (not shown, as it may hold account data)"},
        {"--profile=player9&SECRETPW9", "--profile needs the name of a profile (profiles: "},
        {"--profile", "--profile needs the name of a profile (profiles: "},
        {"--walk=", "--walk needs the path of a walk file"},
        {"--walk", "--walk needs the path of a walk file"},
        {"--settings=", "--settings needs the path of a settings file"},
        {"--screenshot=", "--screenshot needs the path of a picture"},
        {"--exit-after=player9&SECRETPW9", "--exit-after needs a number of seconds"},
        {"--screenshot-after", "--screenshot-after needs a number of seconds"},
        {"--no-browser=player9&SECRETPW9", "--no-browser takes no value"},
    };
    for (const Refusal& c : cases) {
        const CommandLineRun run = runCommandLine(c.argument);
        EXPECT_EQ(run.status, 2) << c.argument;
        EXPECT_NE(run.printed.find(std::string("gamehost: ") + c.reason), std::string::npos)
            << c.argument << " printed: " << run.printed;
        EXPECT_NE(run.printed.find("usage: gamehost"), std::string::npos) << c.argument;
        for (const char* secret : {"QelBix", "QEL_QUICK", "player9", "SECRETPW9", "profil="}) {
            EXPECT_EQ(run.printed.find(secret), std::string::npos) << secret << " in: " << run.printed;
        }
    }
}

namespace {

// The screenshots of the command line in virtual time, through a screenshooter that
// says which windows differ from their screenshots; the exit status is kept.
class HostAppScreenshotTest : public testsupport::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        base::Process::setExitHook([this](int status) { exitStatus_ = status; });
    }
    void TearDown() override {
        base::Process::resetExitHook();
        UiTest::TearDown();
    }

    host::DemoWalk::Screenshooter screenshooter() {
        return [this](const std::string& path, const std::string&, std::function<void(bool, std::string)> done) {
            shots_.push_back(path);
            const bool differs = windowDiffers_.count(path) > 0;
            done(!unwritten_.count(path), differs ? "the window on screen differs from the screenshot" : "");
        };
    }

    std::optional<int> exitStatus_;
    std::vector<std::string> shots_;
    std::set<std::string> windowDiffers_;
    std::set<std::string> unwritten_;
};

}  // namespace

// Each --screenshot is taken at its time; one whose window on screen differs from
// it ends the run with status 1 and says so, as a failed walk step does; one that
// could not be written is logged and ends nothing.
TEST_F(HostAppScreenshotTest, AScreenshotWhoseWindowDiffersEndsTheRun) {
    unwritten_ = {"out/a.png"};
    windowDiffers_ = {"out/c.png"};
    testing::internal::CaptureStderr();
    host::HostApp::takeScreenshots({{0.5, "out/a.png"}, {1, "out/b.png"}, {6, "out/c.png"}}, screenshooter());
    advance(2);
    EXPECT_EQ(shots_, (std::vector<std::string>{"out/a.png", "out/b.png"}));
    EXPECT_FALSE(exitStatus_);
    advance(5);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(shots_.size(), 3u);
    EXPECT_EQ(exitStatus_, 1);
    EXPECT_NE(log.find("screenshot failed: out/a.png"), std::string::npos) << log;
    EXPECT_NE(log.find("window check: out/c.png: the window on screen differs from the screenshot"), std::string::npos)
        << log;
}
