/*
 * Runs countdowns with a one-second tick, at most one per key. Timers fire on the global queue and
 * pass each tick to the main queue, where deliver drops ticks of a replaced or cancelled countdown
 * and otherwise reports the remaining seconds or finishes. Starting, cancelling and delivering
 * change one shared table without a lock here, so start and cancel belong on the main queue. The
 * text functions at the end do not touch the timers.
 */
#include "props/core/VZJHCountdown.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Dispatch.h"
#include "platform/base/Format.h"
#include "platform/base/Registry.h"

namespace {

// Pads but never cuts: 7 gives "07" and 125 stays "125".
std::string twoDigits(long value) { return base::format(value < 10 ? "0%ld" : "%ld", value); }

}  // namespace

VZJHCountdown& VZJHCountdown::shareInstance() {
    return base::Registry::instance<VZJHCountdown>(
        [] { return std::shared_ptr<VZJHCountdown>(new VZJHCountdown()); });
}

void VZJHCountdown::time(double seconds, Progress timeDown, Finish finish, const std::string& timeKey) {
    countdown(seconds, std::move(timeDown), std::move(finish), timeKey);
}

void VZJHCountdown::countdown(double seconds, Progress progress, Finish finish, const std::string& timeKey) {
    Table& table = *table_;
    // This is a reference into the map, so a restart under the same key reuses the timer and
    // replaces its handler.
    std::shared_ptr<base::TimerSource>& timer = table.timers[timeKey];
    if (!timer) timer = std::make_shared<base::TimerSource>(base::Dispatch::global());
    // Each start takes a new generation. Ticks of the key's previous countdown that still wait on
    // the main queue carry the old number, and deliver ignores them.
    const uint64_t generation = ++table.lastGeneration;
    table.generations[timeKey] = generation;

    auto count = std::make_shared<Count>(Count{seconds, std::move(progress), std::move(finish)});
    // The table owns the timer and the timer holds the handler, so a strong pointer here would
    // form a cycle that keeps the table alive.
    std::weak_ptr<Table> weakTable = table_;
    timer->setEventHandler([weakTable, timeKey, generation, count] {
        const double remaining = count->remaining;
        base::Dispatch::main().async([weakTable, timeKey, generation, count, remaining] {
            if (auto table = weakTable.lock()) deliver(*table, timeKey, generation, *count, remaining);
        });
    });
    timer->schedule(0, 1);
    timer->resume();
}

void VZJHCountdown::deliver(Table& table, const std::string& key, uint64_t generation, Count& count,
                            double remaining) {
    auto current = table.generations.find(key);
    if (current == table.generations.end() || current->second != generation) return;
    // A countdown started with 0 or less ends on its first tick without a progress call.
    if (remaining <= 0) {
        table.timers[key]->cancel();
        // Both entries go before finish is called, so finish can start a new countdown under the
        // same key without having it erased afterwards.
        table.timers.erase(key);
        table.generations.erase(current);
        if (count.finish) count.finish(key);
        return;
    }
    if (count.progress) count.progress(remaining);
    // Progress gets the value before the decrement: starting from 3 it reports 3, 2 and 1, and the
    // next tick finishes.
    count.remaining = remaining - 1;
}

void VZJHCountdown::cancelTimer(const std::string& key) {
    Table& table = *table_;
    auto timer = table.timers.find(key);
    if (timer == table.timers.end()) return;
    timer->second->cancel();
    table.timers.erase(timer);
    // Without a generation, ticks already queued find no match, so neither progress nor finish
    // follows a cancel.
    table.generations.erase(key);
}

void VZJHCountdown::checkExistTimer(const std::string& key, std::function<void(bool)> completion) {
    if (!completion) return;
    // The answer is taken at the time of the call; by the time completion runs on the global
    // queue, the timer may have ended.
    const bool exists = table_->timers.count(key) > 0;
    base::Dispatch::global().async([completion = std::move(completion), exists] { completion(exists); });
}

bool VZJHCountdown::isSchedulerKey(std::string_view key) {
    for (std::string_view name : {kLuckTime, kShopTime, kOnlineTimeReport, kBugTime, kLimitTimePopClose}) {
        if (key == name) return true;
    }
    return false;
}

long VZJHCountdown::wholeSeconds(double seconds) {
    // The cap comes before the conversion to keep huge values within range. Negative values and
    // NaN fail the comparison and give 0; fractions are dropped, so 59.9 gives 59.
    return seconds > 0 ? static_cast<long>(std::trunc(std::min(seconds, kLongestCountdown))) : 0;
}

std::string VZJHCountdown::createTimeStingWithTime(double seconds) {
    const long s = wholeSeconds(seconds);
    // 3725 gives "01:02:05": 3725 / 3600 is 1, the remaining 125 seconds hold 2 minutes, and 5 are
    // left. Hours are not wrapped into days.
    return twoDigits(s / 3600) + ":" + twoDigits(s % 3600 / 60) + ":" + twoDigits(s % 60);
}

std::string VZJHCountdown::createMMSS(double seconds) {
    const long s = wholeSeconds(seconds);
    // Minutes carry the hours too, so 3725 gives "62:05".
    return twoDigits(s / 60) + ":" + twoDigits(s % 60);
}
