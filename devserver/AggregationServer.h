#pragma once

#include <map>
#include <memory>
#include <mutex>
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
// - "/login/enter" lets a user the server logged in enter any server of any game.
// Other paths answer the default reply until they are given their own endpoint.
class AggregationServer : public ApiServer {
public:
    struct Refusal {
        int code = 500;
        std::string msg;
    };

    static constexpr char kPlatformId[] = "256";
    static constexpr int kFirstUserId = 9001;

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

private:
    void installEndpoints();
    base::Value init() const;
    base::Value login(const Recorded& request);
    base::Value enter(const Recorded& request) const;

    mutable std::mutex mutex_;
    base::Value initNotice_;
    std::string initExtendStatus_ = "0";
    std::optional<Refusal> loginRefusal_;
    std::map<std::string, std::string> userIds_;  // channel user id to platform user id
    unsigned long logins_ = 0;
};
