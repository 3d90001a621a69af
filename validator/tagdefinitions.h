#pragma once

#include <QHash>
#include <QString>
#include <QStringView>

namespace Tags {
class IniFile;
}

// What the validator reads of the tag definition file, taken once per run into an immutable
// value that any number of threads may read at once: per tag section whether its Info is
// present and not empty, its status and its ends.
namespace Validator {

struct TagDefinition
{
    bool hasInfo = false; // Info present and not empty
    int status = 0;       // 1 deprecated, 3 Internet Explorer, 4 Netscape; others not reported
    int ends = 0;         // 1: the closing tag is required
};

class TagDefinitions
{
public:
    TagDefinitions() = default;
    // Every section of the file, read with the file's own lookup rules.
    static TagDefinitions fromIni(const Tags::IniFile &ini);
    // Reads the file at path; fileExists() tells whether there was one.
    static TagDefinitions load(const QString &path);

    bool fileExists() const { return m_fileExists; }
    qsizetype size() const { return m_sections.size(); }

    // The definition of the section named sectionName, found as the INI reader finds sections
    // (blanks around the name ignored, letter case folded); the defaults when there is none.
    TagDefinition find(QStringView sectionName) const;

private:
    QHash<QString, TagDefinition> m_sections; // folded name -> definition
    bool m_fileExists = false;
};

} // namespace Validator
