#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <typeindex>
#include <utility>
#include <vector>

namespace base {

// The process-wide instances (the shared user defaults, the notification centre, the
// core entity, ...), one per type, each made on first use and owned here. Reachable
// for the whole process: the registry itself is never destroyed, so nothing it holds
// dies while the process exits and nothing it holds is a leak. Tests empty it before
// each test so that no test sees another's instances. Lookups may come from any
// thread; making an instance runs outside the lock, so a maker may use other
// instances.
class Registry {
public:
    // The instance of T, made by make() when there is none.
    template <typename T>
    static T& instance(const std::function<std::shared_ptr<T>()>& make) {
        return *pointer<T>(make);
    }
    // The same, as the owning pointer (for callers that hold it weakly).
    template <typename T>
    static std::shared_ptr<T> pointer(const std::function<std::shared_ptr<T>()>& make) {
        if (auto found = find<T>()) return found;
        std::shared_ptr<T> made = make();
        return std::static_pointer_cast<T>(insertIfMissing(typeid(T), made));
    }
    // The instance of T, or none.
    template <typename T>
    static std::shared_ptr<T> find() {
        return std::static_pointer_cast<T>(lookUp(typeid(T)));
    }
    // Makes instance T's instance (none: forgets it); returns the one it replaced.
    template <typename T>
    static std::shared_ptr<T> replace(std::shared_ptr<T> instance) {
        return std::static_pointer_cast<T>(swap(typeid(T), std::move(instance)));
    }
    // Forgets every instance, newest first (tests). An instance whose destructor
    // uses an older one still finds it.
    static void reset();

private:
    struct Entry {
        std::type_index type;
        std::shared_ptr<void> instance;
    };

    static std::shared_ptr<void> lookUp(std::type_index type);
    static std::shared_ptr<void> insertIfMissing(std::type_index type, std::shared_ptr<void> made);
    static std::shared_ptr<void> swap(std::type_index type, std::shared_ptr<void> instance);
    static std::mutex& mutex();
    // In order of making.
    static std::vector<Entry>& entries();
};

}  // namespace base
