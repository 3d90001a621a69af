#include "filemask.h"

namespace ShellControls {

FileMask::FileMask(QStringView mask)
{
    for (QStringView part : mask.tokenize(u';')) {
        // "*.*" names every file, a name without a dot too, as in the shell's own masks.
        if (part == u"*.*")
            m_patterns.append(QStringLiteral("*"));
        else if (!part.isEmpty())
            m_patterns.append(part.toString().toCaseFolded());
    }
}

bool FileMask::matches(QStringView name) const
{
    if (m_patterns.isEmpty())
        return true;
    const QString folded = name.toString().toCaseFolded();
    for (const QString &pattern : m_patterns) {
        if (wildcardMatch(pattern, folded))
            return true;
    }
    return false;
}

// Greedy matching with one back-track point: the last "*" seen is retried one character
// further on each mismatch, so the cost stays within pattern length times name length.
bool wildcardMatch(QStringView pattern, QStringView name)
{
    qsizetype p = 0;
    qsizetype n = 0;
    qsizetype starAt = -1;
    qsizetype retryFrom = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == u'*') {
            starAt = p++;
            retryFrom = n;
        } else if (p < pattern.size() && (pattern[p] == u'?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (starAt >= 0) {
            p = starAt + 1;
            n = ++retryFrom;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

bool nameLess(QStringView a, QStringView b)
{
    const int folded = a.compare(b, Qt::CaseInsensitive);
    if (folded != 0)
        return folded < 0;
    return a.compare(b, Qt::CaseSensitive) < 0;
}

} // namespace ShellControls
