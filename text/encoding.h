#pragma once

#include <cstdint>

namespace Text {

// The charset of a document's file. The numbers are the stored values of a page's encoding
// ("IsoEncoding"): 0 Windows-1250, 1 ISO 8859-2, 2 UTF-8.
enum class Charset : std::uint8_t { Windows1250 = 0, Iso8859_2 = 1, Utf8 = 2 };

// A document's encoding: its charset, and for UTF-8 whether the file starts with a byte-order
// mark (kept when the file is saved).
struct Encoding
{
    Charset charset = Charset::Windows1250;
    bool byteOrderMark = false;
    bool operator==(const Encoding &) const = default;
};

// The stored number of a charset, and the charset of a stored number (anything unknown reads
// as Windows-1250, as it always did).
constexpr int storedValue(Charset charset)
{
    return int(charset);
}
constexpr Charset charsetFromStored(int value)
{
    return value == 1 ? Charset::Iso8859_2 : value == 2 ? Charset::Utf8 : Charset::Windows1250;
}

} // namespace Text
