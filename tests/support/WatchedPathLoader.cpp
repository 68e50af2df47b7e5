/*
 * Wraps another loader and forwards each request to it, keeping counts that a test can read while
 * requests are under way.
 */
#include "tests/support/WatchedPathLoader.h"

#include <algorithm>

#include "platform/base/Text.h"

namespace testsupport {

WatchedPathLoader::WatchedPathLoader(std::shared_ptr<net::UrlLoader> inner) : inner_(std::move(inner)) {}

void WatchedPathLoader::watch(std::string path, double timeoutSeconds) {
    paths_.clear();
    if (!path.empty()) paths_.push_back(std::move(path));
    timeoutSeconds_ = timeoutSeconds;
}

void WatchedPathLoader::watch(std::vector<std::string> paths) {
    paths_ = std::move(paths);
    // Clears a timeout left by an earlier call of the other overload.
    timeoutSeconds_ = 0;
}

bool WatchedPathLoader::watched(const net::Request& request) const {
    // With no "?" the whole address is kept. A path "/list.json" thus matches an address ending in
    // "/list.json?page=2".
    const std::string address = request.url.substr(0, request.url.find('?'));
    return std::any_of(paths_.begin(), paths_.end(),
                       [&address](const std::string& path) { return !path.empty() && base::hasSuffix(address, path); });
}

void WatchedPathLoader::dataTask(net::Request request, base::Queue& completionQueue,
                                 std::function<void(net::Response)> completion) {
    const bool counted = watched(request);
    if (counted && timeoutSeconds_ > 0) request.timeout = timeoutSeconds_;
    sent_ += counted;
    // Raised before the request is handed on, so its completion can never lower the count first.
    ++*inFlight_;
    // The callback holds the counters themselves, not this loader, so a late reply may outlive it.
    inner_->dataTask(std::move(request), completionQueue,
                     [counted, completed = completed_, inFlight = inFlight_,
                      completion = std::move(completion)](net::Response response) {
                         --*inFlight;
                         if (completion) completion(std::move(response));
                         // Raised last: whoever sees the new count knows that the completion has
                         // returned.
                         if (counted) ++*completed;
                     });
}

net::Response WatchedPathLoader::fetchSync(net::Request request) {
    const bool counted = watched(request);
    if (counted && timeoutSeconds_ > 0) request.timeout = timeoutSeconds_;
    sent_ += counted;
    return inner_->fetchSync(std::move(request));
}

}  // namespace testsupport
