#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace base {

// File-system helpers for the app's data and the bundle. None of them throws: a
// failure is a false, an empty list or no value.
class Files {
public:
    // exists() is true for any kind of item; isRegularFile() and isDirectory()
    // follow symbolic links.
    static bool exists(const std::filesystem::path& path);
    static bool isRegularFile(const std::filesystem::path& path);
    static bool isDirectory(const std::filesystem::path& path);
    // Creates the folder and its missing parents; true when it exists afterwards.
    static bool createDirectories(const std::filesystem::path& path);

    // Every item below dir (files and folders), as paths relative to dir with "/"
    // separators: each folder before its contents, the entries of a folder in
    // byte order of their names. Symbolic links are listed but not followed.
    // Empty when dir is not a folder.
    static std::vector<std::string> listRecursive(const std::filesystem::path& dir);
    // The names of the entries directly in dir, in byte order; empty when dir is
    // not a folder.
    static std::vector<std::string> listFolder(const std::filesystem::path& dir);

    // Removes the item, a folder with everything in it. True when something was
    // removed; false when nothing was there or the removal failed.
    static bool removeItem(const std::filesystem::path& path);
    // Renames a file that could not be read to "<name><suffix>", replacing an
    // earlier one, so that it is kept for inspection rather than overwritten.
    static bool moveAside(const std::filesystem::path& path, std::string_view suffix);

    // Writes bytes to a temporary file in the same folder, flushes it to disk and
    // renames it over path, so that readers see either the old or the new content,
    // never a part. The parent folder is created when missing. The file gets mode
    // exactly (no umask). On failure the old file is untouched and no temporary
    // file is left.
    static bool writeAtomically(const std::filesystem::path& path, std::string_view bytes,
                                mode_t mode = 0644);
    // The whole content of a regular file; no value when it is missing or unreadable.
    static std::optional<std::string> readFile(const std::filesystem::path& path);

    // What read() found at a path.
    enum class ReadStatus {
        Read,        // a regular file, read whole
        Missing,     // nothing there
        Unreadable,  // something there that cannot be read: no permission, a folder
                     // or other non-file in its place, a failing read
    };
    struct ReadResult {
        ReadStatus status = ReadStatus::Missing;
        std::string bytes;  // the content when Read
    };
    // Reads a file whole, telling a file that is not there from one that is there but
    // cannot be read: a store must not take the second for the first and replace it.
    static ReadResult read(const std::filesystem::path& path);

    // dir with component appended; leading "/" of the component are ignored, so it
    // always lands inside dir ("a" + "/b" is "a/b").
    static std::filesystem::path join(const std::filesystem::path& dir, std::string_view component);
};

}  // namespace base
