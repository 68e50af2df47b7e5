#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/base/SecretBackend.h"

namespace base {

// The secure store's items in one file that only the user can read (mode 0600):
// the store's place when the session has no Secret Service, and the place an
// earlier run left them in. Every change rewrites the file atomically, so a failed
// write leaves the previous file as it was; the file is removed when its last item
// goes. Main thread only.
class SecretFileBackend final : public SecretBackend {
public:
    // Reads file, making it readable by the user only when others could read it
    // (logged). A file that cannot be read as a store is renamed to
    // "<file>.damaged" and the backend starts empty. A file that is there but cannot
    // be read at all (no permission, a folder in its place) is left alone, so that
    // the secrets in it are not replaced: items() has no value and every change is
    // refused.
    explicit SecretFileBackend(std::filesystem::path file);

    std::optional<std::vector<Item>> items() override;
    bool put(const Item& item) override;
    bool erase(std::string_view service, std::string_view account) override;

private:
    // Takes every right of others on the file away (mode 0600), logging it.
    void restrictToUser() const;
    // The items of a store file; no value when it is damaged.
    static std::optional<std::vector<Item>> parseFile(std::string_view bytes);
    static std::string serialize(const std::vector<Item>& items);
    // Writes items to file_ (or removes it when there are none) and makes them the
    // backend's items on success.
    bool commit(std::vector<Item> items);

    std::filesystem::path file_;
    std::vector<Item> items_;
    bool unreadable_ = false;  // the file is there but could not be read: never written
};

}  // namespace base
