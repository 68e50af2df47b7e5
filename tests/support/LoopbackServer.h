#pragma once

#include <httplib.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "devserver/host/HttpServerHost.h"

namespace testsupport {

// A real HTTP server on 127.0.0.1 for integration tests. Routes are registered
// before start(); it then serves on an ephemeral port from threads of its own and
// records every request that reaches a route. Destroying it stops the server at
// once, cutting short any delay still sleeping.
class LoopbackServer {
public:
    using Handler = httplib::Server::Handler;

    struct Recorded {
        std::string method;
        std::string path;
        std::string target;  // path and query as sent
        httplib::Headers headers;
        std::string body;
    };

    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    void get(const std::string& pattern, Handler handler);
    void post(const std::string& pattern, Handler handler);
    // Binds a free port and starts serving; false when no port could be bound.
    bool start();

    int port() const { return host_.port(); }
    // "http://127.0.0.1:<port>"
    std::string baseUrl() const;
    std::vector<Recorded> requests() const;

    // A handler that sleeps seconds (real time, on the server thread) and then runs
    // then; the sleep ends early when the server stops.
    Handler delayed(double seconds, Handler then);
    // A handler that answers with status and body.
    static Handler reply(int status, std::string body = "", std::string contentType = "text/plain");
    // A handler that sends a status line and headers promising a body, then closes
    // the connection without sending it.
    static Handler dropConnection();

    // A loopback port nothing listens on: bound to an ephemeral port, then released.
    static int unusedPort();

private:
    Handler recording(Handler handler);
    void stop();

    // Handlers run on the server's threads while the test reads requests().
    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    std::vector<Recorded> requests_;

    HttpServerHost host_;  // last: destroyed first, so no handler outlives the state it uses
};

}  // namespace testsupport
