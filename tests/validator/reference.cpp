#include "reference.h"

#include "tags/inifile.h"
#include "validator/messagestore.h"

namespace ReferenceValidator {

using Validator::Finding;
using Validator::FindingKind;
namespace Store = Validator::MessageStore;

QList<char32_t> joinedText(const QString &fileText)
{
    QString text = fileText;
    const qsizetype zero = text.indexOf(QChar(0));
    if (zero >= 0)
        text.truncate(zero);
    QStringList lines;
    QString line;
    bool pending = false; // a line has begun or a break was read
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            lines.append(line);
            line.clear();
            pending = false;
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
        } else {
            line += c;
            pending = true;
        }
    }
    if (pending)
        lines.append(line);
    QString joined;
    for (const QString &each : lines)
        joined += each + QStringLiteral("\r\n");
    QList<char32_t> result;
    for (char32_t c : joined.toUcs4())
        result.append(c);
    return result;
}

namespace {

struct Token
{
    QString name;
    qsizetype start = 0;
    qsizetype end = 0;
    bool closed = false;

    bool isClosing() const { return name.size() >= 2 && name.at(1) == u'/'; }
};

QString fromCodePoints(const QList<char32_t> &text, qsizetype from, qsizetype count)
{
    return QString::fromUcs4(text.constData() + from, count);
}

class Checker
{
public:
    Checker(const QList<char32_t> &text, const Tags::IniFile &definitions,
            const Validator::KindSwitches &switches)
        : m_text(text), m_ini(definitions), m_switches(switches)
    {
    }

    QList<Finding> run()
    {
        scan();
        pair();
        return m_findings;
    }

private:
    // The character at 1-based position p; 0 outside the text.
    char32_t at(qsizetype p) const { return p >= 1 && p <= m_text.size() ? m_text[p - 1] : 0; }
    static bool isDelimiter(char32_t c)
    {
        return c == U'\r' || c == U'\n' || c == U' ' || c == U'-' || c == U'>';
    }

    void scan()
    {
        const qsizetype n = m_text.size();
        qsizetype p = 1;
        while (p <= n) {
            while (p <= n && at(p) != U'<') // skip-to("<")
                ++p;
            while (p <= n && isDelimiter(at(p))) // word
                ++p;
            const qsizetype wordStart = p;
            while (p <= n && !isDelimiter(at(p)))
                ++p;
            const QString word = fromCodePoints(m_text, wordStart - 1, p - wordStart);
            if (word.isEmpty())
                continue;
            const qsizetype wordLength = p - wordStart; // in code points
            Token token;
            token.start = p - wordLength - 1;
            if (word == u"<!" && at(token.start + 3 + 1) == U'-') {
                while (p < n) {
                    const qsizetype remembered = p;
                    while (p <= n && at(p) != U'-')
                        ++p;
                    if (p == remembered)
                        ++p;
                    if (at(p + 1) == U'-' && at(p + 2) == U'>')
                        break;
                }
            }
            bool inQuotes = false; // skip-to-close
            while (p <= n && (at(p) != U'>' || inQuotes)) {
                if (at(p) == U'"')
                    inQuotes = !inQuotes;
                ++p;
            }
            token.end = p;
            token.name = word.toLower();
            m_tokens.append(token);
        }
    }

    void add(FindingKind kind, const QString &message, const Token &at)
    {
        if (m_switches[size_t(kind)])
            m_findings.append(Finding{kind, message, at.start, at.end, 0, 0});
    }

    void checkDefinition(const Token &token)
    {
        const QString section = token.name.mid(1);
        if (m_ini.readValue(section, u"Info").value_or(QString()).isEmpty())
            add(FindingKind::NotInStandard, Store::message(Store::NotInStandard, {section}), token);
        switch (m_ini.readInteger(section, u"status", 0)) {
        case 1:
            add(FindingKind::Deprecated, Store::message(Store::Deprecated, {section}), token);
            break;
        case 3:
            add(FindingKind::BrowserSpecific, Store::message(Store::ExplorerSpecific, {section}),
                token);
            break;
        case 4:
            add(FindingKind::BrowserSpecific, Store::message(Store::NetscapeSpecific, {section}),
                token);
            break;
        }
    }

    void pair()
    {
        for (qsizetype i = 0; i < m_tokens.size(); ++i) {
            if (!m_tokens[i].isClosing())
                continue;
            const QString target = u'<' + m_tokens[i].name.mid(2);
            const auto isPartner = [&](const Token &token) {
                return !token.isClosing() && !token.closed && token.name == target;
            };
            bool found = false;
            for (qsizetype j = 0; j < i; ++j)
                found = found || isPartner(m_tokens[j]);
            if (!found) {
                add(FindingKind::UnmatchedClosing,
                    Store::message(Store::UnmatchedClosingTag, {target}), m_tokens[i]);
                continue;
            }
            qsizetype j = i - 1;
            for (;; --j) {
                Token &token = m_tokens[j];
                if (isPartner(token))
                    break;
                if (token.isClosing() || token.closed)
                    continue;
                checkDefinition(token);
                if (m_ini.readInteger(token.name.mid(1), u"ends", 0) == 1)
                    add(FindingKind::Nesting,
                        Store::message(Store::NestingError, {token.name, target}), m_tokens[i]);
                token.closed = true;
            }
            checkDefinition(m_tokens[j]);
            m_tokens[j].closed = true;
        }
    }

    const QList<char32_t> &m_text;
    const Tags::IniFile &m_ini;
    Validator::KindSwitches m_switches;
    QList<Token> m_tokens;
    QList<Finding> m_findings;
};

} // namespace

QList<Finding> check(const QList<char32_t> &text, const Tags::IniFile &definitions,
                     const Validator::KindSwitches &switches)
{
    return Checker(text, definitions, switches).run();
}

} // namespace ReferenceValidator
