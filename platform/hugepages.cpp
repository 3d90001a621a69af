/*
 * On Linux, gets big buffers backed by 2 MB huge pages. adviseHugePages hints the aligned interior
 * of an existing buffer, and allocateLarge maps a block of HugePageBlock or more on its own.
 * releaseLarge must get the same byte count so that it unmaps the same rounded length; other
 * platforms use the ordinary heap.
 */
#include "platform/hugepages.h"

#include <new>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif

namespace Platform {

void adviseHugePages(char *data, qsizetype size)
{
#if defined(Q_OS_LINUX) && defined(MADV_HUGEPAGE)
    constexpr quintptr kHuge = quintptr(2) << 20;
    if (size < HugePageAdviceMinimum)
        return;
    // The start is rounded up and the end down: data at 0x1F0000 with 8 MB gives 0x200000 to
    // 0x800000.
    const quintptr begin = (quintptr(data) + kHuge - 1) & ~(kHuge - 1);
    const quintptr end = (quintptr(data) + quintptr(size)) & ~(kHuge - 1);
    if (end > begin)
        ::madvise(reinterpret_cast<void *>(begin), end - begin, MADV_HUGEPAGE);
#else
    Q_UNUSED(data);
    Q_UNUSED(size);
#endif
}

#if defined(Q_OS_LINUX) && defined(MADV_HUGEPAGE)
namespace {
std::size_t mappedSize(std::size_t bytes)
{
    return (bytes + HugePageBlock - 1) & ~(HugePageBlock - 1);
}
} // namespace

void *allocateLarge(std::size_t bytes)
{
    if (bytes < HugePageBlock)
        return ::operator new(bytes);
    const std::size_t size = mappedSize(bytes);
    // Refuses a rounding that wrapped, or a size the extra alignment block would overflow.
    if (size < bytes || size > std::size_t(-1) - HugePageBlock)
        throw std::bad_alloc();
    // Mapped one block longer than needed, then trimmed to a 2 MB-aligned start.
    void *mapped = ::mmap(nullptr, size + HugePageBlock, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    const quintptr start = quintptr(mapped);
    const quintptr aligned = (start + HugePageBlock - 1) & ~quintptr(HugePageBlock - 1);
    // Trimming head and tail leaves exactly size bytes from aligned, which releaseLarge unmaps.
    if (aligned > start)
        ::munmap(mapped, aligned - start);
    const quintptr tail = aligned + size;
    const quintptr mappedEnd = start + size + HugePageBlock;
    if (mappedEnd > tail)
        ::munmap(reinterpret_cast<void *>(tail), mappedEnd - tail);
    ::madvise(reinterpret_cast<void *>(aligned), size, MADV_HUGEPAGE);
    return reinterpret_cast<void *>(aligned);
}

void releaseLarge(void *data, std::size_t bytes) noexcept
{
    if (!data)
        return;
    if (bytes < HugePageBlock)
        ::operator delete(data);
    else
        ::munmap(data, mappedSize(bytes));
}
#else
void *allocateLarge(std::size_t bytes)
{
    return ::operator new(bytes);
}

void releaseLarge(void *data, std::size_t) noexcept
{
    ::operator delete(data);
}
#endif

} // namespace Platform
