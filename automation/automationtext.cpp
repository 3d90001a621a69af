#include "automationtext.h"

#include <QDir>

namespace Automation {

std::optional<QString> untransferable(const QString &text, qint64 maxBytes)
{
    if (text.contains(QChar(0)))
        return QStringLiteral("Tekst zawiera znak o kodzie 0, którego D-Bus nie przenosi.");
    // A UTF-16 unit takes at most three bytes of UTF-8, so most texts are known to fit without
    // counting; the rest are counted without making their UTF-8 copy.
    if (text.size() * 3 > maxBytes) {
        qint64 bytes = 0;
        for (const QChar c : text) {
            const char16_t unit = c.unicode();
            // A surrogate pair (four bytes) counts two per half.
            bytes += unit < 0x80 ? 1 : unit < 0x800 || c.isSurrogate() ? 2 : 3;
        }
        if (bytes > maxBytes)
            return QStringLiteral("Tekst jest za duży do przesłania przez D-Bus.");
    }
    return std::nullopt;
}

QString cutTo255(const QString &text)
{
    return text.left(255);
}

std::optional<QString> notAbsolute(const QString &path)
{
    if (QDir::isAbsolutePath(path))
        return std::nullopt;
    return QStringLiteral("Podana ścieżka nie jest bezwzględna: ") + path;
}

} // namespace Automation
