#include "filepanel/projectsfile.h"

#include "platform/boundedfile.h"
#include "platform/programfolders.h"
#include "text/charsets.h"

#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QStringDecoder>

namespace FilePanel {

namespace {

constexpr char kEndOfFile = 26;
constexpr QByteArrayView kByteOrderMark("\xEF\xBB\xBF");

bool isValidUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)decoder.decode(bytes).operator QString();
    return !decoder.hasError();
}

bool isAscii(QByteArrayView bytes)
{
    for (char byte : bytes) {
        if (static_cast<unsigned char>(byte) >= 0x80)
            return false;
    }
    return true;
}

} // namespace

ProjectsRead parseProjects(QByteArrayView input)
{
    QByteArrayView bytes = input;
    const qsizetype end = bytes.indexOf(kEndOfFile);
    if (end >= 0)
        bytes = bytes.first(end);
    bool utf8 = false;
    if (bytes.startsWith(kByteOrderMark)) {
        bytes = bytes.sliced(kByteOrderMark.size());
        utf8 = true;
    } else {
        utf8 = isValidUtf8(bytes);
    }

    ProjectsRead result;
    int previousDepth = -1;
    int lineNumber = 0;
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        ++lineNumber;
        qsizetype stop = pos;
        while (stop < bytes.size() && bytes[stop] != '\r' && bytes[stop] != '\n')
            ++stop;
        const QByteArrayView line = bytes.sliced(pos, stop - pos);
        pos = stop;
        if (pos < bytes.size() && bytes[pos] == '\r')
            ++pos;
        if (pos < bytes.size() && bytes[pos] == '\n')
            ++pos;

        if (line.size() > kMaxProjectLineBytes) {
            result.fault = ProjectsFault{ProjectsFaultCode::LineTooLong, lineNumber,
                                         QStringLiteral("%1 bytes").arg(line.size())};
            return result;
        }
        qsizetype depth = 0;
        while (depth < line.size() && (line[depth] == '\t' || line[depth] == ' '))
            ++depth;
        const QByteArrayView text = line.sliced(depth);
        if (text.isEmpty())
            continue;
        if (depth > previousDepth + 1) {
            result.fault = ProjectsFault{
                ProjectsFaultCode::DepthJump, lineNumber,
                QStringLiteral("depth %1 after depth %2").arg(depth).arg(previousDepth)};
            return result;
        }
        previousDepth = int(depth);
        result.lines.append(
            ProjectLine{int(depth), utf8 ? QString::fromUtf8(text)
                                         : Text::Charsets::decode(
                                               Text::Charsets::Table::Windows1250, text)});
    }
    return result;
}

QByteArray serializeProjects(const ProjectLines &lines)
{
    QString text;
    for (const ProjectLine &line : lines) {
        text += QString(line.depth, u'\t');
        text += line.text;
        text += u"\r\n";
    }
    qsizetype unrepresentable = 0;
    const QByteArray windows1250 =
        Text::Charsets::encode(Text::Charsets::Table::Windows1250, text, &unrepresentable);
    // Windows-1250 bytes that happen to form valid UTF-8 ("Ăł" is the UTF-8 of "ó") would read
    // back as UTF-8: such a tree goes out as UTF-8 with its mark.
    if (unrepresentable == 0 && (isAscii(windows1250) || !isValidUtf8(windows1250)))
        return windows1250;
    return kByteOrderMark.toByteArray() + text.toUtf8();
}

QString createdLine(const QDateTime &when)
{
    return kCreatedMarker + QLocale().toString(when.date(), QLocale::ShortFormat) + u' '
           + when.time().toString(QStringLiteral("hh:mm:ss"));
}

ProjectsFile::ProjectsFile(QString readPath, QString writePath)
    : m_readPath(std::move(readPath)), m_writePath(std::move(writePath))
{
}

ProjectsRead ProjectsFile::load()
{
    m_pendingBackup.reset();
    m_unreadable = false;
    if (!QFileInfo::exists(m_readPath) && !QFileInfo(m_readPath).isSymLink())
        return {};
    auto bytes = Platform::readBoundedFile(m_readPath, kMaxProjectsFileBytes);
    if (auto *error = std::get_if<Platform::FileReadError>(&bytes)) {
        m_unreadable = true;
        ProjectsRead result;
        result.fault = ProjectsFault{ProjectsFaultCode::Unreadable, 0,
                                     Platform::describeFileReadError(*error,
                                                                     kMaxProjectsFileBytes)};
        return result;
    }
    ProjectsRead result = parseProjects(std::get<QByteArray>(bytes));
    if (result.fault)
        m_pendingBackup = std::get<QByteArray>(std::move(bytes));
    return result;
}

std::optional<QString> ProjectsFile::save(const ProjectLines &lines)
{
    if (m_writePath.isEmpty())
        return Tr::tr("brak foldera, w którym można zapisać projekty");
    if (m_unreadable)
        return Tr::tr("nie można było odczytać pliku, więc nie zostanie zastąpiony");
    if (m_pendingBackup) {
        QSaveFile backup(backupPath());
        if (!backup.open(QIODevice::WriteOnly) || backup.write(*m_pendingBackup)
                != m_pendingBackup->size() || !backup.commit())
            return backup.errorString();
        m_pendingBackup.reset();
    }
    QSaveFile file(m_writePath);
    const QByteArray bytes = serializeProjects(lines);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return file.errorString();
    return std::nullopt;
}

ProjectsFile programProjectsFile()
{
    const QString relative = QStringLiteral("konfiguracja/projekty.kavo");
    return ProjectsFile(Platform::ProgramFolders::find(relative),
                        Platform::ProgramFolders::writable(relative));
}

} // namespace FilePanel
