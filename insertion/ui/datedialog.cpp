/*
 * Builds the date dialog around one moment fixed at construction. The list holds that moment
 * formatted by each of datePatterns(), and the custom line edit starts from the format stored in
 * the settings. Editing the format reformats the sample, and the radio buttons enable either the
 * list or the custom side. chosenText reads whichever side is checked, and the destructor stores
 * the format and sample whether the dialog was accepted or cancelled.
 */
#include "datedialog.h"

#include "insertion/dateformat.h"
#include "platform/settingsstore.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace Insertion {

namespace {

const QString kSection = QStringLiteral("Okna\\Date");
const QString kFormat = QStringLiteral("Format");
const QString kSample = QStringLiteral("Sample");

} // namespace

TDateDialog::TDateDialog(QWidget *parent, Platform::SettingsStore &settings,
                         const QDateTime &moment)
    : QDialog(parent)
    , m_settings(settings)
    , m_moment(moment)
{
    setObjectName(QStringLiteral("DateDial"));
    setWindowTitle(tr("Wstaw datę i czas"));
    auto *layout = new QVBoxLayout(this);
    m_fromList = new QRadioButton(tr("Wybiorę jedną z poniższych możliwości:"), this);
    m_fromList->setObjectName(QStringLiteral("ZListy"));
    m_fromList->setChecked(true);
    layout->addWidget(m_fromList);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("Lista"));
    m_list->setAccessibleName(m_fromList->text());
    // The default locale at construction names the days and months of the list entries;
    // updateSample reads it anew each time.
    const QLocale locale;
    for (const QString &pattern : datePatterns())
        m_list->addItem(formatDateTime(pattern, m_moment, locale));
    // Row 0 is selected so that chosenText has an entry even when the user picks none, provided
    // the patterns give any.
    m_list->setCurrentRow(0);
    layout->addWidget(m_list);

    m_custom = new QRadioButton(tr("Sam ustalę format:"), this);
    m_custom->setObjectName(QStringLiteral("SamUstale"));
    layout->addWidget(m_custom);
    auto *form = new QFormLayout;
    m_format = new QLineEdit(this);
    m_format->setObjectName(QStringLiteral("Format"));
    m_format->setAccessibleName(m_custom->text());
    m_format->setText(m_settings.readText(kSection, kFormat, defaultCustomDatePattern()));
    form->addRow(m_format);
    m_sample = new QLabel(this);
    m_sample->setObjectName(QStringLiteral("Probka"));
    form->addRow(tr("Tak to będzie wyglądać:"), m_sample);
    layout->addLayout(form);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *insert = buttons->addButton(tr("Wstaw"), QDialogButtonBox::AcceptRole);
    insert->setObjectName(QStringLiteral("Wstaw"));
    insert->setDefault(true);
    buttons->addButton(tr("Anuluj"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("Anuluj"));
    QPushButton *help = buttons->addButton(tr("Pomoc"), QDialogButtonBox::HelpRole);
    help->setObjectName(QStringLiteral("Pomoc"));
    connect(help, &QPushButton::clicked, this, [this] {
        if (m_help)
            m_help();
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(m_format, &QLineEdit::textChanged, this, &TDateDialog::updateSample);
    connect(m_custom, &QRadioButton::toggled, this, &TDateDialog::updateSides);
    // The sample is made now: a stored one would insert an old date.
    updateSample();
    // Sets the enabled sides to match the initial check of m_fromList, since toggled has not fired
    // yet.
    updateSides();
}

TDateDialog::~TDateDialog()
{
    // The sample is stored with the format, but the constructor never reads it back.
    m_settings.writeTexts(kSection, {{kFormat, m_format->text()}, {kSample, m_sample->text()}});
}

void TDateDialog::updateSample()
{
    // Formatting uses m_moment, not the current time, so the sample matches the list however long
    // the dialog stays open.
    m_sample->setText(formatDateTime(m_format->text(), m_moment, QLocale()));
}

void TDateDialog::updateSides()
{
    const bool custom = m_custom->isChecked();
    m_list->setEnabled(!custom);
    m_format->setEnabled(custom);
    m_sample->setEnabled(custom);
}

QString TDateDialog::chosenText() const
{
    if (m_custom->isChecked())
        return m_sample->text();
    const QListWidgetItem *item = m_list->currentItem();
    return item ? item->text() : QString();
}

} // namespace Insertion
