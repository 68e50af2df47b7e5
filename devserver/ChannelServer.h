#pragma once

#include <httplib.h>

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "channel/base/ChannelPaths.h"
#include "channel/base/DecodeGzipBase64.h"
#include "devserver/ChannelAccountEndpoints.h"
#include "devserver/ChannelWalletEndpoints.h"
#include "devserver/ChannelReviewEndpoints.h"
#include "devserver/ChannelWelfareEndpoints.h"
#include "devserver/FaultSwitch.h"
#include "devserver/host/HttpServerHost.h"
#include "devserver/RequestLog.h"
#include "platform/base/Decimal.h"
#include "platform/base/Value.h"

// The local stand-in of the channel server on 127.0.0.1: the login and pay
// endpoints the channel SDK calls, over the scrambled transport (bodies coded with
// the same key table as the app) and the plain form transport, as the path table
// assigns them. Sample accounts and orders are held in memory and start afresh with
// each server:
//
//   user     password  phone        real-named  platform coins  vouchers  star coins
//   demo01   pass1234  13800000001  yes         1000            50.00     30.00
//   demo02   pass5678  13800000002  no          0               0         0
//
// Each sample account has one sub-account ("<user>_1", nickname "小号1"); players
// may add more (names of 1 to 8 characters). SMS codes are always "123456". Accounts made by registration or phone login start
// empty and not real-named; a real-name check with a name and an 18-character
// identity number passes. A player who is not real-named gets status -2 from the
// play-time upload once an hour of play has been reported (120 s per upload).
// Orders by Alipay or WeChat stay unpaid until their pay page (the address in the
// WeChat answer, "devpay/pay?order=<id>" below the prefix) is opened; a real money
// of 0 is answered with status 11 (no payment needed). With setWeChatPaidAfterPolls(n)
// an unpaid WeChat order also becomes paid at the n-th status poll for it (0, the
// default: never by polling). Each account holds two vouchers of the game
// ("payxiao/getcoupons"): 5 yuan off from 30 yuan, valid in every game, and 20 yuan
// off from 100 yuan for this game; a voucher is usable ("av" "1") when the order
// amount reaches its minimum. A balance payment of the same amount for a game order
// the account has already paid that way (its "y") charges nothing more and gets the
// first payment's answer again, so a player who pays again after a lost answer pays
// once.
//
// The account centre's profile ("sdkhomexiao/index") shows these balances, the phone
// (masked) and the real-name state; a phone is bound with an SMS code sent to it
// ("Sdkhome/bdtel", type "4"; a number another account holds is refused) and
// unbound with a code sent to the bound number ("Sdkhome/jiebang", type "7").
// The account centre's ledgers and vouchers are ChannelWalletEndpoints'; its
// reservation lists and strategy articles ChannelGamesEndpoints'; its Welfare tab's
// lists and gift claims ChannelWelfareEndpoints'; its
// sub-account list and renaming and the messages are ChannelAccountEndpoints' (the
// profile's unread count is theirs).
//
// Any path can be told to fail (setFault), and every request is recorded. Handlers
// run on the server's own threads; every member is safe to call from any thread.
class ChannelServer {
public:
    using Fault = FaultSwitch::Fault;

    struct Recorded {
        std::string method;
        std::string path;       // below the prefix: "login/dologin"
        ChannelPaths::Transport transport = ChannelPaths::Transport::Scrambled;
        base::Value params;     // decoded parameters; null when the body did not decode
    };

    ChannelServer(DecodeGzipBase64::KeyTable keyTable, std::string pathPrefix);
    ~ChannelServer();
    ChannelServer(const ChannelServer&) = delete;
    ChannelServer& operator=(const ChannelServer&) = delete;

    // Listens on 127.0.0.1:port (0: an ephemeral port) and serves from threads of
    // its own; false when the port cannot be bound.
    bool start(int port = 0);
    // Stops serving, cutting short any delay; also done by the destructor.
    void stop();
    int port() const { return host_.port(); }
    // The channel base address: "http://127.0.0.1:<port><prefix>".
    std::string baseUrl() const;

    // Makes every later request to path (below the prefix) fail this way; Fault::None
    // removes it. delaySeconds is used by Fault::Delay.
    void setFault(const std::string& path, Fault fault, double delaySeconds = 0);
    std::vector<Recorded> requests() const { return requests_.all(); }
    // The requests received whose answer has not ended yet: waiting out a delay or a
    // hold, or being answered.
    size_t answering() const { return requests_.answering(); }
    void clearRequests() { requests_.clear(); }
    // A WeChat order becomes paid at the n-th status poll for it (0: never).
    void setWeChatPaidAfterPolls(int polls);
    // Forgets the orders made so far (they are unknown from then on).
    void forgetOrders();
    // The platform coins of a sample or registered account; none for an unknown one.
    std::optional<base::Decimal> coinsOf(const std::string& userName);

private:
    struct SubAccount {
        std::string id;
        std::string nickname;
        std::string userName;
        bool lastUsed = false;
    };
    struct Account {
        std::string userName;
        std::string password;
        std::string phone;
        bool realNamed = false;
        base::Decimal coins;     // platform coins
        base::Decimal vouchers;  // yuan
        base::Decimal stars;     // yuan
        std::string token;
        int64_t playSeconds = 0;
        std::vector<SubAccount> subAccounts;
    };
    struct Order {
        std::string id;
        std::string userName;
        std::string way;
        std::string amount;
        std::string gameOrder;     // the game's order ("y" of a balance payment)
        bool paid = false;
        int polls = 0;             // status polls seen while unpaid
        base::Decimal topUpCoins;  // credited when a top-up is paid
        int64_t createTime = 0;
    };
    using Handler = base::Value (ChannelServer::*)(const base::Value& params);

    void handle(const httplib::Request& request, httplib::Response& response);
    // The answer of a served path; nullptr for a path this server does not serve.
    Handler handlerFor(const std::string& path) const;
    void payPage(const httplib::Request& request, httplib::Response& response);
    // The agreement and anti-addiction pages; false for a path that is none of them.
    bool webPage(const std::string& path, httplib::Response& response);

    // Endpoints; each takes the decoded parameters and gives the reply. The caller
    // holds mutex_.
    base::Value phoneLogin(const base::Value& params);
    base::Value passwordLogin(const base::Value& params);
    base::Value tokenLogin(const base::Value& params);
    base::Value registerAccount(const base::Value& params);
    base::Value suggestAccount(const base::Value& params);
    base::Value sendSmsCode(const base::Value& params);
    base::Value realNameCheck(const base::Value& params);
    base::Value notice(const base::Value& params);
    base::Value resetPassword(const base::Value& params);
    base::Value subAccounts(const base::Value& params);
    base::Value addSubAccount(const base::Value& params);
    base::Value chooseSubAccount(const base::Value& params);
    base::Value roleReport(const base::Value& params);
    base::Value playTime(const base::Value& params);
    base::Value logout(const base::Value& params);
    base::Value sdkInfo(const base::Value& params);
    base::Value payWays(const base::Value& params);
    base::Value coupons(const base::Value& params);
    base::Value coinBalance(const base::Value& params);
    base::Value voucherBalance(const base::Value& params);
    base::Value coinPay(const base::Value& params);
    base::Value voucherPay(const base::Value& params);
    base::Value starPay(const base::Value& params);
    base::Value alipayOrder(const base::Value& params);
    base::Value wechatOrder(const base::Value& params);
    base::Value webPayOrder(const base::Value& params);
    base::Value alipayTopUp(const base::Value& params);
    base::Value wechatTopUp(const base::Value& params);
    base::Value orderStatus(const base::Value& params);
    base::Value payRecords(const base::Value& params);
    base::Value profile(const base::Value& params);
    base::Value bindPhone(const base::Value& params);
    base::Value unbindPhone(const base::Value& params);

    Account* account(const std::optional<std::string>& userName);
    base::Value loginReply(Account& account, const base::Value& params);
    // The account's sub-accounts as the list replies carry them, each signed for now.
    base::Value subAccountList(const Account& account, const base::Value& params);
    void addDefaultSubAccount(Account& account);
    // The balance of the account named "b".
    base::Value balanceReply(const base::Value& params, base::Decimal Account::*balance);
    // Pays real money "b" of the balance way out of balance.
    base::Value balancePay(const base::Value& params, base::Decimal Account::*balance, const char* shortMessage);
    // Records an unpaid order; no value (and the reply in refusal) when it cannot be
    // made.
    std::optional<Order> newOrder(const base::Value& params, const char* userKey, const char* amountKey,
                                  const char* orderKey, const std::string& way, base::Value& refusal,
                                  const char* statusKey, const char* messageKey);
    // A platform-coin top-up order of way "zfb" or "wx": ten coins per unit of money.
    std::optional<Order> newTopUp(const base::Value& params, const std::string& way, base::Value& refusal);
    std::string payPageUrl(const std::string& orderId) const;
    // The account named by "username" as the wallet endpoints see it.
    std::optional<ChannelWalletEndpoints::Player> walletPlayer(const base::Value& params);
    // The same account as the sub-account and message endpoints see it.
    std::optional<ChannelAccountEndpoints::Player> centrePlayer(const base::Value& params);
    std::string nextId(const char* prefix);

    const DecodeGzipBase64::KeyTable keyTable_;
    const std::string prefix_;
    FaultSwitch faults_;
    RequestLog<Recorded> requests_;

    std::mutex mutex_;
    std::deque<Account> accounts_;  // a deque keeps references valid as accounts are added
    std::vector<Order> orders_;
    std::map<std::string, std::string> smsCodes_;  // phone -> code
    ChannelWalletEndpoints wallet_;                 // the account centre's ledgers and vouchers
    ChannelWelfareEndpoints welfare_;               // the account centre's Welfare tab
    ChannelAccountEndpoints centre_;                // the account centre's sub-accounts and messages
    ChannelReviewEndpoints reviews_;                // the account centre's game reviews
    int64_t counter_ = 100000;
    int wechatPaidAfterPolls_ = 0;
    HttpServerHost host_;  // last: destroyed first, so no handler outlives the state it uses
};
