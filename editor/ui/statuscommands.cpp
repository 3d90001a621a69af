#include "statuscommands.h"

#include "colormemo/ui/memotext.h"
#include "editor/ui/documentpages.h"
#include "editor/ui/editorpage.h"
#include "editor/ui/shell.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QToolTip>
#include <QWidget>

namespace Editor {

namespace {

using Sci = QsciScintillaBase;

void setTextIfChanged(QLabel *label, const QString &text)
{
    if (label && label->text() != text)
        label->setText(text);
}

void setCheckedIfChanged(QAction *action, bool checked)
{
    if (action->isChecked() != checked)
        action->setChecked(checked);
}

} // namespace

StatusCommands::StatusCommands(Shell &shell, DocumentPages &pages, QMenu *ogonki,
                               const StatusPanels &panels, QObject *parent)
    : QObject(parent)
    , m_shell(shell)
    , m_pages(pages)
    , m_panels(panels)
{
    setObjectName(QStringLiteral("StatusCommands"));
    // "&Kodowanie pl" heads "&Ogonki"; its items are radio items whose marks the idle pass moves.
    auto *kodowanie = new QMenu(QStringLiteral("&Kodowanie pl"), ogonki);
    kodowanie->setObjectName(QStringLiteral("Kodowaniepl1"));
    auto *group = new QActionGroup(this);
    group->setExclusive(true);
    const auto add = [&](const char *name, const QString &caption, void (StatusCommands::*run)()) {
        auto *action = new QAction(caption, this);
        action->setObjectName(QString::fromLatin1(name));
        action->setCheckable(true);
        group->addAction(action);
        kodowanie->addAction(action);
        connect(action, &QAction::triggered, this, run);
        return action;
    };
    m_win1 = add("Win1", QStringLiteral("&Windows 1250 (lub brak)"), &StatusCommands::Win1Click);
    m_iso1 = add("ISO1", QStringLiteral("&ISO 8859-2"), &StatusCommands::ISO1Click);
    m_utf81 = add("UTF81", QStringLiteral("&UTF-8"), &StatusCommands::UTF81Click);
    m_win1->setChecked(true);
    QAction *first = ogonki->actions().value(0);
    ogonki->insertMenu(first, kodowanie);
    if (first)
        ogonki->insertSeparator(first);

    QCoreApplication::instance()->installEventFilter(this);
    connect(&m_shell, &Shell::idle, this, &StatusCommands::UpdateStatus);
    connect(&m_shell, &Shell::currentPageChanged, this, &StatusCommands::UpdateStatus);
    UpdateStatus();
}

QString StatusCommands::encodingText(Text::Charset charset)
{
    switch (charset) {
    case Text::Charset::Iso8859_2:
        return QStringLiteral("ISO");
    case Text::Charset::Utf8:
        return QStringLiteral("UTF-8");
    case Text::Charset::Windows1250:
        break;
    }
    return QStringLiteral("Win");
}

QString StatusCommands::caretText(TEditor &page)
{
    ColorMemo::MemoText &text = page.memoText();
    const ColorMemo::MemoPos start = text.selectionStart();
    const int line = text.lineFromPosition(start);
    qint64 row = line;
    ColorMemo::MemoPos rowStart = text.lineStart(line);
    if (page.wrapMode() != QsciScintilla::WrapNone) {
        // Rows on screen: those of the lines before (hidden lines do not count), then the
        // caret's row inside its line, found from its height; the row starts at the character
        // nearest to the left edge of that height.
        row = page.SendScintilla(Sci::SCI_VISIBLEFROMDOCLINE, line);
        if (page.SendScintilla(Sci::SCI_WRAPCOUNT, line) > 1) {
            const long lineByte = long(text.toByte(text.lineStart(line)).value);
            const long caretByte = long(text.toByte(start).value);
            const long top = page.SendScintilla(Sci::SCI_POINTYFROMPOSITION, 0UL, lineByte);
            const long caretY = page.SendScintilla(Sci::SCI_POINTYFROMPOSITION, 0UL, caretByte);
            const long height = qMax(1L, page.SendScintilla(Sci::SCI_TEXTHEIGHT, line));
            const long subRow = qMax(0L, (caretY - top) / height);
            if (subRow > 0) {
                row += subRow;
                const long left = page.SendScintilla(Sci::SCI_POINTXFROMPOSITION, 0UL, lineByte);
                const long rowByte = page.SendScintilla(Sci::SCI_POSITIONFROMPOINT,
                                                        static_cast<unsigned long>(qMax(0L, left)),
                                                        caretY);
                rowStart = qMin(start, text.fromByte(ColorMemo::BytePos(rowByte)));
            }
        }
    }
    return QString::number(row) + u':' + QString::number(start - rowStart);
}

void StatusCommands::UpdateStatus()
{
    setTextIfChanged(m_panels.mode,
                     m_pages.insertMode() ? QStringLiteral("INS") : QStringLiteral("OVR"));
    TEditor *page = m_shell.currentPage();
    if (!page) {
        setTextIfChanged(m_panels.position, QStringLiteral("?"));
        setTextIfChanged(m_panels.encoding, QStringLiteral("?"));
        return;
    }
    setTextIfChanged(m_panels.position, caretText(*page));
    const Text::Charset charset = page->DocumentEncoding.charset;
    setTextIfChanged(m_panels.encoding, encodingText(charset));
    setCheckedIfChanged(m_win1, charset == Text::Charset::Windows1250);
    setCheckedIfChanged(m_iso1, charset == Text::Charset::Iso8859_2);
    setCheckedIfChanged(m_utf81, charset == Text::Charset::Utf8);
}

void StatusCommands::ShowAppHint(const QString &hint)
{
    setTextIfChanged(m_panels.hint, hint.section(u'|', -1));
}

void StatusCommands::ShowBrowserStatus(const QString &text)
{
    setTextIfChanged(m_panels.hint, text);
}

bool StatusCommands::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ToolTip || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    // Controls whose tip is their own; item views, tab strips and the like show per-item tips.
    auto *widget = static_cast<QWidget *>(watched);
    const QString tip = widget->toolTip().section(u'|', 0, 0);
    if (tip.isEmpty())
        return QObject::eventFilter(watched, event);
    QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), tip, widget, QRect(),
                       kHintPauseMs);
    return true;
}

void StatusCommands::Win1Click()
{
    setEncoding(Text::Charset::Windows1250);
}

void StatusCommands::ISO1Click()
{
    setEncoding(Text::Charset::Iso8859_2);
}

void StatusCommands::UTF81Click()
{
    setEncoding(Text::Charset::Utf8);
}

void StatusCommands::setEncoding(Text::Charset charset)
{
    TEditor *page = m_shell.requireCurrentPage();
    if (!page)
        return;
    // Only the charset of the next save changes; the byte-order mark counts for UTF-8 alone.
    page->DocumentEncoding.charset = charset;
    UpdateStatus();
}

} // namespace Editor
