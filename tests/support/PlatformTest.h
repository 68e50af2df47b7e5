#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/TestDispatcher.h"
#include "platform/base/Value.h"
#include "platform/net/FakeLoader.h"

namespace testsupport {

// The base fixture of every headless test: virtual time on a TestDispatcher,
// installed as the process's dispatcher for the test's duration. What it sets up
// for the process (the dispatcher, the shared instances with the settings read,
// the bundle and data folders, the environment, the shared loader) is reset when
// the fixture goes, after the members of the fixtures built on it: a server such a
// fixture keeps (a LoopbackServer, a devserver server) has stopped by then, and
// the requests it was answering have ended, so none of them reads what is reset.
class PlatformTest : public ::testing::Test {
protected:
    ~PlatformTest() override;
    void SetUp() override;
    // Runs the blocks due at the test's end; the reset follows with the fixture.
    void TearDown() override;

    base::TestDispatcher& clock() { return *clock_; }
    // Runs every block that is due now.
    void drain() { clock_->runUntilIdle(); }
    // Moves virtual time forward, running what comes due on the way.
    void advance(double seconds) { clock_->advance(seconds); }
    // The test's own temporary folder, removed after the test. The app's data folder
    // is tempDir()/data and the main bundle an almost empty tempDir()/GameHost.app.
    const std::filesystem::path& tempDir() const { return tempDir_; }
    // Writes a file into the test's main bundle, creating its folders.
    void writeBundleFile(const std::string& relativePath, const std::string& contents);
    // Writes settings as the test bundle's Settings.plist and reloads the settings.
    void installSettings(const base::Value& settings);
    // Sets an environment variable for this test (nullptr unsets it); restored after
    // the test. SetUp unsets GAMEHOST_BUNDLE, GAMEHOST_DATA_DIR and GAMEHOST_SETTINGS.
    void setEnv(const char* name, const char* value);
    // The fake installed as the shared URL loader for the test.
    net::FakeLoader& loader() { return *loader_; }

private:
    std::shared_ptr<base::TestDispatcher> clock_;
    std::filesystem::path tempDir_;
    std::vector<std::pair<std::string, std::optional<std::string>>> savedEnv_;
    std::shared_ptr<net::FakeLoader> loader_;
    std::shared_ptr<net::UrlLoader> previousLoader_;
};

}  // namespace testsupport
