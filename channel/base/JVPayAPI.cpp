/*
 * Sends the channel's payment, top-up, balance and information requests and turns their answers
 * into typed results or failure messages. Each request is an object of short keys, filled from the
 * caller's texts and from what ShareVale holds at the moment of the call. Orders, top-ups and the
 * SDK-information request travel through PostCouponURL, the remaining queries through POST with a
 * full address. The reply block tests the envelope's status before it dereferences the reply, and
 * a separate block handles a failed transport. The same letter means different things in different
 * requests, so a key is only meaningful within its own layout.
 */
#include "channel/base/JVPayAPI.h"

#include "channel/base/ChannelPaths.h"
#include "channel/base/NetWorkManager.h"
#include "channel/base/RequestFields.h"
#include "channel/base/ShareVale.h"
#include "platform/base/Device.h"
#include "platform/base/Json.h"

namespace {

using Reply = std::optional<base::Value>;
using Text = JVPayAPI::Text;

// Orders, top-ups and the SDK-information request report a failed transport with this text; the
// queries use the one below.
constexpr char kServerError[] = "服务器错误";
constexpr char kCannotConnect[] = "无法连接服务器";
// The status key of the letter envelope. WeChat orders, the SDK information, pay records, pay ways
// and game details are tested with kCodeStatus instead, so a new request has to use the key of the
// envelope its endpoint answers in.
constexpr const char* kStatus = ReplyEnvelope::kLetterStatus;

// The values are read while the parameters are being built, so a request carries the account and
// game of the moment it was made, even if they change before the answer arrives.
ShareVale& state() { return ShareVale::sharedInstance(); }

// Read from the device at each call, whereas state().idfaStr() is the value ShareVale holds. The
// pay ways differ in which of the two they send.
std::string advertisingId() { return base::Device::current().advertisingId; }

// The key comes before the value here, while setObjectForOPField takes the value first. The
// queries call setObjectForField directly, because the two helpers treat a missing value
// differently.
void put(base::Value& params, const char* key, const Text& value) {
    RequestFields::setObjectForOPField(params, value, key);
}

// login: the current one when none is given.
void post(const char* path, const base::Value& params, NetWorkManager::Success success,
          NetWorkManager::Failure failure, std::optional<LoginLife::Mark> login = std::nullopt) {
    NetWorkManager::sharedInstance().PostCouponURL(path, params, std::move(success), std::move(failure), login);
}

// The queries post to the full address themselves and send missing values as "".
void query(const char* path, const base::Value& params, NetWorkManager::Success success,
           ReplyEnvelope::MessageFailure failed) {
    // Only a failed transport ends in this block. A refusal by the server arrives as a reply, so
    // each query also has to call failed from its own reply block.
    NetWorkManager::sharedInstance().POST(ChannelPaths::url(path), params, std::move(success),
                                          [failed](const ChannelError&) {
                                              if (failed) failed(kCannotConnect);
                                          });
}

// Adapts a block that takes only a message to the transport's failure type. The ChannelError is
// dropped, so the caller cannot tell one transport failure from another.
NetWorkManager::Failure failWith(ReplyEnvelope::MessageFailure failed) {
    return [failed = std::move(failed)](const ChannelError&) {
        if (failed) failed(kServerError);
    };
}

// As failWith, with a code added. The code must not read as 11: with "501", needsNoPayment answers
// false, so an order that failed in transport is not completed as paid.
NetWorkManager::Failure failWithCode(ReplyEnvelope::MessageCodeFailure failed) {
    return [failed = std::move(failed)](const ChannelError&) {
        if (failed) failed(kServerError, ReplyEnvelope::kRequestFailedCode);
    };
}

// A refusal of an order: the server's message (or kServerError) and its status.
void refuse(const Reply& reply, const char* statusKey, const char* messageKey,
            const ReplyEnvelope::MessageCodeFailure& failed) {
    // statusKey has to be the key the caller has just tested. The text found under it becomes the
    // code that needsNoPayment later judges, so another key would hide a status of 11.
    if (failed) failed(ReplyEnvelope::refusalText(reply, messageKey), ReplyEnvelope::text(reply, statusKey));
}

// Filled by position in every order method, and all the members have one type. Two members swapped
// here or in an initializer would still compile and send, say, the role id as the server id.
struct Order {
    Text money, realMoney, cid, sb, discount, roleId, serverId, productName, productDesc, cpExtend;
};

// Platform coins, vouchers and star coins share one layout; kind tells them apart.
base::Value balanceWayParams(const char* kind, const Order& order) {
    // These letters are not those of orderParams. "c" is the idfaStr value here and the user name
    // there, "f" the user name here and the game id there, "x" the role here and the order number
    // there, "h" the server here and the device there.
    base::Value params = base::Value::object();
    put(params, "z", kind);
    put(params, "p", order.money);
    put(params, "b", order.realMoney);
    put(params, "cid", order.cid);
    put(params, "sb", order.sb);
    put(params, "xx", order.discount);
    put(params, "c", state().idfaStr());
    put(params, "d", state().appID());
    put(params, "e", state().chanelid());
    put(params, "f", state().userName());
    put(params, "x", order.roleId);
    put(params, "h", order.serverId);
    put(params, "j", state().gameID());
    put(params, "k", order.productName);
    put(params, "l", order.productDesc);
    put(params, "y", order.cpExtend);
    put(params, "tr", state().subUserName());
    put(params, "os", ChannelPaths::kPlatformMarker);
    return params;
}

// Model is deduced from the type of success, so the caller's block decides how the reply is
// parsed; Model needs a static responseWithDic that accepts the reply's value.
template <typename Model>
void postBalanceWay(const char* path, const char* kind, const Order& order, std::function<void(const Model&)> success,
                    ReplyEnvelope::MessageCodeFailure failed) {
    // success and failed are copied into the reply block, and failed again into the transport
    // block, since either of the two may be the one that runs. The order itself is not captured:
    // its values are already in the parameters when this returns.
    post(
        path, balanceWayParams(kind, order),
        [success, failed](const Reply& reply) {
            // refuse returns nothing, so this return only ends the block before *reply is reached.
            // The balance ways carry their refusal message in "c", where the web pay answer has
            // its page address.
            if (!ReplyEnvelope::succeeded(reply, kStatus)) return refuse(reply, kStatus, "c", failed);
            if (success) success(Model::responseWithDic(*reply));
        },
        failWithCode(failed));
}

// Alipay, WeChat and web pay orders share one layout. The subsidy flag is not sent
// for web pay orders; the device key "h" differs by way.
base::Value orderParams(const Text& kind, const Order& order, bool sendsSubsidy, const Text& orderNumber,
                        const std::string& device) {
    // kind is an optional text because web pay passes the caller's payType through; when that is
    // missing, "z" is left out. Alipay and WeChat pass the fixed "zfb" and "wx".
    base::Value params = base::Value::object();
    put(params, "z", kind);
    put(params, "p", order.money);
    put(params, "b", order.realMoney);
    put(params, "cid", order.cid);
    if (sendsSubsidy) put(params, "sb", order.sb);
    put(params, "xx", order.discount);
    put(params, "c", state().userName());
    put(params, "d", order.roleId);
    put(params, "e", order.serverId);
    put(params, "f", state().gameID());
    put(params, "x", orderNumber);
    put(params, "y", order.productDesc);
    put(params, "l", order.productName);
    put(params, "n", order.cpExtend);
    put(params, "j", state().appID());
    put(params, "k", state().chanelid());
    put(params, "tr", state().subUserName());
    put(params, "h", device);
    put(params, "os", ChannelPaths::kPlatformMarker);
    return params;
}

// A NotifyServer with the pay page address in "c" and the message in "b".
NotifyServer notifyFromLetters(const base::Value& reply) {
    // Takes the value itself, not the optional reply, so callers dereference only after the status
    // test. WeChat orders do not use it, as their address is in "data".
    NotifyServer notify;
    notify.url = ReplyEnvelope::text(&reply, "c");
    notify.messge = ReplyEnvelope::text(&reply, "b");
    return notify;
}

// A top-up has a layout of its own: the amount is in "b", where an order puts the real money, and
// "j" is the game id, which an order sends in "f". No role, server or product is sent.
base::Value topUpParams(const char* kind, const Text& money) {
    base::Value params = base::Value::object();
    put(params, "z", kind);
    put(params, "b", money);
    put(params, "c", state().userName());
    put(params, "os", ChannelPaths::kPlatformMarker);
    put(params, "h", advertisingId());
    put(params, "j", state().gameID());
    put(params, "k", state().chanelid());
    return params;
}

}  // namespace

bool JVPayAPI::needsNoPayment(const std::optional<std::string>& code) {
    // A missing code answers false without being read. "11" gives true; "501", the code of a
    // failed transport, gives false.
    return code && base::intValue(*code) == kNeedsNoPaymentStatus;
}

void JVPayAPI::doPtbPayWithMoney(const Text& money, const Text& realMoney, const Text& cid, const Text& sb,
                                 const Text&, const Text& discount, const Text& roleId, const Text& serverId,
                                 const Text& productName, const Text& productDesc, const Text& cpExtend,
                                 std::function<void(const PtbPay&)> success,
                                 ReplyEnvelope::MessageCodeFailure failed) {
    const Order order{money, realMoney, cid, sb, discount, roleId, serverId, productName, productDesc, cpExtend};
    // Because success takes a PtbPay, the shared function parses the reply as one. The voucher and
    // star coin orders below run the same way with DiscountPayWay and differ from each other only
    // in path and kind.
    postBalanceWay(ChannelPaths::kTtbpayBillionTtbnew, "ptb", order, std::move(success), std::move(failed));
}

void JVPayAPI::doDjqPayWithMoney(const Text& money, const Text& realMoney, const Text& cid, const Text& sb,
                                 const Text& discount, const Text& roleId, const Text& serverId,
                                 const Text& productName, const Text& productDesc, const Text& cpExtend,
                                 std::function<void(const DiscountPayWay&)> success,
                                 ReplyEnvelope::MessageCodeFailure failed) {
    const Order order{money, realMoney, cid, sb, discount, roleId, serverId, productName, productDesc, cpExtend};
    postBalanceWay(ChannelPaths::kTtbpayBillionDjqpay, "djq", order, std::move(success), std::move(failed));
}

void JVPayAPI::doStarsPayWithMoney(const Text& money, const Text& realMoney, const Text& cid, const Text& sb,
                                   const Text& discount, const Text& roleId, const Text& serverId,
                                   const Text& productName, const Text& productDesc, const Text& cpExtend,
                                   std::function<void(const DiscountPayWay&)> success,
                                   ReplyEnvelope::MessageCodeFailure failed) {
    const Order order{money, realMoney, cid, sb, discount, roleId, serverId, productName, productDesc, cpExtend};
    postBalanceWay(ChannelPaths::kTtbpayBillionStarcoinpay, "xb", order, std::move(success), std::move(failed));
}

void JVPayAPI::doAlipayAppPayWithMoney(const Text& money, const Text& realMoney, const Text& cid, const Text& sb,
                                       const Text& orderNumber, const Text& discount, const Text& roleId,
                                       const Text& serverId, const Text& productName, const Text& productDesc,
                                       const Text& cpExtend, const std::string& url,
                                       std::function<void(const AlipayInfo&)> success,
                                       ReplyEnvelope::MessageCodeFailure failed) {
    const Order order{money, realMoney, cid, sb, discount, roleId, serverId, productName, productDesc, cpExtend};
    // The path is the caller's choice, so this goes to the manager directly, without a login
    // argument, and not through post. "h" carries idfaStr here; WeChat and web pay send
    // advertisingId.
    NetWorkManager::sharedInstance().PostCouponURL(
        url, orderParams("zfb", order, true, orderNumber, state().idfaStr()),
        [success, failed](const Reply& reply) {
            if (!ReplyEnvelope::succeeded(reply, kStatus)) return refuse(reply, kStatus, "b", failed);
            if (success) success(AlipayInfo::responseWithDic(*reply));
        },
        failWithCode(failed));
}

void JVPayAPI::doWxPayWithMoney(const Text& money, const Text& realMoney, const Text& cid, const Text& sb,
                                const Text& orderNumber, const Text& discount, const Text& roleId,
                                const Text& serverId, const Text& productName, const Text& productDesc,
                                const Text& cpExtend, const std::string& url,
                                std::function<void(const NotifyServer&)> success,
                                ReplyEnvelope::MessageCodeFailure failed) {
    const Order order{money, realMoney, cid, sb, discount, roleId, serverId, productName, productDesc, cpExtend};
    NetWorkManager::sharedInstance().PostCouponURL(
        url, orderParams("wx", order, true, orderNumber, advertisingId()),
        [success, failed](const Reply& reply) {
            // This order answers in the code envelope, so the test and the refusal both use
            // kCodeStatus and the message is in "msg". Testing kStatus, as the Alipay order does,
            // would look under the wrong key.
            if (!ReplyEnvelope::succeeded(reply, ReplyEnvelope::kCodeStatus)) {
                return refuse(reply, ReplyEnvelope::kCodeStatus, "msg", failed);
            }
            NotifyServer notify;
            // The address is the text of "data" itself. messge is not filled for this pay way.
            notify.url = ReplyEnvelope::text(reply, "data");
            if (success) success(notify);
        },
        failWithCode(failed));
}

void JVPayAPI::doH5PayWithMoney(const Text& money, const Text& realMoney, const Text& cid, const Text& orderNumber,
                                const Text& discount, const Text& payType, const Text& roleId,
                                const Text& serverId, const Text& productName, const Text& productDesc,
                                const Text& cpExtend, std::function<void(const NotifyServer&)> success,
                                ReplyEnvelope::MessageCodeFailure failed) {
    // The nullopt holds the place of sb, which this method does not take. Without it each later
    // value would move up one member, so the discount would land in sb.
    const Order order{money,       realMoney, cid, std::nullopt, discount, roleId, serverId, productName,
                      productDesc, cpExtend};
    post(
        ChannelPaths::kH5payPay, orderParams(payType, order, false, orderNumber, advertisingId()),
        [success, failed](const Reply& reply) {
            if (!ReplyEnvelope::succeeded(reply, kStatus)) return refuse(reply, kStatus, "b", failed);
            // In this envelope "c" is the page address of an accepted order, while a refusal's
            // message is read from "b".
            if (success) success(notifyFromLetters(*reply));
        },
        failWithCode(failed));
}

void JVPayAPI::doBuyPtbByAlipayWithMoney(const Text& money, std::function<void(const AlipayInfo&)> success,
                                         ReplyEnvelope::MessageFailure failed) {
    post(
        ChannelPaths::kAlipayAlipay, topUpParams("zfb", money),
        [success, failed](const Reply& reply) {
            if (ReplyEnvelope::succeeded(reply, kStatus)) {
                if (success) success(AlipayInfo::responseWithDic(*reply));
            } else if (failed) {
                // A top-up's failure block takes no status, so unlike an app order it cannot be
                // recognised as needing no payment: every refusal ends as a message.
                failed(ReplyEnvelope::refusalText(reply, "b"));
            }
        },
        failWith(failed));
}

void JVPayAPI::doBuyPtbByWxWithMoney(const Text& money, std::function<void(const NotifyServer&)> success,
                                     ReplyEnvelope::MessageFailure failed) {
    post(
        ChannelPaths::kWxh5ptbWxpay, topUpParams("wx", money),
        [success, failed](const Reply& reply) {
            if (ReplyEnvelope::succeeded(reply, kStatus)) {
                if (success) success(notifyFromLetters(*reply));
            } else if (failed) {
                failed(ReplyEnvelope::refusalText(reply, "b"));
            }
        },
        failWith(failed));
}

void JVPayAPI::doGetSdkInfo(std::function<void(const Data& data)> success, ReplyEnvelope::MessageFailure failed) {
    base::Value params = base::Value::object();
    put(params, "z", state().appID());
    // The platform marker goes under "x" in this request, not under "os" as in the orders and the
    // pay-way query.
    put(params, "x", ChannelPaths::kPlatformMarker);
    put(params, "v", ChannelPaths::kProtocolVersion);
    put(params, "g", state().gameID());
    put(params, "f", state().chanelid());
    // The update check belongs to no login: a logout meanwhile does not drop it.
    post(
        ChannelPaths::kServiceGetkefu, params,
        [success](const Reply& reply) {
            // Only a refusal is silent. A failed transport still reaches failed through failWith
            // below.
            if (!ReplyEnvelope::succeeded(reply, ReplyEnvelope::kCodeStatus) || !success) return;
            const base::Value* data = ReplyEnvelope::field(reply, "data");
            // The value is copied out of the reply, which the block only borrows. An accepted
            // answer without "data" still runs success, with nullopt, so the caller must check
            // before reading it.
            success(data ? Data(*data) : std::nullopt);
        },
        failWith(failed), LoginLife::Mark());
}

void JVPayAPI::GetMyPtbMoneyWithsuccess(std::function<void(const GetMyPtbResult&)> success,
                                        ReplyEnvelope::MessageFailure failed) {
    base::Value params = base::Value::object();
    RequestFields::setObjectForField(params, state().appID(), "z");
    RequestFields::setObjectForField(params, state().userName(), "b");
    // failed is used twice: the reply block keeps a copy for a refusal by the server, and query
    // gets it for a transport that failed.
    query(
        ChannelPaths::kTtbpayGetTTB, params,
        [success, failed](const Reply& reply) {
            if (ReplyEnvelope::succeededAsText(reply, kStatus)) {
                if (success) success(GetMyPtbResult::responseWithDic(*reply));
            } else if (failed) {
                failed(ReplyEnvelope::refusalText(reply, "c"));
            }
        },
        failed);
}

void JVPayAPI::GetMyDiscountMoneyWithsuccess(std::function<void(const GetMyDiscountResult&)> success,
                                             ReplyEnvelope::MessageFailure failed) {
    base::Value params = base::Value::object();
    RequestFields::setObjectForField(params, state().appID(), "z");
    RequestFields::setObjectForField(params, state().userName(), "b");
    // The voucher query also names the game; the platform-coin query above sends only the app id
    // and the user name.
    RequestFields::setObjectForField(params, state().gameID(), "c");
    query(
        ChannelPaths::kTtbpayGetDJQ, params,
        [success, failed](const Reply& reply) {
            if (ReplyEnvelope::succeededAsText(reply, kStatus)) {
                if (success) success(GetMyDiscountResult::responseWithDic(*reply));
            } else if (failed) {
                failed(ReplyEnvelope::refusalText(reply, "c"));
            }
        },
        failed);
}

void JVPayAPI::payRecordsWithStatus(const Text& status, const Text& page,
                                    std::function<void(const OrderRecords&)> success,
                                    ReplyEnvelope::MessageFailure failed) {
    base::Value params = base::Value::object();
    // The user name is in "z" and the app id in "b", the reverse of the two balance queries above.
    RequestFields::setObjectForField(params, state().userName(), "z");
    RequestFields::setObjectForField(params, state().appID(), "b");
    RequestFields::setObjectForField(params, status, "c");
    // The page is sent just as the caller gives it. Nothing here counts pages or joins them, so
    // each call delivers the records of a single answer.
    RequestFields::setObjectForField(params, page, "d");
    query(
        ChannelPaths::kPayPayRecords, params,
        [success, failed](const Reply& reply) {
            if (ReplyEnvelope::succeededAsText(reply, ReplyEnvelope::kCodeStatus)) {
                if (success) success(OrderRecords::responseWithDic(*reply));
            } else if (failed) {
                failed(ReplyEnvelope::refusalText(reply, "msg"));
            }
        },
        failed);
}

void JVPayAPI::GetPayWayssuccess(std::function<void(const Text& way)> success, ReplyEnvelope::MessageFailure failed) {
    base::Value params = base::Value::object();
    RequestFields::setObjectForField(params, state().appID(), "z");
    RequestFields::setObjectForField(params, state().gameID(), "b");
    RequestFields::setObjectForField(params, advertisingId(), "h");
    RequestFields::setObjectForField(params, ChannelPaths::kPlatformMarker, "os");
    query(
        ChannelPaths::kPayBillionGetPayWayios, params,
        [success, failed](const Reply& reply) {
            if (!ReplyEnvelope::succeededAsText(reply, ReplyEnvelope::kCodeStatus)) {
                if (failed) failed(ReplyEnvelope::refusalText(reply, "msg"));
                return;
            }
            for (const base::Value& way : base::Json::array(*reply, "data")) {
                // The status is read from each entry, not from the reply, and uses the letter key
                // although the reply around it is a code envelope. With entries of status 1, 2 and
                // 2, the second one's "d" is delivered.
                if (ReplyEnvelope::status(way, kStatus) != 2) continue;
                if (success) success(ReplyEnvelope::text(&way, "d"));
                // Ends the block at the first match, so success runs once even when several
                // entries have status 2.
                return;
            }
        },
        failed);
}

void JVPayAPI::getGameDetailInfosuccess(std::function<void(const Data& data)> success,
                                        ReplyEnvelope::MessageFailure failed) {
    base::Value params = base::Value::object();
    RequestFields::setObjectForField(params, state().appID(), "z");
    RequestFields::setObjectForField(params, state().gameID(), "b");
    // The constant is only the last part of the address: query passes it through ChannelPaths::url
    // like the paths from the table.
    query(
        kGameDetailPath, params,
        [success, failed](const Reply& reply) {
            if (!ReplyEnvelope::succeededAsText(reply, ReplyEnvelope::kCodeStatus)) {
                // Unlike doGetSdkInfo, which reads the same "data" field, this request reports a
                // refusal to the caller.
                if (failed) failed(ReplyEnvelope::refusalText(reply, "msg"));
                return;
            }
            const base::Value* data = ReplyEnvelope::field(reply, "data");
            if (success) success(data ? Data(*data) : std::nullopt);
        },
        failed);
}
