/*
 * Checks how the preview page is written and where the caret anchor goes. WritePreviewFile writes
 * a page into a folder under kPreviewFileName and returns a TemporaryPage whose path is set even
 * when the write fails. previewBytes turns the page's UTF-8 into the bytes of its charset, with an
 * optional anchor at a byte offset. caretAnchorOffset picks that offset from the caret. The
 * table-driven suites print rows through PrintTo and name each instance after its row, so a
 * failure names the case rather than an index.
 */
#include "preview/caretanchor.h"
#include "preview/previewfile.h"
#include "preview/temporarypage.h"

#include "tests/support/printers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <ostream>

using namespace Preview;

namespace {

// A file that cannot be opened reads as a marker text, so an expectation fails showing that text
// instead of an empty array.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

class PreviewFile : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    // Ends with a slash because the expected paths are built as folder() + kPreviewFileName, with
    // no separator between them.
    QString folder() const { return m_dir.path() + u'/'; }
    QTemporaryDir m_dir;
};

// A shared document folder: someone links "~KAVO$HTML.HTML" to a file of the user's. The
// preview replaces the link and the file it pointed at keeps its bytes.
TEST_F(PreviewFile, PlantedLinkIsReplacedAndItsTargetKept)
{
    {
        QFile victim(folder() + QStringLiteral("victim.txt"));
        ASSERT_TRUE(victim.open(QIODevice::WriteOnly));
        victim.write("precious");
    }
    // The preview name is a symbolic link to victim.txt before the write, so a write that followed
    // the link would change victim.txt.
    ASSERT_TRUE(QFile::link(folder() + QStringLiteral("victim.txt"), folder() + kPreviewFileName));

    const TemporaryPage page = WritePreviewFile(folder(), "<p>nowa</p>", Text::Encoding{});
    EXPECT_EQ(page.error, std::nullopt);
    EXPECT_EQ(page.path, folder() + kPreviewFileName);
    EXPECT_EQ(contents(folder() + QStringLiteral("victim.txt")), "precious");
    EXPECT_FALSE(QFileInfo(page.path).isSymLink());
    EXPECT_EQ(contents(page.path), "<p>nowa</p>\r\n");
    // Nothing but the two names is left in the folder.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name),
              (QStringList{QStringLiteral("victim.txt"), kPreviewFileName}));
}

TEST_F(PreviewFile, FailuresNameThePathAndKeepTheOldPage)
{
    // The first write must succeed, so that a refused second write can be seen to leave the old
    // page in place.
    ASSERT_EQ(WritePreviewFile(folder(), "old", Text::Encoding{}).error, std::nullopt);
    ASSERT_TRUE(QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    // A process that can write despite the permissions, such as one run as root, still sees the
    // folder writable; the test then expects the new page and skips the error checks.
    const bool root = QFileInfo(m_dir.path()).isWritable();
    const TemporaryPage refused = WritePreviewFile(folder(), "new", Text::Encoding{});
    // Permissions are restored before any ASSERT can leave the test, so QTemporaryDir can still
    // remove the folder.
    QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (!root) {
        ASSERT_TRUE(refused.error.has_value());
        EXPECT_TRUE(refused.error->startsWith(folder() + kPreviewFileName))
            << refused.error->toStdString();
    }
    EXPECT_EQ(contents(folder() + kPreviewFileName), root ? "new\r\n" : "old\r\n");

    // With an empty folder the path is the bare file name and an error is still reported.
    const TemporaryPage noFolder = WritePreviewFile(QString(), "x", Text::Encoding{});
    EXPECT_TRUE(noFolder.error.has_value());
    EXPECT_EQ(noFolder.path, kPreviewFileName);

    // A folder that does not exist gives an error, and the path still names where the file would
    // have gone.
    const TemporaryPage missing
        = WritePreviewFile(folder() + QStringLiteral("brak/"), "x", Text::Encoding{});
    EXPECT_TRUE(missing.error.has_value());
    EXPECT_EQ(missing.path, folder() + QStringLiteral("brak/") + kPreviewFileName);
}

// One previewBytes row: the page as UTF-8, its charset with the byte-order mark flag, the anchor
// offset or -1 for none, and the exact bytes expected.
struct BytesCase
{
    const char *name;
    Text::Encoding encoding;
    const char *utf8;
    qsizetype anchor;
    QByteArray expected;
};

// Rows print as their names.
void PrintTo(const BytesCase &row, std::ostream *out)
{
    *out << row.name;
}

// Built once from caretAnchorElement, so the expected bytes hold the same element that the code
// inserts.
const QByteArray kAnchor = caretAnchorElement();

// The utf8_with_mark row already ends with a line break and gets no second one, so a final break
// is added only when it is missing. The anchor offset 8 is the six bytes of <body> plus the two
// UTF-8 bytes of the letter.
const BytesCase kBytesCases[] = {
    // "Zażółć" in each charset; the page's own line breaks, a final one added.
    {"windows_1250",
     {Text::Charset::Windows1250, false},
     "Za\u017c\u00f3\u0142\u0107",
     -1,
     QByteArray("Za\xbf\xf3\xb3\xe6\r\n")},
    // "ąśź" is where the two 8-bit tables differ: an ISO page must hold the ISO codes.
    {"windows_1250_differing_letters",
     {Text::Charset::Windows1250, false},
     "\u0105\u015b\u017a",
     -1,
     QByteArray("\xb9\x9c\x9f\r\n")},
    {"iso_8859_2_differing_letters",
     {Text::Charset::Iso8859_2, false},
     "\u0105\u015b\u017a",
     -1,
     QByteArray("\xb1\xb6\xbc\r\n")},
    {"utf8_with_mark",
     {Text::Charset::Utf8, true},
     "\u0105\r\nb\r\n",
     -1,
     QByteArray("\xef\xbb\xbf\xc4\x85\r\nb\r\n")},
    {"utf8_without_mark", {Text::Charset::Utf8, false}, "\u0105", -1, QByteArray("\xc4\x85\r\n")},
    // A character the charset cannot hold becomes a reference, as in a save.
    {"reference_for_missing",
     {Text::Charset::Windows1250, false},
     "\u20ac\u0416",
     -1,
     QByteArray("\x80&#1046;\r\n")},
    // The anchor goes in at a byte offset of the page's UTF-8, after the two-byte letter.
    {"anchor_after_letter",
     {Text::Charset::Windows1250, false},
     "<body>\u0105b",
     8,
     QByteArray("<body>\xb9") + kAnchor + QByteArray("b\r\n")},
    {"no_anchor_at_minus_one",
     {Text::Charset::Utf8, false},
     "<body>a",
     -1,
     QByteArray("<body>a\r\n")},
};

class PreviewBytes : public testing::TestWithParam<BytesCase>
{
};

TEST_P(PreviewBytes, WrittenInThePagesCharset)
{
    const BytesCase &c = GetParam();
    EXPECT_EQ(previewBytes(c.utf8, c.encoding, c.anchor), c.expected);
}

INSTANTIATE_TEST_SUITE_P(All, PreviewBytes, testing::ValuesIn(kBytesCases),
                         [](const auto &info) { return std::string(info.param.name); });

struct AnchorCase
{
    const char *name;
    const char *html;
    const char *caretMark; // the caret is where this text starts in html
    qsizetype expected;    // -1: top; else the offset of the text expectedMark starts
    const char *expectedMark;
};

// Rows print as their names.
void PrintTo(const AnchorCase &row, std::ostream *out)
{
    *out << row.name;
}

// Holds each spot the anchor search must step over: a title and a style in the head, an attribute
// in the body tag, a bold tag, a character reference, a comment, and a script with a less-than
// sign inside.
constexpr const char kPage[] = "<html><head><title>T</title><style>p{}</style></head>"
                               "<body class=\"x\"><p>Ala <b>ma</b> kota &amp; psa<!-- uwaga --> tu"
                               "<script>if (a < b) x();</script> koniec</p></body></html>";

// In inside_a_start_tag the caret falls on the b of <b>, one byte past the tag's opening bracket,
// so the anchor moves back to that bracket.
const AnchorCase kAnchorCases[] = {
    {"in_text_at_caret", kPage, "kota", 0, "kota"},
    {"inside_a_start_tag", kPage, "b>ma", 0, "<b>ma"},
    {"right_before_a_tag", kPage, "<b>", 0, "<b>"},
    {"inside_a_comment", kPage, " uwaga", 0, "<!--"},
    {"inside_a_script_past_a_less_than", kPage, "b) x", 0, "<script>"},
    {"splitting_a_reference", kPage, "mp;", 0, "&amp;"},
    {"after_a_reference", kPage, " psa", 0, " psa"},
    {"in_the_head_is_top", kPage, "T</title>", -1, nullptr},
    {"inside_a_style_in_the_head_is_top", kPage, "{}", -1, nullptr},
    {"inside_the_body_tag_is_top", kPage, "class", -1, nullptr},
    {"right_after_the_body_tag", kPage, "<p>Ala", 0, "<p>Ala"},
    {"page_without_body_is_top", "<p>Ala ma kota</p>", "kota", -1, nullptr},
    {"body_in_capitals", "<HTML><BODY>Ala ma</BODY>", "ma", 0, "ma"},
    {"quoted_greater_than_in_a_tag", "<body><a title=\"a>b\" href=x>l</a>", "b\"", 0, "<a "},
    {"unclosed_comment_to_the_end", "<body>t<!-- a b", " b", 0, "<!--"},
};

class CaretAnchor : public testing::TestWithParam<AnchorCase>
{
};

TEST_P(CaretAnchor, NearestBodyTextAtOrBeforeTheCaret)
{
    const AnchorCase &c = GetParam();
    const QByteArray html(c.html);
    const qsizetype caret = html.indexOf(c.caretMark);
    ASSERT_GE(caret, 0);
    // lastIndexOf searches back from the caret, so it finds the expected mark at or before the
    // caret, which is where the anchor belongs.
    const qsizetype expected = c.expectedMark ? html.lastIndexOf(c.expectedMark, caret) : -1;
    if (c.expectedMark) {
        ASSERT_GE(expected, 0);
    }
    EXPECT_EQ(caretAnchorOffset(html, caret), expected);
}

INSTANTIATE_TEST_SUITE_P(All, CaretAnchor, testing::ValuesIn(kAnchorCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(CaretAnchorBounds, CaretOutsideTheTextIsClamped)
{
    // A caret past the end is clamped to the end, 8 here. A negative caret gives -1, the top.
    // withCaretAnchor leaves the text unchanged for -1 and inserts the element at 6, just after
    // <body>.
    const QByteArray html("<body>ab");
    EXPECT_EQ(caretAnchorOffset(html, 100), html.size());
    EXPECT_EQ(caretAnchorOffset(html, -5), -1);
    EXPECT_EQ(withCaretAnchor(html, -1), html);
    EXPECT_EQ(withCaretAnchor(html, 6), QByteArray("<body>") + caretAnchorElement() + "ab");
}

} // namespace
