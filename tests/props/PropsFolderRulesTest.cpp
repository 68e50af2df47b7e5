#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

// Inside props the includes point downwards: sdk -> the page families -> screens ->
// core, and no page family includes another. What a file of each folder may include
// of props; every folder that is none of the three named ones is a page family.
std::set<std::string> includable(const std::string& folder) {
    if (folder == "core") return {"core"};
    if (folder == "screens") return {"core", "screens"};
    return {"core", "screens", folder};
}

// The props path a line includes ("props/<folder>/..."), or "" for any other line.
std::string includedPropsPath(const std::string& line) {
    const size_t hash = line.find_first_not_of(" \t");
    if (hash == std::string::npos || line[hash] != '#') return "";
    const size_t word = line.find_first_not_of(" \t", hash + 1);
    if (word == std::string::npos || line.compare(word, 7, "include") != 0) return "";
    const size_t open = line.find_first_not_of(" \t", word + 7);
    if (open == std::string::npos || line[open] != '"') return "";
    const size_t close = line.find('"', open + 1);
    if (close == std::string::npos) return "";
    const std::string path = line.substr(open + 1, close - open - 1);
    const size_t slash = path.find('/', 6);
    return path.rfind("props/", 0) == 0 && slash != std::string::npos && slash > 6 ? path : "";
}

TEST(PropsFolderRulesTest, IncludesPointDownwardsAndNoPageFamilyIncludesAnother) {
    const std::filesystem::path props = std::filesystem::path(GAMEHOST_RESOURCE_DIR).parent_path() / "props";
    std::vector<std::string> upward;
    size_t files = 0;
    for (const auto& item : std::filesystem::recursive_directory_iterator(props)) {
        const std::string extension = item.path().extension().string();
        if (!item.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
        const std::filesystem::path relative = item.path().lexically_relative(props);
        const std::string folder = relative.begin()->string();
        if (folder == "sdk" || relative.parent_path().empty()) continue;
        ++files;
        const std::set<std::string> allowed = includable(folder);
        std::ifstream in(item.path());
        std::string line;
        while (std::getline(in, line)) {
            const std::string path = includedPropsPath(line);
            if (path.empty() || allowed.count(path.substr(6, path.find('/', 6) - 6))) continue;
            upward.push_back("props/" + relative.generic_string() + ": " + path);
        }
    }
    std::sort(upward.begin(), upward.end());
    EXPECT_GT(files, 100u) << "the props sources were not found under " << props;
    EXPECT_EQ(upward, std::vector<std::string>{});
}

}  // namespace
