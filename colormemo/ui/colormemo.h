#pragma once

#include <Qsci/qsciscintilla.h>

#include <QColor>
#include <QHash>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "colormemo/colorpass.h"
#include "colormemo/colorrules.h"

namespace ColorMemo {

class MemoText;

// A multi-line text control that shows its text in the colours of its rules. Scintilla edits,
// scrolls, selects and draws; just before it draws, the memo colours the lines about to be
// painted (the fully visible lines plus KeyMaxHeight - 1 lines above them; of a long line, only
// the part within about a screen of what is shown) and hands the runs to Scintilla as styles for
// that range only, as a container lexer does. A 50 MB text costs no more to colour than a 50 KB
// one, whether it has short lines or is one long line.
class TColorMemo : public QsciScintilla
{
    Q_OBJECT
public:
    // Draws a keyword run itself instead of the memo: canvas with the keyword's colour set.
    using TKeyDrawEvent = std::function<void(QPainter &canvas, const QString &key,
                                             const QRect &rect, QColor fontColor)>;

    explicit TColorMemo(QWidget *parent = nullptr);
    ~TColorMemo() override;

    TDrawRules &ColorRules() { return m_rules; }
    const TDrawRules &ColorRules() const { return m_rules; }
    // Copies the rules.
    void setColorRules(const TDrawRules &rules);

    int ColorLimMax() const { return m_colorLimMax; }
    void setColorLimMax(int count);

    bool RedrawAlways = false;
    const THotSpot &HotSpot() const { return m_hotSpot; }
    void setHotSpot(const THotSpot &hotSpot);
    // Tabs are text here (editor pages); the memo leaves their gaps as Scintilla draws them.
    bool WantTabs = true;

    TDrawEvent OnDraw;
    TKeyDrawEvent OnDrawKey;

    // Font and colours of the text; every style takes them.
    void setMemoFont(const QFont &font);
    void setMemoColors(const QColor &paper, const QColor &fontColor);
    QColor memoFontColor() const { return m_fontColor; }

    MemoText &memoText() { return *m_text; }
    const MemoText &memoText() const { return *m_text; }

    // Colours the visible text now; with currentLineOnly, only the caret's line.
    virtual void RedrawColors(bool currentLineOnly);

    // Gives the whole text a style that Scintilla neither measures nor draws, until the memo
    // colours it to be shown. Scintilla lays out every line it wraps and every line it paints in
    // full, measuring each character (half a minute to wrap a 50 MB page, a quarter of a second
    // per keystroke in a 1 MB line); text in that style costs it next to nothing. The price is
    // the geometry: text not shown yet takes no room (a line one row, a long line only its shown
    // part), so the scroll bars estimate until the text has been seen; wrapping itself is never
    // turned off. Pages call it after loading a big text.
    void hideUnshownText();
    static constexpr int kUnshownStyle = 255;

    // What the last colouring pass covered and produced, in character indexes.
    qint64 lastScanStart() const { return m_lastScanStart; }
    qint64 lastScanEnd() const { return m_lastScanEnd; }
    const std::vector<Run> &lastRuns() const { return m_lastRuns; }
    // The colour Scintilla draws a character in now (its style's foreground).
    QColor colorAt(qint64 pos) const;
    bool isHotSpotAt(qint64 pos) const;

    // The text a click at index in line reports, when the point is over a hot spot: the part
    // of the line before index that follows the nearest BeginChar before it, joined with the
    // part from index up to the next EndChar.
    static std::optional<QString> hotSpotText(QStringView line, qsizetype index,
                                              const THotSpot &hotSpot);

Q_SIGNALS:
    // The text changed (emitted once the change is done; QsciScintilla::textChanged is not
    // emitted by this control, see the constructor).
    void OnChange();
    void OnVScroll();
    void OnHScroll();
    void OnHotSpotClick(const QString &src);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void styleNeeded(int position);
    void updateUi(int updated);
    void aboutToChange(int position, int modificationType);
    void hotSpotReleased(int position, int modifiers);
    int styleFor(const Run &run);
    void applyStyleLook(int style, const Run &run);
    void resetStyles();
    void recolorVisible();
    void preallocateStyles();
    QString resolvedFamily() const;
    // Document lines [first, last] fully shown in the viewport.
    std::pair<int, int> visibleLines() const;
    // Narrows a scan window [startByte, endByte) that a long line makes large to the shown part
    // of the text (or the caret's neighbourhood) with a margin; true when its end was cut.
    bool clipToShown(bool aroundCaret, long &startByte, long &endByte) const;
    long screenBytes() const;

    std::unique_ptr<MemoText> m_text;
    TDrawRules m_rules;
    ColorPass m_pass;
    THotSpot m_hotSpot;
    int m_colorLimMax = 0;
    QColor m_paper;
    QColor m_fontColor;
    QHash<quint64, int> m_styles;   // (colour, order kind, key) -> Scintilla style
    int m_nextStyle;
    bool m_changeQueued = false;
    // The text's size at the last colouring: tells a single typed character from other changes.
    int m_previousLineCount = 0;
    qint64 m_previousLength = 0;
    qint64 m_lastScanStart = -1;
    qint64 m_lastScanEnd = -1;
    std::vector<Run> m_lastRuns;
    std::vector<int> m_utf16ToByte;
    bool m_hidesUnshown = false;   // some text may still have the unshown style
    long m_coloredFirstRow = -1;   // the view the last full pass coloured
    long m_coloredXOffset = 0;
    QByteArray m_styleBytes;
};

} // namespace ColorMemo
