#include "devserver/GameServiceServer.h"

std::unique_ptr<GameServiceServer> GameServiceServer::startFromSettings() {
    return ApiServer::startFromSettings(std::make_unique<GameServiceServer>(), "gameServiceBaseURL",
                                        "game-service server");
}
