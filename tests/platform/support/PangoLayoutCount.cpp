#include "tests/platform/support/PangoLayoutCount.h"

#include <dlfcn.h>
#include <pango/pango.h>

#include <atomic>
#include <cstring>

namespace {

std::atomic<int> made{0};
std::atomic<size_t> bytesGiven{0};

}  // namespace

// Stand in front of Pango's own for every call from this program (the platform
// library is linked into it): count, then call Pango's.
extern "C" PangoLayout* pango_layout_new(PangoContext* context) {
    using Make = PangoLayout* (*)(PangoContext*);
    static const auto pangos = reinterpret_cast<Make>(dlsym(RTLD_NEXT, "pango_layout_new"));
    ++made;
    return pangos(context);
}

extern "C" void pango_layout_set_text(PangoLayout* layout, const char* text, int length) {
    using Set = void (*)(PangoLayout*, const char*, int);
    static const auto pangos = reinterpret_cast<Set>(dlsym(RTLD_NEXT, "pango_layout_set_text"));
    bytesGiven += length < 0 ? std::strlen(text) : size_t(length);
    pangos(layout, text, length);
}

namespace testsupport {

int pangoLayoutsMade() { return made.load(); }

size_t pangoTextBytesGiven() { return bytesGiven.load(); }

}  // namespace testsupport
