#include "colormemo.h"

#include "colormemo/ui/memoaccessible.h"
#include "colormemo/ui/memotext.h"
#include "platform/ui/tcolor.h"

#include <QAccessible>
#include <QApplication>
#include <QByteArrayView>
#include <QFontInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace ColorMemo {

namespace {

using Sci = QsciScintillaBase;

// Style numbers handed out for runs; 32 to 39 are Scintilla's own.
constexpr int kFirstStyle = 1;
constexpr int kLastLowStyle = 31;
constexpr int kFirstHighStyle = 40;
constexpr int kLastStyle = 254;

// The least text taken for a screen's worth when colouring the shown part of a long line, in bytes.
constexpr long kMinScanMarginBytes = 4 * 1024;
// How far from a cut in a long line the memo looks for a tag to cut before.
constexpr long kCutSearchBytes = 2048;

enum class StyleKind : quint8 { Plain, Keyword, HotSpotText, Marker };

StyleKind kindOf(const Run &run)
{
    if (run.Order == OrderHotSpotText)
        return StyleKind::HotSpotText;
    if (run.Order == OrderHotSpotMarker)
        return StyleKind::Marker;
    return run.IsKey ? StyleKind::Keyword : StyleKind::Plain;
}

quint64 styleKey(const Run &run)
{
    return quint64(quint32(run.Color)) | (quint64(kindOf(run)) << 32);
}


} // namespace

TColorMemo::TColorMemo(QWidget *parent)
    : QsciScintilla(parent)
    , m_text(std::make_unique<MemoText>(this))
    , m_nextStyle(kFirstStyle)
{
    MemoAccessible::install();
    setUtf8(true);
    setEolMode(QsciScintilla::EolWindows);
    for (int margin = 0; margin < 5; ++margin)
        setMarginWidth(margin, 0);
    // A container lexer: Scintilla asks for styles just before it paints.
    SendScintilla(SCI_SETLEXER, SCLEX_CONTAINER);
    SendScintilla(SCI_SETIDLESTYLING, SC_IDLESTYLING_NONE);
    // Only the notices before a change reach us. The notices after an insertion or deletion
    // make QScintilla count the characters from the start of the text on every keystroke,
    // which costs a quarter of a second per key in a 50 MB page.
    SendScintilla(SCI_SETMODEVENTMASK, SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE);
    // Selected text keeps the selection colours whatever its style says.
    const QPalette palette = QApplication::palette();
    SendScintilla(SCI_SETSELFORE, 1, palette.color(QPalette::HighlightedText));
    SendScintilla(SCI_SETSELBACK, 1, palette.color(QPalette::Highlight));
    SendScintilla(SCI_SETHOTSPOTACTIVEUNDERLINE, 0L);
    m_paper = palette.color(QPalette::Base);
    m_fontColor = palette.color(QPalette::Text);
    resetStyles();

    connect(this, &QsciScintillaBase::SCN_STYLENEEDED, this, &TColorMemo::styleNeeded);
    connect(this, &QsciScintillaBase::SCN_UPDATEUI, this, &TColorMemo::updateUi);
    connect(this, &QsciScintillaBase::SCN_MODIFIED, this, &TColorMemo::aboutToChange);
    connect(this, &QsciScintillaBase::SCN_HOTSPOTRELEASECLICK, this,
            &TColorMemo::hotSpotReleased);
}

TColorMemo::~TColorMemo() = default;

void TColorMemo::setColorRules(const TDrawRules &rules)
{
    m_rules.Assign(rules);
    preallocateStyles();
    recolorVisible();
}

void TColorMemo::preallocateStyles()
{
    // Giving out a style while painting changes Scintilla's style data, which makes it lay out
    // (and, with word wrap, wrap) the whole text again: the styles the rules can ask for are
    // made up front.
    m_rules.CompileIfNeeded();
    for (const TColorRule &rule : m_rules) {
        Run run;
        if (rule.KeyDrawingType == TKeyDrawingType::dtKeyShow) {
            run.IsKey = true;
            for (const TColor color : rule.KeyColors()) {
                run.Color = color;
                styleFor(run);
            }
            continue;
        }
        for (const TDelimiter &delimiter : rule.DelimiterTable()) {
            if (delimiter.BeginText.isEmpty())
                break;
            run.Color = delimiter.Color;
            styleFor(run);
        }
    }
    if (m_hotSpot.Active) {
        Run text;
        text.Order = OrderHotSpotText;
        text.Color = m_hotSpot.Color;
        styleFor(text);
        Run marker;
        marker.Order = OrderHotSpotMarker;
        marker.Color = m_hotSpot.MarkerColor;
        styleFor(marker);
    }
}

void TColorMemo::setColorLimMax(int count)
{
    m_colorLimMax = qMax(0, count);
}

void TColorMemo::setHotSpot(const THotSpot &hotSpot)
{
    m_hotSpot = hotSpot;
    // The hot-spot looks depend on the settings: give them out anew.
    resetStyles();
    preallocateStyles();
    recolorVisible();
}

void TColorMemo::setMemoFont(const QFont &font)
{
    QsciScintilla::setFont(font);
    resetStyles();
}

void TColorMemo::setMemoColors(const QColor &paper, const QColor &fontColor)
{
    m_paper = paper;
    m_fontColor = fontColor;
    resetStyles();
}

QString TColorMemo::resolvedFamily() const
{
    // The family the font system really chose: Scintilla builds each style's font from a bare
    // family name, so a missing family ("Courier New CE") could fall back to a monospaced font
    // for one style and a proportional one for another, and coloured text would be drawn at
    // the places measured for another font.
    return QFontInfo(font()).family();
}

void TColorMemo::resetStyles()
{
    const QFont font = this->font();
    const QByteArray family = resolvedFamily().toUtf8();
    SendScintilla(SCI_STYLESETFONT, STYLE_DEFAULT, family.constData());
    SendScintilla(SCI_STYLESETSIZEFRACTIONAL, STYLE_DEFAULT,
                  long(qRound(font.pointSizeF() * 100)));
    SendScintilla(SCI_STYLESETBOLD, STYLE_DEFAULT, long(font.bold()));
    SendScintilla(SCI_STYLESETITALIC, STYLE_DEFAULT, long(font.italic()));
    SendScintilla(SCI_STYLESETFORE, STYLE_DEFAULT, m_fontColor);
    SendScintilla(SCI_STYLESETBACK, STYLE_DEFAULT, m_paper);
    SendScintilla(SCI_STYLECLEARALL);
    // Text not shown yet: the memo's font, drawn nowhere and taking no room (see hideUnshownText).
    SendScintilla(SCI_STYLESETVISIBLE, kUnshownStyle, 0L);
    // Styles already given out keep their numbers, so the text's style bytes stay valid.
    for (auto it = m_styles.cbegin(); it != m_styles.cend(); ++it) {
        Run run;
        run.Color = TColor(quint32(it.key() & 0xFFFFFFFFu));
        const auto kind = StyleKind(it.key() >> 32);
        run.IsKey = kind == StyleKind::Keyword;
        run.Order = kind == StyleKind::HotSpotText ? OrderHotSpotText
                    : kind == StyleKind::Marker    ? OrderHotSpotMarker
                                                   : 0;
        applyStyleLook(it.value(), run);
    }
}

void TColorMemo::applyStyleLook(int style, const Run &run)
{
    // Every style draws in the memo's font on its paper, so the characters keep their places
    // whatever colour they take.
    const QFont font = this->font();
    const QByteArray family = resolvedFamily().toUtf8();
    SendScintilla(SCI_STYLESETFONT, style, family.constData());
    SendScintilla(SCI_STYLESETSIZEFRACTIONAL, style, long(qRound(font.pointSizeF() * 100)));
    SendScintilla(SCI_STYLESETBOLD, style, long(font.bold()));
    SendScintilla(SCI_STYLESETITALIC, style, long(font.italic()));
    SendScintilla(SCI_STYLESETBACK, style, m_paper);
    const QColor color = Platform::tColorToQColor(run.Color);
    switch (kindOf(run)) {
    case StyleKind::Marker:
        // Drawn in its colour on its colour; with the default marker colour it vanishes.
        SendScintilla(SCI_STYLESETFORE, style, color);
        SendScintilla(SCI_STYLESETBACK, style, color);
        break;
    case StyleKind::HotSpotText:
        SendScintilla(SCI_STYLESETFORE, style, color);
        SendScintilla(SCI_STYLESETUNDERLINE, style, long(m_hotSpot.Underlined));
        SendScintilla(SCI_STYLESETHOTSPOT, style, 1L);
        break;
    case StyleKind::Plain:
    case StyleKind::Keyword:
        SendScintilla(SCI_STYLESETFORE, style, color);
        break;
    }
}

int TColorMemo::styleFor(const Run &run)
{
    const quint64 key = styleKey(run);
    if (const auto it = m_styles.constFind(key); it != m_styles.cend())
        return it.value();
    if (m_nextStyle > kLastStyle)
        return 0;   // every style number is taken: the run shows plain
    const int style = m_nextStyle;
    m_nextStyle = m_nextStyle == kLastLowStyle ? kFirstHighStyle : m_nextStyle + 1;
    m_styles.insert(key, style);
    applyStyleLook(style, run);
    return style;
}

std::pair<int, int> TColorMemo::visibleLines() const
{
    const int lines = m_text->lineCount();
    const long firstRow = SendScintilla(SCI_GETFIRSTVISIBLELINE);
    const long rows = SendScintilla(SCI_LINESONSCREEN);
    const int first = int(SendScintilla(SCI_DOCLINEFROMVISIBLE, firstRow));
    if (rows <= 0)
        return {first, first - 1};
    const long lastRow = firstRow + rows - 1;
    int last = qMin(lines - 1, int(SendScintilla(SCI_DOCLINEFROMVISIBLE, lastRow)));
    // A wrapped line counts only when all its rows are on screen. Its rows come from where the
    // next line starts on screen: SCI_WRAPCOUNT would lay the line out (all of it, for a long
    // line) before the colours change and make Scintilla lay it out again.
    if (last >= first && SendScintilla(SCI_VISIBLEFROMDOCLINE, last + 1) - 1 > lastRow)
        --last;
    return {first, last};
}

void TColorMemo::RedrawColors(bool currentLineOnly)
{
    const bool coloring = isEnabled() && (m_rules.count() > 0 || m_hotSpot.Active);
    if (!coloring && !m_hidesUnshown)
        return;

    int first = 0;
    int last = 0;
    if (currentLineOnly) {
        first = last = int(SendScintilla(SCI_LINEFROMPOSITION, SendScintilla(SCI_GETCURRENTPOS)));
    } else {
        std::tie(first, last) = visibleLines();
        // A long line partly shown below the others (or the one long line of a minified page,
        // which never fits) is coloured too: only its shown part is scanned.
        const long rowsShown = SendScintilla(SCI_LINESONSCREEN);
        const int below = qMin(m_text->lineCount() - 1,
                               int(SendScintilla(SCI_DOCLINEFROMVISIBLE,
                                                 SendScintilla(SCI_GETFIRSTVISIBLELINE)
                                                     + qMax(0L, rowsShown - 1))));
        if (below == qMax(first, last + 1)
            && SendScintilla(SCI_GETLINEENDPOSITION, below)
                       - SendScintilla(SCI_POSITIONFROMLINE, below)
                   > 4 * screenBytes())
            last = below;
    }
    const int above = m_rules.count() > 0 ? qMax(0, m_rules[0].KeyMaxHeight - 1) : 0;
    const int scanLine = qMax(0, first - above);
    long startByte = SendScintilla(SCI_POSITIONFROMLINE, scanLine);
    long endByte = last >= first ? SendScintilla(SCI_GETLINEENDPOSITION, last) : startByte;
    // Long lines are coloured around their shown part only.
    const bool windowCut = clipToShown(currentLineOnly, startByte, endByte);
    if (!currentLineOnly && m_hidesUnshown) {
        // Unshown text beside the caret takes no room: shown as it is, the caret would stand
        // next to the screen's text while Scintilla keeps it in view, and each pass would then
        // uncover more text in front of it. The caret's neighbourhood is coloured first.
        const long caret = SendScintilla(SCI_GETCURRENTPOS);
        if (caret < startByte || caret > endByte)
            RedrawColors(true);
    }
    if (!currentLineOnly) {
        m_coloredFirstRow = SendScintilla(SCI_GETFIRSTVISIBLELINE);
        m_coloredXOffset = SendScintilla(SCI_GETXOFFSET);
    }
    if (!coloring) {
        // No colours: the text about to be shown only loses the unshown style.
        SendScintilla(SCI_STARTSTYLING, startByte, 0xFF);
        SendScintilla(SCI_SETSTYLING, qMax(0L, endByte - startByte), 0L);
        if (!currentLineOnly && !windowCut && last + 1 < m_text->lineCount()) {
            const long tailEnd = SendScintilla(SCI_GETLINEENDPOSITION, last + 1);
            if (tailEnd > endByte)
                SendScintilla(SCI_SETSTYLING, tailEnd - endByte, 0L);
        }
        return;
    }
    const long byteCount = qMax(0L, endByte - startByte);

    const char *bytes = reinterpret_cast<const char *>(
        SendScintilla(SCI_GETRANGEPOINTER, startByte, byteCount));
    const QString window = QString::fromUtf8(bytes, byteCount);

    // UTF-16 offset in the window -> byte offset, and -> code point offset when they differ.
    m_utf16ToByte.resize(size_t(window.size()) + 1);
    {
        qsizetype unit = 0;
        long byte = 0;
        while (byte < byteCount) {
            const uchar lead = uchar(bytes[byte]);
            const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
            m_utf16ToByte[size_t(unit++)] = int(byte);
            if (length == 4 && unit < window.size())
                m_utf16ToByte[size_t(unit++)] = int(byte);
            byte += length;
        }
        m_utf16ToByte[size_t(window.size())] = int(byteCount);
    }
    const auto unitOfByte = [this](long byteOffset) {
        const auto it = std::lower_bound(m_utf16ToByte.begin(), m_utf16ToByte.end(),
                                         int(byteOffset));
        return qint32(it - m_utf16ToByte.begin());
    };

    ColorPassInput input;
    input.text = window;
    input.base = 0;
    input.hotSpot = m_hotSpot;
    input.wantTabs = WantTabs;
    input.background = Platform::qColorToTColor(m_paper);
    input.fontColor = Platform::qColorToTColor(m_fontColor);
    input.onDraw = OnDraw ? &OnDraw : nullptr;
    input.colorLimMax = m_colorLimMax;
    const long selStart = SendScintilla(SCI_GETSELECTIONSTART);
    const long selEnd = SendScintilla(SCI_GETSELECTIONEND);
    const long clippedStart = qBound(startByte, selStart, endByte);
    const long clippedEnd = qBound(startByte, selEnd, endByte);
    if (clippedEnd > clippedStart) {
        input.selectionStart = unitOfByte(clippedStart - startByte);
        input.selectionLength = unitOfByte(clippedEnd - startByte) - input.selectionStart;
    }
    if (RedrawAlways) {
        const long caret = SendScintilla(SCI_GETCURRENTPOS);
        const long caretLineStart = SendScintilla(
            SCI_POSITIONFROMLINE, SendScintilla(SCI_LINEFROMPOSITION, caret));
        if (caret >= startByte && caret <= endByte && caret > caretLineStart)
            input.caretLineSpan = std::make_pair(unitOfByte(caretLineStart - startByte),
                                                 unitOfByte(caret - startByte) - 1);
    }

    const std::vector<Run> &runs = m_pass.run(m_rules, input);

    // Styles for the scanned bytes: uncovered text, selection and tab runs stay plain.
    m_styleBytes.fill('\0', byteCount);
    m_lastRuns.clear();
    const qint64 base = m_text->fromByte(BytePos(startByte)).value;
    const bool surrogates = window.size() != m_text->fromByte(BytePos(endByte)).value - base;
    const auto charOffset = [&](qint32 unit) -> qint64 {
        return surrogates ? QStringView(window).first(unit).toUcs4().size() : unit;
    };
    for (const Run &run : runs) {
        if (run.StartPos < 0 || run.EndPos < run.StartPos || run.StartPos >= window.size())
            continue;
        Run shown = run;
        shown.StartPos = qint32(base + charOffset(run.StartPos));
        shown.EndPos = qint32(base + charOffset(qMin<qint32>(run.EndPos + 1, window.size())) - 1);
        m_lastRuns.push_back(shown);
        if (run.Order == OrderSelection || run.Order == OrderTab)
            continue;
        if (run.IsKey && OnDrawKey)
            continue;
        const int style = styleFor(run);
        const int from = m_utf16ToByte[size_t(run.StartPos)];
        const int to = m_utf16ToByte[size_t(qMin<qint32>(run.EndPos + 1, window.size()))];
        std::fill(m_styleBytes.begin() + from, m_styleBytes.begin() + to, char(style));
    }
    SendScintilla(SCI_STARTSTYLING, startByte, 0xFF);
    SendScintilla(SCI_SETSTYLINGEX, byteCount, m_styleBytes.constData());
    if (!currentLineOnly && !windowCut) {
        // The partly visible line below stays plain until it is scrolled fully into view.
        const int lines = m_text->lineCount();
        const long tailEnd = last + 1 < lines ? SendScintilla(SCI_GETLINEENDPOSITION, last + 1)
                                              : endByte;
        if (tailEnd > endByte)
            SendScintilla(SCI_SETSTYLING, tailEnd - endByte, 0L);
    }
    m_lastScanStart = base;
    m_lastScanEnd = m_text->fromByte(BytePos(endByte)).value;
    m_previousLineCount = m_text->lineCount();
    m_previousLength = m_text->length();
}

long TColorMemo::screenBytes() const
{
    // About the most text a screen shows: its rows by its width in characters as wide as an
    // "n", at three bytes of UTF-8 a character (Polish letters take two, emoji four).
    const long rows = qMax(1L, SendScintilla(SCI_LINESONSCREEN) + 1);
    const long width = qMax(2L, SendScintilla(SCI_TEXTWIDTH, STYLE_DEFAULT, "n"));
    const long columns = long(qMax(1, viewport()->width())) / width + 1;
    return qMax(kMinScanMarginBytes, rows * columns * 3);
}

bool TColorMemo::clipToShown(bool aroundCaret, long &startByte, long &endByte) const
{
    const long screen = screenBytes();
    if (endByte - startByte <= 4 * screen)
        return false;
    long shownStart = 0;
    long shownEnd = 0;
    long margin = 0;
    if (aroundCaret) {
        // One typed character: Scintilla keeps the caret in view, so the shown part lies within
        // a screen of it. Asking Scintilla where the screen's corners are would lay the changed
        // line out once more before the paint does.
        shownStart = shownEnd = SendScintilla(SCI_GETCURRENTPOS);
        margin = screen;
    } else {
        const QRect area = viewport()->rect();
        shownStart = SendScintilla(SCI_POSITIONFROMPOINT, 0UL, 0L);
        shownEnd = SendScintilla(SCI_POSITIONFROMPOINT, (unsigned long)area.width(),
                                 long(area.height()));
        // Text not shown yet takes no room, so the screen's corner may lie far past what it
        // shows; a wrapped screen, or one line of it, shows at most a screen of text.
        if (SendScintilla(SCI_GETWRAPMODE) != SC_WRAP_NONE
            || SendScintilla(SCI_LINEFROMPOSITION, shownStart)
                   == SendScintilla(SCI_LINEFROMPOSITION, shownEnd))
            shownEnd = qMin(shownEnd, shownStart + screen);
        margin = screen / 4;
    }
    // The cut falls just before a tag's "<" near it, where colouring starts afresh: two passes
    // that cut in different places then give the same styles to the text both cover.
    const auto tagStart = [this](long byte, bool forward) {
        const long from = forward ? byte : qMax(0L, byte - kCutSearchBytes);
        const long to = forward ? qMin(byte + kCutSearchBytes, SendScintilla(SCI_GETLENGTH)) : byte;
        const auto *text = reinterpret_cast<const char *>(
            SendScintilla(SCI_GETRANGEPOINTER, (unsigned long)from, to - from));
        const QByteArrayView bytes(text, to - from);
        const qsizetype found = forward ? bytes.indexOf('<') : bytes.lastIndexOf('<');
        return found < 0 ? SendScintilla(SCI_POSITIONBEFORE, byte + 1) : from + long(found);
    };
    bool clippedEnd = false;
    if (shownStart - margin > startByte)
        startByte = tagStart(shownStart - margin, true);
    if (shownEnd + margin < endByte) {
        endByte = qMax(startByte, tagStart(shownEnd + margin, false));
        clippedEnd = true;
    }
    return clippedEnd;
}

void TColorMemo::recolorVisible()
{
    if (isVisible())
        RedrawColors(false);
}

void TColorMemo::styleNeeded(int position)
{
    // Scintilla also asks while it wraps lines in the background, for text below the screen:
    // once the shown lines are coloured, the rest only counts as styled.
    const long styledTo = SendScintilla(SCI_GETENDSTYLED);
    const auto [first, last] = visibleLines();
    if (last >= first && styledTo >= SendScintilla(SCI_GETLINEENDPOSITION, last)
        && styledTo > SendScintilla(SCI_POSITIONFROMLINE, first)) {
        SendScintilla(SCI_STARTSTYLING, long(position), 0xFF);
        return;
    }
    // One character typed without a new line since the last colouring colours the caret's
    // line only; anything else the whole visible text.
    const bool lineOnly = !RedrawAlways && m_text->lineCount() == m_previousLineCount
                          && m_text->length() == m_previousLength + 1;
    RedrawColors(lineOnly);
    // Everything up to the requested position now counts as styled. Text outside the visible
    // window keeps the styles it had; it is coloured again when it is scrolled into view.
    const long styled = SendScintilla(SCI_GETENDSTYLED);
    if (styled < position)
        SendScintilla(SCI_STARTSTYLING, long(position), 0xFF);
}

void TColorMemo::updateUi(int updated)
{
    if (updated & SC_UPDATE_V_SCROLL)
        Q_EMIT OnVScroll();
    if (updated & SC_UPDATE_H_SCROLL)
        Q_EMIT OnHScroll();
    if (updated & (SC_UPDATE_V_SCROLL | SC_UPDATE_H_SCROLL))
        RedrawColors(false);
    if ((updated & SC_UPDATE_SELECTION) && QAccessible::isActive()) {
        QAccessibleTextCursorEvent event(this, accessibleOffset(m_text->caretPosition()));
        QAccessible::updateAccessibility(&event);
    }
}

void TColorMemo::aboutToChange(int, int modificationType)
{
    if (!(modificationType & (SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE)) || m_changeQueued)
        return;
    // The owner hears of the change once it is done, once per burst of changes.
    m_changeQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_changeQueued = false;
            Q_EMIT OnChange();
        },
        Qt::QueuedConnection);
}

void TColorMemo::keyPressEvent(QKeyEvent *event)
{
    const bool plain = !(event->modifiers()
                         & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    switch (event->key()) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        if (plain && hasSelectedText()) {
            // The selection goes first, the caret at its end; the key acts from there.
            SendScintilla(SCI_SETEMPTYSELECTION, SendScintilla(SCI_GETSELECTIONEND));
            RedrawColors(false);
        }
        break;
    default:
        break;
    }
    QsciScintilla::keyPressEvent(event);
}

void TColorMemo::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Shift
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        RedrawColors(false);
    QsciScintilla::keyReleaseEvent(event);
}

void TColorMemo::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && event->modifiers() == Qt::NoModifier)
        RedrawColors(false);
    QsciScintilla::mousePressEvent(event);
}

void TColorMemo::mouseReleaseEvent(QMouseEvent *event)
{
    QsciScintilla::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        RedrawColors(false);
}

void TColorMemo::resizeEvent(QResizeEvent *event)
{
    QsciScintilla::resizeEvent(event);
    recolorVisible();
}

void TColorMemo::hideUnshownText()
{
    const long length = SendScintilla(SCI_GETLENGTH);
    SendScintilla(SCI_STARTSTYLING, 0L, 0xFF);
    SendScintilla(SCI_SETSTYLING, length, long(kUnshownStyle));
    // Scintilla asks for the shown text's styles again before it paints.
    SendScintilla(SCI_STARTSTYLING, 0L, 0xFF);
    m_hidesUnshown = true;
    m_coloredFirstRow = -1;
    recolorVisible();
}

void TColorMemo::paintEvent(QPaintEvent *event)
{
    // Scrolled to text that may still be unshown: it is coloured before Scintilla draws it, not
    // only once the scroll notice comes.
    if (m_hidesUnshown
        && (SendScintilla(SCI_GETFIRSTVISIBLELINE) != m_coloredFirstRow
            || SendScintilla(SCI_GETXOFFSET) != m_coloredXOffset))
        RedrawColors(false);
    QsciScintilla::paintEvent(event);
    if (!OnDrawKey)
        return;
    // Keyword runs are left plain and handed to the owner to draw over the text.
    QPainter painter(viewport());
    const int height = int(SendScintilla(SCI_TEXTHEIGHT, 0));
    for (const Run &run : m_lastRuns) {
        if (!run.IsKey || run.Order >= OrderSelection)
            continue;
        const long from = long(m_text->toByte(MemoPos(run.StartPos)).value);
        const long to = long(m_text->toByte(MemoPos(qint64(run.EndPos) + 1)).value);
        if (SendScintilla(SCI_LINEFROMPOSITION, from) != SendScintilla(SCI_LINEFROMPOSITION, to))
            continue;
        const QString key
            = m_text->textRange(MemoPos(run.StartPos), qint64(run.EndPos) - run.StartPos + 1);
        const int x = int(SendScintilla(SCI_POINTXFROMPOSITION, 0UL, from));
        const int y = int(SendScintilla(SCI_POINTYFROMPOSITION, 0UL, from));
        const QRect rect(x, y, fontMetrics().horizontalAdvance(key), height);
        painter.setPen(Platform::tColorToQColor(run.Color));
        OnDrawKey(painter, key, rect, m_fontColor);
    }
}

void TColorMemo::hotSpotReleased(int position, int)
{
    const MemoPos pos = m_text->fromByte(BytePos(position));
    const int line = m_text->lineFromPosition(pos);
    const QString text = m_text->lineText(line);
    const qint64 index = pos - m_text->lineStart(line);
    if (const auto src = hotSpotText(text, qsizetype(index), m_hotSpot))
        Q_EMIT OnHotSpotClick(*src);
}

std::optional<QString> TColorMemo::hotSpotText(QStringView line, qsizetype index,
                                               const THotSpot &hotSpot)
{
    if (index < 0 || index > line.size())
        return std::nullopt;
    const QStringView rest = line.mid(index);
    const qsizetype end = rest.indexOf(hotSpot.EndChar);
    if (end < 0)
        return std::nullopt;
    const qsizetype begin = rest.indexOf(hotSpot.BeginChar);
    if (!(begin < 0 || begin > end || hotSpot.BeginChar == hotSpot.EndChar))
        return std::nullopt;
    const QStringView before = line.first(index);
    const qsizetype open = before.lastIndexOf(hotSpot.BeginChar);
    const QStringView head = open < 0 ? before : before.mid(open + 1);
    return head.toString() + rest.first(end).toString();
}

QColor TColorMemo::colorAt(qint64 pos) const
{
    // Scintilla answers a style byte as a signed char.
    const long style
        = SendScintilla(SCI_GETSTYLEAT, long(m_text->toByte(MemoPos(pos)).value)) & 0xFF;
    const long fore = SendScintilla(SCI_STYLEGETFORE, style);
    return QColor(int(fore & 0xFF), int((fore >> 8) & 0xFF), int((fore >> 16) & 0xFF));
}

bool TColorMemo::isHotSpotAt(qint64 pos) const
{
    // Scintilla answers a style byte as a signed char.
    const long style
        = SendScintilla(SCI_GETSTYLEAT, long(m_text->toByte(MemoPos(pos)).value)) & 0xFF;
    return SendScintilla(SCI_STYLEGETHOTSPOT, style) != 0;
}

} // namespace ColorMemo
