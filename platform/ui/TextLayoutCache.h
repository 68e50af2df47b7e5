#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <string>
#include <unordered_map>

typedef struct _PangoLayout PangoLayout;

namespace ui {

// Pango layouts kept by everything Pango is given to make them. Shaping and line
// breaking are most of what a text costs, and the screens set the same labels and
// measure the same button titles on every bind and paint; a text laid out once is
// reused by later layouts of the same text with the same fonts, widths and line
// rules, whatever view asks.
//
// The key is the caller's encoding of every input of the layout (the text's bytes,
// each run's range, font and shape, the width, wrap, ellipsis, alignment, spacing
// and indent); what Pango does not see (colours, shadows, images' pixels) is not
// in it, as it does not change the layout. A kept layout is never changed again.
// The cache is bounded by its number of layouts and by the bytes of their keys
// (which hold the texts), the least recently used going first; a text with a
// longer key than a sixteenth of the bound is laid out each time. Main thread only.
class TextLayoutCache {
public:
    // The cache the text layouts use on the main thread.
    static TextLayoutCache& shared();

    TextLayoutCache(size_t maxEntries, size_t maxKeyBytes);
    ~TextLayoutCache();
    TextLayoutCache(const TextLayoutCache&) = delete;
    TextLayoutCache& operator=(const TextLayoutCache&) = delete;

    // A new reference to the layout kept for key, or to the one make returns (a
    // reference the cache takes over), kept when it fits the bounds.
    PangoLayout* layout(const std::string& key, const std::function<PangoLayout*()>& make);
    // Lets every kept layout go.
    void clear();

    size_t entryCount() const { return entries_.size(); }
    size_t keyBytes() const { return keyBytes_; }

private:
    struct Entry {
        PangoLayout* layout = nullptr;
        std::list<std::string>::iterator use;
    };

    void evict(size_t incoming);

    size_t maxEntries_;
    size_t maxKeyBytes_;
    size_t keyBytes_ = 0;
    std::unordered_map<std::string, Entry> entries_;
    std::list<std::string> uses_;  // most recent first
};

}  // namespace ui
