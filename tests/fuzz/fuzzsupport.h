#pragma once

#include <QByteArrayView>
#include <QString>

#include <cstddef>
#include <cstdint>

// What the fuzz targets share. Each target defines LLVMFuzzerTestOneInput: libFuzzer calls it
// with the inputs it makes, replaymain.cpp with the files of the target's seed corpus. A broken
// promise of the code under test aborts through FUZZ_CHECK, which both count as a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);

#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition))                                                                          \
            FuzzSupport::fail(#condition, __FILE__, __LINE__);                                     \
    } while (false)

namespace FuzzSupport {

[[noreturn]] void fail(const char *condition, const char *file, int line);

// Drops Qt's log output but for fatal messages: the readers warn about bad input, and a fuzzing
// run would print millions of those lines. Cheap to call before every input.
void quietLogs();

// Writes bytes to the file of that name in a private folder of the process (removed at exit),
// replacing it, and returns its path: for the readers that take a file rather than bytes.
QString writeScratchFile(const QString &name, QByteArrayView bytes);

// The input without a copy.
inline QByteArrayView bytesOf(const std::uint8_t *data, std::size_t size)
{
    return QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size));
}

} // namespace FuzzSupport
