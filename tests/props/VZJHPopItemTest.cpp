/*
 * Checks that is_status reads as an integer from a number or numeric text, falls back to 0 when
 * absent, and that a numeric theme_id becomes text.
 */
#include <gtest/gtest.h>

#include "props/core/VZJHPopItem.h"

TEST(VZJHPopItemTest, StatusAsNumberOrText) {
    struct Case {
        base::Value json;
        int64_t status;
    };
    const Case cases[] = {
        {{{"menu_id", "21"}, {"is_status", "1"}, {"theme_id", 2}}, 1},
        {{{"menu_id", 1}, {"is_status", 2}}, 2},
        {{{"menu_id", 1}}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(VZJHPopItem::fromJson(c.json).is_status, c.status) << c.json.dump();
    EXPECT_EQ(VZJHPopItem::fromJson(cases[0].json).theme_id, "2");
}
