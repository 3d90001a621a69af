#pragma once

#include "colormemo/ui/colormemo.h"
#include "colormemo/memopos.h"
#include "text/encoding.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QKeySequence>
#include <QList>

#include <functional>

namespace Editor {

// The look every page takes from the main window.
struct PageAppearance
{
    QFont font;
    QColor paper;
    QColor fontColor;
    int scrollBars = 2;   // 2: vertical scroll bar with word wrap; 3: both, no wrap
};

// A document page: a colouring memo with the document's data, the editor's key handling (Enter
// with indent and the list and table entry modes, overwrite mode), right-click caret placement,
// dropped files and a one-level program undo.
class TEditor : public ColorMemo::TColorMemo
{
    Q_OBJECT
public:
    // rules: the shared HTML rule set, copied into the page. charset: the default charset of
    // new pages.
    TEditor(const ColorMemo::TDrawRules &rules, const PageAppearance &appearance,
            Text::Charset charset, QWidget *parent = nullptr);
    ~TEditor() override;

    QString FileName;       // full path, at most 255 characters; empty for an untitled page
    // The encoding of the document's file (a UTF-8 file that starts with the byte-order mark
    // keeps it when saved). The text in the page is Unicode whatever the file holds.
    Text::Encoding DocumentEncoding;
    int InputMode = 0;      // 0 normal, 1 list items, 2 table cells

    // Unique in the process: 1, 2, 3 … in creation order, never reused.
    qint32 DocumentId() const { return m_documentId; }

    void applyAppearance(const PageAppearance &appearance);
    // 2: wrap with a vertical scroll bar; 3: no wrap, both scroll bars.
    void applyScrollBars(int editorScrollBars);
    // Typing inserts (true, the default) or overwrites; the editor's mode, set on every page.
    void setInsertMode(bool insert) { m_insertMode = insert; }
    // Enter keeps the indent of the caret's line (side-bar switch ChkIndent; off by default).
    void setAutoIndent(bool indent) { m_autoIndent = indent; }
    // Leaves these keys to the window's shortcuts: the edit control's own commands bound to them
    // (Ctrl+U lower case, Ctrl+T swap lines, …) lose them. Clearing Scintilla's key map is not
    // enough: the page claims every key its command set binds before a shortcut may take it.
    void releaseKeys(const QList<QKeySequence> &keys);

    // The one-level program undo. A program-made change to the text (insertions, markup tools)
    // calls TakeUndoSnapshot first and then makes the change either as one action of the edit
    // control's undo (one replaceSelection, or several between SCI_BEGINUNDOACTION and
    // SCI_ENDUNDOACTION) or with the edit control's undo collection off and its undo buffer
    // emptied. UndoPage then brings back the text and the selection as they were at the
    // snapshot either way: through the edit control's undo in the first case, from the snapshot
    // in the second.
    void TakeUndoSnapshot();
    bool CanUndo() const;
    void UndoPage();
    bool undoAvailable() const { return m_undoAvailable; }

    // Whole text as the page holds it (CR LF line ends), and replacing it (undoable by the
    // edit control, the caret at the start). Lone CR or LF breaks are stored as CR LF.
    QString pageText() const;
    void setPageText(const QString &text);
    // Loads a document's text: as setPageText, but nothing is left to undo (neither the edit
    // control's undo nor the program snapshot) and the page is unmodified. The fast path for
    // big pages: the edit control keeps no undo copy of the old or the new text, and a text
    // passed with std::move is freed before the edit control copies its UTF-8 form.
    void loadText(QString text);
    // The same from UTF-8, the form the page stores: the bytes are handed over without a copy
    // when every line break in them is CR LF already (as every document file reader makes it).
    void loadUtf8(QByteArray bytes);
    // The whole text as the page stores it: UTF-8 with CR LF breaks. Valid until the text
    // changes.
    QByteArrayView pageUtf8() const;

    // Asked first on a double click with the left button: true when it used the click (the tag
    // commands took up a tag there), and the ordinary word selection does not happen.
    void setDoubleClickHandler(std::function<bool()> handler)
    {
        m_doubleClick = std::move(handler);
    }
    // Typing aids of the page's host: closingBracket runs in place of typing a ">" (true: it
    // typed it, the key is used up); afterSpace runs once a typed space is in the page.
    void setTypingAids(std::function<bool()> closingBracket, std::function<void()> afterSpace)
    {
        m_closingBracket = std::move(closingBracket);
        m_afterSpace = std::move(afterSpace);
    }

    // Scintilla's modify flag, or set by setModified(true) until setModified(false). These hide
    // QsciScintilla's functions of the same names, which cannot set the flag.
    bool isModified() const;
    void setModified(bool modified);

Q_SIGNALS:
    // The Insert key without Shift, Ctrl or Alt: the editor switches its insert mode.
    void insertModeToggleRequested();
    // Local files were dropped on the page; sent once the drop is over, in the order listed.
    void filesDropped(const QStringList &files);
    // After every key-down and every left click, for the features that follow the caret.
    void keyDown();
    void clicked();
    // setModified(false): the text was saved (or is to count as unmodified).
    void markedUnmodified();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void insertLineBreak(bool shift);
    // Overwrite mode: selects what a typed character replaces (the next character, the whole
    // CR LF break before a line end, nothing at the end of the text).
    void selectForOverwrite();
    // Replaces the whole text by UTF-8 bytes; the caller decides what the edit control's undo
    // keeps of it.
    void replaceAllText(const QByteArray &bytes);
    // loadUtf8 of bytes whose line breaks are all CR LF.
    void loadPageBytes(QByteArray bytes);

    bool m_insertMode = true;
    bool m_autoIndent = false;
    // The wrap mode of a page hidden by its notebook, which wraps nothing while hidden; -1 when
    // the page is shown (or was never hidden).
    long m_wrapWhileHidden = -1;
    qint32 m_documentId = 0;
    QByteArray m_undoText;   // UTF-8, as the edit control holds it
    ColorMemo::MemoPos m_undoSelStart;
    qint64 m_undoSelLength = 0;
    bool m_undoAvailable = false;
    // setModified(true): Scintilla's modify flag can only be cleared, so this is ORed in.
    bool m_forcedModified = false;
    std::function<bool()> m_doubleClick;
    std::function<bool()> m_closingBracket;
    std::function<void()> m_afterSpace;
};

} // namespace Editor
