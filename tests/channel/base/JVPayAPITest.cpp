/*
 * Checks the pay calls from both ends: the request each call sends, and what its blocks receive
 * for a given reply. Small helpers make the calls with fixed arguments and append "success ..." or
 * "failure ..." to a string, so a table row can compare a whole result as text. The fixture fills
 * the login state first, because the requests take the user name, sub-user and device id from it.
 * The request test sends without answering; the tests after it send, answer the pending request
 * and then read the string.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "channel/base/JVPayAPI.h"
#include "platform/base/Json.h"
#include "tests/channel/support/ChannelTest.h"
#include "tests/channel/support/Outcomes.h"

using base::Value;
using testsupport::fails;
using testsupport::failsWithCode;
using testsupport::show;

namespace {

// Makes a success block that appends the data as JSON text, or "(nil)" when there is none. The
// block keeps a reference to the string, so the string has to outlive the request.
std::function<void(const JVPayAPI::Data&)> gotData(std::string& outcome) {
    return [&outcome](const JVPayAPI::Data& data) { outcome += "success " + (data ? data->dump() : "(nil)"); };
}

// An order as the pay centre passes it.
void payWithCoins(std::string& o) {
    // In the request, "60" goes out as "p", "54" as "b", "c9" as "cid" and the "0" after it as
    // "sb". "ord1" is passed but reaches no key. The order id that success prints comes from the
    // reply's "b", and the message from its "c".
    JVPayAPI::doPtbPayWithMoney("60", "54", "c9", "0", "ord1", "0.90", "role1", "s1", "gem", "60 gems", "agg-1",
                                [&o](const PtbPay& p) { o += "success " + show(p.orderID) + " " + show(p.mesage); },
                                failsWithCode(o));
}
// Takes no order number. Success prints the order id alone, so the reply {"z": "1", "b": "o2"}
// reads "success o2".
void payWithVouchers(std::string& o) {
    JVPayAPI::doDjqPayWithMoney("6", "5", "c9", "0", "0.90", "role1", "s1", "gem", "60 gems", "agg-1",
                                [&o](const DiscountPayWay& p) { o += "success " + show(p.orderID); }, failsWithCode(o));
}
// Passes no voucher, to cover the optional argument: the expected parameters then have no "cid"
// key at all, rather than an empty one.
void payWithStars(std::string& o) {
    JVPayAPI::doStarsPayWithMoney("6", "5", std::nullopt, "1", "0.90", "role1", "s1", "gem", "60 gems", "agg-1",
                                  [&o](const DiscountPayWay& p) { o += "success " + show(p.orderID); },
                                  failsWithCode(o));
}
// The caller chooses the path here: the last text argument is where the order is posted. Success
// prints signStr, which is read from the reply's "c".
void orderAlipay(std::string& o) {
    JVPayAPI::doAlipayAppPayWithMoney("6", "5.4", std::nullopt, "0", "ord1", "0.90", "role1", "s1", "gem", "60 gems",
                                      "agg-1", "AlipayappBillion/apppay",
                                      [&o](const AlipayInfo& a) { o += "success " + show(a.signStr); },
                                      failsWithCode(o));
}
void orderWechat(std::string& o) {
    JVPayAPI::doWxPayWithMoney("6", "5.4", "c9", "1", "ord1", "0.90", "role1", "s1", "gem", "60 gems", "agg-1",
                               "Wxh5otherBillion/h5pay",
                               [&o](const NotifyServer& n) { o += "success " + show(n.url) + " " + show(n.messge); },
                               failsWithCode(o));
}
// The "7" goes out as "z", where the Alipay and WeChat orders send a fixed word such as "wx".
// There is no path argument; this order is posted to H5pay/pay.
void orderWebPay(std::string& o) {
    JVPayAPI::doH5PayWithMoney("6", "5.4", "c9", "ord1", "0.90", "7", "role1", "s1", "gem", "60 gems", "agg-1",
                               [&o](const NotifyServer& n) { o += "success " + show(n.url) + " " + show(n.messge); },
                               failsWithCode(o));
}

}  // namespace

// Puts a user and a sub-user into the login state on top of the base set-up, so a request that
// reads them carries "demo01" and "sub1".
class JVPayAPITest : public testsupport::ChannelTest {
protected:
    void SetUp() override {
        ChannelTest::SetUp();
        state().setUserName("demo01");
        state().setSubUserName("sub1");
        // Differs from the advertising identifier, so the table shows which one a
        // request sends.
        state().setIdfaStr("STORED-DEVICE-ID");
    }
};

// Compares the address and the whole decoded parameter set of each request, so an extra key fails
// a row just as a missing or wrong one does. Nothing is answered here, which is why most query
// rows can pass null blocks.
TEST_F(JVPayAPITest, RequestKeys) {
    // The key "h" needs care in the rows below: WeChat and web pay orders, both top-ups and the
    // pay ways query put this id there, the Alipay app order puts the stored device id there, and
    // the coin and voucher payments use the same letter for "s1".
    const std::string ad = kAdvertisingId;
    // The order helpers need a string to write to, and the lambdas hold it by reference, so it is
    // declared before the table and lives until the end of the test.
    std::string ignored;
    struct Case {
        const char* name;
        std::function<void()> send;
        const char* path;
        Value params;
    };
    // The letters have no fixed meaning across requests, so a row cannot be derived from its
    // neighbour. The user name, for example, is "f" in the coin and voucher payments, "c" in the
    // orders and top-ups, "b" in the balance queries and "z" in the pay records. Missing values
    // differ as well: a missing voucher drops its key, while a missing page is sent as an empty
    // "d".
    const Case cases[] = {
        {"platform coins, order number not sent", [&] { payWithCoins(ignored); }, "TtbpayBillion/ttbnew",
         {{"z", "ptb"}, {"p", "60"}, {"b", "54"}, {"cid", "c9"}, {"sb", "0"}, {"xx", "0.90"},
          {"c", "STORED-DEVICE-ID"}, {"d", "a200"}, {"e", "agent7"}, {"f", "demo01"}, {"x", "role1"}, {"h", "s1"},
          {"j", "g100"}, {"k", "gem"}, {"l", "60 gems"}, {"y", "agg-1"}, {"tr", "sub1"}, {"os", "ios"}}},
        {"vouchers", [&] { payWithVouchers(ignored); }, "TtbpayBillion/djqpay",
         {{"z", "djq"}, {"p", "6"}, {"b", "5"}, {"cid", "c9"}, {"sb", "0"}, {"xx", "0.90"},
          {"c", "STORED-DEVICE-ID"}, {"d", "a200"}, {"e", "agent7"}, {"f", "demo01"}, {"x", "role1"}, {"h", "s1"},
          {"j", "g100"}, {"k", "gem"}, {"l", "60 gems"}, {"y", "agg-1"}, {"tr", "sub1"}, {"os", "ios"}}},
        {"star coins, missing voucher left out", [&] { payWithStars(ignored); }, "TtbpayBillion/starcoinpay",
         {{"z", "xb"}, {"p", "6"}, {"b", "5"}, {"sb", "1"}, {"xx", "0.90"}, {"c", "STORED-DEVICE-ID"},
          {"d", "a200"}, {"e", "agent7"}, {"f", "demo01"}, {"x", "role1"}, {"h", "s1"}, {"j", "g100"},
          {"k", "gem"}, {"l", "60 gems"}, {"y", "agg-1"}, {"tr", "sub1"}, {"os", "ios"}}},
        {"Alipay order sends the stored device id", [&] { orderAlipay(ignored); }, "AlipayappBillion/apppay",
         {{"z", "zfb"}, {"p", "6"}, {"b", "5.4"}, {"sb", "0"}, {"xx", "0.90"}, {"c", "demo01"}, {"d", "role1"},
          {"e", "s1"}, {"f", "g100"}, {"x", "ord1"}, {"y", "60 gems"}, {"l", "gem"}, {"n", "agg-1"},
          {"j", "a200"}, {"k", "agent7"}, {"tr", "sub1"}, {"h", "STORED-DEVICE-ID"}, {"os", "ios"}}},
        {"WeChat order sends the advertising id", [&] { orderWechat(ignored); }, "Wxh5otherBillion/h5pay",
         {{"z", "wx"}, {"p", "6"}, {"b", "5.4"}, {"cid", "c9"}, {"sb", "1"}, {"xx", "0.90"}, {"c", "demo01"},
          {"d", "role1"}, {"e", "s1"}, {"f", "g100"}, {"x", "ord1"}, {"y", "60 gems"}, {"l", "gem"},
          {"n", "agg-1"}, {"j", "a200"}, {"k", "agent7"}, {"tr", "sub1"}, {"h", ad}, {"os", "ios"}}},
        {"web pay order has no subsidy flag", [&] { orderWebPay(ignored); }, "H5pay/pay",
         {{"z", "7"}, {"p", "6"}, {"b", "5.4"}, {"cid", "c9"}, {"xx", "0.90"}, {"c", "demo01"}, {"d", "role1"},
          {"e", "s1"}, {"f", "g100"}, {"x", "ord1"}, {"y", "60 gems"}, {"l", "gem"}, {"n", "agg-1"},
          {"j", "a200"}, {"k", "agent7"}, {"tr", "sub1"}, {"h", ad}, {"os", "ios"}}},
        {"Alipay top-up", [] { JVPayAPI::doBuyPtbByAlipayWithMoney("10", nullptr, nullptr); }, "Alipay/alipay",
         {{"z", "zfb"}, {"b", "10"}, {"c", "demo01"}, {"os", "ios"}, {"h", ad}, {"j", "g100"}, {"k", "agent7"}}},
        {"WeChat top-up", [] { JVPayAPI::doBuyPtbByWxWithMoney("10", nullptr, nullptr); }, "Wxh5ptb/wxpay",
         {{"z", "wx"}, {"b", "10"}, {"c", "demo01"}, {"os", "ios"}, {"h", ad}, {"j", "g100"}, {"k", "agent7"}}},
        {"SDK information", [] { JVPayAPI::doGetSdkInfo(nullptr, nullptr); }, "Service/getkefu",
         {{"z", "a200"}, {"x", "ios"}, {"v", "4"}, {"g", "g100"}, {"f", "agent7"}}},
        {"platform-coin balance", [] { JVPayAPI::GetMyPtbMoneyWithsuccess(nullptr, nullptr); }, "Ttbpay/getTTB",
         {{"z", "a200"}, {"b", "demo01"}}},
        {"voucher balance", [] { JVPayAPI::GetMyDiscountMoneyWithsuccess(nullptr, nullptr); }, "Ttbpay/getDJQ",
         {{"z", "a200"}, {"b", "demo01"}, {"c", "g100"}}},
        {"pay records, missing page sent empty", [] { JVPayAPI::payRecordsWithStatus("1", std::nullopt, nullptr, nullptr); },
         "pay/payRecords", {{"z", "demo01"}, {"b", "a200"}, {"c", "1"}, {"d", ""}}},
        {"pay ways", [] { JVPayAPI::GetPayWayssuccess(nullptr, nullptr); }, "PayBillion/getPayWayios",
         {{"z", "a200"}, {"b", "g100"}, {"h", ad}, {"os", "ios"}}},
        {"game detail", [] { JVPayAPI::getGameDetailInfosuccess(nullptr, nullptr); }, "d",
         {{"z", "a200"}, {"b", "g100"}}},
    };
    for (const Case& c : cases) {
        // Counting before the call proves that the row sent exactly one request. Without that,
        // lastRequest() could still be the previous row's request, and the two comparisons below
        // would report the wrong cause.
        const size_t before = loader().requests().size();
        c.send();
        ASSERT_EQ(loader().requests().size(), before + 1) << c.name;
        // The two parts are joined as they are. No path in the table starts with a slash, so the
        // separator has to come from kBaseUrl.
        EXPECT_EQ(loader().lastRequest().url, std::string(kBaseUrl) + c.path) << c.name;
        EXPECT_EQ(decodedParams(loader().lastRequest()), c.params) << c.name;
    }

    // A missing user name goes as an empty "b" in the balance query.
    state().setUserName(std::nullopt);
    JVPayAPI::GetMyPtbMoneyWithsuccess(nullptr, nullptr);
    // This also proves that a new request went out: the last one from the loop, the game detail
    // query, has "g100" in "b" and would not match.
    EXPECT_EQ(decodedParams(loader().lastRequest()), Value({{"z", "a200"}, {"b", ""}}));
}

// Gives each call one reply and compares the text its blocks wrote. The failsWithCode helper
// writes the message and then the code, as in "failure 余额不足 0", while fails writes the message
// alone. Since the blocks append, a call that ran both blocks, or one of them twice, would leave a
// longer text and fail its row.
TEST_F(JVPayAPITest, Answers) {
    // One exchange: `send` gets the string the blocks write to, `kind` and `reply` say how the
    // request is answered, and `expected` is the exact text left afterwards, empty where no block
    // may run.
    struct Case {
        const char* name;
        std::function<void(std::string& outcome)> send;
        Answer kind;
        Value reply;
        const char* expected;
    };
    // A status of 1 counts as a number or as text, but "1.0" does not. Some calls read it from
    // "z", others from "code", and the wrong key is no status: a WeChat order answered {"z": 1}
    // fails with "(nil)" as its code. For the orders, 11 arrives through the failure block. Two
    // rows expect "": refused SDK information, and pay ways without an entry of type 2. With
    // several such entries the first wins, so types 1, "2" and 2 give "way2".
    const Case cases[] = {
        {"coins paid", payWithCoins, Answer::Coded, {{"z", 1}, {"b", "o1"}, {"c", "支付成功"}}, "success o1 支付成功"},
        {"coins refused", payWithCoins, Answer::Coded, {{"z", 0}, {"c", "余额不足"}}, "failure 余额不足 0"},
        {"coins undecodable", payWithCoins, Answer::Undecodable, {}, "failure 服务器错误 (nil)"},
        {"coins failed", payWithCoins, Answer::TransportFailure, {}, "failure 服务器错误 501"},
        {"vouchers paid", payWithVouchers, Answer::Coded, {{"z", "1"}, {"b", "o2"}}, "success o2"},
        {"stars refused", payWithStars, Answer::Coded, {{"z", 3}, {"c", "星币不足"}}, "failure 星币不足 3"},
        {"Alipay ordered", orderAlipay, Answer::Coded, {{"z", 1}, {"c", "signed-order"}}, "success signed-order"},
        {"Alipay needs no payment", orderAlipay, Answer::Coded, {{"z", 11}, {"b", "无需支付"}}, "failure 无需支付 11"},
        {"Alipay refused", orderAlipay, Answer::Coded, {{"z", 0}, {"b", "下单失败"}}, "failure 下单失败 0"},
        {"Alipay failed", orderAlipay, Answer::TransportFailure, {}, "failure 服务器错误 501"},
        {"WeChat ordered", orderWechat, Answer::Coded, {{"code", 1}, {"data", "http://pay/1"}, {"msg", "m"}},
         "success http://pay/1 (nil)"},
        {"WeChat needs no payment", orderWechat, Answer::Coded, {{"code", "11"}}, "failure 服务器错误 11"},
        {"WeChat refused", orderWechat, Answer::Coded, {{"code", 0}, {"msg", "下单失败"}}, "failure 下单失败 0"},
        {"WeChat letter status does not count", orderWechat, Answer::Coded, {{"z", 1}}, "failure 服务器错误 (nil)"},
        {"WeChat undecodable", orderWechat, Answer::Undecodable, {}, "failure 服务器错误 (nil)"},
        {"WeChat failed", orderWechat, Answer::TransportFailure, {}, "failure 服务器错误 501"},
        {"web pay ordered", orderWebPay, Answer::Coded, {{"z", 1}, {"c", "http://h5"}, {"b", "ok"}},
         "success http://h5 ok"},
        {"web pay needs no payment", orderWebPay, Answer::Coded, {{"z", 11}}, "failure 服务器错误 11"},
        {"Alipay top-up", [](std::string& o) { JVPayAPI::doBuyPtbByAlipayWithMoney("10", [&o](const AlipayInfo& a) { o += "success " + show(a.signStr); }, fails(o)); },
         Answer::Coded, {{"z", 1}, {"c", "signed"}}, "success signed"},
        {"Alipay top-up refused with 11", [](std::string& o) { JVPayAPI::doBuyPtbByAlipayWithMoney("10", nullptr, fails(o)); },
         Answer::Coded, {{"z", 11}, {"b", "m"}}, "failure m"},
        {"WeChat top-up", [](std::string& o) { JVPayAPI::doBuyPtbByWxWithMoney("10", [&o](const NotifyServer& n) { o += "success " + show(n.url) + " " + show(n.messge); }, fails(o)); },
         Answer::Coded, {{"z", 1}, {"c", "http://wx"}, {"b", "ok"}}, "success http://wx ok"},
        {"WeChat top-up failed", [](std::string& o) { JVPayAPI::doBuyPtbByWxWithMoney("10", nullptr, fails(o)); },
         Answer::TransportFailure, {}, "failure 服务器错误"},
        {"SDK information", [](std::string& o) { JVPayAPI::doGetSdkInfo(gotData(o), fails(o)); },
         Answer::Coded, {{"code", 1}, {"data", {{"url", "http://update"}}}}, R"(success {"url":"http://update"})"},
        {"SDK information refused calls nothing", [](std::string& o) { JVPayAPI::doGetSdkInfo(gotData(o), fails(o)); },
         Answer::Coded, {{"code", 0}, {"msg", "m"}}, ""},
        {"SDK information failed", [](std::string& o) { JVPayAPI::doGetSdkInfo(gotData(o), fails(o)); },
         Answer::TransportFailure, {}, "failure 服务器错误"},
        {"coin balance", [](std::string& o) { JVPayAPI::GetMyPtbMoneyWithsuccess([&o](const GetMyPtbResult& r) { o += "success " + show(r.ptb); }, fails(o)); },
         Answer::Coded, {{"z", "1"}, {"b", 100}}, "success 100"},
        {"coin balance status as text only", [](std::string& o) { JVPayAPI::GetMyPtbMoneyWithsuccess(nullptr, fails(o)); },
         Answer::Coded, {{"z", "1.0"}, {"c", "no"}}, "failure no"},
        {"coin balance failed", [](std::string& o) { JVPayAPI::GetMyPtbMoneyWithsuccess(nullptr, fails(o)); },
         Answer::TransportFailure, {}, "failure 无法连接服务器"},
        {"voucher balance", [](std::string& o) { JVPayAPI::GetMyDiscountMoneyWithsuccess([&o](const GetMyDiscountResult& r) { o += "success " + show(r.discountNum); }, fails(o)); },
         Answer::Coded, {{"z", 1}, {"b", "50"}}, "success 50"},
        {"pay records", [](std::string& o) { JVPayAPI::payRecordsWithStatus("1", "1", [&o](const OrderRecords& r) { o += "success " + std::to_string(r.dataArray ? r.dataArray->size() : 99); }, fails(o)); },
         Answer::Coded, {{"code", "1"}, {"data", {{{"z", "o1"}}, {{"z", "o2"}}}}}, "success 2"},
        {"pay records refused", [](std::string& o) { JVPayAPI::payRecordsWithStatus("1", "1", nullptr, fails(o)); },
         Answer::Coded, {{"code", 0}, {"msg", "无记录"}}, "failure 无记录"},
        {"pay ways: first of type 2", [](std::string& o) { JVPayAPI::GetPayWayssuccess([&o](const JVPayAPI::Text& d) { o += "success " + show(d); }, fails(o)); },
         Answer::Coded, {{"code", 1}, {"data", {{{"z", 1}, {"d", "a"}}, {{"z", "2"}, {"d", "way2"}}, {{"z", 2}, {"d", "later"}}}}},
         "success way2"},
        {"pay ways: none of type 2", [](std::string& o) { JVPayAPI::GetPayWayssuccess([&o](const JVPayAPI::Text&) { o += "called"; }, fails(o)); },
         Answer::Coded, {{"code", 1}, {"data", {{{"z", 1}}}}}, ""},
        {"pay ways refused", [](std::string& o) { JVPayAPI::GetPayWayssuccess(nullptr, fails(o)); },
         Answer::Coded, {{"code", 0}, {"msg", "m"}}, "failure m"},
        {"game detail", [](std::string& o) { JVPayAPI::getGameDetailInfosuccess(gotData(o), fails(o)); },
         Answer::Coded, {{"code", 1}, {"data", {{"f", "game"}}}}, R"(success {"f":"game"})"},
        {"game detail failed", [](std::string& o) { JVPayAPI::getGameDetailInfosuccess(gotData(o), fails(o)); },
         Answer::TransportFailure, {}, "failure 无法连接服务器"},
    };
    for (const Case& c : cases) {
        // A new string for each row keeps results apart. The blocks refer to it, so it has to stay
        // alive until answer() has run them.
        std::string outcome;
        c.send(outcome);
        // Has to follow send(), which leaves the pending request that this call settles.
        answer(c.kind, c.reply);
        EXPECT_EQ(outcome, c.expected) << c.name;
    }
}

// A refused payment or order that names no reason, and a body that is no reply at all
// (a proxy's error page), still tell the failure block why.
TEST_F(JVPayAPITest, RefusalsWithoutAMessageSaySo) {
    // The rows mix calls that report a code with calls that report a message only; `expected`
    // follows whichever failure helper the row uses.
    struct Case {
        const char* name;
        std::function<void(std::string& outcome)> send;
        Answer kind;
        Value reply;
        const char* expected;
    };
    // A message that is absent, empty or a single space is replaced by 服务器错误. The status is still
    // handed on as the code, so {"z": 2, "c": ""} reads "failure 服务器错误 2". A body that is no reply
    // has no status to hand on, and the code becomes "(nil)".
    const Case cases[] = {
        {"coins without a message", payWithCoins, Answer::Coded, {{"z", 0}}, "failure 服务器错误 0"},
        {"vouchers with an empty message", payWithVouchers, Answer::Coded, {{"z", 2}, {"c", ""}}, "failure 服务器错误 2"},
        {"stars that are no reply", payWithStars, Answer::Undecodable, {}, "failure 服务器错误 (nil)"},
        {"Alipay without a message", orderAlipay, Answer::Coded, {{"z", 0}}, "failure 服务器错误 0"},
        {"Alipay that is no reply", orderAlipay, Answer::Undecodable, {}, "failure 服务器错误 (nil)"},
        {"WeChat with a blank message", orderWechat, Answer::Coded, {{"code", 0}, {"msg", " "}}, "failure 服务器错误 0"},
        {"web pay without a message", orderWebPay, Answer::Coded, {{"z", 0}}, "failure 服务器错误 0"},
        {"Alipay top-up without a message", [](std::string& o) { JVPayAPI::doBuyPtbByAlipayWithMoney("10", nullptr, fails(o)); },
         Answer::Coded, {{"z", 0}}, "failure 服务器错误"},
        {"WeChat top-up that is no reply", [](std::string& o) { JVPayAPI::doBuyPtbByWxWithMoney("10", nullptr, fails(o)); },
         Answer::Undecodable, {}, "failure 服务器错误"},
        {"coin balance without a message", [](std::string& o) { JVPayAPI::GetMyPtbMoneyWithsuccess(nullptr, fails(o)); },
         Answer::Coded, {{"z", 0}}, "failure 服务器错误"},
        {"pay records that are no reply", [](std::string& o) { JVPayAPI::payRecordsWithStatus("1", "1", nullptr, fails(o)); },
         Answer::Undecodable, {}, "failure 服务器错误"},
    };
    for (const Case& c : cases) {
        // Starts empty, so a call that reached no block would leave "" and fail its row: each row
        // here expects a failure text.
        std::string outcome;
        c.send(outcome);
        answer(c.kind, c.reply);
        EXPECT_EQ(outcome, c.expected) << c.name;
    }
}

// An app order needs no payment when its status says so (11), whatever the message;
// a refusal whose message happens to read "11" is a refusal.
TEST_F(JVPayAPITest, OnlyTheStatusSaysAnAppOrderNeedsNoPayment) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, because the rows name the order helpers directly and
        // nothing is captured.
        void (*send)(std::string& outcome);
        Value reply;
        bool needsNoPayment;
    };
    // Sets status 11 against a refusal with the message "11" for each of the three orders. Alipay
    // and web pay keep the status in "z" and the message in "b"; WeChat uses "code" and "msg".
    const Case cases[] = {
        {"Alipay status 11", orderAlipay, {{"z", 11}, {"b", "无需支付"}}, true},
        {"Alipay status 11 as text", orderAlipay, {{"z", "11"}}, true},
        {"Alipay refused with the message 11", orderAlipay, {{"z", 0}, {"b", "11"}}, false},
        {"WeChat status 11", orderWechat, {{"code", 11}}, true},
        {"WeChat refused with the message 11", orderWechat, {{"code", 0}, {"msg", "11"}}, false},
        {"web pay status 11", orderWebPay, {{"z", 11}}, true},
        {"web pay refused with the message 11", orderWebPay, {{"z", 0}, {"b", "11"}}, false},
    };
    for (const Case& c : cases) {
        std::string outcome;
        c.send(outcome);
        answer(Answer::Coded, c.reply);
        // "failure <message> <code>": the code is the last word.
        const std::string code = outcome.substr(outcome.rfind(' ') + 1);
        // Tests the code exactly as the failure block got it. {"z": 0, "b": "11"} leaves "failure
        // 11 0", so the code is "0" and the answer is false; {"z": 11, "b": "无需支付"} leaves "11" at
        // the end and the answer is true.
        EXPECT_EQ(JVPayAPI::needsNoPayment(code), c.needsNoPayment) << c.name << ": " << outcome;
    }
    // An undecodable reply gives the failure block no code, and that must not read as an order
    // that needs no payment.
    EXPECT_FALSE(JVPayAPI::needsNoPayment(std::nullopt));
    // The same holds for a request that failed: no reply has said that the order is free.
    EXPECT_FALSE(JVPayAPI::needsNoPayment(std::string(ReplyEnvelope::kRequestFailedCode)));
}
