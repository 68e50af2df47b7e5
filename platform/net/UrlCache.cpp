/*
 * Keeps fresh replies in two stores, memory in front and one file per URL behind it. Storing
 * writes to both; a lookup tries memory, then disk, drops what has expired from both, and brings a
 * disk hit back into memory. memory_, recency_ and memoryUsage_ describe the same entries and must
 * change together: each URL in memory_ stands once in recency_, newest first, and memoryUsage_ is
 * the sum of their body sizes.
 */
#include "platform/net/UrlCache.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>
#include <vector>

#include "platform/base/AppData.h"
#include "platform/base/Dispatch.h"
#include "platform/base/Files.h"
#include "platform/base/Json.h"
#include "platform/base/Md5.h"
#include "platform/base/Registry.h"
#include "platform/base/Text.h"

namespace net {
namespace {

// With a capacity of 1000 bytes, a body of 50 is kept (50 * 20 = 1000) and one of 51 is not.
constexpr size_t kLargestShare = 20;  // a reply may take a twentieth of a store

// Seconds a reply stays fresh by its Cache-Control, none when it may not be kept.
std::optional<double> freshFor(const Response& response) {
    const std::string control = base::toLowerAscii(response.header("Cache-Control").value_or(""));
    for (const char* refusal : {"no-store", "no-cache", "private"}) {
        if (base::contains(control, refusal)) return std::nullopt;
    }
    const size_t at = control.find("max-age=");
    if (at == std::string::npos) return std::nullopt;
    // The 8 skips "max-age=" itself, and reading stops at the first character that is no digit:
    // "max-age=600, public" gives 600. Text without a number gives 0, which the next line refuses.
    const long long seconds = std::strtoll(control.c_str() + at + 8, nullptr, 10);
    if (seconds <= 0) return std::nullopt;
    return static_cast<double>(seconds);
}

// Only the body counts towards the memory capacity, not headers or the URL.
size_t sizeOf(const Response& response) { return response.body.size(); }

}  // namespace

UrlCache::UrlCache(size_t memoryCapacity, size_t diskCapacity, const std::string& diskPath)
    : memoryCapacity_(memoryCapacity),
      diskCapacity_(diskCapacity),
      folder_(base::Files::join(base::AppData::library() / "Caches", diskPath)) {}

std::shared_ptr<UrlCache> UrlCache::shared() { return base::Registry::find<UrlCache>(); }

void UrlCache::setShared(std::shared_ptr<UrlCache> cache) { base::Registry::replace<UrlCache>(std::move(cache)); }

bool UrlCache::cacheable(const Request& request) {
    // Entries are found by URL alone, so a reply that depends on a body or on credentials could
    // otherwise answer a different request.
    return request.method == "GET" && request.body.empty() && !request.header("Authorization");
}

// The hash gives a file name free of the URL's slashes and of fixed length. The name does not
// prove which URL the file belongs to, so readDisk compares the URL stored inside.
std::filesystem::path UrlCache::fileFor(const std::string& url) const { return folder_ / base::Md5::hex(url); }

std::optional<Response> UrlCache::cachedResponse(const Request& request) {
    if (!cacheable(request)) return std::nullopt;
    auto found = memory_.find(request.url);
    std::optional<Entry> entry;
    if (found != memory_.end())
        entry = found->second;
    else
        entry = readDisk(request.url);
    if (!entry) return std::nullopt;
    if (entry->expires <= base::Dispatch::now()) {
        remove(request.url);
        return std::nullopt;
    }
    // This also runs for a hit in memory, to move the URL to the front of recency_. The expiry
    // time stays as it was, so use does not prolong an entry.
    keepInMemory(request.url, *entry);
    return entry->response;
}

void UrlCache::storeCachedResponse(const Request& request, const Response& response) {
    if (!cacheable(request) || response.errorCode != 0 || response.status != 200) return;
    const std::optional<double> seconds = freshFor(response);
    if (!seconds) return;
    // The reply's bytes are kept, not what its request read of them (a decoded
    // picture would hold memory the capacity does not count): a hit is read again
    // as the request that finds it asks.
    Entry entry{response, base::Dispatch::now() + *seconds};
    entry.response.decoded.reset();
    entry.response.decodedObject.reset();
    keepInMemory(request.url, entry);
    writeDisk(request.url, entry);
}

void UrlCache::keepInMemory(const std::string& url, Entry entry) {
    auto found = memory_.find(url);
    // The old entry goes first, so its bytes are not counted twice, and it is gone even when the
    // new one turns out too large to keep.
    if (found != memory_.end()) {
        memoryUsage_ -= sizeOf(found->second.response);
        memory_.erase(found);
        recency_.remove(url);
    }
    if (sizeOf(entry.response) * kLargestShare > memoryCapacity_) return;
    memoryUsage_ += sizeOf(entry.response);
    memory_.emplace(url, std::move(entry));
    recency_.push_front(url);
    // Evicts from the least recently used end: at capacity 1000, 980 used plus a new 50 makes
    // 1030, and dropping an oldest entry of 40 leaves 990. The new entry is at the front and
    // within its share, so it is never the one evicted.
    while (memoryUsage_ > memoryCapacity_ && !recency_.empty()) {
        // A copy, because pop_back destroys the string that the lookup still needs.
        const std::string oldest = recency_.back();
        recency_.pop_back();
        auto gone = memory_.find(oldest);
        memoryUsage_ -= sizeOf(gone->second.response);
        memory_.erase(gone);
    }
}

std::optional<UrlCache::Entry> UrlCache::readDisk(const std::string& url) const {
    const std::optional<std::string> stored = base::Files::readFile(fileFor(url));
    if (!stored) return std::nullopt;
    const size_t lineEnd = stored->find('\n');
    const auto header = base::Json::parse(stored->substr(0, lineEnd));
    // The file is outside data: every field is read without trusting its kind.
    if (lineEnd == std::string::npos || !header || !header->is_object() ||
        base::Json::text(base::find(*header, "url")) != url) {
        return std::nullopt;
    }
    Entry entry;
    entry.expires = base::Json::real(base::find(*header, "expires"));
    entry.response.status = static_cast<int>(base::Json::integer(base::find(*header, "status")));
    for (const auto& pair : base::Json::array(*header, "headers")) {
        // A malformed pair is skipped and the other headers are kept.
        if (pair.is_array() && pair.size() == 2 && pair[0].is_string() && pair[1].is_string()) {
            entry.response.headers.emplace_back(pair[0].get<std::string>(), pair[1].get<std::string>());
        }
    }
    // Only the first newline separates header and body, so newlines within the body survive.
    entry.response.body = stored->substr(lineEnd + 1);
    return entry;
}

void UrlCache::writeDisk(const std::string& url, const Entry& entry) {
    if (sizeOf(entry.response) * kLargestShare > diskCapacity_) return;
    base::Value headers = base::Value::array();
    // Headers are written as a list of pairs, not as an object, so their order and repeated names
    // are preserved.
    for (const auto& [name, value] : entry.response.headers) headers.push_back(base::Value::array({name, value}));
    const base::Value header = {
        {"url", url}, {"expires", entry.expires}, {"status", entry.response.status}, {"headers", headers}};
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    base::Files::writeAtomically(fileFor(url), base::Json::writeCompact(header) + "\n" + entry.response.body, 0600);

    // Oldest files go first until the folder fits.
    std::vector<std::filesystem::directory_entry> files;
    // Whole files are summed, including the header line that sizeOf leaves out, so the folder can
    // go over its capacity sooner than the bodies alone would suggest.
    size_t used = 0;
    for (const auto& file : std::filesystem::directory_iterator(folder_, error)) {
        if (!file.is_regular_file(error)) continue;
        used += file.file_size(error);
        files.push_back(file);
    }
    std::sort(files.begin(), files.end(),
              [&error](const auto& a, const auto& b) { return a.last_write_time(error) < b.last_write_time(error); });
    for (const auto& file : files) {
        if (used <= diskCapacity_) break;
        // The total is unsigned; min keeps it from wrapping round when a file's size is now more
        // than what is left of the sum.
        used -= std::min(used, static_cast<size_t>(file.file_size(error)));
        std::filesystem::remove(file.path(), error);
    }
}

void UrlCache::remove(const std::string& url) {
    auto found = memory_.find(url);
    if (found != memory_.end()) {
        memoryUsage_ -= sizeOf(found->second.response);
        memory_.erase(found);
        recency_.remove(url);
    }
    // Done even when memory had no entry, because a reply evicted from memory can still have its
    // file.
    base::Files::removeItem(fileFor(url));
}

void UrlCache::removeAllCachedResponses() {
    memory_.clear();
    recency_.clear();
    memoryUsage_ = 0;
    // The folder itself goes too; writeDisk creates it again before its next write.
    base::Files::removeItem(folder_);
}

size_t UrlCache::currentDiskUsage() const {
    size_t used = 0;
    std::error_code error;
    // When the folder cannot be opened, the error code form yields an empty iteration instead of
    // throwing, and the usage is 0.
    for (const auto& file : std::filesystem::directory_iterator(folder_, error)) {
        if (file.is_regular_file(error)) used += file.file_size(error);
    }
    return used;
}

}  // namespace net
