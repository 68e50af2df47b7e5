#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace base {
class TimerSource;
}
class VZPieceTurnView;

// The highlight run of a turntable wheel: a repeating main-queue timer moves the
// highlight one sector clockwise per tick; after the step in which the step count
// passes the stop step (so stop step + 1 steps), the timer stops and the run's stop
// block is queued on the main queue. It starts where the last run ended: (N + 1)
// steps from sector 0 end on sector (N + 1) mod 8, whatever was drawn. Destroying the
// run (its page) cancels the timer and a queued stop. Main queue only.
class MallHighlightRun {
public:
    explicit MallHighlightRun(double interval);
    ~MallHighlightRun();
    MallHighlightRun(const MallHighlightRun&) = delete;
    MallHighlightRun& operator=(const MallHighlightRun&) = delete;

    void setSectors(std::vector<std::shared_ptr<VZPieceTurnView>> sectors) { sectors_ = std::move(sectors); }
    const std::vector<std::shared_ptr<VZPieceTurnView>>& sectors() const { return sectors_; }

    // Drops a running run (its stop block is not called) and starts a new one.
    void start(int stopStep, std::function<void()> stopped);
    bool isRunning() const { return timer_ != nullptr; }
    // The steps of the current or last run, and the sector the highlight is on.
    int currentTime() const { return currentTime_; }
    int stopTime() const { return stopTime_; }
    size_t highlightedSector() const;

private:
    void step();
    void cancel();

    double interval_;
    std::vector<std::shared_ptr<VZPieceTurnView>> sectors_;
    std::unique_ptr<base::TimerSource> timer_;
    std::shared_ptr<std::function<void()>> stopped_;  // the queued stop holds it weakly
    int currentTime_ = 0;
    int stopTime_ = 0;
};
