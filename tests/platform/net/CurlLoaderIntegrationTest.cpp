#include <gtest/gtest.h>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <any>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/base/Dispatch.h"
#include "platform/base/Gzip.h"
#include "platform/base/Json.h"
#include "platform/net/CurlLoader.h"
#include "platform/net/UrlCache.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/PlatformTest.h"

using base::Dispatch;
using net::Request;
using net::Response;
using net::UrlError;
using testsupport::LoopbackServer;

namespace {

// Real seconds to wait for a completion from the I/O thread before giving up.
constexpr double kCompletionWait = 10;

std::string headerOf(const LoopbackServer::Recorded& recorded, const std::string& name) {
    const auto found = recorded.headers.find(name);
    return found == recorded.headers.end() ? std::string("<absent>") : found->second;
}

// A bare HTTP/1.1 server on the loopback interface that hands each connection to
// serve, on a thread of its own: for replies httplib cannot give (it always writes
// a whole reply), spoken in the few lines of HTTP they need. Destroying it shuts
// every connection down.
class RawServer {
public:
    explicit RawServer(std::function<void(int socket)> serve) : serve_(std::move(serve)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            ::listen(listener_, 8) == 0 &&
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
            port_ = ntohs(address.sin_port);
            acceptor_ = std::thread([this] { acceptLoop(); });
        }
    }
    ~RawServer() {
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        if (acceptor_.joinable()) acceptor_.join();
        // Connections the client keeps open would block their threads for ever.
        for (int socket : sockets_) ::shutdown(socket, SHUT_RDWR);
        for (std::thread& connection : connections_) connection.join();
        for (int socket : sockets_) ::close(socket);
    }

    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

    // Reads the next request's head (returned) and body from socket, buffer keeping
    // what came after them; none when the connection ends first.
    static std::optional<std::string> readRequest(int socket, std::string& buffer) {
        size_t headerEnd;
        while ((headerEnd = buffer.find("\r\n\r\n")) == std::string::npos) {
            if (!readMore(socket, buffer)) return std::nullopt;
        }
        std::string head = buffer.substr(0, headerEnd);
        size_t bodyLength = 0;
        if (const size_t at = head.find("Content-Length: "); at != std::string::npos) {
            bodyLength = std::stoul(head.substr(at + 16));
        }
        while (buffer.size() < headerEnd + 4 + bodyLength) {
            if (!readMore(socket, buffer)) return std::nullopt;
        }
        buffer.erase(0, headerEnd + 4 + bodyLength);
        return head;
    }

    static bool sendAll(int socket, std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t sent = ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (sent <= 0) return false;
            bytes.remove_prefix(size_t(sent));
        }
        return true;
    }

private:
    void acceptLoop() {
        for (;;) {
            const int socket = ::accept(listener_, nullptr, nullptr);
            if (socket < 0) return;
            sockets_.push_back(socket);
            connections_.emplace_back([this, socket] {
                serve_(socket);
                ::shutdown(socket, SHUT_RDWR);
            });
        }
    }

    static bool readMore(int socket, std::string& buffer) {
        char chunk[4096];
        const ssize_t got = ::recv(socket, chunk, sizeof chunk, 0);
        if (got <= 0) return false;
        buffer.append(chunk, static_cast<size_t>(got));
        return true;
    }

    const std::function<void(int socket)> serve_;
    int listener_ = -1;
    int port_ = 0;
    std::thread acceptor_;
    // Touched only by the acceptor until it ends.
    std::vector<std::thread> connections_;
    std::vector<int> sockets_;
};

// A reply whose body never ends (it promises a terabyte): the server sends its
// first bytes at once, then either keeps sending, a mebibyte at a time, or stalls,
// holding the connection open without a byte more, until the client closes the
// connection (which it records) or the server stops.
class EndlessReply {
public:
    EndlessReply(size_t first, bool stalls) : first_(first), stalls_(stalls) {}

    void serve(int socket) {
        std::string buffer;
        if (!RawServer::readRequest(socket, buffer)) return;
        const std::string head =
            "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 1099511627776\r\n\r\n";
        if (!RawServer::sendAll(socket, head) || !RawServer::sendAll(socket, std::string(first_, ' '))) {
            closed_ = true;
            return;
        }
        if (stalls_) {
            // Whatever ends the wait (the client's close, the server's shutdown)
            // ends the connection.
            pollfd poll{socket, POLLIN | POLLRDHUP, 0};
            if (::poll(&poll, 1, 30'000) > 0) closed_ = true;
            return;
        }
        const std::string chunk(size_t(1) << 20, ' ');
        while (RawServer::sendAll(socket, chunk)) {
        }
        closed_ = true;
    }
    bool closed() const { return closed_; }

private:
    const size_t first_;
    const bool stalls_;
    std::atomic<bool> closed_ = false;
};

std::optional<base::Value> json(std::string_view body) { return base::Json::parse(body); }

}  // namespace

class CurlLoaderIntegrationTest : public testsupport::PlatformTest {
protected:
    void TearDown() override {
        loader_.reset();  // stops the I/O thread before the dispatcher goes
        PlatformTest::TearDown();
    }

    Request request(const std::string& path, double timeout = 5) const {
        Request r;
        r.url = server_.baseUrl() + path;
        r.timeout = timeout;
        return r;
    }

    // Starts a request and lets completions run until its completion has.
    Response fetch(Request r, base::Queue& queue = Dispatch::main()) {
        auto result = std::make_shared<std::optional<Response>>();
        loader_->dataTask(std::move(r), queue, [result](Response response) { *result = std::move(response); });
        EXPECT_TRUE(clock().runUntil([&] { return result->has_value(); }, kCompletionWait)) << "no completion";
        return result->value_or(Response::failure(UrlError::kUnknown, "no completion"));
    }

    LoopbackServer server_;
    std::unique_ptr<net::CurlLoader> loader_ = std::make_unique<net::CurlLoader>();
};

TEST_F(CurlLoaderIntegrationTest, GetsBodyStatusAndHeaders) {
    server_.get("/hello", [](const httplib::Request&, httplib::Response& res) {
        res.set_header("X-Reply", "yes");
        res.set_content("hello", "application/octet-stream");
    });
    ASSERT_TRUE(server_.start());

    Request r = request("/hello?a=1&b=2");
    r.setHeader("gameId", "7");
    r.setHeader("Accept", "");  // sent empty, not left to libcurl's default
    r.setHeader("", "never sent");
    const Response response = fetch(r);

    ASSERT_TRUE(response.ok()) << response.errorDescription;
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "hello");
    EXPECT_EQ(response.header("x-reply"), "yes");
    EXPECT_EQ(response.header("Content-Type"), "application/octet-stream");
    const auto seen = server_.requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "GET");
    EXPECT_EQ(seen[0].target, "/hello?a=1&b=2");
    EXPECT_EQ(headerOf(seen[0], "gameId"), "7");
    // The test server drops empty fields, so "Accept" cannot be seen either way;
    // libcurl's own "*/*" must not appear.
    EXPECT_EQ(headerOf(seen[0], "Accept"), "<absent>");
}

TEST_F(CurlLoaderIntegrationTest, PostsTheBodyAsGiven) {
    server_.post("/echo", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.body, "application/octet-stream");
    });
    ASSERT_TRUE(server_.start());

    struct Case {
        std::string body;
        const char* contentType;
    };
    const Case cases[] = {
        {"a=1&b=2", "application/x-www-form-urlencoded"},
        {std::string("\x1f\x8b\x08\0raw\0bytes", 13), "text/html"},
        {std::string(100'000, 'x'), "application/json"},  // large enough that libcurl would ask to "Expect"
    };
    for (const auto& c : cases) {
        Request r = request("/echo");
        r.method = "POST";
        r.body = c.body;
        r.setHeader("Content-Type", c.contentType);
        r.setHeader("Content-Length", std::to_string(c.body.size()));
        const Response response = fetch(r);
        ASSERT_TRUE(response.ok()) << response.errorDescription;
        EXPECT_EQ(response.body, c.body);

        const auto recorded = server_.requests().back();
        EXPECT_EQ(recorded.method, "POST");
        EXPECT_EQ(recorded.body, c.body);
        EXPECT_EQ(headerOf(recorded, "Content-Type"), c.contentType);
        EXPECT_EQ(headerOf(recorded, "Content-Length"), std::to_string(c.body.size()));
        EXPECT_EQ(headerOf(recorded, "Content-Encoding"), "<absent>");
        EXPECT_EQ(headerOf(recorded, "Expect"), "<absent>");
    }
}

TEST_F(CurlLoaderIntegrationTest, HttpErrorStatusesAreReplies) {
    struct Case {
        const char* path;
        int status;
        const char* body;
    };
    const Case cases[] = {
        {"/broken", 500, "<html><body>Internal Server Error</body></html>"},
        {"/missing", 404, "not here"},
        {"/nothing", 204, ""},
    };
    for (const auto& c : cases) server_.get(c.path, LoopbackServer::reply(c.status, c.body, "text/html"));
    ASSERT_TRUE(server_.start());

    for (const auto& c : cases) {
        const Response response = fetch(request(c.path));
        EXPECT_TRUE(response.ok()) << c.path << ": " << response.errorDescription;
        EXPECT_EQ(response.status, c.status) << c.path;
        EXPECT_EQ(response.body, c.body) << c.path;
    }
}

TEST_F(CurlLoaderIntegrationTest, FailuresCarryTheErrorTable) {
    server_.get("/slow", server_.delayed(5, LoopbackServer::reply(200, "late")));
    server_.get("/drop", LoopbackServer::dropConnection());
    ASSERT_TRUE(server_.start());
    const int closedPort = LoopbackServer::unusedPort();
    ASSERT_GT(closedPort, 0);

    struct Case {
        std::string url;
        double timeout;
        int expected;
    };
    const Case cases[] = {
        {server_.baseUrl() + "/slow", 0.5, UrlError::kTimedOut},
        {"http://127.0.0.1:" + std::to_string(closedPort) + "/", 5, UrlError::kCannotConnectToHost},
        {"http://nonexistent.invalid/", 5, UrlError::kCannotFindHost},
        {server_.baseUrl() + "/a b", 5, UrlError::kUnsupportedUrl},
        {"no scheme at all", 5, UrlError::kUnsupportedUrl},
        {"ftp://127.0.0.1:" + std::to_string(server_.port()) + "/", 5, UrlError::kUnsupportedUrl},
        {"file:///etc/passwd", 5, UrlError::kUnsupportedUrl},
        {server_.baseUrl() + "/drop", 5, UrlError::kNetworkConnectionLost},
    };
    for (const auto& c : cases) {
        Request r;
        r.url = c.url;
        r.timeout = c.timeout;
        const Response response = fetch(r);
        EXPECT_EQ(response.errorCode, c.expected) << c.url << ": " << response.errorDescription;
        EXPECT_EQ(response.status, 0) << c.url;
        EXPECT_TRUE(response.body.empty()) << c.url;
        EXPECT_TRUE(response.headers.empty()) << c.url;
        EXPECT_FALSE(response.errorDescription.empty()) << c.url;
    }
}

TEST_F(CurlLoaderIntegrationTest, UnsafeHeadersAreNeverSent) {
    server_.get("/", LoopbackServer::reply(200, "ok"));
    ASSERT_TRUE(server_.start());
    Request r = request("/");
    r.setHeader("devicesInfo", "id\r\nX-Injected: 1");
    EXPECT_EQ(fetch(r).errorCode, UrlError::kUnsupportedUrl);
    EXPECT_TRUE(server_.requests().empty());
}

TEST_F(CurlLoaderIntegrationTest, CompressedRepliesAreDecoded) {
    const std::string text = std::string(2000, 'z') + "end";
    server_.get("/gz", [text](const httplib::Request&, httplib::Response& res) {
        res.set_header("Content-Encoding", "gzip");
        res.set_content(base::gzipCompress(text), "application/octet-stream");
    });
    ASSERT_TRUE(server_.start());
    const Response response = fetch(request("/gz"));
    ASSERT_TRUE(response.ok()) << response.errorDescription;
    EXPECT_EQ(response.body, text);
}

TEST_F(CurlLoaderIntegrationTest, FollowsRedirectsAndKeepsTheLastHeaders) {
    server_.get("/old", [](const httplib::Request&, httplib::Response& res) {
        res.set_header("X-Hop", "old");
        res.set_redirect("/new");
    });
    server_.get("/new", LoopbackServer::reply(200, "moved here"));
    ASSERT_TRUE(server_.start());
    const Response response = fetch(request("/old"));
    ASSERT_TRUE(response.ok()) << response.errorDescription;
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "moved here");
    EXPECT_EQ(response.header("X-Hop"), std::nullopt);
    EXPECT_EQ(response.header("Location"), std::nullopt);
}

TEST_F(CurlLoaderIntegrationTest, CompletesOnTheQueueAskedFor) {
    server_.get("/", LoopbackServer::reply(200, "ok"));
    ASSERT_TRUE(server_.start());
    for (base::Queue* queue : {&Dispatch::loader(), &Dispatch::main()}) {
        bool onQueue = false, done = false;
        loader_->dataTask(request("/"), *queue, [&, queue](Response) {
            onQueue = queue->isCurrent();
            done = true;
        });
        ASSERT_TRUE(clock().runUntil([&] { return done; }, kCompletionWait)) << queue->label();
        EXPECT_TRUE(onQueue) << queue->label();
    }
}

TEST_F(CurlLoaderIntegrationTest, RequestsRunAtTheSameTime) {
    constexpr int kCount = 4;
    // Shared with the handlers, which may still wait when a failed check ends the test.
    struct Arrivals {
        std::mutex mutex;
        std::condition_variable all;
        int count = 0;
    };
    auto arrivals = std::make_shared<Arrivals>();
    // Each reply waits until every request has reached the server, which happens
    // only when all of them are in flight together.
    server_.get("/together", [arrivals](const httplib::Request&, httplib::Response& res) {
        std::unique_lock lock(arrivals->mutex);
        ++arrivals->count;
        arrivals->all.notify_all();
        const bool together =
            arrivals->all.wait_for(lock, std::chrono::seconds(5), [&] { return arrivals->count == kCount; });
        res.set_content(together ? "together" : "alone", "text/plain");
    });
    ASSERT_TRUE(server_.start());

    std::vector<std::string> bodies;
    for (int i = 0; i < kCount; ++i)
        loader_->dataTask(request("/together"), Dispatch::main(), [&](Response r) { bodies.push_back(r.body); });
    ASSERT_TRUE(clock().runUntil([&] { return bodies.size() == kCount; }, kCompletionWait));
    for (const auto& body : bodies) EXPECT_EQ(body, "together");
}

TEST_F(CurlLoaderIntegrationTest, RequestsStartedFromTwoThreadsAllComplete) {
    constexpr int kPerThread = 5;
    server_.get("/echo", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.get_param_value("n"), "text/plain");
    });
    ASSERT_TRUE(server_.start());
    std::vector<std::string> bodies;
    auto start = [&](int n) {
        loader_->dataTask(request("/echo?n=" + std::to_string(n)), Dispatch::main(),
                          [&bodies](Response r) { bodies.push_back(r.body); });
    };
    std::thread other([&] {
        for (int i = 0; i < kPerThread; ++i) start(100 + i);
    });
    for (int i = 0; i < kPerThread; ++i) start(i);
    other.join();
    ASSERT_TRUE(clock().runUntil([&] { return bodies.size() == 2 * kPerThread; }, kCompletionWait));
    std::sort(bodies.begin(), bodies.end());
    EXPECT_EQ(bodies, (std::vector<std::string>{"0", "1", "100", "101", "102", "103", "104", "2", "3", "4"}));
}

// fetchSync reads the reply as dataTask does, on the calling thread: decoded as its
// request asks (a body beyond the bound is cut there: see below).
TEST_F(CurlLoaderIntegrationTest, FetchSyncReturnsTheReplyReadAsItsRequestAsks) {
    const std::string png("\x89PNG\r\n\x1a\n", 8);
    server_.get("/image.png", LoopbackServer::reply(200, png, "image/png"));
    server_.get("/data", LoopbackServer::reply(200, "[1,2]", "application/json"));
    ASSERT_TRUE(server_.start());
    const std::thread::id caller = std::this_thread::get_id();

    Request picture = request("/image.png");
    std::optional<std::thread::id> readOn;
    picture.decodeObject = [&readOn](const Response& reply) -> std::any {
        readOn = std::this_thread::get_id();
        return reply.body.size();
    };
    const Response response = loader_->fetchSync(picture);
    ASSERT_TRUE(response.ok()) << response.errorDescription;
    EXPECT_EQ(response.body, png);
    EXPECT_EQ(response.header("content-type"), "image/png");
    const auto* read = std::any_cast<size_t>(&response.decodedObject);
    ASSERT_TRUE(read) << "the picture was not read";
    EXPECT_EQ(*read, png.size());
    EXPECT_EQ(readOn, caller);

    Request data = request("/data");
    data.decode = json;
    const Response decoded = loader_->fetchSync(data);
    ASSERT_TRUE(decoded.decoded) << "the reply was not decoded";
    EXPECT_EQ(*decoded.decoded, base::Value::array({1, 2}));
    EXPECT_EQ(loader_->fetchSync(request("/a b")).errorCode, UrlError::kUnsupportedUrl);
}

TEST_F(CurlLoaderIntegrationTest, DestroyingTheLoaderEndsRequestsInFlight) {
    server_.get("/slow", server_.delayed(30, LoopbackServer::reply(200, "late")));
    ASSERT_TRUE(server_.start());
    std::vector<Response> answers;
    for (int i = 0; i < 2; ++i)
        loader_->dataTask(request("/slow", 60), Dispatch::main(), [&](Response r) { answers.push_back(r); });
    ASSERT_TRUE(clock().runUntil([&] { return server_.requests().size() == 2; }, kCompletionWait));

    loader_.reset();
    drain();
    ASSERT_EQ(answers.size(), 2u);
    for (const auto& answer : answers) EXPECT_EQ(answer.errorCode, UrlError::kUnknown);
}

TEST_F(CurlLoaderIntegrationTest, TheSharedCacheAnswersWhatItHoldsFresh) {
    server_.get("/fresh", [](const httplib::Request&, httplib::Response& res) {
        res.set_header("Cache-Control", "max-age=60");
        res.set_content("fresh", "text/plain");
    });
    ASSERT_TRUE(server_.start());
    net::UrlCache::setShared(std::make_shared<net::UrlCache>(4096, 8192, "nsurlcache"));
    EXPECT_EQ(fetch(request("/fresh")).body, "fresh");
    EXPECT_EQ(fetch(request("/fresh")).body, "fresh");
    EXPECT_EQ(server_.requests().size(), 1u) << "the second answer came from the cache";
    // A kept reply that its request decodes is decoded where a received one is, off
    // the main thread, both ways of decoding.
    const std::thread::id main = std::this_thread::get_id();
    std::vector<std::thread::id> decodedOn;
    Request value = request("/fresh");
    value.decode = [&decodedOn](std::string_view body) {
        decodedOn.push_back(std::this_thread::get_id());
        return std::optional<base::Value>(base::Value(std::string(body)));
    };
    Request object = request("/fresh");
    object.decodeObject = [&decodedOn](const Response& reply) -> std::any {
        decodedOn.push_back(std::this_thread::get_id());
        return reply.body;
    };
    const Response decodedValue = fetch(value);
    ASSERT_TRUE(decodedValue.decoded);
    EXPECT_EQ(decodedValue.decoded->get<std::string>(), "fresh");
    const Response decodedObject = fetch(object);
    const auto* read = std::any_cast<std::string>(&decodedObject.decodedObject);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, "fresh");
    EXPECT_EQ(server_.requests().size(), 1u) << "both came from the cache";
    ASSERT_EQ(decodedOn.size(), 2u);
    for (const std::thread::id& thread : decodedOn) EXPECT_NE(thread, main) << "a kept reply was decoded on the main thread";
    advance(60);
    EXPECT_EQ(fetch(request("/fresh")).body, "fresh");
    EXPECT_EQ(server_.requests().size(), 2u);
}

// A server or proxy dropping an idle kept-alive connection: the server keeps
// connections alive and answers every request with "ok", except the first POST,
// which it reads whole and then closes the connection without a byte of reply.
TEST_F(CurlLoaderIntegrationTest, APostWhoseReplyIsDroppedIsSentOnceAndFails) {
    std::atomic<int> posts = 0;
    RawServer server([&posts](int socket) {
        std::string buffer;
        while (const auto head = RawServer::readRequest(socket, buffer)) {
            if (head->rfind("POST ", 0) == 0 && ++posts == 1) return;
            if (!RawServer::sendAll(socket, "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nContent-Type: text/plain\r\n\r\nok")) {
                return;
            }
        }
    });
    Request warm;
    warm.url = server.baseUrl() + "/warm";
    warm.timeout = 5;
    ASSERT_TRUE(fetch(warm).ok()) << "a kept-alive connection to the server";

    Request order = warm;
    order.url = server.baseUrl() + "/order";
    order.method = "POST";
    order.body = "good_id=1";
    const Response response = fetch(order);
    EXPECT_EQ(posts, 1) << "the POST reached the server again";
    EXPECT_FALSE(response.ok());
    EXPECT_EQ(response.status, 0);
    EXPECT_NE(response.errorCode, 0);
}

// A reply the request decodes is decoded on the loader's thread, before its
// completion is posted: the main queue gets the value, the completions come in the
// order of the replies. A body beyond the request's bound is read no further (the
// transfer stops) and reaches the caller cut there and not decoded; a body within
// it is whole.
TEST_F(CurlLoaderIntegrationTest, RepliesAreBoundedAndDecodedOnTheLoadersThread) {
    const std::string whole = "[" + std::string(Request::kMaxReplyBytes - 2, ' ') + "]";
    // Far beyond the bound, so that the loader stops reading in the middle of it.
    const std::string longer = whole + std::string(Request::kMaxReplyBytes, ' ');
    server_.get("/whole", LoopbackServer::reply(200, whole, "application/json"));
    server_.get("/longer", LoopbackServer::reply(200, longer, "application/json"));
    server_.get("/picture", LoopbackServer::reply(200, longer, "image/png"));
    // The late reply is held until the others have come (shared with the handler,
    // which may still wait when a failed check ends the test).
    struct Gate {
        std::mutex mutex;
        std::condition_variable opened;
        bool open = false;
    };
    auto gate = std::make_shared<Gate>();
    server_.get("/late", [gate](const httplib::Request& request, httplib::Response& response) {
        {
            std::unique_lock lock(gate->mutex);
            gate->opened.wait_for(lock, std::chrono::seconds(30), [&] { return gate->open; });
        }
        LoopbackServer::reply(200, "[1]", "application/json")(request, response);
    });
    ASSERT_TRUE(server_.start());
    const std::thread::id main = std::this_thread::get_id();
    auto decodedOn = std::make_shared<std::vector<std::thread::id>>();
    const auto value = [decodedOn](std::string_view body) {
        decodedOn->push_back(std::this_thread::get_id());
        return json(body);
    };
    const auto picture = [decodedOn](const Response& reply) -> std::any {
        decodedOn->push_back(std::this_thread::get_id());
        return reply.body.size();
    };
    std::vector<std::pair<std::string, Response>> answers;
    for (const char* path : {"/late", "/whole", "/longer", "/picture"}) {
        Request r = request(path);
        if (std::string(path) == "/picture") {
            r.decodeObject = picture;
        } else {
            r.decode = value;
        }
        loader_->dataTask(std::move(r), Dispatch::main(),
                          [&answers, path](Response response) { answers.emplace_back(path, std::move(response)); });
        if (std::string(path) == "/late") {
            ASSERT_TRUE(clock().runUntil([&] { return server_.requests().size() == 1; }));
        }
    }
    const bool othersFirst = clock().runUntil([&] { return answers.size() == 3; }, kCompletionWait);
    {
        std::lock_guard lock(gate->mutex);
        gate->open = true;
    }
    gate->opened.notify_all();
    ASSERT_TRUE(othersFirst) << "a late reply holds up no other";
    ASSERT_TRUE(clock().runUntil([&] { return answers.size() == 4; }, kCompletionWait));
    std::vector<std::string> order;
    for (const auto& [path, response] : answers) order.push_back(path);
    EXPECT_EQ(order.back(), "/late");
    for (const auto& [path, response] : answers) {
        ASSERT_TRUE(response.ok()) << path;
        if (path == "/whole" || path == "/late") {
            EXPECT_TRUE(response.decoded) << path;
        } else if (path == "/longer") {
            EXPECT_FALSE(response.decoded);
            EXPECT_EQ(response.body.size(), Request::kMaxReplyBytes) << "the body is cut at the bound";
        } else {
            EXPECT_TRUE(response.body == longer) << "a picture's bound is another";
            const auto* read = std::any_cast<size_t>(&response.decodedObject);
            ASSERT_TRUE(read) << "the picture was not read";
            EXPECT_EQ(*read, longer.size());
        }
    }
    ASSERT_EQ(decodedOn->size(), 3u) << "a body cut at the bound is not decoded";
    for (const std::thread::id& thread : *decodedOn) EXPECT_NE(thread, main);
}

// A reply beyond its bound from a server that would send for ever: the loader
// stops reading as soon as the body is longer than the bound and closes the
// connection there, so the cut reply comes at once, not when the server stops (it
// never does), and the server sees the connection closed, whether it keeps sending
// or stalls just after the bound. fetchSync cuts and closes alike.
TEST_F(CurlLoaderIntegrationTest, AReplyBeyondItsBoundIsCutAndItsConnectionClosed) {
    struct Case {
        const char* name;
        bool stalls;
        bool sync;
    };
    const Case cases[] = {{"keeps sending", false, false},
                          {"stalls a byte beyond the bound", true, false},
                          {"keeps sending, fetchSync", false, true},
                          {"stalls a byte beyond the bound, fetchSync", true, true}};
    for (const Case& c : cases) {
        EndlessReply reply(Request::kMaxReplyBytes + 1, c.stalls);
        RawServer server([&reply](int socket) { reply.serve(socket); });
        Request r;
        r.url = server.baseUrl() + "/endless";
        r.timeout = 20;  // waiting for the server would end in a timeout, a failure
        r.decode = json;
        const Response response = c.sync ? loader_->fetchSync(std::move(r)) : fetch(std::move(r));
        ASSERT_TRUE(response.ok()) << c.name << ": " << response.errorDescription;
        EXPECT_EQ(response.status, 200) << c.name;
        EXPECT_EQ(response.body.size(), Request::kMaxReplyBytes) << c.name << ": the body is cut at the bound";
        EXPECT_EQ(response.body.find_first_not_of(' '), std::string::npos) << c.name;
        EXPECT_FALSE(response.decoded) << c.name;
        EXPECT_TRUE(clock().runUntil([&] { return reply.closed(); }, kCompletionWait))
            << c.name << ": the connection is still open";
    }
}
