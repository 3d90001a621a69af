// The shipped tag definition file checked against HTML 4.01: every element with its end tag
// rule and standing, every attribute of the attribute index on exactly the elements it
// belongs to, and every key in a form the programs read.
#include "tags/inifile.h"
#include "tags/tagdefinitions.h"
#include "tests/support/printers.h"

#include <QFile>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>

namespace {

using namespace Tags;
using TestSupport::PrintTo;

const QString kShippedTags = QStringLiteral(TAGORA_SOURCE_DATA_DIR "/konfiguracja/tags.ini");

struct ElementCase
{
    const char *name;
    int ends;   // 0 empty element, 1 end tag required, 2 end tag optional
    int status; // 0 standard, 1 deprecated, 2 not reported, 3 Internet Explorer, 4 Netscape
};

// Every element of HTML 4.01 (strict, transitional and frameset).
constexpr ElementCase kHtml401Elements[] = {
    {"a", 1, 0},        {"abbr", 1, 0},     {"acronym", 1, 0},  {"address", 1, 0},
    {"applet", 1, 1},   {"area", 0, 0},     {"b", 1, 0},        {"base", 0, 0},
    {"basefont", 0, 1}, {"bdo", 1, 0},      {"big", 1, 0},      {"blockquote", 1, 0},
    {"body", 2, 0},     {"br", 0, 0},       {"button", 1, 0},   {"caption", 1, 0},
    {"center", 1, 1},   {"cite", 1, 0},     {"code", 1, 0},     {"col", 0, 0},
    {"colgroup", 2, 0}, {"dd", 2, 0},       {"del", 1, 0},      {"dfn", 1, 0},
    {"dir", 1, 1},      {"div", 1, 0},      {"dl", 1, 0},       {"dt", 2, 0},
    {"em", 1, 0},       {"fieldset", 1, 0}, {"font", 1, 1},     {"form", 1, 0},
    {"frame", 0, 0},    {"frameset", 1, 0}, {"h1", 1, 0},       {"h2", 1, 0},
    {"h3", 1, 0},       {"h4", 1, 0},       {"h5", 1, 0},       {"h6", 1, 0},
    {"head", 2, 0},     {"hr", 0, 0},       {"html", 2, 0},     {"i", 1, 0},
    {"iframe", 1, 0},   {"img", 0, 0},      {"input", 0, 0},    {"ins", 1, 0},
    {"isindex", 0, 1},  {"kbd", 1, 0},      {"label", 1, 0},    {"legend", 1, 0},
    {"li", 2, 0},       {"link", 0, 0},     {"map", 1, 0},      {"menu", 1, 1},
    {"meta", 0, 0},     {"noframes", 1, 0}, {"noscript", 1, 0}, {"object", 1, 0},
    {"ol", 1, 0},       {"optgroup", 1, 0}, {"option", 2, 0},   {"p", 2, 0},
    {"param", 0, 0},    {"pre", 1, 0},      {"q", 1, 0},        {"s", 1, 1},
    {"samp", 1, 0},     {"script", 1, 0},   {"select", 1, 0},   {"small", 1, 0},
    {"span", 1, 0},     {"strike", 1, 1},   {"strong", 1, 0},   {"style", 1, 0},
    {"sub", 1, 0},      {"sup", 1, 0},      {"table", 1, 0},    {"tbody", 2, 0},
    {"td", 2, 0},       {"textarea", 1, 0}, {"tfoot", 2, 0},    {"th", 2, 0},
    {"thead", 2, 0},    {"title", 1, 0},    {"tr", 2, 0},       {"tt", 1, 0},
    {"u", 1, 1},        {"ul", 1, 0},       {"var", 1, 0},
};
static_assert(std::size(kHtml401Elements) == 91);

// Everything else the file holds: browser extensions and the two declarations that the
// validator must not report.
constexpr ElementCase kOtherSections[] = {
    {"!", 0, 2},      {"!doctype", 0, 2}, {"bgsound", 0, 3}, {"comment", 1, 3}, {"marquee", 1, 3},
    {"xml", 1, 3},    {"blink", 1, 4},    {"embed", 0, 4},   {"ilayer", 1, 4},  {"keygen", 0, 4},
    {"layer", 1, 4},  {"multicol", 1, 4}, {"nobr", 1, 4},    {"noembed", 1, 4}, {"nolayer", 1, 4},
    {"spacer", 0, 4}, {"wbr", 0, 4},
};

struct AttributeIndexRow
{
    const char *attribute;
    const char *elements;       // the elements that take it, or
    const char *allElementsBut; // every HTML 4.01 element except these
};

constexpr char kWithoutClassAndStyle[] = "base basefont head html meta param script style title";
constexpr char kWithoutI18n[] = "applet base basefont br frame frameset iframe param script";
constexpr char kWithoutEvents[] = "applet base basefont bdo br font frame frameset head html "
                                  "iframe isindex meta param script style title";

// The HTML 4.01 attribute index (reserved attributes included).
constexpr AttributeIndexRow kAttributeIndex[] = {
    {"abbr", "td th", nullptr},
    {"accept-charset", "form", nullptr},
    {"accept", "form input", nullptr},
    {"accesskey", "a area button input label legend textarea", nullptr},
    {"action", "form", nullptr},
    {"align",
     "caption applet iframe img input object legend table hr div h1 h2 h3 h4 h5 h6 p col "
     "colgroup tbody td tfoot th thead tr",
     nullptr},
    {"alink", "body", nullptr},
    {"alt", "applet area img input", nullptr},
    {"archive", "applet object", nullptr},
    {"axis", "td th", nullptr},
    {"background", "body", nullptr},
    {"bgcolor", "table tr td th body", nullptr},
    {"border", "table img object", nullptr},
    {"cellpadding", "table", nullptr},
    {"cellspacing", "table", nullptr},
    {"char", "col colgroup tbody td tfoot th thead tr", nullptr},
    {"charoff", "col colgroup tbody td tfoot th thead tr", nullptr},
    {"charset", "a link script", nullptr},
    {"checked", "input", nullptr},
    {"cite", "blockquote q del ins", nullptr},
    {"class", nullptr, kWithoutClassAndStyle},
    {"classid", "object", nullptr},
    {"clear", "br", nullptr},
    {"code", "applet", nullptr},
    {"codebase", "object applet", nullptr},
    {"codetype", "object", nullptr},
    {"color", "basefont font", nullptr},
    {"cols", "frameset textarea", nullptr},
    {"colspan", "td th", nullptr},
    {"compact", "dir dl menu ol ul", nullptr},
    {"content", "meta", nullptr},
    {"coords", "area a", nullptr},
    {"data", "object", nullptr},
    {"datapagesize", "table", nullptr},
    {"datetime", "del ins", nullptr},
    {"declare", "object", nullptr},
    {"defer", "script", nullptr},
    {"dir", nullptr, kWithoutI18n},
    {"disabled", "button input optgroup option select textarea", nullptr},
    {"enctype", "form", nullptr},
    {"event", "script", nullptr},
    {"face", "basefont font", nullptr},
    {"for", "label script", nullptr},
    {"frame", "table", nullptr},
    {"frameborder", "frame iframe", nullptr},
    {"headers", "td th", nullptr},
    {"height", "iframe td th img object applet", nullptr},
    {"href", "a area link base", nullptr},
    {"hreflang", "a link", nullptr},
    {"hspace", "applet img object", nullptr},
    {"http-equiv", "meta", nullptr},
    {"id", nullptr, "base head html meta script style title"},
    {"ismap", "img input", nullptr},
    {"label", "option optgroup", nullptr},
    {"lang", nullptr, kWithoutI18n},
    {"language", "script", nullptr},
    {"link", "body", nullptr},
    {"longdesc", "img frame iframe", nullptr},
    {"marginheight", "frame iframe", nullptr},
    {"marginwidth", "frame iframe", nullptr},
    {"maxlength", "input", nullptr},
    {"media", "style link", nullptr},
    {"method", "form", nullptr},
    {"multiple", "select", nullptr},
    {"name", "button textarea applet select form frame iframe img a input object map param meta",
     nullptr},
    {"nohref", "area", nullptr},
    {"noresize", "frame", nullptr},
    {"noshade", "hr", nullptr},
    {"nowrap", "td th", nullptr},
    {"object", "applet", nullptr},
    {"onblur", "a area button input label select textarea", nullptr},
    {"onchange", "input select textarea", nullptr},
    {"onclick", nullptr, kWithoutEvents},
    {"ondblclick", nullptr, kWithoutEvents},
    {"onfocus", "a area button input label select textarea", nullptr},
    {"onkeydown", nullptr, kWithoutEvents},
    {"onkeypress", nullptr, kWithoutEvents},
    {"onkeyup", nullptr, kWithoutEvents},
    {"onload", "frameset body", nullptr},
    {"onmousedown", nullptr, kWithoutEvents},
    {"onmousemove", nullptr, kWithoutEvents},
    {"onmouseout", nullptr, kWithoutEvents},
    {"onmouseover", nullptr, kWithoutEvents},
    {"onmouseup", nullptr, kWithoutEvents},
    {"onreset", "form", nullptr},
    {"onselect", "input textarea", nullptr},
    {"onsubmit", "form", nullptr},
    {"onunload", "frameset body", nullptr},
    {"profile", "head", nullptr},
    {"prompt", "isindex", nullptr},
    {"readonly", "textarea input", nullptr},
    {"rel", "a link", nullptr},
    {"rev", "a link", nullptr},
    {"rows", "frameset textarea", nullptr},
    {"rowspan", "td th", nullptr},
    {"rules", "table", nullptr},
    {"scheme", "meta", nullptr},
    {"scope", "td th", nullptr},
    {"scrolling", "frame iframe", nullptr},
    {"selected", "option", nullptr},
    {"shape", "area a", nullptr},
    {"size", "hr font input basefont select", nullptr},
    {"span", "col colgroup", nullptr},
    {"src", "script input frame iframe img", nullptr},
    {"standby", "object", nullptr},
    {"start", "ol", nullptr},
    {"style", nullptr, kWithoutClassAndStyle},
    {"summary", "table", nullptr},
    {"tabindex", "a area button input object select textarea", nullptr},
    {"target", "a area base form link", nullptr},
    {"text", "body", nullptr},
    {"title", nullptr, "base basefont head html meta param script title"},
    {"type", "a link object param script style input li ol ul button", nullptr},
    {"usemap", "img input object", nullptr},
    {"valign", "col colgroup tbody td tfoot th thead tr", nullptr},
    {"value", "input option param button li", nullptr},
    {"valuetype", "param", nullptr},
    {"version", "html", nullptr},
    {"vlink", "body", nullptr},
    {"vspace", "applet img object", nullptr},
    {"width", "hr iframe img object table applet col colgroup td th pre", nullptr},
};

// Attributes whose control type is the same wherever they appear, extensions included.
struct TypeRow
{
    ControlType type;
    const char *attributes;
};

constexpr TypeRow kAttributeTypes[] = {
    {ControlType::Bool, "checked compact declare defer disabled ismap multiple nohref noresize "
                        "noshade nowrap readonly selected truespeed"},
    {ControlType::Color, "alink bgcolor color link text vlink"},
    {ControlType::File, "action background href src"},
    {ControlType::Choice, "align clear dir frame method rules scope scrolling shape target "
                          "valign valuetype"},
};

constexpr const char *kColorNames[]
    = {"Black", "White",   "Maroon", "Yellow", "Teal", "Gray",  "Silver", "Aqua",
       "Blue",  "Fuchsia", "Green",  "Lime",   "Navy", "Olive", "Purple", "Red"};

QStringList words(const char *text)
{
    return QString::fromLatin1(text).split(u' ', Qt::SkipEmptyParts);
}

QString key(const QString &name)
{
    return name.toCaseFolded();
}

bool isColorName(const QString &text)
{
    return std::any_of(std::begin(kColorNames), std::end(kColorNames), [&text](const char *name) {
        return text.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
    });
}

class ShippedTags : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_ini.exists()) << kShippedTags.toStdString(); }

    // Names of the attributes a section offers, folded.
    QSet<QString> attributeNames(const QString &section) const
    {
        QSet<QString> names;
        for (const ExpandedAttribute &attribute : expandAttributes(m_ini, section).attributes)
            names.insert(key(attribute.name));
        return names;
    }

    QString groupColor(const QString &tag) const
    {
        return m_ini.readString(m_ini.readString(tag, u"grp", QStringLiteral("_Format")), u"color",
                                QStringLiteral("Navy"));
    }

    IniFile m_ini{kShippedTags};
};

class Html401Element : public testing::TestWithParam<ElementCase>
{
protected:
    IniFile m_ini{kShippedTags};
};

TEST_P(Html401Element, DescribedWithEndsAndStatus)
{
    const ElementCase &row = GetParam();
    const QString name = QString::fromLatin1(row.name);
    ASSERT_TRUE(m_ini.sectionExists(name));
    const std::optional<QString> info = tagInfo(m_ini, name);
    ASSERT_TRUE(info.has_value());
    EXPECT_FALSE(info->trimmed().isEmpty());
    EXPECT_EQ(m_ini.readString(name, u"ends"), QString::number(row.ends));
    EXPECT_EQ(m_ini.readString(name, u"status"), QString::number(row.status));
    EXPECT_EQ(tagEnds(m_ini, name), row.ends);
    EXPECT_EQ(tagStatus(m_ini, name), row.status);
}

INSTANTIATE_TEST_SUITE_P(Html401, Html401Element, testing::ValuesIn(kHtml401Elements),
                         [](const auto &info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Others, Html401Element, testing::ValuesIn(kOtherSections),
                         [](const auto &info) {
                             const std::string name = info.param.name;
                             return name == "!"          ? std::string("comment_declaration")
                                    : name == "!doctype" ? std::string("doctype")
                                                         : name;
                         });

// Nothing is in the file that the two tables above do not decide on.
TEST_F(ShippedTags, EveryTagSectionIsKnown)
{
    QSet<QString> known;
    for (const ElementCase &row : kHtml401Elements)
        known.insert(QString::fromLatin1(row.name));
    for (const ElementCase &row : kOtherSections)
        known.insert(QString::fromLatin1(row.name));
    const QStringList names = tagNames(m_ini);
    for (const QString &name : names)
        EXPECT_TRUE(known.contains(key(name))) << name.toStdString();
    EXPECT_EQ(names.size(), known.size());
    EXPECT_EQ(tagListRows(m_ini).size(), known.size());
}

// Each HTML 4.01 element offers exactly the attributes that the attribute index gives it.
TEST_F(ShippedTags, AttributesFollowTheIndex)
{
    QHash<QString, QSet<QString>> expected;
    for (const ElementCase &element : kHtml401Elements) {
        const QString name = QString::fromLatin1(element.name);
        expected.insert(name, QSet<QString>());
    }
    for (const AttributeIndexRow &row : kAttributeIndex) {
        const QString attribute = QString::fromLatin1(row.attribute);
        if (row.elements) {
            for (const QString &element : words(row.elements)) {
                ASSERT_TRUE(expected.contains(element)) << row.attribute;
                expected[element].insert(attribute);
            }
        } else {
            const QStringList excluded = words(row.allElementsBut);
            for (auto it = expected.begin(); it != expected.end(); ++it) {
                if (!excluded.contains(it.key()))
                    it->insert(attribute);
            }
        }
    }
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const QSet<QString> offered = attributeNames(it.key());
        QStringList missing = (*it - offered).values();
        QStringList extra = (offered - *it).values();
        missing.sort();
        extra.sort();
        EXPECT_TRUE(missing.isEmpty() && extra.isEmpty())
            << it.key().toStdString() << ": missing " << missing.join(u' ').toStdString()
            << "; not in the index " << extra.join(u' ').toStdString();
    }
}

TEST_F(ShippedTags, AttributeTypesAgreeEverywhere)
{
    QHash<QString, ControlType> types;
    for (const TypeRow &row : kAttributeTypes) {
        for (const QString &attribute : words(row.attributes))
            types.insert(attribute, row.type);
    }
    for (const QString &section : m_ini.sections()) {
        for (const ExpandedAttribute &attribute : expandAttributes(m_ini, section).attributes) {
            const auto type = types.constFind(key(attribute.name));
            if (type != types.cend()) {
                EXPECT_EQ(attribute.definition.type, *type)
                    << section.toStdString() << " " << attribute.name.toStdString();
            }
        }
    }
}

// Every section in a form the programs read: tags with their keys, groups used and coloured,
// attribute lists that resolve within 255 characters to definitions of the five types.
TEST_F(ShippedTags, EverySectionReadable)
{
    QSet<QString> usedGroups;
    QSet<QString> tagGroups;
    QSet<QString> attributeGroups;
    for (const QString &section : m_ini.sections()) {
        const std::string where = section.toStdString();
        const SectionKind kind = sectionKind(section);
        QSet<QString> allowedKeys;
        if (kind == SectionKind::TagGroup) {
            tagGroups.insert(key(section));
            EXPECT_TRUE(isColorName(m_ini.readString(section, u"color"))) << where;
            allowedKeys = {QStringLiteral("color")};
        } else {
            const QString args = m_ini.readString(section, u"args");
            EXPECT_LE(args.size(), ShortTextLength) << where;
            const AttributeExpansion expansion = expandAttributes(m_ini, section);
            EXPECT_FALSE(expansion.hasFaults())
                << where << " looped " << expansion.loopedGroups.join(u',').toStdString()
                << " repeated " << expansion.repeatedGroups.join(u',').toStdString() << " missing "
                << expansion.missingGroups.join(u',').toStdString();
            QSet<QString> names;
            for (const ExpandedAttribute &attribute : expansion.attributes) {
                const std::string what = where + " " + attribute.name.toStdString();
                EXPECT_TRUE(attribute.definition.isValid())
                    << what << ": " << attribute.definition.typeText.toStdString();
                EXPECT_LE(m_ini.readString(attribute.section, attribute.name).size(),
                          ShortTextLength)
                    << what;
                EXPECT_EQ(attribute.name, attribute.name.toLower()) << what;
                EXPECT_FALSE(attribute.name.contains(u' ')) << what;
                EXPECT_FALSE(names.contains(key(attribute.name))) << what << " twice";
                names.insert(key(attribute.name));
                if (attribute.definition.type == ControlType::File
                    || attribute.definition.type == ControlType::Choice) {
                    EXPECT_FALSE(attribute.definition.list.isEmpty()) << what;
                }
            }
            allowedKeys = {QStringLiteral("args"), QStringLiteral("clr")};
            for (const QString &entry : splitCommaList(args)) {
                allowedKeys.insert(key(entry));
                if (entry.startsWith(u'%'))
                    usedGroups.insert(key(entry));
            }
            if (m_ini.keyExists(section, u"clr")) {
                EXPECT_TRUE(isColorName(m_ini.readString(section, u"clr"))) << where;
            }
        }
        if (kind == SectionKind::AttributeGroup)
            attributeGroups.insert(key(section));
        if (kind == SectionKind::Tag) {
            allowedKeys.unite({QStringLiteral("info"), QStringLiteral("status"),
                               QStringLiteral("grp"), QStringLiteral("ends")});
            const QString group = m_ini.readString(section, u"grp");
            EXPECT_EQ(sectionKind(group), SectionKind::TagGroup) << where;
            EXPECT_TRUE(m_ini.sectionExists(group)) << where << " " << group.toStdString();
            usedGroups.insert(key(group));
            EXPECT_GE(tagStatus(m_ini, section), 0) << where;
            EXPECT_LE(tagStatus(m_ini, section), 4) << where;
            EXPECT_GE(tagEnds(m_ini, section), 0) << where;
            EXPECT_LE(tagEnds(m_ini, section), 2) << where;
        }
        // A key nothing reads is a misspelt attribute or key.
        for (const QString &name : m_ini.keys(section))
            EXPECT_TRUE(allowedKeys.contains(key(name))) << where << " " << name.toStdString();
    }
    // No group is left unused.
    EXPECT_TRUE(tagGroups.subtract(usedGroups).isEmpty())
        << QStringList(tagGroups.values()).join(u' ').toStdString();
    EXPECT_TRUE(attributeGroups.subtract(usedGroups).isEmpty())
        << QStringList(attributeGroups.values()).join(u' ').toStdString();
}

// The colour rule of a tag matches the first five letters of its name (four in the closing
// form) and also every tag that begins like it; the rule later in the file wins. So a tag
// whose rule also matches an earlier tag must share that tag's colour.
TEST_F(ShippedTags, TagColourRulesDoNotRecolourOtherTags)
{
    QStringList tags;
    for (const QString &section : m_ini.sections()) {
        if (sectionKind(section) == SectionKind::Tag)
            tags.append(section);
    }
    const auto matches = [](const QString &rule, const QString &tag, const char *opening) {
        const QString begin = QString(QLatin1String(opening) + rule.toUpper()).left(6);
        return QString(QLatin1String(opening) + tag.toUpper()).startsWith(begin);
    };
    for (qsizetype earlier = 0; earlier < tags.size(); ++earlier) {
        for (qsizetype later = earlier + 1; later < tags.size(); ++later) {
            const QString &a = tags.at(earlier);
            const QString &b = tags.at(later);
            // A closing form matters only where the earlier tag has one.
            if (matches(b, a, "<") || (tagEnds(m_ini, a) != 0 && matches(b, a, "</"))) {
                EXPECT_EQ(groupColor(a), groupColor(b))
                    << b.toStdString() << " colours " << a.toStdString();
            }
        }
    }
}

// Windows-1250 text: the Polish letters of names and descriptions read back.
TEST_F(ShippedTags, PolishLettersInWindows1250)
{
    QFile file(kShippedTags);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_FALSE(bytes.contains("\xC5\x82")); // "ł" in UTF-8
    EXPECT_TRUE(m_ini.sectionExists(QString::fromUtf8("_Odsyłacze")));
    EXPECT_EQ(tagInfo(m_ini, u"hr"), QString::fromUtf8("Pozioma linia oddzielająca."));
}

} // namespace
