#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QCoreApplication>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The projects file "konfiguracja/projekty.kavo": one tree line per text line, its depth the
// number of leading tabs (depth 0 a project's name, depth 1 a line of that project: the
// "Utworzony:" line or a document's path). The file is outside input: the reader bounds every
// line and reports the first fault with its line number, keeping the lines before it.
namespace FilePanel {

struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(FilePanel)
};

// The longest line the reader takes, in bytes without its line end.
inline constexpr qsizetype kMaxProjectLineBytes = 4096;
// The largest projects file that is read at all.
inline constexpr qint64 kMaxProjectsFileBytes = qint64(16) << 20;

struct ProjectLine
{
    int depth = 0; // leading tabs: 0 a project, 1 its lines
    QString text;
    bool operator==(const ProjectLine &) const = default;
};

// The tree in file order; every line is at most one level deeper than the line before it and
// the first one has depth 0.
using ProjectLines = QList<ProjectLine>;

enum class ProjectsFaultCode : quint8 {
    DepthJump,   // a line more than one level deeper than the one before it
    LineTooLong, // more than kMaxProjectLineBytes bytes
    Unreadable,  // the file is there but cannot be read (not a regular file, too large, ...)
};

struct ProjectsFault
{
    ProjectsFaultCode code = ProjectsFaultCode::DepthJump;
    int line = 0;   // 1-based line of the fault; 0 for Unreadable
    QString detail; // for the log
};

struct ProjectsRead
{
    ProjectLines lines;                 // the lines read before any fault
    std::optional<ProjectsFault> fault; // absent when the whole file was read
};

// The tree of the file's bytes. A line ends at a CR (an LF right after it is skipped) or at a
// lone LF; leading tabs and spaces both count one level each; a line empty after its indent is
// skipped; reading stops at the end or at a byte 26. A byte-order mark or valid UTF-8 reads as
// UTF-8, anything else as Windows-1250.
ProjectsRead parseProjects(QByteArrayView bytes);

// The file's bytes for the tree: each line its depth in tabs, its text and CR LF. Windows-1250
// when every character fits and the bytes cannot be mistaken for UTF-8 on reading, else UTF-8
// with a byte-order mark; either way parseProjects gives the tree back.
QByteArray serializeProjects(const ProjectLines &lines);

// "Utworzony:" + date in the locale's short format + " " + time as hh:mm:ss.
QString createdLine(const QDateTime &when);
inline constexpr QStringView kCreatedMarker = u"Utworzony:";

// The projects file as the editor keeps it: read once at start, written after every change and
// at close. When the file read had a fault, its bytes as read are written to
// "projekty.kavo.bak" beside the written file before the first write, so nothing the reader
// dropped is lost.
class ProjectsFile
{
public:
    // readPath: where the file is read from; writePath: where it is written (the user's folder).
    ProjectsFile(QString readPath, QString writePath);

    // Reads the file; a missing file is an empty tree without a fault.
    ProjectsRead load();
    // Writes lines; nullopt on success, else the reason (the old file then stays as it was). A
    // file that load could not read at all (too large, not a regular file) is not written over.
    std::optional<QString> save(const ProjectLines &lines);

    QString writePath() const { return m_writePath; }
    QString backupPath() const { return m_writePath + QStringLiteral(".bak"); }

private:
    QString m_readPath;
    QString m_writePath;
    std::optional<QByteArray> m_pendingBackup; // the faulty file's bytes, until the first write
    bool m_unreadable = false; // the file could not be read: it is never written over
};

// Where the editor reads and writes its projects file.
ProjectsFile programProjectsFile();

} // namespace FilePanel
