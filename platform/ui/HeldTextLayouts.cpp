/*
 * Shares one Pango layout among holders of the same key, through a map of unowned pointers whose
 * entries are removed by GObject weak references.
 */
#include "platform/ui/HeldTextLayouts.h"

#include <pango/pango.h>

namespace ui {

HeldTextLayouts& HeldTextLayouts::shared() {
    static HeldTextLayouts layouts;
    return layouts;
}

HeldTextLayouts::~HeldTextLayouts() {
    // Layouts can outlive this map, and their end would then call forget() on a destroyed object.
    for (const auto& [key, layout] : layouts_) g_object_weak_unref(G_OBJECT(layout), &HeldTextLayouts::forget, this);
}

PangoLayout* HeldTextLayouts::layout(const std::string& key, const std::function<PangoLayout*()>& make) {
    if (auto found = layouts_.find(key); found != layouts_.end()) return PANGO_LAYOUT(g_object_ref(found->second));
    PangoLayout* made = make();
    layouts_.emplace(key, made);
    g_object_weak_ref(G_OBJECT(made), &HeldTextLayouts::forget, this);
    return made;
}

void HeldTextLayouts::forget(void* self, GObject* gone) {
    auto& layouts = static_cast<HeldTextLayouts*>(self)->layouts_;
    // GObject passes only the object, not its key, hence the search by pointer.
    for (auto it = layouts.begin(); it != layouts.end(); ++it) {
        if (G_OBJECT(it->second) == gone) {
            layouts.erase(it);
            return;
        }
    }
}

}  // namespace ui
