#include "platform/base/SecretFileBackend.h"

#include <sys/stat.h>

#include <cstdint>
#include <utility>

#include "platform/base/Base64.h"
#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/base/Plist.h"
#include "platform/base/Value.h"

namespace base {
namespace fs = std::filesystem;
namespace {

// The file is an XML property list: an array of dictionaries with the texts
// "service" and "account" and the data "bytes".
constexpr char kServiceKey[] = "service";
constexpr char kAccountKey[] = "account";
constexpr char kBytesKey[] = "bytes";

}  // namespace

SecretFileBackend::SecretFileBackend(fs::path file) : file_(std::move(file)) {
    const Files::ReadResult read = Files::read(file_);
    if (read.status == Files::ReadStatus::Missing) return;  // nothing stored yet
    if (read.status == Files::ReadStatus::Unreadable) {
        // Replacing it would lose the secrets it holds: it is left alone.
        unreadable_ = true;
        logf("SecureStore: %@ exists but cannot be read; left alone, no change will be written to it",
             file_.string());
        return;
    }
    restrictToUser();
    if (std::optional<std::vector<Item>> items = parseFile(read.bytes)) {
        items_ = std::move(*items);
        return;
    }
    // Keep the unreadable file instead of overwriting it with the next change.
    Files::moveAside(file_, ".damaged");
    logf("SecureStore: %@ could not be read; kept as .damaged, starting empty", file_.string());
}

void SecretFileBackend::restrictToUser() const {
    // A file that another program, a copy or an older version left readable by
    // others: nothing may be written to it for a while (storing what it holds asks
    // nothing of it), so its mode is tightened when it is read.
    struct stat info {};
    if (::stat(file_.c_str(), &info) != 0 || (info.st_mode & 077) == 0) return;
    if (::chmod(file_.c_str(), 0600) == 0) {
        logf("SecureStore: %@ was readable by other users; it is now readable by the user only", file_.string());
    } else {
        logf("SecureStore: %@ is readable by other users and its mode could not be changed", file_.string());
    }
}

std::optional<std::vector<SecretBackend::Item>> SecretFileBackend::items() {
    if (unreadable_) return std::nullopt;
    return items_;
}

bool SecretFileBackend::put(const Item& item) {
    std::vector<Item> items = items_;
    std::erase_if(items, [&item](const Item& kept) { return kept.isUnder(item.service, item.account); });
    items.push_back(item);
    return commit(std::move(items));
}

bool SecretFileBackend::erase(std::string_view service, std::string_view account) {
    std::vector<Item> items = items_;
    if (std::erase_if(items, [&](const Item& kept) { return kept.isUnder(service, account); }) == 0) {
        return !unreadable_;
    }
    return commit(std::move(items));
}

bool SecretFileBackend::commit(std::vector<Item> items) {
    if (unreadable_) return false;  // refused, as logged when the file was found unreadable
    const bool written = items.empty() ? !Files::exists(file_) || Files::removeItem(file_)
                                       : Files::writeAtomically(file_, serialize(items), 0600);
    if (!written) {
        logf("SecureStore: could not write %@", file_.string());
        return false;
    }
    items_ = std::move(items);
    return true;
}

std::optional<std::vector<SecretBackend::Item>> SecretFileBackend::parseFile(std::string_view bytes) {
    const std::optional<Value> root = Plist::parse(bytes);
    if (!root || !root->is_array()) return std::nullopt;
    std::vector<Item> items;
    for (const Value& entry : *root) {
        const Value* service = find(entry, kServiceKey);
        const Value* account = find(entry, kAccountKey);
        const Value* data = find(entry, kBytesKey);
        if (!service || !service->is_string() || !account || !account->is_string() || !data || !data->is_string()) {
            return std::nullopt;
        }
        // Plist reads data as its Base64 text.
        std::optional<std::string> decoded = Base64::decodeStrict(data->get_ref<const std::string&>());
        if (!decoded) return std::nullopt;
        items.push_back({service->get<std::string>(), account->get<std::string>(), std::move(*decoded)});
    }
    return items;
}

std::string SecretFileBackend::serialize(const std::vector<Item>& items) {
    Value root = Value::array();
    for (const Item& item : items) {
        root.push_back({{kServiceKey, item.service},
                        {kAccountKey, item.account},
                        {kBytesKey, Value::binary(std::vector<uint8_t>(item.bytes.begin(), item.bytes.end()))}});
    }
    return Plist::writeXml(root);
}

}  // namespace base
