#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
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

// FIXME: the portrait switch between the day-welfare page and the questionnaire is
// shared by two families and belongs in screens; it moves there with the next change
// of the day-welfare pages.
const std::set<std::string> kKnownSideways = {
    "props/privilege/VZPorQuestionnAireCell.cpp: props/gifts/PropsDaySwitch.h"};

TEST(PropsFolderRulesTest, IncludesPointDownwardsAndNoPageFamilyIncludesAnother) {
    const std::filesystem::path props = std::filesystem::path(GAMEHOST_RESOURCE_DIR).parent_path() / "props";
    const std::regex include(R"re(^\s*#\s*include\s*"(props/([^/"]+)/[^"]*)")re");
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
        std::smatch match;
        while (std::getline(in, line)) {
            if (!std::regex_search(line, match, include) || allowed.count(match[2].str())) continue;
            const std::string found = "props/" + relative.generic_string() + ": " + match[1].str();
            if (!kKnownSideways.count(found)) upward.push_back(found);
        }
    }
    std::sort(upward.begin(), upward.end());
    EXPECT_GT(files, 100u) << "the props sources were not found under " << props;
    EXPECT_EQ(upward, std::vector<std::string>{});
}

}  // namespace
