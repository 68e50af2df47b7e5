#include <gtest/gtest.h>

#include <cstring>

#include "platform/base/ScratchBuffer.h"

using base::ScratchBuffer;

// Room up to the kept size stays with the buffer, bytes and all; larger room is
// given back when its lease ends.
TEST(ScratchBufferTest, KeepsItsRoomUpToTheKeptSize) {
    ScratchBuffer buffer;
    const char* kept = nullptr;
    {
        const ScratchBuffer::Lease lease = buffer.borrow(ScratchBuffer::kKeptBytes);
        std::memset(lease.data(), 'k', ScratchBuffer::kKeptBytes);
        kept = lease.data();
    }
    {
        const ScratchBuffer::Lease lease = buffer.borrow(16);
        EXPECT_EQ(lease.data(), kept);
        EXPECT_EQ(lease.data()[ScratchBuffer::kKeptBytes - 1], 'k');
    }
    {
        const ScratchBuffer::Lease lease = buffer.borrow(ScratchBuffer::kKeptBytes + 1);
        lease.data()[ScratchBuffer::kKeptBytes] = 'b';  // the room is all there
    }
    const ScratchBuffer::Lease lease = buffer.borrow(16);
    lease.data()[15] = 's';
    EXPECT_EQ(lease.data()[15], 's');
}
