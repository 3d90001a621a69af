#pragma once

#include "colormemo/colorrules.h"
#include "editor/ui/editorpage.h"

#include <QObject>

class QMenu;
class QTabBar;
class QWidget;

namespace Editor {

class TMyNotebook;

// The document pages of the editing sheet: the notebook NbEdytora with its tab strip Zakladki,
// the making of pages with the editor's look, colour rules and modes, switching and closing.
// It asks nothing and saves nothing; the file commands do that.
class DocumentPages : public QObject
{
    Q_OBJECT
public:
    // sheet: the editing sheet that holds the notebook and the tab strip. defaultCharset: of new
    // pages.
    DocumentPages(QWidget *sheet, Text::Charset defaultCharset, QObject *parent = nullptr);
    ~DocumentPages() override;

    TMyNotebook *notebook() const { return m_notebook; }
    QTabBar *tabStrip() const { return m_tabs; }

    TEditor *current() const;
    QList<TEditor *> pages() const;
    int indexOf(const TEditor *page) const;
    QString title(const TEditor *page) const;

    // A page with the editor's look and handlers, not yet in the notebook.
    TEditor *createPage();
    // Appends a page made by createPage under a title and shows it.
    void addPage(TEditor *page, const QString &title);
    // A new empty untitled page "bez nazwy", shown in the last tab.
    TEditor *newPage();
    // Removes a page from the notebook and frees it (no question: see the file commands).
    void removePage(TEditor *page);
    void setTitle(TEditor *page, const QString &title);
    // Selects a tab as a click on it does.
    void selectTab(int index);
    void showPage(TEditor *page);
    void showNext();
    void showPrevious();

    // The look, rules and modes every page takes.
    const PageAppearance &appearance() const { return m_appearance; }
    void setAppearance(const PageAppearance &appearance);
    void setScrollBars(int editorScrollBars);
    ColorMemo::TDrawRules &defaultColorRules() { return m_rules; }
    void setDefaultColorRules(const ColorMemo::TDrawRules &rules) { m_rules = rules; }
    bool insertMode() const { return m_insertMode; }
    void setInsertMode(bool insert);
    void setAutoIndent(bool indent);
    void setDefaultCharset(Text::Charset charset) { m_defaultCharset = charset; }
    // The pop-up menu of every page.
    QMenu *popupMenu() const { return m_popup; }

    // The information bar's text for the current page: "Edycja - " and its file, or that the
    // notebook is empty.
    QString caption() const;

Q_SIGNALS:
    void currentPageChanged(Editor::TEditor *page);
    void pagesChanged();
    void pageCreated(Editor::TEditor *page);
    void captionChanged(const QString &caption);
    void insertModeChanged(bool insert);

private:
    void refreshTabs();
    void tabChanged(int index);

    TMyNotebook *m_notebook = nullptr;
    QTabBar *m_tabs = nullptr;
    QMenu *m_popup = nullptr;
    ColorMemo::TDrawRules m_rules;
    PageAppearance m_appearance;
    Text::Charset m_defaultCharset;
    bool m_insertMode = true;
    bool m_autoIndent = false;
};

} // namespace Editor
