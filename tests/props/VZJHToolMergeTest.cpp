/*
 * Checks how the server's ordered menu ids are matched against a catalogue and split into gift,
 * mall, discount and extra lists. The table's rows share one small catalogue, and each gives the
 * server's ids and the four lists expected from them. The result follows the server's order except
 * for two placements: 15 aims for the second place in the mall, and 21 brings menu 9 with it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "props/sdk/VZJHTool.h"

namespace {

VZJHMenuItem item(const std::string& id, const std::string& menuId) {
    VZJHMenuItem menu;
    menu.ID = id;
    menu.menu_id = menuId;
    menu.title = "menu " + id;
    return menu;
}

// A small catalogue: gift packs 9, 19; mall 11 to 15; discount 2, 7; the extra
// sub-menus 211 and 21 of menu 9.
VZJHMenuInfo catalogue() {
    VZJHMenuInfo info;
    info.menuGiftInfo = {item("9", "9"), item("19", "19")};
    info.menuHallInfo = {item("11", "11"), item("12", "12"), item("13", "13"), item("14", "14"), item("15", "15")};
    info.discountInfo = {item("2", "2"), item("7", "7")};
    info.extraSubmenuInfo = {item("211", "9"), item("21", "9")};
    return info;
}

std::vector<std::string> menuIds(const std::vector<VZJHMenuItem>& menus) {
    std::vector<std::string> ids;
    for (const VZJHMenuItem& menu : menus) ids.push_back(menu.menu_id.value_or("?"));
    return ids;
}

// The extra entries all carry menu_id "9", so menuIds() could not tell 211 from 21; their own ids
// can.
std::vector<std::string> ids(const std::vector<VZJHMenuItem>& menus) {
    std::vector<std::string> out;
    for (const VZJHMenuItem& menu : menus) out.push_back(menu.ID.value_or("?"));
    return out;
}

struct MergeCase {
    const char* name;
    std::vector<std::string> server;
    std::vector<std::string> gifts;
    std::vector<std::string> hall;
    std::vector<std::string> discount;
    std::vector<std::string> extra;  // by id
};

TEST(VZJHToolMergeTest, ServerListsAgainstTheCatalogue) {
    // For 11, 12, 15 the last id is inserted at index 1, giving 11, 15, 12. For 15, 11, 12 the
    // list is still empty when 15 comes, so index 1 is past the end and 15 is appended. Extra 211
    // follows the server's 9, and 21 its own id: with 19, 21 the gifts gain a 9, yet 211 stays
    // out.
    const std::vector<MergeCase> cases = {
        {"mall 15 after 11 when 11 is on", {"11", "12", "15"}, {}, {"11", "15", "12"}, {}, {}},
        {"mall 15 first without 11", {"12", "13", "15"}, {}, {"15", "12", "13"}, {}, {}},
        {"15 before 11: beyond the end, appended", {"15", "11", "12"}, {}, {"15", "11", "12"}, {}, {}},
        {"day welfare and questionnaire", {"9", "21"}, {"9"}, {}, {}, {"211", "21"}},
        {"questionnaire alone brings menu 9", {"19", "21"}, {"19", "9"}, {}, {}, {"21"}},
        {"a menu listed twice shows twice", {"2", "7", "2"}, {}, {}, {"2", "7", "2"}, {}},
        {"the server's order, not the catalogue's", {"7", "19", "2", "9"}, {"19", "9"}, {}, {"7", "2"}, {"211"}},
        {"unknown menus contribute nothing", {"99", "1"}, {}, {}, {}, {}},
        {"no menus", {}, {}, {}, {}, {}},
    };
    for (const MergeCase& c : cases) {
        std::vector<VZJHMenu_list> server;
        for (const std::string& id : c.server) {
            VZJHMenu_list entry;
            entry.menu_id = id;
            server.push_back(entry);
        }
        const VZJHTool::MenuMerge merge = VZJHTool::mergeMenus(server, catalogue());
        // The id list is the server's own, repeats and unknown ids such as 99 included; only the
        // four lists are filtered.
        EXPECT_EQ(merge.ids, c.server) << c.name;
        EXPECT_EQ(menuIds(merge.gifts), c.gifts) << c.name;
        EXPECT_EQ(menuIds(merge.hall), c.hall) << c.name;
        EXPECT_EQ(menuIds(merge.discount), c.discount) << c.name;
        EXPECT_EQ(ids(merge.extra), c.extra) << c.name;
    }
}

}  // namespace
