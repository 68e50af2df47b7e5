#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/TimerSource.h"

// Every countdown of the props SDK: the start-up pop-up delays, the online report
// loop and the countdowns that the props pages and pop-ups show. A countdown is
// named by a text key; there is at most one per key. It ticks once a second on the
// global queue and hands each tick and its end to the main queue, so the progress
// and finish blocks always run there, in tick order.
//
// One shared instance for the process, used from the main queue. Each start of a
// key draws a new generation: a tick or finish already on its way to the main queue
// for an older start (or for a cancelled one) finds its generation gone and is
// dropped, so a stale finish can never remove or end a restarted countdown.
class VZJHCountdown {
public:
    using Progress = std::function<void(double remaining)>;
    using Finish = std::function<void(const std::string& key)>;

    // The pop-up scheduler's keys, which outlive the props screens: the login's
    // delays and online report, and the self-close of the time-limited offer
    // (VZJHLimitTimePopView), a pop-up over the screens. Closing a screen spares
    // them; logout ends them too.
    static constexpr char kLuckTime[] = "luck_time";
    static constexpr char kShopTime[] = "shop_time";
    static constexpr char kOnlineTimeReport[] = "online_time_report";
    static constexpr char kBugTime[] = "bug_time";
    static constexpr char kLimitTimePopClose[] = "LimitTimePopClose";
    static bool isSchedulerKey(std::string_view key);

    static VZJHCountdown& shareInstance();

    // Starts, or restarts from the new value, the countdown of timeKey: progress sees
    // the remaining seconds at once and then once a second (N, N-1, ..., 1 for a
    // whole N; 2.5 gives 2.5, 1.5, 0.5), finish(key) comes when nothing remains.
    // 0 or less finishes at once without a tick. A restart drops the old blocks: the
    // old finish is never called.
    void time(double seconds, Progress timeDown, Finish finish, const std::string& timeKey);
    void countdown(double seconds, Progress progress, Finish finish, const std::string& timeKey);
    // Stops the key's countdown without calling its blocks; an unknown key is ignored.
    void cancelTimer(const std::string& key);
    // Whether the key has a running countdown, told on the global queue.
    void checkExistTimer(const std::string& key, std::function<void(bool)> completion);

    // The running countdowns by key; callers list the keys to cancel by prefix.
    const std::map<std::string, std::shared_ptr<base::TimerSource>>& timerDictionary() const { return table_->timers; }

    // "HH:MM:SS" of the whole seconds (hours not capped); "00:00:00" below zero.
    static std::string createTimeStingWithTime(double seconds);
    // "MM:SS" of the whole seconds (minutes not capped); "00:00" below zero.
    static std::string createMMSS(double seconds);
    // The whole seconds a countdown shows of the remaining time: cut toward zero and
    // held between 0 and kLongestCountdown, since a reply may name any number and
    // one beyond long's range cannot be cast (nor can "not a number", which gives 0).
    static long wholeSeconds(double seconds);
    static constexpr double kLongestCountdown = 100 * 365 * 86400.0;  // a hundred years

private:
    // The key table; the ticks on their way to the main queue hold it weakly.
    struct Table {
        std::map<std::string, std::shared_ptr<base::TimerSource>> timers;
        std::map<std::string, uint64_t> generations;  // the latest start of each running key
        uint64_t lastGeneration = 0;
    };
    // What one start counts down with.
    struct Count {
        double remaining;
        Progress progress;
        Finish finish;
    };

    VZJHCountdown() = default;
    // On the main queue: one tick of the key's start generation, remaining as the
    // timer read it.
    static void deliver(Table& table, const std::string& key, uint64_t generation, Count& count, double remaining);

    std::shared_ptr<Table> table_ = std::make_shared<Table>();
};
