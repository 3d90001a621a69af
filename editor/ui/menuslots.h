#pragma once

#include <QHash>
#include <QString>

class QAbstractButton;
class QAction;
class QComboBox;
class QMenu;
class QMenuBar;
class QTabWidget;
class QToolBar;
class QWidget;

namespace Editor {

// The places of the main window that command sets fill: menus, toolbar pages, the page
// pop-up, the side panel's sheets and the side bar's switches. The frame builds them in the
// window's fixed order and hands them over; a command set adds its own actions and buttons.
struct MenuSlots
{
    QMenu *pliki = nullptr;          // "&Pliki"
    QAction *koniec = nullptr;       // its "&Koniec": file commands go before it
    QMenu *edycja = nullptr;         // "&Edycja"
    QMenu *html = nullptr;           // "&HTML"
    QMenu *ogonki = nullptr;         // "&Ogonki"
    QMenu *konfiguracja = nullptr;   // "&Konfiguracja"
    QMenu *pomoc = nullptr;          // "Po&moc"
    QMenu *editorPopup = nullptr;    // the pages' pop-up menu
    QToolBar *tbarPliki = nullptr;
    QToolBar *tbarEdycja = nullptr;
    QToolBar *tbarRozne = nullptr;
    QTabWidget *sidePages = nullptr;           // NbUslug: "Pliki", "Projekty", "Tagi", …
    QWidget *tagListHolder = nullptr;          // TgPanelListy on the "Tagi" sheet
    QWidget *tagDescriptionHolder = nullptr;   // TgPodOpisemTaga
    QComboBox *fileFilter = nullptr;           // FiltrPlikow: the file filter set at start
    QWidget *colourPanel = nullptr;            // PnKolory: the colour buttons, in a row
    QHash<QString, QAbstractButton *> sideSwitches;   // the side bar's switches by name
};

} // namespace Editor
