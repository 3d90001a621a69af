#pragma once

#include "text/encoding.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>
#include <variant>

// Recovery files: the text of a modified page kept in the editor's private folder, so that a
// crash, a kill at logout or a power cut loses nothing typed. Never the document itself.
namespace Recovery {

// What a recovery file keeps of a page.
struct Record
{
    QByteArray utf8;          // the page's text, UTF-8 with CR LF breaks
    QString path;             // the document's file; empty for an untitled page
    Text::Encoding encoding;
    qint64 caret = 0;         // character index in the text
    qint64 ownerPid = 0;      // the editor that wrote it
    QDateTime written;        // UTC
    bool operator==(const Record &) const = default;
};

// The file's bytes: a short header of "name=value" lines (the path percent-encoded), an empty
// line, then the text's bytes, whose count the header gives.
QByteArray serialize(const Record &record);
// The header alone: serialize() is header() followed by the text's bytes.
QByteArray header(const Record &record);

enum class ParseError : quint8 { NotRecoveryFile, BadHeader, WrongLength };
// A file's bytes back into a record; every value is checked (numbers in range, the length
// exactly what follows), so a damaged file is refused as a whole, never half-read.
std::variant<Record, ParseError> parse(QByteArrayView bytes);

// $XDG_STATE_HOME/tagora/recovery (by default ~/.local/state/tagora/recovery), mode 0700;
// empty when no private folder could be had.
QString recoveryFolder();

// The name of the recovery file of a page of this editor.
QString fileName(qint64 ownerPid, qint32 documentId);

// Copies a page's bytes into the buffer kept for it. The buffer's memory is reused when nothing
// else holds it (the last write has finished), so a big page costs a plain memory copy rather
// than the page faults of fresh memory; new memory is asked for with huge pages.
void copyInto(QByteArray &buffer, QByteArrayView text);

// Writes the record through the safe writer (a fresh name, synced, renamed over the old file);
// the error text, or nullopt.
std::optional<QString> write(const QString &path, const Record &record);

struct LeftOver
{
    QString file;    // the recovery file
    Record record;
};
// The recovery files in folder that an editor other than ownPid left behind, oldest first.
// Unreadable or damaged files are skipped (and listed in damaged, when given).
QList<LeftOver> leftOvers(const QString &folder, qint64 ownPid, QStringList *damaged = nullptr);

} // namespace Recovery
