#include "memotext.h"

#include <Qsci/qsciscintillabase.h>

#include <QByteArray>

namespace ColorMemo {

namespace {
using Sci = QsciScintillaBase;
}

MemoText::MemoText(QsciScintillaBase *editor)
    : m_editor(editor)
{
    send(Sci::SCI_ALLOCATELINECHARACTERINDEX, Sci::SC_LINECHARACTERINDEX_UTF32);
}

MemoText::~MemoText()
{
    send(Sci::SCI_RELEASELINECHARACTERINDEX, Sci::SC_LINECHARACTERINDEX_UTF32);
}

long MemoText::send(unsigned int message, unsigned long wParam, long lParam) const
{
    return m_editor->SendScintilla(message, wParam, lParam);
}

qint64 MemoText::length() const
{
    const int lines = lineCount();
    const qint64 lastStart = send(Sci::SCI_INDEXPOSITIONFROMLINE, lines - 1,
                                  Sci::SC_LINECHARACTERINDEX_UTF32);
    const qint64 lastByte = send(Sci::SCI_POSITIONFROMLINE, lines - 1);
    const qint64 endByte = send(Sci::SCI_GETLENGTH);
    return lastStart + send(Sci::SCI_COUNTCHARACTERS, lastByte, endByte);
}

QString MemoText::text() const
{
    const qint64 bytes = send(Sci::SCI_GETLENGTH);
    const char *data = static_cast<const char *>(
        m_editor->SendScintillaPtrResult(Sci::SCI_GETCHARACTERPOINTER));
    return QString::fromUtf8(data, bytes);
}

QString MemoText::textRange(MemoPos startPos, qint64 count) const
{
    const qint64 total = length();
    const qint64 start = qBound<qint64>(0, startPos.value, total);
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
    const qint64 startByte = send(Sci::SCI_POSITIONFROMLINE, line);
    const qint64 endByte = send(Sci::SCI_GETLINEENDPOSITION, line);
    return send(Sci::SCI_COUNTCHARACTERS, startByte, endByte);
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
    const qint64 pos = memoPos.value;
    const int line = lineFromPosition(memoPos);
    const qint64 lineChar = send(Sci::SCI_INDEXPOSITIONFROMLINE, line,
                                 Sci::SC_LINECHARACTERINDEX_UTF32);
    const qint64 lineByte = send(Sci::SCI_POSITIONFROMLINE, line);
    const qint64 endByte = send(Sci::SCI_GETLENGTH);
    // Walk the rest within the line; POSITIONRELATIVE answers 0 when it runs past the end.
    const qint64 offset = pos - lineChar;
    if (offset <= 0)
        return BytePos(lineByte);
    if (offset > endByte - lineByte)
        return BytePos(endByte);   // past the end (a character is at least one byte)
    const qint64 byte = send(Sci::SCI_POSITIONRELATIVE, (unsigned long)lineByte, long(offset));
    return BytePos(byte > 0 ? byte : endByte);
}

MemoPos MemoText::fromByte(BytePos bytePos) const
{
    if (bytePos.value <= 0)
        return MemoPos(0);
    const qint64 byte = qMin<qint64>(bytePos.value, send(Sci::SCI_GETLENGTH));
    const int line = int(send(Sci::SCI_LINEFROMPOSITION, byte));
    const qint64 lineChar = send(Sci::SCI_INDEXPOSITIONFROMLINE, line,
                                 Sci::SC_LINECHARACTERINDEX_UTF32);
    const qint64 lineByte = send(Sci::SCI_POSITIONFROMLINE, line);
    return MemoPos(lineChar + send(Sci::SCI_COUNTCHARACTERS, lineByte, byte));
}

MemoPos MemoText::selectionStart() const
{
    return fromByte(BytePos(send(Sci::SCI_GETSELECTIONSTART)));
}

qint64 MemoText::selectionLength() const
{
    const qint64 start = send(Sci::SCI_GETSELECTIONSTART);
    const qint64 end = send(Sci::SCI_GETSELECTIONEND);
    return send(Sci::SCI_COUNTCHARACTERS, start, end);
}

QString MemoText::selectedText() const
{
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
    send(Sci::SCI_SETSEL, (unsigned long)toByte(MemoPos(start)).value,
         long(toByte(MemoPos(end)).value));
}

void MemoText::replaceSelection(const QString &text)
{
    // Through the target with an explicit length: SCI_REPLACESEL takes a C string and would
    // stop at a U+0000 that the text holds (a file read with a zero byte keeps it). One undo
    // step, the caret after the new text, as SCI_REPLACESEL does.
    const QByteArray bytes = text.toUtf8();
    send(Sci::SCI_BEGINUNDOACTION);
    send(Sci::SCI_TARGETFROMSELECTION);
    m_editor->SendScintilla(Sci::SCI_REPLACETARGET, (unsigned long)bytes.size(),
                            bytes.constData());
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
