/*
 * Builds the A, IMG and INPUT tags that link and picture commands insert. Every quoted value goes
 * through quotedValue between kQuote marks. attribute forms one ' NAME="value"' piece; it is used
 * for the optional attributes, which appear only when their field is non-empty. fullAddress puts
 * an address together from its dialog parts.
 */
#include "linkmarkup.h"

namespace Insertion {

namespace {

const QString kQuote = QStringLiteral("\"");

QString attribute(QStringView name, QStringView value)
{
    return u' ' + name.toString() + u'=' + kQuote + quotedValue(value) + kQuote;
}

} // namespace

QString quotedValue(QStringView value)
{
    QString written = value.toString();
    // Only double quotes are replaced; an ampersand stays as typed, so a typed "&quot;" is written
    // unchanged.
    written.replace(u'"', QStringLiteral("&quot;"));
    return written;
}

QString fullAddress(const AddressParts &parts)
{
    QString address = parts.protocol + parts.server;
    if (!parts.port.isEmpty())
        address += u':' + parts.port;
    if (!parts.path.isEmpty() || parts.protocol.endsWith(u"//"))
        address += u'/' + parts.path;
    if (!parts.anchor.isEmpty())
        address += u'#' + parts.anchor;
    return address;
}

QString farLinkOpening(const QString &address, const QString &target, const QString &status)
{
    QString opening = u"<A HREF=" + kQuote + quotedValue(address) + kQuote;
    if (!target.isEmpty())
        opening += attribute(u"TARGET", target);
    if (!status.isEmpty()) {
        QString script = status;
        // Backslashes are doubled before quotes are escaped; the other order would double the
        // backslash just put before each quote. The script then still goes through quotedValue, so
        // a double quote in it becomes "&quot;".
        script.replace(u'\\', QStringLiteral("\\\\"));
        script.replace(u'\'', QStringLiteral("\\'"));
        opening += attribute(u"ONMOUSEOVER", QString(u"window.status='" + script + u'\''));
    }
    return opening + u'>';
}

QString localLinkOpening(const QString &reference)
{
    return u"<A HREF=" + kQuote + quotedValue(reference) + kQuote + u'>';
}

QString imageInputTag(const QString &reference)
{
    return u"<INPUT TYPE=\"image\" SRC=" + kQuote + quotedValue(reference) + kQuote + u'>';
}

QString insertedPictureTag(const QString &reference, PictureSize size)
{
    QString tag = u"<IMG SRC=" + kQuote + quotedValue(reference) + kQuote;
    // Zero stands for an unknown dimension, so a picture whose size could not be read gets a bare
    // IMG tag.
    if (size.width != 0)
        tag += u" WIDTH=" + QString::number(size.width);
    if (size.height != 0)
        tag += u" HEIGHT=" + QString::number(size.height);
    return tag + u'>';
}

QString pictureDialogTag(const PictureFields &fields)
{
    QString tag = u"<IMG SRC=" + kQuote + quotedValue(fields.source) + kQuote;
    if (!fields.alt.isEmpty())
        tag += attribute(u"ALT", fields.alt);
    // Written as it stands, not through attribute, since it already holds the name and its quoted
    // value.
    if (!fields.alignment.isEmpty())
        tag += u' ' + fields.alignment;
    const std::pair<const char16_t *, const QString *> numbers[] = {
        {u" BORDER=", &fields.border},
        {u" HEIGHT=", &fields.height},
        {u" WIDTH=", &fields.width},
        {u" VSPACE=", &fields.verticalSpace},
        {u" HSPACE=", &fields.horizontalSpace},
    };
    // Numbers go unquoted in this fixed order; e.g. border "0" and width "120" give ' BORDER=0
    // WIDTH=120'.
    for (const auto &[name, value] : numbers) {
        if (!value->isEmpty())
            tag += QString::fromUtf16(name) + *value;
    }
    if (fields.isMap)
        tag += QStringLiteral(" ISMAP");
    if (!fields.mapName.isEmpty())
        tag += attribute(u"USEMAP", fields.mapName);
    return tag + u'>';
}

QString pictureFileSizeNote(qint64 bytes)
{
    // Integer division plus one: 0 and 1023 bytes give "(1kB)", 1024 bytes give "(2kB)".
    return u'(' + QString::number(bytes / 1024 + 1) + QStringLiteral("kB)");
}

} // namespace Insertion
