/*
 * Tests markupLowerCase, which lower-cases markup inside angle brackets and keeps text between
 * tags and quoted values as written. Text before the first '<' counts as inside a tag, and text
 * with no bracket at all is lowered whole. A '>' inside quotes still ends the tag, and an unpaired
 * quote keeps the rest unchanged. Each row is one input and its expected output.
 */
#include "editor/markupcase.h"

#include <gtest/gtest.h>

namespace {

struct CaseCase
{
    const char *name;
    // UTF-16 literals carry the Polish letters into QString with no source-encoding step.
    const char16_t *text;
    const char16_t *expected;
};

constexpr CaseCase kCases[] = {
    {"tag_and_attributes", u"<A HREF=\"Index.HTML\">Tekst</A>", u"<a href=\"Index.HTML\">Tekst</a>"},
    {"quoted_value_keeps_its_case", u"<IMG ALT=\"Opis\" SRC=X.GIF>",
     u"<img alt=\"Opis\" src=x.gif>"},
    // Brackets count wherever they stand: one in a quoted value ends the lowered part.
    {"bracket_in_quotes_ends_the_tag", u"<IMG ALT=\"a>b\" SRC=X.GIF>",
     u"<img alt=\"a>b\" SRC=X.GIF>"},
    {"text_between_tags_kept", u"<P>Zażółć GĘŚLĄ</P>", u"<p>Zażółć GĘŚLĄ</p>"},
    {"polish_letters_inside_a_tag", u"<ŻÓŁW>", u"<żółw>"},
    {"no_bracket_at_all_is_lowered_whole", u"NOWRAP WIDTH=10", u"nowrap width=10"},
    {"starting_inside_a_tag_lowered_to_its_end", u"WIDTH=10>Tekst<BR>", u"width=10>Tekst<br>"},
    {"unpaired_quote_keeps_the_rest", u"<A TITLE=\"X>Y<B>", u"<a title=\"X>Y<B>"},
    {"comment_markup_lowered", u"<!--UWAGA-->Dalej", u"<!--uwaga-->Dalej"},
    {"crlf_and_blanks_kept", u"\r\n<HTML>\r\n</HTML>", u"\r\n<html>\r\n</html>"},
    {"empty", u"", u""},
};

class MarkupLowerCase : public testing::TestWithParam<CaseCase>
{
};

TEST_P(MarkupLowerCase, LowersMarkupOutsideQuotesOnly)
{
    const CaseCase &c = GetParam();
    EXPECT_EQ(Editor::markupLowerCase(QString::fromUtf16(c.text)), QString::fromUtf16(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Texts, MarkupLowerCase, testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
