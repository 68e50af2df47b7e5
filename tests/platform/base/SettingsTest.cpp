/*
 * Checks how settings are looked up by key in a property list, which comes from Settings.plist in
 * the test bundle or from the file that GAMEHOST_SETTINGS names. The lookups are static and answer
 * from a list held between calls, so a test that changes the file after a lookup must call
 * Settings::reload() before the change shows. A missing or damaged list leaves the keys absent
 * instead of raising an error.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/base/Files.h"
#include "platform/base/Plist.h"
#include "platform/base/Settings.h"
#include "tests/support/PlatformTest.h"

using base::Settings;
using base::Value;

class SettingsTest : public testsupport::PlatformTest {};

TEST_F(SettingsTest, ValuesFromTheBundle) {
    writeBundleFile("Settings.plist", base::Plist::writeXml({{"baseUrl", "http://127.0.0.1:8080/"},
                                                             {"port", 8080},
                                                             {"empty", ""},
                                                             {"origins", {"a", "b"}}}));
    struct Case {
        const char* key;
        std::optional<std::string> text;
        int64_t integer;
    };
    // A stored number also reads as text, so 8080 gives "8080", while an array has no text form
    // and its integer is 0, as for a missing key.
    const Case cases[] = {
        {"baseUrl", "http://127.0.0.1:8080/", 0},
        {"port", "8080", 8080},
        {"empty", "", 0},
        {"origins", std::nullopt, 0},
        {"missing", std::nullopt, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Settings::string(c.key), c.text) << c.key;
        EXPECT_EQ(Settings::integer(c.key), c.integer) << c.key;
    }
    EXPECT_EQ(Settings::stringOr("missing", "fallback"), "fallback");
    // An empty text is a stored value, so the fallback is not used for it.
    EXPECT_EQ(Settings::stringOr("empty", "fallback"), "");
    EXPECT_EQ(Settings::value("origins"), (Value{"a", "b"}));
    EXPECT_FALSE(Settings::value("missing"));
}

TEST_F(SettingsTest, KeptUntilReload) {
    writeBundleFile("Settings.plist", base::Plist::writeXml({{"key", "one"}}));
    EXPECT_EQ(Settings::string("key"), "one");
    writeBundleFile("Settings.plist", base::Plist::writeXml({{"key", "two"}}));
    EXPECT_EQ(Settings::string("key"), "one");
    Settings::reload();
    EXPECT_EQ(Settings::string("key"), "two");
}

TEST_F(SettingsTest, EnvironmentNamesAnotherFile) {
    writeBundleFile("Settings.plist", base::Plist::writeXml({{"key", "bundle"}}));
    const auto other = tempDir() / "devserver-settings.plist";
    ASSERT_TRUE(base::Files::writeAtomically(other, base::Plist::writeXml({{"key", "environment"}})));
    setEnv("GAMEHOST_SETTINGS", other.c_str());
    Settings::reload();
    EXPECT_EQ(Settings::string("key"), "environment");

    // The bundle's list still holds this key, so an absent result shows that the bundle does not
    // stand in for a named file that does not exist.
    setEnv("GAMEHOST_SETTINGS", (tempDir() / "missing.plist").c_str());
    Settings::reload();
    EXPECT_FALSE(Settings::string("key"));
}

TEST_F(SettingsTest, MissingOrDamagedListReadsEmpty) {
    EXPECT_FALSE(Settings::string("key"));  // the test bundle has no Settings.plist
    writeBundleFile("Settings.plist", "<plist><dict><key>key</key>");
    Settings::reload();
    EXPECT_FALSE(Settings::string("key"));
    // This list is well formed, but its root is an array, which has no keys to look up.
    writeBundleFile("Settings.plist", base::Plist::writeXml({"an", "array"}));
    Settings::reload();
    EXPECT_FALSE(Settings::value("key"));
}
