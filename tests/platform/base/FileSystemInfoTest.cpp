/*
 * Checks the reading of file dates and of the file system's size, using a folder made for each
 * test and removed afterwards. Whatever cannot be found comes back as an empty optional rather
 * than as zero.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/base/FileSystemInfo.h"

namespace {

class FileSystemInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        folder_ = std::filesystem::temp_directory_path() /
                  ("FileSystemInfoTest-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path folder_;
};

}  // namespace

TEST_F(FileSystemInfoTest, ModificationDateOfAFile) {
    const std::string path = (folder_ / "item").string();
    // The temporary stream closes at the end of this statement, so no later flush can change the
    // date set below.
    std::ofstream(path) << "x";
    // The first entry is the access time and the second the modification time. They differ so that
    // a mix-up shows.
    const timespec times[2] = {{1'600'000'000, 0}, {1'600'000'123, 500'000'000}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);

    const base::PathDates dates = base::pathDates(path);
    ASSERT_TRUE(dates.modification);
    EXPECT_DOUBLE_EQ(*dates.modification, 1'600'000'123.5);
    if (dates.creation) {
        EXPECT_GT(*dates.creation, 1'600'000'123.5);  // made just now, dated back since
    }
}

TEST_F(FileSystemInfoTest, MissingItemHasNoDates) {
    const base::PathDates dates = base::pathDates((folder_ / "missing").string());
    EXPECT_FALSE(dates.creation);
    EXPECT_FALSE(dates.modification);
    EXPECT_FALSE(base::pathDates("").modification);
}

TEST_F(FileSystemInfoTest, SizeOfTheFileSystem) {
    const auto size = base::fileSystemSize(folder_.string());
    ASSERT_TRUE(size);
    EXPECT_GT(*size, 0u);
    EXPECT_EQ(base::fileSystemSize(folder_.string()), size);
    EXPECT_FALSE(base::fileSystemSize((folder_ / "missing").string()));
}
