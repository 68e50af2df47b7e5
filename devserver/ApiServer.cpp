/*
 * Turns each GET or POST into a Recorded, logs it, and builds the answer from a page endpoint, a
 * JSON endpoint or the default reply. handle() runs the steps in a fixed order: read the fields,
 * record, let the fault switch step in, answer, then let it cut the finished response. mutex_
 * covers the default reply and the two endpoint maps, which may change while requests are served.
 * A subclass whose endpoints use its own members must call stop() in its own destructor.
 */
#include "devserver/ApiServer.h"

#include <cstdio>
#include <ctime>

#include "platform/base/Base64.h"
#include "platform/base/Json.h"
#include "platform/base/Settings.h"
#include "platform/base/Text.h"
#include "platform/base/TripleDes.h"
#include "platform/net/Url.h"

namespace {

// An idle kept-alive connection holds a server thread until this passes, which
// also bounds how long stopping can take.
constexpr time_t kKeepAliveSeconds = 1;

base::Value okReply() { return {{"code", 200}, {"msg", "ok"}, {"data", base::Value::object()}}; }

// The handler of path in handlers: its own, or else that of the longest path ending
// in "/" that path starts with; an empty handler when there is none.
template <typename Handler>
Handler handlerOf(const std::map<std::string, Handler>& handlers, const std::string& path) {
    if (auto found = handlers.find(path); found != handlers.end()) return found->second;
    Handler handler;
    size_t longest = 0;
    // With "/a/" and "/a/b/" registered, "/a/b/c" matches both, and longest goes from 3 to 5, so
    // the second wins. An entry without a final "/" answers its exact path only.
    for (const auto& [prefix, below] : handlers) {
        if (base::hasSuffix(prefix, "/") && base::hasPrefix(path, prefix) && prefix.size() > longest) {
            longest = prefix.size();
            handler = below;
        }
    }
    return handler;
}

}  // namespace

ApiServer::ApiServer(std::string cipherKey, std::string cipherIV)
    : cipherKey_(std::move(cipherKey)), cipherIV_(std::move(cipherIV)), defaultReply_(okReply()) {
    httplib::Server& server = host_.server();
    server.set_keep_alive_timeout(kKeepAliveSeconds);
    auto handler = [this](const httplib::Request& request, httplib::Response& response) { handle(request, response); };
    server.Get(".*", handler);
    server.Post(".*", handler);
}

// A missing cipherKey setting gives an empty key; the server still starts, but encrypted bodies
// are then answered with 400.
ApiServer::ApiServer()
    : ApiServer(base::Settings::stringOr("cipherKey", ""), base::Settings::stringOr("cipherIV", "")) {}

ApiServer::~ApiServer() { stop(); }

bool ApiServer::start(int port) { return host_.start(port); }

// Faults end first, because a handler waiting out a delay holds a server thread that stopping the
// host would have to wait for. Must bear repeated calls: a subclass destructor may call it before
// this class's does.
void ApiServer::stop() {
    faults_.stop();
    host_.stop();
}

void ApiServer::setDefaultReply(base::Value reply) {
    std::lock_guard lock(mutex_);
    defaultReply_ = std::move(reply);
}

void ApiServer::setEndpoint(const std::string& path, Endpoint endpoint) {
    std::lock_guard lock(mutex_);
    if (endpoint) endpoints_[path] = std::move(endpoint);
    else endpoints_.erase(path);
}

void ApiServer::setPageEndpoint(const std::string& path, PageEndpoint endpoint) {
    std::lock_guard lock(mutex_);
    if (endpoint) pageEndpoints_[path] = std::move(endpoint);
    else pageEndpoints_.erase(path);
}

void ApiServer::setFault(const std::string& path, Fault fault, double delaySeconds) {
    faults_.set(path, fault, delaySeconds);
}

// An explicit port wins; otherwise "HTTPS" in any letter case gives 443, and a scheme other than
// http or https gives no value.
std::optional<int> ApiServer::portOfSetting(std::string_view key) {
    std::optional<std::string> address = base::Settings::string(key);
    if (!address) return std::nullopt;
    std::optional<net::Url> url = net::Url::parse(*address);
    if (!url) return std::nullopt;
    if (url->port()) return *url->port();
    const std::string scheme = base::toLowerAscii(url->scheme());
    if (scheme == "http") return 80;
    if (scheme == "https") return 443;
    return std::nullopt;
}

bool ApiServer::startOnSetting(ApiServer& server, std::string_view key, std::string_view name) {
    const std::string label(name);
    const std::optional<int> port = portOfSetting(key);
    if (!port) {
        std::fprintf(stderr, "devserver: Settings.plist needs %s\n", std::string(key).c_str());
        return false;
    }
    if (!server.start(*port)) {
        std::fprintf(stderr, "devserver: cannot listen on 127.0.0.1:%d for the %s\n", *port, label.c_str());
        return false;
    }
    std::printf("%s: %s\n", label.c_str(), server.baseUrl().c_str());
    // Flushed at once, so that the address also appears promptly when the output goes to a pipe or
    // file.
    std::fflush(stdout);
    return true;
}

std::optional<base::Value> ApiServer::decrypt(const std::string& body) const {
    // Keeps the substr below at a full-length key; a longer setting is cut to its first kKeySize
    // characters.
    if (cipherKey_.size() < base::TripleDes::kKeySize) return std::nullopt;
    std::optional<std::string> cipher = base::Base64::decodeStrict(body);
    if (!cipher) return std::nullopt;
    std::optional<std::string> plain =
        base::TripleDes::decrypt(*cipher, std::string_view(cipherKey_).substr(0, base::TripleDes::kKeySize), cipherIV_);
    if (!plain) return std::nullopt;
    std::optional<base::Value> json = base::Json::parse(*plain);
    // Endpoints look up fields by name, so valid JSON that is an array or a plain value is
    // rejected as well.
    if (!json || !json->is_object()) return std::nullopt;
    return json;
}

void ApiServer::handle(const httplib::Request& request, httplib::Response& response) {
    // params starts as an empty object, so a request without fields stays distinct from an
    // unreadable one, whose params are null.
    Recorded recorded{request.method, request.path, request.headers, request.body, false, base::Value::object()};
    const std::string contentType = request.get_header_value("Content-Type");
    // A prefix test, so a charset after the type is accepted. Query fields of such a request are
    // not copied into params.
    if (request.method == "POST" && base::hasPrefix(contentType, "application/json")) {
        recorded.encrypted = true;
        recorded.params = decrypt(request.body).value_or(base::Value());
    } else {
        // Query fields, and for a form body its fields, percent-decoded.
        for (const auto& [key, value] : request.params) recorded.params[key] = value;
    }

    // Recorded before any fault applies, so failing requests are logged too; answering lives until
    // handle() returns, which keeps the request counted as unanswered.
    const auto answering = requests_.add(recorded);
    if (faults_.apply(request.path, response)) return;
    answer(recorded, response);
    faults_.cut(request.path, response);
}

void ApiServer::answer(const Recorded& recorded, httplib::Response& response) {
    Endpoint endpoint;
    PageEndpoint pageEndpoint;
    base::Value reply;
    {
        // The handlers are copied under the lock and called after it is released, so a slow
        // endpoint does not block other requests and an endpoint may itself call setEndpoint()
        // without deadlock.
        std::lock_guard lock(mutex_);
        endpoint = handlerOf(endpoints_, recorded.path);
        pageEndpoint = handlerOf(pageEndpoints_, recorded.path);
        reply = defaultReply_;
    }
    // An unreadable body skips the page endpoint and gets the JSON 400 below, so endpoints of both
    // kinds can rely on non-null params.
    if (pageEndpoint && !recorded.params.is_null()) {
        const Page page = pageEndpoint(recorded);
        response.status = page.status;
        response.set_content(page.body, page.contentType);
        return;
    }
    if (recorded.params.is_null()) {
        response.status = 400;
        reply = {{"code", 400}, {"msg", "请求数据无法解密"}};
    } else if (endpoint) {
        reply = endpoint(recorded);
    }
    // The default reply and the 400 pass through here too, but pages do not. lengthen() works on
    // the JSON value, so it has to come before the text is written.
    reply = outgoing(std::move(reply));
    faults_.lengthen(recorded.path, reply);
    response.set_content(base::Json::writeCompact(reply), "application/json");
}
