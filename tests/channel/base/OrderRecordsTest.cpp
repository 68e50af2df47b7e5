/*
 * Checks how a reply dictionary becomes an OrderRecords with a nested list: the outer record holds
 * the elements of "data", each read into a record of its own.
 */
#include <gtest/gtest.h>

#include "channel/base/OrderRecords.h"

using base::Value;

TEST(OrderRecordsTest, OneItemPerElementOfAList) {
    const OrderRecords records = OrderRecords::responseWithDic(
        {{"code", 1},
         {"data",
          {{{"z", "o1"}, {"b", 6}, {"paytype", "ptb"}, {"create_time", 1780000000}, {"d", "2026-05-28"}},
           {{"z", "o2"}}}}});
    // The 1 under "code" does not reach this field, which stays empty.
    EXPECT_EQ(records.code, std::nullopt);
    ASSERT_TRUE(records.dataArray);
    ASSERT_EQ(records.dataArray->size(), 2u);
    const OrderRecords& first = records.dataArray->front();
    EXPECT_EQ(first.orderID, "o1");
    // Numbers are kept as text, so 6 reads as "6".
    EXPECT_EQ(first.amount, "6");
    EXPECT_EQ(first.Paytype, "ptb");
    EXPECT_EQ(first.creatSinceTime, "1780000000");
    EXPECT_EQ(first.creatTime, "2026-05-28");
    EXPECT_EQ(records.dataArray->back().amount, std::nullopt);
}

TEST(OrderRecordsTest, DataThatIsNotAListGivesNoItems) {
    // A dictionary under "data" leaves the list unset, while an empty list gives one that is set
    // and has no items.
    EXPECT_FALSE(OrderRecords::responseWithDic({{"data", {{"z", "o1"}}}}).dataArray);
    EXPECT_FALSE(OrderRecords::responseWithDic(Value::object()).dataArray);
    EXPECT_TRUE(OrderRecords::responseWithDic({{"data", Value::array()}}).dataArray->empty());
}
