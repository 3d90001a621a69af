/*
 * Collects the HEAD section's settings and leaves the markup to the caller: fields() packs the
 * edits into HeadFields, and framesetChosen() reports the document type. The META dialog and the
 * style file's reference text come from the two callbacks given at construction. prepare() runs
 * before each showing: it shows or hides the document type group and resets it to plain, while
 * title, code page, META and style fields keep their values.
 */
#include "headdialog.h"

#include "insertion/ui/donebuttons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace Insertion {

THeadDialog::THeadDialog(QWidget *parent, std::function<bool()> runMeta,
                         std::function<QString(const QString &)> styleReference)
    : QDialog(parent)
    , m_runMeta(std::move(runMeta))
    , m_styleReference(std::move(styleReference))
{
    setObjectName(QStringLiteral("HeadDial"));
    setWindowTitle(tr("Sekcja <HEAD> (nagłówek dokumentu)"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    m_title = new QLineEdit(this);
    m_title->setObjectName(QStringLiteral("Tytul"));
    form->addRow(tr("Tytuł:"), m_title);
    m_codePage = new QComboBox(this);
    m_codePage->setObjectName(QStringLiteral("StronaKodowa"));
    m_codePage->setEditable(true);
    // UTF-8 beside the 8-bit code pages: a UTF-8 page declares what it is.
    QStringList codePages{QStringLiteral("windows-1250")};
    // Builds twelve entries: windows-1250, ISO-8859-1 through ISO-8859-9, UTF-8 and a final empty
    // one.
    for (int i = 1; i <= 9; ++i)
        codePages << QStringLiteral("ISO-8859-%1").arg(i);
    codePages << QStringLiteral("UTF-8") << QString();
    m_codePage->addItems(codePages);
    // Selects the final empty entry, so the code page starts blank until one is picked or typed.
    m_codePage->setCurrentIndex(m_codePage->count() - 1);
    form->addRow(tr("Strona kodowa:"), m_codePage);
    layout->addLayout(form);
    auto *note = new QLabel(
        tr("UWAGA: Jeśli w trakcie pracy z dokumentem zdecydujesz się zmienić używaną stronę "
           "kodową (Ogonki | Kodowanie pl), to deklarację \"charset=...\" będziesz musiał "
           "modyfikować 'ręcznie'."),
        this);
    note->setWordWrap(true);
    layout->addWidget(note);

    auto *metaRow = new QHBoxLayout;
    m_withMeta = new QCheckBox(tr("Dołącz metainformacje"), this);
    m_withMeta->setObjectName(QStringLiteral("DolaczMeta"));
    m_metaButton = new QPushButton(tr("<META>kreator"), this);
    m_metaButton->setObjectName(QStringLiteral("MetaKreator"));
    // Starts disabled because the checkbox starts unticked. The toggled connection below then
    // keeps the button usable only while the box is ticked.
    m_metaButton->setEnabled(false);
    metaRow->addWidget(m_withMeta);
    metaRow->addWidget(m_metaButton);
    layout->addLayout(metaRow);
    connect(m_withMeta, &QCheckBox::toggled, m_metaButton, &QPushButton::setEnabled);
    // Closing the META dialog without OK leaves nothing to include.
    connect(m_metaButton, &QPushButton::clicked, this, [this] {
        // When m_runMeta reports no OK, unticking the box also disables the META button through
        // the toggled connection.
        if (!m_runMeta())
            m_withMeta->setChecked(false);
    });

    auto *styleGroup = new QGroupBox(tr("Style"), this);
    auto *styleLayout = new QVBoxLayout(styleGroup);
    auto *styleRow = new QHBoxLayout;
    styleRow->addWidget(new QLabel(tr("Użyj stylu z pliku:"), styleGroup));
    m_styleFile = new QLineEdit(styleGroup);
    m_styleFile->setObjectName(QStringLiteral("PlikStylu"));
    styleRow->addWidget(m_styleFile);
    auto *browse = new QPushButton(tr("..."), styleGroup);
    browse->setObjectName(QStringLiteral("PrzegladajStyl"));
    styleRow->addWidget(browse);
    styleLayout->addLayout(styleRow);
    m_link = new QRadioButton(tr("<link rel=\"stylesheet\">"), styleGroup);
    m_link->setObjectName(QStringLiteral("StylLink"));
    // The three style radios share styleGroup as their parent, so they exclude each other, and
    // "link" is the starting choice.
    m_link->setChecked(true);
    m_import = new QRadioButton(tr("@import"), styleGroup);
    m_import->setObjectName(QStringLiteral("StylImport"));
    m_insert = new QRadioButton(tr("wstaw w <style>"), styleGroup);
    m_insert->setObjectName(QStringLiteral("StylWstaw"));
    for (QRadioButton *form : {m_link, m_import, m_insert})
        styleLayout->addWidget(form);
    layout->addWidget(styleGroup);
    connect(browse, &QPushButton::clicked, this, &THeadDialog::browseStyle);

    m_typeGroup = new QGroupBox(tr("Typ dokumentu"), this);
    m_typeGroup->setObjectName(QStringLiteral("TypDokumentu"));
    auto *typeLayout = new QVBoxLayout(m_typeGroup);
    // These two share m_typeGroup as their parent, so they exclude each other but not the style
    // radios.
    m_plain = new QRadioButton(tr("Zwykły (wstawię <BODY>)"), m_typeGroup);
    m_plain->setObjectName(QStringLiteral("Zwykly"));
    m_frameset = new QRadioButton(tr("Ramkowy (wstawię <FRAMESET>)"), m_typeGroup);
    m_frameset->setObjectName(QStringLiteral("Ramkowy"));
    typeLayout->addWidget(m_plain);
    typeLayout->addWidget(m_frameset);
    layout->addWidget(m_typeGroup);

    addDoneButtons(*this, *layout);
}

void THeadDialog::prepare(bool withDocumentType)
{
    m_typeGroup->setVisible(withDocumentType);
    // Reset to plain on every showing, even when the group is hidden, so an earlier frameset
    // choice never carries over.
    m_plain->setChecked(true);
}

void THeadDialog::browseStyle()
{
    QFileDialog dialog(this, tr("Wybierz dokument"));
    dialog.setObjectName(QStringLiteral("PlikStyluDial"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(
        {tr("Pliki definicji stylów (*.css) (*.css)"), tr("Wszystkie pliki (*.*) (*)")});
    // Only an accepted dialog that has a file replaces the field. The path first goes through
    // m_styleReference, so the field holds reference text, not the raw path.
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        m_styleFile->setText(m_styleReference(dialog.selectedFiles().constFirst()));
}

HeadFields THeadDialog::fields() const
{
    HeadFields fields;
    fields.title = m_title->text();
    fields.codePage = m_codePage->currentText();
    fields.withMeta = m_withMeta->isChecked();
    fields.styleFile = m_styleFile->text();
    // Import is checked first, then insert, and anything else counts as Link.
    fields.styleForm = m_import->isChecked()   ? StyleForm::Import
                       : m_insert->isChecked() ? StyleForm::Insert
                                               : StyleForm::Link;
    return fields;
}

bool THeadDialog::framesetChosen() const
{
    // isVisibleTo(this) checks the group against the dialog itself, so the answer still holds
    // after the dialog has closed. A group hidden by prepare(false) means no frameset.
    return m_typeGroup->isVisibleTo(this) && m_frameset->isChecked();
}

} // namespace Insertion
