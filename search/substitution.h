#pragma once

#include <QRegularExpressionMatch>
#include <QString>
#include <QStringView>

namespace Search {

// Expands a replacement template with the groups of a match: "$&" and "$0" stand for the whole
// match, "$1" … "$9" and "${1}" … "${9}" for a group (one digit: "$10" is group 1 and a "0"); a
// group that did not take part or does not exist gives "". A backslash makes the next character
// literal (a backslash at the very end stays). Everything else is copied.
QString substitute(QStringView replacementTemplate, const QRegularExpressionMatch &match);

} // namespace Search
