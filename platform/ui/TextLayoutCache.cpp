#include "platform/ui/TextLayoutCache.h"

#include <pango/pango.h>

namespace ui {
namespace {

// The labels and button titles of the open screen and a few closed ones fit; the
// texts they hold are small, so the layouts stay within a few MiB of heap.
constexpr size_t kSharedEntries = 512;
constexpr size_t kSharedKeyBytes = size_t(64) << 10;

}  // namespace

TextLayoutCache& TextLayoutCache::shared() {
    static TextLayoutCache cache(kSharedEntries, kSharedKeyBytes);
    return cache;
}

TextLayoutCache::TextLayoutCache(size_t maxEntries, size_t maxKeyBytes)
    : maxEntries_(maxEntries), maxKeyBytes_(maxKeyBytes) {}

TextLayoutCache::~TextLayoutCache() { clear(); }

void TextLayoutCache::clear() {
    for (auto& [key, entry] : entries_) g_object_unref(entry.layout);
    entries_.clear();
    uses_.clear();
    keyBytes_ = 0;
}

void TextLayoutCache::evict(size_t incoming) {
    while (!uses_.empty() && (entries_.size() >= maxEntries_ || keyBytes_ + incoming > maxKeyBytes_)) {
        const auto found = entries_.find(uses_.back());
        keyBytes_ -= found->first.size();
        g_object_unref(found->second.layout);
        entries_.erase(found);
        uses_.pop_back();
    }
}

PangoLayout* TextLayoutCache::layout(const std::string& key, const std::function<PangoLayout*()>& make) {
    if (auto found = entries_.find(key); found != entries_.end()) {
        uses_.splice(uses_.begin(), uses_, found->second.use);
        return PANGO_LAYOUT(g_object_ref(found->second.layout));
    }
    PangoLayout* made = make();
    if (maxEntries_ == 0 || key.size() > maxKeyBytes_ / 16) return made;
    evict(key.size());
    uses_.push_front(key);
    entries_.emplace(key, Entry{PANGO_LAYOUT(g_object_ref(made)), uses_.begin()});
    keyBytes_ += key.size();
    return made;
}

}  // namespace ui
