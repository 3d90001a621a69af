#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringView>

#include <variant>

namespace Search {

// The options of a search, as the dialog's check boxes set them.
struct SearchOptions
{
    bool caseSensitive = false;       // WyszCase
    bool regularExpression = false;   // UzReg: otherwise the text is searched as written
    bool dotExcludesBreaks = false;   // UzDot: "." matches no CR and no LF (with UzReg only)
};

// A search text the engine rejected: the engine's text and the offset of the fault in the
// search text (UTF-16 units, as the search box counts).
struct PatternError
{
    qsizetype offset = 0;
    QString text;
};

// A compiled search. Case-insensitive matching folds Unicode letters (Ą/ą) and the classes
// (\w, \b, [[:alpha:]]) know Unicode properties; the dot matches line breaks unless the options
// say otherwise; ^ and $ are the start and end of the searched text ((?m) gives lines).
class SearchPattern
{
public:
    static std::variant<SearchPattern, PatternError> compile(const QString &searchText,
                                                             const SearchOptions &options);
    // The text with a backslash before each of ^ $ . [ ( ) | ? + * \ { ] }: an expression that
    // matches it literally (PCRE2 has no other character special outside a class).
    static QString literalPattern(QStringView text);

    const QRegularExpression &expression() const { return m_expression; }

private:
    explicit SearchPattern(QRegularExpression expression) : m_expression(std::move(expression)) {}

    QRegularExpression m_expression;
};

// Walks the matches of a pattern through a text from a UTF-16 offset on. An empty match never
// stalls: the next search starts one character (code point) after it. The subject's UTF-16 is
// checked once here, not again at every match (the engine would check the rest of the text each
// time, which costs a pass over 50 MB per hit).
class MatchWalker
{
public:
    MatchWalker(const SearchPattern &pattern, const QString &text, qsizetype from = 0);

    // Moves to the next match; false when there is none.
    bool next();
    const QRegularExpressionMatch &match() const { return m_match; }
    qsizetype start() const { return m_match.capturedStart(); }
    qsizetype end() const { return m_match.capturedEnd(); }

private:
    const QRegularExpression &m_expression;
    const QString &m_text;
    qsizetype m_from;
    QRegularExpression::MatchOptions m_matchOptions;
    QRegularExpressionMatch m_match;
};

// Counts code points up to UTF-16 offsets that grow (a surrogate pair is one character), in
// one pass over the text for a whole walk; an offset behind the last one starts again.
class CharacterCounter
{
public:
    explicit CharacterCounter(QStringView text) : m_text(text) {}
    qint64 charactersBefore(qsizetype utf16);

private:
    QStringView m_text;
    qsizetype m_at = 0;
    qint64 m_characters = 0;
};

// The number of code points in a text.
qint64 characterCount(QStringView text);
// The UTF-16 offset of the character with that index (code points; the text's size past it).
qsizetype utf16Offset(QStringView text, qint64 characters);

} // namespace Search
