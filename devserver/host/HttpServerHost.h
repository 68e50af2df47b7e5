#pragma once

#include <httplib.h>

#include <atomic>
#include <string>
#include <thread>

// Runs one cpp-httplib server on 127.0.0.1 from a thread of its own: the part every
// local server shares. The owner registers its routes and settings on server()
// before start(), and stops the host before the state its handlers use goes.
class HttpServerHost {
public:
    HttpServerHost() = default;
    // Stops serving.
    ~HttpServerHost();
    HttpServerHost(const HttpServerHost&) = delete;
    HttpServerHost& operator=(const HttpServerHost&) = delete;

    httplib::Server& server() { return server_; }

    // Listens on 127.0.0.1:port (0: an ephemeral port) and serves from threads of
    // its own; false when the port cannot be bound (another server listens on it)
    // or the server already runs.
    bool start(int port);
    // Stops serving and waits for the server thread; nothing when it does not run.
    void stop();
    // The bound port; -1 before a successful start().
    int port() const { return port_; }
    // "http://127.0.0.1:<port>".
    std::string baseUrl() const;

private:
    httplib::Server server_;
    std::thread thread_;
    std::atomic<bool> listenEnded_ = false;
    int port_ = -1;
};
