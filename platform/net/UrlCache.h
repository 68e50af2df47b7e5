#pragma once

#include <cstddef>
#include <filesystem>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/net/Request.h"
#include "platform/net/Response.h"

namespace net {

// The response cache of the URL loader: GET replies with status 200 that say how
// long they stay fresh (Cache-Control max-age, and neither no-store, no-cache nor
// private) are kept until then, in memory up to memoryCapacity bytes and in a
// folder of the app's caches up to diskCapacity bytes; the least recently used
// go first, and a reply larger than a twentieth of a store is not kept there. A
// request with a body or an Authorization header is neither answered nor kept.
// Freshness runs on the dispatcher's clock. The shared cache, when one is
// installed, is consulted by CurlLoader. Main thread only.
class UrlCache {
public:
    // diskPath is a folder name inside the app's caches folder.
    UrlCache(size_t memoryCapacity, size_t diskCapacity, const std::string& diskPath);

    // The cache the loader uses; none until one is installed.
    static std::shared_ptr<UrlCache> shared();
    static void setShared(std::shared_ptr<UrlCache> cache);

    // A fresh kept reply for the request.
    std::optional<Response> cachedResponse(const Request& request);
    // Keeps the reply when the rules above allow it.
    void storeCachedResponse(const Request& request, const Response& response);
    void removeAllCachedResponses();

    size_t memoryCapacity() const { return memoryCapacity_; }
    size_t diskCapacity() const { return diskCapacity_; }
    size_t currentMemoryUsage() const { return memoryUsage_; }
    size_t currentDiskUsage() const;
    const std::filesystem::path& diskFolder() const { return folder_; }

private:
    struct Entry {
        Response response;
        double expires = 0;
    };

    static bool cacheable(const Request& request);
    std::filesystem::path fileFor(const std::string& url) const;
    std::optional<Entry> readDisk(const std::string& url) const;
    void writeDisk(const std::string& url, const Entry& entry);
    void keepInMemory(const std::string& url, Entry entry);
    void remove(const std::string& url);

    const size_t memoryCapacity_;
    const size_t diskCapacity_;
    const std::filesystem::path folder_;
    std::map<std::string, Entry> memory_;
    std::list<std::string> recency_;  // most recent first
    size_t memoryUsage_ = 0;
};

}  // namespace net
