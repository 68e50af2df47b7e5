#include "devserver/host/HttpServerHost.h"

#include <sys/socket.h>

#include <chrono>

HttpServerHost::~HttpServerHost() { stop(); }

bool HttpServerHost::start(int port) {
    if (thread_.joinable()) return false;
    // Only SO_REUSEADDR, for a quick restart on a port a moment ago in use:
    // httplib's default adds SO_REUSEPORT, with which a second server on a port
    // that one already listens on starts too and the two share its requests.
    server_.set_socket_options([](socket_t socket) {
        const int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    });
    port_ = port == 0 ? server_.bind_to_any_port("127.0.0.1") : (server_.bind_to_port("127.0.0.1", port) ? port : -1);
    if (port_ < 0) return false;
    listenEnded_ = false;
    thread_ = std::thread([this] {
        server_.listen_after_bind();
        listenEnded_ = true;
    });
    // httplib ignores stop() on a server that is not running yet; wait until it
    // runs. The socket already listens, so no request is lost meanwhile.
    while (!server_.is_running() && !listenEnded_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return !listenEnded_;
}

void HttpServerHost::stop() {
    if (!thread_.joinable()) return;
    server_.stop();
    thread_.join();
}

std::string HttpServerHost::baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
