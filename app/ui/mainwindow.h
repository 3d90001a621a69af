#pragma once

#include <QHash>
#include <QMainWindow>
#include <QPointer>

#include <array>
#include <memory>

#include "app/mainsettings.h"
#include "platform/settingsstore.h"

class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QDockWidget;
class QLabel;
class QMenu;
class QProgressBar;
class QSplitter;
class QStackedWidget;
class QTabWidget;
class QToolBar;
class QToolButton;

namespace Converter {
class ConverterCommands;
}
namespace Editor {
class DocumentPages;
class EditCommands;
class FileCommands;
class Shell;
class StatusCommands;
}
namespace FilePanel {
class FilePanelCommands;
}
namespace Insertion {
class InsertionCommands;
}
namespace Platform {
class SetupOptions;
}
namespace Plugins {
class PluginCommands;
}
namespace Preview {
class PreviewCommands;
}
namespace Recovery {
class RecoveryCommands;
}
namespace Search {
class SearchCommands;
}
namespace Tags {
class IniFile;
class TagCommands;
}
namespace Setup {
class ShortcutCommands;
}

namespace App {

class FrameShell;
class TIntroDial;

// The editor's main window: a frame. It builds every area in the window's fixed order, makes
// the document pages and the shell, composes the command set of each feature into the menus
// and toolbars, applies the stored settings, and on closing writes them back.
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

    // The one door to the editor for features, plug-in requests and automation.
    Editor::Shell &shell();
    // Runs the action or button of that objectName, as a click on it would; false when no
    // control has the name or it is disabled (itself or through its menu).
    bool trigger(const QString &name);
    Platform::SettingsStore &settings() { return m_settings; }
    Platform::SetupOptions &options() { return m_options; }

    // Switches of the frame's areas (menu items and side-bar buttons share them).
    void Pasekprzyciskw1Click();
    void Pasekstatusu1Click();
    void Panelplik1Click();
    void ChkPPrzycClick();
    void PlikiWypadzbaru1Click();
    void ToolbarzPopupPopup();
    void SplitterMoved();
    void ShowAppHint(const QString &hint);
    // The application's idle handler: refreshes the status bar and lets the command sets
    // refresh their enabling, once each time the event queue empties.
    void Timer1Timer();

    // The desktop session is ending: runs the close sequence; true when the session may end
    // (the editor then asks to be restarted at the next login).
    bool endSessionRequested();

    bool toolbarAreaVisible() const { return m_toolbarAreaVisible; }
    QMenu *toolbarMenu() const { return m_toolbarzPopup; }
    // The widget that holds the insertion toolbar pages.
    QTabWidget *htmlPages() const { return m_nbHtml; }
    // The name of the button copied onto user button number (1…6); empty for none.
    QString userButtonName(int number) const { return m_userButtonNames.at(number - 1); }
    // The external browsers, as read at the start and written back at the close.
    QList<Viewer> viewers() const;
    // Copies an insertion button onto user button number (1…6), as "Gotowe!" of the dialog does.
    void copyToUserButton(QToolButton *source, int number);
    // Opens the dialog that moves an insertion button onto the user toolbar.
    void showCustomDial(QToolButton *source);
    // A colour button of the palette: the colour's name goes into the focused control in
    // place of its selection (into the current page after an undo snapshot).
    void ColorSpeed1Click(const QString &colourName);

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
    void composeCommandSets();
    void createTagPreviewBrowser();
    void restoreToolbars();
    void buildToolbarMenu();
    void hookIdle();
    void watchInsertionPages(QWidget *widget);
    void applyFirstSettings(const MainSettings &stored);
    void applyRemainingSettings(const MainSettings &stored);
    void applyEditorAppearance(const MainSettings &stored);
    void restoreFormStorage();
    void enableDocumentAreas(bool enabled);

    // Close steps.
    bool FormClose();
    bool saveToolbars();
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
    MainSettings m_loaded;
    bool m_shownOnce = false;
    bool m_closeAccepted = false;
    bool m_toolbarAreaVisible = true;
    QList<QWidget *> m_hiddenByToolbarArea;
    int m_sideWidth = 160;
    int m_treeHeight = 144;
    int m_previewHeight = 85;
    int m_descriptionHeight = 60;   // the tag description panel, kept by the form storage
    // Form storage values of components that do not exist yet are kept and written back.
    QHash<QString, QString> m_formValues;
    std::array<QString, 6> m_userButtonNames;
    int m_tagPreviewState = 0;   // 0: tag preview browser exists; 2: not available

    // What the frame composes.
    std::unique_ptr<Tags::IniFile> m_tagsIni;
    Editor::DocumentPages *m_pages = nullptr;
    FrameShell *m_shell = nullptr;
    Editor::FileCommands *m_fileCommands = nullptr;
    Editor::EditCommands *m_editCommands = nullptr;
    Converter::ConverterCommands *m_converterCommands = nullptr;
    Tags::TagCommands *m_tagCommands = nullptr;
    Insertion::InsertionCommands *m_insertionCommands = nullptr;
    Recovery::RecoveryCommands *m_recovery = nullptr;
    Plugins::PluginCommands *m_pluginCommands = nullptr;
    Search::SearchCommands *m_searchCommands = nullptr;
    Preview::PreviewCommands *m_previewCommands = nullptr;
    FilePanel::FilePanelCommands *m_filePanelCommands = nullptr; // the "Pliki" and "Projekty" sheets
    Editor::StatusCommands *m_statusCommands = nullptr;
    Setup::ShortcutCommands *m_shortcutCommands = nullptr;

    // Named areas.
    QMenu *m_menuPliki = nullptr;
    QMenu *m_menuEdycja = nullptr;
    QMenu *m_menuWstaw = nullptr;
    QMenu *m_menuHtml = nullptr;
    QMenu *m_menuOgonki = nullptr;
    QMenu *m_menuKonfiguracja = nullptr;
    QMenu *m_menuPomoc = nullptr;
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
    QWidget *m_tgPanelListy = nullptr;
    QWidget *m_tgPodOpisemTaga = nullptr;
    QWidget *m_tgPodBrowserem = nullptr;
    QComboBox *m_filtrPlikow = nullptr;
    QTabWidget *m_nbGl = nullptr;
    QWidget *m_shEdycja = nullptr;
    QWidget *m_pasekBoczny = nullptr;
    QHash<QString, QAbstractButton *> m_sideButtons;
    QLabel *m_statusPanels[4] = {};
    QProgressBar *m_progressBar = nullptr;
    QMenu *m_toolbarzPopup = nullptr;
    QWidget *m_tagPreviewBrowser = nullptr;
};

} // namespace App
