#include "platform/net/CurlLoader.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "platform/base/Dispatch.h"
#include "platform/net/CurlLibrary.h"
#include "platform/net/UrlCache.h"
#include "platform/net/UrlError.h"

namespace net {
namespace {

constexpr long kMaxRedirects = 10;
// A day: the bound for absurdly long timeouts, which must still fit libcurl's long.
constexpr double kLongestTimeoutMs = 86'400'000;
// The I/O thread's wait when libcurl has no timer pending: in effect for ever, as a
// new request or the loader's destruction wakes it at once.
constexpr int kIdleWaitMilliseconds = INT_MAX;

const CurlLibrary& curl() { return CurlLibrary::get(); }

std::string_view trimBlanks(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Methods whose repetition has the effect of a single request.
bool isIdempotent(std::string_view method) {
    for (std::string_view safe : {"GET", "HEAD", "PUT", "DELETE", "OPTIONS", "TRACE"}) {
        if (method == safe) return true;
    }
    return false;
}

// One request on one easy handle: the options that make it, and the reply it
// collects. Not movable: libcurl holds pointers into it.
class Exchange {
public:
    explicit Exchange(Request request) : request_(std::move(request)) {}
    ~Exchange() {
        if (easy_) curl().easy_cleanup(easy_);
        if (headerList_) curl().slist_free_all(headerList_);
    }
    Exchange(const Exchange&) = delete;
    Exchange& operator=(const Exchange&) = delete;

    // Makes the easy handle; false when libcurl cannot take the request.
    bool prepare();
    CURL* easy() const { return easy_; }
    const Request& request() const { return request_; }
    // The reply, or the failure for a result other than CURLE_OK (a body read no
    // further than its bound is a reply).
    Response finish(CURLcode result);

private:
    bool configure();
    static size_t onBody(char* data, size_t size, size_t count, void* self);
    static size_t onHeader(char* data, size_t size, size_t count, void* self);

    Request request_;
    CURL* easy_ = nullptr;
    curl_slist* headerList_ = nullptr;
    Response response_;
    bool cut_ = false;  // the body ran beyond the request's bound
    char errorBuffer_[CURL_ERROR_SIZE] = {};
};

bool Exchange::prepare() {
    easy_ = curl().easy_init();
    return easy_ && configure();
}

bool Exchange::configure() {
    for (const auto& [name, value] : request_.headers) {
        if (name.empty()) continue;
        // libcurl reads "Name:" as "remove this header" and "Name;" as "send it empty".
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        curl_slist* extended = curl().slist_append(headerList_, line.c_str());
        if (!extended) return false;
        headerList_ = extended;
    }
    // Servers that do not answer "100 Continue" would otherwise delay large bodies.
    if (!request_.header("Expect")) {
        curl_slist* extended = curl().slist_append(headerList_, "Expect:");
        if (!extended) return false;
        headerList_ = extended;
    }

    const long timeoutMs = static_cast<long>(std::clamp(request_.effectiveTimeout() * 1000, 1.0, kLongestTimeoutMs));
    // Quick exit: a timed-out or cancelled request does not wait for a slow name lookup.
    curl().easy_setopt(easy_, CURLOPT_QUICK_EXIT, 1L);
    bool ok = curl().easy_setopt(easy_, CURLOPT_URL, request_.url.c_str()) == CURLE_OK &&
              curl().easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK &&
              curl().easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK &&
              curl().easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK &&
              curl().easy_setopt(easy_, CURLOPT_MAXREDIRS, kMaxRedirects) == CURLE_OK &&
              curl().easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK &&
              curl().easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK &&
              curl().easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
              curl().easy_setopt(easy_, CURLOPT_TIMEOUT_MS, timeoutMs) == CURLE_OK &&
              curl().easy_setopt(easy_, CURLOPT_ACCEPT_ENCODING, "") == CURLE_OK &&
              curl().easy_setopt(easy_, CURLOPT_HTTPHEADER, headerList_) == CURLE_OK &&
              curl().easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorBuffer_) == CURLE_OK &&
              curl().easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &Exchange::onBody) == CURLE_OK &&
              curl().easy_setopt(easy_, CURLOPT_WRITEDATA, this) == CURLE_OK &&
              curl().easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &Exchange::onHeader) == CURLE_OK &&
              curl().easy_setopt(easy_, CURLOPT_HEADERDATA, this) == CURLE_OK;

    // libcurl silently sends a request again on a new connection when a reused one
    // closes before any byte of the reply: harmless for idempotent methods, but a
    // POST that the server did act on (an order, a payment) would be made twice.
    // libcurl has no option to turn that retry off; it applies only to reused
    // connections, so every other method takes a fresh one and the caller sees the
    // transport failure instead. (Forbidding reuse after the request would not be
    // enough: the retry is decided by how the connection was obtained.)
    const std::string& method = request_.method;
    if (!isIdempotent(method)) ok = ok && curl().easy_setopt(easy_, CURLOPT_FRESH_CONNECT, 1L) == CURLE_OK;

    // A body is sent whenever there is one; POST always sends one, if empty.
    if (method == "GET" && request_.body.empty()) {
        ok = ok && curl().easy_setopt(easy_, CURLOPT_HTTPGET, 1L) == CURLE_OK;
    } else if (method == "HEAD" && request_.body.empty()) {
        ok = ok && curl().easy_setopt(easy_, CURLOPT_NOBODY, 1L) == CURLE_OK;
    } else {
        if (method == "POST" || !request_.body.empty()) {
            ok = ok &&
                 curl().easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE,
                                    static_cast<curl_off_t>(request_.body.size())) == CURLE_OK &&
                 curl().easy_setopt(easy_, CURLOPT_POSTFIELDS, request_.body.data()) == CURLE_OK;
        }
        if (method != "POST") ok = ok && curl().easy_setopt(easy_, CURLOPT_CUSTOMREQUEST, method.c_str()) == CURLE_OK;
    }
    return ok;
}

size_t Exchange::onBody(char* data, size_t size, size_t count, void* self) {
    auto* exchange = static_cast<Exchange*>(self);
    std::string& body = exchange->response_.body;
    const size_t bytes = size * count;
    // One byte beyond the bound tells a longer body: the transfer stops at that
    // byte, which closes its connection, so that the cut reply waits for nothing
    // more the server sends (or holds back).
    const size_t bound = exchange->request_.maxBodyBytes();
    const size_t taken = std::min(bytes, bound + 1 - body.size());
    body.append(data, taken);
    if (body.size() <= bound) return bytes;
    exchange->cut_ = true;
    return 0;
}

size_t Exchange::onHeader(char* data, size_t size, size_t count, void* self) {
    Headers& headers = static_cast<Exchange*>(self)->response_.headers;
    std::string_view line(data, size * count);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);

    if (line.rfind("HTTP/", 0) == 0) {
        // A new status line: an interim or redirecting reply came before; keep only
        // the headers of the last one.
        headers.clear();
    } else if (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
        if (!headers.empty()) {
            headers.back().second += ' ';
            headers.back().second += trimBlanks(line);
        }
    } else if (const size_t colon = line.find(':'); colon != std::string_view::npos && colon > 0) {
        headers.emplace_back(std::string(line.substr(0, colon)), std::string(trimBlanks(line.substr(colon + 1))));
    }
    return size * count;
}

Response Exchange::finish(CURLcode result) {
    if (result != CURLE_OK && !cut_) {
        long osErrno = 0;
        curl().easy_getinfo(easy_, CURLINFO_OS_ERRNO, &osErrno);
        const std::string detail = errorBuffer_[0] ? errorBuffer_ : curl().easy_strerror(result);
        return Response::failure(UrlError::fromCurlCode(result, osErrno), detail);
    }
    long status = 0;
    curl().easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    response_.status = static_cast<int>(status);
    return std::move(response_);
}

Response setUpFailure() { return Response::failure(UrlError::kUnknown, "the transfer could not be set up"); }
Response shutDownFailure() { return Response::failure(UrlError::kUnknown, "the loader was shut down"); }

}  // namespace

struct CurlLoader::Task {
    Task(Request request, base::Queue& queue, std::function<void(Response)> completion)
        : exchange(std::move(request)), queue(queue), completion(std::move(completion)) {}
    Exchange exchange;
    base::Queue& queue;
    std::function<void(Response)> completion;
    // The shared cache's reply to a request that decodes it: the I/O thread only
    // reads it, as it reads a reply that came from the network.
    std::optional<Response> kept;
};

CurlLoader::CurlLoader() = default;

CurlLoader::~CurlLoader() {
    void* multi = nullptr;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        multi = multi_;
    }
    if (multi) curl().multi_wakeup(multi);
    if (thread_.joinable()) thread_.join();
    if (multi_) curl().multi_cleanup(multi_);
}

void CurlLoader::dataTask(Request request, base::Queue& completionQueue, std::function<void(Response)> completion) {
    // The shared response cache answers what it holds fresh and keeps what may be
    // kept; it lives on the main thread, so requests from other threads pass it by.
    // A kept reply that the request decodes (a picture, a large JSON reply) is read
    // on the I/O thread like a received one, off the caller's thread.
    std::optional<Response> kept;
    if (auto cache = base::Dispatch::isMainThread() ? UrlCache::shared() : nullptr) {
        kept = cache->cachedResponse(request);
        if (kept && !request.decode && !request.decodeObject) {
            deliver(completionQueue, std::move(completion), received(request, std::move(*kept)));
            return;
        }
        if (!kept) {
            completion = [cache, request, completion = std::move(completion)](Response response) {
                cache->storeCachedResponse(request, response);
                if (completion) completion(std::move(response));
            };
        }
    }
    if (std::optional<Response> refusal = kept ? std::nullopt : refusalFor(request)) {
        deliver(completionQueue, std::move(completion), std::move(*refusal));
        return;
    }
    auto task = std::make_unique<Task>(std::move(request), completionQueue, std::move(completion));
    task->kept = std::move(kept);
    void* multi = nullptr;
    {
        std::lock_guard lock(mutex_);
        if (!unusable_) {
            incoming_.push_back(std::move(task));
            if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
            multi = multi_;
        }
    }
    if (task) {
        deliver(completionQueue, std::move(task->completion), answerWithoutTransfer(*task, setUpFailure()));
        return;
    }
    // Before the I/O thread has its multi handle it has not looked at the incoming
    // requests yet, and needs no wakeup.
    if (multi) curl().multi_wakeup(multi);
}

Response CurlLoader::fetchSync(Request request) {
    if (auto refusal = refusalFor(request)) return std::move(*refusal);
    if (request.keptReply) {
        if (std::optional<Response> kept = request.keptReply()) return received(request, std::move(*kept));
    }
    if (!curl().available()) return setUpFailure();
    Exchange exchange(std::move(request));
    if (!exchange.prepare()) return setUpFailure();
    return received(exchange.request(), exchange.finish(curl().easy_perform(exchange.easy())));
}

Response CurlLoader::answerWithoutTransfer(Task& task, Response failure) {
    if (!task.kept && task.exchange.request().keptReply) task.kept = task.exchange.request().keptReply();
    if (!task.kept) return failure;
    return received(task.exchange.request(), std::move(*task.kept));
}

void CurlLoader::run() {
    auto complete = [](Task& task, Response response) {
        deliver(task.queue, std::move(task.completion), std::move(response));
    };
    // libcurl is opened here, off the caller's thread: the first request does not
    // hold up the main thread while the library and its dependencies load.
    void* multi = curl().available() ? curl().multi_init() : nullptr;
    {
        std::lock_guard lock(mutex_);
        multi_ = multi;
        if (!multi_) {
            // Every request fails as it comes, this one and the later ones alike.
            unusable_ = true;
            for (auto& task : incoming_) complete(*task, answerWithoutTransfer(*task, setUpFailure()));
            incoming_.clear();
            return;
        }
    }

    std::unordered_map<CURL*, std::unique_ptr<Task>> active;
    for (;;) {
        std::vector<std::unique_ptr<Task>> arrived;
        {
            std::lock_guard lock(mutex_);
            if (stopping_) break;
            arrived.swap(incoming_);
        }
        for (auto& task : arrived) {
            // A reply the caller keeps is read here, off the caller's thread.
            if (!task->kept && task->exchange.request().keptReply) task->kept = task->exchange.request().keptReply();
            if (task->kept) {
                complete(*task, received(task->exchange.request(), std::move(*task->kept)));
                continue;
            }
            if (!task->exchange.prepare()) {
                complete(*task, setUpFailure());
                continue;
            }
            CURL* easy = task->exchange.easy();
            if (curl().multi_add_handle(multi_, easy) != CURLM_OK) {
                complete(*task, Response::failure(UrlError::kUnknown, "the transfer could not be started"));
                continue;
            }
            active.emplace(easy, std::move(task));
        }

        int running = 0;
        curl().multi_perform(multi_, &running);
        int queued = 0;
        while (CURLMsg* message = curl().multi_info_read(multi_, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            const auto found = active.find(message->easy_handle);
            if (found == active.end()) continue;
            const CURLcode result = message->data.result;
            curl().multi_remove_handle(multi_, found->first);
            // The body is read (decoded) here, before the completion is posted, so
            // that the caller's queue gets the value and the order of completions.
            Exchange& exchange = found->second->exchange;
            complete(*found->second, received(exchange.request(), exchange.finish(result)));
            active.erase(found);
        }
        // Sleep until a socket is ready, libcurl's next timer is due, or a wakeup.
        long nextTimer = -1;
        curl().multi_timeout(multi_, &nextTimer);
        const int waitMs = nextTimer < 0 ? kIdleWaitMilliseconds : static_cast<int>(std::min<long>(nextTimer, INT_MAX));
        curl().multi_poll(multi_, nullptr, 0, waitMs, nullptr);
    }

    for (auto& [easy, task] : active) {
        curl().multi_remove_handle(multi_, easy);
        complete(*task, shutDownFailure());
    }
    std::lock_guard lock(mutex_);
    for (auto& task : incoming_) complete(*task, shutDownFailure());
    incoming_.clear();
}

}  // namespace net
