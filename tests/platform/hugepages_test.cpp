#include "platform/hugepages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

using namespace Platform;

namespace {

// Every size gives memory that can be written from its first byte to its last; the mapped
// ones start on a 2 MB boundary (trimmed from a longer mapping) and go back whole.
TEST(HugePageAllocator, AllocationsAreWholeAndAligned)
{
    const std::size_t block = HugePageBlock;
    const std::size_t sizes[] = {1, 4096, block - 1, block, block + 1, 3 * block + 12345};
    HugePageAllocator<unsigned char> allocator;
    for (std::size_t size : sizes) {
        SCOPED_TRACE(size);
        unsigned char *data = allocator.allocate(size);
        ASSERT_NE(data, nullptr);
        if (size >= block) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(data) % block, 0u);
        }
        std::memset(data, 0xA5, size);
        EXPECT_EQ(data[0], 0xA5);
        EXPECT_EQ(data[size - 1], 0xA5);
        allocator.deallocate(data, size);
    }
}

// A vector growing through both kinds of memory keeps its elements across each move.
TEST(HugePageAllocator, GrowingVectorKeepsItsElements)
{
    std::vector<std::uint64_t, HugePageAllocator<std::uint64_t>> values;
    const std::size_t count = 3 * HugePageBlock / sizeof(std::uint64_t) + 7;
    for (std::size_t i = 0; i < count; ++i)
        values.push_back(i * 2654435761u);
    for (std::size_t i = 0; i < count; i += 997)
        ASSERT_EQ(values[i], i * 2654435761u);
    EXPECT_EQ(values.back(), (count - 1) * 2654435761u);
}

// A size no mapping can hold is refused as any allocation is, not wrapped to a small one.
TEST(HugePageAllocator, ImpossibleSizeThrows)
{
    HugePageAllocator<std::uint64_t> allocator;
    EXPECT_THROW(static_cast<void>(allocator.allocate(std::size_t(-1) / 4)),
                 std::bad_array_new_length);
    HugePageAllocator<unsigned char> bytes;
    EXPECT_THROW(static_cast<void>(bytes.allocate(std::size_t(-1) - 100)), std::bad_alloc);
}

} // namespace
