#pragma once

#include "validator/validatorengine.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace Tags {
class IniFile;
}

// A straightforward reading of the validator's checks, kept only to compare the engine with:
// the text as a list of characters (code points), 1-based positions, a token list, and for every
// closing token a walk backwards over all earlier tokens. Quadratic; small texts only.
namespace ReferenceValidator {

// The file's lines joined with CR LF after each one (a zero byte ends the text), as code points.
QList<char32_t> joinedText(const QString &fileText);

// Findings in the order the checks produce them, with messages from the message store.
QList<Validator::Finding> check(const QList<char32_t> &text, const Tags::IniFile &definitions,
                                const Validator::KindSwitches &switches = Validator::AllKinds);

} // namespace ReferenceValidator
