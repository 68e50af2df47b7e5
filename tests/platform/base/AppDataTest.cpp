/*
 * Checks where the application's data folder lies and when its subfolders are made. The root comes
 * from an override, from environment variables or from the home folder, in that order, and the
 * last part of the path may come from the identifier in the bundle's Info.plist. The tests change
 * these sources one at a time and ask AppData again, which must follow at once.
 */
#include <gtest/gtest.h>

#include "platform/base/AppData.h"
#include "platform/base/Files.h"
#include "platform/base/Plist.h"
#include "tests/support/PlatformTest.h"

using base::AppData;
namespace fs = std::filesystem;

class AppDataTest : public testsupport::PlatformTest {
protected:
    // Drops the fixture's override so that the environment decides.
    void useEnvironment() {
        // An empty path lifts the override. Without this the variables set below would have no
        // effect on the root.
        AppData::setRootOverride({});
        setEnv("HOME", (tempDir() / "home").c_str());
        setEnv("XDG_DATA_HOME", nullptr);
    }
};

TEST_F(AppDataTest, FoldersAreMadeOnDemand) {
    const fs::path root = tempDir() / "data";
    EXPECT_EQ(AppData::root(), root);
    // Asking for the root makes nothing on disk; documents() and library() create their folders.
    EXPECT_FALSE(base::Files::exists(root));
    EXPECT_EQ(AppData::documents(), root / "Documents");
    EXPECT_EQ(AppData::library(), root / "Library");
    EXPECT_TRUE(base::Files::isDirectory(root / "Documents"));
    EXPECT_TRUE(base::Files::isDirectory(root / "Library"));
}

TEST_F(AppDataTest, RootFollowsTheDataHome) {
    useEnvironment();
    EXPECT_EQ(AppData::root(), tempDir() / "home/.local/share/gamehost/com.gamehost.test");
    setEnv("XDG_DATA_HOME", (tempDir() / "xdg").c_str());
    EXPECT_EQ(AppData::root(), tempDir() / "xdg/gamehost/com.gamehost.test");
    setEnv("XDG_DATA_HOME", "relative/is/ignored");
    EXPECT_EQ(AppData::root(), tempDir() / "home/.local/share/gamehost/com.gamehost.test");
    // This variable names the whole root, so neither gamehost nor the identifier is added to it,
    // and it wins over the home folder.
    setEnv("GAMEHOST_DATA_DIR", (tempDir() / "env").c_str());
    EXPECT_EQ(AppData::root(), tempDir() / "env");
    AppData::setRootOverride(tempDir() / "override");
    EXPECT_EQ(AppData::root(), tempDir() / "override");
}

TEST_F(AppDataTest, IdentifierIsOneFolderName) {
    struct Case {
        const char* info;  // the Info.plist; nullptr: none
        const char* folder;
    };
    // An identifier that could not be one plain folder name gives way to default. If
    // ../../elsewhere were joined as it stands, the root would leave the gamehost folder.
    const Case cases[] = {
        {"com.gamehost.test", "com.gamehost.test"},
        {"", "default"},
        {"..", "default"},
        {"../../elsewhere", "default"},
        {nullptr, "default"},
    };
    useEnvironment();
    for (const auto& c : cases) {
        if (c.info) {
            writeBundleFile("Info.plist", base::Plist::writeXml({{"CFBundleIdentifier", c.info}}));
        } else {
            // The cases before this one wrote an Info.plist, so it has to be removed to test a
            // bundle without one.
            base::Files::removeItem(tempDir() / "GameHost.app" / "Info.plist");
        }
        EXPECT_EQ(AppData::identifier(), c.folder) << (c.info ? c.info : "(none)");
        EXPECT_EQ(AppData::root(), tempDir() / "home/.local/share/gamehost" / c.folder);
    }
}
