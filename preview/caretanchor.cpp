#include "caretanchor.h"

namespace Preview {

namespace {

bool isNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-'
           || c == ':';
}

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool equalsIgnoringCase(QByteArrayView text, QByteArrayView lowerWord)
{
    if (text.size() != lowerWord.size())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (lower(text[i]) != lowerWord[i])
            return false;
    }
    return true;
}

// The offset just past the ">" that ends the tag starting at from ("<"), quotes respected; the
// end of the text when the tag is not closed.
qsizetype tagEnd(QByteArrayView html, qsizetype from)
{
    char quote = 0;
    for (qsizetype i = from + 1; i < html.size(); ++i) {
        const char c = html[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i + 1;
        }
    }
    return html.size();
}

// The offset past the end tag "</name ...>" at or after from; the end of the text without one.
qsizetype elementEnd(QByteArrayView html, qsizetype from, QByteArrayView name)
{
    for (qsizetype i = from; i + 1 < html.size(); ++i) {
        if (html[i] != '<' || html[i + 1] != '/')
            continue;
        const qsizetype nameStart = i + 2;
        qsizetype nameEnd = nameStart;
        while (nameEnd < html.size() && isNameChar(html[nameEnd]))
            ++nameEnd;
        if (equalsIgnoringCase(html.sliced(nameStart, nameEnd - nameStart), name))
            return tagEnd(html, i);
    }
    return html.size();
}

// In text: the start of a character reference ("&amp;") that the caret would split, else the
// caret. A reference is "&", at most 32 name characters or "#", and ";".
qsizetype outsideReference(QByteArrayView html, qsizetype textStart, qsizetype caret)
{
    for (qsizetype i = caret - 1; i >= textStart && caret - i <= 33; --i) {
        const char c = html[i];
        if (c == '&') {
            qsizetype end = caret;
            while (end < html.size() && end - i <= 34
                   && (isNameChar(html[end]) || html[end] == '#'))
                ++end;
            return end < html.size() && html[end] == ';' ? i : caret;
        }
        if (!isNameChar(c) && c != '#')
            return caret;
    }
    return caret;
}

} // namespace

QByteArray caretAnchorElement()
{
    QByteArray element("<a id=\"");
    element.append(kCaretAnchorName).append("\"></a>");
    return element;
}

qsizetype caretAnchorOffset(QByteArrayView html, qsizetype caret)
{
    caret = qBound(qsizetype(0), caret, html.size());
    bool inBody = false;
    qsizetype i = 0;
    while (i < caret) {
        if (html[i] != '<') {
            const qsizetype next = html.sliced(i, caret - i).indexOf('<');
            if (next < 0)
                break;
            i += next;
            continue;
        }
        qsizetype end;
        bool bodyStart = false;
        if (html.sliced(i).startsWith("<!--")) {
            const qsizetype close = html.sliced(i + 4).indexOf("-->");
            end = close < 0 ? html.size() : i + 4 + close + 3;
        } else {
            const bool closing = i + 1 < html.size() && html[i + 1] == '/';
            const qsizetype nameStart = i + (closing ? 2 : 1);
            qsizetype nameEnd = nameStart;
            while (nameEnd < html.size() && isNameChar(html[nameEnd]))
                ++nameEnd;
            const QByteArrayView name = html.sliced(nameStart, nameEnd - nameStart);
            end = tagEnd(html, i);
            if (!closing
                && (equalsIgnoringCase(name, "script") || equalsIgnoringCase(name, "style")))
                end = elementEnd(html, end,
                                 equalsIgnoringCase(name, "script") ? "script" : "style");
            bodyStart = !closing && equalsIgnoringCase(name, "body");
        }
        if (caret < end)
            return inBody ? i : -1;
        inBody = inBody || bodyStart;
        i = end;
    }
    if (!inBody)
        return -1;
    // The caret is in text (or right before a tag): its own position, unless it splits a
    // character reference.
    qsizetype textStart = caret;
    while (textStart > 0 && html[textStart - 1] != '>' && caret - textStart <= 33)
        --textStart;
    return outsideReference(html, textStart, caret);
}

QByteArray withCaretAnchor(QByteArrayView html, qsizetype offset)
{
    if (offset < 0 || offset > html.size())
        return html.toByteArray();
    const QByteArray anchor = caretAnchorElement();
    QByteArray result;
    result.reserve(html.size() + anchor.size());
    result.append(html.first(offset));
    result.append(anchor);
    result.append(html.sliced(offset));
    return result;
}

} // namespace Preview
