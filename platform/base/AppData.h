#pragma once

#include <filesystem>
#include <string>

namespace base {

// The app's own data folder, one per bundle identifier, under the user's data home:
// $XDG_DATA_HOME (or ~/.local/share) / gamehost / <bundle identifier>. User
// defaults, the secure store and Documents live in it.
class AppData {
public:
    // The folder, first match wins: the path given to setRootOverride(), the
    // environment variable GAMEHOST_DATA_DIR (the folder itself), the data home as
    // above (ending in identifier()). The folder is not created here.
    static std::filesystem::path root();
    // The main bundle's identifier as one folder or file name: "default" when it is
    // empty or would name a path (".", "..", a "/").
    static std::string identifier();
    // root/Documents and root/Library, created when missing.
    static std::filesystem::path documents();
    static std::filesystem::path library();

    // Overrides root() (tests); an empty path restores the default.
    static void setRootOverride(std::filesystem::path root);
};

}  // namespace base
