#include "platform/base/Registry.h"

namespace base {

std::mutex& Registry::mutex() {
    static std::mutex* lock = new std::mutex();  // never destroyed, like the entries
    return *lock;
}

std::vector<Registry::Entry>& Registry::entries() {
    static std::vector<Entry>* all = new std::vector<Entry>();  // never destroyed: see the class comment
    return *all;
}

std::shared_ptr<void> Registry::lookUp(std::type_index type) {
    std::lock_guard lock(mutex());
    for (const Entry& entry : entries()) {
        if (entry.type == type) return entry.instance;
    }
    return nullptr;
}

std::shared_ptr<void> Registry::insertIfMissing(std::type_index type, std::shared_ptr<void> made) {
    std::lock_guard lock(mutex());
    for (const Entry& entry : entries()) {
        // Another thread made one first; the one made here is dropped.
        if (entry.type == type) return entry.instance;
    }
    entries().push_back({type, made});
    return made;
}

std::shared_ptr<void> Registry::swap(std::type_index type, std::shared_ptr<void> instance) {
    std::shared_ptr<void> previous;
    std::lock_guard lock(mutex());
    std::vector<Entry>& all = entries();
    for (auto it = all.begin(); it != all.end(); ++it) {
        if (it->type != type) continue;
        previous = std::move(it->instance);
        all.erase(it);
        break;
    }
    if (instance) all.push_back({type, std::move(instance)});
    return previous;
}

void Registry::reset() {
    for (;;) {
        std::shared_ptr<void> newest;
        {
            std::lock_guard lock(mutex());
            if (entries().empty()) return;
            newest = std::move(entries().back().instance);
            entries().pop_back();
        }
        // Destroyed outside the lock: a destructor may look up other instances.
        newest.reset();
    }
}

}  // namespace base
