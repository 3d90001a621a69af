/*
 * Works out what a wrap or block insertion does to a page without touching it: the replacement
 * text, where the former selection lands, where the tag starts, and what is remembered for a
 * repeat. Positions use characterCount, so they are code points, matching the page's indexes. The
 * other helpers derive a closing text, or the texts to insert, from an opening text or a pop-up
 * caption.
 */
#include "insertplan.h"

#include "editor/markupcase.h"

namespace Insertion {

namespace {
const QString kCrLf = QStringLiteral("\r\n");
}

qint64 characterCount(QStringView text)
{
    qint64 count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is one character of the page.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        ++count;
    }
    return count;
}

InsertPlan planInsertion(Primitive primitive, QStringView before, QStringView after,
                         QStringView selected, qint64 selectionStart, qint64 selectionLength,
                         bool lowerCase)
{
    InsertPlan plan;
    // Lower-casing comes before any measuring, so the positions are computed from the texts
    // actually inserted.
    QString opening = lowerCase ? Editor::markupLowerCase(before) : before.toString();
    QString closing = lowerCase ? Editor::markupLowerCase(after) : after.toString();
    qint64 openingStart = selectionStart;
    if (primitive == Primitive::Block) {
        // An empty closing gets no break, so a block with only an opening text adds a single CR
        // LF.
        if (!closing.isEmpty())
            closing.prepend(kCrLf);
        plan.replacement = kCrLf;
        // The leading CR LF is two page characters; e.g. a block with before "<P>" on a selection
        // at 10 gives tagStart 12 and selectionStart 15.
        openingStart += 2;
    }
    plan.replacement += opening + selected + closing;
    plan.selectionStart = openingStart + characterCount(opening);
    plan.selectionLength = selectionLength;
    plan.tagStart = openingStart;
    plan.takesUpTag = opening.contains(u'<');
    // For a block, rememberedAfter keeps the CR LF put before the closing, while rememberedBefore
    // lacks the break that precedes it in the replacement.
    plan.rememberedBefore = std::move(opening);
    plan.rememberedAfter = std::move(closing);
    return plan;
}

QString alignmentClosing(QStringView opening, bool paragraphEnd)
{
    // Skips leading blanks and angle brackets, then takes characters up to the next one; e.g.
    // "<CENTER>" gives CENTER and "<P ALIGN=right>" gives P.
    qsizetype begin = 0;
    const auto separator = [](QChar c) { return c == u' ' || c == u'<' || c == u'>'; };
    while (begin < opening.size() && separator(opening.at(begin)))
        ++begin;
    qsizetype end = begin;
    while (end < opening.size() && !separator(opening.at(end)))
        ++end;
    const QStringView name = opening.sliced(begin, end - begin);
    if (!paragraphEnd && name.compare(u"P", Qt::CaseInsensitive) == 0)
        return QString();
    return QStringLiteral("</") + name + u'>';
}

QString genericClosing(QStringView caption, bool closes)
{
    if (!closes || caption.isEmpty())
        return QString();
    return caption.first(1) + u'/' + caption.sliced(1);
}

std::pair<QString, QString> serverSideParts(QStringView caption)
{
    // qMax keeps the split at 0 for captions shorter than four characters: the first part is then
    // empty and the whole caption is the second.
    const qsizetype split = qMax<qsizetype>(0, caption.size() - 4);
    return {caption.first(split).toString(), caption.sliced(split).toString()};
}

QString entityFromCaption(QStringView caption)
{
    const qsizetype semicolon = caption.indexOf(u';');
    // Without a ';' the whole caption is used; the dropped first character is the doubled menu
    // ampersand, so "&&lt; (<)" gives "&lt;".
    const QStringView head = semicolon < 0 ? caption : caption.first(semicolon + 1);
    return head.isEmpty() ? QString() : head.sliced(1).toString();
}

} // namespace Insertion
