/*
 * Checks the pure text functions behind insertion. planInsertion is table-driven and checks the
 * replacement text, where the selection lands, the texts remembered for repeating, and where the
 * tag to take up starts. alignmentClosing, entityFromCaption, genericClosing and serverSideParts
 * are checked for the closing texts and parts that menu and popup items insert. Each parameterised
 * suite names its cases by their name field, so a failure points straight at its row.
 */
#include "insertion/insertplan.h"

#include "tests/support/printers.h"

#include <gtest/gtest.h>

namespace {

using Insertion::Primitive;
using TestSupport::PrintTo;

// One row of the table: the seven fields after name are planInsertion's arguments, the rest the
// expected plan. length doubles as the expected selection length, because the test expects the
// selection to keep its size.
struct PlanCase
{
    const char *name;
    Primitive primitive;
    const char16_t *before;
    const char16_t *after;
    const char16_t *selected;
    qint64 start;
    qint64 length;
    bool lowerCase;
    const char16_t *replacement;
    // Expected start of the selection after insertion: start plus the page length of the text put
    // before it, e.g. a caret at 7 and "<b>" give 7 + 3 = 10.
    qint64 selectionStart;
    const char16_t *rememberedBefore;
    const char16_t *rememberedAfter;
    // Expected page position of the opening tag's "<", pushed on by a block's leading line break:
    // 4 + 2 = 6 in the script case.
    qint64 tagStart;
    // Expected false in the rows whose opening holds no "<", empty texts included.
    bool takesUpTag;
};

// Lower-casing changes tag and attribute names but not quoted values. The script block puts the
// selection at 4 + 2 + 8 + 2 + 4 = 20, and the astral case at 13, not the 14 UTF-16 units the
// string holds.
const PlanCase kPlanCases[] = {
    {"wrap_lowered", Primitive::Wrap, u"<B>", u"</B>", u"abc", 0, 3, true, u"<b>abc</b>", 3,
     u"<b>", u"</b>", 0, true},
    {"wrap_as_written", Primitive::Wrap, u"<B>", u"</B>", u"abc", 0, 3, false, u"<B>abc</B>", 3,
     u"<B>", u"</B>", 0, true},
    // Without a selection the caret stands between the opening and the closing text.
    {"wrap_at_caret", Primitive::Wrap, u"<B>", u"</B>", u"", 7, 0, true, u"<b></b>", 10, u"<b>",
     u"</b>", 7, true},
    {"quoted_value_keeps_its_case", Primitive::Wrap, u"<FONT FACE=\"Arial\">", u"</FONT>", u"x",
     2, 1, true, u"<font face=\"Arial\">x</font>", 21, u"<font face=\"Arial\">", u"</font>", 2,
     true},
    // The block's line break goes before the opening text and before the closing one; the
    // remembered closing text keeps its line break, the opening one does not get one.
    {"block_script_around_a_word", Primitive::Block, u"<SCRIPT>\r\n<!--",
     u"//-->\r\n</SCRIPT>", u"x", 4, 1, true, u"\r\n<script>\r\n<!--x\r\n//-->\r\n</script>", 20,
     u"<script>\r\n<!--", u"\r\n//-->\r\n</script>", 6, true},
    {"block_without_closing_text", Primitive::Block, u"<HR>", u"", u"ab", 0, 2, true,
     u"\r\n<hr>ab", 6, u"<hr>", u"", 2, true},
    // A selection holding a line break: its length is the page's, CR LF counting twice.
    {"selection_across_a_line", Primitive::Wrap, u"<P>", u"</P>", u"a\r\nb", 5, 4, true,
     u"<p>a\r\nb</p>", 8, u"<p>", u"</p>", 5, true},
    // No "<": nothing to take up (a script call, an entity-like text).
    {"opening_without_a_tag", Primitive::Wrap, u"alert(\"Tak\");", u"", u"", 0, 0, true,
     u"alert(\"Tak\");", 13, u"alert(\"Tak\");", u"", 0, false},
    // A character beyond the 16-bit range is one character of the page.
    {"astral_character_counts_once", Primitive::Wrap, u"<A TITLE=\"\U0001F600\">", u"</A>", u"",
     0, 0, true, u"<a title=\"\U0001F600\"></a>", 13, u"<a title=\"\U0001F600\">", u"</a>", 0,
     true},
    {"empty_texts_insert_nothing", Primitive::Wrap, u"", u"", u"xy", 3, 2, true, u"xy", 3, u"",
     u"", 3, false},
};

class InsertPlan : public testing::TestWithParam<PlanCase>
{
};

TEST_P(InsertPlan, ReplacementSelectionAndRememberedTexts)
{
    const PlanCase &c = GetParam();
    const Insertion::InsertPlan plan
        = Insertion::planInsertion(c.primitive, QStringView(c.before), QStringView(c.after),
                                   QStringView(c.selected), c.start, c.length, c.lowerCase);
    EXPECT_EQ(plan.replacement, QString::fromUtf16(c.replacement));
    EXPECT_EQ(plan.selectionStart, c.selectionStart);
    // The selection keeps the length it had, so it still covers the selected text inside the new
    // markup.
    EXPECT_EQ(plan.selectionLength, c.length);
    EXPECT_EQ(plan.rememberedBefore, QString::fromUtf16(c.rememberedBefore));
    EXPECT_EQ(plan.rememberedAfter, QString::fromUtf16(c.rememberedAfter));
    EXPECT_EQ(plan.tagStart, c.tagStart);
    EXPECT_EQ(plan.takesUpTag, c.takesUpTag);
}

INSTANTIATE_TEST_SUITE_P(Primitives, InsertPlan, testing::ValuesIn(kPlanCases),
                         [](const auto &info) { return std::string(info.param.name); });

// A long insertion (a snippet, a script) is remembered whole, so repeating it inserts the same
// markup rather than a cut one.
TEST(InsertPlanMemory, LongTextsAreRememberedWhole)
{
    // A 608-character opening and a 409-character closing must both come back unchanged in the
    // remembered texts.
    const QString before = QStringLiteral("<SCRIPT>") + QString(600, u'x');
    const QString after = QString(400, u'y') + QStringLiteral("</SCRIPT>");
    const Insertion::InsertPlan plan = Insertion::planInsertion(
        Primitive::Wrap, before, after, QStringView(), 0, 0, false);
    EXPECT_EQ(plan.rememberedBefore, before);
    EXPECT_EQ(plan.rememberedAfter, after);
}

struct AlignmentCase
{
    const char *name;
    const char16_t *opening;
    bool paragraphEnd;
    const char16_t *closing;
};

// The closing copies the first token's name with its case, so "<DIV ...>" gives "</DIV>". A P with
// no paragraph end gives an empty closing, even written "< P" after blanks. PRE is its own name,
// not P.
const AlignmentCase kAlignmentCases[] = {
    {"div", u"<DIV ALIGN=\"Left\">", true, u"</DIV>"},
    {"div_without_paragraph_end", u"<DIV ALIGN=\"Right\">", false, u"</DIV>"},
    {"paragraph_with_end", u"<P ALIGN=\"Center\">", true, u"</P>"},
    {"paragraph_without_end", u"<P ALIGN=\"Center\">", false, u""},
    {"lower_case_paragraph_without_end", u"<p align=center>", false, u""},
    {"center_element", u"<CENTER>", false, u"</CENTER>"},
    {"name_starting_with_p_is_not_p", u"<PRE>", false, u"</PRE>"},
    {"blanks_before_the_name", u"  < P>", false, u""},
};

class AlignmentClosing : public testing::TestWithParam<AlignmentCase>
{
};

TEST_P(AlignmentClosing, ClosesByTheFirstTokenUnlessAnUnendedParagraph)
{
    const AlignmentCase &c = GetParam();
    EXPECT_EQ(Insertion::alignmentClosing(QStringView(c.opening), c.paragraphEnd),
              QString::fromUtf16(c.closing));
}

INSTANTIATE_TEST_SUITE_P(Texts, AlignmentClosing, testing::ValuesIn(kAlignmentCases),
                         [](const auto &info) { return std::string(info.param.name); });

struct CaptionCase
{
    const char *name;
    const char16_t *caption;
    const char16_t *expected;
};

// "&&" is the menu escape for one "&", and the entity ends at its first ";": "&&amp; (&&)" gives
// "&amp;", dropping the sign and the description after it.
const CaptionCase kEntityCases[] = {
    {"bare_entity", u"&&nbsp;", u"&nbsp;"},
    {"entity_with_its_sign", u"&&lt; (<)", u"&lt;"},
    {"doubled_ampersand_in_the_sign", u"&&amp; (&&)", u"&amp;"},
    {"polish_description", u"&&deg; (stopień)", u"&deg;"},
};

class EntityFromCaption : public testing::TestWithParam<CaptionCase>
{
};

TEST_P(EntityFromCaption, CaptionUpToItsFirstSemicolonWithoutTheMenuEscape)
{
    EXPECT_EQ(Insertion::entityFromCaption(QStringView(GetParam().caption)),
              QString::fromUtf16(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Captions, EntityFromCaption, testing::ValuesIn(kEntityCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(PopupItemTexts, GenericAndServerSideItems)
{
    // The flag decides whether any closing is made: "<BDO>" with true gives "</BDO>", "<LI>" with
    // false an empty string.
    EXPECT_EQ(Insertion::genericClosing(u"<BDO>", true), QStringLiteral("</BDO>"));
    EXPECT_EQ(Insertion::genericClosing(u"<LI>", false), QString());
    // The text splits into the part before its end and the end itself; "->" alone yields an empty
    // first part.
    EXPECT_EQ(Insertion::serverSideParts(u"<!--include -->"),
              (std::pair{QStringLiteral("<!--include"), QStringLiteral(" -->")}));
    EXPECT_EQ(Insertion::serverSideParts(u"->"), (std::pair{QString(), QStringLiteral("->")}));
}

} // namespace
