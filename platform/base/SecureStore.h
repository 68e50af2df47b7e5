#pragma once

#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/SecretBackend.h"

namespace base {

// The store for secrets (passwords, tokens, device identifiers): generic-password
// items, each a (service, account) pair holding bytes, kept by a SecretBackend.
// Main thread only. Nothing here logs a stored value.
//
// The shared store keeps its items in the session's Secret Service when the session
// has one, else in a file only the user can read (saying so once in the log). The
// keyring is opened on a thread of its own, in bounded time, so that making the store
// waits for nothing: a read (load(), remove()) waits for the opening to end, a change
// (add()) does not. Its items are read once, when the backend is open: a load() then
// never waits for the backend. A change goes through to the backend.
//
// When the backend does not keep a change (a locked or refusing keyring, a keyring
// gone in mid-run or silent, a file that cannot be written or read), the change still
// holds in memory for the rest of the run, so that the player stays logged in, and
// add() or remove() returns false. The secret is then written nowhere else: never
// into a file in the keyring's place, never into the log. The store never makes the
// keyring ask the user anything (no unlock prompt): a locked keyring counts as
// refusing, and its items are not read for the run.
class SecureStore {
public:
    // The store of AppData::library(): in the session's Secret Service, items that an
    // earlier run left in the file securestore.plist moving into it; without a
    // Secret Service, in that file.
    static SecureStore& shared();
    // Drops the shared store (tests); the next shared() makes it again for the then
    // current data folder. References to the old store become invalid.
    static void resetShared();

    // A store on backend. earlier, when given, holds items that an earlier run left
    // in another place (the file, before there was a keyring): each moves into
    // backend, and leaves earlier only once backend has kept it. An item that does
    // not move stays where it is and is read from there for this run; it is never
    // written into backend's place by anything but backend.
    explicit SecureStore(std::unique_ptr<SecretBackend> backend, std::unique_ptr<SecretBackend> earlier = nullptr);
    // A store kept in file (SecretFileBackend: a damaged file is kept aside, an
    // unreadable one is left alone).
    explicit SecureStore(std::filesystem::path file);
    // A store on the backend that open gives, run on a thread of its own (the
    // session's keyring: opening it may take up to its time limit), with file as the
    // earlier place; or, when open finds no such backend, a store kept in file (the
    // log says so, with the reason). Until open has returned, load() and remove()
    // wait for it; add() takes a change at once, answers true and hands the change to
    // the backend once it is open (from the main queue, as soon as it is), where it
    // fares as any change.
    SecureStore(std::function<SecretBackend::Opened()> open, std::filesystem::path file);
    // Hands the changes still waiting for the opening to the backend first.
    ~SecureStore();

    SecureStore(const SecureStore&) = delete;
    SecureStore& operator=(const SecureStore&) = delete;

    // Stores bytes under (service, account), replacing an item that is there. True
    // when the backend keeps it (or, while it opens, will be asked to); false when it
    // did not (the change holds for this run) or a name holds a NUL character
    // (nothing changes). Storing the bytes an item already holds asks nothing of the
    // backend and says whether it keeps them.
    bool add(std::string_view service, std::string_view account, std::string_view bytes);
    std::optional<std::string> load(std::string_view service, std::string_view account);
    // True when an item was there and the backend deleted it; the item is gone for
    // this run either way, and from the earlier place too.
    bool remove(std::string_view service, std::string_view account);

    // Items hold archived texts: a tagged encoding of a UTF-8 text, so that reading
    // an item that holds anything else fails instead of yielding stray bytes.
    // No value for a text that is not valid UTF-8.
    static std::optional<std::string> archiveText(std::string_view text);
    // The text of an archive made by archiveText(); no value for anything else.
    static std::optional<std::string> unarchiveText(std::string_view bytes);

private:
    struct Entry {
        SecretBackend::Item item;
        bool kept;  // the backend holds these bytes (else they hold for this run only)
    };

    // Reads the backend's items and moves the earlier place's into it.
    void readItems();
    // Once the opening has ended (waiting for it if it has not): takes its backend,
    // reads the items and hands the changes made meanwhile to the backend.
    void settle();
    // Moves the earlier place's items into the backend; every one is read from memory.
    void moveEarlierItems(bool backendReadable);
    // The entry of (service, account), or none.
    Entry* entryOf(std::string_view service, std::string_view account);
    void setEntry(Entry entry);

    std::unique_ptr<SecretBackend> backend_;
    std::unique_ptr<SecretBackend> earlier_;  // none once every item has moved
    std::vector<Entry> entries_;
    // While the backend opens: the opening, the file to fall back on, and the changes
    // made meanwhile, in order.
    std::future<SecretBackend::Opened> opening_;
    std::filesystem::path file_;
    std::vector<SecretBackend::Item> waiting_;
    // The store as the opening's thread names it: it settles the store from the main
    // queue when the backend is open, unless the store has gone by then.
    std::shared_ptr<SecureStore*> self_;
};

}  // namespace base
