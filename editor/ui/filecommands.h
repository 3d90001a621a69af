#pragma once

#include "editor/documentfile.h"
#include "editor/ui/menuslots.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <optional>

class QAction;
class QPrinter;

namespace Editor {

class DocumentPages;
class Shell;
class TEditor;

// The file commands: new, new from a template, open, insert, save, save as, save all, save as
// template, print, close, close all, the recent files and the reopening at start. The file
// format lives in editor/documentfile.h; this asks, reports and moves pages.
class FileCommands : public QObject
{
    Q_OBJECT
public:
    FileCommands(Shell &shell, DocumentPages &pages, const MenuSlots &menuSlots,
                 QObject *parent = nullptr);

    // Opens a file into a page (reusing the single empty untitled page); the DocumentId of the
    // page that holds it, or 0 when nothing was opened. Every way of opening files comes here.
    // failure, when given, receives the text of the message shown about a missing or unreadable
    // file (it is left alone when the user declined a reload).
    qint32 OpenDocument(const QString &path, DocumentFile::EncodingChoice encodingChoice
                                             = DocumentFile::EncodingChoice::Automatic,
                        QString *failure = nullptr);
    // Puts a file's text into the current page in place of the selection.
    void InsertFile(const QString &path, DocumentFile::EncodingChoice encodingChoice);
    // True when the page was written (a failure is shown and leaves the page modified).
    bool SaveDocument(TEditor *page);
    bool SaveDocumentAs(TEditor *page);
    bool SaveDocumentTo(TEditor *page, const QString &path);
    // SaveDocumentTo without the message box: the message's text when the file could not be
    // written (the old file is then whole and the page unchanged).
    std::optional<QString> writeDocumentTo(TEditor *page, const QString &path);
    // False when the user cancelled (or a save failed); closed receives the page's file name.
    bool CloseDocument(TEditor *page, QStringList *closed);
    // Closes every page and records their files in "StartupFiles"; false when cancelled.
    bool CloseAllDocuments();
    // The files of the last close-all (when the setup asks for them), then those of the
    // command line; the first one opened takes the empty untitled page.
    void openStartupDocuments(const QStringList &commandLinePaths);
    // A new untitled page with the template's fields filled; null when the user cancelled a
    // field or the template could not be read (reported). For the templates dialog.
    TEditor *newDocumentFromTemplate(const QString &templatePath);
    // Prints the page's lines in the pages' font; false when the printer could not be used.
    bool printPage(TEditor *page, QPrinter &printer);
    QStringList recentFiles() const { return m_recentFiles; }
    // The template a new page starts from ("DefTemplate"); empty for an empty page.
    QString defaultTemplate() const { return m_defaultTemplate; }
    void setDefaultTemplate(const QString &path) { m_defaultTemplate = path; }
    // The templates dialog of "Nowy z &szablonu..."; the command stays disabled without it.
    void setTemplatesDialog(std::function<void()> show);
    // Where "Zapisz jako sza&blon..." writes and which names it takes: the templates' folder
    // (made and filled on its first use; empty when it cannot be made) and the test of a name.
    // Without them it writes into the program folders' "szablony" any name without "/".
    void setTemplateFolder(std::function<QString()> folder,
                           std::function<bool(const QString &)> validName);

    void PlikiNowy1Click();
    void PlikiSzablon1Click();
    void BtnPlikiNowyClick();
    void PlikiOtworz1Click();
    void PlikiWstaw1Click();
    void PlikiZapisz1Click();
    void PlikiZapiszjako1Click();
    void PlikiZapiszwszystkie1Click();
    void PlikiZJSzablon1Click();
    void PlikiDrukuj1Click();
    void PlikiZamknij1Click();
    void PlikiZamknijwszystkie1Click();

private:
    // Reads a file into a page; false after reporting a failure (the page is then unchanged).
    bool loadDocument(TEditor *page, const QString &path, DocumentFile::EncodingChoice choice,
                      QString *failure = nullptr);
    // The reader's failure in "Otwieranie: błąd"; answers the text shown.
    QString showReadError(const DocumentFile::ReadError &error);
    void addRecentFile(const QString &path);
    void setRecentFiles(const QStringList &paths);
    void updateEnabled(TEditor *page);
    void updateSave();

    Shell &m_shell;
    DocumentPages &m_pages;
    MenuSlots m_slots;
    QList<QAction *> m_documentActions;   // enabled while a page is open
    QStringList m_recentFiles;             // newest first, at most five
    QList<QAction *> m_recentActions;
    QAction *m_mruSepar = nullptr;
    QAction *m_plikiSzablon = nullptr;
    QAction *m_zapisz = nullptr;   // "&Zapisz": enabled while the current page is modified
    std::function<void()> m_templatesDialog;
    std::function<QString()> m_templateFolder;
    std::function<bool(const QString &)> m_validTemplateName;
    QString m_defaultTemplate;
    QString m_dialogFolder;                // where the last file dialog was left
};

} // namespace Editor
