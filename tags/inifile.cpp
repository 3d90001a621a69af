// Reading rules (those of the Windows INI-file access, GetPrivateProfileString and its kin):
//
//     [Section]        a header: the text between "[" and the first "]", blanks around it
//                      trimmed; anything after the "]" is ignored
//     key = value      a key line: the name before the first "=", the value after it, both
//                      trimmed of blanks (space, tab, CR, VT, FF)
//     ; text           a comment line (after leading blanks); blank lines are skipped
//
// - Section and key names are compared without regard to letter case (full Unicode case
//   folding, so "[_Odsyłacze]" is found as "_ODSYŁACZE") and with the caller's blanks trimmed.
// - A value enclosed in one pair of matching quotes, double ("…") or single ('…'), loses that
//   pair, as Windows documents for GetPrivateProfileString; a value that only begins or only
//   ends with a quote, or is a single quote character, is kept as it is. Inner quotes stay. The
//   maxLength cut applies to the value after that.
// - A repeated section is ignored as a whole, and a repeated key within a section too: the
//   first one wins, as Windows finds the first.
// - A line without "=" names a key without a value: keys() lists it, readString() yields the
//   default. A line of text before the first header belongs to no section and is never found.
// - Bytes are Windows-1250 text (every byte is one character; the five bytes that code page
//   leaves undefined are the C1 controls of the same number). A file that begins with a UTF-8
//   byte order mark is read as UTF-8 (a tags.ini saved by a modern text editor).
// - Only a regular file of at most the size limit is read (Platform::kPageSizeLimit unless set
//   otherwise); anything else reads as a missing file.
// - Line ends are LF or CR LF.
#include "inifile.h"

#include "text/charsets.h"

#include <QFile>
#include <QLoggingCategory>

#include <sys/stat.h>

namespace Tags {

namespace {

Q_LOGGING_CATEGORY(lcIniFile, "tagora.tags.inifile")

bool isBlank(QChar c)
{
    const char16_t code = c.unicode();
    return code == u' ' || code == u'\t' || code == u'\r' || code == u'\v' || code == u'\f';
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

QStringView withoutQuotes(QStringView value)
{
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == u'"' || first == u'\'') && value.back() == first)
            return value.sliced(1, value.size() - 2);
    }
    return value;
}

QString cut(const QString &text, qsizetype maxLength)
{
    return maxLength >= 0 && text.size() > maxLength ? text.left(maxLength) : text;
}

// The file's text: UTF-8 after a byte order mark, else Windows-1250 through our own table (Qt's
// codecs for it depend on how Qt was built).
QString decode(const QByteArray &content)
{
    static constexpr char utf8Bom[] = "\xEF\xBB\xBF";
    if (content.startsWith(utf8Bom))
        return QString::fromUtf8(content.sliced(3));
    return Text::Charsets::decode(Text::Charsets::Table::Windows1250, content);
}

// Identity of one version of the file; false when there is no regular file.
template <typename Stamp> bool stampOf(const struct stat &info, Stamp &stamp)
{
    if (!S_ISREG(info.st_mode))
        return false;
    stamp.inode = qint64(info.st_ino);
    stamp.size = qint64(info.st_size);
    stamp.mtimeNs = qint64(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
    return true;
}

} // namespace

QString IniFile::lookupKey(QStringView name)
{
    return trimmedBlanks(name).toString().toCaseFolded();
}

IniFile::IniFile(const QString &path) : m_path(path) {}

bool IniFile::exists() const
{
    refreshIfDue();
    return m_stamp != FileStamp();
}

QString IniFile::readString(QStringView section, QStringView key, const QString &defaultValue,
                            qsizetype maxLength) const
{
    const Key *found = findKey(section, key);
    return cut(found && found->hasValue ? found->value : defaultValue, maxLength);
}

std::optional<QString> IniFile::readValue(QStringView section, QStringView key,
                                          qsizetype maxLength) const
{
    const Key *found = findKey(section, key);
    if (!found || !found->hasValue)
        return std::nullopt;
    return cut(found->value, maxLength);
}

int IniFile::readInteger(QStringView section, QStringView key, int defaultValue) const
{
    const Key *found = findKey(section, key);
    if (!found || !found->hasValue || found->value.isEmpty())
        return defaultValue;
    const QStringView text = found->value;
    qsizetype i = 0;
    while (i < text.size() && isBlank(text.at(i)))
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    quint32 value = 0; // unsigned arithmetic wraps, as the Windows conversion's does
    for (; i < text.size() && text.at(i) >= u'0' && text.at(i) <= u'9'; ++i)
        value = value * 10 + quint32(text.at(i).unicode() - u'0');
    return int(negative ? 0u - value : value);
}

bool IniFile::keyExists(QStringView section, QStringView key) const
{
    return findKey(section, key) != nullptr;
}

bool IniFile::sectionExists(QStringView section) const
{
    return findSection(section) != nullptr;
}

QStringList IniFile::sections() const
{
    refreshIfDue();
    QStringList names;
    names.reserve(m_sections.size());
    for (const Section &section : m_sections)
        names.append(section.name);
    return names;
}

QStringList IniFile::keys(QStringView section) const
{
    QStringList names;
    if (const Section *found = findSection(section)) {
        names.reserve(found->keys.size());
        for (const Key &key : found->keys)
            names.append(key.name);
    }
    return names;
}

bool IniFile::reloadIfChanged() const
{
    m_checked = true;
    m_sinceCheck.start();

    const QByteArray encodedPath = QFile::encodeName(m_path);
    struct stat info;
    FileStamp now;
    if (m_path.isEmpty() || ::stat(encodedPath.constData(), &info) != 0 || !stampOf(info, now)) {
        if (m_stamp == FileStamp() && m_sections.isEmpty())
            return false;
        m_stamp = FileStamp();
        load(QByteArray());
        return true;
    }
    if (now == m_stamp || now == m_tooLargeStamp)
        return false;

    auto read = Platform::readBoundedFile(m_path, m_sizeLimit);
    if (const auto *error = std::get_if<Platform::FileReadError>(&read)) {
        qCWarning(lcIniFile).noquote()
            << "cannot read" << m_path << Platform::describeFileReadError(*error, m_sizeLimit);
        // A file too large stays so until it changes: no new try (and log line) at every check.
        if (error->code == Platform::FileReadErrorCode::TooLarge)
            m_tooLargeStamp = now;
        m_stamp = FileStamp();
        load(QByteArray());
        return true;
    }
    // The stamp taken before reading: should the path have been replaced since, the bytes read
    // are newer than the stamp, and the next check reads them again.
    m_stamp = now;
    load(std::get<QByteArray>(read));
    return true;
}

void IniFile::refreshIfDue() const
{
    if (m_checked && m_checkIntervalMs > 0 && m_sinceCheck.elapsed() < m_checkIntervalMs)
        return;
    reloadIfChanged();
}

void IniFile::load(const QByteArray &content) const
{
    m_sections.clear();
    m_sectionIndex.clear();
    const QString text = decode(content);
    qsizetype current = -1; // -1 before the first header and inside a repeated section
    for (QStringView line : QStringView(text).split(u'\n')) {
        line = trimmedBlanks(line);
        if (line.isEmpty() || line.front() == u';')
            continue;
        if (line.front() == u'[') {
            const qsizetype close = line.indexOf(u']');
            if (close > 0) {
                const QStringView name = trimmedBlanks(line.sliced(1, close - 1));
                const QString key = name.toString().toCaseFolded();
                if (m_sectionIndex.contains(key)) {
                    current = -1;
                } else {
                    current = m_sections.size();
                    m_sectionIndex.insert(key, current);
                    m_sections.append(Section{name.toString(), {}, {}});
                }
                continue;
            }
            // Without "]" the line is no header: Windows takes it for a key line.
        }
        if (current < 0)
            continue;
        Section &section = m_sections[current];
        const qsizetype equals = line.indexOf(u'=');
        const QStringView name = trimmedBlanks(equals < 0 ? line : line.first(equals));
        if (name.isEmpty())
            continue;
        const QString key = name.toString().toCaseFolded();
        if (section.keyIndex.contains(key))
            continue;
        section.keyIndex.insert(key, section.keys.size());
        Key entry{name.toString(), QString(), equals >= 0};
        if (entry.hasValue)
            entry.value = withoutQuotes(trimmedBlanks(line.sliced(equals + 1))).toString();
        section.keys.append(std::move(entry));
    }
}

const IniFile::Section *IniFile::findSection(QStringView name) const
{
    refreshIfDue();
    const auto found = m_sectionIndex.constFind(IniFile::lookupKey(name));
    return found == m_sectionIndex.cend() ? nullptr : &m_sections.at(*found);
}

const IniFile::Key *IniFile::findKey(QStringView section, QStringView key) const
{
    const Section *found = findSection(section);
    if (!found)
        return nullptr;
    const auto index = found->keyIndex.constFind(IniFile::lookupKey(key));
    return index == found->keyIndex.cend() ? nullptr : &found->keys.at(*index);
}

} // namespace Tags
