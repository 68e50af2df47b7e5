/*
 * Finds resources, nested bundles and Info.plist entries in a folder tree on disk. Lookups by
 * relative name pass through resolve(), which decides whether the name may be used, and then test
 * the disk, so a refused name and an absent one look the same to the caller. A Bundle holds just
 * its root path and caches no contents. main() builds a new object from the override or the
 * default path, so a changed override affects later calls and not Bundles already handed out.
 */
#include "platform/base/Bundle.h"

#include <cstdlib>
#include <optional>
#include <utility>

#include "platform/base/Files.h"
#include "platform/base/MainThread.h"
#include "platform/base/Plist.h"
#include "platform/base/Text.h"

namespace base {
namespace fs = std::filesystem;
namespace {

constexpr char kBundleFolder[] = "resources/GameHost.app";
constexpr char kBundleSuffix[] = ".bundle";

fs::path& mainOverride() {
    static fs::path path;
    return path;
}

// The bundle folder in the executable's folder or one of its parents, once found.
// Every bundle image is looked up through the main bundle, many per screen drawn:
// the executable does not move, so its folders are searched until the bundle is
// found and not again.
std::optional<fs::path> bundleBesideExecutable() {
    static std::optional<fs::path> found;
    if (found) return found;
    std::error_code ec;
    const fs::path executable = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return std::nullopt;
    for (fs::path dir = executable.parent_path(); !dir.empty(); dir = dir.parent_path()) {
        if (Files::isDirectory(dir / kBundleFolder)) return found = dir / kBundleFolder;
        // The root folder is its own parent, so without this exit the loop would never end.
        if (dir == dir.root_path()) break;
    }
    return std::nullopt;
}

fs::path defaultMainPath() {
    // An empty variable counts as unset. A set one is taken as it is, with no test that the folder
    // exists.
    if (const char* env = std::getenv("GAMEHOST_BUNDLE"); env && *env) return env;
    if (auto beside = bundleBesideExecutable()) return *beside;
    return kBundleFolder;
}

}  // namespace

Bundle::Bundle(fs::path root) : root_(std::move(root)) {}

Bundle Bundle::main() {
    // The override and the remembered search result are statics without a lock, so they must stay
    // on one thread.
    BASE_ASSERT_MAIN_THREAD();
    if (!mainOverride().empty()) return Bundle(mainOverride());
    return Bundle(defaultMainPath());
}

void Bundle::setMainBundlePath(fs::path path) {
    BASE_ASSERT_MAIN_THREAD();
    mainOverride() = std::move(path);
}

std::optional<fs::path> Bundle::resolve(std::string_view relative) const {
    if (hasPrefix(relative, "/")) return std::nullopt;
    // Whole components are compared: "X/../Y" is refused, while "a..b" passes.
    for (const std::string& part : split(relative, "/")) {
        if (part == "..") return std::nullopt;
    }
    // An empty name means the bundle folder itself; appending it to root_ would add a trailing
    // separator.
    return relative.empty() ? root_ : root_ / relative;
}

std::optional<fs::path> Bundle::pathForResource(std::string_view name, std::string_view type) const {
    // A slash in the type would turn "a" and "b/c" into the path "a.b/c".
    if (name.empty() || contains(type, "/")) return std::nullopt;
    const std::string fileName = type.empty() ? std::string(name) : std::string(name) + "." + std::string(type);
    std::optional<fs::path> found = resolve(fileName);
    if (!found || !Files::exists(*found)) return std::nullopt;
    return found;
}

std::optional<Bundle> Bundle::subBundle(std::string_view name) const {
    if (name.empty()) return std::nullopt;
    std::string folder(name);
    if (!hasSuffix(folder, kBundleSuffix)) folder += kBundleSuffix;
    const std::optional<fs::path> found = resolve(folder);
    if (!found || !Files::isDirectory(*found)) return std::nullopt;
    return Bundle(*found);
}

Value Bundle::infoDictionary() const {
    std::optional<Value> info = Plist::read(root_ / "Info.plist");
    if (!info || !info->is_object()) return Value::object();
    return std::move(*info);
}

std::string Bundle::bundleIdentifier() const { return infoString("CFBundleIdentifier").value_or(""); }

std::optional<std::string> Bundle::infoString(std::string_view key) const {
    // Kept in a local because find() returns a pointer, which must not outlive the dictionary it
    // was looked up in.
    const Value info = infoDictionary();
    const Value* value = find(info, key);
    if (!value || !value->is_string()) return std::nullopt;
    return value->get<std::string>();
}

bool Bundle::folderExists(std::string_view relative) const {
    const std::optional<fs::path> found = resolve(relative);
    return found && Files::isDirectory(*found);
}

std::vector<std::string> Bundle::listFolder(std::string_view relative) const {
    const std::optional<fs::path> found = resolve(relative);
    if (!found) return {};
    return Files::listFolder(*found);
}

}  // namespace base
