/*
 * Checks a key-value store that keeps its values in memory and saves them to a property list as
 * they change. The tests read values back through the same object to see the memory, and through a
 * second UserDefaults on the same path to see the disk. Setters report refused values, while
 * synchronize() tells whether the memory has reached the file. Files that are damaged, unreadable
 * or blocked are each handled differently: the first is set aside, the second is left as it is,
 * and the third is written once the way is clear.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "platform/base/Files.h"
#include "platform/base/Plist.h"
#include "platform/base/UserDefaults.h"
#include "tests/support/NoFileAccessOverride.h"
#include "tests/support/PlatformTest.h"

using base::UserDefaults;
using base::Value;
namespace fs = std::filesystem;

class UserDefaultsTest : public testsupport::PlatformTest {
protected:
    // The standard defaults save below the fixture's temporary folder, which lets the reopen test
    // look for their file.
    fs::path standardFile() const { return tempDir() / "data/Library/Preferences/com.gamehost.test.plist"; }
};

TEST_F(UserDefaultsTest, ReadingsOfEachKindOfValue) {
    struct Case {
        const char* what;
        Value stored;  // null: key missing
        std::optional<std::string> text;
        int64_t integer;
        int32_t int32;
        bool boolean;
        double real;
    };
    // Numbers come from the start of a text, so " 42abc" gives 42 while its text keeps the leading
    // space. Truth is judged separately: "YES" is true though its integer is 0, and 0.25 is true
    // though it truncates to 0. The big case, 2 to the power of 40, fits int64_t but is held at
    // the int32_t maximum instead of wrapping.
    const Case cases[] = {
        {"missing", nullptr, std::nullopt, 0, 0, false, 0},
        {"text", "hello", "hello", 0, 0, false, 0},
        {"numeric text", " 42abc", " 42abc", 42, 42, true, 42},
        {"YES text", "YES", "YES", 0, 0, true, 0},
        {"no text", "no", "no", 0, 0, false, 0},
        {"zero text", "0", "0", 0, 0, false, 0},
        {"integer", 2, "2", 2, 2, true, 2},
        {"zero", 0, "0", 0, 0, false, 0},
        {"big", int64_t{1} << 40, "1099511627776", int64_t{1} << 40, std::numeric_limits<int32_t>::max(), true,
         1099511627776.0},
        {"real", 2.75, "2.75", 2, 2, true, 2.75},
        {"small real", 0.25, "0.25", 0, 0, true, 0.25},
        {"true", true, "1", 1, 1, true, 1},
        {"false", false, "0", 0, 0, false, 0},
        {"array", Value{"a", "b"}, std::nullopt, 0, 0, false, 0},
        {"dictionary", Value{{"k", "v"}}, std::nullopt, 0, 0, false, 0},
    };
    UserDefaults defaults;
    for (const auto& c : cases) {
        // The same key serves all cases, so each value replaces the one before it. Storing null
        // removes the key, which is how the first case reads as missing.
        defaults.setObject("key", c.stored);
        EXPECT_EQ(defaults.string("key"), c.text) << c.what;
        EXPECT_EQ(defaults.integer("key"), c.integer) << c.what;
        EXPECT_EQ(defaults.int32("key"), c.int32) << c.what;
        EXPECT_EQ(defaults.boolean("key"), c.boolean) << c.what;
        EXPECT_DOUBLE_EQ(defaults.real("key"), c.real) << c.what;
        EXPECT_EQ(defaults.object("key").has_value(), !c.stored.is_null()) << c.what;
    }
    EXPECT_TRUE(defaults.synchronize());
}

TEST_F(UserDefaultsTest, StandardDefaultsSurviveAReopen) {
    auto& defaults = UserDefaults::standard();
    defaults.setString("JV_username", "player");
    defaults.setInteger("JV_LoginStyle", 2);
    defaults.setBool("JV_isNotAutoLogin", true);
    defaults.setDouble("ratio", 0.1);
    defaults.setObject("list", {"a", "b"});
    defaults.setObject("records", {{{"name", "x"}}, {{"name", "y"}}});
    defaults.setString("gone", "soon");
    defaults.remove("gone");
    // No synchronize() call comes before this, so the setters themselves must have created the
    // file.
    EXPECT_TRUE(base::Files::exists(standardFile()));

    UserDefaults::resetStandard();  // as a new process would
    // The reference is taken anew after the reset, so these readings come from the saved file and
    // not from the values set above.
    auto& reopened = UserDefaults::standard();
    EXPECT_EQ(reopened.string("JV_username"), "player");
    EXPECT_EQ(reopened.int32("JV_LoginStyle"), 2);
    EXPECT_TRUE(reopened.boolean("JV_isNotAutoLogin"));
    EXPECT_DOUBLE_EQ(reopened.real("ratio"), 0.1);
    EXPECT_EQ(reopened.object("list"), (Value{"a", "b"}));
    EXPECT_EQ(reopened.object("records"), (Value{{{"name", "x"}}, {{"name", "y"}}}));
    EXPECT_FALSE(reopened.object("gone"));
}

TEST_F(UserDefaultsTest, EveryChangeIsWrittenAtOnce) {
    const fs::path file = tempDir() / "prefs.plist";
    UserDefaults defaults(file);
    defaults.setString("a", "1");
    // The temporary object loads the file from disk, so it sees the change only if the setter has
    // already written it.
    EXPECT_EQ(UserDefaults(file).string("a"), "1");
    // Null removes the key, and removing the last one leaves a file with an empty dictionary, not
    // a missing file.
    defaults.setObject("a", nullptr);
    EXPECT_FALSE(UserDefaults(file).object("a"));
    const auto saved = base::Plist::read(file);
    ASSERT_TRUE(saved);
    EXPECT_EQ(*saved, Value::object());
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // The preferences may be read and written by their owner alone, so the mode must hold no group
    // or other bits.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// Storing what is stored writes nothing; a number of another kind is a change.
TEST_F(UserDefaultsTest, StoringAValueAgainAsItIsLeavesTheFileAlone) {
    const fs::path file = tempDir() / "prefs.plist";
    UserDefaults defaults(file);
    defaults.setObject("queue", Value::array({"7", 3}));
    defaults.setInteger("count", 1);
    // A marker in place of the file shows whether the defaults wrote it again.
    ASSERT_TRUE(base::Files::writeAtomically(file, "marker"));
    // Storing an unchanged value still counts as success. The marker read below would be gone if
    // either call had written the file.
    EXPECT_TRUE(defaults.setObject("queue", Value::array({"7", 3})));
    EXPECT_TRUE(defaults.setInteger("count", 1));
    EXPECT_EQ(base::Files::readFile(file), "marker");

    // 1 and 1.0 are equal as numbers, so comparing by numeric value alone would skip this write
    // and leave an integer in the file.
    EXPECT_TRUE(defaults.setDouble("count", 1.0));
    const std::optional<Value> count = UserDefaults(file).object("count");
    ASSERT_TRUE(count);
    EXPECT_TRUE(count->is_number_float());
    // The marker had wiped the queue from disk. Its return shows that a write saves the whole set
    // from memory, not just the changed key.
    EXPECT_EQ(UserDefaults(file).object("queue"), Value::array({"7", 3}));
}

TEST_F(UserDefaultsTest, TextsWithANulAreRefusedNotCut) {
    const fs::path file = tempDir() / "prefs.plist";
    // The length of 12 counts six letters, the NUL and five letters. Without it the string would
    // end at the NUL and the test would check nothing.
    const std::string withNul("before\0after", 12);
    UserDefaults defaults(file);
    ASSERT_TRUE(defaults.setString("kept", "old"));
    struct Case {
        const char* name;
        std::string key;
        Value value;
    };
    const Case cases[] = {
        {"a text", "kept", withNul},
        {"a key", withNul, "x"},
        {"a text inside an array", "kept", Value::array({"a", withNul})},
        {"a key inside a dictionary", "kept", Value({{withNul, 1}})},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(defaults.setObject(c.key, c.value)) << c.name;
        UserDefaults reopened(file);
        // A refused value must change neither the memory nor the file, so both are read.
        for (const UserDefaults* reading : {&defaults, &reopened}) {
            EXPECT_EQ(reading->string("kept"), "old") << c.name;
            // A key cut at its NUL would have been stored under this name.
            EXPECT_FALSE(reading->object("before")) << c.name;
        }
    }
    EXPECT_FALSE(defaults.setString("kept", withNul));
    EXPECT_EQ(UserDefaults(file).string("kept"), "old");
}

TEST_F(UserDefaultsTest, DamagedFileIsKeptAsideAndReadsEmpty) {
    const std::string damagedBinary =
        base::Files::readFile(fs::path(GAMEHOST_TEST_DATA_DIR) / "damaged-binary.plist").value_or("");
    // A test data file that could not be read would otherwise pass as a second empty case.
    ASSERT_FALSE(damagedBinary.empty());
    // The third text is a valid list, but its root is an array and so cannot hold keys. It is
    // treated as damaged too.
    for (const std::string& damaged :
         {std::string("not a list"), std::string(), std::string("<plist><array><string>x</string></array></plist>"),
          damagedBinary}) {
        const fs::path file = tempDir() / "prefs.plist";
        ASSERT_TRUE(base::Files::writeAtomically(file, damaged));
        UserDefaults defaults(file);
        EXPECT_FALSE(defaults.object("anything")) << damaged;
        // The copy from the previous round is still there, so setting a file aside must replace an
        // older one.
        EXPECT_EQ(base::Files::readFile(tempDir() / "prefs.plist.damaged"), damaged);
        defaults.setString("fresh", "start");
        EXPECT_EQ(UserDefaults(file).string("fresh"), "start") << damaged;
        base::Files::removeItem(file);
    }
}

// A file that is there but cannot be read is not taken for a missing one: it keeps
// what it holds, and changes live in memory only.
TEST_F(UserDefaultsTest, AnUnreadableFileIsLeftAlone) {
    const fs::path file = tempDir() / "prefs.plist";
    const std::string saved = base::Plist::writeXml({{"user", "player9"}});
    // Mode 0 denies access even to the owner, though a privileged process can get past it.
    ASSERT_TRUE(base::Files::writeAtomically(file, saved, 0));
    {
        testsupport::NoFileAccessOverride asAUser;
        UserDefaults defaults(file);
        EXPECT_FALSE(defaults.string("user"));
        // The setter succeeds because the value is held in memory. That it was not saved shows in
        // synchronize() below.
        EXPECT_TRUE(defaults.setString("user", "another"));
        EXPECT_EQ(defaults.string("user"), "another");
        EXPECT_FALSE(defaults.synchronize());
    }
    EXPECT_EQ(base::Files::readFile(file), saved);
    EXPECT_FALSE(base::Files::exists(tempDir() / "prefs.plist.damaged"));

    // A folder in the file's place is no file to read either.
    base::Files::removeItem(file);
    // The folder has something inside it, so replacing it with a preferences file would lose
    // content, which the last check would notice.
    ASSERT_TRUE(base::Files::createDirectories(file / "kept"));
    UserDefaults defaults(file);
    defaults.setString("user", "another");
    EXPECT_FALSE(defaults.synchronize());
    EXPECT_TRUE(base::Files::isDirectory(file / "kept"));
}

TEST_F(UserDefaultsTest, FailedWriteIsReportedBySynchronize) {
    const fs::path blocked = tempDir() / "blocked";
    ASSERT_TRUE(base::Files::writeAtomically(blocked, "a file where the folder should be"));
    // The parent of this path is a plain file, so the folder cannot be created and the write must
    // fail.
    UserDefaults defaults(blocked / "prefs.plist");
    defaults.setString("kept", "in memory");
    EXPECT_EQ(defaults.string("kept"), "in memory");
    EXPECT_FALSE(defaults.synchronize());

    base::Files::removeItem(blocked);
    // Storing the same value again writes what the failed write left unsaved.
    EXPECT_TRUE(defaults.setString("kept", "in memory"));
    // The test never creates the folder itself, so the repeated store must have made it before
    // writing.
    EXPECT_EQ(UserDefaults(blocked / "prefs.plist").string("kept"), "in memory");
    EXPECT_TRUE(defaults.synchronize());
}
