#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

#include "devserver/ApiServer.h"
#include "devserver/SamplePicture.h"

// The pictures on the game-service server's static paths: "/static/props/<id>.png",
// a prize item's icon, and "/static/games/<id>.png", a recommended game's. Each is
// the SamplePicture of its id, drawn at its first request and kept (up to
// kKeptPictures of them). Only a plain decimal id of at most nine digits names a
// picture; any other path below them is not found, and nothing reaches the file
// system. The sample replies name the pictures by path; withAddresses turns them
// into full addresses of the server that serves them, as the players' clients
// need. Requests run on the server's threads; the kept pictures are guarded.
class StaticPictures {
public:
    static constexpr char kItemsPath[] = "/static/props/";
    static constexpr char kGamesPath[] = "/static/games/";
    static constexpr size_t kKeptPictures = 512;

    // Serves the pictures on server. This object must outlive the server's serving
    // (the server's owner stops it first).
    explicit StaticPictures(ApiServer& server);
    StaticPictures(const StaticPictures&) = delete;
    StaticPictures& operator=(const StaticPictures&) = delete;

    // reply with every text that starts with a static path prefixed by baseUrl
    // ("scheme://host:port").
    static base::Value withAddresses(base::Value reply, const std::string& baseUrl);

private:
    using Key = std::pair<SamplePicture::Kind, uint64_t>;

    // The picture of a name below a static path ("2003.png"); not found for any
    // other name.
    ApiServer::Page picture(SamplePicture::Kind kind, std::string_view name);

    std::mutex mutex_;
    std::map<Key, std::string> kept_;  // PNG bytes
};
