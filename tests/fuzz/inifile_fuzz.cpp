// The tag definition file on any bytes: the INI reader's index and lookups, what the editor
// reads of tag sections (attribute expansion, the tag list, closing rules) and the validator's
// definitions, which must find every section as the reader does.
#include "fuzzsupport.h"

#include "tags/inifile.h"
#include "tags/tagdefinitions.h"
#include "validator/tagdefinitions.h"

#include <QSet>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzSupport::quietLogs();
    const QString path = FuzzSupport::writeScratchFile(QStringLiteral("tags.ini"),
                                                       FuzzSupport::bytesOf(data, size));
    const Tags::IniFile ini(path);
    FUZZ_CHECK(ini.exists());

    const QString absent = QStringLiteral("\x01absent");
    QSet<QString> sections;
    for (const QString &section : ini.sections()) {
        // A repeated section is listed once, and every listed one is found.
        FUZZ_CHECK(!sections.contains(Tags::IniFile::lookupKey(section)));
        sections.insert(Tags::IniFile::lookupKey(section));
        FUZZ_CHECK(ini.sectionExists(section));

        QSet<QString> keys;
        for (const QString &key : ini.keys(section)) {
            FUZZ_CHECK(!keys.contains(Tags::IniFile::lookupKey(key)));
            keys.insert(Tags::IniFile::lookupKey(key));
            FUZZ_CHECK(ini.keyExists(section, key));
            const std::optional<QString> value = ini.readValue(section, key);
            FUZZ_CHECK(ini.readString(section, key, absent) == value.value_or(absent));
            if (value) {
                FUZZ_CHECK(ini.readValue(section, key, 3) == value->left(3));
                FUZZ_CHECK(ini.readString(section, key, absent, 0).isEmpty());
                Tags::AttributeDefinition::parse(*value);
                Tags::splitCommaList(*value);
            }
            ini.readInteger(section, key, -1);
        }

        const Tags::AttributeExpansion expansion = Tags::expandAttributes(ini, section);
        for (const Tags::ExpandedAttribute &attribute : expansion.attributes)
            Tags::attributeEntryText(attribute);
        Tags::tagDescription(ini, section);
        Tags::tagStatus(ini, section);
        Tags::tagEnds(ini, section);
        Tags::attributeTitleColor(ini, section);
    }

    const QStringList names = Tags::tagNames(ini);
    FUZZ_CHECK(Tags::tagListRows(ini).size() == names.size());
    for (const QString &tag : Tags::tagsWithOptionalEnd(ini))
        FUZZ_CHECK(names.contains(tag) && Tags::tagEnds(ini, tag) == 2);

    // The validator folds section names on its own; it must agree with the reader.
    const Validator::TagDefinitions definitions = Validator::TagDefinitions::fromIni(ini);
    FUZZ_CHECK(definitions.size() == sections.size());
    for (const QString &section : ini.sections()) {
        const Validator::TagDefinition definition = definitions.find(section);
        FUZZ_CHECK(definition.hasInfo
                   == !ini.readValue(section, u"Info").value_or(QString()).isEmpty());
        FUZZ_CHECK(definition.status == ini.readInteger(section, u"status", 0));
        FUZZ_CHECK(definition.ends == ini.readInteger(section, u"ends", 0));
    }
    return 0;
}
