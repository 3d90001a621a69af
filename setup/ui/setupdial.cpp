/*
 * Builds the program's settings dialog: a category tree on the left whose leaves switch a stack of
 * pages on the right. buildPages makes each option control, names it with its option key and
 * registers it in m_options. fillOptionControls and takeOptionControls use that key to copy values
 * between the controls and the shell's SetupOptions. Each showing refills every control from the
 * shell and the settings store. "Gotowe!" writes the values back, saves and applies them, and
 * refreshes the file filter. "Anuluj" only closes the dialog, which leaves the shell untouched.
 */
#include "setupdial.h"

#include "preview/ui/viewersdial.h"
#include "setup/setupsections.h"

#include "editor/filelists.h"
#include "editor/ui/editorpage.h"
#include "editor/ui/shell.h"
#include "platform/settingsstore.h"
#include "platform/setupoptions.h"
#include "platform/ui/messagebox.h"
#include "tags/tagdefinitions.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWhatsThis>

namespace Setup {

namespace {

// The two roles share Qt::UserRole but are set on different items. kPageRole goes on tree leaves
// and holds a stack index. kPathRole goes on browser list entries and holds the program path.
constexpr int kPageRole = Qt::UserRole;
constexpr int kPathRole = Qt::UserRole;
// Longest text accepted by every line edit and editable combo made here.
constexpr int kMaxText = 255;

using Kind = Platform::SetupOptions::Kind;

// The short texts of What's This mode, one per option.
const std::pair<const char *, const char *> kWhatsThis[] = {
    {"_OgOtwEdyt", QT_TRANSLATE_NOOP("Setup::TSetupDial",
                                     "Przy starcie otwiera dokumenty, które były otwarte przy "
                                     "ostatnim zamknięciu wszystkich.")},
    {"_OgWstMale", QT_TRANSLATE_NOOP("Setup::TSetupDial",
                                     "Polecenia wstawiania piszą nazwy tagów małymi literami.")},
    {"_OgEdytMale",
     QT_TRANSLATE_NOOP("Setup::TSetupDial", "Tagi składane w tabeli atrybutów są pisane małymi "
                                            "literami.")},
    {"_OgPlikiMale", QT_TRANSLATE_NOOP("Setup::TSetupDial",
                                       "Ścieżki wstawianych plików są pisane małymi literami.")},
    {"_OgExt", QT_TRANSLATE_NOOP("Setup::TSetupDial",
                                 "Maski pierwszej pozycji filtru plików, rozdzielone średnikami.")},
    {"_KolAll", QT_TRANSLATE_NOOP("Setup::TSetupDial", "Wszystkie tagi jednym kolorem.")},
    {"_KolDiff",
     QT_TRANSLATE_NOOP("Setup::TSetupDial", "Każdy tag w kolorze podanym w pliku tags.ini.")},
    {"_KolQuotes", QT_TRANSLATE_NOOP("Setup::TSetupDial", "Koloruje teksty w cudzysłowach.")},
    {"_KolEntities",
     QT_TRANSLATE_NOOP("Setup::TSetupDial", "Koloruje znaki zapisane jako &nazwa;.")},
    {"_KolJScript", QT_TRANSLATE_NOOP("Setup::TSetupDial", "Koloruje słowa kluczowe JavaScriptu.")},
    {"_KolStyle", QT_TRANSLATE_NOOP("Setup::TSetupDial", "Koloruje arkusze stylów.")},
    {"_ZnDoctype",
     QT_TRANSLATE_NOOP("Setup::TSetupDial", "Deklaracja wstawiana na początku nowego dokumentu.")},
    {"_ZnP", QT_TRANSLATE_NOOP("Setup::TSetupDial",
                               "Polecenie akapitu wstawia także znacznik zamykający.")},
    {"_ZnLeft", QT_TRANSLATE_NOOP("Setup::TSetupDial", "Znacznik wyrównania do lewej.")},
    {"_ZnCenter", QT_TRANSLATE_NOOP("Setup::TSetupDial", "Znacznik wyśrodkowania.")},
    {"_ZnRight", QT_TRANSLATE_NOOP("Setup::TSetupDial", "Znacznik wyrównania do prawej.")},
    {"_InTabs", QT_TRANSLATE_NOOP("Setup::TSetupDial",
                                  "Tyle spacji zastępuje tabulator w otwieranych plikach.")},
    {"_InISO",
     QT_TRANSLATE_NOOP("Setup::TSetupDial", "Nowe dokumenty zapisywane w kodowaniu ISO 8859-2.")},
    {"_InWin",
     QT_TRANSLATE_NOOP("Setup::TSetupDial", "Nowe dokumenty zapisywane w kodowaniu Windows-1250.")},
    {"_PdUse", QT_TRANSLATE_NOOP("Setup::TSetupDial",
                                 "Pokazuje działanie edytowanego tagu pod tabelą atrybutów.")},
    {"_PdText",
     QT_TRANSLATE_NOOP("Setup::TSetupDial", "Tekst, na którym podgląd pokazuje edytowany tag.")},
};

// The returned box already has a vertical layout, so callers add controls through box->layout().
// The page must have a layout of its own, which addPage always gives it.
QGroupBox *group(const QString &title, QWidget *page)
{
    auto *box = new QGroupBox(title, page);
    new QVBoxLayout(box);
    page->layout()->addWidget(box);
    return box;
}

// A label naming its control; a list takes no name from its buddy, so it gets the text too.
QLabel *label(const QString &text, QWidget *parent, QWidget *buddy = nullptr)
{
    auto *l = new QLabel(text, parent);
    l->setWordWrap(true);
    if (buddy) {
        l->setBuddy(buddy);
        if (qobject_cast<QAbstractItemView *>(buddy))
            buddy->setAccessibleName(text);
    }
    return l;
}

QListWidget *checkList(const char *name, QWidget *parent)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    return list;
}

// Rebuilds the list from nothing. A caption with no entry in checked comes up ticked through
// value(i, true). For example, three captions with checked {false} give unticked, ticked, ticked.
void fillCheckList(QListWidget *list, const QStringList &captions, const QList<bool> &checked)
{
    list->clear();
    for (qsizetype i = 0; i < captions.size(); ++i) {
        auto *item = new QListWidgetItem(captions.at(i), list);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(checked.value(i, true) ? Qt::Checked : Qt::Unchecked);
    }
}

// Row order matches checksOf, so the two lists line up for writeChoices.
QStringList captionsOf(const QListWidget *list)
{
    QStringList captions;
    for (int i = 0; i < list->count(); ++i)
        captions.append(list->item(i)->text());
    return captions;
}

QList<bool> checksOf(const QListWidget *list)
{
    QList<bool> checks;
    for (int i = 0; i < list->count(); ++i)
        checks.append(list->item(i)->checkState() == Qt::Checked);
    return checks;
}

} // namespace

// count() includes tabs hidden with setTabVisible, so caption i always names tab i, whether it is
// visible or not.
QStringList htmlPageCaptions(const QTabWidget &pages)
{
    QStringList captions;
    for (int i = 0; i < pages.count(); ++i)
        captions.append(pages.tabText(i));
    return captions;
}

// The tree, the title and the stack are created in the initializer list because buildPages and
// addPage fill them from the body.
TSetupDial::TSetupDial(Editor::Shell &shell, QTabWidget *htmlPages, QComboBox *fileFilter,
                       QWidget *parent)
    : QDialog(parent), m_shell(shell), m_htmlPages(htmlPages), m_fileFilter(fileFilter),
      m_treeView1(new QTreeWidget(this)), m_tytul(new QLabel(this)),
      m_notebook(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("SetupDial"));
    setWindowTitle(tr("Ustawienia programu Kavo HTML"));
    // The title bar's "?" where the window manager draws one.
    setWindowFlag(Qt::WindowContextHelpButtonHint, true);

    m_treeView1->setObjectName(QStringLiteral("TreeView1"));
    m_treeView1->setHeaderHidden(true);
    m_treeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_treeView1->setAccessibleName(tr("Kategorie ustawień"));
    m_treeView1->setFixedWidth(200);
    m_tytul->setObjectName(QStringLiteral("Tytul"));
    QFont titleFont = m_tytul->font();
    titleFont.setBold(true);
    m_tytul->setFont(titleFont);
    m_notebook->setObjectName(QStringLiteral("Notebook1"));

    // Must run before the What's This loop and before the first tree selection below, since both
    // depend on the pages and on m_options.
    buildPages();
    m_treeView1->expandAll();

    auto *help = new QLabel(tr("Aby uzyskać pomoc, kliknij przycisk ze znakiem zapytania na "
                               "listwie tytułowej okienka, a następnie wybrany element."),
                            this);
    help->setWordWrap(true);
    auto *whatsThis = new QToolButton(this);
    whatsThis->setObjectName(QStringLiteral("BtnPomoc"));
    whatsThis->setText(QStringLiteral("?"));
    whatsThis->setToolTip(tr("Co to jest?"));
    whatsThis->setAccessibleName(tr("Co to jest?"));
    // After this click, the next click on a control shows the text that the kWhatsThis loop gave
    // it.
    connect(whatsThis, &QToolButton::clicked, this, [] { QWhatsThis::enterWhatsThisMode(); });
    auto *gotowe = new QPushButton(tr("Gotowe!"), this);
    gotowe->setObjectName(QStringLiteral("Button1"));
    gotowe->setDefault(true);
    connect(gotowe, &QPushButton::clicked, this, &TSetupDial::Button1Click);
    auto *anuluj = new QPushButton(tr("Anuluj"), this);
    anuluj->setObjectName(QStringLiteral("Button2"));
    connect(anuluj, &QPushButton::clicked, this, &TSetupDial::Button2Click);

    auto *right = new QVBoxLayout;
    right->addWidget(m_tytul);
    right->addWidget(m_notebook, 1);
    auto *top = new QHBoxLayout;
    top->addWidget(m_treeView1);
    top->addLayout(right, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(whatsThis);
    bottom->addWidget(help, 1);
    bottom->addWidget(gotowe);
    bottom->addWidget(anuluj);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(bottom);
    resize(640, 440);

    // Keys with no registered control are skipped. tr uses the class context "Setup::TSetupDial",
    // the same one QT_TRANSLATE_NOOP marked, so the translations are found.
    for (const auto &[name, text] : kWhatsThis) {
        if (QWidget *control = m_options.value(QString::fromLatin1(name)))
            control->setWhatsThis(tr(text));
    }
    // Connected before the first item is set so that the call below already runs TreeView1Change.
    // That moves the selection from the first category to its first page and sets the title.
    connect(m_treeView1, &QTreeWidget::currentItemChanged, this, &TSetupDial::TreeView1Change);
    m_treeView1->setCurrentItem(m_treeView1->topLevelItem(0));
}

// Looks for a top-level category whose text equals group and creates it if none matches. It then
// adds the page to the stack and hangs a leaf under the category, storing the stack index that
// addWidget returned. For example, the first call makes the category and leaf "Ogólne" with index
// 0. A later "Edytor" call reuses the "Edytor" node.
QWidget *TSetupDial::addPage(const QString &group, const QString &caption, const char *name)
{
    QTreeWidgetItem *parent = nullptr;
    for (int i = 0; i < m_treeView1->topLevelItemCount(); ++i) {
        if (m_treeView1->topLevelItem(i)->text(0) == group)
            parent = m_treeView1->topLevelItem(i);
    }
    if (!parent)
        parent = new QTreeWidgetItem(m_treeView1, QStringList{group});
    auto *page = new QWidget(m_notebook);
    page->setObjectName(QString::fromLatin1(name));
    new QVBoxLayout(page);
    auto *leaf = new QTreeWidgetItem(parent, QStringList{caption});
    leaf->setData(0, kPageRole, m_notebook->addWidget(page));
    return page;
}

// Each lambda creates a control named after its option key, adds it to the given box's layout and
// registers it in m_options. The fill and take loops look controls up by SetupOptions::names(), so
// a key written here is loaded and saved only if it matches one of those names.
void TSetupDial::buildPages()
{
    const auto check = [this](const char *name, const QString &text, QWidget *box) {
        auto *control = new QCheckBox(text, box);
        control->setObjectName(QString::fromLatin1(name));
        box->layout()->addWidget(control);
        m_options.insert(control->objectName(), control);
    };
    const auto radio = [this](const char *name, const QString &text, QWidget *box) {
        auto *control = new QRadioButton(text, box);
        control->setObjectName(QString::fromLatin1(name));
        box->layout()->addWidget(control);
        m_options.insert(control->objectName(), control);
    };
    const auto edit = [this](const char *name, const QString &caption, QWidget *box) {
        auto *control = new QLineEdit(box);
        control->setObjectName(QString::fromLatin1(name));
        control->setMaxLength(kMaxText);
        box->layout()->addWidget(label(caption, box, control));
        box->layout()->addWidget(control);
        m_options.insert(control->objectName(), control);
    };
    const auto combo
        = [this](const char *name, const QString &caption, const QStringList &items, QWidget *box) {
              auto *control = new QComboBox(box);
              control->setObjectName(QString::fromLatin1(name));
              // Editable with NoInsert: any typed text is accepted and read back through
              // currentText, but typing never adds entries to the list.
              control->setEditable(true);
              control->setInsertPolicy(QComboBox::NoInsert);
              control->addItems(items);
              control->lineEdit()->setMaxLength(kMaxText);
              box->layout()->addWidget(label(caption, box, control));
              box->layout()->addWidget(control);
              m_options.insert(control->objectName(), control);
          };
    const auto stretch
        = [](QWidget *page) { static_cast<QVBoxLayout *>(page->layout())->addStretch(1); };

    QWidget *page = addPage(tr("Ogólne"), tr("Ogólne"), "TsOgolne");
    check("_OgOtwEdyt", tr("Przy starcie otwórz pliki poprzednio edytowane"), page);
    check("_OgWstMale", tr("Wstawiaj tagi używając małych liter"), page);
    check("_OgEdytMale", tr("Edytuj tagi używając małych liter"), page);
    check("_OgPlikiMale", tr("Nazwy plików wstawiaj małymi literami"), page);
    edit("_OgExt", tr("Dokumenty WWW:"), group(tr("Rozszerzenia"), page));
    stretch(page);

    page = addPage(tr("Edytor"), tr("Wygląd"), "TsWyglad");
    QGroupBox *box = group(tr("Ustaw"), page);
    // A sample editor. Its font and background are what "Gotowe!" copies to every page, so it
    // holds the pending appearance until then.
    m_memo1 = new QPlainTextEdit(box);
    m_memo1->setObjectName(QStringLiteral("Memo1"));
    m_memo1->setAccessibleName(tr("Przykładowe okienko edycyjne"));
    m_memo1->setPlainText(tr("Tak będzie wyglądało okienko edycyjne, gdy przyciśniesz \n"
                             "'Gotowe!'."));
    box->layout()->addWidget(m_memo1);
    auto *buttons = new QHBoxLayout;
    auto *font = new QPushButton(tr("Czcionkę..."), box);
    font->setObjectName(QStringLiteral("SpeedButton1"));
    connect(font, &QPushButton::clicked, this, &TSetupDial::SpeedButton1Click);
    auto *colour = new QPushButton(tr("Kolor tła..."), box);
    colour->setObjectName(QStringLiteral("Panel1"));
    connect(colour, &QPushButton::clicked, this, &TSetupDial::Panel1Click);
    buttons->addWidget(font);
    buttons->addWidget(colour);
    static_cast<QVBoxLayout *>(box->layout())->addLayout(buttons);

    page = addPage(tr("Edytor"), tr("Kolorowanie tagów"), "TsKolorowanie");
    box = group(tr("Sposób"), page);
    radio("_KolAll", tr("Wszystkie znaczniki tym samym kolorem"), box);
    radio("_KolDiff", tr("Różne kolory, w zależności od znacznika"), box);
    box = group(tr("Dodatkowo pokoloruję"), page);
    check("_KolQuotes", tr("Zawartość \" cudzysłowów \""), box);
    check("_KolEntities", tr("Entity characters ( && ... ; )"), box);
    check("_KolJScript", tr("Słowa kluczowe JavaSkryptu"), box);
    check("_KolStyle", tr("Style"), box);
    page->layout()->addWidget(label(tr("Podpowiedź: aby zmienić kolory przypisane poszczególnym "
                                       "znacznikom, zajrzyj do pliku tags.ini ."),
                                    page));
    stretch(page);

    page = addPage(tr("Edytor"), tr("Inne (edytor)"), "TsInne");
    // Made by hand because none of the lambdas builds a spin box. It is registered in m_options
    // below under the same key.
    auto *tabs = new QSpinBox(page);
    tabs->setObjectName(QStringLiteral("_InTabs"));
    // The tab-width option is limited to 0 to 30 spaces.
    tabs->setRange(0, 30);
    m_options.insert(tabs->objectName(), tabs);
    auto *tabsRow = new QHBoxLayout;
    tabsRow->addWidget(label(tr("Zamieniaj tabulatory na"), page, tabs));
    tabsRow->addWidget(tabs);
    tabsRow->addWidget(label(tr("spacji."), page));
    tabsRow->addStretch(1);
    static_cast<QVBoxLayout *>(page->layout())->addLayout(tabsRow);
    box = group(tr("Kodowanie polskich liter"), page);
    radio("_InISO", tr("ISO 8859-2"), box);
    radio("_InWin", tr("Windows (CP 1250)"), box);
    stretch(page);

    page = addPage(tr("Wstawianie"), tr("Znaczniki"), "TsZnaczniki");
    combo("_ZnDoctype", tr("Jako deklarację używanej wersji języka wstawiaj"),
          Platform::SetupOptions::doctypeChoices(), group(tr("!Doctype"), page));
    check("_ZnP", tr("Zawsze wstawiaj koniec paragrafu (</P>)"), group(tr("Formatujące"), page));
    box = group(tr("Justowanie"), page);
    combo("_ZnLeft", tr("Do lewej:"),
          {QStringLiteral("<DIV ALIGN=\"Left\">"), QStringLiteral("<P ALIGN=\"Left\">")}, box);
    combo("_ZnCenter", tr("Centrowanie:"),
          {QStringLiteral("<DIV ALIGN=\"Center\">"), QStringLiteral("<P ALIGN=\"Center\">"),
           QStringLiteral("<CENTER>")},
          box);
    combo("_ZnRight", tr("Do prawej:"),
          {QStringLiteral("<DIV ALIGN=\"Right\">"), QStringLiteral("<P ALIGN=\"Right\">")}, box);
    stretch(page);

    page = addPage(tr("Wstawianie"), tr("Zamykanie tagów"), "TsZamykanie");
    // Left empty here. FormShow fills it on every showing from the tag definitions and the closing
    // section.
    m_optTagsList = checkList("OptTagsList", page);
    page->layout()->addWidget(
        label(tr("Zamykanie poniższych znaczników jest w HTML 4.0 opcjonalne, Twojej decyzji "
                 "więc pozostawiam wybór (poprzez 'zaptaszkowanie') tych, które Tagora będzie "
                 "zamykać:"),
              page, m_optTagsList));
    page->layout()->addWidget(m_optTagsList);
    page->layout()->addWidget(label(tr("UWAGA: wybór ten wpływa (na razie) jedynie na mechanizm "
                                       "automatycznego zamykania tagów."),
                                    page));

    page = addPage(tr("Zakładka 'Tagi'"), tr("Podgląd"), "TsPodglad");
    check("_PdUse", tr("Używaj podglądu działania edytowanego znacznika"), page);
    edit("_PdText", tr("Tekst wyświetlany w okienku podglądu:"), page);
    stretch(page);

    page = addPage(tr("Programy"), tr("Przeglądarki"), "TsPrzegladarki");
    m_listBox1 = new QListWidget(page);
    m_listBox1->setObjectName(QStringLiteral("ListBox1"));
    page->layout()->addWidget(label(tr("Lista zdefiniowanych przeglądarek"), page, m_listBox1));
    auto *row = new QHBoxLayout;
    row->addWidget(m_listBox1, 1);
    box = new QGroupBox(tr("Akcje"), page);
    new QVBoxLayout(box);
    // setAutoDefault(false) keeps Enter bound to the default "Gotowe!" button instead of whichever
    // of these buttons has the focus.
    const auto action = [box](const char *name, const QString &text) {
        auto *button = new QPushButton(text, box);
        button->setObjectName(QString::fromLatin1(name));
        button->setAutoDefault(false);
        box->layout()->addWidget(button);
        return button;
    };
    connect(action("SpeedButton3", tr("Modyfikuj...")), &QPushButton::clicked, this,
            &TSetupDial::SpeedButton3Click);
    connect(action("SpeedButton4", tr("Dodaj do listy...")), &QPushButton::clicked, this,
            &TSetupDial::SpeedButton4Click);
    connect(action("SpeedButton5", tr("Usuń z listy...")), &QPushButton::clicked, this,
            &TSetupDial::SpeedButton5Click);
    // A double-click edits the clicked entry, which is also the current one, through the same path
    // as "Modyfikuj...".
    connect(m_listBox1, &QListWidget::itemDoubleClicked, this, &TSetupDial::SpeedButton3Click);
    row->addWidget(box);
    static_cast<QVBoxLayout *>(page->layout())->addLayout(row);
    page->layout()->addWidget(
        label(tr("Tutaj definiuje się przeglądarki, które będą dostępne po naciśnięciu prawego "
                 "klawisza myszki na przycisku 'Podgląd'. Trzeba podać nazwę przeglądarki i "
                 "ścieżkę."),
              page));

    page = addPage(tr("Paski narzędziowe"), tr("Zakładki HTML"), "TsZakladki");
    // Filled in FormShow with one line per toolbar tab, in tab order, so the ticks map back to tab
    // indices in Button1Click.
    m_tabList = checkList("TabList", page);
    page->layout()->addWidget(
        label(tr("Zaznacz zakładki, które mają być widoczne:"), page, m_tabList));
    page->layout()->addWidget(m_tabList);
}

// A parent-less item is a category. Selecting its first child emits the signal again, and that
// second call, now with the leaf, switches the page.
void TSetupDial::TreeView1Change(QTreeWidgetItem *item)
{
    if (!item)
        return;
    if (!item->parent()) {
        // A category moves the selection on to its first page.
        if (item->childCount() > 0)
            m_treeView1->setCurrentItem(item->child(0));
        return;
    }
    // The leaf's stored stack index selects the page, and the leaf caption becomes the heading.
    m_notebook->setCurrentIndex(item->data(0, kPageRole).toInt());
    m_tytul->setText(item->text(0));
}

// FormShow runs before the base handler on every showing, so edits abandoned with "Anuluj" are
// replaced by the current values.
void TSetupDial::showEvent(QShowEvent *event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TSetupDial::FormShow()
{
    fillOptionControls();
    // The sample takes the pages' font and paper. The text colour is kept only to redraw the
    // sample, and "Gotowe!" never changes it.
    const Editor::PageAppearance look = m_shell.pageAppearance();
    m_memo1->setFont(look.font);
    m_memoText = look.fontColor;
    setMemoColor(look.paper);

    // Rebuilt from the shell's list. Each entry shows the name and carries the path under
    // kPathRole.
    m_listBox1->clear();
    for (const auto &[name, path] : m_shell.viewers()) {
        auto *item = new QListWidgetItem(name, m_listBox1);
        item->setData(kPathRole, path);
    }

    const Platform::SettingsStore &store = m_shell.settings();
    // Without a toolbar the list stays empty, and later a write is made with no captions.
    const QStringList pages = m_htmlPages ? htmlPageCaptions(*m_htmlPages) : QStringList();
    fillCheckList(m_tabList, pages, readChoices(store, HtmlPagesSection, pages));
    const QStringList tags = Tags::tagsWithOptionalEnd(m_shell.tagDefinitions());
    fillCheckList(m_optTagsList, tags, readChoices(store, Tags::ClosingSettingsSection, tags));
}

// Dispatches on the widget type. QAbstractButton covers both check boxes and radio buttons. An
// option name with no control yields null, which every qobject_cast rejects, so that name is
// skipped.
void TSetupDial::fillOptionControls()
{
    const Platform::SetupOptions &options = m_shell.options();
    for (const QString &name : Platform::SetupOptions::names()) {
        QWidget *control = m_options.value(name);
        if (auto *button = qobject_cast<QAbstractButton *>(control))
            button->setChecked(options.isChecked(name));
        else if (auto *line = qobject_cast<QLineEdit *>(control))
            line->setText(options.text(name));
        else if (auto *box = qobject_cast<QComboBox *>(control))
            box->setEditText(options.text(name));
        else if (auto *spin = qobject_cast<QSpinBox *>(control))
            spin->setValue(options.number(name));
    }
}

void TSetupDial::takeOptionControls()
{
    Platform::SetupOptions &options = m_shell.options();
    for (const QString &name : Platform::SetupOptions::names()) {
        QWidget *control = m_options.value(name);
        // The same type dispatch as fillOptionControls. A QSpinBox is not a QLineEdit, so spin
        // boxes reach their own branch.
        if (auto *button = qobject_cast<QAbstractButton *>(control)) {
            // A radio pair is set through its checked button only: setting the other one
            // unchecked would not check its partner.
            if (Platform::SetupOptions::kind(name) == Kind::Check || button->isChecked())
                options.setChecked(name, button->isChecked());
        } else if (auto *line = qobject_cast<QLineEdit *>(control)) {
            options.setText(name, line->text());
        } else if (auto *box = qobject_cast<QComboBox *>(control)) {
            // currentText gives the typed text of the editable combo, even when it matches no list
            // entry.
            options.setText(name, box->currentText());
        } else if (auto *spin = qobject_cast<QSpinBox *>(control)) {
            options.setNumber(name, spin->value());
        }
    }
}

// m_memoPaper is kept as the value "Gotowe!" saves and as the colour dialog's starting colour. The
// text colour is set again with it because the palette is replaced whole.
void TSetupDial::setMemoColor(const QColor &paper)
{
    m_memoPaper = paper;
    QPalette palette = m_memo1->palette();
    palette.setColor(QPalette::Base, paper);
    palette.setColor(QPalette::Text, m_memoText);
    m_memo1->setPalette(palette);
}

void TSetupDial::SpeedButton1Click()
{
    bool ok = false;
    // If the dialog is cancelled, ok stays false and the sample keeps its font. The pages change
    // only with "Gotowe!".
    const QFont font = QFontDialog::getFont(&ok, m_memo1->font(), this, tr("Czcionka"));
    if (ok)
        m_memo1->setFont(font);
}

void TSetupDial::Panel1Click()
{
    // A cancelled colour dialog returns an invalid colour, which leaves the background as it was.
    const QColor colour = QColorDialog::getColor(m_memoPaper, this, tr("Kolor tła"));
    if (colour.isValid())
        setMemoColor(colour);
}

// Collects the names of all other entries so the browser dialog knows which names are taken. A row
// of -1 matches no entry, so every name is passed. name and path are overwritten only when the
// dialog is accepted.
bool TSetupDial::editViewer(int row, QString &name, QString &path)
{
    Preview::TViewersDial dialog(this);
    QStringList others;
    for (int i = 0; i < m_listBox1->count(); ++i) {
        if (i != row)
            others.append(m_listBox1->item(i)->text());
    }
    dialog.setTakenNames(others);
    dialog.fill(name, path);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    name = dialog.name();
    path = dialog.path();
    return true;
}

void TSetupDial::SpeedButton3Click()
{
    QListWidgetItem *item = m_listBox1->currentItem();
    // With no current entry there is nothing to edit, so the only response is a beep.
    if (!item) {
        QApplication::beep();
        return;
    }
    QString name = item->text();
    QString path = item->data(kPathRole).toString();
    // The edited entry's own name is left out of the taken names, so keeping it unchanged is
    // allowed.
    if (editViewer(m_listBox1->row(item), name, path)) {
        item->setText(name);
        item->setData(kPathRole, path);
    }
}

void TSetupDial::SpeedButton4Click()
{
    QString name;
    QString path;
    // A new entry starts with empty name and path, and every existing name counts as taken.
    if (editViewer(-1, name, path)) {
        auto *item = new QListWidgetItem(name, m_listBox1);
        item->setData(kPathRole, path);
        // The added entry becomes current, so "Modyfikuj..." and "Usuń z listy..." act on it next.
        m_listBox1->setCurrentItem(item);
    }
}

void TSetupDial::SpeedButton5Click()
{
    QListWidgetItem *item = m_listBox1->currentItem();
    if (!item) {
        QApplication::beep();
        return;
    }
    // Deleting a QListWidgetItem removes it from its list. The shell's browsers change only when
    // "Gotowe!" hands over the whole list.
    delete item;
}

// Applies the dialog in a fixed order: appearance, browsers, then options and lists saved to the
// store, then applyOptions after the options are in place, then the file filter, which reads the
// new masks.
void TSetupDial::Button1Click()
{
    // 1. Every page takes the sample's font and background (a copy: a font chosen and then
    // abandoned with "Anuluj" never reaches the pages).
    Editor::PageAppearance look = m_shell.pageAppearance();
    // Fields not set here, such as the text colour, keep the values the copy brought from the
    // shell.
    look.font = m_memo1->font();
    look.paper = m_memoPaper;
    m_shell.setPageAppearance(look);

    // 2. The browsers; the preview's pop-up menu follows the shell's list.
    QList<std::pair<QString, QString>> viewers;
    // The path in each entry's kPathRole data travels with its name.
    for (int i = 0; i < m_listBox1->count(); ++i)
        viewers.append(
            {m_listBox1->item(i)->text(), m_listBox1->item(i)->data(kPathRole).toString()});
    m_shell.setViewers(viewers);

    // 3. The options, the toolbar pages and the closing choices: written, and applied for this
    // run even when the store could not be written.
    takeOptionControls();
    Platform::SettingsStore &store = m_shell.settings();
    // Each write runs even after an earlier one has failed, since &= evaluates both sides. written
    // ends false if any write failed.
    bool written = m_shell.options().save(store);
    const QStringList pages = captionsOf(m_tabList);
    const QList<bool> shown = checksOf(m_tabList);
    written &= writeChoices(store, HtmlPagesSection, pages, shown);
    written &= writeChoices(store, Tags::ClosingSettingsSection, captionsOf(m_optTagsList),
                            checksOf(m_optTagsList));
    if (m_htmlPages) {
        // Both bounds are checked because the tab count may no longer match the length of the list
        // filled at showing.
        for (int i = 0; i < m_htmlPages->count() && i < shown.size(); ++i)
            m_htmlPages->setTabVisible(i, shown.at(i));
    }
    if (!written) {
        Platform::showMessage(this, tr("Ustawienia"), Platform::MessageKind::Error,
                              tr("Wystąpił błąd przy zapisywaniu konfiguracji."));
    }

    // 4. The colouring follows the options (and new pages their charset).
    m_shell.applyOptions();

    // 5. The file filter with the new masks; the chosen entry stays chosen.
    if (m_fileFilter) {
        // clear() resets the index, so the old choice is saved first. For example, a choice of 3
        // with two new entries becomes 1, and no choice (-1) becomes 0.
        const int chosen = m_fileFilter->currentIndex();
        m_fileFilter->clear();
        // The filter text is built from the masks just saved in "_OgExt", and then split into a
        // caption and masks for each entry.
        const QString filter = setupFileFilter(m_shell.options().text(QStringLiteral("_OgExt")));
        for (const Editor::FilterEntry &entry : Editor::parseFileFilter(filter))
            m_fileFilter->addItem(entry.caption, entry.masks);
        m_fileFilter->setCurrentIndex(qBound(0, chosen, m_fileFilter->count() - 1));
    }
    // accept() closes the dialog with QDialog::Accepted and ends the exec() call that opened it.
    accept();
}

void TSetupDial::Button2Click()
{
    // The controls are filled afresh from the options and the store at the next showing.
    reject();
}

} // namespace Setup
