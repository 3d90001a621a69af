/*
 * Reads and writes the recovery file format. header() builds the magic line and the name=value
 * lines, serialize() appends the text, and parse() undoes both, checking each field. write() hands
 * the header and the text to the safe file replacer as two pieces. leftOvers() scans a folder,
 * skips this process's files by their pid prefix, parses the rest and sorts them by write time.
 * copyInto() fills the per-page snapshot buffer, reusing its memory from one write to the next.
 */
#include "recoveryfile.h"

#include "platform/boundedfile.h"
#include "platform/hugepages.h"
#include "platform/safefile.h"

#include <QDir>
#include <QStandardPaths>
#include <QUrl>

#include <cstring>

namespace Recovery {

namespace {

constexpr QByteArrayView kMagic = "TagoraRecovery 1\n";
// The blank line that ends the header must lie within this many bytes. leftOvers() adds this
// amount to its read limit.
constexpr qsizetype kMaxHeaderBytes = 64 * 1024;
const QString kSuffix = QStringLiteral(".recovery");

std::optional<qint64> number(QByteArrayView text, qint64 low, qint64 high)
{
    bool ok = false;
    const qint64 value = text.toByteArray().toLongLong(&ok);
    if (!ok || value < low || value > high)
        return std::nullopt;
    return value;
}

} // namespace

QByteArray serialize(const Record &record)
{
    return header(record) + record.utf8;
}

QByteArray header(const Record &record)
{
    QByteArray out;
    out += kMagic;
    out += "pid=" + QByteArray::number(record.ownerPid) + '\n';
    out += "written=" + QByteArray::number(record.written.toMSecsSinceEpoch()) + '\n';
    // Newlines in the path come out percent-encoded, so no header value can contain a line break.
    // The '/' characters are kept readable.
    out += "path=" + record.path.toUtf8().toPercentEncoding("/") + '\n';
    out += "charset=" + QByteArray::number(Text::storedValue(record.encoding.charset)) + '\n';
    out += "bom=" + QByteArray(record.encoding.byteOrderMark ? "1" : "0") + '\n';
    out += "caret=" + QByteArray::number(record.caret) + '\n';
    // This is the number of UTF-8 bytes that follow the header, not a character count.
    out += "length=" + QByteArray::number(record.utf8.size()) + '\n';
    // This empty line, together with the '\n' that ends the last line, makes the "\n\n" that
    // parse() searches for.
    out += '\n';
    return out;
}

std::variant<Record, ParseError> parse(QByteArrayView bytes)
{
    if (!bytes.startsWith(kMagic))
        return ParseError::NotRecoveryFile;
    // Because no header value holds a newline, the first "\n\n" found is always the end of the
    // header, even when the text itself begins with line breaks.
    const qsizetype headerEnd = bytes.first(qMin(bytes.size(), kMaxHeaderBytes)).indexOf("\n\n");
    if (headerEnd < 0)
        return ParseError::BadHeader;
    Record record;
    std::optional<qint64> length;
    bool sawPath = false;
    // The slice runs from after the magic line up to the last line's '\n'. The empty pieces that
    // split() produces are skipped.
    const QByteArrayView header = bytes.sliced(kMagic.size(), headerEnd + 1 - kMagic.size());
    for (const QByteArray &line : header.toByteArray().split('\n')) {
        if (line.isEmpty())
            continue;
        const qsizetype equals = line.indexOf('=');
        // A line with no '=' or with an empty name makes the whole header bad.
        if (equals <= 0)
            return ParseError::BadHeader;
        const QByteArrayView name = QByteArrayView(line).first(equals);
        const QByteArrayView value = QByteArrayView(line).sliced(equals + 1);
        std::optional<qint64> n;
        // A known name whose value fails its range check falls through to the final else, as an
        // unknown name does, so the whole file is refused. A repeated name keeps its last value.
        if (name == "pid" && (n = number(value, 0, std::numeric_limits<qint32>::max()))) {
            record.ownerPid = *n;
        } else if (name == "written" && (n = number(value, 0, std::numeric_limits<qint64>::max()))) {
            record.written = QDateTime::fromMSecsSinceEpoch(*n, Qt::UTC);
        } else if (name == "path") {
            record.path = QString::fromUtf8(QByteArray::fromPercentEncoding(value.toByteArray()));
            sawPath = true;
        } else if (name == "charset" && (n = number(value, 0, 2))) {
            record.encoding.charset = Text::charsetFromStored(int(*n));
        } else if (name == "bom" && (n = number(value, 0, 1))) {
            record.encoding.byteOrderMark = *n == 1;
        } else if (name == "caret" && (n = number(value, 0, std::numeric_limits<qint64>::max()))) {
            record.caret = *n;
        } else if (name == "length" && (n = number(value, 0, Platform::kPageSizeLimit))) {
            length = n;
        } else {
            return ParseError::BadHeader;
        }
    }
    // Only length and path must be present; pid, written, charset, bom and caret keep the Record
    // defaults when they are missing.
    if (!length || !sawPath)
        return ParseError::BadHeader;
    // If the header ends at index h, the text starts at h + 2. Trailing bytes and a cut-off text
    // both fail the exact length check.
    const QByteArrayView text = bytes.sliced(headerEnd + 2);
    if (text.size() != *length)
        return ParseError::WrongLength;
    record.utf8 = text.toByteArray();
    return record;
}

void copyInto(QByteArray &buffer, QByteArrayView text)
{
    // The buffer is not detached while a record handed to a worker still shares its memory. In
    // that case fresh memory is taken and the worker's copy is left alone. Example: for an
    // 8000-byte text, 8000 + 1000 + 64 = 9064 bytes are reserved.
    if (!buffer.isDetached() || buffer.capacity() < text.size()) {
        buffer = QByteArray();
        buffer.reserve(text.size() + text.size() / 8 + 64);   // room to grow a little
        Platform::adviseHugePages(buffer.data(), buffer.capacity());
    }
    buffer.resize(text.size());
    // Copying is skipped for an empty view, whose data() may be null and must not be passed to
    // memcpy.
    if (!text.isEmpty())
        std::memcpy(buffer.data(), text.data(), size_t(text.size()));
}

QString recoveryFolder()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    // An unset or relative XDG_STATE_HOME is ignored in favour of the default under the home
    // folder.
    if (state.isEmpty() || !QDir::isAbsolutePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    // The parent folder is made first; if either folder fails, the result is empty.
    if (Platform::ensurePrivateFolder(state + QStringLiteral("/tagora")).isEmpty())
        return QString();
    return Platform::ensurePrivateFolder(state + QStringLiteral("/tagora/recovery"));
}

QString fileName(qint64 ownerPid, qint32 documentId)
{
    // Example: pid 4312 and document 7 give "4312-7.recovery".
    return QStringLiteral("%1-%2").arg(ownerPid).arg(documentId) + kSuffix;
}

std::optional<QString> write(const QString &path, const Record &record)
{
    // The text goes out as it is, without a joined copy of a big page.
    return Platform::replaceFileSafely(path, {header(record), record.utf8}, true);
}

QList<LeftOver> leftOvers(const QString &folder, qint64 ownPid, QStringList *damaged)
{
    QList<LeftOver> found;
    if (folder.isEmpty())
        return found;
    const QStringList names = QDir(folder).entryList({QStringLiteral("*") + kSuffix},
                                                     QDir::Files | QDir::Hidden, QDir::Name);
    const QString ownPrefix = QString::number(ownPid) + u'-';
    for (const QString &name : names) {
        // The prefix includes '-', so pid 12 does not skip a file named "123-4.recovery".
        if (name.startsWith(ownPrefix))
            continue;
        const QString file = folder + u'/' + name;
        // The header and the page limit's worth of text at most.
        const auto read = Platform::readBoundedFile(file, Platform::kPageSizeLimit + kMaxHeaderBytes);
        const QByteArray *bytes = std::get_if<QByteArray>(&read);
        // A file that cannot be read counts as NotRecoveryFile and so is listed as damaged.
        std::variant<Record, ParseError> parsed = ParseError::NotRecoveryFile;
        if (bytes)
            parsed = parse(*bytes);
        if (const Record *record = std::get_if<Record>(&parsed)) {
            found.append({file, *record});
        } else if (damaged) {
            damaged->append(file);
        }
    }
    // A stable sort keeps files with equal write times in name order.
    std::stable_sort(found.begin(), found.end(), [](const LeftOver &a, const LeftOver &b) {
        return a.record.written < b.record.written;
    });
    return found;
}

} // namespace Recovery
