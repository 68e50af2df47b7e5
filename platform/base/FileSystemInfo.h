#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace base {

// File-system facts of a path, as the device fingerprint reads them.

struct PathDates {
    std::optional<double> creation;      // seconds since 1970; not every file system keeps it
    std::optional<double> modification;
};

// The dates of the item at path (a relative path is taken from the current
// directory); both are missing when the item is.
PathDates pathDates(const std::string& path);

// The total size in bytes of the file system that holds path.
std::optional<uint64_t> fileSystemSize(const std::string& path);

}  // namespace base
