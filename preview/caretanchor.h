#pragma once

#include <QByteArray>
#include <QByteArrayView>

// The anchor that lets the embedded preview follow the caret: an empty element put into the
// preview's copy of the page (never into the document or the default browser's page) at the
// body text nearest the caret, which the view then scrolls to.
namespace Preview {

// The anchor's name, the fragment the view navigates to.
inline constexpr char kCaretAnchorName[] = "tagora-caret";
// The empty element put at the anchor's offset.
QByteArray caretAnchorElement();

// The byte offset in html (UTF-8, as a page stores it) of the nearest body-text position at or
// before the byte offset caret: the caret itself in text; the start of the tag, comment,
// character reference, or SCRIPT or STYLE element that holds the caret. -1 when that position
// is not after the BODY start tag (the head, a page without BODY): the view shows the top.
qsizetype caretAnchorOffset(QByteArrayView html, qsizetype caret);

// html with the anchor element inserted at offset (unchanged when offset is -1).
QByteArray withCaretAnchor(QByteArrayView html, qsizetype offset);

} // namespace Preview
