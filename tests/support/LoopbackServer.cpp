#include "tests/support/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace testsupport {
namespace {
// An idle kept-alive connection holds a server thread until this passes, which
// also bounds how long stopping can take.
constexpr time_t kKeepAliveSeconds = 1;
}  // namespace

LoopbackServer::LoopbackServer() { server_.set_keep_alive_timeout(kKeepAliveSeconds); }

LoopbackServer::~LoopbackServer() { stop(); }

void LoopbackServer::get(const std::string& pattern, Handler handler) {
    server_.Get(pattern, recording(std::move(handler)));
}

void LoopbackServer::post(const std::string& pattern, Handler handler) {
    server_.Post(pattern, recording(std::move(handler)));
}

bool LoopbackServer::start() {
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ < 0) return false;
    thread_ = std::thread([this] {
        server_.listen_after_bind();
        listenEnded_ = true;
    });
    // httplib ignores stop() on a server that is not running yet; wait until it
    // runs. The socket already listens, so no request is lost meanwhile.
    while (!server_.is_running() && !listenEnded_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return !listenEnded_;
}

void LoopbackServer::stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stopped_.notify_all();
    if (!thread_.joinable()) return;
    server_.stop();
    thread_.join();
}

std::string LoopbackServer::baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

std::vector<LoopbackServer::Recorded> LoopbackServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

LoopbackServer::Handler LoopbackServer::recording(Handler handler) {
    return [this, handler = std::move(handler)](const httplib::Request& request, httplib::Response& response) {
        {
            std::lock_guard lock(mutex_);
            requests_.push_back({request.method, request.path, request.target, request.headers, request.body});
        }
        handler(request, response);
    };
}

LoopbackServer::Handler LoopbackServer::delayed(double seconds, Handler then) {
    return [this, seconds, then = std::move(then)](const httplib::Request& request, httplib::Response& response) {
        {
            std::unique_lock lock(mutex_);
            stopped_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return stopping_; });
        }
        then(request, response);
    };
}

LoopbackServer::Handler LoopbackServer::reply(int status, std::string body, std::string contentType) {
    return [status, body = std::move(body), contentType = std::move(contentType)](const httplib::Request&,
                                                                               httplib::Response& response) {
        response.status = status;
        if (!body.empty()) response.set_content(body, contentType);
    };
}

LoopbackServer::Handler LoopbackServer::dropConnection() {
    return [](const httplib::Request&, httplib::Response& response) {
        response.status = 200;
        // A provider that refuses to write makes the server close the connection
        // after the headers.
        response.set_content_provider(
            16, "text/plain", [](size_t, size_t, httplib::DataSink&) { return false; });
    };
}

int LoopbackServer::unusedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    int port = -1;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

}  // namespace testsupport
