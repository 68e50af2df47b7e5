/*
 * Checks that an order model is built from JSON text: the number 6 becomes the text "6", the
 * unknown key extra does no harm, the absent remark stays unset, and an array yields no model.
 */
#include <gtest/gtest.h>

#include "core/VZJGokPayModel.h"

TEST(VZJGokPayModelTest, OrderModelFromTheOrderJson) {
    const auto pay = VZJGokPayModel::fromJsonText(R"({"good_id":"g1","money":6,"superOrderID":"o1","extra":1})");
    ASSERT_TRUE(pay);
    EXPECT_EQ(pay->good_id, "g1");
    EXPECT_EQ(pay->money, "6");
    EXPECT_EQ(pay->superOrderID, "o1");
    EXPECT_FALSE(pay->remark);
    EXPECT_FALSE(VZJGokPayModel::fromJsonText("[]"));
}
