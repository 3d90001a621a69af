#include "editor/templatefields.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

using Editor::ExpandTemplateFields;

namespace {

using TestSupport::PrintTo;

struct FieldCase
{
    const char *name;
    const char *text;
    const char *expected;
    const char *asked; // the names asked for, comma-separated, in order
};

// Known fields: DATE = "2024-06-01", TIME = "12:30". Every unknown field X is answered "<X>".
constexpr FieldCase kFieldCases[] = {
    {"date_percent_and_unknown_twice", "%DATE%|%%|%AUTOR%|%AUTOR%", "2024-06-01|%|<AUTOR>|<AUTOR>",
     "AUTOR"},
    {"names_compare_without_letter_case", "%date% %Time%", "2024-06-01 12:30", ""},
    {"unknown_name_asked_once_in_any_case", "%autor% %AUTOR%", "<autor> <autor>", "autor"},
    {"single_percent_copied", "100% pewne", "100% pewne", ""},
    {"three_percents", "%%%", "%%", ""},
    {"field_may_span_lines", "a%X\r\nY%b", "a<X\r\nY>b", "X\r\nY"},
    {"two_unknown_fields_in_order", "%B%%A%", "<B><A>", "B,A"},
    {"no_fields", "<HTML></HTML>", "<HTML></HTML>", ""},
    {"empty", "", "", ""},
};

class TemplateFields : public testing::TestWithParam<FieldCase>
{
};

TEST_P(TemplateFields, FillsEveryField)
{
    const FieldCase &c = GetParam();
    QStringList names{QStringLiteral("DATE"), QStringLiteral("TIME")};
    QStringList values{QStringLiteral("2024-06-01"), QStringLiteral("12:30")};
    QStringList asked;
    const auto result = ExpandTemplateFields(QString::fromUtf8(c.text), names, values,
                                             [&asked](const QString &name) {
                                                 asked.append(name);
                                                 return std::optional<QString>(u'<' + name + u'>');
                                             });
    EXPECT_FALSE(result.cancelled);
    EXPECT_EQ(result.text, QString::fromUtf8(c.expected));
    EXPECT_EQ(asked.join(u','), QString::fromUtf8(c.asked));
    // Every answer joins the known fields.
    EXPECT_EQ(names.size(), 2 + asked.size());
    EXPECT_EQ(values.size(), names.size());
}

INSTANTIATE_TEST_SUITE_P(All, TemplateFields, testing::ValuesIn(kFieldCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(TemplateFieldsCancel, CancelEndsTheExpansionWithoutText)
{
    QStringList names;
    QStringList values;
    int asked = 0;
    const auto result
        = ExpandTemplateFields(u"przed %A% po %B%", names, values, [&asked](const QString &) {
              ++asked;
              return std::optional<QString>();
          });
    EXPECT_TRUE(result.cancelled);
    EXPECT_TRUE(result.text.isEmpty());
    EXPECT_EQ(asked, 1);
}

} // namespace
