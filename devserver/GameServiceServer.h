#pragma once

#include <memory>
#include <string>

#include "devserver/ApiServer.h"
#include "devserver/BootEndpoints.h"
#include "devserver/CorePeripheryEndpoints.h"
#include "devserver/PropsEndpoints.h"
#include "devserver/StaticPictures.h"

// The local stand-in of the game-service server (notices, menus, the props SDK's
// requests), on the port of the gameServiceBaseURL setting. The props SDK's
// endpoints are PropsEndpoints' and, for boot and pop-ups, BootEndpoints'; the
// aggregation core's panels' are CorePeripheryEndpoints'; other paths answer the
// default reply until they are given their own. The pictures of items and games
// are StaticPictures', and every reply names them by full address on this server.
// Its keys are fixed when it is made, on the main thread: the handlers, on the
// server's threads, read nothing of the process's settings.
class GameServiceServer : public ApiServer {
public:
    // cipherKey: at least 24 characters (the first 24 are the key); cipherIV: 8;
    // signKey: the key the signed requests are checked with.
    GameServiceServer(std::string cipherKey, std::string cipherIV, std::string signKey = "");
    // With the cipherKey, cipherIV and gameServiceSignKey settings of Settings.plist.
    GameServiceServer();
    // Stops serving before the endpoints' state goes.
    ~GameServiceServer() override { stop(); }
    // A server listening on the setting's port, its address printed, its sample
    // images at the address of the gamePageURL setting; nullptr (after printing
    // why) when it cannot start.
    static std::unique_ptr<GameServiceServer> startFromSettings();

    // How many online reports offer their pop-ups (BootEndpoints); every one at first.
    void setOnlinePopUpOffers(int count) { boot_.setOnlinePopUpOffers(count); }
    // "scheme://host:port" that serves the sample replacement images.
    void setImageBaseUrl(std::string url) { periphery_.setImageBaseUrl(std::move(url)); }

protected:
    base::Value outgoing(base::Value reply) const override {
        return StaticPictures::withAddresses(std::move(reply), baseUrl());
    }

private:
    PropsEndpoints props_;
    CorePeripheryEndpoints periphery_{*this};
    BootEndpoints boot_;
    StaticPictures pictures_{*this};
};
