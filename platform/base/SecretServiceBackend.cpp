#include "platform/base/SecretServiceBackend.h"

#include <libsecret/secret.h>

#include <system_error>
#include <utility>

#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/base/Text.h"

namespace {

// A Secret Service connection that never shows a prompt: libsecret asks its service
// object to run every prompt the keyring hands back (to unlock a collection, to make
// one), and this one fails them at once.
struct StoreSecretService {
    SecretService parent;
};
struct StoreSecretServiceClass {
    SecretServiceClass parentClass;
};

G_DEFINE_TYPE(StoreSecretService, store_secret_service, SECRET_TYPE_SERVICE)

void setPromptRefused(GError** error) {
    g_set_error_literal(error, G_IO_ERROR, G_IO_ERROR_PERMISSION_DENIED, "the keyring asked for a prompt");
}

GVariant* refusePromptSync(SecretService*, SecretPrompt*, GCancellable*, const GVariantType*, GError** error) {
    setPromptRefused(error);
    return nullptr;
}

void refusePromptAsync(SecretService* self, SecretPrompt*, const GVariantType*, GCancellable*,
                       GAsyncReadyCallback callback, gpointer userData) {
    GTask* task = g_task_new(self, nullptr, callback, userData);
    GError* error = nullptr;
    setPromptRefused(&error);
    g_task_return_error(task, error);
    g_object_unref(task);
}

GVariant* finishRefusedPrompt(SecretService*, GAsyncResult* result, GError** error) {
    return static_cast<GVariant*>(g_task_propagate_pointer(G_TASK(result), error));
}

void store_secret_service_init(StoreSecretService*) {}

void store_secret_service_class_init(StoreSecretServiceClass* type) {
    SecretServiceClass* service = SECRET_SERVICE_CLASS(type);
    service->prompt_sync = refusePromptSync;
    service->prompt_async = refusePromptAsync;
    service->prompt_finish = finishRefusedPrompt;
}

constexpr char kServiceAttribute[] = "service";
constexpr char kAccountAttribute[] = "account";
constexpr char kFolderAttribute[] = "folder";
constexpr char kContentType[] = "application/octet-stream";

// The program's items: its schema name and the three attributes.
const SecretSchema& schema() {
    static const SecretSchema made = [] {
        SecretSchema schema{};
        schema.name = "com.gamehost.SecureStore";
        schema.flags = SECRET_SCHEMA_NONE;
        schema.attributes[0] = {kServiceAttribute, SECRET_SCHEMA_ATTRIBUTE_STRING};
        schema.attributes[1] = {kAccountAttribute, SECRET_SCHEMA_ATTRIBUTE_STRING};
        schema.attributes[2] = {kFolderAttribute, SECRET_SCHEMA_ATTRIBUTE_STRING};
        return schema;
    }();
    return made;
}

// An attribute table over texts that outlive it.
struct Attributes {
    GHashTable* table = g_hash_table_new(g_str_hash, g_str_equal);
    Attributes(const Attributes&) = delete;
    Attributes& operator=(const Attributes&) = delete;
    Attributes() = default;
    ~Attributes() { g_hash_table_unref(table); }
    void set(const char* name, const std::string& value) {
        g_hash_table_insert(table, const_cast<char*>(name), const_cast<char*>(value.c_str()));
    }
};

// Owns a GError; says what went wrong without a stored value in it.
struct Error {
    GError* error = nullptr;
    Error(const Error&) = delete;
    Error& operator=(const Error&) = delete;
    Error() = default;
    ~Error() { g_clear_error(&error); }
    std::string text() const { return error ? error->message : "no reason given"; }
};

// The session's bus has no Secret Service: nothing owns the service's name and
// nothing can be started for it, or the bus went away meanwhile. A timeout or a
// refusal means a service that is there.
bool meansAbsent(const GError* error) {
    if (error->domain == G_IO_ERROR) {
        return error->code != G_IO_ERROR_TIMED_OUT && error->code != G_IO_ERROR_CANCELLED &&
               error->code != G_IO_ERROR_PERMISSION_DENIED;
    }
    if (error->domain != G_DBUS_ERROR) return false;
    switch (error->code) {
    case G_DBUS_ERROR_SERVICE_UNKNOWN:
    case G_DBUS_ERROR_NAME_HAS_NO_OWNER:
    case G_DBUS_ERROR_SPAWN_EXEC_FAILED:
    case G_DBUS_ERROR_SPAWN_FORK_FAILED:
    case G_DBUS_ERROR_SPAWN_CHILD_EXITED:
    case G_DBUS_ERROR_SPAWN_CHILD_SIGNALED:
    case G_DBUS_ERROR_SPAWN_FAILED:
    case G_DBUS_ERROR_SPAWN_SETUP_FAILED:
    case G_DBUS_ERROR_SPAWN_CONFIG_INVALID:
    case G_DBUS_ERROR_SPAWN_SERVICE_INVALID:
    case G_DBUS_ERROR_SPAWN_SERVICE_NOT_FOUND:
    case G_DBUS_ERROR_SPAWN_PERMISSIONS_INVALID:
    case G_DBUS_ERROR_SPAWN_FILE_INVALID:
    case G_DBUS_ERROR_SPAWN_NO_MEMORY: return true;
    default: return false;
    }
}

// The text of an attribute of item; empty when it has none.
std::string attributeOf(GHashTable* attributes, const char* name) {
    const auto* value = static_cast<const char*>(g_hash_table_lookup(attributes, name));
    return value ? value : "";
}

// One opening of the Secret Service for a folder's items. Its steps are libsecret's
// asynchronous calls, each started by the previous one's end, on a main context of
// the opening's own that runKeyringOpening() turns until the last step ends; a
// timer on that context cancels the step that still runs when the time is up.
struct KeyringOpening {
    explicit KeyringOpening(std::string folderName) : folder(std::move(folderName)) {}
    KeyringOpening(const KeyringOpening&) = delete;
    KeyringOpening& operator=(const KeyringOpening&) = delete;
    ~KeyringOpening() {
        if (service) g_object_unref(service);
        g_object_unref(cancellable);
    }

    std::string folder;
    Attributes search;  // the folder's items
    GCancellable* cancellable = g_cancellable_new();
    SecretService* service = nullptr;
    std::optional<std::vector<base::SecretBackend::Item>> items;
    bool absent = false;  // the bus has no Secret Service
    std::string absence;
    bool ended = false;
};

// Says what ended the opening early; a step cut short by the timer says so, as the
// error it ends with is only a cancellation.
std::string whyOpeningEnded(const KeyringOpening& opening, const Error& error) {
    if (g_cancellable_is_cancelled(opening.cancellable)) {
        return base::format("no answer within %d ms", base::SecretServiceBackend::kOpenTimeoutMilliseconds);
    }
    return error.text();
}

void keyringItemsRead(GObject* source, GAsyncResult* result, gpointer data) {
    auto& opening = *static_cast<KeyringOpening*>(data);
    opening.ended = true;
    Error error;
    GList* found = secret_service_search_finish(SECRET_SERVICE(source), result, &error.error);
    if (error.error) {
        base::logf("SecureStore: the keyring's items could not be read (%@); secrets are kept for this run only",
                   whyOpeningEnded(opening, error));
        return;
    }
    std::vector<base::SecretBackend::Item> items;
    for (GList* link = found; link; link = link->next) {
        auto* item = static_cast<SecretItem*>(link->data);
        // An item in another collection that is locked is not read.
        SecretValue* secret = secret_item_get_secret(item);
        if (!secret) continue;
        GHashTable* attributes = secret_item_get_attributes(item);
        gsize length = 0;
        const gchar* bytes = secret_value_get(secret, &length);
        items.push_back({attributeOf(attributes, kServiceAttribute), attributeOf(attributes, kAccountAttribute),
                         std::string(bytes, length)});
        g_hash_table_unref(attributes);
        secret_value_unref(secret);
    }
    g_list_free_full(found, g_object_unref);
    opening.items = std::move(items);
}

void defaultCollectionFound(GObject*, GAsyncResult* result, gpointer data) {
    auto& opening = *static_cast<KeyringOpening*>(data);
    Error error;
    SecretCollection* collection = secret_collection_for_alias_finish(result, &error.error);
    if (!collection) {
        base::logf("SecureStore: the keyring has no default collection (%@); secrets are kept for this run only",
                   whyOpeningEnded(opening, error));
        opening.ended = true;
        return;
    }
    const bool locked = secret_collection_get_locked(collection);
    g_object_unref(collection);
    if (locked) {
        base::log("SecureStore: the keyring is locked; its secrets are not read and changes are kept for this run only");
        opening.ended = true;
        return;
    }
    opening.search.set(kFolderAttribute, opening.folder);
    secret_service_search(opening.service, &schema(), opening.search.table,
                          static_cast<SecretSearchFlags>(SECRET_SEARCH_ALL | SECRET_SEARCH_LOAD_SECRETS),
                          opening.cancellable, keyringItemsRead, &opening);
}

void secretServiceOpened(GObject*, GAsyncResult* result, gpointer data) {
    auto& opening = *static_cast<KeyringOpening*>(data);
    Error error;
    opening.service = secret_service_open_finish(result, &error.error);
    if (opening.service) {
        secret_collection_for_alias(opening.service, SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE,
                                    opening.cancellable, defaultCollectionFound, &opening);
        return;
    }
    opening.ended = true;
    if (!g_cancellable_is_cancelled(opening.cancellable) && meansAbsent(error.error)) {
        opening.absent = true;
        opening.absence = error.text();
        return;
    }
    base::logf("SecureStore: the Secret Service did not open a session (%@); secrets are kept for this run only",
               whyOpeningEnded(opening, error));
}

gboolean cancelKeyringOpening(gpointer cancellable) {
    g_cancellable_cancel(static_cast<GCancellable*>(cancellable));
    return G_SOURCE_REMOVE;
}

// Runs opening's steps on a context of its own, for at most the opening's time. The
// service is kept only when every step ended in time: one that answered late would
// hold the main thread for as long on each later change.
// FIXME: the service's proxy keeps its signal subscriptions on this context, which
// nothing turns once the opening has ended: each signal of the service (a few per
// run, when items change) leaves a small dispatch there that never runs.
void runKeyringOpening(KeyringOpening& opening) {
    GMainContext* context = g_main_context_new();
    g_main_context_push_thread_default(context);
    GSource* timer = g_timeout_source_new(base::SecretServiceBackend::kOpenTimeoutMilliseconds);
    g_source_set_callback(timer, cancelKeyringOpening, opening.cancellable, nullptr);
    g_source_attach(timer, context);
    secret_service_open(store_secret_service_get_type(), nullptr, SECRET_SERVICE_OPEN_SESSION, opening.cancellable,
                        secretServiceOpened, &opening);
    while (!opening.ended) g_main_context_iteration(context, TRUE);
    g_source_destroy(timer);
    g_source_unref(timer);
    g_main_context_pop_thread_default(context);
    g_main_context_unref(context);
    if (g_cancellable_is_cancelled(opening.cancellable) && opening.service) {
        g_object_unref(opening.service);
        opening.service = nullptr;
    }
}

}  // namespace

namespace base {

std::optional<std::function<SecretBackend::Opened()>> SecretServiceBackend::opening(
    const std::filesystem::path& folder, std::string& absence) {
    // The session bus first, as GLib finds it (at its address, or one it starts): a
    // session where none can be reached or started has no Secret Service, whatever
    // error GLib reports (its bus autolaunch reports failures differently from build
    // to build).
    Error error;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error.error);
    if (!bus) {
        absence = error.text();
        return std::nullopt;
    }
    // Attributes are texts: a folder path that is not UTF-8 is named by its readable form.
    std::error_code failed;
    const std::filesystem::path absolute = std::filesystem::absolute(folder, failed);
    std::string name = sanitizeUtf8((failed ? folder : absolute).lexically_normal().string());
    // libsecret opens the service on the same shared connection, which this reference
    // keeps until the opening has run.
    std::shared_ptr<GDBusConnection> kept(bus, g_object_unref);
    return [kept, name]() -> Opened {
        KeyringOpening opening(name);
        runKeyringOpening(opening);
        if (opening.absent) return {nullptr, opening.absence};
        SecretService* service = std::exchange(opening.service, nullptr);
        return {std::unique_ptr<SecretBackend>(new SecretServiceBackend(service, name, std::move(opening.items))), ""};
    };
}

SecretServiceBackend::SecretServiceBackend(SecretService* service, std::string folder,
                                           std::optional<std::vector<Item>> items)
    : service_(service), folder_(std::move(folder)), items_(std::move(items)) {}

SecretServiceBackend::~SecretServiceBackend() {
    if (service_) g_object_unref(service_);
}

std::optional<std::vector<SecretBackend::Item>> SecretServiceBackend::items() { return items_; }

bool SecretServiceBackend::put(const Item& item) {
    if (!service_) return false;
    if (!isValidUtf8(item.service) || !isValidUtf8(item.account)) {
        log("SecureStore: the keyring keeps no item whose name is not UTF-8");
        return false;
    }
    Attributes attributes;
    attributes.set(kServiceAttribute, item.service);
    attributes.set(kAccountAttribute, item.account);
    attributes.set(kFolderAttribute, folder_);
    const std::string label = "GameHost: " + item.service;
    SecretValue* value = secret_value_new(item.bytes.data(), static_cast<gssize>(item.bytes.size()), kContentType);
    Error error;
    const bool kept = secret_service_store_sync(service_, &schema(), attributes.table, SECRET_COLLECTION_DEFAULT,
                                                label.c_str(), value, nullptr, &error.error);
    secret_value_unref(value);
    if (!kept) logf("SecureStore: the keyring did not keep an item (%@)", error.text());
    return kept;
}

bool SecretServiceBackend::erase(std::string_view service, std::string_view account) {
    if (!service_) return false;
    const std::string serviceName(service);
    const std::string accountName(account);
    if (!isValidUtf8(serviceName) || !isValidUtf8(accountName)) return true;  // never kept
    Attributes attributes;
    attributes.set(kServiceAttribute, serviceName);
    attributes.set(kAccountAttribute, accountName);
    attributes.set(kFolderAttribute, folder_);
    // Every matching item, locked ones too: deleting a locked one fails (it would need
    // a prompt), so that a locked keyring does not pass for one without the item.
    Error error;
    GList* found =
        secret_service_search_sync(service_, &schema(), attributes.table, SECRET_SEARCH_ALL, nullptr, &error.error);
    bool erased = !error.error;
    for (GList* link = found; link && erased; link = link->next) {
        erased = secret_item_delete_sync(static_cast<SecretItem*>(link->data), nullptr, &error.error);
    }
    g_list_free_full(found, g_object_unref);
    if (!erased) logf("SecureStore: the keyring did not delete an item (%@)", error.text());
    return erased;
}

}  // namespace base
