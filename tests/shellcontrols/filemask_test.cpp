// File masks match as the shell of the system they come from does: without regard to case,
// empty patterns skipped, brackets taken literally.
#include "shellcontrols/filemask.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>

using ShellControls::FileMask;

namespace {

struct MaskCase
{
    const char *name;
    const char *mask;
    const char *file;
    bool matches;
};

// Patterns are split at ';'. kot.jpgx fails *.jpg because the whole name must match, not a prefix.
// *.* still takes README, which has no dot. [ab].txt matches [AB].txt as plain text, with case
// folded.
constexpr MaskCase kMaskCases[] = {
    {"extension_any_case", "*.jpg;*.jpeg;*.jpe;*.gif;*.png;", "KOT.JPG", true},
    {"second_pattern", "*.jpg;*.jpeg;*.jpe;*.gif;*.png;", "kot.Jpe", true},
    {"longer_extension_refused", "*.jpg", "kot.jpgx", false},
    {"shorter_extension_refused", "*.jpeg", "kot.jpe", false},
    {"empty_patterns_skipped", ";;*.png;;", "a.png", true},
    {"empty_patterns_match_nothing_else", ";;*.png;;", "a.gif", false},
    {"empty_mask_matches_all", "", "anything", true},
    {"only_separators_match_all", ";;;", "anything", true},
    {"question_one_character", "a?c", "abc", true},
    {"question_not_zero_characters", "a?c", "ac", false},
    {"brackets_literal", "[ab].txt", "[AB].txt", true},
    {"brackets_no_class", "[ab].txt", "a.txt", false},
    {"star_backtracks", "*a*b", "xaxxab", true},
    {"star_needs_tail", "*a*b", "xaxxa", false},
    {"two_dots", "*.tar.gz", "x.TAR.GZ", true},
    {"polish_letters_fold", "ŻÓŁW*", "żółw.png", true},
    {"whole_name_only", "kot", "kotek", false},
    {"star_alone", "*", "", true},
    {"star_dot_star_takes_names_without_dot", "*.*", "README", true},
    {"star_dot_star_among_others", "*.htm;*.*", "Makefile", true},
    {"htm_mask_takes_html_and_shtml", "*.*htm*", "a.SHTML", true},
    {"htm_mask_refuses_css", "*.*htm*", "a.css", false},
};

class FileMaskMatch : public testing::TestWithParam<MaskCase>
{
};

TEST_P(FileMaskMatch, Matches)
{
    const MaskCase &c = GetParam();
    // Both strings are read as UTF-8, so the Polish letters in the table reach FileMask as the
    // intended characters.
    EXPECT_EQ(FileMask(QString::fromUtf8(c.mask)).matches(QString::fromUtf8(c.file)), c.matches);
}

INSTANTIATE_TEST_SUITE_P(All, FileMaskMatch, testing::ValuesIn(kMaskCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(FileMask, KeepsOnlyTheNonEmptyPatterns)
{
    // Patterns come back lower-cased and in their order, without the empty ones.
    EXPECT_EQ(FileMask(u";*.JPG;;*.gif;").patterns(),
              (QStringList{QStringLiteral("*.jpg"), QStringLiteral("*.gif")}));
}

// A pathological pattern stays linear per star instead of exploding.
TEST(FileMask, ManyStarsOnALongName)
{
    // Nine stars before a final b. A name of 5000 a's never ends in b, and plain backtracking
    // would try a huge number of ways to split it before failing.
    const QString pattern = QStringLiteral("*a*a*a*a*a*a*a*a*a*b");
    const QString name(5000, u'a');
    EXPECT_FALSE(FileMask(pattern).matches(name));
    // QString(...) builds the concatenation into a QString before the call.
    EXPECT_TRUE(FileMask(pattern).matches(QString(name + u'b')));
}

// Worked order: A.jpg comes before a.jpg because they tie without case and 'A' (0x41) is below 'a'
// (0x61). a.jpg comes before a1.png because '.' (0x2E) is below '1' (0x31). b.jpg comes before
// B.png because, once case is ignored, 'j' is below 'p'.
TEST(NameOrder, WithoutRegardToCaseThenByCodePoint)
{
    QStringList names{QStringLiteral("b.jpg"), QStringLiteral("A.jpg"), QStringLiteral("a.jpg"),
                      QStringLiteral("C.gif"), QStringLiteral("a1.png"), QStringLiteral("B.png")};
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        return ShellControls::nameLess(a, b);
    });
    EXPECT_EQ(names, (QStringList{QStringLiteral("A.jpg"), QStringLiteral("a.jpg"),
                                  QStringLiteral("a1.png"), QStringLiteral("b.jpg"),
                                  QStringLiteral("B.png"), QStringLiteral("C.gif")}));
}

} // namespace
