/*
 * Keeps the countdowns of the current load apart from earlier ones, on top of the timers shared
 * through VZJHCountdown. started_ holds the keys begun in this load, left_ their last ticks.
 */
#include "props/mall/MallCountdowns.h"

#include "props/core/VZJHCountdown.h"

void MallCountdowns::beginLoad(std::shared_ptr<const void> load) {
    if (load == load_) return;
    load_ = std::move(load);
    started_.clear();
    // Ticks of an older load still on their way write into the old table.
    left_ = std::make_shared<std::map<std::string, double>>();
}

void MallCountdowns::start(const std::string& key, double seconds, Tick tick, Finish finish) {
    VZJHCountdown& countdown = VZJHCountdown::shareInstance();
    // Both tests are needed: a timer left from an older load must restart, and so may one that has
    // already ended in this load.
    if (started_.count(key) && countdown.timerDictionary().count(key)) return;
    started_.insert(key);
    countdown.time(
        seconds,
        [key, table = left_, tick = std::move(tick)](double remaining) {
            (*table)[key] = remaining;
            if (tick) tick(key, remaining);
        },
        std::move(finish), key);
}

void MallCountdowns::cancel(const std::string& key) {
    started_.erase(key);
    left_->erase(key);
    VZJHCountdown::shareInstance().cancelTimer(key);
}

std::optional<double> MallCountdowns::left(const std::string& key) const {
    auto it = left_->find(key);
    if (it == left_->end()) return std::nullopt;
    return it->second;
}
