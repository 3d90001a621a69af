/*
 * Inserts links and picture tags into the current page through InsertionCommands' wrap. The
 * constructor binds four notebook controls to the click handlers through connectLater and gives
 * the shell a callback that inserts pictures for a list of paths; the destructor clears that
 * callback only while the shell still exists. Each handler requires a current page, asks for a
 * file or opens a dialog, checks for a current page again, turns paths into references with a
 * FileReferenceMaker, and either wraps the selection or inserts a lone tag with an empty closing
 * text.
 */
#include "linkcommands.h"

#include "colormemo/ui/memotext.h"
#include "editor/ui/editorpage.h"
#include "insertion/linkmarkup.h"
#include "insertion/picturesize.h"
#include "insertion/ui/farlinkdialog.h"
#include "insertion/ui/filereference.h"
#include "insertion/ui/insertioncommands.h"
#include "insertion/ui/picturedialog.h"

#include <QFile>
#include <QFileDialog>

namespace Insertion {

namespace {

// A file dialog of ours (not the desktop's), found by name by tests.
QString chooseFile(QWidget *parent, const char *name, const QString &title,
                   const QStringList &filters, const QString &defaultSuffix = {})
{
    // Returns the single chosen path, or an empty string when the dialog is cancelled or ends with
    // no selection; every caller treats an empty result as a cancel.
    QFileDialog dialog(parent, title);
    dialog.setObjectName(QString::fromLatin1(name));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

LinkCommands::LinkCommands(Editor::Shell &shell, InsertionCommands &insertion, QObject *parent)
    : QObject(parent)
    , m_shell(shell)
    , m_shellAlive(&shell)
    , m_insertion(insertion)
{
    setObjectName(QStringLiteral("LinkCommands"));
    insertion.connectLater(QStringLiteral("BtnLocLink"), [this] { BtnLocLinkClick(); });
    insertion.connectLater(QStringLiteral("BtnFarLink"), [this] { BtnFarLinkClick(); });
    insertion.connectLater(QStringLiteral("BtnIMG"), [this] { BtnIMGClick(); });
    insertion.connectLater(QStringLiteral("BtnFrmImage"), [this] { BtnFrmImageClick(); });
    m_shell.setPictureInsertion([this](const QStringList &paths) { insertPictures(paths); });
}

LinkCommands::~LinkCommands()
{
    // m_shell is a plain reference and could outlive its object; the QPointer becomes null when
    // the shell is destroyed first, and only then is the callback left as it is.
    if (m_shellAlive)
        m_shell.setPictureInsertion({});
}

void LinkCommands::BtnLocLinkClick()
{
    if (!m_shell.requireCurrentPage())
        return;
    const QString path = chooseFile(
        m_shell.dialogParent(), "PlikDial", tr("Wybierz dokument"),
        {tr("Dokumenty HTML (*.*ht*)"), tr("Wszystkie pliki (*.*) (*)")}, QStringLiteral("htm"));
    // The modal dialog lets other events run, so a current page is checked again before inserting.
    if (path.isEmpty() || !m_shell.currentPage())
        return;
    FileReferenceMaker maker(m_shell, tr("Odnośnik lokalny: informacja"));
    m_insertion.wrap(localLinkOpening(maker.reference(path)), QStringLiteral("</A>"));
}

void LinkCommands::BtnFrmImageClick()
{
    if (!m_shell.requireCurrentPage())
        return;
    const QString path = chooseFile(m_shell.dialogParent(), "PlikGrafDial",
                                    tr("Wybierz plik grafiki"),
                                    {tr("Grafiki internetowe (*.gif,*.jpg) (*.gif *.jpg *.png)"),
                                     tr("Pliki JPeG (*.jpg) (*.jpg)"),
                                     tr("Pliki GIF (*.gif) (*.gif)"),
                                     tr("Wszystkie pliki (*.*) (*)")});
    if (path.isEmpty() || !m_shell.currentPage())
        return;
    FileReferenceMaker maker(m_shell, tr("Ścieżka do pliku tła: informacja"));
    m_insertion.wrap(imageInputTag(maker.reference(path)), QString());
}

void LinkCommands::BtnFarLinkClick()
{
    Editor::TEditor *page = m_shell.requireCurrentPage();
    if (!page)
        return;
    // The dialog is created once with the shell's dialog parent and then reused, so prepare must
    // reset it from the selection each time.
    if (!m_farLink)
        m_farLink = new TFarLinkDialog(m_shell.dialogParent());
    ColorMemo::MemoText &text = page->memoText();
    m_farLink->prepare(text.selectionLength() > 0 ? text.selectedText() : QString());
    // The edit below goes to the memo taken before exec, so it is allowed only while that same
    // page is still current.
    if (m_farLink->exec() != QDialog::Accepted || m_shell.currentPage() != page)
        return;
    // The link's text replaces the selection and stays selected for the wrap.
    const ColorMemo::MemoPos start = text.selectionStart();
    const QString linkText = m_farLink->linkText();
    text.replaceSelection(linkText);
    // Example: with "abc" selected from position 10 and link text "Home", "abc" is replaced and
    // the selection is set from 10 for characterCount("Home") characters, so the wrap puts the
    // opening tag before "Home" and "</A>" after it.
    text.setSelection(start, characterCount(linkText));
    m_insertion.wrap(farLinkOpening(m_farLink->address(), m_farLink->target(),
                                    m_farLink->statusText()),
                     QStringLiteral("</A>"));
}

void LinkCommands::BtnIMGClick()
{
    if (!m_shell.requireCurrentPage())
        return;
    // The maker is shared so the path-to-reference callable given to the dialog can be copied
    // while every copy uses one maker.
    auto maker = std::make_shared<FileReferenceMaker>(
        m_shell, tr("Ścieżka do pliku graficznego: informacja"));
    TPictureDialog dialog(m_shell.dialogParent(),
                          [maker](const QString &path) { return maker->reference(path); });
    if (dialog.exec() != QDialog::Accepted || !m_shell.currentPage())
        return;
    m_insertion.wrap(pictureDialogTag(dialog.fields()), QString());
}

void LinkCommands::insertPictures(const QStringList &paths)
{
    if (!m_shell.requireCurrentPage())
        return;
    FileReferenceMaker maker(m_shell, tr("Odnośnik lokalny: informacja"));
    for (const QString &path : paths) {
        // encodeName gives the path in the local file-name encoding for the std::string interface;
        // each path becomes its own wrap, in list order, through one maker.
        const PictureSize size = pictureFileSize(QFile::encodeName(path).toStdString());
        m_insertion.wrap(insertedPictureTag(maker.reference(path), size), QString());
    }
}

} // namespace Insertion
