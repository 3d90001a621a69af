// Building the main window's areas: menus, toolbars, docks, the central splitters and page
// controls, the side bar and the status bar. Every component carries its name as objectName;
// later features fill these containers.
#include "mainwindow.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace App {

namespace {

// Sets the objectName from a Latin-1 name and returns the same pointer with its own type T. This
// lets a construction, its naming and the assignment to a typed member fit in one expression. The
// parent, and so the owner, is whatever the caller passed to new.
template<typename T>
T *named(T *object, const char *name)
{
    object->setObjectName(QString::fromLatin1(name));
    return object;
}

// A named plain widget. Without a parent it belongs to nobody until a container (addTab, a
// splitter, setWidget) reparents it.
QWidget *panel(const char *name, QWidget *parent = nullptr)
{
    auto *widget = named(new QWidget(parent), name);
    return widget;
}

// Hints are both tooltips and status tips: the status tip reaches the fourth status panel.
void setHint(QWidget *widget, const QString &hint)
{
    widget->setToolTip(hint);
    widget->setStatusTip(hint);
}

// The window owns the bar, which gets 16×16 icons and is appended to the top area. The order of
// calls is the order of the bars in a row, until addToolBarBreak starts a new row.
QToolBar *toolbar(QMainWindow *window, const char *name, const QString &caption)
{
    auto *bar = named(new QToolBar(caption, window), name);
    bar->setIconSize(QSize(16, 16));
    window->addToolBar(Qt::TopToolBarArea, bar);
    return bar;
}

} // namespace

// Creates and installs the menu bar; addMenu returns a QMenu*, which named passes back typed for
// the member. Only the m_menuPliki menu gets an action here. Edycja, Wstaw, HTML, Ogonki and Pomoc
// are created empty and kept in members, and the configuration menu gets its three toggles.
void TOknoGl::buildMenus()
{
    auto *bar = named(new QMenuBar(this), "MenuGl");
    setMenuBar(bar);

    m_menuPliki = named(bar->addMenu(QStringLiteral("&Pliki")), "Pliki1");
    m_koniec = named(new QAction(QStringLiteral("&Koniec"), this), "PlikiWypadzbaru1");
    m_koniec->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    m_koniec->setStatusTip(QStringLiteral("Zakończenie pracy z programem"));
    connect(m_koniec, &QAction::triggered, this, &TOknoGl::PlikiWypadzbaru1Click);
    m_menuPliki->addAction(m_koniec);

    m_menuEdycja = named(bar->addMenu(QStringLiteral("&Edycja")), "Edycja1");
    m_menuWstaw = named(bar->addMenu(QStringLiteral("&Wstaw")), "Wstaw1");
    m_menuHtml = named(bar->addMenu(QStringLiteral("&HTML")), "HTML1");
    m_menuOgonki = named(bar->addMenu(QStringLiteral("&Ogonki")), "Ogonki1");

    m_menuKonfiguracja = named(bar->addMenu(QStringLiteral("&Konfiguracja")), "Konfiguracja1");
    // Each call makes a checkable action, checked at the start, that calls a parameterless TOknoGl
    // member; the action joins m_menuKonfiguracja. That menu is assigned just above, so it must
    // exist before the first call.
    const auto toggle = [this](const char *name, const QString &caption, auto handler) {
        auto *action = named(new QAction(caption, this), name);
        action->setCheckable(true);
        action->setChecked(true);
        // The handlers invert the check mark themselves, as the menu's own toggling would.
        connect(action, &QAction::triggered, this, [this, action, handler] {
            // A checkable QAction flips its own mark before emitting triggered, and this line
            // flips it back. Example: the mark is on, a click turns it off, this restores it, then
            // the handler inverts it once. Without this line the mark would be flipped twice and
            // would stay where it was.
            action->setChecked(!action->isChecked());
            (this->*handler)();
        });
        m_menuKonfiguracja->addAction(action);
        return action;
    };
    // Word wrap, at the top, comes with the edit commands.
    m_pasekPrzyciskow = toggle("Pasekprzyciskw1", QStringLiteral("Pasek przy&cisków"),
                               &TOknoGl::Pasekprzyciskw1Click);
    m_panelPlikow = toggle("Panelplik1", QStringLiteral("Panel p&lików"),
                           &TOknoGl::Panelplik1Click);
    m_pasekStatusu = toggle("Pasekstatusu1", QStringLiteral("Pasek &statusu"),
                            &TOknoGl::Pasekstatusu1Click);

    // Menus appear in the order of addMenu, so this one ends up last on the bar.
    m_menuPomoc = named(bar->addMenu(QStringLiteral("Po&moc")), "Pomoc1");
}

// Builds the bars in their on-screen order: the first row of top toolbars and the HTML dock, a
// break, then the colour/location bar. After those come the information dock and the hidden
// results dock at the bottom.
void TOknoGl::buildToolbars()
{
    m_tbarPliki = toolbar(this, "TbarPliki", QStringLiteral("Pliki"));
    m_tbarEdycja = toolbar(this, "TbarEdycja", QStringLiteral("Edycja"));
    m_tbarRozne = toolbar(this, "TbarRozne", QStringLiteral("Różne"));
    m_tbarUsera = toolbar(this, "TbarUsera", QStringLiteral("Użytkownika"));
    // Six user buttons, numbered 1 to 6: objectName Btn1…Btn6, with "tag" property and text equal
    // to the number. m_userButtons is filled at indexes 0…5.
    for (int i = 0; i < 6; ++i) {
        auto *button = new QToolButton(m_tbarUsera);
        button->setObjectName(QStringLiteral("Btn%1").arg(i + 1));
        button->setProperty("tag", i + 1);
        button->setText(QString::number(i + 1));
        button->setAutoRaise(true);
        setHint(button, QStringLiteral("Przycisk użytkownika"));
        // i is captured by value, so each button reports its own number: the fourth button (i = 3)
        // calls userButtonClicked(4).
        connect(button, &QToolButton::clicked, this, [this, i] { userButtonClicked(i + 1); });
        m_tbarUsera->addWidget(button);
        m_userButtons[i] = button;
    }
    m_tbarDokl = toolbar(this, "TbarDokl", QStringLiteral("Doklejki"));

    // The tool window with the insertion toolbar pages; on the preview sheet it shows the
    // browser toolbar instead.
    m_dockHtml = named(new QDockWidget(QStringLiteral("Zakładki HTML/Nawigacja"), this),
                       "DockHTML");
    // The stacked widget holds two pages. The addWidget order below makes m_nbHtml index 0 and the
    // browser panel index 1, and the currentChanged handler in buildCentralArea relies on these
    // indexes.
    m_dockHtmlPages = named(new QStackedWidget(m_dockHtml), "PnZakladkiHTML");
    m_nbHtml = named(new QTabWidget(m_dockHtmlPages), "NbHTML");
    m_nbHtml->setAccessibleName(QStringLiteral("Zakładki HTML"));
    m_pnMiSieTb = panel("PnMiSIETb", m_dockHtmlPages);
    auto *browserBar = new QHBoxLayout(m_pnMiSieTb);
    browserBar->setContentsMargins(2, 2, 2, 2);
    // Makes an auto-raised button with a tip and status tip and appends it to browserBar in call
    // order. The button is returned, but only the last two are kept in members.
    const auto browserButton = [this, browserBar](const char *name, const QString &text,
                                                  const QString &hint) {
        auto *button = named(new QToolButton(m_pnMiSieTb), name);
        button->setText(text);
        button->setAutoRaise(true);
        setHint(button, hint);
        browserBar->addWidget(button);
        return button;
    };
    browserButton("MisieBack", QStringLiteral("Wstecz"), QStringLiteral("Wstecz"));
    browserButton("MisieForw", QStringLiteral("Dalej"), QStringLiteral("Dalej"));
    browserButton("MisieStop", QStringLiteral("Zatrzymaj"), QStringLiteral("Zatrzymaj"));
    browserButton("MisieReload", QStringLiteral("Odśwież"), QStringLiteral("Odśwież"));
    browserButton("SpeedButton27", QStringLiteral("W3C"), QStringLiteral("W3C Org."));
    m_misieMsie = browserButton("MisieMSIE", QStringLiteral("IE"),
                                QStringLiteral("Podgląd w obiekcie MS Internet Explorera"));
    m_misieNg = browserButton("MisieNG", QStringLiteral("NG"),
                              QStringLiteral("Podgląd w obiekcie Netscape Gecko"));
    browserBar->addStretch();
    // QButtonGroup is exclusive by default, so checking one engine button unchecks the other.
    // Neither is checked at the start.
    m_engineGroup = new QButtonGroup(this);
    m_engineGroup->setObjectName(QStringLiteral("MisieGroup"));
    for (QToolButton *button : {m_misieMsie, m_misieNg}) {
        button->setCheckable(true);
        m_engineGroup->addButton(button);
    }
    m_dockHtmlPages->addWidget(m_nbHtml);
    m_dockHtmlPages->addWidget(m_pnMiSieTb);
    m_dockHtml->setWidget(m_dockHtmlPages);
    // The dock can be moved, floated and closed; the features are set explicitly.
    m_dockHtml->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable
                            | QDockWidget::DockWidgetClosable);
    addDockWidget(Qt::TopDockWidgetArea, m_dockHtml);

    // DockSubGl: the colour palette / location bar and the information bar.
    addToolBarBreak(Qt::TopToolBarArea);
    // Because of the toolbar break just before, this bar starts the second row of the top area.
    m_tbarKolory = toolbar(this, "TbarKolory", QStringLiteral("Kolory/Adres"));
    auto *colours = panel("PnKolory", m_tbarKolory);
    auto *coloursLayout = new QHBoxLayout(colours);
    coloursLayout->setContentsMargins(0, 0, 0, 0);
    coloursLayout->setSpacing(1);
    static const char *const colourNames[] = {"Black", "Gray",   "Silver",  "Teal",
                                              "Olive", "Green",  "Lime",    "Aqua",
                                              "Blue",  "Navy",   "Purple",  "Maroon",
                                              "Fuchsia", "Red",  "Yellow",  "White"};
    // The loop bound of 16 matches the sixteen entries of colourNames, and the objectNames run
    // ColorSpeed1…ColorSpeed16.
    for (int i = 0; i < 16; ++i) {
        auto *button = new QToolButton(colours);
        button->setObjectName(QStringLiteral("ColorSpeed%1").arg(i + 1));
        const QString name = QString::fromLatin1(colourNames[i]);
        // Each icon is a 14×14 pixmap filled with the colour QColor reads from the lowercased
        // name. The outline is drawn at 0,0,13,13 because a one-pixel pen rectangle covers width +
        // 1 pixels, so the frame lands on columns and rows 0 and 13.
        QPixmap swatch(14, 14);
        swatch.fill(QColor(name.toLower()));
        QPainter frame(&swatch);
        frame.setPen(Qt::darkGray);
        frame.drawRect(0, 0, 13, 13);
        button->setIcon(QIcon(swatch));
        button->setAutoRaise(true);
        // The focus stays where the colour name goes.
        button->setFocusPolicy(Qt::NoFocus);
        setHint(button, name);
        // name is captured by value, so each button passes its own colour name, for example "Red"
        // for the fourteenth.
        connect(button, &QToolButton::clicked, this, [this, name] { ColorSpeed1Click(name); });
        coloursLayout->addWidget(button);
    }
    m_tbarKolory->addWidget(colours);
    auto *location = panel("PnLocation", m_tbarKolory);
    auto *locationLayout = new QHBoxLayout(location);
    locationLayout->setContentsMargins(0, 0, 0, 0);
    auto *locationBox = named(new QComboBox(location), "Location");
    locationBox->setEditable(true);
    locationBox->setMinimumWidth(240);
    locationLayout->addWidget(locationBox);
    // A widget added to a toolbar is shown or hidden through the QAction that addWidget returns.
    // Hiding that action makes the location box start invisible while the colour swatches stay.
    m_tbarKolory->addWidget(location)->setVisible(false);

    m_dockInfo = named(new QDockWidget(QStringLiteral("Pasek informacyjny"), this), "TbarInfo");
    m_opisDok = named(new QLabel(m_dockInfo), "OpisDok");
    m_opisDok->setContentsMargins(4, 2, 4, 2);
    m_dockInfo->setWidget(m_opisDok);
    addDockWidget(Qt::TopDockWidgetArea, m_dockInfo);

    // DockDolny: the results window, hidden until a search fills it.
    m_dockWyniki = named(new QDockWidget(QStringLiteral("Wyniki"), this), "TbarWyniki");
    m_dockWyniki->setWidget(panel("PnWyniki", m_dockWyniki));
    addDockWidget(Qt::BottomDockWidgetArea, m_dockWyniki);
    // Hidden after it is added, so the dock has its place in the bottom area but does not show at
    // start.
    m_dockWyniki->hide();
}

// Builds the horizontal Splitter1: the side panel created first (pane 0) and the page control
// created second (pane 1). It then stores splitter positions in members and becomes the central
// widget.
void TOknoGl::buildCentralArea()
{
    m_splitter1 = named(new QSplitter(Qt::Horizontal, this), "Splitter1");
    // No pane of this splitter can be dragged down to nothing; the same holds for Splitter2 and
    // Splitter3.
    m_splitter1->setChildrenCollapsible(false);

    // Side panel with its four sheets.
    m_pnPodPanPlikow = panel("PnPodPanPlikow", m_splitter1);
    auto *sideLayout = new QVBoxLayout(m_pnPodPanPlikow);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    m_nbUslug = named(new QTabWidget(m_pnPodPanPlikow), "NbUslug");
    m_nbUslug->setAccessibleName(QStringLiteral("Panel boczny"));
    sideLayout->addWidget(m_nbUslug);

    // ShPliki has no parent here; addTab below reparents it into NbUslug.
    auto *shPliki = panel("ShPliki");
    setHint(shPliki, QStringLiteral("Otwieranie dokumentów i in."));
    auto *plikiLayout = new QVBoxLayout(shPliki);
    plikiLayout->setContentsMargins(0, 0, 0, 0);
    // Splitter2 splits the Pliki sheet into PlGorny (pane 0) and PlDolny (pane 1). The trailing
    // stretch keeps the filter combo at the top of the lower pane.
    m_splitter2 = named(new QSplitter(Qt::Vertical, shPliki), "Splitter2");
    m_splitter2->setChildrenCollapsible(false);
    m_plGorny = panel("PlGorny", m_splitter2);
    auto *lower = panel("PlDolny", m_splitter2);
    auto *lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    m_filtrPlikow = named(new QComboBox(lower), "FiltrPlikow");
    setHint(m_filtrPlikow, QStringLiteral("Rodzaje plików jakie bedą wyświetlane poniżej"));
    lowerLayout->addWidget(m_filtrPlikow);
    lowerLayout->addStretch();
    plikiLayout->addWidget(m_splitter2);
    m_nbUslug->addTab(shPliki, QStringLiteral("Pliki"));

    auto *shProjekty = panel("ShProjekty");
    setHint(shProjekty, QStringLiteral("Obsługa wielodokumentowych projektów"));
    m_nbUslug->addTab(shProjekty, QStringLiteral("Projekty"));

    auto *shTagi = panel("ShTagi");
    auto *tagiLayout = new QVBoxLayout(shTagi);
    tagiLayout->setContentsMargins(0, 0, 0, 0);
    // Splitter3 has three panes in creation order: the tag list (0), the description (1) and the
    // browser area (2).
    m_splitter3 = named(new QSplitter(Qt::Vertical, shTagi), "Splitter3");
    m_splitter3->setChildrenCollapsible(false);
    m_tgPanelListy = panel("TgPanelListy", m_splitter3);
    m_tgPodOpisemTaga = panel("TgPodOpisemTaga", m_splitter3);
    m_tgPodBrowserem = panel("TgPodBrowserem", m_splitter3);
    // The layout gets no variable; it is reached through layout() on the next line and by code
    // that later puts a browser into this pane.
    new QVBoxLayout(m_tgPodBrowserem);
    m_tgPodBrowserem->layout()->setContentsMargins(0, 0, 0, 0);
    tagiLayout->addWidget(m_splitter3);
    m_nbUslug->addTab(shTagi, QStringLiteral("Tagi"));

    m_nbUslug->addTab(panel("ShWstawki"), QStringLiteral("Wstawki"));

    // Page control with the editing and preview sheets, tabs in a column on the left.
    m_nbGl = named(new QTabWidget(m_splitter1), "NbGL");
    m_nbGl->setAccessibleName(QStringLiteral("Edycja i podgląd"));
    m_nbGl->setTabPosition(QTabWidget::West);
    m_shEdycja = panel("ShEdycja");
    auto *shPodglad = panel("ShPodglad");
    auto *podgladLayout = new QVBoxLayout(shPodglad);
    auto *panel2 = named(
        new QLabel(QStringLiteral("Podgląd (wymaga MSIE w wersji > 3.0 bądź Netscape Gecko)"),
                   shPodglad),
        "Panel2");
    panel2->setAlignment(Qt::AlignCenter);
    podgladLayout->addWidget(panel2);
    // Both tabs have empty text and show only an icon. Index 0 is the editing sheet and 1 the
    // preview, as the setTabToolTip and setAccessibleTabName calls assume.
    m_nbGl->addTab(m_shEdycja, QIcon(QStringLiteral(":/tagora/edycja.svg")),
                   QString());
    m_nbGl->setTabToolTip(0, QStringLiteral("Edycja"));
    // The tabs show icons only: screen readers read these names.
    m_nbGl->tabBar()->setAccessibleTabName(0, QStringLiteral("Edycja"));
    m_nbGl->addTab(shPodglad, QIcon(QStringLiteral(":/tagora/podglad.svg")),
                   QString());
    m_nbGl->setTabToolTip(1, QStringLiteral("Podgląd"));
    m_nbGl->tabBar()->setAccessibleTabName(1, QStringLiteral("Podgląd"));
    m_nbGl->setIconSize(QSize(30, 18));
    // Tab 1 (preview) shows the browser bar page of the dock; any other index, including -1 when
    // there is no tab, shows the HTML tabs. The connection is made after both tabs exist, so
    // adding them does not run it.
    connect(m_nbGl, &QTabWidget::currentChanged, this, [this](int index) {
        m_dockHtmlPages->setCurrentIndex(index == 1 ? 1 : 0);
    });

    // The fixed panels keep their sizes when the window changes size.
    m_splitter1->setStretchFactor(0, 0);
    m_splitter1->setStretchFactor(1, 1);
    m_splitter2->setStretchFactor(0, 0);
    m_splitter2->setStretchFactor(1, 1);
    m_splitter3->setStretchFactor(0, 1);
    m_splitter3->setStretchFactor(1, 0);
    m_splitter3->setStretchFactor(2, 0);

    // The width is recorded only while the side panel is visible, because a hidden pane reports
    // size 0 and would overwrite the remembered width. value() keeps the old value if the list has
    // no such index. SplitterMoved runs after every move.
    connect(m_splitter1, &QSplitter::splitterMoved, this, [this] {
        if (m_pnPodPanPlikow->isVisible())
            m_sideWidth = m_splitter1->sizes().value(0, m_sideWidth);
        SplitterMoved();
    });
    // Pane sizes are read by index: 0 of Splitter2, and 1 and 2 of Splitter3. A missing index
    // leaves the stored height as it was.
    connect(m_splitter2, &QSplitter::splitterMoved, this,
            [this] { m_treeHeight = m_splitter2->sizes().value(0, m_treeHeight); });
    connect(m_splitter3, &QSplitter::splitterMoved, this, [this] {
        m_descriptionHeight = m_splitter3->sizes().value(1, m_descriptionHeight);
        m_previewHeight = m_splitter3->sizes().value(2, m_previewHeight);
    });
    setCentralWidget(m_splitter1);
}

// The parent is m_nbGl, so buildCentralArea must run first. The bar is in no layout, so its size
// comes from adjustSize at the end and its position is set by other code.
void TOknoGl::buildSideBar()
{
    // The narrow bar of switches lies over the page control's tab column, below its tabs.
    m_pasekBoczny = panel("PasekBoczny", m_nbGl);
    auto *layout = new QVBoxLayout(m_pasekBoczny);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    // One row of the switches table: objectName, button text, hint in the "tip|status" form, and
    // whether the button starts checked.
    struct Switch
    {
        const char *name;
        const char *text;
        const char *hint;
        bool down;
    };
    static const Switch switches[] = {
        {"ChkZawijanie", "Zw", "Zawijanie wierszy", true},
        {"ChkHTMLHint", "Pd", "Podpowiedzi składni HTML", true},
        {"ChkWstawiacz", "Ws", "Wstawianie listy atrybutów po spacji", true},
        {"ChkZamykanie", "Zm", "Automatyczne zamykanie znaczników", true},
        {"ChkAuto", "Au",
         "Autointerpretacja wstawianego znacznika, czyli automatyczne \r\nładowanie go na "
         "zakładkę 'Tagi' zaraz po wstawieniu|Jeśli opcja ta jest zaznaczona, każdy znacznik "
         "zaraz po wstawieniu będzie gotowy do edycji na zakładce 'Tagi'.",
         true},
        {"ChkKolor", "Kl", "Kolorowanie składni", true},
        {"ChkPPrzyc", "Pp", "Ukryj paski przycisków i pasek statusu", false},
        {"ChkPPlik", "Pl", "Ukryj panel plików", false},
        {"ChkIndent", "Wc", "Automatyczne wcięcia", true},
    };
    // Each switch becomes a 26×22 checkable auto-raised button and is stored in m_sideButtons
    // under its objectName, where route finds it.
    for (const Switch &s : switches) {
        auto *button = named(new QToolButton(m_pasekBoczny), s.name);
        button->setText(QString::fromUtf8(s.text));
        button->setCheckable(true);
        button->setChecked(s.down);
        button->setAutoRaise(true);
        button->setFixedSize(26, 22);
        // A hint "tip|status" shows its first part over the button, the second in the status bar.
        const QString hint = QString::fromUtf8(s.hint);
        // section(0, 0) gives the text before the first '|' and section(-1) the text after the
        // last. A hint with no '|' is used whole for both. Example: for ChkAuto the tooltip is the
        // sentence before '|' and the status tip the one after it.
        button->setToolTip(hint.section(u'|', 0, 0));
        button->setStatusTip(hint.section(u'|', -1));
        layout->addWidget(button);
        m_sideButtons.insert(QString::fromLatin1(s.name), button);
    }
    // Buttons that run a command take their new state from the command, not from the click.
    const auto route = [this](const char *name, void (TOknoGl::*command)()) {
        QAbstractButton *button = m_sideButtons.value(QString::fromLatin1(name));
        connect(button, &QAbstractButton::clicked, this, command);
    };
    // Word wrap, colouring and indent belong to the edit commands, the hints and the typing
    // aids to the tag commands: each connects its own switches.
    route("ChkPPrzyc", &TOknoGl::ChkPPrzycClick);
    // The file-panel switch runs Panelplik1Click, the same member as the Panel plików menu action.
    route("ChkPPlik", &TOknoGl::Panelplik1Click);
    m_pasekBoczny->adjustSize();
}

// Builds four sunken status panels followed by a hidden progress bar. The first three have fixed
// widths; the fourth has only a minimum width and stretch 1, so it takes the leftover width.
void TOknoGl::buildStatusBar()
{
    auto *bar = named(new QStatusBar(this), "StatusBar");
    bar->setSizeGripEnabled(true);
    struct Panel
    {
        int width;
        Qt::Alignment alignment;
        const char *text;
    };
    static const Panel panels[] = {{50, Qt::AlignCenter, "0:0"},
                                   {50, Qt::AlignCenter, "Win"},
                                   {40, Qt::AlignCenter, "INS"},
                                   {50, Qt::AlignLeft | Qt::AlignVCenter, ""}};
    // The bound 4 matches the panels table and the m_statusPanels indexes 0…3.
    for (int i = 0; i < 4; ++i) {
        auto *label = new QLabel(QString::fromLatin1(panels[i].text), bar);
        label->setObjectName(QStringLiteral("StatusPanel%1").arg(i + 1));
        label->setAlignment(panels[i].alignment);
        label->setFrameShape(QFrame::StyledPanel);
        label->setFrameShadow(QFrame::Sunken);
        if (i < 3)
            label->setFixedWidth(panels[i].width);
        else
            label->setMinimumWidth(panels[i].width);
        bar->addWidget(label, i == 3 ? 1 : 0);
        m_statusPanels[i] = label;
    }
    // Runs 0…100 and is at most 160 wide; it starts hidden and is shown by other code.
    m_progressBar = named(new QProgressBar(bar), "ProgressBar1");
    m_progressBar->setRange(0, 100);
    m_progressBar->setMaximumWidth(160);
    m_progressBar->hide();
    // Permanent widgets sit at the right end, after the four panels.
    bar->addPermanentWidget(m_progressBar);
    setStatusBar(bar);
}

} // namespace App
