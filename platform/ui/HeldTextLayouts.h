#pragma once

#include <functional>
#include <string>
#include <unordered_map>

typedef struct _GObject GObject;
typedef struct _PangoLayout PangoLayout;

namespace ui {

// The Pango layouts of long texts that something holds, found by the key of every
// input of the layout (as TextLayoutCache's keys are made). A long text that
// several views show at once (the same tag in many cells of a list) is shaped once:
// a layout asked for while another layout of the same key is held is that one.
// Unlike TextLayoutCache, it keeps no layout alive, so that a long text costs no
// heap once nothing shows it: an entry goes when its layout's last holder lets it
// go. A held layout is never changed. Main thread only.
class HeldTextLayouts {
public:
    // The layouts the text layouts hold on the main thread.
    static HeldTextLayouts& shared();

    HeldTextLayouts() = default;
    ~HeldTextLayouts();
    HeldTextLayouts(const HeldTextLayouts&) = delete;
    HeldTextLayouts& operator=(const HeldTextLayouts&) = delete;

    // A new reference to the layout held for key, or the one make returns (a
    // reference the caller owns), found by key until it is let go.
    PangoLayout* layout(const std::string& key, const std::function<PangoLayout*()>& make);

    size_t count() const { return layouts_.size(); }

private:
    // Called by GObject as a layout found here is finalized.
    static void forget(void* self, GObject* gone);

    std::unordered_map<std::string, PangoLayout*> layouts_;
};

}  // namespace ui
