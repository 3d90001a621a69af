/*
 * Connects the tag list panel, the attribute grid and the description labels to the shell's editor
 * pages. A tag is found around the caret, selected in the page and parsed. When it has a
 * definition, is not closing and its quotes pair up, its page, position and text go into m_edited
 * and the grid is filled. Each later grid edit composes the tag anew and replaces the selection,
 * but only while that page is current and its selection still matches what was stored. Keys,
 * clicks and page switches compare the caret with the one last remembered and clear the grid when
 * it moved; hint events from page viewports reach showPageHint through eventFilter.
 */
#include "tagcommands.h"

#include "colormemo/ui/memotext.h"
#include "editor/filelists.h"
#include "editor/markupcase.h"
#include "editor/ui/editorpage.h"
#include "editor/ui/opendialog.h"
#include "platform/safefile.h"
#include "platform/setupoptions.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/tcolor.h"
#include "tags/inifile.h"
#include "tags/tagcomposer.h"
#include "tags/tagdefinitions.h"
#include "tags/tagparser.h"
#include "tags/ui/pagewindows.h"
#include "tags/ui/taggrid.h"
#include "tags/ui/taglist.h"
#include "text/charsets.h"
#include "text/filereferences.h"

#include <QAbstractButton>
#include <QAction>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QTabWidget>
#include <QToolTip>
#include <QVBoxLayout>

namespace Tags {

namespace {

using ColorMemo::MemoPos;
using Editor::TagTakeUp;
using Editor::TEditor;

// Appended directly to the document folder in writeSamplePage, so each folder has one sample page
// under this fixed name.
const QString kHintFileName = QStringLiteral("~KAVO$Hint.HTML");
constexpr int TagiSheet = 2; // "Tagi" is the third sheet of NbUslug
// Option name checked in TagGridSetEditText; together with markupLowerCase it decides the letter
// case of composed tags.
const QString kEditLowerCase = QStringLiteral("_OgEdytMale");

} // namespace

// Builds the panel, grid and labels into the holder widgets from menuSlots, so those holders must
// exist. Every page already open is attached here, and pages created later are attached through
// pageCreated.
TagCommands::TagCommands(Editor::Shell &shell, const Editor::MenuSlots &menuSlots, QObject *parent)
    : QObject(parent)
    , m_shell(shell)
    , m_slots(menuSlots)
{
    setObjectName(QStringLiteral("TagCommands"));
    auto *listLayout = new QVBoxLayout(m_slots.tagListHolder);
    listLayout->setContentsMargins(0, 0, 0, 0);
    m_panel = new TagListPanel(m_slots.tagListHolder);
    listLayout->addWidget(m_panel);
    connect(m_panel, &TagListPanel::tagSelected, this,
            [this](const QString &caption) { TgListSelectItem(caption); });
    connect(m_panel, &TagListPanel::insertTagRequested, this, &TagCommands::BtnWstJakoTagClick);
    connect(m_panel, &TagListPanel::insertStyleRequested, this,
            &TagCommands::BtnWstawJakoStylClick);

    // The attribute grid fills page 0 of the panel's notebook; its columns follow that page.
    QWidget *editPage = m_panel->editPage();
    auto *gridLayout = new QVBoxLayout(editPage);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    m_grid = new TagGrid(editPage);
    gridLayout->addWidget(m_grid);
    gridLayout->addStretch();
    // Through this filter, each resize of the edit page refits the grid's columns (see
    // eventFilter).
    editPage->installEventFilter(this);
    // Each change in a value editor reaches TagGridSetEditText, which rewrites the page's tag at
    // once.
    connect(m_grid, &TagGrid::valueEdited, this, &TagCommands::TagGridSetEditText);
    connect(m_grid, &TagGrid::ellipsisClicked, this, &TagCommands::TagGridElippsisclicked);
    connect(m_grid, &TagGrid::leaveRequested, this, &TagCommands::leaveGrid);

    QWidget *description = m_slots.tagDescriptionHolder;
    auto *descriptionLayout = new QVBoxLayout(description);
    descriptionLayout->setContentsMargins(2, 2, 2, 2);
    m_tagiZnacznik = new QLabel(description);
    m_tagiZnacznik->setObjectName(QStringLiteral("TagiZnacznik"));
    QFont bold = m_tagiZnacznik->font();
    bold.setBold(true);
    m_tagiZnacznik->setFont(bold);
    m_tagiOpis = new QLabel(description);
    m_tagiOpis->setObjectName(QStringLiteral("TagiOpis"));
    m_tagiOpis->setWordWrap(true);
    m_tagiOpis->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    descriptionLayout->addWidget(m_tagiZnacznik);
    descriptionLayout->addWidget(m_tagiOpis, 1);

    auto *insertTag = new QAction(tr("Wstaw &znacznik..."), this);
    insertTag->setObjectName(QStringLiteral("EPopWstZnacz"));
    connect(insertTag, &QAction::triggered, this, &TagCommands::EPopWstZnaczClick);
    m_slots.editorPopup->addAction(insertTag);

    m_edytujZnacznik = new QAction(tr("&Edytuj znacznik"), this);
    m_edytujZnacznik->setObjectName(QStringLiteral("HTMLEdytujznacznik1"));
    m_edytujZnacznik->setShortcut(QKeySequence(Qt::Key_F3));
    const QString editHint = tr("Powoduje natychmiastowe przejście do trybu edycji parametrów "
                                "znacznika na zakładce 'Tagi'");
    m_edytujZnacznik->setToolTip(editHint);
    m_edytujZnacznik->setStatusTip(editHint);
    connect(m_edytujZnacznik, &QAction::triggered, this, &TagCommands::HTMLEdytujznacznik1Click);
    if (m_slots.html)
        m_slots.html->addAction(m_edytujZnacznik);

    // Another tab: the grid would write into a page the user has left.
    connect(&m_shell, &Editor::Shell::currentPageChanged, this, [this](TEditor *page) {
        clearTagGrid();
        // The new page's caret and selection become the baseline that pageKeyOrClick compares
        // against.
        rememberCaret(page);
    });
    connect(&m_shell, &Editor::Shell::pageCreated, this, &TagCommands::attachPage);
    for (TEditor *page : m_shell.pages())
        attachPage(page);
    // Registered last, so calls from the shell through TagEditing find the panel, grid and labels
    // already built.
    m_shell.setTagEditing(this);
}

TagCommands::~TagCommands()
{
    // Unregisters only itself, so a different TagEditing set in the meantime is left in place.
    if (m_shell.tagEditing() == this)
        m_shell.setTagEditing(nullptr);
}

void TagCommands::attachPage(TEditor *page)
{
    // Hints over a page are the syntax hints only: every page's viewport reports its hint
    // events here.
    page->viewport()->installEventFilter(this);
    connect(page, &TEditor::keyDown, this, [this, page] { pageKeyOrClick(page); });
    connect(page, &TEditor::clicked, this, [this, page] { pageKeyOrClick(page); });
    // A double click counts as handled only when a tag was found at the caret, whether it was only
    // shown or also loaded into the grid.
    page->setDoubleClickHandler(
        [this] { return takeUpTagAtCaret(false, 0) != TagTakeUp::NotFound; });
}

void TagCommands::fillTagList()
{
    m_panel->fill(m_shell.tagDefinitions());
    // Kept for tagNames(); reading it before fillTagList gives an empty list.
    m_tagNames = Tags::tagNames(m_shell.tagDefinitions());
}

void TagCommands::EPopWstZnaczClick()
{
    // Switches the sheet directly rather than through showTagSheet, so a hidden side panel
    // container is not shown here.
    m_slots.sidePages->setCurrentIndex(TagiSheet);
    m_panel->showPage(TagListPanel::InsertPage);
}

void TagCommands::TgListSelectItem(const QString &caption)
{
    // An empty caption changes nothing and leaves the previous labels in place.
    if (caption.isEmpty())
        return;
    m_tagiZnacznik->setText(QStringLiteral("Tag: <") + caption + QLatin1Char('>'));
    m_tagiOpis->setText(Tags::tagDescription(m_shell.tagDefinitions(), caption));
    // With enterAlways false, the sample file is entered among the temporary files only if it did
    // not exist before.
    writeSamplePage(u'<' + caption + u'>', false);
    // The preview engine shows the page here once it is part of the build.
}

void TagCommands::writeSamplePage(const QString &tag, bool enterAlways)
{
    // An untitled or absent page passes an empty file name, so DocumentFolder works from the
    // folder tree selection and the temporary folder.
    const TEditor *page = m_shell.currentPage();
    const QString folder = Text::FileReferences::DocumentFolder(
        page ? page->FileName : QString(), m_shell.folderTreeSelection(),
        m_shell.temporaryFolder());
    // Without a folder nothing is written and no signal is emitted.
    if (folder.isEmpty())
        return;
    const QString path = folder + kHintFileName;
    // Checked before writing, because the write itself makes the file exist.
    const bool existed = QFileInfo::exists(path);
    // The meta header declares windows-1250, and the text is encoded with that same table. The tag
    // comes right after <body>, followed by the _PdText option text; for example "<B>" gives
    // "...<body><B>" and then that text.
    const QString line = QStringLiteral("<html><head><META HTTP-EQUIV=\"Content-type\" "
                                        "CONTENT=\"text/html;charset=windows-1250\"></head><body>")
                         + tag + m_shell.options().text(QStringLiteral("_PdText"));
    // A document folder may be shared: a link planted under the page's name is replaced, never
    // followed.
    if (Platform::replaceFileSafely(
            path, Text::Charsets::encode(Text::Charsets::Table::Windows1250, line)))
        return;
    // The shell keeps each temporary page once.
    if (enterAlways || !existed)
        m_shell.addTempFile(path);
    Q_EMIT samplePageWritten(path);
}

void TagCommands::HTMLEdytujznacznik1Click()
{
    // Without a current page the call returns before takeUpTagAtCaret, so the grid keeps its
    // state.
    if (!m_shell.requireCurrentPage())
        return;
    takeUpTagAtCaret(false, 0);
}

// Clears the grid first, so every failed path below leaves it empty. goPast and lowest are passed
// to findTagAtCaret unchanged.
TagTakeUp TagCommands::takeUpTagAtCaret(bool goPast, qint64 lowest)
{
    clearTagGrid();
    TEditor *page = m_shell.currentPage();
    if (!page)
        return TagTakeUp::NotFound;
    ColorMemo::MemoText &text = page->memoText();
    // From the selection's start: after an insertion the former selection stays selected behind
    // the inserted opening tag.
    const std::optional<FoundTag> found
        = findTagAtCaret(PageWindows(text), text.selectionStart().value, goPast, lowest);
    if (!found)
        return TagTakeUp::NotFound;
    // Selecting the whole tag makes it the selection that TagGridSetEditText later compares and
    // replaces; for example, a tag found at 10 with length 7 selects positions 10 to 16.
    text.setSelection(MemoPos(found->start), found->length());
    return takeUp(page, *found);
}

// Shown means only the labels were set; Loaded means m_edited and the grid hold the tag. Closing
// tags, tags with no definition in the ini and tags with unpaired quotes all stop at Shown.
TagTakeUp TagCommands::takeUp(TEditor *page, const FoundTag &found)
{
    // Records the caret with the tag selected, so pageKeyOrClick sees no move until the selection
    // changes.
    rememberCaret(page);
    const ParsedTag tag = parseTag(found.text);
    if (tag.name == u"!")
        return TagTakeUp::Shown;   // a comment: nothing else changes
    showTagSheet();
    // The brackets are upper-cased with the name, so "a" gives "<A>". m_label keeps it without the
    // closing suffix, because composeTag receives it.
    QString label = (u'<' + tag.name + u'>').toUpper();
    m_label = label;
    if (tag.closing)
        label += tr("  (kończący)");
    m_tagiZnacznik->setText(QStringLiteral("Tag: ") + label);
    m_tagiZnacznik->setToolTip(label);
    const IniFile &ini = m_shell.tagDefinitions();
    m_tagiOpis->setText(tagDescription(ini, tag.name));
    // A tag whose quotes do not pair up was cut at a ">" inside a value (or is written wrong):
    // its parse is not what the page holds, so it is shown but never rewritten.
    if (tag.closing || !tagInfo(ini, tag.name) || !tag.quotesPaired)
        return TagTakeUp::Shown;
    // Stored before fill, so the TagGridSetEditText call at the end of fill already sees the tag.
    // Its text is the page text exactly as found, which later rewrites compare against.
    m_edited = EditedTag{page, found.start, found.length(), found.text};
    fill(tag.name, tag);
    return TagTakeUp::Loaded;
}

void TagCommands::showTagSheet()
{
    // The container may be null; then only the sheet index changes.
    if (QWidget *container = m_slots.sidePages->parentWidget())
        container->show();
    m_slots.sidePages->setCurrentIndex(TagiSheet);
}

void TagCommands::fill(const QString &section, const ParsedTag &tag)
{
    // While this is set, TagGridSetEditText ignores valueEdited signals raised as the rows are set
    // up.
    m_filling = true;
    const GridContent content = fillGrid(m_shell.tagDefinitions(), section, tag);
    m_panel->showPage(TagListPanel::EditPage);
    m_grid->setRows(content.rows);
    m_grid->setVisible(!content.rows.isEmpty());
    // Fitted to the edit page's current width here; later resizes refit through eventFilter.
    m_grid->fitColumns(m_panel->editPage()->width());
    // Each invalid definition gets its own error box, so a section with several bad attributes
    // shows several boxes in turn.
    for (const InvalidDefinition &invalid : content.invalid) {
        Platform::showMessage(m_shell.dialogParent(), tr("Edycja znacznika"),
                              Platform::MessageKind::Error,
                              QStringLiteral("TAGS.INI: [") + invalid.section
                                  + QStringLiteral("],") + invalid.attribute
                                  + tr(" - niewłaściwy typ kontrolki / inny błąd:")
                                  + invalid.type);
    }
    // Attributes without a row are kept so that composeTag writes them back unchanged.
    m_unlisted = content.unlisted;
    m_filling = false;
    showTagSheet();
    // A hidden grid with no rows gets no focus; otherwise the first value is focused with its text
    // selected.
    if (!m_grid->isHidden())
        m_grid->focusValue(0);
    // Runs once with m_filling cleared. If composing the unchanged values differs from the page
    // text, for example in case or quoting, the tag in the page is rewritten right away.
    TagGridSetEditText();
}

void TagCommands::TagGridSetEditText()
{
    // Edits with no loaded tag, or made during fill, do nothing.
    if (m_filling || !m_edited)
        return;
    TEditor *page = m_edited->page;
    // The grid writes only into the tag it took up or last wrote: a selection moved by a
    // search, a plug-in, an undo or automation is left alone.
    if (!page || page != m_shell.currentPage()) {
        clearTagGrid();
        return;
    }
    ColorMemo::MemoText &text = page->memoText();
    // Any difference in start, length or text means the selection has moved, so the grid is
    // cleared instead of writing somewhere else.
    if (text.selectionStart().value != m_edited->start
        || text.selectionLength() != m_edited->length || text.selectedText() != m_edited->text) {
        clearTagGrid();
        return;
    }
    // Built from the label, the current row values and the unlisted attributes.
    const QString composed
        = composeTag(m_label, m_grid->rows(), m_unlisted,
                     m_shell.options().isChecked(kEditLowerCase), &Editor::markupLowerCase);
    if (composed != m_edited->text) {
        // One undo step; the new tag stays selected for the next change.
        text.replaceSelection(composed);
        // Counted in code points, not UTF-16 units: a composed tag with one character outside the
        // Basic Multilingual Plane is one shorter than composed.size().
        m_edited->length = codePointCount(composed);
        m_edited->text = composed;
        text.setSelection(MemoPos(m_edited->start), m_edited->length);
        // While the preview sheet is up it shows the rewritten page.
        if (Editor::PreviewDisplay *preview = m_shell.previewDisplay())
            preview->refreshPreview();
    }
    // Recorded after the rewrite, so the changed selection is not taken for a caret move.
    rememberCaret(page);
    // With a preview engine and the _PdUse option checked, the composed tag becomes the sample
    // page and is entered among the temporary files every time.
    if (m_tagPreview && m_shell.options().isChecked(QStringLiteral("_PdUse")))
        writeSamplePage(composed, true);
}

void TagCommands::TagGridElippsisclicked(int row)
{
    // QList::value gives a default GridRow for a row out of range, so the masks are empty in that
    // case.
    const GridRow gridRow = m_grid->rows().value(row);
    QString masks = gridRow.fileMasks;
    // For example "*.gif,*.jpg" becomes "*.gif;*.jpg", which serves as both the filter's
    // description and its pattern.
    masks.replace(u',', u';');
    QStringList filters;
    // Uses the description|pattern pairs that parseFileFilter reads; the second pair lets the user
    // pick any file.
    const QString filter = tr("Pliki typu ") + masks + u'|' + masks
                           + tr("|Wszystkie pliki (*.*)|*.*");
    for (const Editor::FilterEntry &entry : Editor::parseFileFilter(filter))
        filters.append(Editor::qtFilter(entry));

    QFileDialog dialog(m_shell.dialogParent(), tr("Wyznacz plik (jako URI)"));
    dialog.setObjectName(QStringLiteral("GridDial"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(filters);
    // Masks match names without regard to case, as they did where the masks were written.
    dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString chosen = dialog.selectedFiles().constFirst();
    // The reference is made relative to the loaded tag's page, or to the current page when no tag
    // is loaded.
    const TEditor *page = m_edited ? m_edited->page.data() : m_shell.currentPage();
    const QString reference = Text::FileReferences::RelativeFileReference(
        chosen, page ? page->FileName : QString(), m_shell.folderTreeSelection());
    if (reference == chosen) {
        // Nothing to be relative to: an untitled page and no folder chosen in the folder tree.
        Platform::showDontShowAgain(
            m_shell.dialogParent(), m_shell.settings(),
            tr("Ścieżka względna do pliku: informacja"),
            tr("Wybrałeś plik znajdujący się na innym dysku niż dokument.\r\n"
               "Nie da się wygenerować ścieżki względnej."),
            QMessageBox::Information);
    }
    // setValue triggers valueEdited, so the chosen reference is written into the tag at once.
    m_grid->setValue(row, reference);
}

void TagCommands::leaveGrid()
{
    // Escape gives the focus back to the tag's page, or to the current page when no tag is loaded;
    // with neither, nothing happens.
    TEditor *page = m_edited ? m_edited->page.data() : m_shell.currentPage();
    if (page)
        page->setFocus(Qt::OtherFocusReason);
}

void TagCommands::clearTagGrid()
{
    // Resetting m_edited first stops any further rewrite into the page.
    m_edited.reset();
    m_filling = false;
    m_unlisted.clear();
    m_label.clear();
    // Rebuilt only when not already in the cleared state (hidden, one row, no editor).
    if (!m_grid->isHidden() || m_grid->rowCount() != 1 || m_grid->valueEditor(0))
        m_grid->clearGrid();
    m_tagiZnacznik->clear();
    m_tagiZnacznik->setToolTip(QString());
    m_tagiOpis->clear();
    // The grid may have shown the side panel that the user keeps switched off.
    const QAbstractButton *panelOff = m_slots.sideSwitches.value(QStringLiteral("ChkPPlik"));
    QWidget *container = m_slots.sidePages->parentWidget();
    // Hidden only when the ChkPPlik switch exists and is checked and the container is visible.
    if (panelOff && panelOff->isChecked() && container && !container->isHidden())
        container->hide();
}

void TagCommands::rememberCaret(TEditor *page)
{
    m_lastPage = page;
    // -1 marks the absence of a page.
    m_lastStart = page ? page->memoText().selectionStart().value : -1;
    m_lastLength = page ? page->memoText().selectionLength() : -1;
}

void TagCommands::pageKeyOrClick(TEditor *page)
{
    const ColorMemo::MemoText &text = page->memoText();
    // A change of page, selection start or selection length clears the grid; the new state is
    // remembered in every case.
    if (page != m_lastPage || text.selectionStart().value != m_lastStart
        || text.selectionLength() != m_lastLength)
        clearTagGrid();
    rememberCaret(page);
}

void TagCommands::BtnWstJakoTagClick(const QString &section)
{
    // With an empty section or no current page, nothing is inserted.
    if (section.isEmpty() || !m_shell.requireCurrentPage())
        return;
    Editor::Insertion *insertion = m_shell.insertion();
    if (!insertion)
        return;
    // The list's caption, upper case: the insertion lower-cases it when the options say so.
    const QString name = section.toUpper();
    // A nonzero tagEnds adds a closing tag, so section "b" wraps the selection in <B> and </B>;
    // zero wraps it with only the opening tag.
    const bool ends = tagEnds(m_shell.tagDefinitions(), section) != 0;
    insertion->wrap(u'<' + name + u'>', ends ? QStringLiteral("</") + name + u'>' : QString());
}

void TagCommands::BtnWstawJakoStylClick(const QString &section)
{
    if (section.isEmpty() || !m_shell.requireCurrentPage())
        return;
    // Wraps the selection as a style rule on a new line; for example section "p" puts CRLF and "P
    // {" before it and "}" after it.
    if (Editor::Insertion *insertion = m_shell.insertion())
        insertion->wrap(QStringLiteral("\r\n") + section.toUpper() + QStringLiteral(" {"),
                        QStringLiteral("}"));
}

void TagCommands::setSyntaxHintText(std::function<QString(Editor::TEditor *)> text)
{
    m_syntaxHintText = std::move(text);
}

bool TagCommands::showPageHint(Editor::TEditor *page)
{
    // Without a provider the text is empty and the hint is suppressed.
    const QString text = m_syntaxHintText ? m_syntaxHintText(page) : QString();
    const QAbstractButton *hints = m_slots.sideSwitches.value(QStringLiteral("ChkHTMLHint"));
    // Suppressed cases also return true, so no other tooltip appears over the page.
    if ((hints && !hints->isChecked()) || page->hasSelectedText() || page->isListActive()
        || text.isEmpty()) {
        QToolTip::hideText();
        return true;
    }
    // At the caret, one and a half line heights lower, so the hint lies below the caret line.
    const long caret = page->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    const int x = int(page->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, caret));
    const int y = int(page->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, caret));
    const int height = int(page->SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, 0));
    // For example, a caret at (40, 20) with a line height of 16 puts the hint at (40, 44) in
    // viewport coordinates, which are then mapped to the screen.
    const QPoint at = page->viewport()->mapToGlobal(QPoint(x, y + height * 3 / 2));
    QPalette palette = QToolTip::palette();
    palette.setColor(QPalette::ToolTipBase, Platform::tColorToQColor(9826703));
    QToolTip::setPalette(palette);
    // Caps the hint width at half the screen width, or at 400 pixels when the page has no screen.
    const int width = page->screen() ? page->screen()->geometry().width() / 2 : 400;
    // The text is HTML-escaped and CRLF becomes <br>, so hint text shows as written; 65535 ms
    // keeps the hint up for about 65 seconds.
    QToolTip::showText(at, QStringLiteral("<div style=\"max-width:%1px\">%2</div>")
                               .arg(width)
                               .arg(text.toHtmlEscaped().replace(
                                   QLatin1String("\r\n"), QLatin1String("<br>"))),
                       page, QRect(), 65535);
    return true;
}

bool TagCommands::eventFilter(QObject *watched, QEvent *event)
{
    // A resize refits the columns but returns false, so the edit page still handles the event
    // itself.
    if (watched == m_panel->editPage() && event->type() == QEvent::Resize) {
        m_grid->fitColumns(m_panel->editPage()->width());
        return false;
    }
    // Only tooltip events from widgets whose parent is a TEditor, that is the page viewports,
    // become page hints.
    if (event->type() == QEvent::ToolTip) {
        if (auto *viewport = qobject_cast<QWidget *>(watched)) {
            if (auto *page = qobject_cast<Editor::TEditor *>(viewport->parentWidget()))
                return showPageHint(page);
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace Tags
