#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Value.h"

namespace base {

// An application bundle: a folder of resources with an Info.plist, possibly holding
// nested bundles ("X.bundle" folders). Resource names often come from configuration,
// so every lookup refuses absolute names and names that climb out of the bundle
// with "..".
class Bundle {
public:
    explicit Bundle(std::filesystem::path root);

    // The application bundle. Chosen, first match wins: the path given to
    // setMainBundlePath(), the environment variable GAMEHOST_BUNDLE, the folder
    // resources/GameHost.app found in the executable's folder or one of its
    // parents, and finally resources/GameHost.app under the current folder.
    static Bundle main();
    // Overrides the main bundle (tests); an empty path restores the default.
    static void setMainBundlePath(std::filesystem::path path);

    const std::filesystem::path& path() const { return root_; }

    // The path of the resource "name.type" (just "name" when type is empty), when
    // that file or folder exists. name may hold subfolders ("X.bundle/MenuInfo").
    std::optional<std::filesystem::path> pathForResource(std::string_view name,
                                                         std::string_view type) const;
    // The nested bundle "name.bundle" ("name" itself when it already ends so), when
    // that folder exists.
    std::optional<Bundle> subBundle(std::string_view name) const;

    // Info.plist as a dictionary, read from disk on every call; an empty dictionary
    // when it is missing or damaged.
    Value infoDictionary() const;
    // CFBundleIdentifier, or "" when missing.
    std::string bundleIdentifier() const;
    // The Info entry key when it is a text.
    std::optional<std::string> infoString(std::string_view key) const;

    // Whether the folder at the relative path exists inside the bundle.
    bool folderExists(std::string_view relative) const;
    // The names of the entries of that folder, in byte order; empty when missing.
    std::vector<std::string> listFolder(std::string_view relative) const;

private:
    // root_ / relative, unless relative is absolute or has a ".." component.
    std::optional<std::filesystem::path> resolve(std::string_view relative) const;

    std::filesystem::path root_;
};

}  // namespace base
