#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/UrlLoader.h"

namespace testsupport {

// The real loader with paths watched: the loader counts how many requests whose
// address (before any query) ends in one of those paths it has sent and how many
// have completed, and can give them a short timeout, so that a server told to answer
// late makes them time out at once. Every other request goes through unchanged. It
// also counts the requests of every path that have not completed yet.
class WatchedPathLoader : public net::UrlLoader {
public:
    explicit WatchedPathLoader(std::shared_ptr<net::UrlLoader> inner);

    // Watches path from now on (an empty path watches nothing); a positive
    // timeoutSeconds replaces the watched requests' own timeout.
    void watch(std::string path, double timeoutSeconds = 0);
    // Watches every one of paths from now on, with their own timeouts.
    void watch(std::vector<std::string> paths);
    // Watched requests handed on so far. A server may read one only after the
    // loader gave up on it (a busy machine, or its threads all held by other
    // connections): a test compares this count with what the server read.
    int sent() const { return sent_; }
    // Completions (replies and failures) of watched requests delivered so far.
    int completed() const { return *completed_; }
    // Requests of any path handed on and not completed yet.
    int inFlight() const { return *inFlight_; }

    void dataTask(net::Request request, base::Queue& completionQueue,
                  std::function<void(net::Response)> completion) override;
    net::Response fetchSync(net::Request request) override;

private:
    bool watched(const net::Request& request) const;

    std::shared_ptr<net::UrlLoader> inner_;
    double timeoutSeconds_ = 0;
    std::vector<std::string> paths_;
    std::atomic<int> sent_ = 0;
    std::shared_ptr<std::atomic<int>> completed_ = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<std::atomic<int>> inFlight_ = std::make_shared<std::atomic<int>>(0);
};

}  // namespace testsupport
