/*
 * Serves registered handlers over loopback HTTP and records the requests they receive. Each
 * route's handler is wrapped so that the request is stored before the handler runs. One mutex
 * guards both the record and the stopping flag, and a condition variable wakes delayed handlers
 * when the server stops.
 */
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

LoopbackServer::LoopbackServer() { host_.server().set_keep_alive_timeout(kKeepAliveSeconds); }

LoopbackServer::~LoopbackServer() { stop(); }

void LoopbackServer::get(const std::string& pattern, Handler handler) {
    host_.server().Get(pattern, recording(std::move(handler)));
}

void LoopbackServer::post(const std::string& pattern, Handler handler) {
    host_.server().Post(pattern, recording(std::move(handler)));
}

bool LoopbackServer::start() { return host_.start(0); }

void LoopbackServer::stop() {
    {
        // Setting the flag under the lock keeps a delayed handler from missing the wake-up between
        // testing the flag and going to sleep. Waking comes before the host stops, so that no
        // handler sleeps on while the server shuts down.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stopped_.notify_all();
    host_.stop();
}

std::string LoopbackServer::baseUrl() const { return host_.baseUrl(); }

std::vector<LoopbackServer::Recorded> LoopbackServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

// The lock is released before the handler is called: a delayed handler takes the same mutex, which
// is not recursive, and would deadlock otherwise. Since recording comes first, a request shows up
// in requests() even while its answer is still held back.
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
            // Waiting releases the mutex, so other requests are recorded meanwhile. The predicate
            // guards against spurious wake-ups and returns at once if the server is already
            // stopping; then runs in either case.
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
    // Port 0 lets the system choose, and getsockname reads back its choice. If the socket, the
    // bind or the lookup fails, the result is -1.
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
