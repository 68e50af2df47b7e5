#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

// The free-activation countdowns of a mall page's entries (VZJHCountdown keys),
// counted from the data they were loaded with: binding again with the same load
// (a row scrolled back into view, another entry selected) keeps a running
// countdown and its time left; only a fresh load restarts them. Each tick records
// the time left before it reaches the page. Main queue only.
class MallCountdowns {
public:
    using Tick = std::function<void(const std::string& key, double left)>;
    using Finish = std::function<void(const std::string& key)>;

    // The data the next starts come from; a load other than the current one
    // forgets every time left.
    void beginLoad(std::shared_ptr<const void> load);
    // Starts the key's countdown from seconds, unless it already runs for this
    // load. tick and finish arrive on the main queue.
    void start(const std::string& key, double seconds, Tick tick, Finish finish);
    // Stops the key's countdown.
    void cancel(const std::string& key);
    // The seconds left at the key's last tick in this load, none before its first.
    std::optional<double> left(const std::string& key) const;

private:
    std::shared_ptr<const void> load_;
    std::set<std::string> started_;
    std::shared_ptr<std::map<std::string, double>> left_ = std::make_shared<std::map<std::string, double>>();
};
