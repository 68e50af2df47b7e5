/*
 * Assembles the game-service server from its endpoint groups and starts it from the settings.
 */
#include "devserver/GameServiceServer.h"

#include <utility>

#include "platform/base/Settings.h"
#include "platform/net/Url.h"

// signKey is copied into both endpoint groups, so it must not be moved into the first.
GameServiceServer::GameServiceServer(std::string cipherKey, std::string cipherIV, std::string signKey)
    : ApiServer(std::move(cipherKey), std::move(cipherIV)), props_(*this, signKey), boot_(*this, signKey) {}

GameServiceServer::GameServiceServer()
    : GameServiceServer(base::Settings::stringOr("cipherKey", ""), base::Settings::stringOr("cipherIV", ""),
                        base::Settings::stringOr("gameServiceSignKey", "")) {}

std::unique_ptr<GameServiceServer> GameServiceServer::startFromSettings() {
    auto server = std::make_unique<GameServiceServer>();
    const auto page = net::Url::parse(base::Settings::stringOr("gamePageURL", ""));
    // Set before the server starts listening, so that the first request already sees it. Without a
    // usable page address the image base stays empty.
    if (auto origin = page ? page->origin() : std::nullopt) server->setImageBaseUrl(*origin);
    return ApiServer::startFromSettings(std::move(server), "gameServiceBaseURL", "game-service server");
}
