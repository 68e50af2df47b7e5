/*
 * Takes entries out of the stored pop-up queue. Both removals read the queue, and storeWithout
 * writes back what is left in the same order.
 */
#include "props/core/PropsPopQueue.h"

#include <optional>

#include "platform/base/UserDefaults.h"

namespace {

bool isText(const base::Value& element, const std::string& text) {
    return element.is_string() && element.get<std::string>() == text;
}

// The stored queue when it has entries.
std::optional<base::Value> storedQueue() {
    auto stored = base::UserDefaults::standard().object(PropsPopQueue::kKey);
    if (!stored || !stored->is_array() || stored->empty()) return std::nullopt;
    return stored;
}

// Stores the entries of queue other than entry (all of them without one).
void storeWithout(const base::Value& queue, const std::optional<std::string>& entry) {
    base::Value kept = base::Value::array();
    for (const base::Value& element : queue) {
        // Elements that are not strings never match, so they stay in the queue.
        if (!entry || !isText(element, *entry)) kept.push_back(element);
    }
    base::UserDefaults& defaults = base::UserDefaults::standard();
    defaults.setObject(PropsPopQueue::kKey, std::move(kept));
    defaults.synchronize();
}

}  // namespace

void PropsPopQueue::removeAll(const std::string& entry) {
    if (auto queue = storedQueue()) storeWithout(*queue, entry);
}

void PropsPopQueue::removeFirstWithPrefix(const std::string& prefix) {
    auto queue = storedQueue();
    if (!queue) return;
    std::optional<std::string> first;
    for (const base::Value& element : *queue) {
        // rfind with position 0 tests the start of the text only. With the prefix "a_", the queue
        // "a_1", "b", "a_2", "a_1" picks "a_1" and becomes "b", "a_2".
        if (element.is_string() && element.get<std::string>().rfind(prefix, 0) == 0) {
            first = element.get<std::string>();
            break;
        }
    }
    // Without a match first has no value, and the queue is written back unchanged.
    storeWithout(*queue, first);
}
