#include "tests/platform/support/PangoLayoutCount.h"

#include <dlfcn.h>
#include <pango/pango.h>

#include <atomic>

namespace {

std::atomic<int> made{0};

}  // namespace

// Stands in front of Pango's own for every call from this program (the platform
// library is linked into it): counts the layout and makes it with Pango's.
extern "C" PangoLayout* pango_layout_new(PangoContext* context) {
    using Make = PangoLayout* (*)(PangoContext*);
    static const auto pangos = reinterpret_cast<Make>(dlsym(RTLD_NEXT, "pango_layout_new"));
    ++made;
    return pangos(context);
}

namespace testsupport {

int pangoLayoutsMade() { return made.load(); }

}  // namespace testsupport
