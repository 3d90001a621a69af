#pragma once

#include "colormemo/memopos.h"

#include <QAccessibleWidget>

#include <limits>

namespace ColorMemo {

class TColorMemo;

// Qt's accessibility counts offsets in int: a position past its range (a page of more than
// 2^31 - 1 characters) is reported as the largest offset it can carry, never wrapped around.
inline int accessibleOffset(MemoPos pos)
{
    return int(qBound(qint64(0), pos.value, qint64(std::numeric_limits<int>::max())));
}

// What assistive technology sees of a memo: an editable text whose offsets are mapped through
// the page's text interface. It stands in for QScintilla's own accessible, which counts the
// characters from the start of the text on every caret move and so freezes a large page.
class MemoAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit MemoAccessible(TColorMemo *memo);

    void *interface_cast(QAccessible::InterfaceType type) override;

    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    using QAccessibleWidget::text;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

    // Installs the factory that gives every memo this accessible (once per process).
    static void install();

private:
    TColorMemo *memo() const;
};

} // namespace ColorMemo
