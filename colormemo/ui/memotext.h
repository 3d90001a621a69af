#pragma once

#include "colormemo/memopos.h"

#include <QString>

class QsciScintillaBase;

namespace ColorMemo {

// The page's text interface. Positions that leave a page are character indexes in its CR LF
// text: a line break counts as its two characters, a character is one code point. Scintilla
// addresses bytes of UTF-8; this class maps between the two through Scintilla's line character
// index (logarithmic in the line count, plus the length of one line), and no other class does
// that arithmetic. Lines are the text's lines, not the wrapped rows on screen.
class MemoText
{
public:
    explicit MemoText(QsciScintillaBase *editor);
    ~MemoText();
    MemoText(const MemoText &) = delete;
    MemoText &operator=(const MemoText &) = delete;

    // The number of characters; also the position after the last one.
    qint64 length() const;
    MemoPos end() const { return MemoPos(length()); }
    QString text() const;
    // Text of [start, start + count) in character indexes, clipped to the text.
    QString textRange(MemoPos start, qint64 count) const;

    int lineCount() const;
    // A line's text without its line break.
    QString lineText(int line) const;
    // Characters of a line without its line break.
    qint64 lineLength(int line) const;
    // Line holding a character index (the last line for positions at or past the end).
    int lineFromPosition(MemoPos pos) const;
    // Character index of a line's first character; the text's end for lines past the end.
    MemoPos lineStart(int line) const;

    BytePos toByte(MemoPos pos) const;
    MemoPos fromByte(BytePos byte) const;

    MemoPos selectionStart() const;
    qint64 selectionLength() const;
    QString selectedText() const;
    // Selects [start, start + length), clipped to the text; the caret ends at the selection's end.
    void setSelection(MemoPos start, qint64 length);
    // Replaces the selection (or inserts at the caret); the caret ends after the new text.
    void replaceSelection(const QString &text);
    MemoPos caretPosition() const;

private:
    long send(unsigned int message, unsigned long wParam = 0, long lParam = 0) const;

    QsciScintillaBase *m_editor;
};

} // namespace ColorMemo
