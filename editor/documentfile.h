#pragma once

#include "platform/boundedfile.h"
#include "text/encoding.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <variant>

// The document file format: plain text with CR LF line ends, in Windows-1250, ISO 8859-2 or
// UTF-8, the charset detected from the document's own declaration. Reading and writing return
// values and never show anything; the ui layer turns the errors into its messages.
namespace Editor::DocumentFile {

using Text::Charset;
using Text::Encoding;

// The encoding choice of the open and insert commands: the index of the open dialog's
// "Kodowanie" box. Every other way of opening uses Automatic.
enum class EncodingChoice : std::uint8_t {
    Automatic = 0,
    Windows1250 = 1,
    Iso8859_2 = 2,
    Utf8 = 3
};

// The charset that the text declares before its first "</head>" (anywhere when it has none),
// letter case ignored: "charset=iso-8859-2" first, then "charset=windows-1250", then
// "charset=utf-8" (also with the value in quotes, as <meta charset="utf-8"> writes it).
std::optional<Charset> declaredCharset(QByteArrayView bytes);

// The encoding of a file's bytes under a choice: Automatic takes a UTF-8 byte-order mark, else
// the declaration, else fallback (the page's current encoding for open and new, the setup
// option _InISO for insert); the other choices force their charset, whatever the text says.
Encoding detectEncoding(QByteArrayView bytes, EncodingChoice choice, Charset fallback);

struct ReadOptions
{
    EncodingChoice choice = EncodingChoice::Automatic;
    Charset fallback = Charset::Windows1250;
    int tabWidth = 8;       // _InTabs: every tab becomes this many spaces (one when 1 or less)
    bool expandTabs = true; // templates keep their tabs
    // The most bytes of the file, and of its text once line breaks are CR LF and tabs spaces.
    qint64 sizeLimit = Platform::kPageSizeLimit;
};

struct DocumentText
{
    QString text; // line breaks CR LF; a zero byte of the file stays as U+0000
    Encoding encoding;
};

// The text of a file's bytes as a page holds it: every line break (CR LF, CR or LF) made CR LF,
// the last one kept when the file ends with one, tabs expanded, decoded from the detected
// charset (a UTF-8 byte-order mark is dropped from the text and remembered in the encoding).
// A zero byte does not end the text: it stays, so a save writes it back.
DocumentText decodeDocument(QByteArray bytes, const ReadOptions &options);

enum class ReadErrorCode : std::uint8_t {
    CannotOpen,   // missing, no permission, a dangling link
    CannotRead,   // a read failed
    TooLarge,     // the file has more bytes than the limit
    NotRegular,   // a folder, FIFO, socket or device: refused without being opened
    OutOfMemory,  // no memory for the file's bytes or its text
    TextTooLarge, // the file is within the limit, its text with breaks and tabs expanded is not
};
struct ReadError
{
    ReadErrorCode code;
    QString detail;    // the path and what failed, for logs and the template message
    QString path;      // as the reader was given it
    qint64 size = -1;  // TooLarge: the file's bytes; TextTooLarge: the text's; else -1
    qint64 limit = -1; // TooLarge, TextTooLarge: the most allowed; else -1
};

// The message of the errors that have one of their own: "Plik PATH nie jest zwykłym plikiem."
// (NotRegular) and "Plik PATH jest za duży: SIZE B, najwięcej LIMIT B." (TooLarge); an empty
// text for the other codes, whose message the window chooses.
QString readErrorText(const ReadError &error);

// Reads a page within options.sizeLimit, regular files only, so the page's character positions
// stay far inside 32 bits. Nothing is half-read: any failure, a failed allocation included, is
// an error.
std::variant<DocumentText, ReadError> readDocument(const QString &path, const ReadOptions &options);

// The same text as UTF-8, the form an editor page keeps, made straight from the file's bytes:
// opening a 50 MB page then needs no UTF-16 copy on the way. Invalid UTF-8 in a UTF-8 file
// becomes U+FFFD, as in decodeDocument.
struct DocumentBytes
{
    QByteArray utf8;
    Encoding encoding;
};
DocumentBytes decodeDocumentToUtf8(QByteArray bytes, const ReadOptions &options);
std::variant<DocumentBytes, ReadError> readDocumentUtf8(const QString &path,
                                                        const ReadOptions &options);

// The file's bytes of a page's text: every line followed by CR LF, the last one included; a text
// that ends with a line break gets no extra empty line; an empty text is an empty file. A
// character that the charset cannot hold is written as "&#N;" (unrepresentable, when given,
// receives their number). UTF-8 starts with the byte-order mark when the encoding has one.
QByteArray encodeDocument(QStringView text, Encoding encoding,
                          qsizetype *unrepresentable = nullptr);

struct WriteError
{
    QString detail;      // the path and the system's text of the error ("File too large")
    int errorNumber = 0; // errno of the call that failed (ENOSPC, EFBIG, ...); 0 when unknown
};

// Writes the bytes to a temporary file beside path, syncs it and renames it over path, so a
// failure (a full disk, the file-size limit, a killed process) leaves the old file whole and
// no temporary file behind. nullopt on success.
std::optional<WriteError> writeFileAtomically(const QString &path, QByteArrayView bytes);

// encodeDocument, then writeFileAtomically.
std::optional<WriteError> writeDocument(const QString &path, QStringView text, Encoding encoding);

// encodeDocument of a text given as UTF-8 (an editor page's own bytes), and the save of such a
// text, which encodes piece by piece into the temporary file instead of into one big buffer.
QByteArray encodeDocumentUtf8(QByteArrayView utf8, Encoding encoding,
                              qsizetype *unrepresentable = nullptr);
std::optional<WriteError> writeDocumentUtf8(const QString &path, QByteArrayView utf8,
                                            Encoding encoding);

} // namespace Editor::DocumentFile
