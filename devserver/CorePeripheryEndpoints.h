#pragma once

#include <mutex>
#include <string>

#include "devserver/ApiServer.h"

// The game-service endpoints of the aggregation core's panels, installed on the
// local game-service server:
// - "/api/v1/menu/imgUrl/findMenuImg/<game id>/<value>" lists two sample
//   replacement images (luck_v1.png as "img_luck", shop_v1.png as "img_shop"),
//   served by the page server from the image base address;
// - "/notice/index" answers the game's notice {title, content} when game_id and
//   platform_id are given;
// - "/usertrumpet/index" answers three sub-accounts {role_name, service_name,
//   super_user_id, token} when game_id and plat_id are given.
// Requests without their fields are answered {code 403, msg}. Endpoints run on the
// server's threads; the state here is guarded.
class CorePeripheryEndpoints {
public:
    // Every path below it lists the images.
    static constexpr char kMenuImagesPrefix[] = "/api/v1/menu/imgUrl/findMenuImg/";

    // Installs the endpoints on server. This object must outlive the server's
    // serving (the server's owner stops it first).
    explicit CorePeripheryEndpoints(ApiServer& server);
    CorePeripheryEndpoints(const CorePeripheryEndpoints&) = delete;
    CorePeripheryEndpoints& operator=(const CorePeripheryEndpoints&) = delete;

    // "scheme://host:port" that serves the sample images.
    void setImageBaseUrl(std::string url);

private:
    using Recorded = ApiServer::Recorded;

    base::Value menuImages() const;
    static base::Value notice(const Recorded& request);
    static base::Value subAccounts(const Recorded& request);

    mutable std::mutex mutex_;
    std::string imageBaseUrl_;
};
