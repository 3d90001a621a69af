/*
 * Reads and writes the keyword file. On reading, the encoding is chosen by the leading byte-order
 * mark; on writing, by whether every keyword fits Windows-1250. The mark is thus written exactly
 * when the text is UTF-8.
 */
#include "keywordlist.h"

#include "text/charsets.h"

#include <QRegularExpression>

namespace Insertion {

namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

} // namespace

QStringList parseKeywords(QByteArrayView bytes)
{
    const QString text = bytes.startsWith(kByteOrderMark)
                             ? QString::fromUtf8(bytes.sliced(3))
                             : Text::Charsets::decode(Text::Charsets::Table::Windows1250, bytes);
    static const QRegularExpression kBreak(QStringLiteral("\r\n|\r|\n"));
    // SkipEmptyParts drops blank lines and the empty part after the final break.
    return text.split(kBreak, Qt::SkipEmptyParts);
}

QByteArray keywordFileBytes(const QStringList &keywords)
{
    const QString text = keywords.isEmpty() ? QString() : keywords.join(u"\r\n") + u"\r\n";
    qsizetype unrepresentable = 0;
    QByteArray bytes
        = Text::Charsets::encode(Text::Charsets::Table::Windows1250, text, &unrepresentable);
    if (unrepresentable == 0)
        return bytes;
    return QByteArray(kByteOrderMark) + text.toUtf8();
}

} // namespace Insertion
