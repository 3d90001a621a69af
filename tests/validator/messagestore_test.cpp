#include "tests/support/printers.h"
#include "validator/messagestore.h"

#include <gtest/gtest.h>

namespace Store = Validator::MessageStore;

namespace {

using TestSupport::PrintTo;

struct FormatCase
{
    const char *name;
    int text;
    const char *first;  // nullptr: no argument
    const char *second; // nullptr: no second argument
    const char *expected;
};

constexpr FormatCase kFormatCases[] = {
    {"unmatched_closing_tag", Store::UnmatchedClosingTag, "<td", nullptr,
     "Znalazłem zamykający tag <td> bez odpowiadającego mu początkowego."},
    {"nesting_error_two_arguments", Store::NestingError, "<p", "<div",
     "Błąd zagnieżdżenia, <p> powinien być zamknięty przed zamykającym tagiem <div>."},
    {"folder_summary", Store::FolderSummary, "3", "12", "W 3 plikach foldera znalazłem 12 błędów."},
    {"source_summary", Store::SourceSummary, "[tagora]", "0",
     "W pliku [tagora] znalazłem 0 błędów."},
    {"tags_file_missing_keeps_backslash", Store::TagsFileMissing, "/opt/tagora/", nullptr,
     "Nie mogę znaleźć pliku z informacjami o znacznikach /opt/tagora/konfiguracja\\tags.ini!\n"
     "Program będzie działał nieprawidłowo!"},
    {"missing_argument_gives_nothing", Store::NetscapeSpecific, nullptr, nullptr,
     "Znacznik <> jest specyficzny dla Netscape."},
    {"percent_in_argument_stays", Store::NotInStandard, "a%sb%%", nullptr,
     "Znacznika <a%sb%%> nie ma w standardzie HTML 4.0."},
    {"report_header", Store::ReportHeader, "15.12.2026 13:45:07", nullptr,
     "Ta lista została wygenerowana przez Walideka3000 w dniu 15.12.2026 13:45:07"},
    {"no_arguments_needed", Store::ClearingList, nullptr, nullptr, "Czyszczę listę błędów..."},
};

class FormatCases : public testing::TestWithParam<FormatCase>
{
};

TEST_P(FormatCases, SubstitutesArgumentsInOrder)
{
    const FormatCase &row = GetParam();
    const QString first = QString::fromUtf8(row.first);
    const QString second = QString::fromUtf8(row.second);
    QString result;
    if (!row.first)
        result = Store::message(row.text);
    else if (!row.second)
        result = Store::message(row.text, {first});
    else
        result = Store::message(row.text, {first, second});
    EXPECT_EQ(result, QString::fromUtf8(row.expected));
}

INSTANTIATE_TEST_SUITE_P(All, FormatCases, testing::ValuesIn(kFormatCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(MessageStore, DoublePercentInPatternGivesOne)
{
    EXPECT_EQ(Store::format(u"100%% %s", {u"x"}), QStringLiteral("100% x"));
}

TEST(MessageStore, UnusedAndOutOfRangeNumbersAreEmpty)
{
    EXPECT_TRUE(Store::text(6).isEmpty());
    EXPECT_TRUE(Store::text(-1).isEmpty());
    EXPECT_TRUE(Store::text(Store::TextCount).isEmpty());
    EXPECT_FALSE(Store::text(Store::StartStatus).isEmpty());
}

TEST(MessageStore, LongResultIsCutToTheBuffer)
{
    const QString result = Store::message(Store::NotInStandard, {QString(2000, u'x')});
    EXPECT_EQ(result.toUtf8().size(), Store::FormatBufferSize - 1);
    EXPECT_TRUE(result.startsWith(QStringLiteral("Znacznika <xxx")));
}

TEST(MessageStore, CutNeverSplitsACharacter)
{
    for (int shift = 0; shift < 4; ++shift) {
        // Two-byte letters after 11 + shift one-byte characters: the cut falls on either half.
        const QString argument = QString(shift, u'x') + QString(1000, u'ą');
        const QString result = Store::message(Store::NotInStandard, {argument});
        const QByteArray utf8 = result.toUtf8();
        EXPECT_LE(utf8.size(), Store::FormatBufferSize - 1);
        EXPECT_GE(utf8.size(), Store::FormatBufferSize - 2);
        EXPECT_FALSE(result.contains(QChar::ReplacementCharacter));
        EXPECT_TRUE(result.endsWith(u'ą'));
    }
}

} // namespace
