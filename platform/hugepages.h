#pragma once

#include <QtGlobal>

#include <cstddef>
#include <new>

// Big buffers that a 50 MB document passes through: fresh memory costs a page fault per 4 kB,
// and on virtual machines that costs more than the work done in it, so big buffers ask the
// kernel for transparent huge pages before they are first written.
namespace Platform {

// Buffers from this size on get the advice; smaller ones are left alone.
inline constexpr qsizetype HugePageAdviceMinimum = qsizetype(8) << 20;

// Advises the 2 MB-aligned interior of [data, data + size) to be backed by huge pages. A hint
// only: where the kernel does not allow them, nothing changes.
void adviseHugePages(char *data, qsizetype size);

// Memory for a container that may grow to many megabytes (a list of a hundred thousand search
// hits): from HugePageBlock on, each allocation is mapped on its own, 2 MB-aligned and advised
// to huge pages, so that filling it costs a fault per 2 MB rather than per 4 kB; smaller ones
// come from the ordinary heap. The allocation is released to the system when freed.
inline constexpr std::size_t HugePageBlock = std::size_t(2) << 20;
void *allocateLarge(std::size_t bytes);
void releaseLarge(void *data, std::size_t bytes) noexcept;

template <typename T>
struct HugePageAllocator
{
    using value_type = T;

    HugePageAllocator() = default;
    template <typename U>
    HugePageAllocator(const HugePageAllocator<U> &) noexcept
    {
    }
    T *allocate(std::size_t n)
    {
        static_assert(alignof(T) <= alignof(std::max_align_t));
        if (n > std::size_t(-1) / sizeof(T))
            throw std::bad_array_new_length();
        return static_cast<T *>(allocateLarge(n * sizeof(T)));
    }
    void deallocate(T *data, std::size_t n) noexcept { releaseLarge(data, n * sizeof(T)); }
    friend bool operator==(const HugePageAllocator &, const HugePageAllocator &) { return true; }
};

} // namespace Platform
