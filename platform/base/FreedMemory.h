#pragma once

namespace base {

// Gives the memory that the heap keeps free back to the system. glibc's allocator
// returns only the free top of its heap by itself: after very many small blocks are
// freed at once (a view tree of a hundred thousand views), their pages stay with
// the process, as large as it was at its greatest. Costs a walk over the free
// blocks; for use after such a release, not on every frame. Any thread.
class FreedMemory {
public:
    static void giveBack();
};

}  // namespace base
