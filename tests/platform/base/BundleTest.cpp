/*
 * Checks how Bundle finds files, nested bundles, folders and Info.plist entries, and how the main
 * bundle is chosen. The fixture writes a small bundle into the test's temporary folder and a file
 * next to it that must stay out of reach. Lookups take names relative to the bundle and answer
 * with nothing when a name is missing or leads outside. The last two tests switch between the
 * sources of the main bundle's path.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/base/Bundle.h"
#include "platform/base/Files.h"
#include "platform/base/Plist.h"
#include "tests/support/PlatformTest.h"

using base::Bundle;
using base::Value;
namespace fs = std::filesystem;

class BundleTest : public testsupport::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        writeBundleFile("VZJHPLIST.plist", base::Plist::writeXml({{"game_id", 7}}));
        writeBundleFile("VEVUZ.bundle/close.png", "png");
        writeBundleFile("VADUVIVO.bundle/MenuInfo.plist", base::Plist::writeXml({{"menus", Value::array()}}));
        writeBundleFile("README", "text");
        // Written out of order and in mixed case, so that the listing test can tell a sorted
        // answer from the order of creation.
        writeBundleFile("JVAppInfo/Channel/b", "");
        writeBundleFile("JVAppInfo/Channel/a", "");
        writeBundleFile("JVAppInfo/Channel/C", "");
        // Outside the bundle, next to it.
        ASSERT_TRUE(base::Files::writeAtomically(tempDir() / "secret.plist", "outside"));
    }

    // The same folder that writeBundleFile fills, so expected paths can be built from it.
    fs::path bundlePath() const { return tempDir() / "GameHost.app"; }
};

TEST_F(BundleTest, FindsResourcesByNameAndType) {
    struct Case {
        const char* name;
        const char* type;
        const char* expected;  // relative to the bundle; nullptr: not found
    };
    // With an empty type the name is taken as the whole file name. The type is checked as well as
    // the name, since /../secret.plist would climb just as a name can. An absolute name needs its
    // own refusal because joining an absolute path to another with std::filesystem drops the first
    // one.
    const Case cases[] = {
        {"VZJHPLIST", "plist", "VZJHPLIST.plist"},
        {"VEVUZ", "bundle", "VEVUZ.bundle"},
        {"VADUVIVO.bundle/MenuInfo", "plist", "VADUVIVO.bundle/MenuInfo.plist"},
        {"README", "", "README"},
        {"VZJHPLIST.plist", "", "VZJHPLIST.plist"},
        {"Missing", "plist", nullptr},
        {"VZJHPLIST", "json", nullptr},
        {"", "plist", nullptr},
        // Names that climb out of the bundle are refused, even when they lead back in.
        {"../secret", "plist", nullptr},
        {"../GameHost.app/VZJHPLIST", "plist", nullptr},
        {"VADUVIVO.bundle/../VZJHPLIST", "plist", nullptr},
        {"VZJHPLIST", "/../secret.plist", nullptr},
        {"..", "", nullptr},
        {"/etc/hostname", "", nullptr},
    };
    const Bundle bundle = Bundle::main();
    for (const auto& c : cases) {
        const auto path = bundle.pathForResource(c.name, c.type);
        if (c.expected) {
            // Stops here when nothing was found, because the next line dereferences the result.
            ASSERT_TRUE(path) << c.name << "." << c.type;
            EXPECT_EQ(*path, bundlePath() / c.expected);
        } else {
            EXPECT_FALSE(path) << c.name << "." << c.type;
        }
    }
}

TEST_F(BundleTest, NestedBundles) {
    const Bundle main = Bundle::main();
    // The .bundle ending may be given or left out; both lead to the same folder.
    for (const char* name : {"VADUVIVO", "VADUVIVO.bundle"}) {
        const auto nested = main.subBundle(name);
        ASSERT_TRUE(nested) << name;
        EXPECT_EQ(nested->path(), bundlePath() / "VADUVIVO.bundle");
        EXPECT_EQ(nested->pathForResource("MenuInfo", "plist"), bundlePath() / "VADUVIVO.bundle/MenuInfo.plist");
        // A nested bundle is bounded by its own folder. The file asked for exists in the main
        // bundle, but is still outside this one.
        EXPECT_FALSE(nested->pathForResource("../VZJHPLIST", "plist"));
    }
    // README exists but is a file, /tmp is a folder but not in the bundle, and the name with .. is
    // refused although it leads back to a real bundle.
    for (const char* name : {"Missing", "README", "", "../GameHost.app/VEVUZ", "/tmp"}) {
        EXPECT_FALSE(main.subBundle(name)) << name;
    }
}

TEST_F(BundleTest, InfoIsReadOnEveryCall) {
    // This one object is kept through all the rewrites below, so a value stored when it was made
    // would show up as a stale answer.
    const Bundle bundle = Bundle::main();
    EXPECT_EQ(bundle.bundleIdentifier(), "com.gamehost.test");
    EXPECT_FALSE(bundle.infoString("channel"));

    writeBundleFile("Info.plist", base::Plist::writeXml({{"CFBundleIdentifier", "com.gamehost.other"},
                                                         {"channel", "ch7"},
                                                         {"version", 3},
                                                         {"UISupportedInterfaceOrientations", {"L", "R"}}}));
    EXPECT_EQ(bundle.bundleIdentifier(), "com.gamehost.other");
    EXPECT_EQ(bundle.infoString("channel"), "ch7");
    EXPECT_FALSE(bundle.infoString("version"));  // not a text
    EXPECT_EQ(bundle.infoDictionary()["UISupportedInterfaceOrientations"], (Value{"L", "R"}));

    // A file that cannot be parsed counts as an empty dictionary, so callers get an empty
    // identifier and no failure.
    writeBundleFile("Info.plist", "damaged");
    EXPECT_EQ(bundle.infoDictionary(), Value::object());
    EXPECT_EQ(bundle.bundleIdentifier(), "");
}

TEST_F(BundleTest, FoldersAndListings) {
    const Bundle bundle = Bundle::main();
    EXPECT_TRUE(bundle.folderExists("JVAppInfo/Channel"));
    EXPECT_TRUE(bundle.folderExists("VEVUZ.bundle"));
    EXPECT_FALSE(bundle.folderExists("README"));
    EXPECT_FALSE(bundle.folderExists("Missing"));
    EXPECT_FALSE(bundle.folderExists(".."));
    // The order is by character code, not by alphabet: C is 67 and a is 97, so capitals come
    // first.
    EXPECT_EQ(bundle.listFolder("JVAppInfo/Channel"), (std::vector<std::string>{"C", "a", "b"}));
    // A missing folder and a refused name both give an empty list, so a caller who must tell them
    // from an empty folder has to ask folderExists.
    EXPECT_TRUE(bundle.listFolder("Missing").empty());
    EXPECT_TRUE(bundle.listFolder("..").empty());
    EXPECT_TRUE(bundle.listFolder("JVAppInfo/../..").empty());
}

TEST_F(BundleTest, MainBundleOverrides) {
    ASSERT_TRUE(base::Files::writeAtomically(tempDir() / "Other.app" / "Info.plist",
                                             base::Plist::writeXml({{"CFBundleIdentifier", "com.gamehost.env"}})));
    // The fixture's path has to be lifted first, or it would hide the variable.
    Bundle::setMainBundlePath({});
    setEnv("GAMEHOST_BUNDLE", (tempDir() / "Other.app").c_str());
    EXPECT_EQ(Bundle::main().bundleIdentifier(), "com.gamehost.env");

    Bundle::setMainBundlePath(bundlePath());  // the test's path wins over the variable
    EXPECT_EQ(Bundle::main().bundleIdentifier(), "com.gamehost.test");
}

TEST_F(BundleTest, ProjectBundleIsFoundFromTheExecutable) {
    // With no path set, the bundle is looked for from the executable. The project's bundle has the
    // same folder name as the fixture's, so it is the identifier com.gamehost.demo that tells the
    // two apart.
    Bundle::setMainBundlePath({});
    const Bundle bundle = Bundle::main();
    EXPECT_EQ(bundle.path().filename(), "GameHost.app");
    EXPECT_EQ(bundle.bundleIdentifier(), "com.gamehost.demo");
    EXPECT_EQ(bundle.infoString("channel"), "");
    EXPECT_EQ(bundle.infoDictionary()["UISupportedInterfaceOrientations"],
              (Value{"UIInterfaceOrientationLandscapeLeft", "UIInterfaceOrientationLandscapeRight"}));
    const auto settings = bundle.pathForResource("Settings", "plist");
    ASSERT_TRUE(settings);
    const auto values = base::Plist::read(*settings);
    ASSERT_TRUE(values);
    EXPECT_TRUE(values->is_object());
}
