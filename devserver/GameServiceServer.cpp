#include "devserver/GameServiceServer.h"

#include "platform/base/Settings.h"
#include "platform/net/Url.h"

std::unique_ptr<GameServiceServer> GameServiceServer::startFromSettings() {
    auto server = std::make_unique<GameServiceServer>();
    const auto page = net::Url::parse(base::Settings::stringOr("gamePageURL", ""));
    if (auto origin = page ? page->origin() : std::nullopt) server->setImageBaseUrl(*origin);
    return ApiServer::startFromSettings(std::move(server), "gameServiceBaseURL", "game-service server");
}
