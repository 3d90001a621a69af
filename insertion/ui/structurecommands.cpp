/*
 * Runs the document-structure commands: head, body, quick start, META, date and time, script
 * wizard and simple style. Each follows the same path. It needs a current page, runs its dialog
 * modally, and inserts the result only if that same page is still current afterwards. The META,
 * head, body and style dialogs are created on first use and reused, while the date and script
 * dialogs are made per use. Keyword edits from the META dialog are copied here after each run and
 * written to the keyword file by the destructor. The style dialog may carry a preview view that
 * re-renders on every change.
 */
#include "structurecommands.h"

#include "colormemo/ui/memotext.h"
#include "editor/documentfile.h"
#include "editor/markupcase.h"
#include "editor/ui/editorpage.h"
#include "insertion/commandtable.h"
#include "insertion/keywordlist.h"
#include "insertion/structuremarkup.h"
#include "insertion/ui/bodydialog.h"
#include "insertion/ui/datedialog.h"
#include "insertion/ui/filereference.h"
#include "insertion/ui/headdialog.h"
#include "insertion/ui/insertioncommands.h"
#include "insertion/ui/metadialog.h"
#include "insertion/ui/scriptdialog.h"
#include "insertion/ui/styledialog.h"
#include "platform/boundedfile.h"
#include "preview/temporarypage.h"
#include "preview/ui/previewview.h"
#include "text/charsets.h"
#include "platform/programfolders.h"
#include "platform/safefile.h"
#include "platform/setupoptions.h"
#include "platform/ui/messagebox.h"
#include "tags/tagdefinitions.h"
#include "text/filereferences.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QGroupBox>
#include <QLayout>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QUrl>

namespace Insertion {

namespace {

Q_LOGGING_CATEGORY(lcStructure, "tagora.insertion.structure")

const QString kKeywordFile = QStringLiteral("konfiguracja/keywords.txt");
// Option read through isChecked and passed as the lower-case flag to metaText and scriptText.
const QString kLowerCase = QStringLiteral("_OgWstMale");
// The sample page of the tag list: one temporary page for every sample.
const QString kHintFileName = QStringLiteral("~KAVO$Hint.HTML");

QStringList loadKeywords()
{
    // The file is located through ProgramFolders::find and read up to kKeywordFileLimit bytes.
    const auto read = Platform::readBoundedFile(Platform::ProgramFolders::find(kKeywordFile),
                                                kKeywordFileLimit);
    if (const auto *bytes = std::get_if<QByteArray>(&read))
        return parseKeywords(*bytes);
    return {}; // missing or unreadable: an empty list
}

// Runs a command of the main window by its control's name (the frame wizard of another
// feature); false when there is none or it is disabled.
bool triggerControl(Editor::Shell &shell, const QString &name)
{
    QWidget *window = shell.commandWindow();
    if (!window)
        return false;
    // Actions are searched before buttons. A disabled action of that name does not stop an enabled
    // button of the same name from running.
    if (auto *action = window->findChild<QAction *>(name); action && action->isEnabled()) {
        action->trigger();
        return true;
    }
    if (auto *button = window->findChild<QAbstractButton *>(name); button && button->isEnabled()) {
        button->click();
        return true;
    }
    return false;
}

} // namespace

StructureCommands::StructureCommands(Editor::Shell &shell, InsertionCommands &insertion,
                                     QObject *parent)
    : QObject(parent)
    , m_shell(shell)
    , m_insertion(insertion)
{
    setObjectName(QStringLiteral("StructureCommands"));
    // Each control name is bound to its handler through connectLater; when the binding takes
    // effect is up to InsertionCommands.
    insertion.connectLater(QStringLiteral("BtnHead"), [this] { BtnHeadClick(); });
    insertion.connectLater(QStringLiteral("BtnBody"), [this] { BtnBodyClick(); });
    insertion.connectLater(QStringLiteral("BtnSzybkiStart"), [this] { BtnSzybkiStartClick(); });
    insertion.connectLater(QStringLiteral("BtnMeta"), [this] { BtnMetaClick(); });
    insertion.connectLater(QStringLiteral("WstawDaticzas1"), [this] { DataICzasClick(); });
    insertion.connectLater(QStringLiteral("BtnJSWizard"), [this] { BtnJSWizardClick(); });
    insertion.connectLater(QStringLiteral("BtnProstyStyl"), [this] { BtnProstyStylClick(); });
}

StructureCommands::~StructureCommands()
{
    // Keyword edits reach the file only here. The result is dropped, and a failed write has
    // already been logged.
    saveKeywords();
}

bool StructureCommands::saveKeywords()
{
    // Nothing changed counts as success. Otherwise false means there was no writable location or
    // the replacement failed.
    if (!m_keywordsChanged)
        return true;
    const QString path = Platform::ProgramFolders::writable(kKeywordFile);
    if (path.isEmpty())
        return false;
    if (const auto error = Platform::replaceFileSafely(path, keywordFileBytes(m_keywords))) {
        qCWarning(lcStructure) << "keywords not written:" << *error;
        return false;
    }
    return true;
}

TMetaDialog &StructureCommands::metaDialog()
{
    // The keywords are loaded only when the dialog is first made. Later runs reuse the dialog's
    // own list.
    if (!m_meta)
        m_meta = new TMetaDialog(m_shell.dialogParent(), loadKeywords(),
                                 QStringLiteral("Tagora ") + Editor::Shell::versionText());
    return *m_meta;
}

bool StructureCommands::runMeta()
{
    TMetaDialog &dialog = metaDialog();
    const int result = dialog.exec();
    // The list is kept here: the dialog may go with the window before the end.
    if (dialog.keywordsChanged()) {
        m_keywords = dialog.keywords();
        m_keywordsChanged = true;
    }
    // Keyword edits are kept even on cancel. m_lastMeta then keeps the text of the last accepted
    // run, which runHead also reads.
    if (result != QDialog::Accepted)
        return false;
    m_lastMeta = metaText(dialog.fields(), m_shell.options().isChecked(kLowerCase));
    return true;
}

void StructureCommands::BtnMetaClick()
{
    Editor::TEditor *page = m_shell.requireCurrentPage();
    // The page check guards against the user switching pages while the modal dialog was open.
    if (!page || !runMeta() || m_shell.currentPage() != page)
        return;
    m_insertion.insertPlain(m_lastMeta);
}

QString StructureCommands::styleFileText(const QString &written)
{
    const Editor::TEditor *page = m_shell.currentPage();
    // References are written percent-encoded where a file name would end the attribute.
    const QString reference = QUrl::fromPercentEncoding(written.toUtf8());
    // An absolute path is read as it is; a reference from the document's folder.
    const QString path = QDir::isAbsolutePath(reference)
                             ? reference
                             : Text::FileReferences::DocumentFolder(
                                   page ? page->FileName : QString(),
                                   m_shell.folderTreeSelection(), m_shell.temporaryFolder())
                                   + reference;
    Editor::DocumentFile::ReadOptions options;
    // Tabs are kept as they are in the file. The page's charset, when there is a page, is passed
    // as the fallback for reading.
    options.expandTabs = false;
    if (page)
        options.fallback = page->DocumentEncoding.charset;
    const auto read = Editor::DocumentFile::readDocument(path, options);
    if (const auto *document = std::get_if<Editor::DocumentFile::DocumentText>(&read))
        return document->text;
    // On failure the user is told and the style text stays empty.
    Platform::showMessage(m_shell.dialogParent(), tr("Otwieranie"), Platform::MessageKind::Error,
                          tr("Nie udało się otworzyć pliku stylu, aby wstawić jego zawartość do "
                             "dokumentu."));
    return {};
}

bool StructureCommands::runHead(bool withDocumentType)
{
    Editor::TEditor *page = m_shell.requireCurrentPage();
    if (!page)
        return false;
    if (!m_head) {
        // Made once. Its META button runs runMeta, and its file references are made with no notice
        // caption.
        m_head = new THeadDialog(
            m_shell.dialogParent(), [this] { return runMeta(); },
            [this](const QString &path) {
                return FileReferenceMaker(m_shell, QString(), false).reference(path);
            });
    }
    m_head->prepare(withDocumentType);
    if (m_head->exec() != QDialog::Accepted || m_shell.currentPage() != page)
        return false;
    HeadFields fields = m_head->fields();
    fields.metaText = m_lastMeta;
    // The style file is read only when it is to be inserted and a file was named.
    if (fields.styleForm == StyleForm::Insert && !fields.styleFile.isEmpty())
        fields.styleText = styleFileText(fields.styleFile);

    // A single undo snapshot precedes all the head blocks. The snapshot switch is turned off for
    // them and restored to its previous value afterwards.
    page->TakeUndoSnapshot();
    const bool switchWas = m_insertion.snapshotSwitch();
    m_insertion.setSnapshotSwitch(false);
    for (const QString &block : headBlocks(fields))
        m_insertion.block(block, QString());
    // An empty code page declares nothing and leaves the page's encoding alone.
    if (const std::optional<Text::Charset> charset = headCharset(fields.codePage))
        page->DocumentEncoding.charset = *charset;
    m_insertion.setSnapshotSwitch(switchWas);
    return true;
}

void StructureCommands::BtnHeadClick()
{
    runHead(false);
}

bool StructureCommands::runBody()
{
    Editor::TEditor *page = m_shell.requireCurrentPage();
    if (!page)
        return false;
    if (!m_body) {
        m_body = new TBodyDialog(m_shell.dialogParent(), [this](const QString &path) {
            return FileReferenceMaker(m_shell, tr("Ścieżka do pliku tła: informacja"))
                .reference(path);
        });
    }
    if (m_body->exec() != QDialog::Accepted || m_shell.currentPage() != page)
        return false;
    page->TakeUndoSnapshot();
    const bool switchWas = m_insertion.snapshotSwitch();
    m_insertion.setSnapshotSwitch(false);
    // bodyOpening leaves the tag open; the closing > and a CRLF are added here, with </BODY> as
    // the block's end.
    m_insertion.block(bodyOpening(m_body->fields()) + u">\r\n", QStringLiteral("</BODY>"));
    m_insertion.setSnapshotSwitch(switchWas);
    return true;
}

void StructureCommands::BtnBodyClick()
{
    runBody();
}

void StructureCommands::BtnSzybkiStartClick()
{
    const Command *skeleton = findCommand(u"BtnSzkielet");
    if (!skeleton || !m_shell.requireCurrentPage())
        return;
    // The skeleton is inserted first and stays even if the head dialog is then cancelled. A
    // frameset choice hands over to the frame wizard control instead of the body dialog, and that
    // wizard's outcome is ignored.
    m_insertion.runCommand(*skeleton);
    if (!runHead(true))
        return;
    if (m_head->framesetChosen())
        triggerControl(m_shell, QStringLiteral("czarfram1"));
    else
        runBody();
}

void StructureCommands::DataICzasClick()
{
    Editor::TEditor *page = m_shell.requireCurrentPage();
    if (!page)
        return;
    TDateDialog dialog(m_shell.dialogParent(), m_shell.settings());
    // Help topic 5 describes the dialog.
    dialog.setHelp([this] { m_shell.showHelpTopic(5); });
    if (dialog.exec() == QDialog::Accepted && m_shell.currentPage() == page)
        m_insertion.insertPlain(dialog.chosenText());
}

void StructureCommands::BtnJSWizardClick()
{
    Editor::TEditor *page = m_shell.requireCurrentPage();
    if (!page)
        return;
    TScriptDialog dialog(m_shell.dialogParent());
    if (dialog.exec() != QDialog::Accepted || m_shell.currentPage() != page)
        return;
    // Only the SCRIPT tags are lower-cased: document.lastmodified would be undefined.
    m_insertion.wrapAsWritten(
        scriptText(dialog.text(), dialog.value(), m_shell.options().isChecked(kLowerCase)),
        QString());
}

void StructureCommands::BtnProstyStylClick()
{
    Editor::TEditor *page = m_shell.requireCurrentPage();
    if (!page)
        return;
    // Made once. When the factory is unset or returns no view, no preview is shown and changes are
    // not connected, so previewStyle returns early.
    if (!m_style) {
        m_style = new TStyleDialog(m_shell.dialogParent(),
                                   Tags::tagNames(m_shell.tagDefinitions()));
        if (m_previewFactory) {
            m_previewView = m_previewFactory(m_style->previewPanel());
            if (m_previewView) {
                m_style->previewPanel()->layout()->addWidget(m_previewView->widget());
                m_style->previewPanel()->show();
                connect(m_style, &TStyleDialog::changed, this, &StructureCommands::previewStyle);
            }
        }
    }
    // Refreshed before each show, so the preview uses the current page's folder and the dialog's
    // current fields.
    previewStyle();
    if (m_style->exec() != QDialog::Accepted || m_shell.currentPage() != page)
        return;
    // The snapshot is taken before the rule is inserted at the cursor.
    page->TakeUndoSnapshot();
    m_insertion.insertPlain(styleRule(m_style->fields()));
}

} // namespace Insertion

namespace Insertion {

void StructureCommands::previewStyle()
{
    const Editor::TEditor *page = m_shell.currentPage();
    if (!m_previewView || !m_style || !page)
        return;
    // Every preview overwrites the same file name in the page's temporary folder.
    const QString folder = Preview::temporaryPageFolder(
        page->FileName, m_shell.folderTreeSelection(), m_shell.temporaryFolder());
    const QString html = stylePreviewPage(m_style->fields(),
                                          m_shell.options().text(QStringLiteral("_PdText")));
    const Preview::TemporaryPage written = Preview::writeTemporaryPage(
        folder, kHintFileName,
        Text::Charsets::encode(Text::Charsets::Table::Windows1250, html));
    if (written.error) {
        qCWarning(lcStructure) << "style preview not written:" << *written.error;
        return;
    }
    // The file is registered as temporary only once, however often the preview is refreshed.
    if (!m_shell.tempFiles().contains(written.path))
        m_shell.addTempFile(written.path);
    m_previewView->navigate(QUrl::fromLocalFile(written.path), Text::Charset::Windows1250);
}

} // namespace Insertion
