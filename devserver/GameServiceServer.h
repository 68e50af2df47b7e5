#pragma once

#include <memory>

#include "devserver/ApiServer.h"
#include "devserver/PropsEndpoints.h"

// The local stand-in of the game-service server (notices, menus, the props SDK's
// requests), on the port of the gameServiceBaseURL setting. The props SDK's
// endpoints are PropsEndpoints'; other paths answer the default reply until they
// are given their own.
class GameServiceServer : public ApiServer {
public:
    using ApiServer::ApiServer;
    // Stops serving before the endpoints' state goes.
    ~GameServiceServer() override { stop(); }
    // A server listening on the setting's port, its address printed; nullptr
    // (after printing why) when it cannot start.
    static std::unique_ptr<GameServiceServer> startFromSettings();

private:
    PropsEndpoints props_{*this};
};
