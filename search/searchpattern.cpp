/*
 * Turns the search box's text and options into a compiled QRegularExpression, walks its matches
 * through UTF-16 text, and converts between UTF-16 offsets and code point indexes. compile escapes
 * plain text, sets the Unicode and dot options, and maps engine errors back onto the typed text.
 * MatchWalker then steps through the matches, and CharacterCounter follows their offsets forward.
 */
#include "searchpattern.h"

namespace Search {

namespace {

// With the dot kept off line breaks, the newline convention takes CR as well as LF: pages store
// CR LF, and "x." must not take the CR of a break (a replacement would split it).
constexpr QStringView kAnyCrLf = u"(*ANYCRLF)";

bool isSpecial(QChar c)
{
    static constexpr QStringView kSpecials = u"^$.[()|?+*\\{]}";
    return kSpecials.contains(c);
}

} // namespace

std::variant<SearchPattern, PatternError> SearchPattern::compile(const QString &searchText,
                                                                 const SearchOptions &options)
{
    // Unicode properties are always on, so \w and case folding cover letters beyond ASCII.
    QRegularExpression::PatternOptions patternOptions
        = QRegularExpression::UseUnicodePropertiesOption;
    if (!options.caseSensitive)
        patternOptions |= QRegularExpression::CaseInsensitiveOption;
    const bool dotExcludes = options.regularExpression && options.dotExcludesBreaks;
    if (!dotExcludes)
        patternOptions |= QRegularExpression::DotMatchesEverythingOption;
    QString pattern = options.regularExpression ? searchText : literalPattern(searchText);
    // The prefix shifts the engine's error offsets, so they are moved back and clamped into the
    // search text. For example, an error reported at 12 with the ten-unit prefix points to offset
    // 2.
    const qsizetype prefix = dotExcludes ? kAnyCrLf.size() : 0;
    if (dotExcludes)
        pattern.prepend(kAnyCrLf);
    QRegularExpression expression(pattern, patternOptions);
    if (!expression.isValid()) {
        const qsizetype offset = qBound<qsizetype>(0, expression.patternErrorOffset() - prefix,
                                                   searchText.size());
        return PatternError{offset, expression.errorString()};
    }
    // Compiles the pattern now instead of at the first match of a walk.
    expression.optimize();
    return SearchPattern(std::move(expression));
}

QString SearchPattern::literalPattern(QStringView text)
{
    QString pattern;
    pattern.reserve(text.size() * 2);
    for (QChar c : text) {
        if (isSpecial(c))
            pattern.append(u'\\');
        pattern.append(c);
    }
    return pattern;
}

// Invalid UTF-16 keeps the engine's own check at every match; valid text is checked only this
// once.
MatchWalker::MatchWalker(const SearchPattern &pattern, const QString &text, qsizetype from)
    : m_expression(pattern.expression())
    , m_text(text)
    , m_from(from)
    , m_matchOptions(QStringView(text).isValidUtf16()
                         ? QRegularExpression::DontCheckSubjectStringMatchOption
                         : QRegularExpression::NoMatchOption)
{
}

bool MatchWalker::next()
{
    if (m_from > m_text.size())
        return false;
    m_match = m_expression.match(m_text, m_from, QRegularExpression::NormalMatch,
                                 m_matchOptions);
    if (!m_match.hasMatch()) {
        // An m_from past the size marks the walk finished, so later calls return false at once.
        m_from = m_text.size() + 1;
        return false;
    }
    const qsizetype end = m_match.capturedEnd();
    if (m_match.capturedLength() > 0) {
        m_from = end;
    } else {
        // One character on; a surrogate pair is one character.
        m_from = end + 1;
        if (end + 1 < m_text.size() && m_text.at(end).isHighSurrogate()
            && m_text.at(end + 1).isLowSurrogate())
            ++m_from;
    }
    return true;
}

qint64 CharacterCounter::charactersBefore(qsizetype utf16)
{
    utf16 = qBound<qsizetype>(0, utf16, m_text.size());
    if (utf16 < m_at) {
        m_at = 0;
        m_characters = 0;
    }
    const char16_t *chars = m_text.utf16();
    qint64 lows = 0;
    for (qsizetype i = m_at; i < utf16; ++i)
        lows += (chars[i] & 0xFC00) == 0xDC00 && i > 0 && (chars[i - 1] & 0xFC00) == 0xD800;
    m_characters += (utf16 - m_at) - lows;
    m_at = utf16;
    return m_characters;
}

qint64 characterCount(QStringView text)
{
    return CharacterCounter(text).charactersBefore(text.size());
}

qsizetype utf16Offset(QStringView text, qint64 characters)
{
    qsizetype at = 0;
    for (qint64 n = 0; n < characters && at < text.size(); ++n) {
        // A pair advances two units for one character, and a lone surrogate advances one, matching
        // CharacterCounter.
        if (text.at(at).isHighSurrogate() && at + 1 < text.size()
            && text.at(at + 1).isLowSurrogate())
            at += 2;
        else
            ++at;
    }
    return at;
}

} // namespace Search
