#pragma once

#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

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
    int port() const { return port_; }
    // "http://127.0.0.1:<port>".
    std::string baseUrl() const;
    std::vector<Recorded> requests() const;

    static std::filesystem::path defaultRoot();
    // A server of the default folder on the port of Settings.plist's gamePageURL;
    // prints its address, or why it cannot start (then nullptr).
    static std::unique_ptr<PageServer> startFromSettings();

private:
    void serve(const httplib::Request& request, httplib::Response& response);

    const std::filesystem::path root_;
    httplib::Server server_;
    std::thread thread_;
    std::atomic<bool> listenEnded_{false};
    int port_ = -1;
    mutable std::mutex mutex_;
    std::vector<Recorded> requests_;
};
