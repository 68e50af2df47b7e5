#include "platform/base/SecureStore.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "platform/base/AppData.h"
#include "platform/base/Dispatch.h"
#include "platform/base/Log.h"
#include "platform/base/MainThread.h"
#include "platform/base/Registry.h"
#include "platform/base/SecretFileBackend.h"
#include "platform/base/SecretServiceBackend.h"
#include "platform/base/Text.h"

namespace base {
namespace fs = std::filesystem;
namespace {

// Archive layout: magic and format version, a type tag, the payload length as four
// big-endian bytes, the payload.
constexpr std::string_view kArchiveMagic{"GHAR\x01", 5};
constexpr char kTextTag = 'T';
constexpr size_t kArchiveHeaderLength = kArchiveMagic.size() + 1 + 4;

// Matches the entry of (service, account).
auto entryUnder(std::string_view service, std::string_view account) {
    return [service, account](const auto& entry) { return entry.item.isUnder(service, account); };
}

// Says once, when the store is made or its keyring found missing, where secrets go.
void logFileFallback(const std::string& absence, const fs::path& file) {
    logf("SecureStore: no Secret Service in this session (%@); secrets are kept in %@, readable by the user only",
         absence, file.string());
}

}  // namespace

SecureStore& SecureStore::shared() {
    BASE_ASSERT_MAIN_THREAD();
    return Registry::instance<SecureStore>([] {
        const fs::path file = AppData::library() / "securestore.plist";
        std::string absence;
        if (std::optional<std::function<SecretBackend::Opened()>> keyring =
                SecretServiceBackend::opening(AppData::root(), absence)) {
            return std::make_shared<SecureStore>(std::move(*keyring), file);
        }
        logFileFallback(absence, file);
        return std::make_shared<SecureStore>(file);
    });
}

void SecureStore::resetShared() { Registry::replace<SecureStore>(nullptr); }

SecureStore::SecureStore(std::unique_ptr<SecretBackend> backend, std::unique_ptr<SecretBackend> earlier)
    : backend_(std::move(backend)), earlier_(std::move(earlier)) {
    readItems();
}

SecureStore::SecureStore(fs::path file) : SecureStore(std::make_unique<SecretFileBackend>(std::move(file))) {}

SecureStore::SecureStore(std::function<SecretBackend::Opened()> open, fs::path file)
    : file_(std::move(file)), self_(std::make_shared<SecureStore*>(this)) {
    std::weak_ptr<SecureStore*> self = self_;
    opening_ = std::async(std::launch::async, [open = std::move(open), self] {
        SecretBackend::Opened opened = open();
        Dispatch::main().async([self] {
            if (auto store = self.lock()) (*store)->settle();
        });
        return opened;
    });
}

SecureStore::~SecureStore() {
    self_.reset();
    settle();
}

void SecureStore::readItems() {
    std::optional<std::vector<SecretBackend::Item>> items = backend_->items();
    if (items) {
        for (SecretBackend::Item& item : *items) setEntry({std::move(item), true});
    }
    if (earlier_) moveEarlierItems(items.has_value());
}

void SecureStore::settle() {
    if (!opening_.valid()) return;
    SecretBackend::Opened opened = opening_.get();
    if (opened.backend) {
        backend_ = std::move(opened.backend);
        earlier_ = std::make_unique<SecretFileBackend>(file_);
    } else {
        logFileFallback(opened.absence, file_);
        backend_ = std::make_unique<SecretFileBackend>(file_);
    }
    readItems();
    for (const SecretBackend::Item& item : std::exchange(waiting_, {})) add(item.service, item.account, item.bytes);
}

void SecureStore::moveEarlierItems(bool backendReadable) {
    std::optional<std::vector<SecretBackend::Item>> items = earlier_->items();
    bool left = !items;  // an unreadable place keeps what it holds
    for (SecretBackend::Item& item : items.value_or(std::vector<SecretBackend::Item>{})) {
        // An item still in the earlier place was written there after the last move,
        // by a run without the backend: it is the newer one. A backend that could not
        // be read (locked) is not asked to keep anything.
        const bool moved = backendReadable && backend_->put(item);
        if (!moved || !earlier_->erase(item.service, item.account)) left = true;
        setEntry({std::move(item), moved});
    }
    if (!left) earlier_.reset();
}

bool SecureStore::add(std::string_view service, std::string_view account, std::string_view bytes) {
    // Names are texts in every backend, which end at a NUL.
    if (contains(service, std::string_view("\0", 1)) || contains(account, std::string_view("\0", 1))) {
        return false;
    }
    BASE_ASSERT_MAIN_THREAD();
    // A change made while the backend opens does not wait for it (the device
    // identifier is stored while the application starts).
    if (opening_.valid() && opening_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        SecretBackend::Item item{std::string(service), std::string(account), std::string(bytes)};
        std::erase_if(waiting_, [&](const SecretBackend::Item& waiting) { return waiting.isUnder(service, account); });
        waiting_.push_back(std::move(item));
        return true;
    }
    settle();
    // Storing what is stored asks nothing of the backend (the device identifier is
    // stored again on every request).
    if (const Entry* entry = entryOf(service, account); entry && entry->item.bytes == bytes) return entry->kept;
    SecretBackend::Item item{std::string(service), std::string(account), std::string(bytes)};
    const bool kept = backend_->put(item);
    // Kept by the backend, the item has moved out of the earlier place.
    if (kept && earlier_) earlier_->erase(service, account);
    setEntry({std::move(item), kept});
    return kept;
}

std::optional<std::string> SecureStore::load(std::string_view service, std::string_view account) {
    BASE_ASSERT_MAIN_THREAD();
    settle();
    const auto it = std::find_if(entries_.begin(), entries_.end(), entryUnder(service, account));
    if (it == entries_.end()) return std::nullopt;
    return it->item.bytes;
}

bool SecureStore::remove(std::string_view service, std::string_view account) {
    BASE_ASSERT_MAIN_THREAD();
    settle();
    if (!entryOf(service, account)) return false;
    const bool erased = backend_->erase(service, account);
    // A removed item must not come back from the earlier place on the next run.
    if (earlier_) earlier_->erase(service, account);
    std::erase_if(entries_, entryUnder(service, account));
    return erased;
}

SecureStore::Entry* SecureStore::entryOf(std::string_view service, std::string_view account) {
    const auto it = std::find_if(entries_.begin(), entries_.end(), entryUnder(service, account));
    return it == entries_.end() ? nullptr : &*it;
}

void SecureStore::setEntry(Entry entry) {
    if (Entry* kept = entryOf(entry.item.service, entry.item.account)) *kept = std::move(entry);
    else entries_.push_back(std::move(entry));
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
