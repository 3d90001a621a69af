#pragma once

#include <QtGlobal>

#include <compare>
#include <ostream>

namespace ColorMemo {

// A character index in a page's text, the kind of position that leaves a page (selection,
// plug-in requests, automation, search results, validator findings): code points, a line
// break (CR LF) counting as its two characters.
struct MemoPos
{
    qint64 value = 0;

    constexpr MemoPos() = default;
    constexpr explicit MemoPos(qint64 position) : value(position) {}
    friend constexpr auto operator<=>(MemoPos, MemoPos) = default;
    friend constexpr MemoPos operator+(MemoPos pos, qint64 count) { return MemoPos(pos.value + count); }
    friend constexpr MemoPos operator-(MemoPos pos, qint64 count) { return MemoPos(pos.value - count); }
    // The number of characters from b to a.
    friend constexpr qint64 operator-(MemoPos a, MemoPos b) { return a.value - b.value; }
};

// A byte offset in Scintilla's UTF-8 copy of a page. Only the page's text interface turns one
// kind of position into the other.
struct BytePos
{
    qint64 value = 0;

    constexpr BytePos() = default;
    constexpr explicit BytePos(qint64 position) : value(position) {}
    friend constexpr auto operator<=>(BytePos, BytePos) = default;
};

inline void PrintTo(MemoPos pos, std::ostream *os)
{
    *os << "MemoPos(" << pos.value << ')';
}
inline void PrintTo(BytePos pos, std::ostream *os)
{
    *os << "BytePos(" << pos.value << ')';
}

} // namespace ColorMemo
