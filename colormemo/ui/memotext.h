#pragma once

#include "colormemo/memopos.h"

#include <QMetaObject>
#include <QString>

#include <map>
#include <optional>
#include <vector>

class QsciScintillaBase;

namespace ColorMemo {

// The page's text interface. Positions that leave a page are character indexes in its CR LF
// text: a line break counts as its two characters, a character is one code point. Scintilla
// addresses bytes of UTF-8; this class maps between the two, and no other class does that
// arithmetic. Lines are the text's lines, not the wrapped rows on screen.
// Cost: line starts and the text's length come from Scintilla's line character index
// (logarithmic in the line count); inside a line a position is found by walking its characters
// from the nearest checkpoint before it. Lines longer than kLongLineBytes (a minified page is
// one such line) keep checkpoints every kCheckpointChars characters, so no mapping walks more
// than about one span whatever the line's length. The checkpoints follow the text through
// Scintilla's notices before each insertion and deletion (the only notices a memo receives).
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
    // An end between the CR and the LF of a line break moves past the LF, so that nothing typed
    // or put there splits the break.
    void setSelection(MemoPos start, qint64 length);
    // Replaces the selection (or inserts at the caret); the caret ends after the new text.
    void replaceSelection(const QString &text);
    MemoPos caretPosition() const;

    // Characters between two checkpoints of a long line, and the bytes from which a line counts
    // as long.
    static constexpr qint64 kCheckpointChars = 256;
    static constexpr qint64 kLongLineBytes = 4096;

private:
    // A place in a long line: bytes and characters from the line's start. Sorted by both.
    struct Checkpoint
    {
        qint64 byte = 0;
        qint64 chars = 0;
    };
    // A change whose effect on the checkpoints is known only once it is done (the notice before
    // an insertion does not carry the text): settled at the next notice or the next question.
    struct PendingChange
    {
        int line = 0;
        std::optional<size_t> anchor;   // the last checkpoint before the change, when some moved
        qint64 charsBefore = 0;         // characters from the anchor to the first moved checkpoint
        qint64 lengthAfter = 0;         // the text's bytes once the change is done
        qint64 insertedAt = -1;         // the inserted bytes, to look for line breaks in them
        qint64 insertedLength = 0;
    };

    long send(unsigned int message, unsigned long wParam = 0, long lParam = 0) const;
    // A byte position between the CR and the LF of a line break moved past the LF.
    qint64 outsideLineBreak(qint64 byte) const;
    void textChanging(int position, int modificationType, const char *text, int length);
    // Brings the checkpoints up to the text; false while a change is under way (the question
    // comes from a notice before it), when positions are walked from the line's start.
    bool checkpointsCurrent() const;
    void settlePendingChange() const;
    // Whether the bytes [from, to) or the byte on either side of them is a CR or an LF.
    bool nearLineBreak(qint64 from, qint64 to) const;
    // Drops the checkpoints of a line and of every line after it.
    void dropCheckpointsFrom(int line) const;
    // The checkpoints of a long line, grown lazily up to a character (or byte) offset in it; null
    // for short lines.
    const std::vector<Checkpoint> *checkpoints(int line, qint64 lineByte, qint64 charLimit,
                                               qint64 byteLimit) const;
    // The nearest checkpoint at or before a character (or byte) offset of a line.
    Checkpoint checkpointBeforeChar(int line, qint64 lineByte, qint64 chars) const;
    Checkpoint checkpointBeforeByte(int line, qint64 lineByte, qint64 byte) const;

    QsciScintillaBase *m_editor;
    QMetaObject::Connection m_notices;
    mutable std::map<int, std::vector<Checkpoint>> m_checkpoints;   // by line
    mutable std::optional<PendingChange> m_pending;
    mutable qint64 m_checkedLength = 0;   // the text's bytes the checkpoints were last checked at
};

} // namespace ColorMemo
