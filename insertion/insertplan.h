#pragma once

#include <QString>
#include <QStringView>

#include <utility>

namespace Insertion {

// The two ways markup goes around a selection: inline (wrap), or on lines of its own (block:
// a line break before the opening text and before a non-empty closing text).
enum class Primitive : quint8 { Wrap, Block };

// What one primitive does to a page. Positions are character indexes of the page (code points,
// a CR LF break counting as two).
struct InsertPlan
{
    QString replacement;            // replaces the selection
    qint64 selectionStart = 0;      // the former selection, now between before and after
    qint64 selectionLength = 0;
    QString rememberedBefore;       // the last insertion, whole (never cut)
    QString rememberedAfter;
    qint64 tagStart = 0;            // where the opening text begins in the page
    bool takesUpTag = false;        // the opening text holds a "<": its tag may be taken up
};

// The plan of a primitive on a selection [selectionStart, selectionStart + selectionLength)
// whose text is selected. lowerCase: the markup of before and after is lower-cased.
InsertPlan planInsertion(Primitive primitive, QStringView before, QStringView after,
                         QStringView selected, qint64 selectionStart, qint64 selectionLength,
                         bool lowerCase);

// Characters of a text as a page counts them: code points.
qint64 characterCount(QStringView text);

// The closing text of an alignment's opening text: "</" + its name, or nothing when the name is
// P (in any case) and the closing paragraph tag is not wanted. The name is the first token of
// the text, blanks, "<" and ">" separating.
QString alignmentClosing(QStringView opening, bool paragraphEnd);

// A tag pop-up item's closing form: "/" after the caption's first character ("<BDO>" gives
// "</BDO>"); nothing when the item's tag has no closing form.
QString genericClosing(QStringView caption, bool closes);

// A server-side pop-up item ("<!--include -->"): the caption without its last four characters,
// and those four (" -->").
std::pair<QString, QString> serverSideParts(QStringView caption);

// An entity pop-up item ("&&lt; (<)", its ampersand doubled for the menu): the entity it
// inserts ("&lt;"): the caption up to its first ";", without the first character.
QString entityFromCaption(QStringView caption);

} // namespace Insertion
