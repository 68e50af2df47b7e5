/*
 * Asks glibc to release free heap pages; does nothing elsewhere.
 */
#include "platform/base/FreedMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace base {

void FreedMemory::giveBack() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace base
