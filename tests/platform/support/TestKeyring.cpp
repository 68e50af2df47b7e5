/*
 * Examines and disturbs the session's Secret Service from outside the store under test, through
 * blocking libsecret calls, and asks the bus daemon who owns the service's name. Errors are
 * dropped: a failed call shows up as null, false or an empty map. Each public call opens its own
 * connection and releases it before returning, so nothing is held across a daemon's end and
 * restart. A test that locks the keyring or stops its daemon gets an unlocked one back with
 * ensureServing().
 */
#include "tests/platform/support/TestKeyring.h"

#include <libsecret/secret.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <string_view>
#include <thread>

namespace testsupport {
namespace {

constexpr char kSecretsName[] = "org.freedesktop.secrets";

// A connection of its own to the Secret Service, or none.
SecretService* openService() {
    // Opens a new proxy, where secret_service_get_sync would hand out the one shared by the
    // process. The caller owns the reference.
    return secret_service_open_sync(SECRET_TYPE_SERVICE, nullptr, SECRET_SERVICE_OPEN_SESSION, nullptr, nullptr);
}

// The default collection of service, or none.
SecretCollection* defaultCollection(SecretService* service) {
    // Loads no items, since the callers need the collection itself and its lock state. The caller
    // owns the reference.
    return secret_collection_for_alias_sync(service, SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, nullptr,
                                            nullptr);
}

// A locked or missing default collection counts as not serving, just like a service that cannot be
// opened, so ensureServing() runs the restart command for each of these.
bool serving() {
    SecretService* service = openService();
    if (!service) return false;
    SecretCollection* collection = defaultCollection(service);
    const bool unlocked = collection && !secret_collection_get_locked(collection);
    if (collection) g_object_unref(collection);
    g_object_unref(service);
    return unlocked;
}

// Asks the bus daemon; no value when it does not answer.
GVariant* callBus(const char* method, GVariant* parameters, const char* replyType) {
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (!bus) return nullptr;
    // The bus daemon itself is addressed, so a silent Secret Service does not hold up the answer.
    // A reply of another type than replyType fails the call, which lets callers unpack with a
    // fixed format. The caller unrefs the reply.
    GVariant* reply = g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                  "org.freedesktop.DBus", method, parameters,
                                                  G_VARIANT_TYPE(replyType), G_DBUS_CALL_FLAGS_NONE, 5000, nullptr,
                                                  nullptr);
    g_object_unref(bus);
    return reply;
}

bool secretsNameOwned() {
    GVariant* reply = callBus("NameHasOwner", g_variant_new("(s)", kSecretsName), "(b)");
    if (!reply) return false;
    // g_variant_get writes a gboolean, which is an int, so a C++ bool would be too small a target.
    gboolean owned = FALSE;
    g_variant_get(reply, "(b)", &owned);
    g_variant_unref(reply);
    return owned;
}

// Polls until done() or ten seconds have passed; true when done.
template <typename Done>
bool waitFor(Done done) {
    // done() is tried before the clock is read, so a condition already met returns without
    // sleeping. A done() that blocks can carry the wait past ten seconds.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

}  // namespace

TestKeyring::Session TestKeyring::session() {
    const char* session = std::getenv("GAMEHOST_TEST_KEYRING");
    // Must come first: a string_view cannot be built from null. An unknown value ends as Unset
    // too.
    if (!session) return Session::Unset;
    if (std::string_view(session) == "daemon") return Session::Daemon;
    if (std::string_view(session) == "silent") return Session::Silent;
    return std::string_view(session) == "none" ? Session::None : Session::Unset;
}

std::map<std::pair<std::string, std::string>, std::string> TestKeyring::items(const std::filesystem::path& folder) {
    std::map<std::pair<std::string, std::string>, std::string> items;
    SecretService* service = openService();
    if (!service) return items;
    GHashTable* attributes = g_hash_table_new(g_str_hash, g_str_equal);
    // The table stores bare pointers and frees none of them, so this string has to outlive the
    // search.
    const std::string folderName = folder.string();
    // The store's items as the keyring holds them: its schema's name and the folder.
    g_hash_table_insert(attributes, const_cast<char*>("xdg:schema"), const_cast<char*>("com.gamehost.SecureStore"));
    g_hash_table_insert(attributes, const_cast<char*>("folder"), const_cast<char*>(folderName.c_str()));
    // Without SECRET_SEARCH_ALL only one match would come back. Unlocking is not asked for, so
    // locked items arrive without their secret.
    GList* found = secret_service_search_sync(
        service, nullptr, attributes,
        static_cast<SecretSearchFlags>(SECRET_SEARCH_ALL | SECRET_SEARCH_LOAD_SECRETS), nullptr, nullptr);
    for (GList* link = found; link; link = link->next) {
        auto* item = static_cast<SecretItem*>(link->data);
        SecretValue* secret = secret_item_get_secret(item);
        GHashTable* itemAttributes = secret_item_get_attributes(item);
        gsize length = 0;
        // An item without a loaded secret keeps length 0 and is listed with empty bytes. The
        // explicit length also keeps zero bytes inside a secret.
        const gchar* bytes = secret ? secret_value_get(secret, &length) : "";
        items[{static_cast<const char*>(g_hash_table_lookup(itemAttributes, "service")),
               static_cast<const char*>(g_hash_table_lookup(itemAttributes, "account"))}] = std::string(bytes, length);
        g_hash_table_unref(itemAttributes);
        if (secret) secret_value_unref(secret);
    }
    g_list_free_full(found, g_object_unref);
    g_hash_table_unref(attributes);
    g_object_unref(service);
    return items;
}

bool TestKeyring::lockDefaultCollection() {
    SecretService* service = openService();
    if (!service) return false;
    SecretCollection* collection = defaultCollection(service);
    // A one-element list on the stack spares an allocation; with no collection, the test below
    // stops before using it.
    GList objects{collection, nullptr, nullptr};
    const bool locked = collection && secret_service_lock_sync(service, &objects, nullptr, nullptr, nullptr) == 1;
    if (collection) g_object_unref(collection);
    g_object_unref(service);
    return locked;
}

bool TestKeyring::stopDaemon() {
    GVariant* reply = callBus("GetConnectionUnixProcessID", g_variant_new("(s)", kSecretsName), "(u)");
    if (!reply) return false;
    guint32 pid = 0;
    g_variant_get(reply, "(u)", &pid);
    g_variant_unref(reply);
    // A pid of 0 would make kill signal the whole process group, the test included.
    if (pid == 0 || ::kill(static_cast<pid_t>(pid), SIGTERM) != 0) return false;
    // SIGTERM only asks the daemon to end; the bus gives up the name once its connection closes,
    // hence the polling.
    return waitFor([] { return !secretsNameOwned(); });
}

bool TestKeyring::ensureServing() {
    if (serving()) return true;
    const char* restart = std::getenv("GAMEHOST_TEST_KEYRING_RESTART");
    // The command's exit status alone does not prove an unlocked keyring, so serving() is polled
    // afterwards.
    if (!restart || std::system(restart) != 0) return false;
    return waitFor(serving);
}

}  // namespace testsupport
