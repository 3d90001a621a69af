#pragma once

#include "editor/documentfile.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace Platform {
class SettingsStore;
class SetupOptions;
class TInputDialog;
}
namespace Tags {
class IniFile;
}

namespace Editor {

class TEditor;
struct PageAppearance;

// What taking up the tag at the caret came to.
enum class TagTakeUp : quint8 {
    NotFound,   // no tag around the caret; nothing was selected
    Shown,      // the tag is selected and described, the grid stays empty (closing or unknown)
    Loaded,     // the tag is selected and loaded into the attribute grid
};

// Editing the tag at the caret in the attribute grid; the tag commands provide it.
class TagEditing
{
public:
    virtual ~TagEditing() = default;
    // Finds the tag around the current page's caret (passing a ">" right before the caret when
    // goPast is set; the backward search never reaches below lowest), selects it and takes it
    // up.
    virtual TagTakeUp takeUpTagAtCaret(bool goPast, qint64 lowest) = 0;
    // Empties the grid, so that it writes nowhere until a tag is taken up again.
    virtual void clearTagGrid() = 0;
};

// The insertion primitives every feature inserts markup through; the insertion commands
// provide them. All work on the current page and do nothing without one.
class Insertion
{
public:
    virtual ~Insertion() = default;
    // Puts before and after around the selection (lower-cased by the setup option), the former
    // selection staying selected between them.
    virtual void wrap(const QString &before, const QString &after) = 0;
    // As wrap, for block-level elements on lines of their own.
    virtual void block(const QString &before, const QString &after) = 0;
    // Replaces the selection with the text as it is: no lower-casing, snapshot, take-up or
    // remembering.
    virtual void insertPlain(const QString &text) = 0;
    // While on (as at start), each primitive first takes an undo snapshot of the page and may
    // take up the inserted tag. Multi-step commands snapshot once, switch it off, run their
    // steps and switch it on again.
    virtual bool snapshotSwitch() const = 0;
    virtual void setSnapshotSwitch(bool on) = 0;
};

// The embedded preview; the preview commands provide it.
class PreviewDisplay
{
public:
    virtual ~PreviewDisplay() = default;
    // While the preview sheet is up, writes the current page's preview file again and shows it
    // (the attribute grid after it rewrote a tag).
    virtual void refreshPreview() = 0;
    // Switches to the preview sheet and shows the file there (the file panel's preview).
    virtual void showFileInPreview(const QString &path) = 0;
};

// The one door through which command sets, plug-in requests and automation reach the editor:
// its pages, opening and closing documents, the tag definitions, the settings and options, the
// private temporary folder and the dialogs' parent. The main window's frame implements it;
// features never see the window itself.
class Shell : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // The page shown in the notebook, or null when no page is open.
    virtual TEditor *currentPage() const = 0;
    // The open pages in tab order.
    virtual QList<TEditor *> pages() const = 0;
    // Shows the page as a click on its tab does.
    virtual void showPage(TEditor *page) = 0;
    // A new empty untitled page "bez nazwy", shown in the last tab.
    virtual TEditor *newPage() = 0;
    // The title of a page's tab.
    virtual void setPageTitle(TEditor *page, const QString &title) = 0;
    // Opens a file into a page (reusing the single empty untitled page); the DocumentId of the
    // page that holds it, or 0 when nothing was opened (a failure is reported).
    virtual qint32 openDocument(const QString &path, DocumentFile::EncodingChoice choice
                                                     = DocumentFile::EncodingChoice::Automatic)
        = 0;
    // Closes a page, asking first when it was modified; false when the user cancelled or the
    // save the user asked for failed.
    virtual bool closePage(TEditor *page) = 0;

    virtual Tags::IniFile &tagDefinitions() = 0;
    virtual Platform::SettingsStore &settings() = 0;
    virtual Platform::SetupOptions &options() = 0;
    // A private 0700 folder for the temporary pages of untitled documents, with a trailing "/";
    // empty when it cannot be made. Removed at the end.
    virtual QString temporaryFolder() = 0;
    // A temporary page written beside a document, removed when the editor closes.
    virtual void addTempFile(const QString &path) = 0;
    virtual QStringList tempFiles() const = 0;
    // The parent of every dialog and message box.
    virtual QWidget *dialogParent() = 0;
    // The long-lived prompt for one line of text.
    virtual Platform::TInputDialog &inputDialog() = 0;
    // The caption of the information bar (OpisDok).
    virtual void setDocumentCaption(const QString &text) = 0;
    // The text of the status bar's fourth panel (a long command's progress). The frame
    // overrides it; this default shows nothing.
    virtual void showStatusText(const QString &text) { Q_UNUSED(text); }

    // Opens a file as openDocument does; failure receives the text of the message shown about
    // a missing or unreadable file, and stays empty when nothing was opened without a failure
    // (the user declined a reload). The frame overrides it; this default tells no failure.
    virtual qint32 openDocumentReporting(const QString &path, QString *failure);
    // Writes a page to path (made absolute) without a dialog, a box or a question before
    // overwriting; the page and its tab take the new name. The message's text when the file
    // could not be written (the old file is then whole), else nothing. The frame overrides it;
    // this default writes nothing and says so.
    virtual std::optional<QString> saveDocumentTo(TEditor *page, const QString &path);
    // The main window's commands (actions and buttons of its menus, toolbars, toolbar pages and
    // side bar) are found under this widget; the frame's window. Null without one.
    virtual QWidget *commandWindow() { return nullptr; }

    // currentPage(); with no page open, reports "Żaden dokument nie jest otwarty w edytorze!"
    // and gives null (a guard for commands that should have been disabled).
    TEditor *requireCurrentPage();
    // The open page with that DocumentId, or null.
    TEditor *pageById(qint32 documentId) const;

    // The version text that the splash and the about box show.
    static QString versionText();

    // The folder selected in the file panel's folder tree; empty while none is selected (and
    // until the file panel registers its tree here).
    QString folderTreeSelection() const;
    void setFolderTreeSelection(std::function<QString()> selection)
    {
        m_folderTreeSelection = std::move(selection);
    }

    // The features behind tag editing and insertion register here when they are composed;
    // null until then (and in tests that compose without them).
    void setTagEditing(TagEditing *tagEditing) { m_tagEditing = tagEditing; }
    TagEditing *tagEditing() const { return m_tagEditing; }
    void setInsertion(Insertion *insertion) { m_insertion = insertion; }
    Insertion *insertion() const { return m_insertion; }

    // Preview and templates: the external browsers, the default template and pages made from
    // templates. The frame overrides these; the defaults hold nothing and make no page.
    // The external browsers (display name, program path) in stored order.
    virtual QList<std::pair<QString, QString>> viewers() const { return {}; }
    // The template a plain new page is filled from (a full path; empty: an empty page).
    virtual QString defaultTemplate() const { return QString(); }
    virtual void setDefaultTemplate(const QString &path) { Q_UNUSED(path); }
    // A new untitled page from the template with its fields filled and shown; null when the
    // user cancelled a field or the template could not be read (reported).
    virtual TEditor *newDocumentFromTemplate(const QString &path)
    {
        Q_UNUSED(path);
        return nullptr;
    }
    void setPreviewDisplay(PreviewDisplay *preview) { m_preview = preview; }
    PreviewDisplay *previewDisplay() const { return m_preview; }

    // Pictures inserted as IMG tags with their sizes ("Wstaw jako obrazek" of the file list);
    // the link commands register it. Does nothing until they do.
    void setPictureInsertion(std::function<void(const QStringList &)> insert)
    {
        m_pictureInsertion = std::move(insert);
    }
    void insertPictures(const QStringList &paths)
    {
        if (m_pictureInsertion)
            m_pictureInsertion(paths);
    }

    // Help topic number n in the help window (the index when it has no page of its own), for
    // any feature's "Pomoc"; the help commands register it. Does nothing until they do.
    void setHelpDisplay(std::function<void(int)> show) { m_helpDisplay = std::move(show); }
    void showHelpTopic(int topic)
    {
        if (m_helpDisplay)
            m_helpDisplay(topic);
    }

    // Setup: the look every page takes (editor font and colours), the external browsers handed
    // back by the setup dialog, and what follows the options after they changed (the colouring
    // switch, the charset of new pages). The frame overrides these; the defaults keep nothing.
    virtual PageAppearance pageAppearance() const;
    virtual void setPageAppearance(const PageAppearance &appearance);
    virtual void setViewers(const QList<std::pair<QString, QString>> &viewers)
    {
        Q_UNUSED(viewers);
    }
    virtual void applyOptions() {}

Q_SIGNALS:
    // The notebook shows another page; null when it became empty.
    void currentPageChanged(Editor::TEditor *page);
    // A page was added, removed or retitled.
    void pagesChanged();
    // A page was made, before it is shown: features attach their handlers to it here.
    void pageCreated(Editor::TEditor *page);
    // The event queue has emptied: commands refresh their enabling.
    void idle();
    // The list of external browsers was replaced.
    void viewersChanged();

private:
    TagEditing *m_tagEditing = nullptr;
    Insertion *m_insertion = nullptr;
    PreviewDisplay *m_preview = nullptr;
    std::function<QString()> m_folderTreeSelection;
    std::function<void(const QStringList &)> m_pictureInsertion;
    std::function<void(int)> m_helpDisplay;
};

} // namespace Editor
