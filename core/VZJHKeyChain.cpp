/*
 * Saves, reads and deletes one archived text per domain in the shared secure store. The three
 * operations build the same query from the domain and take the service and account from it, so
 * they address the same item. Texts are archived on the way in and unarchived on the way out.
 */
#include "core/VZJHKeyChain.h"

#include "platform/base/SecureStore.h"

namespace {

std::string service(const base::Value& query) { return query.value("service", ""); }
std::string account(const base::Value& query) { return query.value("account", ""); }

}  // namespace

base::Value VZJHKeyChain::getKeychainQueryMap(std::string_view domain) {
    return {{"class", "genericPassword"},
            {"service", domain},
            {"account", domain},
            {"accessible", "afterFirstUnlock"}};
}

bool VZJHKeyChain::setData(std::string_view object, std::string_view domain) {
    // The store replaces the item in one atomic write, so a failed write cannot
    // lose the item that was there before.
    const base::Value query = getKeychainQueryMap(domain);
    std::optional<std::string> archive = base::SecureStore::archiveText(object);
    // When archiving fails, the && stops before the store is touched.
    return archive && base::SecureStore::shared().add(service(query), account(query), *archive);
}

std::optional<std::string> VZJHKeyChain::getDataWithServiceDomain(std::string_view domain) {
    const base::Value query = getKeychainQueryMap(domain);
    std::optional<std::string> bytes = base::SecureStore::shared().load(service(query), account(query));
    if (!bytes) return std::nullopt;
    // Bytes that are no archived text give no value, just like a missing item, so a caller cannot
    // tell the two apart.
    return base::SecureStore::unarchiveText(*bytes);
}

bool VZJHKeyChain::deleteDataWithServiceDomain(std::string_view domain) {
    const base::Value query = getKeychainQueryMap(domain);
    return base::SecureStore::shared().remove(service(query), account(query));
}
