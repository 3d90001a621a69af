#pragma once

#include "colormemo/begintextindex.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <functional>
#include <span>
#include <vector>

// Colour rules: which stretches of a memo's text are painted in which colour. A rule scans a
// range of the text and appends span descriptors; the colouring pass (colorpass.h) merges the
// spans of all rules into runs. No widgets here.
namespace ColorMemo {

// A colour reference as rule lines and settings store it: 0x00BBGGRR; top byte 0x80 marks a
// system colour (0x80000005 is the window background).
using TColor = qint32;

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clWindow = TColor(0x80000005u);

// Reads a colour written in a rule line: one of the 16 VGA names (any case), or a hexadecimal
// number in web order (RRGGBB, with or without "#"), or a "$" number; white when unreadable.
TColor ParseColor(QStringView text);

enum class TKeyDrawingType : quint8 { dtKeyShow, dtEventDraw, dtBeginEnd, dtBeginLineEnd };

// A coloured span: StartPos and EndPos (inclusive) are character indexes in the memo's text,
// where a line break counts as its two characters CR LF.
struct TKeyDescr
{
    static constexpr qint32 FreeSlot = 2147483647;
    qint32 StartPos = FreeSlot;
    qint32 EndPos = 0;
    TColor Color = 0;
    quint8 Order = 0;
    bool IsKey = false;

    bool operator==(const TKeyDescr &) const = default;
};

// Orders above every rule's ZOrder, taken by the memo itself.
constexpr quint8 OrderHotSpotText = 252;
constexpr quint8 OrderHotSpotMarker = 253;
constexpr quint8 OrderSelection = 254;
constexpr quint8 OrderTab = 255;

struct TDelimiter
{
    QString BeginText;   // at most 6 characters; empty ends the table
    QString EndText;     // at most 6 characters; empty in line-end rules
    TColor Color = 0;
};

constexpr int DelimiterCount = 40;
constexpr int MaxDelimiterText = 6;
constexpr int MaxKeyColors = 41;
constexpr int MaxKeywordLength = 31;

class TColorRule;
class TDrawRules;

// Supplies the spans of a dtEventDraw rule: fills at most items.size() descriptors with
// positions counted from the start of fromPos and sets itemsCount.
using TDrawEvent = std::function<void(const TColorRule &sender, QStringView fromPos,
                                      std::span<TKeyDescr> items, int &itemsCount)>;

// Where and what one rule scans during a colouring pass.
struct ScanRange
{
    QStringView text;        // the memo's text from the scan start up to the scan end (cut there)
    qint32 base = 0;         // character index of text[0] in the memo's text
    const TDrawEvent *onDraw = nullptr;   // the memo's OnDraw handler, if any
    std::span<TKeyDescr> eventArray;      // ColorLimMax descriptors handed to OnDraw
    // Where the delimiter rules' begin texts occur in text; null (or built over another text):
    // each rule searches the text itself. Either way the rules append the same descriptors.
    const BeginTextIndex *beginIndex = nullptr;
};

// One rule of a memo (a collection item): its kind, lists, priority and their compiled form.
class TColorRule
{
public:
    quint8 ZOrder = 0;
    int KeyMaxHeight = 1;
    TKeyDrawingType KeyDrawingType = TKeyDrawingType::dtBeginEnd;
    bool KeyCase = false;
    bool Enabled = true;
    bool PartWord = false;
    TColor DefKeyColor = clRed;

    const QStringList &Keywords() const { return m_keywords; }
    const QStringList &KeyBegEndLst() const { return m_keyBegEndLst; }
    const QStringList &KeyLineEndLst() const { return m_keyLineEndLst; }
    // Each setter copies the lines and compiles them.
    void setKeywords(const QStringList &lines);
    void setKeyBegEndLst(const QStringList &lines);
    void setKeyLineEndLst(const QStringList &lines);

    // Copies the settings, then the lists through their setters (Keywords, KeyLineEndLst,
    // KeyBegEndLst).
    void Assign(const TColorRule &other);

    // Rebuilds the compiled form; true when the rule has content.
    bool Compile();

    const std::array<TDelimiter, DelimiterCount> &DelimiterTable() const { return m_delimiters; }
    const QString &KeyPattern() const { return m_keyPattern; }
    const QList<TColor> &KeyColors() const { return m_keyColors; }

    // Appends one descriptor per match in range.text to out.
    void Scan(const ScanRange &range, std::vector<TKeyDescr> &out) const;

private:
    void compileBegEnd();
    void compileLineEnd();
    void compileKeywords();
    void scanKeywords(const ScanRange &range, std::vector<TKeyDescr> &out) const;
    void scanBeginEnd(const ScanRange &range, std::vector<TKeyDescr> &out) const;
    void scanLineEnd(const ScanRange &range, std::vector<TKeyDescr> &out) const;
    void scanEvent(const ScanRange &range, std::vector<TKeyDescr> &out) const;

    QStringList m_keywords;
    QStringList m_keyBegEndLst;
    QStringList m_keyLineEndLst;
    std::array<TDelimiter, DelimiterCount> m_delimiters;
    QString m_keyPattern = QStringLiteral("*");
    QList<TColor> m_keyColors;
    // The compiled keywords with their colours, kept beside the pattern for fast scanning.
    struct CompiledKeyword
    {
        QString word;
        TColor color;
    };
    QList<CompiledKeyword> m_compiledKeywords;
};

// The ordered rules of one memo; compiled all together before the first colouring pass.
class TDrawRules
{
public:
    TColorRule &add();
    qsizetype count() const { return qsizetype(m_rules.size()); }
    TColorRule &operator[](qsizetype i) { return m_rules[size_t(i)]; }
    const TColorRule &operator[](qsizetype i) const { return m_rules[size_t(i)]; }
    auto begin() { return m_rules.begin(); }
    auto end() { return m_rules.end(); }
    auto begin() const { return m_rules.begin(); }
    auto end() const { return m_rules.end(); }
    void clear();

    // Replaces the items by copies of other's (the memo's ColorRules property).
    void Assign(const TDrawRules &other);

    bool NeedsCompile = true;
    // Compiles every rule when NeedsCompile; it stays set while no rule has content.
    void CompileIfNeeded();

private:
    std::vector<TColorRule> m_rules;
};

} // namespace ColorMemo
