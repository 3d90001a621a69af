#include "validatorengine.h"

#include "text/charsets.h"
#include "validator/messagestore.h"

#include <QHash>

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace Validator {

namespace {

// Characters that end a token's word: CR, LF, blank, "-" and ">". A tab is not one of them.
constexpr bool isDelimiter(char c)
{
    return c == '\r' || c == '\n' || c == ' ' || c == '-' || c == '>';
}

// One lower-cased token name ("<td", "</td", "<!", "<"), with what the pairing keeps per name.
struct NameEntry
{
    QString name;
    int target = -1;    // closing names ("</td"): the id of the name they close ("<td")
    qsizetype open = 0; // unclosed opening tokens of this name on the stack
    bool lookedUp = false;
    TagDefinition definition;
};

// Token names by id. Spellings met in the text are hashed over their raw bytes, so a token costs
// one hash of its word; only a spelling not met before is lower-cased and mapped to its name.
class NameTable
{
public:
    explicit NameTable(const SourceText &text)
        : m_data(text.bytes.constData()), m_encoding(text.encoding)
    {
        m_slots.resize(1024);
    }

    int internWord(qsizetype offset, qsizetype length)
    {
        const char *word = m_data + offset;
        quint64 hash = 1469598103934665603ull;
        for (qsizetype i = 0; i < length; ++i)
            hash = (hash ^ quint8(word[i])) * 1099511628211ull;
        size_t mask = m_slots.size() - 1;
        size_t index = size_t(hash) & mask;
        while (m_slots[index].id >= 0) {
            const Slot &slot = m_slots[index];
            if (slot.hash == hash && slot.length == length
                && std::memcmp(m_data + slot.offset, word, size_t(length)) == 0)
                return slot.id;
            index = (index + 1) & mask;
        }
        const int id = internName(lowered(word, length));
        m_slots[index] = Slot{hash, offset, length, id};
        if (++m_used * 2 > m_slots.size())
            grow();
        return id;
    }

    int internName(const QString &name)
    {
        const auto found = m_ids.constFind(name);
        if (found != m_ids.cend())
            return *found;
        NameEntry entry;
        entry.name = name;
        if (name.size() >= 2 && name.at(1) == u'/')
            entry.target = internName(u'<' + name.sliced(2));
        const int id = int(m_entries.size());
        m_entries.push_back(std::move(entry));
        m_ids.insert(name, id);
        return id;
    }

    NameEntry &operator[](int id) { return m_entries[size_t(id)]; }

private:
    struct Slot
    {
        quint64 hash = 0;
        qsizetype offset = 0;
        qsizetype length = 0;
        int id = -1;
    };

    QString lowered(const char *word, qsizetype length) const
    {
        bool ascii = true;
        for (qsizetype i = 0; i < length && ascii; ++i)
            ascii = quint8(word[i]) < 0x80;
        if (ascii) {
            QString name(length, Qt::Uninitialized);
            QChar *out = name.data();
            for (qsizetype i = 0; i < length; ++i) {
                const char c = word[i];
                out[i] = QLatin1Char(c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c);
            }
            return name;
        }
        const QString decoded
            = m_encoding == TextEncoding::Utf8
                  ? QString::fromUtf8(word, length)
                  : Text::Charsets::decode(Text::Charsets::Table::Windows1250,
                                             QByteArrayView(word, length));
        return decoded.toLower();
    }

    void grow()
    {
        std::vector<Slot> old(m_slots.size() * 2);
        old.swap(m_slots);
        const size_t mask = m_slots.size() - 1;
        for (const Slot &slot : old) {
            if (slot.id < 0)
                continue;
            size_t index = size_t(slot.hash) & mask;
            while (m_slots[index].id >= 0)
                index = (index + 1) & mask;
            m_slots[index] = slot;
        }
    }

    const char *m_data;
    TextEncoding m_encoding;
    std::vector<Slot> m_slots;
    size_t m_used = 0;
    QHash<QString, int> m_ids;
    std::vector<NameEntry> m_entries;
};

// A finding before its message is written: the store text and the ids of its arguments.
struct RawFinding
{
    qsizetype start;
    qsizetype end;
    int name;   // text 12: the target; text 13: the unclosed token; texts 14-17: the token
    int target; // text 13 only
    quint8 text;
    FindingKind kind;
};

class Checker
{
public:
    Checker(const SourceText &text, const TagDefinitions &definitions, const KindSwitches &switches)
        : m_data(text.bytes.constData()), m_size(text.bytes.size()),
          m_utf8(text.encoding == TextEncoding::Utf8), m_definitions(definitions),
          m_switches(switches), m_names(text)
    {
    }

    void run();

    std::vector<RawFinding> &findings() { return m_findings; }
    NameTable &names() { return m_names; }

private:
    struct OpenToken
    {
        qsizetype start;
        qsizetype end;
        int name;
    };

    qsizetype skipComment(qsizetype p) const;
    qsizetype skipToClose(qsizetype p) const;
    void closingToken(int name, qsizetype start, qsizetype end);
    void checkDefinition(const OpenToken &token);
    const TagDefinition &definitionOf(int name);

    void add(FindingKind kind, quint8 text, qsizetype start, qsizetype end, int name,
             int target = -1)
    {
        if (m_switches[size_t(kind)])
            m_findings.push_back(RawFinding{start, end, name, target, text, kind});
    }

    const char *m_data;
    qsizetype m_size;
    bool m_utf8; // a character may take several bytes
    const TagDefinitions &m_definitions;
    const KindSwitches &m_switches;
    NameTable m_names;
    std::vector<OpenToken> m_open; // unclosed opening tokens in text order
    std::vector<RawFinding> m_findings;
};

void Checker::run()
{
    const char *const text = m_data;
    const qsizetype size = m_size;
    qsizetype p = 0;
    while (p < size) {
        const void *found = std::memchr(text + p, '<', size_t(size - p));
        if (!found)
            break;
        const qsizetype start = static_cast<const char *>(found) - text;
        p = start + 1;
        while (p < size && !isDelimiter(text[p]))
            ++p;
        const qsizetype wordLength = p - start;
        // "<!" followed by "-" at the fourth character opens a comment, skipped whole, so no
        // tokens are made for the tags inside it.
        if (wordLength == 2 && text[start + 1] == '!' && start + 3 < size && text[start + 3] == '-')
            p = skipComment(p);
        p = skipToClose(p); // at the ">", or the text's size without one
        const qsizetype end = p + 1;
        const int name = m_names.internWord(start, wordLength);
        const int target = m_names[name].target;
        if (target < 0) {
            m_open.push_back(OpenToken{start, end, name});
            ++m_names[name].open;
        } else {
            closingToken(target, start, end);
        }
    }
}

// From just after "<!", stops on the first "-" of the "-->" that ends the comment, or near the
// text's end when none does. The test is on the two characters after the one at p, which after
// a step past a dash may be a letter of several bytes.
qsizetype Checker::skipComment(qsizetype p) const
{
    const char *const text = m_data;
    const qsizetype size = m_size;
    while (p < size - 1) {
        const qsizetype from = p;
        const void *dash = std::memchr(text + p, '-', size_t(size - p));
        p = dash ? static_cast<const char *>(dash) - text : size;
        if (p == from)
            ++p;
        qsizetype next = p + 1;
        while (m_utf8 && next < size && (quint8(text[next]) & 0xC0) == 0x80)
            ++next;
        if (next + 1 < size && text[next] == '-' && text[next + 1] == '>')
            break;
    }
    return p;
}

// The next ">" that is not inside double quotes, or the text's size. Every double quote passed
// toggles being inside quotes. The ">" found by one search is kept while the quotes before it
// are stepped over, so a long stretch full of quotes is still read once.
qsizetype Checker::skipToClose(qsizetype p) const
{
    const char *const text = m_data;
    const qsizetype size = m_size;
    qsizetype close = -1; // the next ">" at or after p when known
    while (p < size) {
        if (close < p) {
            const void *found = std::memchr(text + p, '>', size_t(size - p));
            close = found ? static_cast<const char *>(found) - text : size;
        }
        const void *quote = std::memchr(text + p, '"', size_t(close - p));
        if (!quote)
            return close;
        const void *endQuote
            = std::memchr(static_cast<const char *>(quote) + 1, '"',
                          size_t(text + size - static_cast<const char *>(quote) - 1));
        if (!endQuote)
            return size;
        p = static_cast<const char *>(endQuote) - text + 1;
    }
    return size;
}

void Checker::closingToken(int target, qsizetype start, qsizetype end)
{
    if (m_names[target].open == 0) {
        add(FindingKind::UnmatchedClosing, MessageStore::UnmatchedClosingTag, start, end, target);
        return;
    }
    for (;;) {
        const OpenToken token = m_open.back();
        m_open.pop_back();
        --m_names[token.name].open;
        checkDefinition(token);
        if (token.name == target)
            break;
        if (definitionOf(token.name).ends == 1)
            add(FindingKind::Nesting, MessageStore::NestingError, start, end, token.name, target);
    }
}

const TagDefinition &Checker::definitionOf(int name)
{
    NameEntry &entry = m_names[name];
    if (!entry.lookedUp) {
        entry.definition = m_definitions.find(QStringView(entry.name).sliced(1));
        entry.lookedUp = true;
    }
    return entry.definition;
}

void Checker::checkDefinition(const OpenToken &token)
{
    const TagDefinition &definition = definitionOf(token.name);
    if (!definition.hasInfo)
        add(FindingKind::NotInStandard, MessageStore::NotInStandard, token.start, token.end,
            token.name);
    switch (definition.status) {
    case 1:
        add(FindingKind::Deprecated, MessageStore::Deprecated, token.start, token.end, token.name);
        break;
    case 3:
        add(FindingKind::BrowserSpecific, MessageStore::ExplorerSpecific, token.start, token.end,
            token.name);
        break;
    case 4:
        add(FindingKind::BrowserSpecific, MessageStore::NetscapeSpecific, token.start, token.end,
            token.name);
        break;
    default:
        break;
    }
}

// Writes the messages; one finding text per distinct (store text, names), shared by all the
// findings that read the same.
class MessageWriter
{
public:
    explicit MessageWriter(NameTable &names) : m_names(names)
    {
        for (int text = MessageStore::UnmatchedClosingTag; text <= MessageStore::NetscapeSpecific;
             ++text)
            m_patterns[size_t(text - MessageStore::UnmatchedClosingTag)] = MessageStore::text(text);
    }

    QString message(const RawFinding &finding)
    {
        const size_t slot = size_t(finding.text - MessageStore::UnmatchedClosingTag);
        const quint64 key = (quint64(quint32(finding.name)) << 32) | quint32(finding.target);
        QHash<quint64, QString> &cache = m_cache[slot];
        const auto found = cache.constFind(key);
        if (found != cache.cend())
            return *found;
        const QString &pattern = m_patterns[slot];
        const QString &name = m_names[finding.name].name;
        QString text;
        if (finding.text == MessageStore::UnmatchedClosingTag)
            text = MessageStore::format(pattern, {name});
        else if (finding.text == MessageStore::NestingError)
            text = MessageStore::format(pattern, {name, m_names[finding.target].name});
        else
            text = MessageStore::format(pattern, {QStringView(name).sliced(1)});
        cache.insert(key, text);
        return text;
    }

private:
    NameTable &m_names;
    std::array<QString, 6> m_patterns;
    std::array<QHash<quint64, QString>, 6> m_cache;
};

} // namespace

QList<Finding> checkText(const SourceText &text, const TagDefinitions &definitions,
                         const CheckOptions &options)
{
    Checker checker(text, definitions, options.switches);
    checker.run();
    std::vector<RawFinding> &raw = checker.findings();
    if (options.order == FindingOrder::Position)
        std::stable_sort(raw.begin(), raw.end(), [](const RawFinding &a, const RawFinding &b) {
            return a.start < b.start;
        });

    const PositionMap positions(text);
    std::optional<LineCounter> lines;
    if (options.lineColumns && options.order == FindingOrder::Position)
        lines.emplace(text, positions);
    MessageWriter writer(checker.names());
    QList<Finding> findings;
    findings.reserve(qsizetype(raw.size()));
    for (const RawFinding &finding : raw) {
        Finding out;
        out.kind = finding.kind;
        out.message = writer.message(finding);
        out.position = positions.characterAt(finding.start);
        out.end = positions.characterAt(finding.end);
        if (lines) {
            const LineCounter::LineColumn at = lines->advanceTo(finding.start);
            out.line = at.line;
            out.column = at.column;
        }
        findings.append(std::move(out));
    }
    return findings;
}

} // namespace Validator
