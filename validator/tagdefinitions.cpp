#include "tagdefinitions.h"

#include "tags/inifile.h"

namespace Validator {

namespace {

// The same folding as the INI reader's section lookup: surrounding blanks (space, tab, CR,
// vertical tab, form feed) dropped, then the case folded.
QString foldedName(QStringView name)
{
    const auto isBlank = [](QChar c) {
        const char16_t code = c.unicode();
        return code == u' ' || code == u'\t' || code == u'\r' || code == u'\v' || code == u'\f';
    };
    qsizetype begin = 0;
    qsizetype end = name.size();
    while (begin < end && isBlank(name.at(begin)))
        ++begin;
    while (end > begin && isBlank(name.at(end - 1)))
        --end;
    return name.sliced(begin, end - begin).toString().toCaseFolded();
}

} // namespace

TagDefinitions TagDefinitions::fromIni(const Tags::IniFile &ini)
{
    TagDefinitions definitions;
    definitions.m_fileExists = ini.exists();
    const QStringList sections = ini.sections();
    definitions.m_sections.reserve(sections.size());
    for (const QString &section : sections) {
        TagDefinition definition;
        definition.hasInfo = !ini.readValue(section, u"Info").value_or(QString()).isEmpty();
        definition.status = ini.readInteger(section, u"status", 0);
        definition.ends = ini.readInteger(section, u"ends", 0);
        definitions.m_sections.insert(foldedName(section), definition);
    }
    return definitions;
}

TagDefinitions TagDefinitions::load(const QString &path)
{
    const Tags::IniFile ini(path);
    return fromIni(ini);
}

TagDefinition TagDefinitions::find(QStringView sectionName) const
{
    return m_sections.value(foldedName(sectionName));
}

} // namespace Validator
