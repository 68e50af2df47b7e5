/*
 * Works out the app's data folder and creates its two subfolders on demand. root() computes the
 * path anew at each call, so a changed override or environment moves later results but not paths
 * already handed out. documents() and library() build on root() and so share its main-thread rule.
 */
#include "platform/base/AppData.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <utility>

#include "platform/base/Bundle.h"
#include "platform/base/Files.h"
#include "platform/base/MainThread.h"
#include "platform/base/Text.h"

namespace base {
namespace fs = std::filesystem;
namespace {

// A static inside the function is built at first use, whatever the order in which other statics
// start.
fs::path& rootOverride() {
    static fs::path path;
    return path;
}

fs::path dataHome() {
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return xdg;
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        // Without HOME the user database names the folder; without an entry there, the data goes
        // below the current directory.
        const passwd* user = ::getpwuid(::getuid());
        home = user ? user->pw_dir : nullptr;
    }
    return fs::path(home ? home : ".") / ".local" / "share";
}

fs::path createdFolder(const fs::path& path) {
    Files::createDirectories(path);
    return path;
}

}  // namespace

fs::path AppData::root() {
    BASE_ASSERT_MAIN_THREAD();
    if (!rootOverride().empty()) return rootOverride();
    if (const char* env = std::getenv("GAMEHOST_DATA_DIR"); env && *env) return env;
    return dataHome() / "gamehost" / identifier();
}

std::string AppData::identifier() {
    // An empty or path-like identifier would put the data beside or above other
    // apps' folders.
    std::string id = Bundle::main().bundleIdentifier();
    if (id.empty() || id == "." || id == ".." || contains(id, "/")) return "default";
    return id;
}

fs::path AppData::documents() { return createdFolder(root() / "Documents"); }

fs::path AppData::library() { return createdFolder(root() / "Library"); }

void AppData::setRootOverride(fs::path root) {
    BASE_ASSERT_MAIN_THREAD();
    rootOverride() = std::move(root);
}

}  // namespace base
