#include "platform/base/ScratchBuffer.h"

namespace base {

ScratchBuffer::Lease::~Lease() {
    if (buffer_.size_ > kKeptBytes) {
        buffer_.bytes_.reset();
        buffer_.size_ = 0;
    }
}

ScratchBuffer::Lease ScratchBuffer::borrow(size_t size) {
    if (size > size_) {
        bytes_.reset();  // the old bytes need not be kept: free them before the new block
        bytes_ = std::make_unique_for_overwrite<char[]>(size);
        size_ = size;
    }
    return Lease(*this);
}

}  // namespace base
