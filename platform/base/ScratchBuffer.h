#pragma once

#include <cstddef>
#include <memory>

namespace base {

// A byte buffer a thread reuses for a large temporary that a call fills and drops
// (the digit text of a channel body, the room deflate writes into). A fresh block of
// a few hundred kilobytes each call is fresh pages each call: glibc hands such blocks
// back to the system when they are freed, and writing them faults every page in
// again. The buffer keeps its bytes between calls up to kKeptBytes; a larger one is
// dropped when its lease ends, so one big body does not stay held.
//
// Keep one per use and thread (thread_local), so that two temporaries of one call
// never share a buffer.
class ScratchBuffer {
public:
    static constexpr size_t kKeptBytes = 1u << 20;

    // Room for a call's bytes, valid while the lease lives. Bytes are not cleared.
    class Lease {
    public:
        ~Lease();
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;

        char* data() const { return buffer_.bytes_.get(); }

    private:
        friend class ScratchBuffer;
        explicit Lease(ScratchBuffer& buffer) : buffer_(buffer) {}
        ScratchBuffer& buffer_;
    };

    // At least size bytes; one lease at a time.
    Lease borrow(size_t size);

private:
    std::unique_ptr<char[]> bytes_;
    size_t size_ = 0;
};

}  // namespace base
