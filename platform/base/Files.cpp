/*
 * Wraps file-system calls so that errors come back as plain results instead of exceptions. Listing
 * is built in layers: the recursive walk calls listFolder() for each folder and inherits its
 * sorted order. Writing goes through a temporary file that takes the target's name only once its
 * content is on disk. Reading goes through read(), whose status readFile() reduces to a value or
 * none.
 */
#include "platform/base/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

namespace base {
namespace fs = std::filesystem;
namespace {

// write() may take only part of the bytes, so the loop drops what was taken and offers the rest; a
// call interrupted by a signal is simply repeated.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Makes a completed rename durable; a failure here loses nothing that is not
// already on disk, so it is not reported.
void syncFolder(const fs::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

void walk(const fs::path& dir, const std::string& prefix, std::vector<std::string>& out) {
    for (const std::string& name : Files::listFolder(dir)) {
        const std::string relative = prefix.empty() ? name : prefix + "/" + name;
        out.push_back(relative);
        std::error_code ec;
        // symlink_status looks at the link itself, so a link that points back to a parent folder
        // is listed but cannot make the recursion endless.
        if (fs::is_directory(fs::symlink_status(dir / name, ec))) walk(dir / name, relative, out);
    }
}

}  // namespace

bool Files::exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool Files::isRegularFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool Files::isDirectory(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool Files::createDirectories(const fs::path& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // The final state decides, not the error code: a folder that already existed counts as
    // success, a plain file in its place does not.
    return isDirectory(path);
}

std::vector<std::string> Files::listRecursive(const fs::path& dir) {
    std::vector<std::string> out;
    walk(dir, "", out);
    return out;
}

std::vector<std::string> Files::listFolder(const fs::path& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    // A failing step ends the loop, and the names collected so far are still returned.
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool Files::removeItem(const fs::path& path) {
    std::error_code ec;
    const auto removed = fs::remove_all(path, ec);
    // On failure the count is not a usable number, so the error code has to be checked as well.
    return !ec && removed > 0;
}

bool Files::moveAside(const fs::path& path, std::string_view suffix) {
    fs::path aside = path;
    aside += std::string(suffix);
    std::error_code ec;
    fs::rename(path, aside, ec);
    return !ec;
}

bool Files::writeAtomically(const fs::path& path, std::string_view bytes, mode_t mode) {
    if (!path.has_filename()) return false;
    // A bare name such as "a.txt" has no parent path and is written to the current directory.
    const fs::path dir = path.has_parent_path() ? path.parent_path() : fs::path(".");
    if (!createDirectories(dir)) return false;

    // The temporary file sits beside the target because a rename cannot cross file systems. For
    // "a.json" the template is ".a.json.tmp-XXXXXX", and mkostemp replaces the six X's in place.
    std::string temp = (dir / ("." + path.filename().string() + ".tmp-XXXXXX")).string();
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return false;
    // mkostemp creates the file with mode 0600, and fchmod sets the wanted mode without the umask.
    // The fsync must come before the rename, or a crash could leave the new name on incomplete
    // content.
    bool ok = writeAll(fd, bytes) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    // close() stands first so that the descriptor is released even when an earlier step failed;
    // its own error also stops the rename.
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    syncFolder(dir);
    return true;
}

std::optional<std::string> Files::readFile(const fs::path& path) {
    ReadResult result = read(path);
    if (result.status != ReadStatus::Read) return std::nullopt;
    return std::move(result.bytes);
}

Files::ReadResult Files::read(const fs::path& path) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    // Tested before ec, because a missing item may set the error code too and would then pass for
    // unreadable.
    if (status.type() == fs::file_type::not_found) return {ReadStatus::Missing, {}};
    if (ec || status.type() != fs::file_type::regular) return {ReadStatus::Unreadable, {}};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {ReadStatus::Unreadable, {}};
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) return {ReadStatus::Unreadable, {}};
    return {ReadStatus::Read, std::move(bytes).str()};
}

// Appending an absolute path with "/" would discard dir altogether, so the leading slashes have to
// go first.
fs::path Files::join(const fs::path& dir, std::string_view component) {
    while (!component.empty() && component.front() == '/') component.remove_prefix(1);
    return dir / component;
}

}  // namespace base
