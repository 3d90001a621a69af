#pragma once

#include <QWidget>

class QStackedWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace Tags {

class IniFile;

// The tag panel of the side bar's "Tagi" sheet: the notebook TgNotebook1 with page 0 "Edycja"
// (the attribute grid's place) and page 1 "Wstawianie" (the tag list TgList), the two page
// switch buttons BtnEdycjaTaga and BtnWstawTaga above it, and below it, on page 1 only, the two
// buttons that insert the selected tag as a tag ("<>") or as a style definition ("{ }").
class TagListPanel : public QWidget
{
    Q_OBJECT
public:
    enum Page { EditPage = 0, InsertPage = 1 };

    explicit TagListPanel(QWidget *parent = nullptr);

    // Fills TgList from the tag definition file: one item per tag section, caption upper-cased,
    // status icon, group; sorted by caption. An empty or missing file gives an empty list.
    void fill(const IniFile &ini);

    QTreeWidget *tagList() const { return m_tagList; }
    // Page 0 widget, where the attribute grid goes.
    QWidget *editPage() const { return m_editPage; }
    int currentPage() const;
    void showPage(int page);
    // The caption of the selected item; empty when none is selected.
    QString selectedCaption() const;
    // The section name of the selected item; empty when none is selected.
    QString selectedSection() const;
    // The panel of the two insert buttons.
    QWidget *insertButtons() const { return m_insertButtons; }

    // The five status icons (standard, deprecated, not reported, Internet Explorer, Netscape).
    static QIcon statusIcon(int status);

Q_SIGNALS:
    // The selected item changed to a tag (caption upper-cased, section name as written).
    void tagSelected(const QString &caption, const QString &sectionName);
    // Double click or Enter on an item, or "<>" (insert as a tag); Shift+Enter or "{ }" (insert
    // as a style). The buttons ask only while an item is selected.
    void insertTagRequested(const QString &sectionName);
    void insertStyleRequested(const QString &sectionName);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pageButtonClicked();
    void pageChanged(int page);

    QToolButton *m_editButton = nullptr;
    QToolButton *m_insertButton = nullptr;
    QStackedWidget *m_notebook = nullptr;
    QWidget *m_editPage = nullptr;
    QTreeWidget *m_tagList = nullptr;
    QWidget *m_insertButtons = nullptr;
};

} // namespace Tags
