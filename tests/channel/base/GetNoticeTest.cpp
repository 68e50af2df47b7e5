/*
 * Checks how a notice reply is flattened into text fields: numbers become their decimal text, and
 * a missing value stays distinguishable from a JSON null. A missing content is nullopt, with
 * contentIsNull set only for a null, while status uses the texts "(null)" and "<null>".
 */
#include <gtest/gtest.h>

#include "channel/base/GetNotice.h"

using base::Value;

TEST(GetNoticeTest, ReadsTheNoticeInData) {
    const GetNotice notice = GetNotice::responseWithDic(
        {{"code", 1}, {"msg", "ok"}, {"data", {{"content", "欢迎"}, {"status", 1}, {"id", 7}}}});
    EXPECT_EQ(notice.code, "1");
    EXPECT_EQ(notice.mesage, "ok");
    EXPECT_EQ(notice.content, "欢迎");
    EXPECT_EQ(notice.status, "1");
    EXPECT_EQ(notice.noticeId, "7");
}

TEST(GetNoticeTest, MissingDataOrStatus) {
    const GetNotice noData = GetNotice::responseWithDic({{"code", 1}});
    EXPECT_EQ(noData.content, std::nullopt);
    EXPECT_EQ(noData.noticeId, std::nullopt);
    EXPECT_EQ(noData.status, "(null)");
    EXPECT_FALSE(noData.contentIsNull);
    // A missing content is no JSON null; only a null is.
    EXPECT_FALSE(GetNotice::responseWithDic({{"data", {{"id", "1"}}}}).contentIsNull);
    EXPECT_TRUE(GetNotice::responseWithDic({{"data", {{"id", "1"}, {"content", nullptr}}}}).contentIsNull);
    EXPECT_EQ(GetNotice::responseWithDic({{"data", {{"id", "1"}}}}).status, "(null)");
    EXPECT_EQ(GetNotice::responseWithDic({{"data", {{"status", nullptr}}}}).status, "<null>");
    // A "data" that is no object is treated like a missing one.
    EXPECT_EQ(GetNotice::responseWithDic({{"data", "text"}}).status, "(null)");
}
