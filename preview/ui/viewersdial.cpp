/*
 * Runs the dialog that edits one outside browser's name and program path. The constructor lays out
 * two labelled line edits, a browse button and the Gotowe!/Anuluj pair. fill() loads the fields
 * before exec(), and name() and path() read them back afterwards. accept() sits between the OK
 * button and QDialog::accept: it checks the name against the list given to setTakenNames() and
 * keeps the dialog open when it refuses. browse() runs a non-native file dialog whose first filter
 * shows only executable files.
 */
#include "viewersdial.h"

#include "platform/ui/messagebox.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace Preview {

TViewersDial::TViewersDial(QWidget *parent)
    : QDialog(parent), m_name(new QLineEdit(this)), m_path(new QLineEdit(this))
{
    // The object names let each widget be found by name, for example with findChild().
    setObjectName(QStringLiteral("ViewersDial"));
    setWindowTitle(tr("Dane przeglądarki"));
    m_name->setObjectName(QStringLiteral("EdNazwa"));
    m_path->setObjectName(QStringLiteral("EdSciezka"));
    auto *nameLabel = new QLabel(tr("Nazwa:"), this);
    nameLabel->setBuddy(m_name);
    auto *pathLabel = new QLabel(tr("Ścieżka:"), this);
    pathLabel->setBuddy(m_path);
    auto *browse = new QPushButton(QStringLiteral("..."), this);
    browse->setObjectName(QStringLiteral("BtnPrzegladaj"));
    connect(browse, &QPushButton::clicked, this, &TViewersDial::browse);

    auto *ok = new QPushButton(tr("Gotowe!"), this);
    ok->setObjectName(QStringLiteral("BtnGotowe"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(tr("Anuluj"), this);
    cancel->setObjectName(QStringLiteral("BtnAnuluj"));
    // accept is virtual, so this connection to &QDialog::accept runs TViewersDial::accept() and
    // its name check, not the base version directly.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(ok, QDialogButtonBox::AcceptRole);
    buttons->addButton(cancel, QDialogButtonBox::RejectRole);

    // The name field spans columns 1 and 2, while the path field takes only column 1 so the browse
    // button sits beside it in column 2; the button box spans all three columns.
    auto *grid = new QGridLayout(this);
    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(m_name, 0, 1, 1, 2);
    grid->addWidget(pathLabel, 1, 0);
    grid->addWidget(m_path, 1, 1);
    grid->addWidget(browse, 1, 2);
    grid->addWidget(buttons, 2, 0, 1, 3);
    setMinimumWidth(420);
}

void TViewersDial::fill(const QString &name, const QString &path)
{
    m_name->setText(name);
    m_path->setText(path);
    m_name->setFocus();
}

QString TViewersDial::name() const
{
    return m_name->text();
}

QString TViewersDial::path() const
{
    return m_path->text();
}

void TViewersDial::accept()
{
    const QString name = m_name->text();
    QString refusal;
    // A blank name such as "   " is refused because its trimmed form is empty. The duplicate check
    // uses the untrimmed text and ignores case, so "Viewer" is refused when "viewer" is taken, but
    // " viewer" is not.
    if (name.trimmed().isEmpty())
        refusal = tr("Podaj nazwę przeglądarki.");
    else if (m_takenNames.contains(name, Qt::CaseInsensitive))
        refusal = tr("Przeglądarka o nazwie \"%1\" jest już na liście. Podaj inną nazwę.")
                      .arg(name);
    // On a refusal QDialog::accept() is never reached, so exec() keeps running and the name field
    // gets the focus back.
    if (!refusal.isEmpty()) {
        Platform::showMessage(this, tr("Dane przeglądarki"), Platform::MessageKind::Warning,
                              refusal);
        m_name->setFocus();
        return;
    }
    QDialog::accept();
}

void TViewersDial::browse()
{
    QFileDialog dialog(this, tr("Wyznacz plik wykonywalny przeglądarki"));
    dialog.setObjectName(QStringLiteral("OpenDialog1"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // "Programy" are the executable files: a filter on the files' permission, not a pattern.
    dialog.setNameFilters({tr("Programy (*)"), tr("Wszystkie pliki (*)")});
    // The starting filter includes Executable to match the first name filter, which is the one
    // selected when the dialog opens. AllDirs keeps folders visible under either filter so the
    // user can still move between them.
    dialog.setFilter(QDir::AllDirs | QDir::Files | QDir::Executable | QDir::NoDotAndDotDot);
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString &filter) {
        QDir::Filters filters = QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot;
        // The comparison uses the same tr() text as the filter list, so it still matches after
        // translation. Choosing the other filter drops Executable.
        if (filter == tr("Programy (*)"))
            filters |= QDir::Executable;
        dialog.setFilter(filters);
    });
    const QFileInfo current(m_path->text());
    // The dialog starts in the folder of the current path only when that path is absolute; a bare
    // word such as "viewer" leaves the dialog's default folder.
    if (current.isAbsolute())
        dialog.setDirectory(current.absolutePath());
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        m_path->setText(dialog.selectedFiles().constFirst());
}

} // namespace Preview
