#pragma once

#include <httplib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "devserver/host/HttpServerHost.h"
#include "devserver/RequestLog.h"
#include "platform/net/Headers.h"

// Serves the demo game page on 127.0.0.1: the files of one folder (by default
// devserver/page, found upwards from the executable as the app finds its bundle).
// Only plain file names directly in that folder are served ("/" is index.html):
// a path with a folder part, "..", a leading dot or any other character is not
// found, and neither is anything that is not a regular file (links included).
// Every request is recorded. The server runs on threads of its own; its members
// are safe to call from any thread.
class PageServer {
public:
    struct Recorded {
        std::string path;
        net::Headers headers;
    };

    explicit PageServer(std::filesystem::path root = defaultRoot());
    ~PageServer();
    PageServer(const PageServer&) = delete;
    PageServer& operator=(const PageServer&) = delete;

    // Listens on 127.0.0.1:port (0: an ephemeral port); false when the port cannot
    // be bound.
    bool start(int port = 0);
    void stop();
    int port() const { return host_.port(); }
    // "http://127.0.0.1:<port>".
    std::string baseUrl() const { return host_.baseUrl(); }
    std::vector<Recorded> requests() const { return requests_.all(); }

    static std::filesystem::path defaultRoot();
    // A server of the default folder on the port of Settings.plist's gamePageURL;
    // prints its address, or why it cannot start (then nullptr).
    static std::unique_ptr<PageServer> startFromSettings();

private:
    void serve(const httplib::Request& request, httplib::Response& response);

    const std::filesystem::path root_;
    RequestLog<Recorded> requests_;
    HttpServerHost host_;  // last: destroyed first, so no handler outlives the state it uses
};
