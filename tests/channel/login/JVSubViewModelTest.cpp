/*
 * Checks how a decoded JSON list becomes models: numbers and strings both end as text, entries
 * that are no object are skipped, and a missing list or a value that is no list gives an empty
 * result.
 */
#include <gtest/gtest.h>

#include "channel/login/JVSubViewModel.h"

TEST(JVSubViewModelTest, MapsEveryKeyAndIdToXiaohaoId) {
    // Three entries give two models, because the bare string is dropped. The lasttime key is read
    // as a flag: "1" is true and 0 is false.
    const base::Value rows = base::Value::array({base::Value{{"id", 7},
                                                             {"nickname", "小号1"},
                                                             {"username", "demo01_1"},
                                                             {"sign", "s"},
                                                             {"login_time", 1700000100},
                                                             {"lasttime", "1"}},
                                                 base::Value{{"id", "8"}, {"lasttime", 0}}, base::Value("not a row")});
    const auto models = JVSubViewModel::modelsWithArray(&rows);
    ASSERT_EQ(models.size(), 2u);
    EXPECT_EQ(models[0].xiaohao_id, "7");
    EXPECT_EQ(models[0].nickname, "小号1");
    EXPECT_EQ(models[0].username, "demo01_1");
    EXPECT_EQ(models[0].login_time, "1700000100");
    EXPECT_TRUE(models[0].lasttime);
    EXPECT_EQ(models[1].xiaohao_id, "8");
    // A key absent from the row leaves its field unset.
    EXPECT_FALSE(models[1].username);
    EXPECT_FALSE(models[1].lasttime);
    const base::Value notAList = {{"id", 1}};
    EXPECT_TRUE(JVSubViewModel::modelsWithArray(&notAList).empty());
    EXPECT_TRUE(JVSubViewModel::modelsWithArray(nullptr).empty());
}
