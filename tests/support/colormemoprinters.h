#pragma once

#include "colormemo/colorrules.h"

#include <ostream>

// Failures show span descriptors and runs as {start..end colour order key}.
namespace ColorMemo {
inline void PrintTo(const TKeyDescr &d, std::ostream *os)
{
    *os << '{' << d.StartPos << ".." << d.EndPos << " 0x" << std::hex << d.Color << std::dec << " o"
        << int(d.Order) << (d.IsKey ? " key}" : "}");
}
} // namespace ColorMemo
