#include "props/core/PropsPopQueue.h"

#include "platform/base/UserDefaults.h"

void PropsPopQueue::removeAll(const std::string& entry) {
    base::UserDefaults& defaults = base::UserDefaults::standard();
    const auto stored = defaults.object(kKey);
    if (!stored || !stored->is_array() || stored->empty()) return;
    base::Value kept = base::Value::array();
    for (const base::Value& element : *stored) {
        if (!(element.is_string() && element.get<std::string>() == entry)) kept.push_back(element);
    }
    defaults.setObject(kKey, std::move(kept));
    defaults.synchronize();
}
