/*
 * Answers GET requests with files read from one folder and logs each request it handles. The
 * constructor routes requests to serve(), which records first, then checks the name, then the
 * file, and reads it afresh each time. startFromSettings() takes the port from the settings and
 * starts a server on the folder that defaultRoot() finds.
 */
#include "devserver/PageServer.h"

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

// A name with none of these endings goes out as plain bytes, which a browser usually downloads
// instead of showing.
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
    host_.server().set_keep_alive_max_count(1);
    host_.server().Get(
        ".*", [this](const httplib::Request& request, httplib::Response& response) { serve(request, response); });
}

PageServer::~PageServer() { stop(); }

bool PageServer::start(int port) { return host_.start(port); }

void PageServer::stop() { host_.stop(); }

void PageServer::serve(const httplib::Request& request, httplib::Response& response) {
    // Recorded before any check, so requests that end in 404 are logged too.
    Recorded recorded{request.path, {}};
    for (const auto& [name, value] : request.headers) recorded.headers.emplace_back(name, value);
    const auto answering = requests_.add(std::move(recorded));
    const std::string name = request.path == "/" ? "index.html" : request.path.substr(1);
    std::error_code ec;
    const fs::path file = root_ / name;
    // The name is checked before the disk is touched; a name with a leading slash would otherwise
    // replace root_ in the join. symlink_status looks at the link itself, so a link does not count
    // as a regular file.
    if (!isPlainName(name) || !fs::is_regular_file(fs::symlink_status(file, ec))) {
        response.status = 404;
        response.set_content("not found\n", "text/plain; charset=utf-8");
        return;
    }
    const std::optional<std::string> body = base::Files::readFile(file);
    // The file can still vanish or be unreadable after the check above.
    if (!body) {
        response.status = 404;
        response.set_content("not found\n", "text/plain; charset=utf-8");
        return;
    }
    // Keeps the browser from storing the page, so an edited file shows on the next load.
    response.set_header("Cache-Control", "no-store");
    response.set_content(*body, contentType(name));
}

fs::path PageServer::defaultRoot() {
    std::error_code ec;
    const fs::path executable = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // From /work/build/bin the search tries that folder, then /work/build, then /work, and
        // takes the first that holds devserver/page.
        for (fs::path dir = executable.parent_path(); !dir.empty(); dir = dir.parent_path()) {
            if (fs::is_directory(dir / kPageFolder, ec)) return dir / kPageFolder;
            // The parent of "/" is "/" again, so without this the loop would not end.
            if (dir == dir.root_path()) break;
        }
    }
    // A relative path, resolved against the working directory.
    return kPageFolder;
}

std::unique_ptr<PageServer> PageServer::startFromSettings() {
    const std::string address = base::Settings::stringOr("gamePageURL", "");
    const std::optional<net::Url> url = net::Url::parse(address);
    if (!url || base::toLowerAscii(url->scheme()) != "http") {
        std::fprintf(stderr, "devserver: Settings.plist needs an http gamePageURL for the demo page\n");
        return nullptr;
    }
    // Only the scheme and port of the setting are used; 80 is the default port of http.
    const int port = url->port().value_or(80);
    auto server = std::make_unique<PageServer>();
    if (!server->start(port)) {
        std::fprintf(stderr, "devserver: cannot listen on 127.0.0.1:%d for the demo page\n", port);
        return nullptr;
    }
    std::printf("demo game page: %s/index.html (from %s)\n", server->baseUrl().c_str(), server->root_.c_str());
    // Output to a pipe is buffered, so without the flush the address could stay unseen while the
    // server runs.
    std::fflush(stdout);
    return server;
}
