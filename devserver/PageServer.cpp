#include "devserver/PageServer.h"

#include <chrono>
#include <cstdio>

#include "platform/base/Files.h"
#include "platform/base/Settings.h"
#include "platform/base/Text.h"
#include "platform/net/Url.h"

namespace fs = std::filesystem;

namespace {

constexpr char kPageFolder[] = "devserver/page";

// A file name this server may serve: letters, digits, "-", "_" and ".", not
// starting with a dot, so no folder part, no "..", no hidden file.
bool isPlainName(const std::string& name) {
    if (name.empty() || name.size() > 128 || name.front() == '.') return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                        c == '_' || c == '.';
        if (!ok) return false;
    }
    return true;
}

const char* contentType(const std::string& name) {
    if (base::hasSuffix(name, ".html")) return "text/html; charset=utf-8";
    if (base::hasSuffix(name, ".js")) return "text/javascript; charset=utf-8";
    if (base::hasSuffix(name, ".css")) return "text/css; charset=utf-8";
    if (base::hasSuffix(name, ".json")) return "application/json";
    if (base::hasSuffix(name, ".png")) return "image/png";
    if (base::hasSuffix(name, ".svg")) return "image/svg+xml";
    return "application/octet-stream";
}

}  // namespace

PageServer::PageServer(fs::path root) : root_(std::move(root)) {
    // One request per connection: a browser's idle keep-alive connection would
    // otherwise hold stop() for httplib's keep-alive timeout.
    server_.set_keep_alive_max_count(1);
    server_.Get(".*",
                [this](const httplib::Request& request, httplib::Response& response) { serve(request, response); });
}

PageServer::~PageServer() { stop(); }

bool PageServer::start(int port) {
    if (thread_.joinable()) return false;
    port_ = port == 0 ? server_.bind_to_any_port("127.0.0.1") : (server_.bind_to_port("127.0.0.1", port) ? port : -1);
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

void PageServer::stop() {
    if (!thread_.joinable()) return;
    server_.stop();
    thread_.join();
}

std::string PageServer::baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

std::vector<PageServer::Recorded> PageServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

void PageServer::serve(const httplib::Request& request, httplib::Response& response) {
    {
        std::lock_guard lock(mutex_);
        Recorded recorded{request.path, {}};
        for (const auto& [name, value] : request.headers) recorded.headers.emplace_back(name, value);
        requests_.push_back(std::move(recorded));
    }
    const std::string name = request.path == "/" ? "index.html" : request.path.substr(1);
    std::error_code ec;
    const fs::path file = root_ / name;
    if (!isPlainName(name) || !fs::is_regular_file(fs::symlink_status(file, ec))) {
        response.status = 404;
        response.set_content("not found\n", "text/plain; charset=utf-8");
        return;
    }
    const std::optional<std::string> body = base::Files::readFile(file);
    if (!body) {
        response.status = 404;
        response.set_content("not found\n", "text/plain; charset=utf-8");
        return;
    }
    response.set_header("Cache-Control", "no-store");
    response.set_content(*body, contentType(name));
}

fs::path PageServer::defaultRoot() {
    std::error_code ec;
    const fs::path executable = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (fs::path dir = executable.parent_path(); !dir.empty(); dir = dir.parent_path()) {
            if (fs::is_directory(dir / kPageFolder, ec)) return dir / kPageFolder;
            if (dir == dir.root_path()) break;
        }
    }
    return kPageFolder;
}

std::unique_ptr<PageServer> PageServer::startFromSettings() {
    const std::string address = base::Settings::stringOr("gamePageURL", "");
    const std::optional<net::Url> url = net::Url::parse(address);
    if (!url || base::toLowerAscii(url->scheme()) != "http") {
        std::fprintf(stderr, "devserver: Settings.plist needs an http gamePageURL for the demo page\n");
        return nullptr;
    }
    const int port = url->port().value_or(80);
    auto server = std::make_unique<PageServer>();
    if (!server->start(port)) {
        std::fprintf(stderr, "devserver: cannot listen on 127.0.0.1:%d for the demo page\n", port);
        return nullptr;
    }
    std::printf("demo game page: %s/index.html (from %s)\n", server->baseUrl().c_str(), server->root_.c_str());
    std::fflush(stdout);
    return server;
}
