#include "platform/base/SecureStore.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "platform/base/AppData.h"
#include "platform/base/Registry.h"
#include "platform/base/Base64.h"
#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/base/MainThread.h"
#include "platform/base/Plist.h"
#include "platform/base/Text.h"
#include "platform/base/Value.h"

namespace base {
namespace fs = std::filesystem;
namespace {

// Archive layout: magic and format version, a type tag, the payload length as four
// big-endian bytes, the payload.
constexpr std::string_view kArchiveMagic{"GHAR\x01", 5};
constexpr char kTextTag = 'T';
constexpr size_t kArchiveHeaderLength = kArchiveMagic.size() + 1 + 4;

// The store file is an XML property list: an array of dictionaries with the texts
// "service" and "account" and the data "bytes".
constexpr char kServiceKey[] = "service";
constexpr char kAccountKey[] = "account";
constexpr char kBytesKey[] = "bytes";

// Matches the item stored under (service, account).
auto itemOf(std::string_view service, std::string_view account) {
    return [service, account](const auto& item) { return item.service == service && item.account == account; };
}

}  // namespace

SecureStore& SecureStore::shared() {
    BASE_ASSERT_MAIN_THREAD();
    return Registry::instance<SecureStore>(
        [] { return std::make_shared<SecureStore>(AppData::library() / "securestore.plist"); });
}

void SecureStore::resetShared() { Registry::replace<SecureStore>(nullptr); }

SecureStore::SecureStore(fs::path file) : file_(std::move(file)) {
    const Files::ReadResult read = Files::read(file_);
    if (read.status == Files::ReadStatus::Missing) return;  // nothing stored yet
    if (read.status == Files::ReadStatus::Unreadable) {
        // Replacing it would lose the secrets it holds: it is left alone.
        unreadable_ = true;
        logf("SecureStore: %@ exists but cannot be read; left alone, no change will be written to it",
             file_.string());
        return;
    }
    if (std::optional<std::vector<Item>> items = parseFile(read.bytes)) {
        items_ = std::move(*items);
        return;
    }
    // Keep the unreadable file instead of overwriting it with the next change.
    Files::moveAside(file_, ".damaged");
    logf("SecureStore: %@ could not be read; kept as .damaged, starting empty", file_.string());
}

bool SecureStore::add(std::string_view service, std::string_view account, std::string_view bytes) {
    // Names are stored as property-list texts, which end at a NUL.
    if (contains(service, std::string_view("\0", 1)) || contains(account, std::string_view("\0", 1))) {
        return false;
    }
    BASE_ASSERT_MAIN_THREAD();
    // Storing what is stored changes nothing, and writes nothing.
    if (const std::optional<std::string> kept = load(service, account); kept && *kept == bytes) return !unreadable_;
    std::vector<Item> items = items_;
    std::erase_if(items, itemOf(service, account));
    items.push_back({std::string(service), std::string(account), std::string(bytes)});
    return commit(std::move(items));
}

std::optional<std::string> SecureStore::load(std::string_view service, std::string_view account) const {
    BASE_ASSERT_MAIN_THREAD();
    const auto it = std::find_if(items_.begin(), items_.end(), itemOf(service, account));
    if (it == items_.end()) return std::nullopt;
    return it->bytes;
}

bool SecureStore::remove(std::string_view service, std::string_view account) {
    BASE_ASSERT_MAIN_THREAD();
    std::vector<Item> items = items_;
    if (std::erase_if(items, itemOf(service, account)) == 0) return false;
    return commit(std::move(items));
}

bool SecureStore::commit(std::vector<Item> items) {
    if (unreadable_) {
        // The change holds for this run; the file keeps what it holds.
        items_ = std::move(items);
        return false;  // refused, as logged when the file was found unreadable
    }
    if (!Files::writeAtomically(file_, serialize(items), 0600)) {
        logf("SecureStore: could not write %@", file_.string());
        return false;
    }
    items_ = std::move(items);
    return true;
}

std::optional<std::vector<SecureStore::Item>> SecureStore::parseFile(std::string_view bytes) {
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

std::string SecureStore::serialize(const std::vector<Item>& items) {
    Value root = Value::array();
    for (const Item& item : items) {
        root.push_back({{kServiceKey, item.service},
                        {kAccountKey, item.account},
                        {kBytesKey, Value::binary(std::vector<uint8_t>(item.bytes.begin(), item.bytes.end()))}});
    }
    return Plist::writeXml(root);
}

std::optional<std::string> SecureStore::archiveText(std::string_view text) {
    if (!isValidUtf8(text) || text.size() > std::numeric_limits<uint32_t>::max()) return std::nullopt;
    const auto length = static_cast<uint32_t>(text.size());
    std::string archive(kArchiveMagic);
    archive += kTextTag;
    for (int shift = 24; shift >= 0; shift -= 8) archive += static_cast<char>((length >> shift) & 0xFF);
    archive += text;
    return archive;
}

std::optional<std::string> SecureStore::unarchiveText(std::string_view bytes) {
    if (bytes.size() < kArchiveHeaderLength || bytes.substr(0, kArchiveMagic.size()) != kArchiveMagic ||
        bytes[kArchiveMagic.size()] != kTextTag) {
        return std::nullopt;
    }
    uint64_t length = 0;
    for (size_t i = kArchiveMagic.size() + 1; i < kArchiveHeaderLength; ++i) {
        length = (length << 8) | static_cast<unsigned char>(bytes[i]);
    }
    const std::string_view text = bytes.substr(kArchiveHeaderLength);
    if (text.size() != length || !isValidUtf8(text)) return std::nullopt;
    return std::string(text);
}

}  // namespace base
