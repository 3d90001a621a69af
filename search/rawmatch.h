#pragma once

#include <QByteArrayView>

#include <memory>

namespace Search {

class SearchPattern;

// Whether the bytes are UTF-8 as PCRE2 and Qt take it: no overlong form, surrogate or code point
// past U+10FFFF. Runs of ASCII are checked eight bytes at a time.
bool validUtf8(QByteArrayView text);

// A pattern compiled by PCRE2 itself for UTF-8 text, with the pattern text and options that
// QRegularExpression gives PCRE2, so the matches are the same characters; compiled once for every
// page of a command. It also holds the match block that its walks share: walks over one compiled
// pattern run one after the other, on one thread. usable() is false when the pattern has an
// option this code does not know or PCRE2 refuses it.
class Utf8Pattern
{
public:
    explicit Utf8Pattern(const SearchPattern &pattern);
    ~Utf8Pattern();
    Utf8Pattern(const Utf8Pattern &) = delete;
    Utf8Pattern &operator=(const Utf8Pattern &) = delete;

    bool usable() const { return m_code != nullptr; }

private:
    friend class Utf8MatchWalker;
    void *m_code = nullptr;      // pcre2_code_8
    void *m_data = nullptr;      // pcre2_match_data_8
    void *m_context = nullptr;   // pcre2_match_context_8
    void *m_stack = nullptr;     // pcre2_jit_stack_8
};

// Walks the matches of a pattern through a page's own UTF-8 bytes as MatchWalker does through
// UTF-16 (an empty match moves the next search one character on), so that find all needs no
// UTF-16 copy of a 50 MB page; a walk over a hundred thousand hits allocates nothing per hit.
// usable() is false when the pattern is not usable or the bytes are not valid UTF-8: the caller
// then decodes and walks with MatchWalker.
class Utf8MatchWalker
{
public:
    // Compiles the pattern for this walk alone.
    Utf8MatchWalker(const SearchPattern &pattern, QByteArrayView text);
    Utf8MatchWalker(Utf8Pattern &pattern, QByteArrayView text);
    ~Utf8MatchWalker();
    Utf8MatchWalker(const Utf8MatchWalker &) = delete;
    Utf8MatchWalker &operator=(const Utf8MatchWalker &) = delete;

    bool usable() const { return m_usable; }
    // Moves to the next match; false when there is none (or the engine failed).
    bool next();
    // Byte offsets of the match.
    qsizetype start() const { return m_start; }
    qsizetype end() const { return m_end; }

private:
    std::unique_ptr<Utf8Pattern> m_own;
    Utf8Pattern *m_pattern;
    QByteArrayView m_text;
    bool m_usable;
    qsizetype m_from = 0;
    qsizetype m_start = 0;
    qsizetype m_end = 0;
};

// Counts the characters (code points) of UTF-8 bytes up to offsets that grow, in one pass over
// the text for a whole walk; an offset behind the last one starts again.
class Utf8CharacterCounter
{
public:
    explicit Utf8CharacterCounter(QByteArrayView text) : m_text(text) {}
    qint64 charactersBefore(qsizetype byte);

private:
    QByteArrayView m_text;
    qsizetype m_at = 0;
    qint64 m_characters = 0;
};

} // namespace Search
