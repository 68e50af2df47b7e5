#include "platform/net/UrlLoader.h"

#include "platform/base/Dispatch.h"
#include "platform/base/MainThread.h"
#include "platform/net/CurlLoader.h"
#include "platform/net/Url.h"
#include "platform/net/UrlError.h"

namespace net {
namespace {

std::shared_ptr<UrlLoader>& sharedSlot() {
    // A CurlLoader posts the completions of unfinished requests when it is
    // destroyed, which for the shared one happens at process exit. Statics die in
    // the reverse order of their making, so the dispatcher and the named queues are
    // made before the slot, to outlive it.
    static const bool dispatchFirst = [] {
        base::Dispatch::dispatcher();
        base::Dispatch::main();
        base::Dispatch::global();
        base::Dispatch::loader();
        return true;
    }();
    (void)dispatchFirst;
    static std::shared_ptr<UrlLoader> loader;
    return loader;
}
}  // namespace

UrlLoader& UrlLoader::shared() {
    BASE_ASSERT_MAIN_THREAD();
    auto& slot = sharedSlot();
    if (!slot) slot = std::make_shared<CurlLoader>();
    return *slot;
}

std::shared_ptr<UrlLoader> UrlLoader::setShared(std::shared_ptr<UrlLoader> loader) {
    BASE_ASSERT_MAIN_THREAD();
    auto& slot = sharedSlot();
    auto previous = std::move(slot);
    slot = std::move(loader);
    return previous;
}

std::optional<Response> UrlLoader::refusalFor(const Request& request) {
    if (!Url::parse(request.url)) return Response::failure(UrlError::kUnsupportedUrl, "malformed URL");
    if (!request.isWellFormed()) return Response::failure(UrlError::kUnsupportedUrl, "malformed method or header");
    return std::nullopt;
}

Response UrlLoader::received(const Request& request, Response response) {
    if (!response.ok()) return response;
    if (response.body.size() > request.maxBodyBytes()) {
        response.body.resize(request.maxBodyBytes());
        return response;
    }
    if (request.decode) response.decoded = request.decode(response.body);
    if (request.decodeObject) response.decodedObject = request.decodeObject(response);
    return response;
}

void UrlLoader::deliver(base::Queue& queue, std::function<void(Response)> completion, Response response) {
    // The response moves on: a large body or decoded reply is not copied.
    queue.async([completion = std::move(completion), response = std::move(response)]() mutable {
        completion(std::move(response));
    });
}

}  // namespace net
