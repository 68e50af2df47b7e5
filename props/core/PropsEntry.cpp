/*
 * Holds the current entry in the registry: current makes a plain PropsEntry on first use, install
 * replaces it.
 */
#include "props/core/PropsEntry.h"

#include "platform/base/Registry.h"

PropsEntry& PropsEntry::current() {
    return base::Registry::instance<PropsEntry>([] { return std::make_shared<PropsEntry>(); });
}

void PropsEntry::install(std::shared_ptr<PropsEntry> entry) {
    base::Registry::replace<PropsEntry>(std::move(entry));
}
