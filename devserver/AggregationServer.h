#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <initializer_list>
#include <optional>
#include <string>

#include "devserver/ApiServer.h"

// The local stand-in of the aggregation server, on the port of the
// aggregationBaseURL setting:
// - "/init" answers code 200 with data {extend_status, notice_data}: extend_status
//   "0" and no notice until told otherwise;
// - "/login/index" checks the login exchange's fields (game_id, token, uid,
//   platform_id "256", os_type "2") and answers code 200 with data {super_user_id,
//   token}: one platform user id per channel user id, from 9001 on, and a fresh
//   32-character token per login; missing fields, or a refusal set for the test,
//   are answered {code, msg};
// - "/login/enter" lets a user the server logged in enter any server of any game;
// - "/role/index" checks the role report's fields and sign and answers code 200 with
//   data {role_id}: the platform role id, one per user, server and game role, from
//   5001 on;
// - "/order/index" checks the order's fields and sign and answers code 200 with data
//   {order_id, extend_status}: a fresh order id and the extend_status set for the
//   test or the demo ("0", the channel pay centre, until told otherwise);
// - "/pay/index" (GET order_id, pay_type, random, sign) is the web-pay page: for a
//   known order and a good sign, a page that redirects to a WeChat (pay_type "2") or
//   Alipay ("1") payment link;
// - "/checkorder/index" (GET order_id) answers code 200 for a known order when
//   orders are set to be paid, else a refusal.
// The signs are lower-case MD5 over the listed fields, the random and the sign key
// (the aggregationSignKey setting, or as set).
// Started from the settings (the demo), "/init" carries demoNotice().
// Other paths answer the default reply until they are given their own endpoint.
class AggregationServer : public ApiServer {
public:
    struct Refusal {
        int code = 500;
        std::string msg;
    };

    static constexpr char kPlatformId[] = "256";
    static constexpr int kFirstUserId = 9001;
    static constexpr int kFirstRoleId = 5001;
    static constexpr int kFirstOrderId = 70001;

    // cipherKey: at least 24 characters (the first 24 are the key); cipherIV: 8.
    AggregationServer(std::string cipherKey, std::string cipherIV);
    // With the cipherKey and cipherIV settings of Settings.plist.
    AggregationServer();
    // Stops serving before the endpoints' state goes.
    ~AggregationServer() override;
    // A server listening on the setting's port, its address printed; nullptr
    // (after printing why) when it cannot start.
    static std::unique_ptr<AggregationServer> startFromSettings();

    // The notice of "/init" replies (an object with notice_title, notice_type,
    // notice_content, notice_url); null for none.
    void setInitNotice(base::Value notice);
    void setInitExtendStatus(std::string status);
    // Every later login is refused with this; none lets logins through again.
    void setLoginRefusal(std::optional<Refusal> refusal);
    void setSignKey(std::string key);
    // The extend_status of later "/order/index" replies.
    void setOrderExtendStatus(std::string status);
    // Whether "/checkorder/index" reports the known orders as paid.
    void setOrdersPaid(bool paid);
    // Forgets the orders made so far (they are unknown from then on); later orders
    // still take new ids.
    void forgetOrders();
    // The demo's start-up notice: a text ending in a link (kind "3") to link.
    static base::Value demoNotice(const std::string& link);

private:
    void installEndpoints();
    base::Value init() const;
    base::Value login(const Recorded& request);
    base::Value enter(const Recorded& request) const;
    void installRoleAndOrderEndpoints();
    base::Value role(const Recorded& request);
    base::Value order(const Recorded& request);
    Page payPage(const Recorded& request) const;
    base::Value checkOrder(const Recorded& request) const;
    // Whether the request's sign is the MD5 of these fields' texts, its random and
    // the sign key.
    bool signMatches(const Recorded& request, std::initializer_list<const char*> fields) const;

    mutable std::mutex mutex_;
    base::Value initNotice_;
    std::string initExtendStatus_ = "0";
    std::optional<Refusal> loginRefusal_;
    std::map<std::string, std::string> userIds_;  // channel user id to platform user id
    unsigned long logins_ = 0;
    std::string signKey_;
    std::string orderExtendStatus_ = "0";
    bool ordersPaid_ = false;
    std::map<std::string, std::string> roleIds_;  // user, server and game role to platform role id
    std::map<std::string, std::string> orders_;   // order id to the game's order number
    unsigned long ordersMade_ = 0;
};
