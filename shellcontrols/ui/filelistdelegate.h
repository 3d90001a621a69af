#pragma once

#include <QFont>
#include <QHash>
#include <QStaticText>
#include <QStyledItemDelegate>

namespace ShellControls {

// Paints the file list's cells from texts laid out once. Laying out a text (shaping it, finding
// its breaks, eliding it) was most of a repaint, done again for every cell at every page down
// and every thumbnail that arrived; here a text is laid out the first time it is shown at a
// width and kept. Selection, icon, alignment and focus are drawn as the styled delegate draws
// them; editing in place is the styled delegate's.
class FileListDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

    // The texts laid out and kept (tests).
    int keptTexts() const { return int(m_texts.size()); }

private:
    struct Key
    {
        QString text;
        int width = 0;
        Qt::TextElideMode elide = Qt::ElideRight;
        friend bool operator==(const Key &a, const Key &b)
        {
            return a.width == b.width && a.elide == b.elide && a.text == b.text;
        }
        friend size_t qHash(const Key &key, size_t seed = 0)
        {
            return qHashMulti(seed, key.text, key.width, int(key.elide));
        }
    };

    const QStaticText &laidOut(const QString &text, int width, Qt::TextElideMode elide,
                               const QFont &font) const;

    mutable QHash<Key, QStaticText> m_texts;
    mutable QFont m_font;
};

} // namespace ShellControls
