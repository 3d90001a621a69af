#pragma once

#include "colormemo/ui/memotext.h"
#include "tags/tagparser.h"

namespace Tags {

// A page's text handed out in windows, so that finding a tag reads only the text near it.
class PageWindows : public TextWindows
{
public:
    explicit PageWindows(const ColorMemo::MemoText &text) : m_text(text) {}
    qint64 length() const override { return m_text.length(); }
    QString window(qint64 start, qint64 count) const override
    {
        return m_text.textRange(ColorMemo::MemoPos(start), count);
    }

private:
    const ColorMemo::MemoText &m_text;
};

} // namespace Tags
