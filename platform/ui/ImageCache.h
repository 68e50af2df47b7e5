#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Cancellable.h"
#include "platform/ui/Image.h"

namespace ui {

// Remote images: loaded through the shared URL loader, kept in a memory cache
// (least recently used out first, by decoded size) and a disk cache in the app's
// data folder (Library/Caches/ImageCache, one file per URL named by the MD5 of the
// URL; the oldest files go once the folder is over its limit). Only http and https
// URLs load, and only bodies that decode as images are kept: a picture over the
// pixel budget (Image::kMaxPixels) is refused from its header and kept nowhere.
// Used on the main queue; a download is decoded and written to the disk where the
// loader receives it (net::Request::decodeObject: CurlLoader's I/O thread, in the
// order the replies came), and a picture's file is read and decoded there too
// (net::Request::keptReply), so that the main queue only keeps the decoded image
// in memory and hands it on.
class ImageCache : public std::enable_shared_from_this<ImageCache> {
public:
    using Completion = std::function<void(std::shared_ptr<const Image>)>;

    static constexpr size_t kDefaultMemoryLimit = size_t(32) << 20;
    static constexpr size_t kDefaultDiskLimit = size_t(64) << 20;

    static ImageCache& shared();

    // Whether text is an http or https URL.
    static bool isLoadableUrl(std::string_view text);
    // The disk cache's file name for url.
    static std::string fileName(std::string_view url);

    // Loads the image at url from memory, disk or the network. completion runs
    // later on the main queue with the image, or nullptr when url is not loadable,
    // the request fails or the body is no image. Loads of one URL share one
    // request. The handle cancels this completion only.
    base::Cancellable loadImage(const std::string& url, Completion completion);
    // The image when it is in memory; nullptr otherwise.
    std::shared_ptr<const Image> memoryImage(const std::string& url);

    std::filesystem::path folder() const;
    void setMemoryLimit(size_t bytes);
    void setDiskLimit(size_t bytes) { diskLimit_ = bytes; }
    void clearMemory();
    void clearDisk();

private:
    struct Waiter {
        base::Cancellable handle;
        Completion completion;
    };
    struct Entry {
        std::shared_ptr<const Image> image;
        size_t cost;
        std::list<std::string>::iterator position;
    };

    ImageCache() = default;
    void remember(const std::string& url, std::shared_ptr<const Image> image);
    void evictOverLimit();
    // Writes a downloaded picture's bytes to its file and trims the folder to the
    // limit. Touches only the files: it runs where the loader receives the picture.
    static void store(const std::filesystem::path& file, const std::string& bytes, size_t diskLimit);
    static void trimDisk(const std::filesystem::path& folder, size_t diskLimit);
    void startLoad(const std::string& url);
    // Requests the picture: from its file on disk when fromDisk and there is one
    // (read by the loader, Request::keptReply), else from the network.
    void fetch(const std::string& url, bool fromDisk);
    void finish(const std::string& url, const std::shared_ptr<const Image>& image);

    std::map<std::string, std::vector<Waiter>> waiters_;
    std::map<std::string, Entry> memory_;
    std::list<std::string> recent_;  // most recently used first
    size_t memoryCost_ = 0;
    size_t memoryLimit_ = kDefaultMemoryLimit;
    size_t diskLimit_ = kDefaultDiskLimit;
};

}  // namespace ui
