/*
 * Matches a search pattern directly against UTF-8 bytes with PCRE2. The bytes are validated once.
 * The pattern is recompiled from the QRegularExpression's own text and options into a Utf8Pattern,
 * which owns the compiled code, match block, context and JIT stack. Utf8MatchWalker reaches these
 * through friendship to step from match to match, and Utf8CharacterCounter turns each byte offset
 * into a code point count. A pattern that cannot be mapped or compiled, or bytes that fail
 * validation, leave the walker unusable instead of failing, so callers can switch to the UTF-16
 * path.
 */
#include "rawmatch.h"

#include "search/searchpattern.h"

#include <QSysInfo>

// pcre2.h needs this set before it is included, to select the 8-bit functions that the names below
// resolve to.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <bit>
#include <cstring>

namespace Search {

namespace {

// QRegularExpression's pattern options as PCRE2 compile options; false for one not mapped here.
bool compileOptions(QRegularExpression::PatternOptions options, uint32_t *out)
{
    using O = QRegularExpression;
    struct Pair
    {
        O::PatternOption option;
        uint32_t pcre;
    };
    static constexpr Pair kPairs[] = {
        {O::CaseInsensitiveOption, PCRE2_CASELESS},
        {O::DotMatchesEverythingOption, PCRE2_DOTALL},
        {O::MultilineOption, PCRE2_MULTILINE},
        {O::ExtendedPatternSyntaxOption, PCRE2_EXTENDED},
        {O::InvertedGreedinessOption, PCRE2_UNGREEDY},
        {O::DontCaptureOption, PCRE2_NO_AUTO_CAPTURE},
        {O::UseUnicodePropertiesOption, PCRE2_UCP},
    };
    uint32_t result = PCRE2_UTF;   // QRegularExpression always compiles for Unicode text
    for (const Pair &pair : kPairs) {
        if (options.testFlag(pair.option)) {
            result |= pair.pcre;
            // Each mapped flag is cleared as it is taken, so anything left afterwards has no PCRE2
            // counterpart. The pattern is then refused rather than matched differently.
            options &= ~O::PatternOptions(pair.option);
        }
    }
    *out = result;
    return options == O::NoPatternOption;
}

bool continuation(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

constexpr quint64 kTopBits = 0x8080808080808080ull;

} // namespace

bool validUtf8(QByteArrayView text)
{
    const auto *at = reinterpret_cast<const unsigned char *>(text.data());
    const auto *end = at + text.size();
    while (at < end) {
        // Runs of ASCII, eight bytes at a time.
        while (end - at >= 8) {
            quint64 word;
            std::memcpy(&word, at, sizeof word);
            // A word with any top bit set holds a non-ASCII byte, and the byte-by-byte check below
            // takes over. Example: if the first such byte is at position 3, the lowest set bit is
            // 31, and the step is 31/8 = 3.
            if (const quint64 high = word & kTopBits) {
                // Straight to the first byte that is not ASCII (the word is little-endian).
                if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian)
                    at += std::countr_zero(high) / 8;
                break;
            }
            at += 8;
        }
        if (at == end)
            break;
        const unsigned char lead = *at;
        if (lead < 0x80) {
            ++at;
            continue;
        }
        int more = 0;
        char32_t least = 0;
        char32_t code = 0;
        if ((lead & 0xE0) == 0xC0) {
            more = 1, least = 0x80, code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            more = 2, least = 0x800, code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            more = 3, least = 0x10000, code = lead & 0x07;
        } else {
            return false;
        }
        // The lead needs more bytes after it. For example, with a three-byte lead and only two
        // bytes left, end - at is 2 and the sequence is cut short.
        if (end - at <= more)
            return false;
        for (int i = 1; i <= more; ++i) {
            if ((at[i] & 0xC0) != 0x80)
                return false;
            // Each continuation byte adds its low six bits. Example: 0xC1 0x81 decodes to 0x41,
            // which is below least (0x80), so this overlong two-byte form is refused.
            code = (code << 6) | (at[i] & 0x3F);
        }
        // Overlong forms, surrogates and code points past Unicode are not UTF-8.
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        at += more + 1;
    }
    return true;
}

Utf8Pattern::Utf8Pattern(const SearchPattern &pattern)
{
    // Every early return leaves all members null, so usable() is false and the caller falls back.
    const QRegularExpression &expression = pattern.expression();
    uint32_t options = 0;
    if (!compileOptions(expression.patternOptions(), &options))
        return;
    const QByteArray source = expression.pattern().toUtf8();
    int error = 0;
    PCRE2_SIZE errorOffset = 0;
    pcre2_code *code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(source.constData()),
                                     PCRE2_SIZE(source.size()), options, &error, &errorOffset,
                                     nullptr);
    if (!code)
        return;
    auto *data = pcre2_match_data_create_from_pattern(code, nullptr);
    auto *context = pcre2_match_context_create(nullptr);
    pcre2_jit_stack *stack = nullptr;
    // A JIT failure is not an error: matching then runs in the interpreter, and no stack is
    // assigned.
    if (pcre2_jit_compile(code, PCRE2_JIT_COMPLETE) == 0) {
        // As QRegularExpression allows: a JIT stack of up to 512 KiB for deep patterns.
        stack = pcre2_jit_stack_create(32 * 1024, 512 * 1024, nullptr);
        if (stack && context)
            pcre2_jit_stack_assign(context, nullptr, stack);
    }
    // Every match needs the data and the context, so without both, everything made so far is
    // freed. The PCRE2 free functions do nothing on null, which also lets the destructor run on an
    // unusable pattern.
    if (!data || !context) {
        pcre2_match_data_free(data);
        pcre2_match_context_free(context);
        pcre2_jit_stack_free(stack);
        pcre2_code_free(code);
        return;
    }
    m_code = code;
    m_data = data;
    m_context = context;
    m_stack = stack;
}

Utf8Pattern::~Utf8Pattern()
{
    pcre2_match_data_free(static_cast<pcre2_match_data *>(m_data));
    pcre2_match_context_free(static_cast<pcre2_match_context *>(m_context));
    pcre2_jit_stack_free(static_cast<pcre2_jit_stack *>(m_stack));
    pcre2_code_free(static_cast<pcre2_code *>(m_code));
}

// m_own is declared before m_pattern, so it is constructed first and m_pattern can take its
// address.
Utf8MatchWalker::Utf8MatchWalker(const SearchPattern &pattern, QByteArrayView text)
    : m_own(std::make_unique<Utf8Pattern>(pattern))
    , m_pattern(m_own.get())
    , m_text(text)
    , m_usable(m_pattern->usable() && validUtf8(text))
{
}

Utf8MatchWalker::Utf8MatchWalker(Utf8Pattern &pattern, QByteArrayView text)
    : m_pattern(&pattern)
    , m_text(text)
    , m_usable(m_pattern->usable() && validUtf8(text))
{
}

Utf8MatchWalker::~Utf8MatchWalker() = default;

bool Utf8MatchWalker::next()
{
    // An m_from beyond the size marks a finished walk, so later calls keep returning false.
    if (!m_usable || m_from > m_text.size())
        return false;
    auto *data = static_cast<pcre2_match_data *>(m_pattern->m_data);
    // The bytes were checked once, in the constructor.
    const int found = pcre2_match(static_cast<pcre2_code *>(m_pattern->m_code),
                                  reinterpret_cast<PCRE2_SPTR>(m_text.data()),
                                  PCRE2_SIZE(m_text.size()), PCRE2_SIZE(m_from),
                                  PCRE2_NO_UTF_CHECK, data,
                                  static_cast<pcre2_match_context *>(m_pattern->m_context));
    // A negative result means either no match or an engine error; both end the walk.
    if (found <= 0) {
        m_from = m_text.size() + 1;
        return false;
    }
    const PCRE2_SIZE *ovector = pcre2_get_ovector_pointer(data);
    m_start = qsizetype(ovector[0]);
    m_end = qsizetype(ovector[1]);
    if (m_end > m_start) {
        m_from = m_end;
    } else {
        // One character on.
        m_from = m_end + 1;
        // Skipping continuation bytes keeps the start on a character boundary, which
        // PCRE2_NO_UTF_CHECK relies on. Example: an empty match at 4 before a two-byte letter
        // moves m_from to 5 and then 6. An empty match at the end puts m_from past the size, which
        // ends the walk.
        while (m_from < m_text.size() && continuation(m_text.at(m_from)))
            ++m_from;
    }
    return true;
}

qint64 Utf8CharacterCounter::charactersBefore(qsizetype byte)
{
    // Offsets outside the text are clamped. An offset smaller than the last one restarts from
    // zero: the result is still right, but it costs a fresh pass.
    byte = qBound<qsizetype>(0, byte, m_text.size());
    if (byte < m_at) {
        m_at = 0;
        m_characters = 0;
    }
    const char *bytes = m_text.data();
    // Eight bytes at a time: a continuation byte has its top bit set and the next one clear.
    qint64 leads = 0;
    qsizetype i = m_at;
    for (; i + 8 <= byte; i += 8) {
        quint64 word;
        std::memcpy(&word, bytes + i, sizeof word);
        // The top bits of the continuation bytes, summed into the word's top byte.
        const quint64 tops = (word & ~(word << 1) & kTopBits) >> 7;
        // Each byte that is not a continuation byte starts a character. Example: C3 A9 followed by
        // six ASCII bytes has one continuation byte, so the top byte of the product is 1 and 7
        // characters are added.
        leads += 8 - qint64((tops * 0x0101010101010101ull) >> 56);
    }
    // The last fewer than eight bytes are counted one at a time.
    for (; i < byte; ++i)
        leads += !continuation(bytes[i]);
    m_characters += leads;
    m_at = byte;
    return m_characters;
}

} // namespace Search
