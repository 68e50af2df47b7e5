/*
 * Tests both halves of a payment: payOrder, which opens the payment app with the order packed as
 * JSON, and processOrderWithPaymentResult, which turns the address the app opens afterwards into a
 * status, a memo and a result. The fixture records each address given to the host's opener and
 * each result called back, so a refusal before opening can be told from a failed opening. Refusals
 * from payOrder arrive only once drain() has run the main queue, while a return address is
 * answered before the call comes back.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "channel/pay/AlipayService.h"
#include "platform/base/Json.h"
#include "platform/base/Percent.h"
#include "platform/net/Url.h"
#include "platform/ui/Application.h"
#include "tests/support/PlatformTest.h"

namespace {

constexpr char kScheme[] = "QelBixAliPayScheme1001";
// The encoded JSON follows the question mark directly, with no parameter name, so the whole query
// is the payload.
constexpr char kHandOffPrefix[] = "alipay://alipayclient/?";
// A signed order string as the channel server sends it: "&", "=", "+", "/", quotes,
// braces and letters outside ASCII must all survive the trip through the address.
constexpr char kOrder[] =
    R"(app_id=2021&biz_content={"subject":"648 元宝","total_amount":"648.00"}&sign=aB+c/d==)";

// The return address the payment app opens with its result.
std::string returnAddress(const std::string& scheme, const std::string& resultJson) {
    // The encoding is needed: raw braces and quotes would make the address unparsable, as one of
    // the ignored addresses below shows.
    return scheme + "://safepay/?" + base::encodeFormValue(resultJson);
}

// The JSON the hand-off address carries, or nothing when it is not one.
std::optional<base::Value> handOffJson(const std::string& address) {
    const auto url = net::Url::parse(address);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    if (!url || address.rfind(kHandOffPrefix, 0) != 0) return std::nullopt;
    const auto query = base::percentDecode(url->query());
    // A broken percent escape and text that is not JSON both end as nothing, so callers need a
    // single check.
    return query ? base::Json::parse(*query) : std::nullopt;
}

}  // namespace

// The opener and the callbacks from recorder() capture this fixture, so they may be called only
// while it lives.
class AlipayServiceTest : public testsupport::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        installHost(true);
    }

    // A fresh application whose host opens addresses as openerTakesIt_ says, with
    // or without the payment app.
    void installHost(bool paymentAppInstalled) {
        auto& application = ui::Application::shared();
        // The application is shared, so the reset must come first: SetUp has already registered
        // "alipay", and a host without the payment app would otherwise still seem to have it.
        application.reset();
        if (paymentAppInstalled) application.registerScheme("alipay");
        application.setUrlOpener([this](const std::string& url) {
            // Recorded before the answer is given, so an opening that the host refuses still
            // counts as an attempt.
            handedOff_.push_back(url);
            // Read at the time of the call, so a test may change the flag after installHost().
            return openerTakesIt_;
        });
        handedOff_.clear();
    }

    // Every result the service calls back with.
    AlipayService::Callback recorder() {
        return [this](const base::Value& result) { results_.push_back(result); };
    }

    std::vector<std::string> handedOff_;
    bool openerTakesIt_ = true;
    std::vector<base::Value> results_;
};

TEST_F(AlipayServiceTest, HandOffOpensThePaymentAppWithTheOrderAsJson) {
    AlipayService::defaultService().payOrder(kOrder, kScheme, recorder());
    drain();

    ASSERT_EQ(handedOff_.size(), 1u);
    const std::string& address = handedOff_[0];
    EXPECT_EQ(address.rfind(kHandOffPrefix, 0), 0u) << address;
    const auto url = net::Url::parse(address);
    ASSERT_TRUE(url) << address;
    EXPECT_EQ(url->host(), "alipayclient");
    const auto json = handOffJson(address);
    ASSERT_TRUE(json) << address;
    // Both sides go through the same writer, so any difference lies in the content. An order
    // altered by the encoding, even by one character, fails here.
    EXPECT_EQ(base::Json::writeCompact(*json),
              base::Json::writeCompact(
                  {{"fromAppUrlScheme", kScheme}, {"requestType", "SafePay"}, {"dataString", kOrder}}));
    EXPECT_TRUE(results_.empty()) << "a hand-off is answered only through the return address";
}

TEST_F(AlipayServiceTest, RefusalsCallBackOnceOnTheMainQueueAndOpenNothingMore) {
    struct Case {
        const char* order;
        const char* scheme;
        bool installed;
        bool opens;         // what the host's opener answers
        size_t attempts;    // addresses given to the opener
        bool refused;
    };
    // A return scheme must start with a letter and go on with letters, digits, "+", "-" or ".":
    // "a1+b-c.d" passes, "1abc" and "a_b" do not. The order, the scheme and the installed app are
    // checked before opening, hence 0 attempts; among the refusals only the last row reaches the
    // opener.
    const Case cases[] = {
        {kOrder, kScheme, true, true, 1, false},
        {kOrder, "a", true, true, 1, false},
        {kOrder, "a1+b-c.d", true, true, 1, false},
        {kOrder, kScheme, false, true, 0, true},   // the payment app is not installed
        {"", kScheme, true, true, 0, true},        // no order
        {kOrder, "", true, true, 0, true},
        {kOrder, "1abc", true, true, 0, true},
        {kOrder, "-abc", true, true, 0, true},
        {kOrder, "my scheme", true, true, 0, true},
        {kOrder, "a:b", true, true, 0, true},
        {kOrder, "a/b", true, true, 0, true},
        {kOrder, "a_b", true, true, 0, true},
        {kOrder, "支付", true, true, 0, true},
        {kOrder, kScheme, true, false, 1, true},   // the host could not open the app
    };
    for (const Case& c : cases) {
        // Six characters tell the two kinds of order apart: "app_id" for the full one and nothing
        // for the empty one.
        const std::string label = std::string(c.order).substr(0, 6) + " | " + c.scheme;
        installHost(c.installed);
        openerTakesIt_ = c.opens;
        results_.clear();

        AlipayService::defaultService().payOrder(c.order, c.scheme, recorder());
        // Even a refusal that needs no opening is delivered later, so payOrder has returned before
        // the callback runs.
        EXPECT_TRUE(results_.empty()) << label << ": the callback waits for the main queue";
        drain();

        EXPECT_EQ(handedOff_.size(), c.attempts) << label;
        // The application lists an address even if the opener turned it down, so the last row
        // expects one entry here as well.
        EXPECT_EQ(ui::Application::shared().openedURLs().size(), c.attempts) << label;
        if (!c.refused) {
            EXPECT_TRUE(results_.empty()) << label;
            continue;
        }
        ASSERT_EQ(results_.size(), 1u) << label;
        // All refusals share the status 4000, so the memo is what explains them and must not be
        // empty.
        EXPECT_EQ(results_[0].value("resultStatus", ""), "4000") << label;
        EXPECT_FALSE(results_[0].value("memo", "").empty()) << label;
    }
}

TEST_F(AlipayServiceTest, RefusalWithoutACallbackIsHarmless) {
    // Without the payment app payOrder takes the refusal path, where it has a null callback to
    // deal with; drain() then runs whatever was queued.
    installHost(false);
    AlipayService::defaultService().payOrder(kOrder, kScheme, nullptr);
    drain();
    EXPECT_TRUE(ui::Application::shared().openedURLs().empty());
}

TEST_F(AlipayServiceTest, ResultProcessingReadsTheReturnAddress) {
    struct Case {
        std::string url;
        // False for an address that is not a return address; the callback must then stay silent,
        // and the three texts below are not looked at.
        bool called;
        const char* status = "";
        const char* memo = "";
        const char* result = "";
    };
    // A named string, because the first row keeps a pointer into it. The nested JSON must come
    // back as text, not as a parsed object.
    const std::string paid = R"({"alipay_trade_app_pay_response":{"code":"10000","out_trade_no":"A1"}})";
    // Numbers become text without a fraction, so 6001.0 reads "6001", while a null or an object in
    // memo or result reads as empty. A status that is missing, null or a boolean turns the whole
    // answer into 4000 and drops the other fields: "no status" and "r" do not come through. The
    // host must be exactly "safepay", letter case included.
    const Case cases[] = {
        {returnAddress(kScheme, base::Json::writeCompact(
                                    {{"memo", ""}, {"result", paid}, {"resultStatus", "9000"}})),
         true, "9000", "", paid.c_str()},
        {returnAddress(kScheme, R"({"resultStatus":"6001","memo":"用户中途取消"})"), true, "6001", "用户中途取消", ""},
        {returnAddress(kScheme, R"({"resultStatus":9000,"memo":"ok"})"), true, "9000", "ok", ""},
        {returnAddress(kScheme, R"({"resultStatus":6001.0,"memo":"x"})"), true, "6001", "x", ""},
        {returnAddress(kScheme, R"({"resultStatus":"8000"})"), true, "8000", "", ""},
        {returnAddress(kScheme, R"({"resultStatus":"4000","memo":12,"result":7})"), true, "4000", "12", "7"},
        {returnAddress(kScheme, R"({"resultStatus":"6002","memo":null,"result":{"a":1}})"), true, "6002", "", ""},
        // Unreadable results and results without a status.
        {returnAddress(kScheme, R"({"memo":"no status","result":"r"})"), true, "4000", "", ""},
        {returnAddress(kScheme, R"({"resultStatus":null})"), true, "4000", "", ""},
        {returnAddress(kScheme, R"({"resultStatus":true})"), true, "4000", "", ""},
        {returnAddress(kScheme, R"(["resultStatus","9000"])"), true, "4000", "", ""},
        {returnAddress(kScheme, "not json"), true, "4000", "", ""},
        {std::string(kScheme) + "://safepay/?%FF%FE", true, "4000", "", ""},
        {std::string(kScheme) + "://safepay/", true, "4000", "", ""},
        // Only the host counts, not the scheme.
        {returnAddress("other", R"({"resultStatus":"9000"})"), true, "9000", "", ""},
        // Not a return address: ignored.
        {std::string(kScheme) + "://pay/?" + base::encodeFormValue(R"({"resultStatus":"9000"})"), false},
        {std::string(kScheme) + "://SAFEPAY/?" + base::encodeFormValue(R"({"resultStatus":"9000"})"), false},
        {std::string(kScheme) + "://safepay.example/?x", false},
        {std::string(kScheme) + ":safepay?x", false},
        {"safepay", false},
        {std::string(kScheme) + R"(://safepay/?{"resultStatus":"9000"})", false},  // not a URL at all
        {"", false},
    };
    for (const Case& c : cases) {
        results_.clear();
        AlipayService::defaultService().processOrderWithPaymentResult(c.url, recorder());
        if (!c.called) {
            EXPECT_TRUE(results_.empty()) << c.url;
            continue;
        }
        ASSERT_EQ(results_.size(), 1u) << c.url;
        EXPECT_EQ(base::Json::writeCompact(results_[0]),
                  base::Json::writeCompact({{"resultStatus", c.status}, {"memo", c.memo}, {"result", c.result}}))
            << c.url;
    }
}

// Joins the two halves: the return address is built from what the hand-off carried, so both
// directions must agree on the scheme and the encoding.
TEST_F(AlipayServiceTest, PaymentAppAnswersThroughTheReturnAddressOfTheHandOff) {
    AlipayService::defaultService().payOrder(kOrder, kScheme, recorder());
    drain();
    ASSERT_EQ(handedOff_.size(), 1u);
    const auto request = handOffJson(handedOff_[0]);
    ASSERT_TRUE(request);

    // What the payment app does after the player paid: answer the scheme it was given,
    // echoing the order it was handed in its result.
    const base::Value answer = {
        {"resultStatus", "9000"}, {"memo", "支付成功"}, {"result", request->value("dataString", "")}};
    const std::string address =
        returnAddress(request->value("fromAppUrlScheme", ""), base::Json::writeCompact(answer));
    EXPECT_EQ(address.rfind(std::string(kScheme) + "://safepay/?", 0), 0u) << address;

    AlipayService::defaultService().processOrderWithPaymentResult(address, recorder());
    ASSERT_EQ(results_.size(), 1u);
    // The result holds the full order, so its quotes, "+", "/" and non-ASCII letters have passed
    // through the encoding twice, out and back.
    EXPECT_EQ(results_[0], answer);
}
