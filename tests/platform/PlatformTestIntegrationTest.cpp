// The test fixture's order at a test's end, with a real loopback server: a server
// that a fixture keeps has ended the requests it was answering before the fixture
// resets what the test set up for the process.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <utility>

#include "tests/support/LoopbackServer.h"
#include "tests/support/PlatformTest.h"

namespace {

// What the held request's handler found when it went on.
struct Seen {
    std::atomic<bool> answered = false;
    std::atomic<bool> bundleThere = false;
};

// A fixture built on PlatformTest that keeps a loopback server as a member, as the
// integration tests' fixtures keep the devserver's: its one route holds the answer
// until the server stops, then looks for the test bundle's Info.plist, as a handler
// reading the test's settings would. Run by hand in the test below, which then
// sees what happened after the fixture went.
class ServingFixture : public testsupport::PlatformTest {
public:
    explicit ServingFixture(std::shared_ptr<Seen> seen) : seen_(std::move(seen)) {}

    void TestBody() override {}
    bool start() {
        SetUp();
        const std::filesystem::path bundleFile = tempDir() / "GameHost.app" / "Info.plist";
        server_.get("/held", server_.delayed(600, [seen = seen_, bundleFile](const httplib::Request&,
                                                                             httplib::Response& response) {
                        seen->bundleThere = std::filesystem::exists(bundleFile);
                        seen->answered = true;
                        response.status = 200;
                    }));
        return server_.start();
    }
    std::string baseUrl() const { return server_.baseUrl(); }
    // Waits until the server holds a request.
    bool holding() {
        return clock().runUntil([this] { return !server_.requests().empty(); }, 10);
    }
    void end() { TearDown(); }

private:
    std::shared_ptr<Seen> seen_;
    testsupport::LoopbackServer server_;
};

}  // namespace

TEST(PlatformTestIntegrationTest, AServerTheFixtureKeepsEndsItsRequestsBeforeTheTestsStateIsReset) {
    auto seen = std::make_shared<Seen>();
    std::thread client;
    {
        ServingFixture fixture(seen);
        ASSERT_TRUE(fixture.start());
        client = std::thread([url = fixture.baseUrl()] { httplib::Client(url).Get("/held"); });
        EXPECT_TRUE(fixture.holding()) << "the request reaches the server";
        fixture.end();
        EXPECT_FALSE(seen->answered) << "the request is still held when the test ends";
    }
    client.join();
    EXPECT_TRUE(seen->answered);
    EXPECT_TRUE(seen->bundleThere) << "the held request went on after the test's bundle was removed";
}
