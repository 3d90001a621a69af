#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QMainWindow>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>

#include "colormemo/colorrules.h"
#include "editor/mainsettings.h"
#include "platform/settingsstore.h"

class QAction;
class QPrinter;
class QButtonGroup;
class QComboBox;
class QLabel;
class QMenu;
class QProgressBar;
class QSplitter;
class QStackedWidget;
class QTabWidget;
class QToolBar;
class QToolButton;
class QDockWidget;
class QTabBar;
class QTemporaryDir;

namespace Platform {
class SetupOptions;
class TInputDialog;
}
namespace Services {
class TKonwerterDial;
}
namespace Tags {
class IniFile;
class TagListPanel;
}

namespace Editor {

class TEditor;
class TIntroDial;
class TMyNotebook;

// The editor's main window: builds every area in a fixed order, applies the stored settings,
// and on closing writes them back. It owns the shared state of the editor shell.
class TOknoGl : public QMainWindow
{
    Q_OBJECT
public:
    // arguments: the command line without the program name. splash may be null.
    TOknoGl(const QStringList &arguments, Platform::SetupOptions &options, TIntroDial *splash,
            QWidget *parent = nullptr);
    ~TOknoGl() override;

    bool IsIEAvailable() const;
    bool IsGeckoAvailable() const;

    Platform::SettingsStore &settings() { return m_settings; }
    Platform::SetupOptions &options() { return m_options; }
    QString helpFile() const { return m_helpFile; }

    // Shared state of the editor shell.
    int EditorScrollBars = 2;            // 2: vertical only, with word wrap; 3: both, no wrap
    QFont EditorFont;
    int EditorColor = int(0x80000005u);  // colour reference as stored
    QStringList TempFiles;
    QList<Viewer> Viewers;
    QString LastInsertOpen;
    QString LastInsertClose;
    QString DefaultTemplate;
    QStringList TagNames;
    // The tag definition file and the colour rules every new page copies.
    std::unique_ptr<Tags::IniFile> TagsIni;
    ColorMemo::TDrawRules DefaultColorRules;
    std::array<QString, 6> UserButtonNames;
    bool InsertMode = true;
    int TagPreviewState = 0;             // 0: tag preview browser exists; 2: not available

    // Commands (menu items and side-bar buttons share them).
    void KonfZawijanie1Click();
    void Pasekprzyciskw1Click();
    void Pasekstatusu1Click();
    void Panelplik1Click();
    void ChkPPrzycClick();
    // Applies the colouring switch and the colouring options to the rules.
    void ChkKolorClick();
    void PlikiWypadzbaru1Click();
    void ToolbarzPopupPopup();
    void SplitterMoved();
    void ShowAppHint(const QString &hint);
    // The application's idle handler: refreshes the status bar once each time the event queue
    // empties.
    void Timer1Timer();

    // The desktop session is ending: runs the close sequence; true when the session may end
    // (the editor then asks to be restarted at the next login).
    bool endSessionRequested();

    bool toolbarAreaVisible() const { return m_toolbarAreaVisible; }
    QMenu *toolbarMenu() const { return m_toolbarzPopup; }
    // Copies an insertion button onto user button number (1…6), as "Gotowe!" of the dialog does.
    void copyToUserButton(QToolButton *source, int number);
    // Document pages.
    TMyNotebook *notebook() const { return m_nbEdytora; }
    QTabBar *tabStrip() const { return m_zakladki; }
    // The page shown in the notebook, or null when no page is open.
    TEditor *CurrentEditor() const;
    // The current page; with no page open, reports "Żaden dokument nie jest otwarty w
    // edytorze!" and gives null (a guard for commands that should have been disabled).
    TEditor *requireCurrentEditor();
    // A new empty untitled page "bez nazwy", shown in the last tab.
    TEditor *NewPage();
    // Removes a page from the notebook and frees it.
    void ClosePage(TEditor *page);
    // Selects a tab as a click on it does.
    void selectTab(int index);
    void ZakladkiChange(int index);
    void NastClick();
    void PoprzClick();
    void NbEdytoraEmpty();
    void NbEdytoraNotEmpty();
    // Replaces the tab strip's tabs by the notebook's titles.
    void refreshTabs();
    void TakeUndoSnapshot(TEditor *page);
    bool CanUndo(TEditor *page) const;
    void UndoPage(TEditor *page);
    // Enables the edit commands as the current page allows (the idle update runs it).
    void updateEditCommands();
    // The text of the syntax hint for the tag under a page's caret; empty shows nothing. The
    // typing aids provide it.
    std::function<QString(TEditor *)> syntaxHintText;
    // The hint over a page: shown at the caret with the syntax hint when the hints switch is
    // down and nothing is selected, suppressed in every other case. True when it handled the
    // hint event.
    bool showPageHint(TEditor *page);
    // A colour button of the palette: the colour's name goes into the focused control in
    // place of its selection (into the current page after an undo snapshot).
    void ColorSpeed1Click(const QString &colourName);

    // File commands (filecommands.cpp). An encoding choice is the index of the open dialog's
    // "Kodowanie" box: 0 automatic, 1 Windows-1250, 2 ISO 8859-2, 3 UTF-8.
    // Opens a file into a page (reusing the single empty untitled page); the DocumentId of the
    // page that holds it, or 0 when nothing was opened. Every way of opening files comes here.
    qint32 OpenDocument(const QString &path, int encodingChoice = 0);
    // Puts a file's text into the current page in place of the selection.
    void InsertFile(const QString &path, int encodingChoice);
    // True when the page was written (a failure is shown and leaves the page modified).
    bool SaveDocument(TEditor *page);
    bool SaveDocumentAs(TEditor *page);
    bool SaveDocumentTo(TEditor *page, const QString &path);
    // False when the user cancelled (or a save failed); closed receives the page's file name.
    bool CloseDocument(TEditor *page, QStringList *closed);
    // Closes every page and records their files in "StartupFiles"; false when cancelled.
    bool CloseAllDocuments();
    // A new untitled page with the template's fields filled; null when the user cancelled a
    // field or the template could not be read (reported). For the templates dialog.
    TEditor *newDocumentFromTemplate(const QString &templatePath);
    // Prints the page's lines in its font; false when the printer could not be used.
    bool printPage(TEditor *page, QPrinter &printer);
    QStringList recentFiles() const { return m_recentFiles; }
    // The templates dialog of "Nowy z &szablonu..."; the command stays disabled without it.
    void setTemplatesDialog(std::function<void()> show);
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

    // Opens the dialog that moves an insertion button onto the user toolbar.
    void showCustomDial(QToolButton *source);

    // The character-set converter over the selection, the active page or every page.
    void Konwersja1Click();

    // The tag list: a tag was selected (labels, the one-line sample page, its preview).
    void TgListSelectItem(const QString &caption);
    // "Wstaw &znacznik...": the "Tagi" sheet with the tag list.
    void EPopWstZnaczClick();
    // A private 0700 folder for the temporary pages of untitled documents; removed at the end.
    QString temporaryFolder();
    // The widget that holds the insertion toolbar pages.
    QTabWidget *htmlPages() const { return m_nbHtml; }

Q_SIGNALS:
    void firstShown();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Construction steps.
    void splashStatus(const QString &text);
    void buildMenus();
    void buildToolbars();
    void buildCentralArea();
    void buildSideBar();
    void buildStatusBar();
    void buildPages();
    void buildEditCommands();
    void buildFileCommands();
    // A page with the main window's look and handlers, not yet in the notebook.
    TEditor *createPage();
    // Reads a file into a page; false after reporting a failure (the page is then unchanged).
    bool loadDocument(TEditor *page, const QString &path, int encodingChoice);
    void openStartupDocuments();
    void addRecentFile(const QString &path);
    void setRecentFiles(const QStringList &paths);
    Platform::TInputDialog *inputDialog();
    void buildServiceCommands();
    void buildTagPanel();
    void fillTagList();
    void applyPageAppearance(TEditor *page) const;
    void setDocumentCommandsEnabled(bool enabled);
    void createTagPreviewBrowser();
    void restoreToolbars();
    void buildToolbarMenu();
    void hookApplicationEvents();
    void applyFirstSettings(const MainSettings &stored);
    void applyRemainingSettings(const MainSettings &stored);
    void applyEditorAppearance(const MainSettings &stored);
    void restoreFormStorage();

    // Close steps.
    bool FormClose();
    bool saveToolbars();
    void deleteTempFiles();
    bool writeSettings();
    void saveFormStorage();

    void FormShow();
    void setToolbarAreaVisible(bool visible);
    void placeSideBar();
    void applySplitterSizes();
    void fitSplitter(QSplitter *splitter);
    void userButtonClicked(int number);
    QToolButton *speedButton(const QString &name) const;

    QStringList m_arguments;
    Platform::SetupOptions &m_options;
    QPointer<TIntroDial> m_splash;
    Platform::SettingsStore m_settings;
    QString m_helpFile;
    MainSettings m_loaded;
    bool m_shownOnce = false;
    bool m_closing = false;
    bool m_closeAccepted = false;
    bool m_wrapGuard = false;
    bool m_toolbarAreaVisible = true;
    QList<QWidget *> m_hiddenByToolbarArea;
    int m_sideWidth = 160;
    int m_treeHeight = 144;
    int m_previewHeight = 85;
    int m_descriptionHeight = 60;   // the tag description panel, kept by the form storage
    // Form storage values of components that do not exist yet are kept and written back.
    QHash<QString, QString> m_formValues;

    // Named areas.
    QMenu *m_menuPliki = nullptr;
    QMenu *m_menuEdycja = nullptr;
    QMenu *m_menuHtml = nullptr;
    QMenu *m_menuKonfiguracja = nullptr;
    QMenu *m_menuPomoc = nullptr;
    QMenu *m_menuOgonki = nullptr;
    // Made at its first use and kept: the encodings file is read once per run.
    Services::TKonwerterDial *m_konwerterDial = nullptr;
    Tags::TagListPanel *m_tagPanel = nullptr;
    QLabel *m_tagiZnacznik = nullptr;
    QLabel *m_tagiOpis = nullptr;
    std::unique_ptr<QTemporaryDir> m_temporaryDir;
    QAction *m_konfZawijanie = nullptr;
    QAction *m_pasekPrzyciskow = nullptr;
    QAction *m_panelPlikow = nullptr;
    QAction *m_pasekStatusu = nullptr;
    QAction *m_koniec = nullptr;
    QToolBar *m_tbarPliki = nullptr;
    QToolBar *m_tbarEdycja = nullptr;
    QToolBar *m_tbarRozne = nullptr;
    QToolBar *m_tbarUsera = nullptr;
    QToolBar *m_tbarDokl = nullptr;
    QToolBar *m_tbarKolory = nullptr;
    std::array<QToolButton *, 6> m_userButtons{};
    std::array<QPointer<QToolButton>, 6> m_userButtonSources{};
    QDockWidget *m_dockHtml = nullptr;
    QStackedWidget *m_dockHtmlPages = nullptr;
    QTabWidget *m_nbHtml = nullptr;
    QWidget *m_pnMiSieTb = nullptr;
    QToolButton *m_misieMsie = nullptr;
    QToolButton *m_misieNg = nullptr;
    QButtonGroup *m_engineGroup = nullptr;
    QDockWidget *m_dockInfo = nullptr;
    QLabel *m_opisDok = nullptr;
    QDockWidget *m_dockWyniki = nullptr;
    QSplitter *m_splitter1 = nullptr;
    QWidget *m_pnPodPanPlikow = nullptr;
    QTabWidget *m_nbUslug = nullptr;
    QSplitter *m_splitter2 = nullptr;
    QSplitter *m_splitter3 = nullptr;
    QWidget *m_plGorny = nullptr;
    QWidget *m_tgPodOpisemTaga = nullptr;
    QWidget *m_tgPodBrowserem = nullptr;
    QComboBox *m_filtrPlikow = nullptr;
    QTabWidget *m_nbGl = nullptr;
    TMyNotebook *m_nbEdytora = nullptr;
    QTabBar *m_zakladki = nullptr;
    QMenu *m_editorPopup = nullptr;
    QHash<QString, QAction *> m_editActions;
    QStringList m_recentFiles;             // newest first, at most five
    QList<QAction *> m_recentActions;
    QAction *m_mruSepar = nullptr;
    QAction *m_plikiSzablon = nullptr;
    std::function<void()> m_templatesDialog;
    QString m_dialogFolder;                // where the last file dialog was left
    Platform::TInputDialog *m_inputDialog = nullptr;
    bool m_clipboardHasText = false;
    QWidget *m_pasekBoczny = nullptr;
    QHash<QString, QToolButton *> m_sideButtons;
    QLabel *m_statusPanels[4] = {};
    QProgressBar *m_progressBar = nullptr;
    QMenu *m_toolbarzPopup = nullptr;
    QWidget *m_tagPreviewBrowser = nullptr;
};

} // namespace Editor
