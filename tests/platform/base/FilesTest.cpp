/*
 * Checks file helpers against real files in the fixture's temporary folder: atomic writing,
 * reading, listing, removing, moving aside and joining paths. Many tests set up their files with
 * writeAtomically, so a fault there makes others fail as well. Failure shows as false, an empty
 * optional, an empty list or a status, depending on the call.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/Files.h"
#include "tests/support/NoFileAccessOverride.h"
#include "tests/support/PlatformTest.h"

using base::Files;
namespace fs = std::filesystem;

class FilesTest : public testsupport::PlatformTest {};

TEST_F(FilesTest, AtomicWriteReplacesContentAndLeavesNoTemporaryFile) {
    const fs::path file = tempDir() / "new" / "folder" / "state.txt";
    ASSERT_TRUE(Files::writeAtomically(file, "first version, longer than the second"));
    // The second text is shorter, so writing over the old file without truncating it would leave a
    // tail of the first. The listing then shows that nothing but state.txt remains.
    ASSERT_TRUE(Files::writeAtomically(file, "second"));
    EXPECT_EQ(Files::readFile(file), "second");
    EXPECT_EQ(Files::listFolder(file.parent_path()), std::vector<std::string>{"state.txt"});
}

TEST_F(FilesTest, AtomicWriteSetsTheModeExactly) {
    // This mask would turn 0644 into 0600 when a file is created, so the mode has to be set
    // regardless of it. The loop uses EXPECT because a failing ASSERT would return at once and
    // leave the mask changed for later tests.
    const mode_t previous = ::umask(077);
    for (const mode_t mode : {mode_t{0600}, mode_t{0644}}) {
        const fs::path file = tempDir() / "mode";
        EXPECT_TRUE(Files::writeAtomically(file, "x", mode));
        struct stat info {};
        EXPECT_EQ(::stat(file.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, mode);
    }
    ::umask(previous);
}

TEST_F(FilesTest, FailedAtomicWriteChangesNothing) {
    const fs::path folder = tempDir() / "target";
    ASSERT_TRUE(Files::createDirectories(folder));
    EXPECT_FALSE(Files::writeAtomically(folder, "cannot replace a folder"));
    EXPECT_TRUE(Files::isDirectory(folder));
    // A temporary file left behind would appear here as a third name. GameHost.app is in the
    // folder before this test adds anything.
    EXPECT_EQ(Files::listFolder(tempDir()), (std::vector<std::string>{"GameHost.app", "target"}));

    ASSERT_TRUE(Files::writeAtomically(tempDir() / "plain", "a file"));
    EXPECT_FALSE(Files::writeAtomically(tempDir() / "plain" / "inside", "parent is a file"));
    EXPECT_EQ(Files::readFile(tempDir() / "plain"), "a file");
}

TEST_F(FilesTest, KindsOfItems) {
    ASSERT_TRUE(Files::writeAtomically(tempDir() / "file", ""));
    ASSERT_TRUE(Files::createDirectories(tempDir() / "dir"));
    struct Case {
        const char* name;
        bool exists, regular, directory;
    };
    const Case cases[] = {
        {"file", true, true, false},
        {"dir", true, false, true},
        {"missing", false, false, false},
    };
    for (const auto& c : cases) {
        const fs::path path = tempDir() / c.name;
        EXPECT_EQ(Files::exists(path), c.exists) << c.name;
        EXPECT_EQ(Files::isRegularFile(path), c.regular) << c.name;
        EXPECT_EQ(Files::isDirectory(path), c.directory) << c.name;
    }
    // An empty file gives an empty string, which is not the same as the missing value for a folder
    // or an absent file.
    EXPECT_EQ(Files::readFile(tempDir() / "file"), "");
    EXPECT_FALSE(Files::readFile(tempDir() / "dir"));
    EXPECT_FALSE(Files::readFile(tempDir() / "missing"));
}

TEST_F(FilesTest, ReadingTellsAMissingFileFromAnUnreadableOne) {
    ASSERT_TRUE(Files::writeAtomically(tempDir() / "file", "bytes"));
    ASSERT_TRUE(Files::writeAtomically(tempDir() / "locked", "bytes", 0));
    ASSERT_TRUE(Files::createDirectories(tempDir() / "folder"));
    // Root can read a file of mode 0, and with that right in force the locked case would come out
    // as Read.
    testsupport::NoFileAccessOverride asAUser;
    struct Case {
        const char* name;
        Files::ReadStatus status;
    };
    const Case cases[] = {
        {"file", Files::ReadStatus::Read},
        {"missing", Files::ReadStatus::Missing},
        {"missing-folder/file", Files::ReadStatus::Missing},
        {"locked", Files::ReadStatus::Unreadable},
        {"folder", Files::ReadStatus::Unreadable},
    };
    for (const Case& c : cases) {
        const Files::ReadResult read = Files::read(tempDir() / c.name);
        EXPECT_EQ(read.status, c.status) << c.name;
        EXPECT_EQ(read.bytes, c.status == Files::ReadStatus::Read ? "bytes" : "") << c.name;
        EXPECT_EQ(Files::readFile(tempDir() / c.name).has_value(), c.status == Files::ReadStatus::Read) << c.name;
    }
}

TEST_F(FilesTest, ListsRecursivelyInADefinedOrder) {
    const fs::path root = tempDir() / "tree";
    for (const char* file : {"b/z/y", "a/b.txt", "a-c", "A"}) {
        ASSERT_TRUE(Files::writeAtomically(root / file, "x"));
    }
    // The link is listed but not entered; otherwise link/b.txt would appear as well.
    fs::create_directory_symlink(root / "a", root / "link");
    // The order goes by path component. As plain text a-c would come before a/b.txt, because the
    // hyphen sorts below the slash. Capitals come before small letters.
    const std::vector<std::string> expected = {"A", "a", "a/b.txt", "a-c", "b", "b/z", "b/z/y", "link"};
    EXPECT_EQ(Files::listRecursive(root), expected);
    EXPECT_TRUE(Files::listRecursive(root / "A").empty());
    EXPECT_TRUE(Files::listRecursive(tempDir() / "missing").empty());
}

TEST_F(FilesTest, RemovesFoldersWithTheirContents) {
    ASSERT_TRUE(Files::writeAtomically(tempDir() / "gone" / "deep" / "file", "x"));
    EXPECT_TRUE(Files::removeItem(tempDir() / "gone"));
    EXPECT_FALSE(Files::exists(tempDir() / "gone"));
    // Removing something that is no longer there counts as a failure.
    EXPECT_FALSE(Files::removeItem(tempDir() / "gone"));
}

TEST_F(FilesTest, MovesAsideReplacingAnEarlierCopy) {
    ASSERT_TRUE(Files::writeAtomically(tempDir() / "f", "old"));
    ASSERT_TRUE(Files::writeAtomically(tempDir() / "f.damaged", "older"));
    EXPECT_TRUE(Files::moveAside(tempDir() / "f", ".damaged"));
    EXPECT_FALSE(Files::exists(tempDir() / "f"));
    EXPECT_EQ(Files::readFile(tempDir() / "f.damaged"), "old");
    // The first move took the file away, so there is nothing left to move.
    EXPECT_FALSE(Files::moveAside(tempDir() / "f", ".damaged"));
}

TEST_F(FilesTest, JoinStaysInsideTheFolder) {
    struct Case {
        const char* component;
        const char* expected;
    };
    const Case cases[] = {
        {"b", "a/b"},
        {"/b", "a/b"},
        {"//b/c", "a/b/c"},
        {"b/c.png", "a/b/c.png"},
    };
    // The / operator of std::filesystem takes /b as an absolute path and drops the folder, so
    // leading slashes have to go before the two are joined.
    for (const auto& c : cases) EXPECT_EQ(Files::join("a", c.component), fs::path(c.expected)) << c.component;
}
