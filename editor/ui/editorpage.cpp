#include "editorpage.h"

#include "colormemo/ui/memotext.h"
#include "editor/pagecoloring.h"
#include "text/linebreaks.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHideEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QShowEvent>
#include <QUrl>

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

#include <atomic>
#include <cstring>

namespace Editor {

namespace {

using Sci = QsciScintillaBase;

// Bytes a loaded text gets beyond itself for typing, at least.
constexpr qsizetype kTypingRoom = 64 * 1024;

// From this size on, a page keeps the text it has not shown yet in the memo's unshown style, so
// that Scintilla does not measure and wrap all of it (see TColorMemo::hideUnshownText).
constexpr long kHideUnshownBytes = 512 * 1024;

// Page identifiers: 1 for the first page of the process, never reused.
std::atomic<qint32> g_nextDocumentId{1};

// The text as the page stores it: UTF-8 with every line break CR LF. Texts that already break
// lines that way (every page read from a file) are converted once, without a copy.
QByteArray pageBytes(const QString &text)
{
    QByteArray bytes = text.toUtf8();
    if (Text::hasLoneBreak(bytes))
        bytes = Text::withCrLfBreaks(text).toUtf8();
    return bytes;
}

// Local files among the dropped items, in the order the source lists them.
QStringList droppedFiles(const QMimeData *mime)
{
    QStringList files;
    if (!mime || !mime->hasUrls())
        return files;
    const QList<QUrl> urls = mime->urls();
    for (const QUrl &url : urls) {
        if (url.isLocalFile())
            files.append(url.toLocalFile());
    }
    return files;
}

bool isLineBreakKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

TEditor::TEditor(const ColorMemo::TDrawRules &rules, const PageAppearance &appearance,
                 Text::Charset charset, QWidget *parent)
    : ColorMemo::TColorMemo(parent)
{
    applyAppearance(appearance);
    DocumentEncoding = {charset, false};
    InputMode = 0;
    setToolTip(tr("Okienko edytora"));
    setStatusTip(tr("Okienko edytora"));
    setColorRules(rules);
    // Tab is text: Scintilla inserts it and keeps the focus (WantTabs of the memo).
    m_documentId = g_nextDocumentId.fetch_add(1, std::memory_order_relaxed);
    setAcceptDrops(true);
}

TEditor::~TEditor() = default;

void TEditor::applyAppearance(const PageAppearance &appearance)
{
    setMemoFont(appearance.font);
    if (appearance.paper.isValid() && appearance.fontColor.isValid())
        setMemoColors(appearance.paper, appearance.fontColor);
    applyScrollBars(appearance.scrollBars);
}

void TEditor::applyScrollBars(int editorScrollBars)
{
    // The stored value is the scroll-bar kind: 1 horizontal, 2 vertical, 3 both; the text
    // wraps exactly when only the vertical bar is wanted.
    const bool wrap = editorScrollBars == 2;
    // Turning wrap on makes Scintilla wrap every line: a big page hides what it has not shown.
    const long wrapBefore =
        m_wrapWhileHidden >= 0 ? m_wrapWhileHidden : SendScintilla(Sci::SCI_GETWRAPMODE);
    if (wrap && wrapBefore == Sci::SC_WRAP_NONE
        && SendScintilla(Sci::SCI_GETLENGTH) >= kHideUnshownBytes)
        hideUnshownText();
    // A hidden page takes the mode when it is shown again.
    if (m_wrapWhileHidden >= 0)
        m_wrapWhileHidden = wrap ? Sci::SC_WRAP_WORD : Sci::SC_WRAP_NONE;
    else
        setWrapMode(wrap ? QsciScintilla::WrapWord : QsciScintilla::WrapNone);
    // QScintilla keeps the layout of every line of the document while wrapping; on a 50 MB page
    // that costs half a gigabyte, and every keystroke walks the whole cache. The layouts of the
    // lines on screen are enough.
    SendScintilla(Sci::SCI_SETLAYOUTCACHE, long(Sci::SC_CACHE_PAGE));
    SendScintilla(Sci::SCI_SETHSCROLLBAR, long(editorScrollBars == 1 || editorScrollBars == 3));
    SendScintilla(Sci::SCI_SETVSCROLLBAR, long(editorScrollBars == 2 || editorScrollBars == 3));
    if (!wrap) {
        // The horizontal bar follows the widest line shown so far, so it appears when needed.
        SendScintilla(Sci::SCI_SETSCROLLWIDTH, 1L);
        SendScintilla(Sci::SCI_SETSCROLLWIDTHTRACKING, 1L);
    }
}

// Scintilla wraps a page's text on idle timers whether the page is shown or not: with many
// pages open (two thousand opened at once), every hidden page wrapped all of its text in turn and
// the window handled no event for seconds. A page hidden by its notebook stops wrapping until it
// is shown again; Scintilla then wraps the lines on screen first, keeping the first line shown,
// and the rest in the background. A window hidden as a whole (minimised) keeps its wrapping.
void TEditor::hideEvent(QHideEvent *event)
{
    TColorMemo::hideEvent(event);
    if (event->spontaneous() || m_wrapWhileHidden >= 0)
        return;
    const long wrap = SendScintilla(Sci::SCI_GETWRAPMODE);
    if (wrap == Sci::SC_WRAP_NONE)
        return;
    m_wrapWhileHidden = wrap;
    SendScintilla(Sci::SCI_SETWRAPMODE, long(Sci::SC_WRAP_NONE));
}

void TEditor::showEvent(QShowEvent *event)
{
    if (m_wrapWhileHidden >= 0) {
        const long wrap = std::exchange(m_wrapWhileHidden, -1);
        if (wrap != Sci::SC_WRAP_NONE)
            SendScintilla(Sci::SCI_SETWRAPMODE, wrap);
    }
    TColorMemo::showEvent(event);
}

void TEditor::releaseKeys(const QList<QKeySequence> &keys)
{
    const QList<QsciCommand *> &commands = standardCommands()->commands();
    for (const QKeySequence &sequence : keys) {
        if (sequence.isEmpty())
            continue;
        const int key = sequence[0].toCombined();
        for (QsciCommand *command : commands) {
            // Unbinding also takes the key out of Scintilla's key map.
            if (command->key() == key)
                command->setKey(0);
            if (command->alternateKey() == key)
                command->setAlternateKey(0);
        }
    }
}

QString TEditor::pageText() const
{
    return memoText().text();
}

void TEditor::replaceAllText(const QByteArray &bytes)
{
    // Scintilla wraps a text inserted into a wrapping view at once, line by line (half a minute
    // for a 50 MB page); a view that starts wrapping wraps the lines on screen first and the
    // rest in the background, which costs little for a big text hidden until shown.
    const long wrap = SendScintilla(Sci::SCI_GETWRAPMODE);
    if (wrap != Sci::SC_WRAP_NONE)
        SendScintilla(Sci::SCI_SETWRAPMODE, long(Sci::SC_WRAP_NONE));
    SendScintilla(Sci::SCI_CLEARALL);
    // Room for typing beyond the text, so the first keystrokes do not move the whole text (and
    // its styles) to a larger buffer: a pause of almost half a second on a 50 MB page.
    SendScintilla(Sci::SCI_ALLOCATE,
                  static_cast<unsigned long>(bytes.size() + bytes.size() / 8 + kTypingRoom));
    // Appended with its length, so a NUL character in the text does not cut it short.
    SendScintilla(Sci::SCI_APPENDTEXT, static_cast<unsigned long>(bytes.size()),
                  bytes.constData());
    if (bytes.size() >= kHideUnshownBytes)
        hideUnshownText();
    if (wrap != Sci::SC_WRAP_NONE)
        SendScintilla(Sci::SCI_SETWRAPMODE, wrap);
}

void TEditor::setPageText(const QString &text)
{
    SendScintilla(Sci::SCI_BEGINUNDOACTION);
    replaceAllText(pageBytes(text));
    SendScintilla(Sci::SCI_ENDUNDOACTION);
    SendScintilla(Sci::SCI_GOTOPOS, 0L);
}

void TEditor::loadText(QString text)
{
    QByteArray bytes = pageBytes(text);
    text = QString();
    loadPageBytes(std::move(bytes));
}

void TEditor::loadUtf8(QByteArray bytes)
{
    // The byte form: CR and LF are single bytes in UTF-8.
    bytes = Text::withCrLfBreaks(std::move(bytes));
    loadPageBytes(std::move(bytes));
}

QByteArrayView TEditor::pageUtf8() const
{
    const long length = SendScintilla(Sci::SCI_GETLENGTH);
    const auto *data
        = static_cast<const char *>(SendScintillaPtrResult(Sci::SCI_GETCHARACTERPOINTER));
    return QByteArrayView(data, length);
}

void TEditor::loadPageBytes(QByteArray bytes)
{
    SendScintilla(Sci::SCI_SETUNDOCOLLECTION, 0L);
    replaceAllText(bytes);
    bytes = QByteArray();
    SendScintilla(Sci::SCI_GOTOPOS, 0L);
    SendScintilla(Sci::SCI_EMPTYUNDOBUFFER);
    SendScintilla(Sci::SCI_SETUNDOCOLLECTION, 1L);
    m_undoAvailable = false;
    m_undoText.clear();
    setModified(false);
}

bool TEditor::isModified() const
{
    return m_forcedModified || SendScintilla(Sci::SCI_GETMODIFY) != 0;
}

void TEditor::setModified(bool modified)
{
    if (modified) {
        m_forcedModified = true;
        return;
    }
    m_forcedModified = false;
    SendScintilla(Sci::SCI_SETSAVEPOINT);
    Q_EMIT markedUnmodified();
}

void TEditor::TakeUndoSnapshot()
{
    // The text is copied in its two parts around the edit control's gap: asking for it whole
    // would first move everything after the gap (on a 50 MB page, most of the snapshot's
    // cost). The copy goes into the previous snapshot's buffer when that is large enough, so
    // typing into a big page does not fault in fresh memory at every snapshot.
    const long length = SendScintilla(Sci::SCI_GETLENGTH);
    const long gap = qBound(0L, long(SendScintilla(Sci::SCI_GETGAPPOSITION)), length);
    m_undoText.resize(length);
    char *out = m_undoText.data();
    // A pointer comes back as the message's long result (64 bits here).
    const auto rangePointer = [this](long from, long count) {
        return reinterpret_cast<const char *>(
            SendScintilla(Sci::SCI_GETRANGEPOINTER, static_cast<unsigned long>(from), count));
    };
    if (gap > 0)
        std::memcpy(out, rangePointer(0, gap), size_t(gap));
    if (length > gap)
        std::memcpy(out + gap, rangePointer(gap, length - gap), size_t(length - gap));
    m_undoSelStart = memoText().selectionStart();
    m_undoSelLength = memoText().selectionLength();
    m_undoAvailable = true;
}

bool TEditor::CanUndo() const
{
    return m_undoAvailable || SendScintilla(Sci::SCI_CANUNDO) != 0;
}

void TEditor::UndoPage()
{
    if (!CanUndo())
        return;
    const bool snapshot = m_undoAvailable;
    m_undoAvailable = false;
    if (SendScintilla(Sci::SCI_CANUNDO)) {
        SendScintilla(Sci::SCI_UNDO);
        // When the undone action was the program's change, the text is the snapshot's again;
        // the edit control's undo leaves only a caret, so the selection comes from the snapshot.
        const long length = SendScintilla(Sci::SCI_GETLENGTH);
        if (snapshot && length == m_undoText.size()) {
            const void *data = SendScintillaPtrResult(Sci::SCI_GETCHARACTERPOINTER);
            if (std::memcmp(data, m_undoText.constData(), size_t(length)) == 0)
                memoText().setSelection(m_undoSelStart, m_undoSelLength);
        }
    } else {
        // The change left nothing for the edit control to undo: the snapshot replaces the text,
        // and the edit control again has nothing to undo.
        SendScintilla(Sci::SCI_SETUNDOCOLLECTION, 0L);
        replaceAllText(m_undoText);
        SendScintilla(Sci::SCI_EMPTYUNDOBUFFER);
        SendScintilla(Sci::SCI_SETUNDOCOLLECTION, 1L);
        memoText().setSelection(m_undoSelStart, m_undoSelLength);
        setModified(true);
    }
    m_undoText.clear();
}

void TEditor::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool ctrlOrAlt = modifiers & (Qt::ControlModifier | Qt::AltModifier);
    bool consumed = false;

    if (event->key() == Qt::Key_Insert && !shift && !ctrlOrAlt) {
        // Shift+Insert and Ctrl+Insert stay the edit control's paste and copy.
        Q_EMIT insertModeToggleRequested();
        consumed = true;
    } else if (isLineBreakKey(event->key()) && !ctrlOrAlt
               && !SendScintilla(Sci::SCI_AUTOCACTIVE)) {
        insertLineBreak(shift);
        consumed = true;
    } else if (event->text() == QLatin1String(">") && !ctrlOrAlt && m_closingBracket
               && m_closingBracket()) {
        consumed = true;
    }

    if (consumed) {
        event->accept();
    } else {
        const QString typed = event->text();
        // The condition on which the edit control inserts the event's text.
        const bool typesText = !ctrlOrAlt && !typed.isEmpty() && typed.at(0).isPrint();
        if (typesText && !m_insertMode)
            selectForOverwrite();
        ColorMemo::TColorMemo::keyPressEvent(event);
        if (typed == QLatin1String(" ") && typesText && m_afterSpace)
            m_afterSpace();
    }
    Q_EMIT keyDown();
}

void TEditor::insertLineBreak(bool shift)
{
    ColorMemo::MemoText &text = memoText();
    QString indent;
    if (m_autoIndent) {
        const ColorMemo::MemoPos caret = text.caretPosition();
        const ColorMemo::MemoPos lineStart = text.lineStart(text.lineFromPosition(caret));
        const QString head = text.textRange(lineStart, caret - lineStart);
        qsizetype length = 0;
        while (length < head.size() && (head.at(length) == u'\t' || head.at(length) == u' '))
            ++length;
        indent = head.first(length);
    }
    QString inserted;
    switch (InputMode) {
    case 1:
        inserted = QStringLiteral("\r\n") + indent + QStringLiteral("<LI>");
        break;
    case 2:
        inserted = QStringLiteral("</TD>\r\n") + indent;
        if (shift)
            inserted += QStringLiteral("</TR><TR>\r\n") + indent;
        inserted += QStringLiteral("<TD>");
        break;
    default:
        inserted = QStringLiteral("\r\n") + indent;
        break;
    }
    text.replaceSelection(inserted);
}

void TEditor::selectForOverwrite()
{
    if (!SendScintilla(Sci::SCI_GETSELECTIONEMPTY))
        return;
    ColorMemo::MemoText &text = memoText();
    const ColorMemo::MemoPos caret = text.caretPosition();
    const QString next = text.textRange(caret, 2);
    if (next.isEmpty())
        return;   // at the end of the text the typed character is appended
    // A CR LF break goes whole, so the next line joins the caret's line.
    text.setSelection(caret, next.startsWith(QLatin1String("\r\n")) ? 2 : 1);
}

void TEditor::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton && SendScintilla(Sci::SCI_GETSELECTIONEMPTY)) {
        // The context menu then opens at the character under the mouse.
        const QPoint point = event->position().toPoint();
        const long byte = SendScintilla(Sci::SCI_POSITIONFROMPOINT,
                                        static_cast<unsigned long>(qMax(0, point.x())),
                                        long(point.y()));
        SendScintilla(Sci::SCI_SETEMPTYSELECTION, byte);
    }
    ColorMemo::TColorMemo::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        Q_EMIT clicked();
}

void TEditor::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_doubleClick) {
        // The handler looks at the caret: put it on the character clicked, as the first press of
        // the double click has done already.
        const QPoint point = event->position().toPoint();
        const long byte = SendScintilla(Sci::SCI_POSITIONFROMPOINT,
                                        static_cast<unsigned long>(qMax(0, point.x())),
                                        long(point.y()));
        SendScintilla(Sci::SCI_SETEMPTYSELECTION, byte);
        if (m_doubleClick()) {
            event->accept();
            return;
        }
    }
    ColorMemo::TColorMemo::mouseDoubleClickEvent(event);
}

void TEditor::dragEnterEvent(QDragEnterEvent *event)
{
    if (!droppedFiles(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
        return;
    }
    ColorMemo::TColorMemo::dragEnterEvent(event);
}

void TEditor::dragMoveEvent(QDragMoveEvent *event)
{
    if (!droppedFiles(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
        return;
    }
    ColorMemo::TColorMemo::dragMoveEvent(event);
}

void TEditor::dropEvent(QDropEvent *event)
{
    const QStringList files = droppedFiles(event->mimeData());
    if (files.isEmpty()) {
        ColorMemo::TColorMemo::dropEvent(event);
        return;
    }
    event->acceptProposedAction();
    // Opened once the drop is over: opening may ask questions in message boxes, and the drag
    // source waits for the drop's answer.
    QMetaObject::invokeMethod(
        this, [this, files] { Q_EMIT filesDropped(files); }, Qt::QueuedConnection);
}

} // namespace Editor
