#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/base/Queue.h"
#include "platform/net/Request.h"
#include "platform/net/Response.h"

namespace net {

// The seam for every HTTP exchange. CurlLoader is the real one; FakeLoader records
// requests and lets a test answer them. Production code asks for shared() and never
// cares which one it gets.
class UrlLoader {
public:
    virtual ~UrlLoader() = default;

    // Starts the request and returns at once. completion runs exactly once, posted
    // to completionQueue (which must outlive the request), with the reply or the
    // failure. A request that cannot be sent (malformed URL, unsafe header) fails
    // through the completion like any other.
    virtual void dataTask(Request request, base::Queue& completionQueue, std::function<void(Response)> completion) = 0;
    // Blocks the calling thread until the reply or failure is in: for small
    // resources such as images. The reply is bound and decoded as dataTask's is,
    // on the calling thread.
    virtual Response fetchSync(Request request) = 0;

    // The process's loader: the one last given to setShared(), else a CurlLoader
    // made on first use.
    static UrlLoader& shared();
    // Installs loader as the shared one (nullptr: back to the default CurlLoader,
    // made on next use) and returns the one it replaces, which may be nullptr.
    static std::shared_ptr<UrlLoader> setShared(std::shared_ptr<UrlLoader> loader);

protected:
    // The failure for a request no loader may send: a malformed URL, method or
    // header (UrlError::kUnsupportedUrl). No value when the request is sendable.
    static std::optional<Response> refusalFor(const Request& request);
    // The reply as the request takes it, where the loader receives it: a body
    // longer than the request's bound cut there, a whole body decoded when the
    // request asks for it (decode, decodeObject). Thread-safe (the request's
    // decoders are).
    static Response received(const Request& request, Response response);
    // Posts completion(response) to queue. Thread-safe.
    static void deliver(base::Queue& queue, std::function<void(Response)> completion, Response response);
};

}  // namespace net
