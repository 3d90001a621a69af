/*
 * Maps character positions in a Scintilla editor's text, where each code point is one character,
 * to and from Scintilla's UTF-8 byte positions, and reads and selects text in character terms.
 * Line starts come from Scintilla's UTF-32 line character index. Inside a line, toByte and
 * fromByte walk characters from the nearest checkpoint, and checkpoints grows a long line's
 * checkpoints lazily. textChanging runs from the notices before each insertion and deletion: it
 * shifts, erases or drops checkpoints and may leave a PendingChange. settlePendingChange finishes
 * that change once it is applied, at the next notice or when checkpointsCurrent is asked.
 * m_checkedLength, the byte length the checkpoints expect, lets both paths catch a change that
 * came without a notice.
 */
#include "memotext.h"

#include <Qsci/qsciscintillabase.h>

#include <QByteArray>

#include <algorithm>
#include <cstring>
#include <limits>

namespace ColorMemo {

namespace {

using Sci = QsciScintillaBase;

// A checkpoint this close to a change may have been counted with bytes the change alters: the
// walk over a character reads up to four bytes of UTF-8.
constexpr qint64 kChangeMargin = 4;
// A limit that checkpoints never reaches: checkpointBeforeChar passes it for bytes and
// checkpointBeforeByte for characters, so each grows by one measure only.
constexpr qint64 kNoLimit = std::numeric_limits<qint64>::max();

} // namespace

MemoText::MemoText(QsciScintillaBase *editor)
    : m_editor(editor)
{
    // With this index, SCI_INDEXPOSITIONFROMLINE and SCI_LINEFROMINDEXPOSITION answer in code
    // points; the destructor releases the same index.
    send(Sci::SCI_ALLOCATELINECHARACTERINDEX, Sci::SC_LINECHARACTERINDEX_UTF32);
    // The checkpoints of long lines follow the text through the notices before each change.
    send(Sci::SCI_SETMODEVENTMASK, send(Sci::SCI_GETMODEVENTMASK) | Sci::SC_MOD_BEFOREINSERT
                                       | Sci::SC_MOD_BEFOREDELETE);
    // The lambda captures this, so the destructor disconnects it; with the editor as context, the
    // connection also ends when the editor is destroyed.
    m_notices = QObject::connect(editor, &QsciScintillaBase::SCN_MODIFIED, editor,
                                 [this](int position, int type, const char *text, int length) {
                                     textChanging(position, type, text, length);
                                 });
    // The first notice compares the text's length against this to see whether anything changed
    // unannounced.
    m_checkedLength = send(Sci::SCI_GETLENGTH);
}

MemoText::~MemoText()
{
    // Disconnected first, so that no notice can reach textChanging during destruction.
    QObject::disconnect(m_notices);
    send(Sci::SCI_RELEASELINECHARACTERINDEX, Sci::SC_LINECHARACTERINDEX_UTF32);
}

long MemoText::send(unsigned int message, unsigned long wParam, long lParam) const
{
    return m_editor->SendScintilla(message, wParam, lParam);
}

// Runs while the text still holds its old bytes: position and length are in bytes, and the text
// argument is not read.
void MemoText::textChanging(int position, int modificationType, const char *, int length)
{
    const bool insert = modificationType & Sci::SC_MOD_BEFOREINSERT;
    // Any other modification type carries nothing for the checkpoints, and an empty change moves
    // nothing.
    if (!(insert || (modificationType & Sci::SC_MOD_BEFOREDELETE)) || length <= 0)
        return;
    // The change before this one is done now.
    const qint64 bytes = send(Sci::SCI_GETLENGTH);
    if (m_pending) {
        // The text has reached the length the previous change promised, so that change is applied
        // and can be settled; any other length means something unannounced happened, and no
        // checkpoint can be trusted.
        if (bytes == m_pending->lengthAfter) {
            settlePendingChange();
        } else {
            m_pending.reset();
            m_checkpoints.clear();
        }
    }
    if (bytes != m_checkedLength)
        m_checkpoints.clear();   // the text changed without a notice
    // The byte length once this change is done: 1000 bytes now and a 6-byte insertion give 1006,
    // and a 6-byte deletion gives 994.
    m_checkedLength = bytes + (insert ? length : -length);
    if (m_checkpoints.empty())
        return;

    const int line = int(send(Sci::SCI_LINEFROMPOSITION, position));
    // A change that makes or removes a line break moves the lines after it: their checkpoints
    // are made again when asked for. An insertion is looked at once it is done.
    if (!insert && nearLineBreak(position, position + length)) {
        // From line - 1 because the byte before the change may be the previous line's break; line
        // - 1 of -1 drops every line's checkpoints.
        dropCheckpointsFrom(line - 1);
        return;
    }
    PendingChange pending;
    pending.line = line;
    // checkpointsCurrent refuses the checkpoints until the text reaches this length.
    pending.lengthAfter = m_checkedLength;
    if (insert) {
        pending.insertedAt = position;
        pending.insertedLength = length;
    }
    const auto found = m_checkpoints.find(line);
    if (found != m_checkpoints.end()) {
        std::vector<Checkpoint> &points = found->second;
        const qint64 lineByte = send(Sci::SCI_POSITIONFROMLINE, line);
        const qint64 at = position - lineByte;
        // An insertion removes no bytes, so its changed range ends where it starts.
        const qint64 changedEnd = insert ? at : at + length;
        // Checkpoints well before the change stay, those well after it move with the text,
        // those around it go (the first one, the line's start, always stays).
        const auto kept = std::upper_bound(points.begin() + 1, points.end(), at - kChangeMargin,
                                           [](qint64 byte, const Checkpoint &point) {
                                               return byte < point.byte;
                                           });
        // Points in [kept, moved) lie within kChangeMargin bytes of the changed range and are
        // erased. Example: deleting 10 bytes at offset 1000 keeps points at 996 or earlier, erases
        // those from 997 to 1013, and moves points from 1014 on back by 10.
        const auto moved = std::lower_bound(kept, points.end(), changedEnd + kChangeMargin,
                                            [](const Checkpoint &point, qint64 byte) {
                                                return point.byte < byte;
                                            });
        // When nothing moves, the erased points are simply recreated on demand by checkpoints.
        if (moved != points.end()) {
            // kept never starts below index 1, so the anchor is at least the line's start point.
            const size_t anchor = size_t(kept - points.begin()) - 1;
            pending.anchor = anchor;
            // Counted in the old text; settlePendingChange counts the same span again once the
            // change is applied.
            pending.charsBefore = send(Sci::SCI_COUNTCHARACTERS,
                                       (unsigned long)(lineByte + points[anchor].byte),
                                       long(lineByte + moved->byte));
            // The bytes shift before the text changes. The stored offsets then describe the new
            // text, which is why checkpointsCurrent refuses them until the length matches.
            const qint64 shift = insert ? length : -length;
            for (auto point = moved; point != points.end(); ++point)
                point->byte += shift;
        }
        points.erase(kept, moved);
    }
    // Every insertion waits so that its bytes can be searched for line breaks once they exist; a
    // deletion waits only when moved points need recounting.
    if (insert || pending.anchor)
        m_pending = pending;
}

void MemoText::settlePendingChange() const
{
    // Copied and cleared first, so nothing called from here still sees the change as pending.
    const PendingChange pending = *m_pending;
    m_pending.reset();
    // Only insertions set insertedAt. Now that the inserted bytes are in the text, a break among
    // or beside them drops lines from line - 1, as textChanging does for deletions.
    if (pending.insertedAt >= 0
        && nearLineBreak(pending.insertedAt, pending.insertedAt + pending.insertedLength)) {
        dropCheckpointsFrom(pending.line - 1);
        return;
    }
    const auto found = m_checkpoints.find(pending.line);
    // Nothing to recount without an anchor, or when the line's points were dropped or no longer
    // reach past the anchor.
    if (!pending.anchor || found == m_checkpoints.end()
        || *pending.anchor + 1 >= found->second.size())
        return;
    std::vector<Checkpoint> &points = found->second;
    const size_t anchor = *pending.anchor;
    const qint64 lineByte = send(Sci::SCI_POSITIONFROMLINE, pending.line);
    const qint64 charsAfter = send(Sci::SCI_COUNTCHARACTERS,
                                   (unsigned long)(lineByte + points[anchor].byte),
                                   long(lineByte + points[anchor + 1].byte));
    // Example: anchor at character 0 and the first moved point at character 900 in the old text.
    // Inserting six bytes that hold three two-byte characters gives 903 over the same span, so
    // every later point gains 3.
    const qint64 shift = charsAfter - pending.charsBefore;
    for (size_t i = anchor + 1; i < points.size(); ++i)
        points[i].chars += shift;
}

bool MemoText::nearLineBreak(qint64 from, qint64 to) const
{
    // One byte past each end, clipped to the text: deleting x from CR x LF joins a CR and an LF
    // into one break, though neither of them is deleted.
    const qint64 start = qMax<qint64>(0, from - 1);
    const qint64 end = qMin<qint64>(send(Sci::SCI_GETLENGTH), to + 1);
    // An empty text leaves nothing to search.
    if (end <= start)
        return false;
    // A short range costs nothing to read: the text's gap moves at most across it.
    const auto *bytes = reinterpret_cast<const char *>(
        send(Sci::SCI_GETRANGEPOINTER, (unsigned long)start, long(end - start)));
    return std::memchr(bytes, '\r', size_t(end - start))
           || std::memchr(bytes, '\n', size_t(end - start));
}

void MemoText::dropCheckpointsFrom(int line) const
{
    // lower_bound finds the first line at or after line.
    m_checkpoints.erase(m_checkpoints.lower_bound(line), m_checkpoints.end());
}

bool MemoText::checkpointsCurrent() const
{
    const qint64 bytes = send(Sci::SCI_GETLENGTH);
    if (m_pending) {
        // A length other than lengthAfter means the pending change has not been applied yet.
        if (bytes != m_pending->lengthAfter)
            return false;
        settlePendingChange();
    }
    // A length other than the one the notices announced: asked from a notice, before the change
    // is made (or the text changed without notices, which the next notice clears up).
    return bytes == m_checkedLength;
}

const std::vector<MemoText::Checkpoint> *MemoText::checkpoints(int line, qint64 lineByte,
                                                               qint64 charLimit,
                                                               qint64 byteLimit) const
{
    // The line's length in bytes without its break; lines shorter than kLongLineBytes are walked
    // from their start.
    const qint64 lineEnd = send(Sci::SCI_GETLINEENDPOSITION, line) - lineByte;
    if (lineEnd < kLongLineBytes) {
        // A line that has become short loses any points it had.
        m_checkpoints.erase(line);
        return nullptr;
    }
    std::vector<Checkpoint> &points = m_checkpoints[line];
    // Every vector begins with the line's start {0, 0}, so the searches always find a point at or
    // before any offset.
    if (points.empty())
        points.push_back(Checkpoint());
    // Example: charLimit 600 yields points at characters 0, 256 and 512, then stops because 768
    // exceeds 600. With a byte limit, growth stops at the first point at or past it.
    while (points.back().chars + kCheckpointChars <= charLimit && points.back().byte < byteLimit) {
        const qint64 next = send(Sci::SCI_POSITIONRELATIVE,
                                 (unsigned long)(lineByte + points.back().byte),
                                 long(kCheckpointChars))
                            - lineByte;
        // POSITIONRELATIVE answers 0 past the document's end, which is never after the last point;
        // a value past lineEnd lies in the break or in a later line.
        if (next <= points.back().byte || next > lineEnd)
            break;   // the line ends within the span
        points.push_back(Checkpoint{next, points.back().chars + kCheckpointChars});
    }
    return &points;
}

MemoText::Checkpoint MemoText::checkpointBeforeChar(int line, qint64 lineByte,
                                                    qint64 chars) const
{
    // While the checkpoints are stale, the line's start serves, and the caller walks the whole
    // offset.
    if (!checkpointsCurrent())
        return Checkpoint();
    const std::vector<Checkpoint> *points = checkpoints(line, lineByte, chars, kNoLimit);
    if (!points)
        return Checkpoint();
    // The first point past chars is found; the one before it exists because the first point is {0,
    // 0}.
    const auto after = std::upper_bound(points->begin(), points->end(), chars,
                                        [](qint64 value, const Checkpoint &point) {
                                            return value < point.chars;
                                        });
    return *(after - 1);
}

MemoText::Checkpoint MemoText::checkpointBeforeByte(int line, qint64 lineByte,
                                                    qint64 byte) const
{
    if (!checkpointsCurrent())
        return Checkpoint();
    const std::vector<Checkpoint> *points = checkpoints(line, lineByte, kNoLimit, byte);
    if (!points)
        return Checkpoint();
    const auto after = std::upper_bound(points->begin(), points->end(), byte,
                                        [](qint64 value, const Checkpoint &point) {
                                            return value < point.byte;
                                        });
    return *(after - 1);
}

qint64 MemoText::length() const
{
    // The line character index holds the text's end as the start of the line after the last.
    return send(Sci::SCI_INDEXPOSITIONFROMLINE, lineCount(), Sci::SC_LINECHARACTERINDEX_UTF32);
}

QString MemoText::text() const
{
    // The byte length is passed explicitly, so a U+0000 inside the text does not end it.
    const qint64 bytes = send(Sci::SCI_GETLENGTH);
    const char *data = static_cast<const char *>(
        m_editor->SendScintillaPtrResult(Sci::SCI_GETCHARACTERPOINTER));
    return QString::fromUtf8(data, bytes);
}

QString MemoText::textRange(MemoPos startPos, qint64 count) const
{
    const qint64 total = length();
    const qint64 start = qBound<qint64>(0, startPos.value, total);
    // count is clipped to the text's length before the addition, so a count as large as qint64's
    // maximum cannot overflow. Example: total 10, start 4, count 100 gives end 10.
    const qint64 end = qBound<qint64>(start, start + qBound<qint64>(0, count, total), total);
    const qint64 from = toByte(MemoPos(start)).value;
    const qint64 to = toByte(MemoPos(end)).value;
    const char *data = reinterpret_cast<const char *>(
        send(Sci::SCI_GETRANGEPOINTER, from, to - from));
    return QString::fromUtf8(data, to - from);
}

int MemoText::lineCount() const
{
    return int(send(Sci::SCI_GETLINECOUNT));
}

MemoPos MemoText::lineStart(int line) const
{
    if (line < 0)
        return MemoPos(0);
    if (line >= lineCount())
        return end();
    return MemoPos(send(Sci::SCI_INDEXPOSITIONFROMLINE, line, Sci::SC_LINECHARACTERINDEX_UTF32));
}

qint64 MemoText::lineLength(int line) const
{
    if (line < 0 || line >= lineCount())
        return 0;
    // The characters up to the next line's start, less its line break (one byte a character).
    const qint64 chars = send(Sci::SCI_INDEXPOSITIONFROMLINE, line + 1,
                              Sci::SC_LINECHARACTERINDEX_UTF32)
                         - send(Sci::SCI_INDEXPOSITIONFROMLINE, line,
                                Sci::SC_LINECHARACTERINDEX_UTF32);
    // 2 bytes for CR LF and 1 for a lone CR or LF. Example: "ab" CR LF spans 4 characters, less 2
    // gives 2.
    const qint64 breakBytes = send(Sci::SCI_POSITIONFROMLINE, line + 1)
                              - send(Sci::SCI_GETLINEENDPOSITION, line);
    return chars - breakBytes;
}

QString MemoText::lineText(int line) const
{
    if (line < 0 || line >= lineCount())
        return QString();
    const qint64 startByte = send(Sci::SCI_POSITIONFROMLINE, line);
    const qint64 endByte = send(Sci::SCI_GETLINEENDPOSITION, line);
    const char *data = reinterpret_cast<const char *>(
        send(Sci::SCI_GETRANGEPOINTER, startByte, endByte - startByte));
    return QString::fromUtf8(data, endByte - startByte);
}

int MemoText::lineFromPosition(MemoPos memoPos) const
{
    if (memoPos.value <= 0)
        return 0;
    // Past the end is the last line; Scintilla's messages take a long.
    const qint64 pos = qMin(memoPos.value, length());
    return int(send(Sci::SCI_LINEFROMINDEXPOSITION, (unsigned long)pos,
                    Sci::SC_LINECHARACTERINDEX_UTF32));
}

BytePos MemoText::toByte(MemoPos memoPos) const
{
    if (memoPos.value <= 0)
        return BytePos(0);
    const qint64 endByte = send(Sci::SCI_GETLENGTH);
    if (memoPos.value >= length())
        return BytePos(endByte);
    const qint64 pos = memoPos.value;
    // The line's first character and first byte anchor the walk; offset is the number of
    // characters into the line.
    const int line = int(send(Sci::SCI_LINEFROMINDEXPOSITION, (unsigned long)pos,
                              Sci::SC_LINECHARACTERINDEX_UTF32));
    const qint64 lineChar = send(Sci::SCI_INDEXPOSITIONFROMLINE, line,
                                 Sci::SC_LINECHARACTERINDEX_UTF32);
    const qint64 lineByte = send(Sci::SCI_POSITIONFROMLINE, line);
    const qint64 offset = pos - lineChar;
    if (offset <= 0)
        return BytePos(lineByte);
    // Walk the rest from the nearest checkpoint; POSITIONRELATIVE answers 0 when it runs past
    // the end.
    const Checkpoint from = checkpointBeforeChar(line, lineByte, offset);
    // The offset lands exactly on a checkpoint, so no walk is needed.
    if (offset == from.chars)
        return BytePos(lineByte + from.byte);
    const qint64 byte = send(Sci::SCI_POSITIONRELATIVE, (unsigned long)(lineByte + from.byte),
                             long(offset - from.chars));
    return BytePos(byte > 0 ? byte : endByte);
}

MemoPos MemoText::fromByte(BytePos bytePos) const
{
    if (bytePos.value <= 0)
        return MemoPos(0);
    // Clipped so that LINEFROMPOSITION and COUNTCHARACTERS stay inside the text.
    const qint64 byte = qMin<qint64>(bytePos.value, send(Sci::SCI_GETLENGTH));
    const int line = int(send(Sci::SCI_LINEFROMPOSITION, byte));
    const qint64 lineChar = send(Sci::SCI_INDEXPOSITIONFROMLINE, line,
                                 Sci::SC_LINECHARACTERINDEX_UTF32);
    const qint64 lineByte = send(Sci::SCI_POSITIONFROMLINE, line);
    const Checkpoint from = checkpointBeforeByte(line, lineByte, byte - lineByte);
    // Example: a checkpoint at byte 700 with 512 characters, and 40 characters from it to byte,
    // gives lineChar + 552.
    return MemoPos(lineChar + from.chars
                   + send(Sci::SCI_COUNTCHARACTERS, (unsigned long)(lineByte + from.byte),
                          long(byte)));
}

MemoPos MemoText::selectionStart() const
{
    return fromByte(BytePos(send(Sci::SCI_GETSELECTIONSTART)));
}

qint64 MemoText::selectionLength() const
{
    // Each end is mapped separately, so the result counts characters, not bytes.
    return fromByte(BytePos(send(Sci::SCI_GETSELECTIONEND)))
           - fromByte(BytePos(send(Sci::SCI_GETSELECTIONSTART)));
}

QString MemoText::selectedText() const
{
    // The selection is already in bytes, so it is read without any mapping.
    const qint64 start = send(Sci::SCI_GETSELECTIONSTART);
    const qint64 end = send(Sci::SCI_GETSELECTIONEND);
    const char *data = reinterpret_cast<const char *>(
        send(Sci::SCI_GETRANGEPOINTER, start, end - start));
    return QString::fromUtf8(data, end - start);
}

void MemoText::setSelection(MemoPos startPos, qint64 length)
{
    const qint64 total = this->length();
    const qint64 start = qBound<qint64>(0, startPos.value, total);
    const qint64 end = qBound<qint64>(start, start + qBound<qint64>(0, length, total), total);
    // Example: in "a" CR LF "b", character 2 maps to byte 2, the LF, with the CR at byte 1, so the
    // start moves to 3, before b. endByte is kept at or after startByte.
    const qint64 startByte = outsideLineBreak(toByte(MemoPos(start)).value);
    const qint64 endByte = qMax(startByte, outsideLineBreak(toByte(MemoPos(end)).value));
    // SETSEL's second argument is the caret, so the caret ends at endByte.
    send(Sci::SCI_SETSEL, (unsigned long)startByte, long(endByte));
}

qint64 MemoText::outsideLineBreak(qint64 byte) const
{
    if (byte <= 0)
        return byte;
    const bool inBreak = send(Sci::SCI_GETCHARAT, (unsigned long)(byte - 1)) == '\r'
                         && send(Sci::SCI_GETCHARAT, (unsigned long)byte) == '\n';
    return inBreak ? byte + 1 : byte;
}

void MemoText::replaceSelection(const QString &text)
{
    // Through the target with an explicit length: SCI_REPLACESEL takes a C string and would
    // stop at a U+0000 that the text holds (a file read with a zero byte keeps it). One undo
    // step, the caret after the new text, as SCI_REPLACESEL does.
    const QByteArray bytes = text.toUtf8();
    send(Sci::SCI_BEGINUNDOACTION);
    // An empty selection gives an empty target at the caret, so the text is inserted there.
    send(Sci::SCI_TARGETFROMSELECTION);
    m_editor->SendScintilla(Sci::SCI_REPLACETARGET, (unsigned long)bytes.size(),
                            bytes.constData());
    // After the replacement, the target spans the new text, so its end is where the caret goes.
    const long end = send(Sci::SCI_GETTARGETEND);
    send(Sci::SCI_SETSEL, (unsigned long)end, end);
    send(Sci::SCI_ENDUNDOACTION);
    send(Sci::SCI_SCROLLCARET);
}

MemoPos MemoText::caretPosition() const
{
    return fromByte(BytePos(send(Sci::SCI_GETCURRENTPOS)));
}

} // namespace ColorMemo
