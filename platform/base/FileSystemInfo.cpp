/*
 * Reads a path's dates and its file system's size from the kernel, leaving a value empty when the
 * system does not supply it.
 */
#include "platform/base/FileSystemInfo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

namespace base {

namespace {

double secondsOf(const struct statx_timestamp& t) {
    return static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9;
}

}  // namespace

PathDates pathDates(const std::string& path) {
    PathDates dates;
    struct statx info {};
    if (statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME | STATX_MTIME, &info) != 0) return dates;
    // The returned mask tells which fields were filled in; without this test a missing creation
    // date would read as 1970.
    if (info.stx_mask & STATX_BTIME) dates.creation = secondsOf(info.stx_btime);
    if (info.stx_mask & STATX_MTIME) dates.modification = secondsOf(info.stx_mtime);
    return dates;
}

std::optional<uint64_t> fileSystemSize(const std::string& path) {
    struct statvfs info {};
    if (statvfs(path.c_str(), &info) != 0) return std::nullopt;
    // f_blocks counts units of f_frsize, not of f_bsize.
    return static_cast<uint64_t>(info.f_blocks) * info.f_frsize;
}

}  // namespace base
