/*
 * Implements the non-modal find/replace tool window: a two-tab bar that shows or hides the replace
 * controls, plus history combo boxes, scope radio buttons and option check boxes at fixed
 * positions. Each command first reads the controls into a SearchRequest. It then compiles the
 * pattern through prepare, which reports a bad regular expression or else records the text in the
 * history, before handing the work to SearchSteps. Settings are loaded in the constructor and
 * written once. A hide made by code saves them, emits hidden and schedules deletion, so every
 * opening is a new object.
 */
#include "searchdial.h"

#include "platform/settingsstore.h"
#include "platform/ui/messagebox.h"
#include "search/history.h"
#include "search/ui/bulkrun.h"
#include "search/ui/findresults.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

#include <iterator>

namespace Search {

// The settings section for every key read and written below.
const QString TSearchDial::kSection = QStringLiteral("Okna\\Znajdź");

namespace {

template <typename T>
T *named(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QPushButton *button(QWidget *parent, const char *name, const QString &text, QRect geometry)
{
    auto *b = named(new QPushButton(text, parent), name);
    // Not auto-default, so Enter in the combo boxes is left to eventFilter instead of pressing a
    // focused button.
    b->setAutoDefault(false);
    b->setGeometry(geometry);
    return b;
}

QCheckBox *option(QWidget *parent, const char *name, const QString &text, const QString &hint,
                  QRect geometry)
{
    auto *box = named(new QCheckBox(text, parent), name);
    box->setToolTip(hint);
    box->setGeometry(geometry);
    return box;
}

} // namespace

TSearchDial::TSearchDial(const Platform::SettingsStore &settings, SearchSteps &steps,
                         QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
    , m_settings(Platform::SettingsStore::atPath(settings.filePath()))
    , m_steps(steps)
{
    setObjectName(QStringLiteral("TSearchDial"));
    setWindowTitle(QStringLiteral("Znajdź & zamień"));
    setModal(false);
    // build must come first: restoreSettings fills the widgets it creates.
    build();
    restoreSettings();
}

TSearchDial::~TSearchDial()
{
    // Also saves when the dialog is deleted without being hidden first, as the commands'
    // destructor does; m_saved keeps this to one write.
    saveSettings();
}

void TSearchDial::build()
{
    constexpr int kWidth = 432;
    setFixedWidth(kWidth);
    m_tabs = named(new QTabBar(this), "ZZTabs");
    m_tabs->addTab(QStringLiteral("Znajdź"));
    m_tabs->addTab(QStringLiteral("Zamień"));
    // The tab bar takes no focus, so Tab moves only through the order set at the end of build.
    m_tabs->setFocusPolicy(Qt::NoFocus);
    m_tabs->setGeometry(6, 4, 300, 26);
    connect(m_tabs, &QTabBar::currentChanged, this, &TSearchDial::ZZTabsChange);

    m_findLbl = named(new QLabel(QStringLiteral("Znajdź:"), this), "FindLbl");
    m_findLbl->setGeometry(8, 34, 300, 16);
    m_findCombo = named(new QComboBox(this), "FindCombo");
    m_findCombo->setEditable(true);
    // NoInsert: Enter does not add the text to the list, which holds only what prepare and
    // rememberReplacement put there.
    m_findCombo->setInsertPolicy(QComboBox::NoInsert);
    m_findCombo->setGeometry(8, 50, 300, 26);
    m_findLbl->setBuddy(m_findCombo);
    m_replLbl = named(new QLabel(QStringLiteral("Zamień na:"), this), "ReplLbl");
    m_replLbl->setGeometry(8, 80, 300, 16);
    m_replCombo = named(new QComboBox(this), "ReplCombo");
    m_replCombo->setEditable(true);
    m_replCombo->setInsertPolicy(QComboBox::NoInsert);
    m_replCombo->setGeometry(8, 96, 300, 26);
    m_replLbl->setBuddy(m_replCombo);
    m_findOpt = named(new QLabel(this), "FindOpt");
    m_findOpt->setGeometry(8, 126, 300, 18);
    m_replOpt = named(new QLabel(this), "ReplOpt");
    m_replOpt->setGeometry(8, 144, 300, 18);

    m_findBtn = button(this, "FindBtn", QStringLiteral("Znajdź >>"), {318, 50, 106, 26});
    m_findAllBtn
        = button(this, "FindAllBtn", QStringLiteral("Znajdź wszystkie"), {318, 80, 106, 26});
    // Shares its position with FindAllBtn; ZZTabsChange shows only one of the two at a time.
    m_replBtn = button(this, "ReplBtn", QStringLiteral("Zamień >>"), {318, 80, 106, 26});
    m_replAllBtn
        = button(this, "ReplAllBtn", QStringLiteral("Zamień wszystkie"), {318, 110, 106, 26});

    m_zakres = named(new QGroupBox(QStringLiteral("Zakres"), this), "ZakresBox");
    m_zakres->setGeometry(8, 164, 300, 62);
    m_zakresAkt = named(new QRadioButton(QStringLiteral("Aktywny dokument"), m_zakres),
                        "ZakresAkt");
    m_zakresAkt->setGeometry(10, 18, 280, 20);
    // Starts on the active document; restoreSettings then applies the stored scope.
    m_zakresAkt->setChecked(true);
    m_zakresWsz = named(new QRadioButton(QStringLiteral("Wszystkie otwarte"), m_zakres),
                        "ZakresWsz");
    m_zakresWsz->setGeometry(10, 38, 280, 20);

    m_optBtn = button(this, "OptBtn", QStringLiteral("Opcje"), {318, 166, 106, 26});
    m_optBtn->setCheckable(true);
    m_button5 = button(this, "Button5", QStringLiteral("Zamknij"), {318, 198, 106, 26});

    m_options = named(new QGroupBox(QStringLiteral("Opcje"), this), "OpcjeBox");
    m_options->setGeometry(8, 232, 416, 76);
    m_wyszCase = option(m_options, "WyszCase", QStringLiteral("Uwzględniając wielkość liter"),
                        QStringLiteral("wielkość liter"), {10, 16, 196, 18});
    m_wyszSel = option(m_options, "WyszSel", QStringLiteral("Tylko wewnątrz selekcji"),
                       QStringLiteral("selekcja"), {10, 34, 196, 18});
    m_uzReg = option(m_options, "UzReg", QStringLiteral("Wyrażeń regularnych"),
                     QStringLiteral("wyrażenia regularne"), {10, 52, 196, 18});
    m_uzDot = option(m_options, "UzDot", QStringLiteral(". = [^\\n]"), QStringLiteral(". = [^\\n]"),
                     {210, 16, 200, 18});
    m_uzSS = option(m_options, "UzSS", QStringLiteral("Sekwencji specjalnych"),
                    QStringLiteral("sekwencje specjalne"), {210, 34, 200, 18});
    m_uzPodglad = option(m_options, "UzPodglad",
                         QStringLiteral("Podgląd przed zamianą we wszystkich otwartych"),
                         QStringLiteral("podgląd"), {210, 52, 200, 18});
    // Preview is on by default, and restoreSettings falls back to true as well.
    m_uzPodglad->setChecked(true);

    connect(m_findBtn, &QPushButton::clicked, this, &TSearchDial::FindBtnClick);
    connect(m_findAllBtn, &QPushButton::clicked, this, &TSearchDial::FindAllBtnClick);
    connect(m_replBtn, &QPushButton::clicked, this, &TSearchDial::ReplBtnClick);
    connect(m_replAllBtn, &QPushButton::clicked, this, &TSearchDial::ReplAllBtnClick);
    connect(m_optBtn, &QPushButton::clicked, this, &TSearchDial::OptBtnClick);
    // Closing hides the dialog, which ends it through hideEvent.
    connect(m_button5, &QPushButton::clicked, this, &TSearchDial::close);
    // Every scope and option click recomputes the enabled buttons and the option labels in
    // ZakresAktClick. UzPodglad is left out because it affects neither.
    for (QAbstractButton *box : std::initializer_list<QAbstractButton *>{
             m_zakresAkt, m_zakresWsz, m_wyszCase, m_wyszSel, m_uzReg, m_uzDot, m_uzSS})
        connect(box, &QAbstractButton::clicked, this, &TSearchDial::ZakresAktClick);
    // Enter in a box runs its command when the command is enabled. Taken before the box or its
    // line edit sees it (whichever has the focus): an editable box hands a key its line edit
    // left back to that line edit again, which would run the command twice.
    for (QComboBox *box : {m_findCombo, m_replCombo}) {
        box->installEventFilter(this);
        box->lineEdit()->installEventFilter(this);
    }

    QWidget *order[] = {m_findCombo, m_replCombo, m_findBtn, m_findAllBtn, m_replBtn,
                        m_replAllBtn, m_zakresAkt, m_zakresWsz, m_wyszCase, m_wyszSel,
                        m_uzReg, m_uzDot, m_uzSS, m_uzPodglad, m_optBtn, m_button5};
    // Links each widget to the one before it. Qt skips hidden widgets when moving focus, so the
    // replace controls drop out on the find tab.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

bool TSearchDial::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            const bool find = watched == m_findCombo || watched == m_findCombo->lineEdit();
            const bool replace = watched == m_replCombo || watched == m_replCombo->lineEdit();
            // A disabled command leaves Enter doing nothing, since the key is still consumed
            // below.
            if (find && m_findBtn->isEnabled())
                FindBtnClick();
            else if (replace && m_replBtn->isEnabled())
                ReplBtnClick();
            // Consumed for either box, even when its command is disabled, so Enter never reaches
            // the combo box or the dialog.
            return find || replace;
        }
    }
    // Other events and watched objects take the dialog's normal handling.
    return QDialog::eventFilter(watched, event);
}

void TSearchDial::showTab(int tab)
{
    // currentChanged fires only when the index really changes, so ZZTabsChange is called directly
    // to lay out a freshly built dialog too.
    m_tabs->setCurrentIndex(tab);
    ZZTabsChange();
    show();
    raise();
    activateWindow();
    m_findCombo->setFocus(Qt::OtherFocusReason);
    // The find text is selected so that typing replaces it.
    m_findCombo->lineEdit()->selectAll();
}

void TSearchDial::ZZTabsChange()
{
    const bool replace = m_tabs->currentIndex() == 1;
    for (QWidget *w : std::initializer_list<QWidget *>{m_replLbl, m_replCombo, m_replOpt,
                                                        m_replBtn, m_replAllBtn})
        w->setVisible(replace);
    // Find-all occupies ReplBtn's slot, so it is hidden on the replace tab.
    m_findAllBtn->setVisible(!replace);
}

void TSearchDial::OptBtnClick()
{
    m_options->setVisible(m_optBtn->isChecked());
    // One of two fixed heights, so a hidden options group leaves no empty space.
    setFixedHeight(m_optBtn->isChecked() ? kHeightWithOptions : kHeightWithoutOptions);
}

void TSearchDial::ZakresAktClick()
{
    // Step-by-step find and replace work only on the active document outside selection mode;
    // otherwise only the "all" buttons run.
    const bool steps = m_zakresAkt->isChecked() && !m_wyszSel->isChecked();
    m_findBtn->setEnabled(steps);
    m_replBtn->setEnabled(steps);
    // The dot rule applies only to regular expressions.
    m_uzDot->setEnabled(m_uzReg->isChecked());
    QStringList hints;
    for (QCheckBox *box : {m_wyszCase, m_wyszSel, m_uzReg, m_uzDot}) {
        if (box->isChecked())
            hints.append(box->toolTip());
    }
    // With case and regular expressions checked, this reads "Opcje: wielkość liter, wyrażenia
    // regularne"; with none checked, just "Opcje: ".
    m_findOpt->setText(QStringLiteral("Opcje: ") + hints.join(QStringLiteral(", ")));
    m_replOpt->setText(m_uzSS->isChecked() ? QStringLiteral("Opcje: sekwencje specjalne")
                                           : QStringLiteral("Opcje:"));
}

void TSearchDial::restoreSettings()
{
    const auto readBool = [this](const char *name, bool fallback) {
        return m_settings.readBool(kSection, QString::fromLatin1(name), fallback);
    };
    // The position is restored only when stored, so a first run keeps Qt's placement.
    if (m_settings.valueExists(kSection, QStringLiteral("Left"))) {
        move(m_settings.readInteger(kSection, QStringLiteral("Left"), 0),
             m_settings.readInteger(kSection, QStringLiteral("Top"), 0));
    }
    m_findHistory
        = historyFromValue(m_settings.readText(kSection, QStringLiteral("FindCombo.Items")));
    m_replHistory
        = historyFromValue(m_settings.readText(kSection, QStringLiteral("ReplCombo.Items")));
    m_findCombo->addItems(m_findHistory);
    m_replCombo->addItems(m_replHistory);
    // Edit texts are cut to kHistoryEntryLength characters.
    m_findCombo->setEditText(
        m_settings.readText(kSection, QStringLiteral("FindCombo.Text")).left(kHistoryEntryLength));
    m_replCombo->setEditText(
        m_settings.readText(kSection, QStringLiteral("ReplCombo.Text")).left(kHistoryEntryLength));
    m_optBtn->setChecked(readBool("OptBtn.Down", false));
    m_uzDot->setChecked(readBool("UzDot.Checked", false));
    m_uzReg->setChecked(readBool("UzReg.Checked", false));
    m_uzSS->setChecked(readBool("UzSS.Checked", false));
    m_wyszCase->setChecked(readBool("WyszCase.Checked", false));
    m_wyszSel->setChecked(readBool("WyszSel.Checked", false));
    m_uzPodglad->setChecked(readBool("UzPodglad.Checked", true));
    // Only ZakresWsz is read; ZakresAkt, though saved too, is set as its opposite.
    const bool all = readBool("ZakresWsz.Checked", false);
    (all ? m_zakresWsz : m_zakresAkt)->setChecked(true);
    // Called by hand because setChecked emits no clicked signal, so the connected slots would not
    // run after the restore.
    ZakresAktClick();
    OptBtnClick();
}

void TSearchDial::saveSettings()
{
    // Runs once per object: a hide by code saves first, and the destructor must not write again.
    if (m_saved)
        return;
    m_saved = true;
    const auto writeBool = [this](const char *name, bool value) {
        // Booleans are stored as "1" or "0" text, so they go through the same writeTexts call as
        // the other values.
        return std::pair<QString, QString>(QString::fromLatin1(name),
                                           value ? QStringLiteral("1") : QStringLiteral("0"));
    };
    m_settings.writeTexts(
        kSection,
        {{QStringLiteral("Left"), QString::number(x())},
         {QStringLiteral("Top"), QString::number(y())},
         {QStringLiteral("FindCombo.Text"), m_findCombo->currentText()},
         {QStringLiteral("ReplCombo.Text"), m_replCombo->currentText()},
         writeBool("OptBtn.Down", m_optBtn->isChecked()),
         {QStringLiteral("FindCombo.Items"), historyValue(m_findHistory)},
         {QStringLiteral("ReplCombo.Items"), historyValue(m_replHistory)},
         writeBool("UzDot.Checked", m_uzDot->isChecked()),
         writeBool("UzReg.Checked", m_uzReg->isChecked()),
         writeBool("UzSS.Checked", m_uzSS->isChecked()),
         writeBool("WyszCase.Checked", m_wyszCase->isChecked()),
         writeBool("WyszSel.Checked", m_wyszSel->isChecked()),
         writeBool("ZakresAkt.Checked", m_zakresAkt->isChecked()),
         writeBool("ZakresWsz.Checked", m_zakresWsz->isChecked()),
         writeBool("UzPodglad.Checked", m_uzPodglad->isChecked())});
}

void TSearchDial::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    // A spontaneous hide comes from the window system, and the dialog is still wanted afterwards.
    // Only hides made by code end it.
    if (event->spontaneous())
        return;
    saveSettings();
    Q_EMIT hidden();
    // deleteLater rather than delete, since the hide can come from inside this object's own calls,
    // such as close from the Zamknij button.
    deleteLater();
}

void TSearchDial::reject()
{
    // Escape during a bulk command cancels it (the command's own filter sees the key first).
    if (bulkCommandRunning())
        return;
    // Otherwise Escape or closing rejects and hides the dialog, which then saves and deletes
    // itself in hideEvent.
    QDialog::reject();
}

SearchRequest TSearchDial::request() const
{
    SearchRequest r;
    // On an editable combo box, currentText is the typed text, not the selected item.
    r.findText = m_findCombo->currentText();
    r.replaceText = m_replCombo->currentText();
    r.options.caseSensitive = m_wyszCase->isChecked();
    r.options.regularExpression = m_uzReg->isChecked();
    r.options.dotExcludesBreaks = m_uzDot->isChecked();
    r.useTemplate = m_uzSS->isChecked();
    r.inSelection = m_wyszSel->isChecked();
    r.allPages = m_zakresWsz->isChecked();
    r.preview = m_uzPodglad->isChecked();
    return r;
}

std::optional<SearchPattern> TSearchDial::prepare()
{
    const SearchRequest r = request();
    auto compiled = SearchPattern::compile(r.findText, r.options);
    if (const auto *error = std::get_if<PatternError>(&compiled)) {
        Platform::showMessage(this, QStringLiteral("Wyszukiwanie"), Platform::MessageKind::Error,
                              QStringLiteral("Błąd w wyrażeniu regularnym.\r\n") + error->text
                                  + QStringLiteral("."));
        m_findCombo->setFocus(Qt::OtherFocusReason);
        // Selects the character at the error's offset, showing where the pattern broke.
        m_findCombo->lineEdit()->setSelection(int(error->offset), 1);
        return std::nullopt;
    }
    // The text remember returns becomes the edit text once the list has been rebuilt from the
    // updated history.
    const QString cut = remember(m_findHistory, r.findText);
    m_findCombo->clear();
    m_findCombo->addItems(m_findHistory);
    m_findCombo->setEditText(cut);
    return std::get<SearchPattern>(std::move(compiled));
}

void TSearchDial::rememberReplacement()
{
    // Keeps the replace history in step with the find history, in the same way prepare does.
    const QString cut = remember(m_replHistory, m_replCombo->currentText());
    m_replCombo->clear();
    m_replCombo->addItems(m_replHistory);
    m_replCombo->setEditText(cut);
}

void TSearchDial::FindBtnClick()
{
    if (const auto pattern = prepare())
        m_steps.findNext(*pattern);
}

void TSearchDial::ReplBtnClick()
{
    // The request is read before prepare and rememberReplacement rebuild the combos. Its replace
    // text is then taken again from the rebuilt combo.
    SearchRequest r = request();
    const auto pattern = prepare();
    if (!pattern)
        return;
    rememberReplacement();
    r.replaceText = m_replCombo->currentText();
    m_steps.replace(*pattern, r);
}

void TSearchDial::FindAllBtnClick()
{
    // Runs before the pattern is checked, so the results window shows, and may be cleared, even
    // when the pattern is rejected.
    m_steps.results().beginResults();
    const SearchRequest r = request();
    if (const auto pattern = prepare())
        m_steps.findAll(*pattern, r);
}

void TSearchDial::ReplAllBtnClick()
{
    m_steps.results().beginResults();
    // Read before prepare rewrites the find combo's items and edit text.
    const SearchRequest r = request();
    const auto pattern = prepare();
    if (!pattern)
        return;
    rememberReplacement();
    m_steps.replaceAll(*pattern, r);
}

} // namespace Search
