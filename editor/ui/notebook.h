#pragma once

#include <QStringList>
#include <QWidget>


namespace Editor {

class ShownPageLayout;

// The container of the document pages (NbEdytora): a list of (title, control) pairs in tab
// order, one shown at a time. It does not own the controls: removing a page does not free it.
class TMyNotebook : public QWidget
{
    Q_OBJECT
public:
    explicit TMyNotebook(QWidget *parent = nullptr);

    // Makes the notebook the control's parent, appends it and shows it; fires OnNotEmpty when
    // the count has become 1.
    void AddPage(const QString &title, QWidget *control);
    // Hides the current page and shows, enables and focuses the page at index (an index past
    // the last page means the first, a negative one the last). Nothing without pages.
    void ShowPage(int index);
    // Deletes the control's entry, shows the page that took its place (the first page when
    // the last one went) and fires OnEmpty when no page is left.
    void RemovePage(QWidget *control);
    bool IsEmpty() const { return m_pages.isEmpty(); }
    bool IsValidIndex(int index) const { return index >= 0 && index < m_pages.size(); }

    int CurrentIndex() const { return m_currentIndex; }
    int count() const { return int(m_pages.size()); }
    QWidget *page(int index) const;
    int indexOf(const QWidget *control) const;
    QString title(int index) const;
    void setTitle(int index, const QString &title);
    QStringList titles() const;

Q_SIGNALS:
    void OnEmpty();
    void OnNotEmpty();

private:
    struct Page
    {
        QString title;
        QWidget *control;
    };
    QList<Page> m_pages;
    int m_currentIndex = -1;
    ShownPageLayout *m_layout;
};

} // namespace Editor
