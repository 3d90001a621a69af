#pragma once

#include <QColor>
#include <QDialog>
#include <QHash>

class QAbstractButton;
class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QStackedWidget;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace Editor {
class Shell;
}

namespace Setup {

// The captions of the toolbar pages, as section "HTMLPages" names them.
QStringList htmlPageCaptions(const QTabWidget &pages);

// "Ustawienia programu Kavo HTML": a view of the live setup options and of the sections
// "HTMLPages" and "Zamykanie", the editor's look and the external browsers. Showing fills the
// controls from them; "Gotowe!" puts them back, writes and applies them; "Anuluj" drops the
// edits (the next showing fills the controls afresh).
class TSetupDial : public QDialog
{
    Q_OBJECT
public:
    // htmlPages: the toolbar pages shown or hidden by "Zakładki HTML"; fileFilter: the file
    // filter of the file panel and the open dialog. Either may be null.
    TSetupDial(Editor::Shell &shell, QTabWidget *htmlPages, QComboBox *fileFilter,
               QWidget *parent = nullptr);

    void TreeView1Change(QTreeWidgetItem *item);
    void SpeedButton1Click(); // "Czcionkę..."
    void Panel1Click();       // "Kolor tła..."
    void SpeedButton3Click(); // "Modyfikuj..."
    void SpeedButton4Click(); // "Dodaj do listy..."
    void SpeedButton5Click(); // "Usuń z listy..."
    void Button1Click();      // "Gotowe!"
    void Button2Click();      // "Anuluj"

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildPages();
    QWidget *addPage(const QString &group, const QString &caption, const char *name);
    void FormShow();
    void fillOptionControls();
    void takeOptionControls();
    void setMemoColor(const QColor &paper);
    // The browser dialog for an entry (row -1: a new one); true when it was accepted.
    bool editViewer(int row, QString &name, QString &path);

    Editor::Shell &m_shell;
    QTabWidget *m_htmlPages;
    QComboBox *m_fileFilter;
    QTreeWidget *m_treeView1;
    QLabel *m_tytul;
    QStackedWidget *m_notebook;
    QPlainTextEdit *m_memo1 = nullptr;
    QColor m_memoPaper;
    QColor m_memoText;
    QListWidget *m_optTagsList = nullptr;
    QListWidget *m_tabList = nullptr;
    QListWidget *m_listBox1 = nullptr;
    QHash<QString, QWidget *> m_options; // the "_" controls by name
};

} // namespace Setup
