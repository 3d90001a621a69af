/*
 * Gives each TColorMemo a text interface for Qt's accessibility. install registers a factory once
 * per process, and the factory builds a MemoAccessible for each object whose class name is exactly
 * TColorMemo's. Selection, caret and text queries convert Qt's int offsets to the memo's positions
 * and back through memoText(). Geometry queries go through Scintilla byte positions: toByte turns
 * an offset into a byte, fromByte turns a byte back, and points move between global screen
 * coordinates and the viewport.
 */
#include "memoaccessible.h"

#include "colormemo/ui/colormemo.h"
#include "colormemo/ui/memotext.h"

#include <QFontMetrics>

namespace ColorMemo {

namespace {

using Sci = QsciScintillaBase;

// Only the exact class name matches, so a subclass of the memo gets nothing here; nullptr lets Qt
// ask the next factory.
QAccessibleInterface *memoFactory(const QString &className, QObject *object)
{
    // Asked for the most derived class first, so a memo never reaches QScintilla's factory.
    if (className == QLatin1String(TColorMemo::staticMetaObject.className())
        && object && object->isWidgetType())
        return new MemoAccessible(static_cast<TColorMemo *>(object));
    return nullptr;
}

} // namespace

MemoAccessible::MemoAccessible(TColorMemo *memo)
    : QAccessibleWidget(memo, QAccessible::EditableText)
{
}

void MemoAccessible::install()
{
    // The function-local static runs the lambda only on the first call, so repeated install calls
    // register the factory once.
    static const bool installed = [] {
        QAccessible::installFactory(memoFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

TColorMemo *MemoAccessible::memo() const
{
    return static_cast<TColorMemo *>(widget());
}

void *MemoAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

// Only selection index 0 exists; any other index, or an empty selection, reports 0..0.
void MemoAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    const MemoText &text = memo()->memoText();
    if (selectionIndex == 0 && text.selectionLength() > 0) {
        *startOffset = accessibleOffset(text.selectionStart());
        *endOffset = accessibleOffset(text.selectionStart() + text.selectionLength());
    }
}

int MemoAccessible::selectionCount() const
{
    return memo()->memoText().selectionLength() > 0 ? 1 : 0;
}

void MemoAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void MemoAccessible::removeSelection(int selectionIndex)
{
    // Setting the caret where it already is collapses the selection to zero length.
    if (selectionIndex == 0)
        setCursorPosition(cursorPosition());
}

void MemoAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    // The length is taken in qint64 so that endOffset - startOffset cannot overflow int.
    if (selectionIndex == 0)
        memo()->memoText().setSelection(MemoPos(startOffset), qint64(endOffset) - startOffset);
}

int MemoAccessible::cursorPosition() const
{
    return accessibleOffset(memo()->memoText().caretPosition());
}

void MemoAccessible::setCursorPosition(int position)
{
    memo()->memoText().setSelection(MemoPos(position), 0);
}

QString MemoAccessible::text(int startOffset, int endOffset) const
{
    return memo()->memoText().textRange(MemoPos(startOffset), qint64(endOffset) - startOffset);
}

int MemoAccessible::characterCount() const
{
    // The end position, clamped to int, is the character count.
    return accessibleOffset(memo()->memoText().end());
}

QRect MemoAccessible::characterRect(int offset) const
{
    TColorMemo *m = memo();
    const long byte = long(m->memoText().toByte(MemoPos(offset)).value);
    // Scintilla gives the byte's point in viewport coordinates; it is mapped to global below, and
    // the width is the character's advance in the widget's font.
    const int x = int(m->SendScintilla(Sci::SCI_POINTXFROMPOSITION, 0UL, byte));
    const int y = int(m->SendScintilla(Sci::SCI_POINTYFROMPOSITION, 0UL, byte));
    const int line = int(m->SendScintilla(Sci::SCI_LINEFROMPOSITION, byte));
    const int height = int(m->SendScintilla(Sci::SCI_TEXTHEIGHT, line));
    const int width = m->fontMetrics().horizontalAdvance(text(offset, offset + 1));
    return QRect(m->viewport()->mapToGlobal(QPoint(x, y)), QSize(width, height));
}

int MemoAccessible::offsetAtPoint(const QPoint &point) const
{
    TColorMemo *m = memo();
    const QPoint local = m->viewport()->mapFromGlobal(point);
    // SCI_POSITIONFROMPOINTCLOSE returns -1 when the point is not near text, and Qt gets -1 for
    // that.
    const long byte = m->SendScintilla(Sci::SCI_POSITIONFROMPOINTCLOSE, local.x(), local.y());
    return byte < 0 ? -1 : accessibleOffset(m->memoText().fromByte(BytePos(byte)));
}

void MemoAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    const MemoText &text = memo()->memoText();
    // SCI_SCROLLRANGE takes the secondary position first and the primary second, so the start of
    // the range is the one kept in view.
    memo()->SendScintilla(Sci::SCI_SCROLLRANGE, (unsigned long)text.toByte(MemoPos(endIndex)).value,
                          long(text.toByte(MemoPos(startIndex)).value));
}

QString MemoAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = offset;
    return QString();
}

} // namespace ColorMemo
