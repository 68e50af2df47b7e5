#pragma once

#include <string>

// The pop-ups' side of the props pop-up queue, the array of texts stored under the
// user-defaults key "kPopViewMenu": a scheduled pop-up takes its own entries out
// when the player leaves it, before the scheduler runs again. Main queue only.
class PropsPopQueue {
public:
    static constexpr char kKey[] = "kPopViewMenu";

    // Removes every entry equal to entry and stores and synchronises the queue at
    // once; a missing or empty queue is not written.
    static void removeAll(const std::string& entry);
    // Takes the first entry that begins with prefix and removes every entry equal to
    // it (other entries with the prefix stay); the queue is stored and synchronised
    // also when none begins with it. A missing or empty queue is not written.
    static void removeFirstWithPrefix(const std::string& prefix);
};
