#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// The file masks and the order of names that the shell controls use, as the shell of the
// system they come from treats them: without regard to letter case.
namespace ShellControls {

// A mask of patterns separated by ";" ("*.jpg;*.gif;"): empty patterns are skipped, and a name
// matches when any pattern matches the whole name. "*" stands for any run of characters, "?"
// for one; every other character (brackets included) stands for itself, letters without regard
// to case. A mask without patterns matches every name, and so does the pattern "*.*" (a name
// without a dot included).
class FileMask
{
public:
    explicit FileMask(QStringView mask = u"*");

    bool matches(QStringView name) const;
    QStringList patterns() const { return m_patterns; }

private:
    QStringList m_patterns; // case-folded
};

// Whether pattern matches the whole name; both already case-folded.
bool wildcardMatch(QStringView pattern, QStringView name);

// The order of a list sorted by name: without regard to case, names equal but for case in
// code point order, so that the order is total and does not depend on the listing's.
bool nameLess(QStringView a, QStringView b);

} // namespace ShellControls
