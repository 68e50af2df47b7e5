#pragma once

#include <functional>
#include <optional>
#include <string>

#include "channel/base/AlipayInfo.h"
#include "channel/base/DiscountPayWay.h"
#include "channel/base/GetMyDiscountResult.h"
#include "channel/base/GetMyPtbResult.h"
#include "channel/base/NotifyServer.h"
#include "channel/base/OrderRecords.h"
#include "channel/base/PtbPay.h"
#include "channel/base/ReplyEnvelope.h"
#include "platform/base/Value.h"

// The channel server's order and balance requests, all over the scrambled
// transport: one order request per pay way, the two platform-coin top-ups, balance
// and record queries, the pay-way query and the SDK-information request of the
// start-up. Amounts and ids are decimal texts as the pay centre computes them; a
// missing argument leaves its key out (the queries send it as an empty text). Blocks
// run once, on the main queue; a missing block is skipped.
//
// A refusal always carries a message: the server's, or "服务器错误" when it gave
// none (ReplyEnvelope::refusalText). Messages made here: "服务器错误" (orders and
// top-ups that failed in transport, code "501" where the block takes a code),
// "无法连接服务器" (queries that failed).
//
// The app orders (Alipay, WeChat, web pay) hand their refusal's status on as the
// code: status 11 says that the order needs no payment, and the pay centre then
// completes it as paid. That is decided by the status alone (needsNoPayment), never
// by the message, which is the server's text like any other.
class JVPayAPI {
public:
    using Text = std::optional<std::string>;
    using Data = std::optional<base::Value>;

    // The status of an app order that needs no payment.
    static constexpr int kNeedsNoPaymentStatus = 11;
    // Whether the code of an app order's failure says that the order needs no
    // payment (the status read as an integer is kNeedsNoPaymentStatus).
    static bool needsNoPayment(const std::optional<std::string>& code);

    // Platform coins: money and real money in coins. orderNumber is accepted for the
    // pay centre's symmetry and not sent.
    static void doPtbPayWithMoney(const Text& money, const Text& realMoney, const Text& cid, const Text& sb,
                                  const Text& orderNumber, const Text& discount, const Text& roleId,
                                  const Text& serverId, const Text& productName, const Text& productDesc,
                                  const Text& cpExtend, std::function<void(const PtbPay&)> success,
                                  ReplyEnvelope::MessageCodeFailure failed);
    static void doDjqPayWithMoney(const Text& money, const Text& realMoney, const Text& cid, const Text& sb,
                                  const Text& discount, const Text& roleId, const Text& serverId,
                                  const Text& productName, const Text& productDesc, const Text& cpExtend,
                                  std::function<void(const DiscountPayWay&)> success,
                                  ReplyEnvelope::MessageCodeFailure failed);
    static void doStarsPayWithMoney(const Text& money, const Text& realMoney, const Text& cid, const Text& sb,
                                    const Text& discount, const Text& roleId, const Text& serverId,
                                    const Text& productName, const Text& productDesc, const Text& cpExtend,
                                    std::function<void(const DiscountPayWay&)> success,
                                    ReplyEnvelope::MessageCodeFailure failed);
    // url: the order path, "AlipayappBillion/apppay" or "AlipayappotherBillion/apppay".
    static void doAlipayAppPayWithMoney(const Text& money, const Text& realMoney, const Text& cid, const Text& sb,
                                        const Text& orderNumber, const Text& discount, const Text& roleId,
                                        const Text& serverId, const Text& productName, const Text& productDesc,
                                        const Text& cpExtend, const std::string& url,
                                        std::function<void(const AlipayInfo&)> success,
                                        ReplyEnvelope::MessageCodeFailure failed);
    // url: the order path, "Wxh5Billion/h5pay" or "Wxh5otherBillion/h5pay". Success
    // carries the pay page address in url (code envelope).
    static void doWxPayWithMoney(const Text& money, const Text& realMoney, const Text& cid, const Text& sb,
                                 const Text& orderNumber, const Text& discount, const Text& roleId,
                                 const Text& serverId, const Text& productName, const Text& productDesc,
                                 const Text& cpExtend, const std::string& url,
                                 std::function<void(const NotifyServer&)> success,
                                 ReplyEnvelope::MessageCodeFailure failed);
    static void doH5PayWithMoney(const Text& money, const Text& realMoney, const Text& cid, const Text& orderNumber,
                                 const Text& discount, const Text& payType, const Text& roleId,
                                 const Text& serverId, const Text& productName, const Text& productDesc,
                                 const Text& cpExtend, std::function<void(const NotifyServer&)> success,
                                 ReplyEnvelope::MessageCodeFailure failed);

    // Platform-coin top-ups of the account centre.
    static void doBuyPtbByAlipayWithMoney(const Text& money, std::function<void(const AlipayInfo&)> success,
                                          ReplyEnvelope::MessageFailure failed);
    static void doBuyPtbByWxWithMoney(const Text& money, std::function<void(const NotifyServer&)> success,
                                      ReplyEnvelope::MessageFailure failed);

    // The start-up's SDK information: success gets the answer's "data" (its "url" is
    // the update address). A refusal calls neither block.
    static void doGetSdkInfo(std::function<void(const Data& data)> success, ReplyEnvelope::MessageFailure failed);
    static void GetMyPtbMoneyWithsuccess(std::function<void(const GetMyPtbResult&)> success,
                                         ReplyEnvelope::MessageFailure failed);
    static void GetMyDiscountMoneyWithsuccess(std::function<void(const GetMyDiscountResult&)> success,
                                              ReplyEnvelope::MessageFailure failed);
    static void payRecordsWithStatus(const Text& status, const Text& page,
                                     std::function<void(const OrderRecords&)> success,
                                     ReplyEnvelope::MessageFailure failed);
    // Success gets the "d" of the first pay way whose "z" is 2; without one, neither
    // block runs.
    static void GetPayWayssuccess(std::function<void(const Text& way)> success, ReplyEnvelope::MessageFailure failed);
    // Posts to the base address followed by "d"; success gets the answer's "data".
    static void getGameDetailInfosuccess(std::function<void(const Data& data)> success,
                                         ReplyEnvelope::MessageFailure failed);

    // The game-detail query's path, outside the path table.
    static constexpr char kGameDetailPath[] = "d";
};
