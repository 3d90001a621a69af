#include "opendialog.h"

#include "editor/filelists.h"
#include "platform/ui/messagebox.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>

namespace Editor {

QString qtFilter(const FilterEntry &entry)
{
    QStringList masks = entry.masks.split(u';', Qt::SkipEmptyParts);
    for (QString &mask : masks) {
        mask = mask.trimmed();
        // "*.*" means every file, also one without a dot in its name.
        if (mask == QLatin1String("*.*"))
            mask = QStringLiteral("*");
    }
    return entry.caption + QStringLiteral(" (") + masks.join(u' ') + u')';
}

TOpenDialog::TOpenDialog(QWidget *parent, const QString &title, bool mustExist,
                         const QList<FilterEntry> &filters)
    : QFileDialog(parent, title), m_encoding(new QComboBox(this))
{
    setObjectName(QStringLiteral("DialogOtworz"));
    // Our own dialog, so that it can carry the encoding box.
    setOption(QFileDialog::DontUseNativeDialog, true);
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    setDefaultSuffix(QStringLiteral("htm"));
    // The entries show their captions only, as written.
    setOption(QFileDialog::HideNameFilterDetails, true);
    QStringList nameFilters;
    for (const FilterEntry &entry : filters)
        nameFilters.append(qtFilter(entry));
    setNameFilters(nameFilters);

    m_encoding->setObjectName(QStringLiteral("Kodowanie"));
    m_encoding->addItems({QStringLiteral("Autodetekcja"), QStringLiteral("Windows (CP 1250)"),
                          QStringLiteral("ISO 8859-2"), QStringLiteral("UTF-8")});
    auto *label = new QLabel(QStringLiteral("Kodowanie"), this);
    label->setObjectName(QStringLiteral("LabelKodowanie"));
    label->setBuddy(m_encoding);
    // Qt's own dialog lays its rows out in a grid: the box becomes its last row.
    if (auto *grid = qobject_cast<QGridLayout *>(layout())) {
        const int row = grid->rowCount();
        grid->addWidget(label, row, 0);
        grid->addWidget(m_encoding, row, 1);
    }
}

DocumentFile::EncodingChoice TOpenDialog::encodingChoice() const
{
    // The box lists the choices in the order of their values.
    const int index = m_encoding->currentIndex();
    return index >= 1 && index <= 3 ? DocumentFile::EncodingChoice(index)
                                    : DocumentFile::EncodingChoice::Automatic;
}

TSaveDialog::TSaveDialog(QWidget *parent) : QFileDialog(parent, QStringLiteral("Zapisz plik"))
{
    setObjectName(QStringLiteral("DialogZapisz"));
    setOption(QFileDialog::DontUseNativeDialog, true);
    // The question comes from accept(), in Polish like every other message.
    setOption(QFileDialog::DontConfirmOverwrite, true);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    setDefaultSuffix(QStringLiteral("html"));
    setOption(QFileDialog::HideNameFilterDetails, true);
    QStringList nameFilters;
    for (const FilterEntry &entry : parseFileFilter(
             QStringLiteral("Dokumenty HTML (*.html)|*.*htm*|Pliki tekstowe (*.txt)|*.txt|"
                            "Arkusze stylów (*.css)|*.css|Wszystkie pliki  (*.*)|*.*"))) {
        nameFilters.append(qtFilter(entry));
    }
    setNameFilters(nameFilters);
}

void TSaveDialog::accept()
{
    const QStringList files = selectedFiles();
    if (files.isEmpty()) {
        QFileDialog::accept();
        return;
    }
    const QFileInfo target(files.constFirst());
    const QString caption = windowTitle();
    if (target.isDir()) {
        QFileDialog::accept(); // the dialog enters the folder
        return;
    }
    if (!target.dir().exists()) {
        Platform::showMessage(this, caption,
                              target.path() + QStringLiteral("\r\nFolder nie istnieje."),
                              QMessageBox::Warning);
        return;
    }
    if (target.exists() && !target.isWritable()) {
        Platform::showMessage(this, caption,
                              target.filePath()
                                  + QStringLiteral("\r\nPlik jest tylko do odczytu. Podaj inną "
                                                   "nazwę."),
                              QMessageBox::Warning);
        return;
    }
    if (target.exists()
        && Platform::showMessage(this, caption,
                                 target.filePath()
                                     + QStringLiteral(" już istnieje.\r\nCzy chcesz go zamienić?"),
                                 QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No)
               != QMessageBox::Yes) {
        return;
    }
    QFileDialog::accept();
}

} // namespace Editor
