/*
 * Stores text in archived form and reads it back through the matching unarchive step. The key is
 * passed twice in each call, so all three operations address the same item.
 */
#include "channel/base/JVKeyChain.h"

#include "platform/base/SecureStore.h"

bool JVKeyChain::save(std::string_view key, std::string_view text) {
    std::optional<std::string> archive = base::SecureStore::archiveText(text);
    return archive && base::SecureStore::shared().add(key, key, *archive);
}

std::optional<std::string> JVKeyChain::load(std::string_view key) {
    std::optional<std::string> bytes = base::SecureStore::shared().load(key, key);
    if (!bytes) return std::nullopt;
    return base::SecureStore::unarchiveText(*bytes);
}

void JVKeyChain::deleteKeyData(std::string_view key) { base::SecureStore::shared().remove(key, key); }
