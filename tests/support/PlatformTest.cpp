#include "tests/support/PlatformTest.h"

#include <cstdlib>
#include <fstream>

#include "platform/base/AppData.h"
#include "platform/base/Bundle.h"
#include "platform/base/Dispatch.h"
#include "platform/base/Files.h"
#include "platform/base/Plist.h"
#include "platform/base/Registry.h"
#include "platform/base/Settings.h"

namespace testsupport {
namespace {

constexpr char kTestInfoPlist[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
	<key>CFBundleIdentifier</key>
	<string>com.gamehost.test</string>
</dict>
</plist>
)";

// Forgets every process-wide instance (the settings read included), so that no
// test sees another's state.
void resetSharedState() { base::Registry::reset(); }

}  // namespace

void PlatformTest::SetUp() {
    clock_ = std::make_shared<base::TestDispatcher>();
    base::Dispatch::install(clock_);
    loader_ = std::make_shared<net::FakeLoader>();
    previousLoader_ = net::UrlLoader::setShared(loader_);
    std::string pattern = (std::filesystem::temp_directory_path() / "gamehost-test-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    tempDir_ = pattern;
    for (const char* name : {"GAMEHOST_BUNDLE", "GAMEHOST_DATA_DIR", "GAMEHOST_SETTINGS"}) setEnv(name, nullptr);
    base::AppData::setRootOverride(tempDir_ / "data");
    base::Bundle::setMainBundlePath(tempDir_ / "GameHost.app");
    writeBundleFile("Info.plist", kTestInfoPlist);
    resetSharedState();
}

PlatformTest::~PlatformTest() {
    if (!clock_) return;  // SetUp never ran
    // Blocks that the instances post while they go are dropped with the clock.
    resetSharedState();
    base::Dispatch::install(nullptr);
    base::Bundle::setMainBundlePath({});
    base::AppData::setRootOverride({});
    base::Files::removeItem(tempDir_);
    for (auto it = savedEnv_.rbegin(); it != savedEnv_.rend(); ++it) {
        if (it->second) ::setenv(it->first.c_str(), it->second->c_str(), 1);
        else ::unsetenv(it->first.c_str());
    }
    savedEnv_.clear();
    net::UrlLoader::setShared(std::move(previousLoader_));
}

void PlatformTest::TearDown() { clock_->runUntilIdle(); }

void PlatformTest::writeBundleFile(const std::string& relativePath, const std::string& contents) {
    // A plain write: the bundle is the test's own and goes with it, so it needs
    // neither the atomic rename nor the flushes to disk that cost a test dozens of
    // milliseconds when it writes many files.
    const std::filesystem::path path = tempDir_ / "GameHost.app" / relativePath;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    file.close();
    ASSERT_TRUE(file) << "cannot write " << path;
}

void PlatformTest::installSettings(const base::Value& settings) {
    writeBundleFile("Settings.plist", base::Plist::writeXml(settings));
    base::Settings::reload();
}

void PlatformTest::setEnv(const char* name, const char* value) {
    const char* previous = std::getenv(name);
    savedEnv_.emplace_back(name, previous ? std::optional<std::string>(previous) : std::nullopt);
    if (value) ::setenv(name, value, 1);
    else ::unsetenv(name);
}

}  // namespace testsupport
