/*
 * Carries out the context-menu verbs for a list of paths, with one parent widget for every box and
 * dialog. Each verb does its work through the injected opener, the trash call or the system
 * clipboard, and collects the paths that failed, each with a reason. It then hands them to report,
 * which shows one warning box and stays silent when nothing failed. Cut, copy and paste meet only
 * through the clipboard: toClipboard writes the file list with putFiles, and canPaste and paste
 * read it back with filesOf. FilePropertiesDialog lays out a FileProperties as rows of selectable
 * labels.
 */
#include "shellcontrols/ui/shellverbs.h"

#include "platform/ui/messagebox.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QMimeData>

namespace ShellControls {

// The opener and the trash call are moved into members, and every verb that opens or trashes goes
// through them, so the defaults from the header are what a real desktop sees.
ShellVerbs::ShellVerbs(QWidget *parent, Opener opener, TrashCall trash)
    : m_parent(parent), m_opener(std::move(opener)), m_trash(std::move(trash))
{
}

ShellVerbs::Opener ShellVerbs::systemOpener()
{
    // A false return from QDesktopServices is what openDefault and showInFileManager report as a
    // failure.
    return [](const QUrl &url) { return QDesktopServices::openUrl(url); };
}

bool ShellVerbs::openDefault(const QStringList &paths)
{
    // Every path is tried even after one fails: of three paths with the second unopenable, the
    // first and third open and only the second is reported.
    QList<FileFailure> failures;
    for (const QString &path : paths) {
        if (!m_opener(QUrl::fromLocalFile(path)))
            failures.append({path, Tr::tr("Brak programu, który otworzy ten plik.")});
    }
    // report returns at once on an empty list, so a fully successful open shows no box.
    report(Tr::tr("Domyślna akcja: błąd"), failures);
    return failures.isEmpty();
}

bool ShellVerbs::deleteToTrash(const QStringList &paths)
{
    // An empty list asks nothing and returns false.
    if (paths.isEmpty())
        return false;
    // A single path is named in the question; two or more are only counted, so five selected files
    // ask about 5.
    const QString question =
        paths.size() == 1
            ? Tr::tr("Przenieść plik %1 do kosza?")
                  .arg(paths.first())
            : Tr::tr("Przenieść %1 plików do kosza?")
                  .arg(paths.size());
    // No is the default button, so Enter keeps the files; any answer but Yes returns false before
    // trashFiles is called.
    if (Platform::showMessage(m_parent, Tr::tr("Usuwanie plików: pytanie"), question,
                              QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
                              QMessageBox::No)
        != QMessageBox::Yes)
        return false;
    const QList<FileFailure> failures = trashFiles(paths, m_trash);
    report(Tr::tr("Usuwanie plików: błąd"), failures);
    return failures.isEmpty();
}

void ShellVerbs::toClipboard(const QStringList &paths, bool cut)
{
    if (paths.isEmpty())
        return;
    // QClipboard::setMimeData takes ownership of the object, so it is allocated on the heap and
    // not deleted here.
    auto *data = new QMimeData;
    putFiles(*data, {paths, cut});
    QApplication::clipboard()->setMimeData(data);
}

bool ShellVerbs::canPaste()
{
    const QMimeData *data = QApplication::clipboard()->mimeData();
    // Clipboard data with no files in it, plain text say, gives an empty path list and so false.
    return data && !filesOf(*data).paths.isEmpty();
}

QStringList ShellVerbs::paste(const QString &folder)
{
    const QMimeData *data = QApplication::clipboard()->mimeData();
    // With no clipboard data or no target folder, nothing is pasted and nothing is reported.
    if (!data || folder.isEmpty())
        return {};
    const ClipboardFiles files = filesOf(*data);
    const PasteResult result = pasteFiles(files, folder);
    // Moved files are gone from where the clipboard says: it is emptied, as file managers do.
    if (files.cut && !result.created.isEmpty())
        QApplication::clipboard()->clear();
    // Reported after the clipboard was handled, so a partial paste of cut files still empties it
    // when at least one file was created.
    report(Tr::tr("Wklejanie plików: błąd"), result.failures);
    return result.created;
}

void ShellVerbs::showProperties(const QString &path)
{
    // The properties are read once, when the dialog is built; exec blocks until it is closed.
    FilePropertiesDialog dialog(propertiesOf(path), m_parent);
    dialog.exec();
}

bool ShellVerbs::showInFileManager(const QString &folder)
{
    if (folder.isEmpty())
        return false;
    // Success is silent; only a refusal by the opener shows a box.
    if (m_opener(QUrl::fromLocalFile(folder)))
        return true;
    report(Tr::tr("Pokaż w menedżerze plików: błąd"),
           {{folder, Tr::tr("Nie można otworzyć foldera.")}});
    return false;
}

void ShellVerbs::report(const QString &caption, const QList<FileFailure> &failures)
{
    if (failures.isEmpty())
        return;
    QStringList lines;
    for (const FileFailure &failure : failures)
        lines << failure.path + QStringLiteral(": ") + failure.reason;
    // One box for all failures, each as "path: reason" on its own line, under the verb's caption.
    Platform::showMessage(m_parent, caption, lines.join(u'\n'), QMessageBox::Warning);
}

FilePropertiesDialog::FilePropertiesDialog(const FileProperties &properties, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FilePropertiesDialog"));
    setWindowTitle(tr("Właściwości: ") + properties.name);
    auto *form = new QFormLayout(this);
    // Each row is a QLabel owned by the dialog, selectable by mouse so a value can be copied, with
    // an object name and with the row's label as its accessible name.
    const auto row = [&](const QString &label, const QString &value, const char *name) {
        auto *field = new QLabel(value, this);
        field->setObjectName(QLatin1String(name));
        field->setTextInteractionFlags(Qt::TextSelectableByMouse);
        field->setAccessibleName(label);
        form->addRow(label, field);
    };
    row(tr("Nazwa:"), properties.name, "PropName");
    row(tr("Folder:"), properties.folder, "PropFolder");
    // A path that no longer exists shows a state row instead of size, time and permissions.
    if (properties.exists) {
        // QLocale formats the byte count with the locale's digit grouping.
        row(tr("Rozmiar:"),
            QLocale().toString(properties.size) + tr(" bajtów"), "PropSize");
        row(tr("Zmodyfikowany:"), QLocale().toString(properties.modified, QLocale::LongFormat),
            "PropModified");
        row(tr("Uprawnienia:"), properties.permissions, "PropPermissions");
    } else {
        row(tr("Stan:"), tr("Nie ma takiego pliku"), "PropState");
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The Close button has the reject role, so it emits rejected and closes the dialog.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

} // namespace ShellControls
