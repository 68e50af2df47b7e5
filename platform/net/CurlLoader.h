#pragma once

#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/net/UrlLoader.h"

namespace net {

// The real loader: libcurl's multi interface on one I/O thread, started by the
// first request, so any number of requests run at once; each completion is posted
// from that thread to the caller's queue. libcurl is opened, and each request's
// transfer set up, on that thread.
//
// HTTP and HTTPS only (other schemes fail with UrlError::kUnsupportedUrl, as do
// malformed URLs, methods and headers). Certificates and host names are always
// verified. Up to 10 redirects are followed and the headers of the last reply are
// kept. Compressed replies (Content-Encoding) are decoded; requests are sent as
// they are. The request's timeout bounds the whole exchange. Nothing is retried.
// A body is read up to the request's bound and no further (the transfer stops
// there); a body the request decodes is decoded on the I/O thread, so completions
// are posted in the order the replies came, each with its value. A reply the shared
// cache holds fresh is decoded there too when the request decodes it, and a reply
// the request keeps itself (Request::keptReply) is looked up there, before anything
// is sent.
//
// dataTask and fetchSync may be called from any thread. Destroying the loader
// stops its thread at once; requests still running complete with
// UrlError::kUnknown.
class CurlLoader final : public UrlLoader {
public:
    CurlLoader();
    ~CurlLoader() override;
    CurlLoader(const CurlLoader&) = delete;
    CurlLoader& operator=(const CurlLoader&) = delete;

    void dataTask(Request request, base::Queue& completionQueue, std::function<void(Response)> completion) override;
    // Runs the exchange on the calling thread, outside the I/O thread.
    Response fetchSync(Request request) override;

private:
    struct Task;
    void run();
    // What a task that cannot be transferred is answered: the cache's reply it
    // holds, read, or else failure.
    static Response answerWithoutTransfer(Task& task, Response failure);

    std::mutex mutex_;
    // The CURLM handle, made by the I/O thread and used only there (and to wake it).
    void* multi_ = nullptr;
    std::vector<std::unique_ptr<Task>> incoming_;  // handed to the I/O thread
    bool stopping_ = false;
    bool unusable_ = false;  // libcurl could not be opened: every request fails, but the cache's answers
    std::thread thread_;
};

}  // namespace net
