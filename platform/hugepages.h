#pragma once

#include <QtGlobal>

// Big buffers that a 50 MB document passes through: fresh memory costs a page fault per 4 kB,
// and on virtual machines that costs more than the work done in it, so big buffers ask the
// kernel for transparent huge pages before they are first written.
namespace Platform {

// Buffers from this size on get the advice; smaller ones are left alone.
inline constexpr qsizetype HugePageAdviceMinimum = qsizetype(8) << 20;

// Advises the 2 MB-aligned interior of [data, data + size) to be backed by huge pages. A hint
// only: where the kernel does not allow them, nothing changes.
void adviseHugePages(char *data, qsizetype size);

} // namespace Platform
