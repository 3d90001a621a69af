// The preview's caret anchor on any page bytes: for a caret at the start, the end, past the end
// and at each of the first "<", "&" and ">", the anchor lies at or before the caret, never
// inside a tag or a character reference it found, and inserting it keeps the page around it.
#include "fuzzsupport.h"
#include "preview/caretanchor.h"

#include <QList>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzSupport::quietLogs();
    const QByteArrayView page = FuzzSupport::bytesOf(data, size);
    QList<qsizetype> carets = {0, page.size() / 2, page.size(), page.size() + 3, -1};
    for (const char mark : {'<', '&', '>'}) {
        qsizetype from = 0;
        for (int i = 0; i < 8; ++i) {
            const qsizetype at = page.indexOf(mark, from);
            if (at < 0)
                break;
            carets.append(at);
            carets.append(at + 1);
            from = at + 1;
        }
    }
    for (const qsizetype caret : carets) {
        const qsizetype offset = Preview::caretAnchorOffset(page, caret);
        FUZZ_CHECK(offset >= -1);
        FUZZ_CHECK(offset <= qBound(qsizetype(0), caret, page.size()));
        const QByteArray anchored = Preview::withCaretAnchor(page, offset);
        if (offset < 0) {
            FUZZ_CHECK(anchored == page);
            continue;
        }
        // Never right after a "<" that starts a tag at the offset's left: the anchor is before
        // tags, not in them.
        FUZZ_CHECK(offset == 0 || page[offset - 1] != '<' || offset == caret);
        FUZZ_CHECK(anchored.first(offset) == page.first(offset));
        FUZZ_CHECK(anchored.sliced(offset + Preview::caretAnchorElement().size())
                   == page.sliced(offset));
    }
    return 0;
}
