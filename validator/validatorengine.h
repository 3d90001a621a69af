#pragma once

#include "validator/sourcetext.h"
#include "validator/tagdefinitions.h"

#include <QList>
#include <QString>

#include <array>

// The check of one text: the text is cut into tag tokens (one per "<" outside comments), each
// closing token is paired with the nearest earlier unclosed opening token of its name, the
// unclosed opening tokens passed on the way are closed implicitly, and every paired or
// implicitly closed opening token is looked up in the tag definitions.
//
// Pairing keeps a stack of the unclosed opening tokens and a count of them per name, so a text
// is checked in one pass whatever its length and nesting: closing a token pops the stack down to
// its partner, which is exactly the set of tokens that a walk backwards over all earlier tokens
// would pass and close. The findings are those of that walk, in its order.
namespace Validator {

enum class FindingKind : quint8 {
    Nesting = 0,          // an element with a required end left open inside another one
    UnmatchedClosing = 1, // a closing tag without an open element of its name
    NotInStandard = 2,    // no definition, or one without Info
    Deprecated = 3,       // status 1
    BrowserSpecific = 4,  // status 3 (Internet Explorer) or 4 (Netscape)
};
constexpr int FindingKindCount = 5;

// Which kinds of finding are kept, by kind number; a kind switched off drops its findings.
using KindSwitches = std::array<bool, FindingKindCount>;
constexpr KindSwitches AllKinds{true, true, true, true, true};

struct Finding
{
    FindingKind kind = FindingKind::Nesting;
    QString message;
    qsizetype position = 0; // character index of the token's "<" in the CR LF-joined text
    qsizetype end = 0;      // just after the token's ">"; the text's length + 1 without one
    qsizetype line = 0;     // 1-based line and column of position; 0 unless asked for
    qsizetype column = 0;

    bool operator==(const Finding &) const = default;
};

enum class FindingOrder : quint8 {
    Position, // ascending position, findings at one position in the order found (list order)
    Found,    // the order in which the checks produce them
};

struct CheckOptions
{
    KindSwitches switches = AllKinds;
    FindingOrder order = FindingOrder::Position;
    bool lineColumns = false;
};

QList<Finding> checkText(const SourceText &text, const TagDefinitions &definitions,
                         const CheckOptions &options = {});

} // namespace Validator
