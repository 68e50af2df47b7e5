/*
 * Checks that ids become text and that times parse from numbers or numeric text, beyond 32 bits
 * too.
 */
#include <gtest/gtest.h>

#include "props/core/VZJHMenu_list.h"

TEST(VZJHMenu_listTest, TimesReadFromNumbersAndNumericTexts) {
    const VZJHMenu_list menu = VZJHMenu_list::fromJson({{"menu_id", 21}, {"first_times", 9000000000LL}, {"extend_time", "12"}});
    EXPECT_EQ(menu.menu_id, "21");
    EXPECT_EQ(menu.first_times, 9000000000LL);
    EXPECT_EQ(menu.extend_time, 12);
}
