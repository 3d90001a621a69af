#pragma once

#include "preview/temporarypage.h"

#include "editor/ui/menuslots.h"
#include "editor/ui/shell.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

class QAbstractButton;
class QAction;
class QComboBox;
class QMenu;
class QTabWidget;
class QToolBar;
class QToolButton;

namespace Preview {

class PreviewView;

// The frame's areas of the preview, handed over as they are built.
struct PreviewSlots
{
    QTabWidget *nbGl = nullptr;           // NbGL: sheet 0 edits, sheet 1 previews
    QWidget *shPodglad = nullptr;         // the preview sheet
    QWidget *panel2 = nullptr;            // its caption, shown while no view exists
    QWidget *pnMiSieTb = nullptr;         // the browser toolbar with the Misie… buttons
    QToolBar *tbarKolory = nullptr;       // holds PnKolory and PnLocation (with Location)
    QAbstractButton *misieMsie = nullptr; // the engine buttons: one of them is down
    QAbstractButton *misieNg = nullptr;
    bool fullEngineAvailable = false;    // IsIEAvailable: the full engine may start
    bool lightViewAvailable = true;      // IsGeckoAvailable
    bool forcedFullEngine = false;       // "-msie" given: started even without a sandbox
    QWidget *tagPreviewHolder = nullptr; // TgPodBrowserem, under the attribute grid
};

// The preview commands: switching between editing and preview (F12, the sheet tabs, the
// engine buttons), the embedded views and their location bar and buttons, the default
// browser's preview (F11) and the outside browsers of the viewers menu.
class PreviewCommands : public QObject, public Editor::PreviewDisplay
{
    Q_OBJECT
public:
    PreviewCommands(Editor::Shell &shell, const Editor::MenuSlots &menuSlots,
                    const PreviewSlots &previewSlots, QObject *parent);
    ~PreviewCommands() override;

    // The views, made at the first preview; null before and for an engine that is missing.
    PreviewView *fullView() const { return m_fullView; }
    PreviewView *lightView() const { return m_lightView; }
    // The view of the engine whose button is down; null when none.
    PreviewView *selectedView() const;
    QMenu *viewersPopup() const { return m_viewersPopup; }
    // The tag preview browser: the full engine's view, or the light one when that is missing;
    // null without a holder or an engine.
    PreviewView *tagPreview() const { return m_tagView; }
    // Shows the tag list's sample page (Windows-1250) in the tag preview.
    void showTagSample(const QString &path);

    void refreshPreview() override;
    void showFileInPreview(const QString &path) override;

    void NbGLChange();
    void PrzeczEdycjaPodgld1Click();
    void HTMLPodglad1Click();
    void N91Click(QAction *entry);
    void WebBrowser1TitleChange(const QString &title);
    void NavigatePreview(const QUrl &address, bool keepScroll = false);
    void CreatePreviewBrowsers();

private:
    // Writes the current page's preview file beside it; the path (set also on failure).
    TemporaryPage writePreviewFile(Editor::TEditor *page, qsizetype anchorOffset = -1);
    void fillViewersPopup();
    void createTagPreview();
    void setPreviewAreas(bool preview);
    void LocationEnter();
    void updateEnabled(Editor::TEditor *page);
    // The caret of the page as a byte offset in its UTF-8 text.
    static qsizetype caretOffset(Editor::TEditor *page);

    Editor::Shell &m_shell;
    PreviewSlots m_slots;
    QComboBox *m_location = nullptr;
    QAction *m_locationAction = nullptr;
    QAction *m_coloursAction = nullptr;
    QAction *m_przeczEdycjaPodgld = nullptr; // F12
    QAction *m_htmlPodglad = nullptr;        // F11
    QToolButton *m_btnHtmlPodglad = nullptr;
    QToolButton *m_misieKursor = nullptr; // follow the caret
    QMenu *m_viewersPopup = nullptr;
    bool m_browsersCreated = false;
    PreviewView *m_fullView = nullptr;
    PreviewView *m_lightView = nullptr;
    PreviewView *m_tagView = nullptr;
    // What the preview showed last, so that a reload of the same document keeps its place.
    qint32 m_shownDocument = 0;
    qsizetype m_shownCaret = -1;
};

} // namespace Preview
