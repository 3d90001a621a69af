#include "pagerequests.h"

#include "colormemo/ui/memotext.h"
#include "text/linebreaks.h"
#include "editor/ui/editorpage.h"
#include "editor/ui/shell.h"
#include "plugins/commwin.h"
#include "plugins/pluginmessages.h"
#include "plugins/ui/pluginrequestbox.h"

#include <QByteArray>
#include <QString>

namespace Plugins {

namespace {

using Editor::Shell;
using Editor::TEditor;

using Platform::MessageRequest;

bool hasBlock(const MessageRequest &request)
{
    return request.block && request.block->isValid();
}

// An answer block must hold at least its terminator.
bool hasAnswerBlock(const MessageRequest &request)
{
    return hasBlock(request) && request.block->size() >= 1;
}

// The text of an input block to insert into a page. Block texts are in the locale's charset
// (UTF-8); their line breaks, whatever the client wrote, become CR LF as every break in a page
// is, so that positions after them stay CR LF counted.
QString insertedText(const MessageRequest &request)
{
    return Text::withCrLfBreaks(QString::fromUtf8(request.block->text()));
}

// text (already cut to the capacity in characters) as UTF-8, cut further to maxBytes bytes
// without splitting a character's sequence.
QByteArray cutToBytes(const QString &text, qint64 maxBytes)
{
    QByteArray bytes = text.toUtf8();
    if (bytes.size() <= maxBytes)
        return bytes;
    qsizetype cut = qsizetype(qMax<qint64>(0, maxBytes));
    // A continuation byte (10xxxxxx) at the cut belongs to the character that starts before it.
    while (cut > 0 && (quint8(bytes.at(cut)) & 0xC0) == 0x80)
        --cut;
    bytes.truncate(cut);
    return bytes;
}

// Switches to the tab of index as a click would and returns the page the request then works
// on: the current one.
TEditor *switchTo(Shell &shell, int index)
{
    shell.showPage(shell.pages().value(index));
    return shell.currentPage();
}

// Writes [start, start + length) of text into the request's answer block with its terminator
// and answers the bytes written + 1. The capacity (lParam) counts the terminator. The text is
// cut first to capacity - 1 characters (CR LF counting two), then to capacity - 1 bytes and to
// what the block really holds, never inside a character: a UTF-8 text may need more bytes than
// it has characters, and the byte limit wins.
qint32 writeAnswer(const MessageRequest &request, const ColorMemo::MemoText &text,
                   ColorMemo::MemoPos start,
                   qint64 length, QWidget *dialogParent)
{
    const qint64 maxCharacters = qMax<qint64>(0, qint64(request.lParam) - 1);
    const QString answer = text.textRange(start, qMin(length, maxCharacters));
    const qint64 maxBytes = qMin(maxCharacters, request.block->size() - 1);
    const QByteArray bytes = cutToBytes(answer, maxBytes);
    if (!request.block->write(bytes + '\0')) {
        showMissingBlockBox(dialogParent, Plugins::BlockUse::Answer);
        return 0;
    }
    return qint32(bytes.size() + 1);
}

} // namespace

PageRequests::PageRequests(Shell &shell) : m_shell(shell) {}

void PageRequests::install(TCommWin &commWin)
{
    commWin.setHandler(WM_PLUGIN_OPEN_FILE,
                       [this](const MessageRequest &request) { return openFile(request); });
    commWin.setHandler(WM_PLUGIN_SELECT_LINE,
                       [this](const MessageRequest &request) { return selectLine(request); });
    commWin.setHandler(WM_PLUGIN_INSERT_TEXT,
                       [this](const MessageRequest &request) { return insertText(request); });
    commWin.setHandler(WM_PLUGIN_WRAP_SELECTION,
                       [this](const MessageRequest &request) { return wrapSelection(request); });
    commWin.setHandler(WM_PLUGIN_GET_SELECTION,
                       [this](const MessageRequest &request) { return getSelection(request); });
    commWin.setHandler(WM_PLUGIN_SET_TEXT,
                       [this](const MessageRequest &request) { return setText(request); });
    commWin.setHandler(WM_PLUGIN_GET_TEXT,
                       [this](const MessageRequest &request) { return getText(request); });
    commWin.setHandler(WM_PLUGIN_SELECT_RANGE,
                       [this](const MessageRequest &request) { return selectRange(request); });
}

int PageRequests::ResolveDocument(quint32 wParam) const
{
    const QList<TEditor *> pages = m_shell.pages();
    if (pages.isEmpty())
        return -1;
    const qint16 document = qint16(quint16(wParam & 0xFFFF));
    if (document == -1)
        return int(pages.indexOf(m_shell.currentPage()));
    int found = -1;
    for (int index = 0; index < pages.size(); ++index) {
        if (pages.at(index)->DocumentId() == document)
            found = index;
    }
    return found;
}

TEditor *PageRequests::addressedPage(const MessageRequest &request, BlockUse use)
{
    const int index = ResolveDocument(request.wParam);
    if (index < 0)
        return nullptr;
    // The block is checked before anything changes, so a missing one leaves tab, text and undo
    // as they were.
    if (use == BlockUse::Input && !hasBlock(request)) {
        showMissingBlockBox(m_shell.dialogParent(), Plugins::BlockUse::Input);
        return nullptr;
    }
    if (use == BlockUse::Answer && !hasAnswerBlock(request)) {
        showMissingBlockBox(m_shell.dialogParent(), Plugins::BlockUse::Answer);
        return nullptr;
    }
    return switchTo(m_shell, index);
}

qint32 PageRequests::openFile(const MessageRequest &request)
{
    if (!hasBlock(request)) {
        showMissingBlockBox(m_shell.dialogParent(), Plugins::BlockUse::Input);
        return 0;
    }
    // The path is text in the locale's charset; file names are at most 255 characters.
    const QString path = QString::fromUtf8(request.block->text()).left(255);
    return m_shell.openDocument(path);
}

qint32 PageRequests::selectLine(const MessageRequest &request)
{
    const int index = ResolveDocument(request.wParam);
    if (index < 0)
        return 0;
    // A line that the addressed page does not have (beyond the last line, or negative) is
    // treated like an unknown document: answer 0, no tab switch, the selection stays. A client
    // can then tell a stale line number from a selected first character (answer 1).
    const TEditor *addressed = m_shell.pages().value(index);
    if (!addressed || request.lParam < 0 || request.lParam >= addressed->memoText().lineCount())
        return 0;
    TEditor *page = switchTo(m_shell, index);
    if (!page)
        return 0;
    ColorMemo::MemoText &text = page->memoText();
    const int line = request.lParam;
    text.setSelection(text.lineStart(line), text.lineLength(line));
    return positionAnswer(text.selectionStart().value);
}

qint32 PageRequests::insertText(const MessageRequest &request)
{
    TEditor *page = addressedPage(request, BlockUse::Input);
    if (!page)
        return 0;
    const QString inserted = insertedText(request);
    page->TakeUndoSnapshot();
    ColorMemo::MemoText &text = page->memoText();
    text.replaceSelection(inserted);
    return positionAnswer(text.selectionStart().value);
}

qint32 PageRequests::wrapSelection(const MessageRequest &request)
{
    Editor::Insertion *insertion = m_shell.insertion();
    if (!insertion) {
        qWarning("tagora: a wrap request arrived before the insertion commands exist");
        return 0;
    }
    TEditor *page = addressedPage(request, BlockUse::Input);
    if (!page)
        return 0;
    const WrapTexts texts = wrapBlockTexts(request.block->bytes());
    // The wrap works on the current page, which the request has just made the addressed one.
    insertion->wrap(Text::withCrLfBreaks(QString::fromUtf8(texts.before)),
                    Text::withCrLfBreaks(QString::fromUtf8(texts.after)));
    return 1;
}

qint32 PageRequests::setText(const MessageRequest &request)
{
    TEditor *page = addressedPage(request, BlockUse::Input);
    if (!page)
        return 0;
    // setPageText stores the text's line breaks as CR LF itself.
    const QString newText = QString::fromUtf8(request.block->text());
    page->TakeUndoSnapshot();
    page->setPageText(newText);
    return positionAnswer(page->memoText().selectionStart().value);
}

qint32 PageRequests::getSelection(const MessageRequest &request)
{
    TEditor *page = addressedPage(request, BlockUse::Answer);
    if (!page)
        return 0;
    const ColorMemo::MemoText &text = page->memoText();
    return writeAnswer(request, text, text.selectionStart(), text.selectionLength(),
                       m_shell.dialogParent());
}

qint32 PageRequests::getText(const MessageRequest &request)
{
    TEditor *page = addressedPage(request, BlockUse::Answer);
    if (!page)
        return 0;
    const ColorMemo::MemoText &text = page->memoText();
    return writeAnswer(request, text, ColorMemo::MemoPos(0), text.length(), m_shell.dialogParent());
}

qint32 PageRequests::selectRange(const MessageRequest &request)
{
    TEditor *page = addressedPage(request, BlockUse::None);
    if (!page)
        return 0;
    const quint32 packed = quint32(request.lParam);
    const qint64 start = packed >> 16;
    const qint64 length = packed & 0xFFFF;
    page->memoText().setSelection(ColorMemo::MemoPos(start), length);
    return positionAnswer(page->memoText().selectionStart().value);
}

} // namespace Plugins
