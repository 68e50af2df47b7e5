/*
 * Answers requests for pictures by URL, from memory, a file or the network. A request passes from
 * loadImage through startLoad and fetch to finish, which answers the waiters of that URL together.
 * An entry in waiters_ also marks a load as under way, so a load has to end in finish, or later
 * requests for its URL would join a list that is not answered. memory_, recent_ and memoryCost_
 * describe the same pictures and change together. The file steps run off the main queue and so
 * work on copied values, not on the cache's fields.
 */
#include "platform/ui/ImageCache.h"

#include <algorithm>
#include <any>
#include <atomic>
#include <system_error>

#include "platform/base/AppData.h"
#include "platform/base/Dispatch.h"
#include "platform/base/Files.h"
#include "platform/base/Md5.h"
#include "platform/base/Registry.h"
#include "platform/base/Text.h"
#include "platform/net/Url.h"
#include "platform/net/UrlLoader.h"

namespace ui {
namespace {

// "name@2x.png" in a URL's path is an image of scale 2, as bundle images are.
double scaleOfUrl(const std::string& url) {
    const auto parsed = net::Url::parse(url);
    const std::string path = parsed ? parsed->path() : std::string();
    // The mark counts anywhere in the path, a folder's name included; a path with both marks gets
    // 3.
    if (base::contains(path, "@3x.")) return 3;
    if (base::contains(path, "@2x.")) return 2;
    return 1;
}

// Decoded size at four bytes a pixel, over all frames: 100 x 50 at scale 2 with 3 frames is 200 x
// 100 x 4 x 3 = 240000. A picture that lists no frames counts as one.
size_t costOf(const Image& image) {
    const Size s = image.size();
    const double pixels = s.width * image.scale() * s.height * image.scale();
    return static_cast<size_t>(pixels) * 4 * std::max<size_t>(1, image.frames().size());
}

}  // namespace

ImageCache& ImageCache::shared() {
    // The cache has to be owned by a shared_ptr, since weak_from_this gives the load steps their
    // way back to it; the private constructor rules out make_shared here.
    return base::Registry::instance<ImageCache>([] { return std::shared_ptr<ImageCache>(new ImageCache()); });
}

bool ImageCache::isLoadableUrl(std::string_view text) {
    const auto url = net::Url::parse(text);
    if (!url || url->host().empty()) return false;
    const std::string scheme = base::toLowerAscii(url->scheme());
    return scheme == "http" || scheme == "https";
}

std::string ImageCache::fileName(std::string_view url) { return base::Md5::hex(url); }

std::filesystem::path ImageCache::folder() const { return base::AppData::library() / "Caches" / "ImageCache"; }

base::Cancellable ImageCache::loadImage(const std::string& url, Completion completion) {
    const base::Cancellable handle = base::Cancellable::make();
    if (!isLoadableUrl(url)) {
        // Refusal is posted too, so the caller holds the handle before its completion can run and
        // may still cancel it.
        base::Dispatch::main().async([handle, completion = std::move(completion)] {
            if (!handle.isCancelled() && completion) completion(nullptr);
        });
        return handle;
    }
    auto& waiting = waiters_[url];
    waiting.push_back({handle, std::move(completion)});
    // Only the first waiter starts a load: three calls in a row make the list 1, 2 and 3 long and
    // start one. A cancelled waiter stays in the list and the load goes on, so the picture is
    // still kept for later.
    if (waiting.size() == 1) startLoad(url);
    return handle;
}

void ImageCache::startLoad(const std::string& url) {
    // A load whose cache went away (a test's instances are forgotten) is dropped.
    base::Dispatch::main().async([weak = weak_from_this(), url] {
        auto self = weak.lock();
        if (!self) return;
        // Looked up here rather than in loadImage, so that a memory hit also completes after
        // loadImage has returned.
        if (auto image = self->memoryImage(url)) {
            self->finish(url, image);
            return;
        }
        self->fetch(url, true);
    });
}

void ImageCache::fetch(const std::string& url, bool fromDisk) {
    net::Request request;
    request.url = url;
    const std::filesystem::path file = folder() / fileName(url);
    // The picture's file, when there is one, is the reply, read where the loader
    // receives replies: set there, then read by decodeObject on that thread and by
    // the completion on the main queue.
    auto onDisk = std::make_shared<std::atomic<bool>>(false);
    if (fromDisk) {
        request.keptReply = [file, onDisk]() -> std::optional<net::Response> {
            std::optional<std::string> bytes = base::Files::readFile(file);
            if (!bytes) return std::nullopt;
            // Set before decoding, so that a file that fails to decode is told apart from a bad
            // download. Without a file the flag stays false and the reply counts as a download.
            onDisk->store(true);
            net::Response reply;
            reply.status = 200;
            reply.body = std::move(*bytes);
            return reply;
        };
    }
    // The picture is decoded where the loader receives it, off the main queue, from
    // what the request holds: a download is written to the disk there, a file read
    // again is made young there (so that the disk limit drops unused ones first) or,
    // damaged, removed. The completion only keeps the image in memory and hands it on.
    request.decodeObject = [file, onDisk, diskLimit = diskLimit_, scale = scaleOfUrl(url)](
                               const net::Response& reply) -> std::any {
        // The empty value makes the any_cast in the completion yield null, which ends as a failed
        // load.
        if (reply.status < 200 || reply.status >= 300) return {};
        std::shared_ptr<const Image> image = Image::fromBytes(reply.body, scale);
        if (!onDisk->load()) {
            if (image) store(file, reply.body, diskLimit);
        } else if (!image) {
            base::Files::removeItem(file);
        } else {
            // A failure to set the time is ignored: the picture is good, its file merely keeps its
            // older place in the trimming order.
            std::error_code ec;
            std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now(), ec);
        }
        // The any must hold exactly shared_ptr<const Image>; with another type, even
        // shared_ptr<Image>, the completion's any_cast would find nothing.
        return image;
    };
    net::UrlLoader::shared().dataTask(
        request, base::Dispatch::main(), [weak = weak_from_this(), url, onDisk](net::Response r) {
            auto self = weak.lock();
            if (!self) return;
            std::shared_ptr<const Image> image;
            if (const auto* decoded = std::any_cast<std::shared_ptr<const Image>>(&r.decodedObject)) image = *decoded;
            // A damaged file is gone: the picture is loaded again.
            if (!image && onDisk->load()) {
                // The waiters stay listed meanwhile. The second fetch sets no keptReply, so its
                // own flag stays false and it cannot come back here: one retry at the utmost.
                self->fetch(url, false);
                return;
            }
            // Kept before the waiters are told, so that a completion asking for the same URL can
            // already find it in memory.
            if (image) self->remember(url, image);
            self->finish(url, image);
        });
}

void ImageCache::finish(const std::string& url, const std::shared_ptr<const Image>& image) {
    auto it = waiters_.find(url);
    if (it == waiters_.end()) return;
    // The list is taken out before any completion runs: a completion may call loadImage for this
    // URL again, which then starts a fresh load instead of growing the list being walked.
    const auto waiting = std::move(it->second);
    waiters_.erase(it);
    for (const auto& w : waiting) {
        // The handle is tested right before its own call, so one completion can still cancel a
        // later one.
        if (!w.handle.isCancelled() && w.completion) w.completion(image);
    }
}

std::shared_ptr<const Image> ImageCache::memoryImage(const std::string& url) {
    auto it = memory_.find(url);
    if (it == memory_.end()) return nullptr;
    // splice moves the node without invalidating iterators, so the stored position stays good.
    recent_.splice(recent_.begin(), recent_, it->second.position);
    return it->second.image;
}

void ImageCache::remember(const std::string& url, std::shared_ptr<const Image> image) {
    // The old entry goes first, or its cost would count twice and the URL would stand twice in
    // recent_.
    if (auto it = memory_.find(url); it != memory_.end()) {
        memoryCost_ -= it->second.cost;
        recent_.erase(it->second.position);
        memory_.erase(it);
    }
    const size_t cost = costOf(*image);
    // A picture over the whole limit would push out all others and then itself. Its waiters still
    // get it.
    if (cost > memoryLimit_) return;
    recent_.push_front(url);
    memory_[url] = Entry{std::move(image), cost, recent_.begin()};
    memoryCost_ += cost;
    evictOverLimit();
}

void ImageCache::evictOverLimit() {
    while (memoryCost_ > memoryLimit_ && !recent_.empty()) {
        // The result is used unchecked: a URL in recent_ must have its entry in memory_.
        auto oldest = memory_.find(recent_.back());
        memoryCost_ -= oldest->second.cost;
        memory_.erase(oldest);
        recent_.pop_back();
    }
}

void ImageCache::store(const std::filesystem::path& file, const std::string& bytes, size_t diskLimit) {
    // A file over the whole limit would make trimming empty the folder for nothing.
    if (bytes.size() > diskLimit) return;
    if (base::Files::writeAtomically(file, bytes)) trimDisk(file.parent_path(), diskLimit);
}

void ImageCache::trimDisk(const std::filesystem::path& dir, size_t diskLimit) {
    struct File {
        std::filesystem::path path;
        std::filesystem::file_time_type time;
        uintmax_t size;
    };
    std::vector<File> files;
    uintmax_t total = 0;
    for (const auto& name : base::Files::listFolder(dir)) {
        std::error_code ec;
        const auto path = dir / name;
        const uintmax_t size = std::filesystem::file_size(path, ec);
        // An entry whose size or time cannot be read is neither counted nor removed.
        if (ec) continue;
        const auto time = std::filesystem::last_write_time(path, ec);
        if (ec) continue;
        files.push_back({path, time, size});
        total += size;
    }
    if (total <= diskLimit) return;
    std::sort(files.begin(), files.end(), [](const File& a, const File& b) { return a.time < b.time; });
    // With a limit of 64, files of 30, 30 and 20 total 80; removing the oldest 30 leaves 50 and
    // ends the loop. A file that cannot be removed stays in the total, so the next one is tried.
    for (const auto& f : files) {
        if (total <= diskLimit) break;
        if (base::Files::removeItem(f.path)) total -= f.size;
    }
}

void ImageCache::setMemoryLimit(size_t bytes) {
    memoryLimit_ = bytes;
    evictOverLimit();
}

void ImageCache::clearMemory() {
    memory_.clear();
    recent_.clear();
    memoryCost_ = 0;
}

void ImageCache::clearDisk() { base::Files::removeItem(folder()); }

}  // namespace ui
