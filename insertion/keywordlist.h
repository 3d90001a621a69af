#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>

// The keyword list of the META dialog, kept in konfiguracja/keywords.txt: one keyword a line,
// in Windows-1250, or in UTF-8 when the file starts with a byte-order mark.
namespace Insertion {

// The keywords of a file's bytes: lines without their breaks (CR LF, LF or CR), empty ones
// left out.
QStringList parseKeywords(QByteArrayView bytes);

// The file's bytes for the keywords, one a line with CR LF: Windows-1250 when every keyword
// fits it, else UTF-8 with a byte-order mark (so no keyword is lost).
QByteArray keywordFileBytes(const QStringList &keywords);

// The bound on the file read: a keyword list is small.
inline constexpr qint64 kKeywordFileLimit = 4 * 1024 * 1024;

} // namespace Insertion
