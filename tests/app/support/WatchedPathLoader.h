#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "platform/net/UrlLoader.h"

namespace testsupport {

// The real loader with one path watched: requests whose address (before any query)
// ends in that path get a short timeout, so that a server told to answer late makes
// them time out at once, and the loader counts how many of them have completed. Every
// other request goes through unchanged.
class WatchedPathLoader : public net::UrlLoader {
public:
    explicit WatchedPathLoader(std::shared_ptr<net::UrlLoader> inner, double timeoutSeconds);

    // Watches path from now on; an empty path watches nothing.
    void watch(std::string path);
    // Completions (replies and failures) of watched requests delivered so far.
    int completed() const { return *completed_; }

    void dataTask(net::Request request, base::Queue& completionQueue,
                  std::function<void(net::Response)> completion) override;
    net::Response fetchSync(net::Request request) override;

private:
    bool watched(const net::Request& request) const;

    std::shared_ptr<net::UrlLoader> inner_;
    const double timeoutSeconds_;
    std::string path_;
    std::shared_ptr<std::atomic<int>> completed_ = std::make_shared<std::atomic<int>>(0);
};

}  // namespace testsupport
