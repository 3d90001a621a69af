/*
 * Builds the setup dialog: one tab with a checkable row per finding kind, in kind order, each with
 * the kind's icon and a caption translated in the TSetupDial context, plus the done and cancel
 * buttons. The marks are loaded from the stored switches at construction and again on every show,
 * so marks changed and then cancelled are discarded. Only Button1Click writes the marks back to
 * the settings store, before accepting.
 */
#include "setupdial.h"

#include "platform/settingsstore.h"
#include "validator/ui/kindicons.h"
#include "validator/validatorsettings.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

namespace Validator {

namespace {

// One caption per FindingKind value, in enum order; rows are built by index, so row n stands for
// kind n, and the array's size of FindingKindCount ties the two together. The macro only marks the
// texts for extraction; tr translates them when the rows are built.
const char *const kRowCaptions[FindingKindCount] = {
    QT_TRANSLATE_NOOP("Validator::TSetupDial",
                      "Błąd zagnieżdżenia, <[tag1]> powinien być zamknięty przed zamykającym "
                      "tagiem <[tag2]>."),
    QT_TRANSLATE_NOOP("Validator::TSetupDial",
                      "Znalazłem zamykający tag <[tag]> bez odpowiadającego mu początkowego"),
    QT_TRANSLATE_NOOP("Validator::TSetupDial", "Znacznika <[tag]> nie ma w HTML 4.0."),
    QT_TRANSLATE_NOOP("Validator::TSetupDial",
                      "Znacznik <[tag]> ma status 'deprecated' w HTML 4.0."),
    QT_TRANSLATE_NOOP("Validator::TSetupDial",
                      "Znacznik <[tag]> jest specyficzny dla [przeglądarka]."),
};

} // namespace

TSetupDial::TSetupDial(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SetupDial"));
    setWindowTitle(tr("Ustawienia"));
    auto *layout = new QVBoxLayout(this);
    auto *pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("PageControl1"));
    auto *page = new QWidget(pages);
    page->setObjectName(QStringLiteral("TabSheet1"));
    auto *pageLayout = new QVBoxLayout(page);
    auto *label = new QLabel(tr("Wybierz błędy, które mają być wykrywane:"), page);
    label->setObjectName(QStringLiteral("Label1"));
    pageLayout->addWidget(label);
    m_list = new QListWidget(page);
    m_list->setObjectName(QStringLiteral("CheckListBox1"));
    // Rows start checked; FormShow at the end of the constructor replaces these marks with the
    // stored ones.
    for (int kind = 0; kind < FindingKindCount; ++kind) {
        auto *item = new QListWidgetItem(kindIcon(FindingKind(kind)), tr(kRowCaptions[kind]),
                                         m_list);
        // The flags allow selecting and checking only; editing and dragging are not among them.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    pageLayout->addWidget(m_list);
    pages->addTab(page, tr("Błędy"));
    layout->addWidget(pages);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *done = new QPushButton(tr("Gotowe!"), this);
    done->setObjectName(QStringLiteral("Button1"));
    done->setDefault(true);
    auto *cancel = new QPushButton(tr("Anuluj"), this);
    cancel->setObjectName(QStringLiteral("Button2"));
    buttons->addWidget(done);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(done, &QPushButton::clicked, this, &TSetupDial::Button1Click);
    // Cancel rejects without writing anything; since the marks are reloaded on the next show, its
    // changes leave no trace.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(560, 300);
    // Must come after the rows are built, as FormShow reads m_list->item(kind) for every kind.
    FormShow(); // FormCreate: the marks from the switches
}

void TSetupDial::FormShow()
{
    // The switches are read anew from the store each time; switches[k] maps straight to row k.
    const KindSwitches switches = Settings::readSwitches(Settings::store());
    for (int kind = 0; kind < FindingKindCount; ++kind)
        m_list->item(kind)->setCheckState(switches[size_t(kind)] ? Qt::Checked : Qt::Unchecked);
}

void TSetupDial::showEvent(QShowEvent *event)
{
    FormShow();
    // Centres the dialog on the primary screen's available area on every show; with no primary
    // screen the position is left as it is.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // The marks and the position are set before the base showEvent runs.
    QDialog::showEvent(event);
}

void TSetupDial::Button1Click()
{
    KindSwitches switches;
    for (int kind = 0; kind < FindingKindCount; ++kind)
        switches[size_t(kind)] = m_list->item(kind)->checkState() == Qt::Checked;
    Platform::SettingsStore store = Settings::store();
    Settings::writeSwitches(store, switches);
    // The dialog closes as accepted only after the switches have been written.
    accept();
}

} // namespace Validator
