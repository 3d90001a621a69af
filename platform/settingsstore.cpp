// The file of one settings root.
//
// UTF-8 text, one item a line, lines ending with LF (a CR before the LF is accepted on reading):
//
//     [Okna\Szablony]          a section header; nested subkeys keep their backslashes
//     Lewy=120                 name=value, belonging to the section above
//     ; or # at a line start   a comment line (never written, skipped on reading)
//
// Values are written in stored order under their section; sections in creation order, each
// header followed by its values and one blank line. A section without values keeps its header
// (an empty subkey still exists). The root key's own values live in the section named "" ("[]").
//
// Escaping: a section name, value name or value is written as it is, except for these
// characters, which are written as '%' followed by two upper-case hex digits of their code:
//   - '%' itself (%25) and every control character U+0000..U+001F and U+007F (CR = %0D,
//     LF = %0A, tab = %09), so one item always stays on one line;
//   - a space at the start or at the end of the text (%20), because blanks around '=' and at the
//     ends of a line do not belong to the text: a hand-edited "Lewy = 120" still reads as
//     name "Lewy", value "120";
//   - in a value name: every '=' (%3D), since the first '=' ends the name, and a first
//     character '[', ';' or '#' (%5B, %3B, %23), so the line is not taken for a header or
//     a comment.
// Everything else (backslashes, '[', ']', '=', ';', '#' inside, Polish letters) is written
// literally. Reading turns each '%' with two hex digits back into its character and keeps any
// other '%' as it is, so every text round-trips exactly. Header text is what lies between the
// first '[' and the last ']' of the line.
//
// A line that is neither a header, a comment nor name=value, or a value line before the first
// header, is skipped with a warning. A name met twice in a section (a hand-edited file) keeps its
// first position and takes the later value, as if the lines were written one after another.
#include "settingsstore.h"

#include "platform/settingsfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <chrono>

namespace Platform {

namespace {

Q_LOGGING_CATEGORY(lcSettings, "tagora.settings")

using namespace std::chrono_literals;

// How long a writer waits for the lock before the write fails, and when a lock left behind by
// a process that died without removing it counts as stale. Writes take milliseconds.
constexpr auto kLockWait = 10s;
constexpr auto kStaleLock = 10s;

// ---- escaping -------------------------------------------------------------------------------

enum class Field { SectionName, ValueName, Value };

void appendEscaped(QString &out, QChar c)
{
    static const char hex[] = "0123456789ABCDEF";
    const ushort code = c.unicode();
    out += u'%';
    out += QLatin1Char(hex[(code >> 4) & 0xF]);
    out += QLatin1Char(hex[code & 0xF]);
}

QString escape(const QString &text, Field field)
{
    QString out;
    out.reserve(text.size() + 8);
    const qsizetype last = text.size() - 1;
    for (qsizetype i = 0; i <= last; ++i) {
        const QChar c = text.at(i);
        const ushort code = c.unicode();
        bool escaped
            = c == u'%' || code < 0x20 || code == 0x7F || (c == u' ' && (i == 0 || i == last));
        if (field == Field::ValueName)
            escaped = escaped || c == u'=' || (i == 0 && (c == u'[' || c == u';' || c == u'#'));
        if (escaped)
            appendEscaped(out, c);
        else
            out += c;
    }
    return out;
}

int hexValue(QChar c)
{
    const ushort code = c.unicode();
    if (code >= '0' && code <= '9')
        return code - '0';
    if (code >= 'A' && code <= 'F')
        return code - 'A' + 10;
    if (code >= 'a' && code <= 'f')
        return code - 'a' + 10;
    return -1;
}

QString unescape(QStringView text)
{
    if (!text.contains(u'%'))
        return text.toString();
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'%' && i + 2 < text.size()) {
            const int high = hexValue(text.at(i + 1));
            const int low = hexValue(text.at(i + 2));
            if (high >= 0 && low >= 0) {
                out += QChar(ushort(high * 16 + low));
                i += 2;
                continue;
            }
        }
        out += c;
    }
    return out;
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r';
}

QStringView trimmedBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text.at(begin)))
        ++begin;
    while (end > begin && isBlank(text.at(end - 1)))
        --end;
    return text.sliced(begin, end - begin);
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// True when section lies below key ("Okna\Szablony" below "Okna"); every section lies below
// the root key "".
bool isBelow(const QString &section, const QString &key)
{
    if (key.isEmpty())
        return !section.isEmpty();
    return section.size() > key.size() && section.at(key.size()) == u'\\'
           && QStringView(section).first(key.size()).compare(key, Qt::CaseInsensitive) == 0;
}

} // namespace

// ---- integer reading ----------------------------------------------------------------------------

std::optional<int> parseStoredInteger(QStringView text)
{
    if (text.size() > 2 && text.at(0) == u'0' && (text.at(1) == u'x' || text.at(1) == u'X')) {
        quint64 value = 0;
        for (const QChar c : text.sliced(2)) {
            const int digit = hexValue(c);
            if (digit < 0)
                return std::nullopt;
            value = value * 16 + quint64(digit);
            if (value > 0xFFFFFFFFull)
                return std::nullopt;
        }
        return int(quint32(value));
    }

    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    if (i == text.size())
        return std::nullopt;
    const qint64 limit = negative ? qint64(1) << 31 : (qint64(1) << 31) - 1;
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const ushort code = text.at(i).unicode();
        if (code < '0' || code > '9')
            return std::nullopt;
        value = value * 10 + (code - '0');
        if (value > limit)
            return std::nullopt;
    }
    return int(negative ? -value : value);
}

// ---- the file -------------------------------------------------------------------------------

namespace {

template <typename Sections>
auto findSection(Sections &sections, const QString &name) -> decltype(&sections.first())
{
    for (auto &section : sections) {
        if (sameName(section.name, name))
            return &section;
    }
    return nullptr;
}

template <typename Values>
auto findValue(Values &values, const QString &name) -> decltype(&values.first())
{
    for (auto &value : values) {
        if (sameName(value.first, name))
            return &value;
    }
    return nullptr;
}

} // namespace

SettingsStore::SettingsStore(const QString &rootName)
    : m_path(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
             + QStringLiteral("/Zorvik's products/") + rootName + QStringLiteral(".ini"))
{
}

SettingsStore SettingsStore::atPath(const QString &filePath)
{
    SettingsStore store;
    store.m_path = filePath;
    return store;
}

bool SettingsStore::refresh(bool checkContent) const
{
    if (!checkContent && m_stamp != FileStamp() && settingsFileStamp(m_path) == m_stamp)
        return true;

    const SettingsFileRead read = readSettingsFile(m_path);
    if (read.status != SettingsFileRead::Status::Read) {
        // No file is an empty store. A file that cannot be read shows as empty too, but the
        // caller learns it, so that a writer never takes it for empty and replaces it.
        if (read.status == SettingsFileRead::Status::Failed)
            qCWarning(lcSettings) << "cannot read" << m_path << read.error;
        m_sections.clear();
        m_content.clear();
        m_stamp = FileStamp();
        return read.status == SettingsFileRead::Status::Missing;
    }
    // The stamp is that of the file actually opened: a writer may have replaced the path since,
    // and the next refresh must then notice the newer file.
    m_stamp = read.stamp;
    if (read.content != m_content)
        parse(read.content);
    return true;
}

void SettingsStore::parse(const QByteArray &content) const
{
    const QString text = QString::fromUtf8(content);
    QList<Section> sections;
    Section *current = nullptr;
    qsizetype lineNumber = 0;
    for (QStringView line : QStringView(text).split(u'\n')) {
        ++lineNumber;
        if (lineNumber == 1 && line.startsWith(QChar(0xFEFF)))
            line = line.sliced(1);
        line = trimmedBlanks(line);
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            if (!line.endsWith(u']') || line.size() < 2) {
                qCWarning(lcSettings) << m_path << "line" << lineNumber << "skipped";
                current = nullptr;
                continue;
            }
            const QString name = unescape(line.sliced(1, line.size() - 2));
            current = findSection(sections, name);
            if (!current) {
                sections.append(Section{name, {}});
                current = &sections.last();
            }
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0 || !current) {
            qCWarning(lcSettings) << m_path << "line" << lineNumber << "skipped";
            continue;
        }
        const QString name = unescape(trimmedBlanks(line.first(equals)));
        QString value = unescape(trimmedBlanks(line.sliced(equals + 1)));
        if (auto *existing = findValue(current->values, name))
            existing->second = std::move(value);
        else
            current->values.append({name, std::move(value)});
    }
    m_sections = std::move(sections);
    m_content = content;
}

bool SettingsStore::modify(const std::function<bool(QList<Section> &)> &change)
{
    const QFileInfo target(m_path);
    if (!QDir().mkpath(target.absolutePath())) {
        qCWarning(lcSettings) << "cannot make the folder of" << m_path;
        return false;
    }

    // QLockFile::tryLock() with a timeout sleeps 100 ms and more between attempts, far too long
    // for writes that take a millisecond; poll with short sleeps instead. Each attempt also
    // removes a stale lock of a process that died.
    QLockFile lock(m_path + QStringLiteral(".lock"));
    lock.setStaleLockTime(kStaleLock);
    const auto deadline = std::chrono::steady_clock::now() + kLockWait;
    auto pause = 1ms;
    while (!lock.tryLock(0ms)) {
        if (lock.error() != QLockFile::LockFailedError
            || std::chrono::steady_clock::now() > deadline) {
            qCWarning(lcSettings) << "cannot lock" << m_path << "error" << lock.error();
            return false;
        }
        QThread::msleep(ulong(pause.count()));
        pause = std::min(pause * 2, 20ms);
    }

    // The change applies to what is on disk now. A file that exists but cannot be read whole
    // stays as it is: writing would replace every value in it with this one change.
    if (!refresh(true)) {
        qCWarning(lcSettings) << "not writing" << m_path << "since its values cannot be read";
        return false;
    }
    QList<Section> sections = m_sections;
    if (!change(sections))
        return true;

    QByteArray data;
    for (const Section &section : std::as_const(sections)) {
        QString block = u'[' + escape(section.name, Field::SectionName) + QStringLiteral("]\n");
        for (const auto &[name, value] : section.values)
            block += escape(name, Field::ValueName) + u'=' + escape(value, Field::Value) + u'\n';
        block += u'\n';
        data += block.toUtf8();
    }

    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        qCWarning(lcSettings) << "cannot write" << m_path << file.errorString();
        return false;
    }
    // Nobody else writes while the lock is held, so the file now on disk is the one just written.
    m_sections = std::move(sections);
    m_content = data;
    m_stamp = settingsFileStamp(m_path);
    return true;
}

// ---- reading --------------------------------------------------------------------------------

QString SettingsStore::readText(const QString &section, const QString &name,
                                const QString &defaultValue) const
{
    refresh();
    if (const Section *found = findSection(std::as_const(m_sections), section)) {
        if (const auto *value = findValue(found->values, name))
            return value->second;
    }
    return defaultValue;
}

int SettingsStore::readInteger(const QString &section, const QString &name, int defaultValue) const
{
    refresh();
    if (const Section *found = findSection(std::as_const(m_sections), section)) {
        if (const auto *value = findValue(found->values, name))
            return parseStoredInteger(value->second).value_or(defaultValue);
    }
    return defaultValue;
}

bool SettingsStore::readBool(const QString &section, const QString &name, bool defaultValue) const
{
    return readInteger(section, name, defaultValue ? 1 : 0) != 0;
}

bool SettingsStore::valueExists(const QString &section, const QString &name) const
{
    refresh();
    const Section *found = findSection(std::as_const(m_sections), section);
    return found && findValue(found->values, name);
}

bool SettingsStore::sectionExists(const QString &section) const
{
    refresh();
    for (const Section &candidate : std::as_const(m_sections)) {
        if (sameName(candidate.name, section) || isBelow(candidate.name, section))
            return true;
    }
    return false;
}

QStringList SettingsStore::valueNames(const QString &section) const
{
    refresh();
    QStringList names;
    if (const Section *found = findSection(std::as_const(m_sections), section)) {
        names.reserve(found->values.size());
        for (const auto &value : found->values)
            names.append(value.first);
    }
    return names;
}

QList<std::pair<QString, QString>> SettingsStore::valuePairs(const QString &section) const
{
    refresh();
    if (const Section *found = findSection(std::as_const(m_sections), section))
        return found->values;
    return {};
}

QStringList SettingsStore::subkeys(const QString &key) const
{
    refresh();
    QStringList children;
    const qsizetype skip = key.isEmpty() ? 0 : key.size() + 1;
    for (const Section &section : std::as_const(m_sections)) {
        if (!isBelow(section.name, key))
            continue;
        const QString child = section.name.mid(skip).section(u'\\', 0, 0);
        const bool known = std::any_of(children.cbegin(), children.cend(),
                                       [&](const QString &name) { return sameName(name, child); });
        if (!known)
            children.append(child);
    }
    return children;
}

// ---- writing --------------------------------------------------------------------------------

bool SettingsStore::writeText(const QString &section, const QString &name, const QString &value)
{
    return writeTexts(section, {{name, value}});
}

bool SettingsStore::writeTexts(const QString &section,
                               const QList<std::pair<QString, QString>> &values)
{
    return modify([&](QList<Section> &sections) {
        Section *target = findSection(sections, section);
        bool changed = false;
        if (!target) {
            sections.append(Section{section, {}});
            target = &sections.last();
            changed = true;
        }
        for (const auto &[name, value] : values) {
            if (auto *existing = findValue(target->values, name)) {
                if (existing->second == value)
                    continue;
                existing->second = value;
            } else {
                target->values.append({name, value});
            }
            changed = true;
        }
        return changed;
    });
}

bool SettingsStore::writeInteger(const QString &section, const QString &name, int value)
{
    return writeText(section, name, QString::number(value));
}

bool SettingsStore::writeBool(const QString &section, const QString &name, bool value)
{
    return writeText(section, name, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool SettingsStore::deleteValue(const QString &section, const QString &name)
{
    return modify([&](QList<Section> &sections) {
        Section *target = findSection(sections, section);
        if (!target)
            return false;
        return target->values.removeIf([&](const auto &value) {
            return sameName(value.first, name);
        }) > 0;
    });
}

bool SettingsStore::eraseSection(const QString &section)
{
    return modify([&](QList<Section> &sections) {
        return sections.removeIf([&](const Section &candidate) {
            return sameName(candidate.name, section) || isBelow(candidate.name, section);
        }) > 0;
    });
}

bool SettingsStore::moveSection(const QString &from, const QString &to)
{
    const auto within = [](const QString &name, const QString &key) {
        return sameName(name, key) || isBelow(name, key);
    };
    if (isBelow(to, from))
        return false;
    return modify([&](QList<Section> &sections) {
        if (std::none_of(sections.cbegin(), sections.cend(),
                         [&](const Section &section) { return within(section.name, from); })) {
            return false;
        }
        sections.removeIf([&](const Section &section) {
            return within(section.name, to) && !within(section.name, from);
        });
        for (Section &section : sections) {
            if (within(section.name, from))
                section.name = to + section.name.mid(from.size());
        }
        return true;
    });
}

} // namespace Platform
