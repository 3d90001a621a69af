#include "editor/documentfile.h"
#include "tests/support/printers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Editor::DocumentFile;

namespace {

using TestSupport::PrintTo;

// Every text goes through both readers and both writers: the UTF-16 ones and the UTF-8 ones
// that pages use. They must agree.
DocumentText decodeBoth(const QByteArray &bytes, const ReadOptions &options)
{
    DocumentText text = decodeDocument(bytes, options);
    const DocumentBytes utf8 = decodeDocumentToUtf8(bytes, options);
    EXPECT_EQ(utf8.utf8, text.text.toUtf8());
    EXPECT_EQ(utf8.encoding, text.encoding);
    return text;
}

QByteArray encodeBoth(const QString &text, Encoding encoding, qsizetype *unrepresentable = nullptr)
{
    qsizetype fromText = -1;
    qsizetype fromUtf8 = -1;
    const QByteArray bytes = encodeDocument(text, encoding, &fromText);
    EXPECT_EQ(encodeDocumentUtf8(text.toUtf8(), encoding, &fromUtf8), bytes);
    EXPECT_EQ(fromUtf8, fromText);
    if (unrepresentable)
        *unrepresentable = fromText;
    return bytes;
}

// --- Encoding detection ---

struct DetectCase
{
    const char *name;
    const char *bytes;
    EncodingChoice choice;
    Charset fallback;
    Charset expected;
    bool byteOrderMark;
};

constexpr auto kAuto = EncodingChoice::Automatic;
constexpr auto kWin = Charset::Windows1250;
constexpr auto kIso = Charset::Iso8859_2;
constexpr auto kUtf8 = Charset::Utf8;

constexpr DetectCase kDetectCases[] = {
    {"iso_before_head_end", "<meta charset=iso-8859-2></head>", kAuto, kWin, kIso, false},
    {"iso_without_head_end", "<p>charset=iso-8859-2</p>", kAuto, kWin, kIso, false},
    {"iso_after_head_end_is_not_detected", "</head><p>charset=iso-8859-2", kAuto, kWin, kWin,
     false},
    {"iso_after_head_end_keeps_iso_fallback", "</head>charset=windows-1250", kAuto, kIso, kIso,
     false},
    {"windows_before_head_end", "charset=windows-1250</HEAD>", kAuto, kIso, kWin, false},
    {"search_ignores_letter_case", "CONTENT=\"text/html; CHARSET=ISO-8859-2\"></Head>", kAuto, kWin,
     kIso, false},
    {"iso_wins_over_windows", "charset=windows-1250 charset=iso-8859-2</head>", kAuto, kWin, kIso,
     false},
    {"no_declaration_keeps_fallback_windows", "<html><head></head></html>", kAuto, kWin, kWin,
     false},
    {"no_declaration_keeps_fallback_iso", "<html></html>", kAuto, kIso, kIso, false},
    {"empty_file_keeps_fallback", "", kAuto, kIso, kIso, false},
    {"other_charset_keeps_fallback", "charset=iso-8859-1</head>", kAuto, kIso, kIso, false},
    {"first_head_end_counts", "</head>charset=iso-8859-2</head>", kAuto, kWin, kWin, false},
    {"utf8_declaration", "<meta content=\"text/html; charset=utf-8\"></head>", kAuto, kIso, kUtf8,
     false},
    {"utf8_quoted_declaration", "<meta charset=\"UTF-8\"></head>", kAuto, kWin, kUtf8, false},
    {"utf8_after_head_end_is_not_detected", "</head>charset=utf-8", kAuto, kWin, kWin, false},
    {"iso_wins_over_utf8", "charset=utf-8 charset=iso-8859-2</head>", kAuto, kWin, kIso, false},
    {"byte_order_mark", "\xEF\xBB\xBFzwykly tekst", kAuto, kIso, kUtf8, true},
    {"byte_order_mark_wins_over_declaration",
     "\xEF\xBB\xBF"
     "charset=iso-8859-2",
     kAuto, kWin, kUtf8, true},
    {"choice_windows_overrides_declaration", "charset=iso-8859-2</head>",
     EncodingChoice::Windows1250, kIso, kWin, false},
    {"choice_iso_overrides_declaration", "charset=windows-1250</head>", EncodingChoice::Iso8859_2,
     kWin, kIso, false},
    {"choice_iso_without_declaration", "abc", EncodingChoice::Iso8859_2, kWin, kIso, false},
    {"choice_utf8_keeps_the_mark",
     "\xEF\xBB\xBF"
     "abc",
     EncodingChoice::Utf8, kWin, kUtf8, true},
    {"choice_windows_ignores_the_mark",
     "\xEF\xBB\xBF"
     "abc",
     EncodingChoice::Windows1250, kIso, kWin, false},
};

class Detection : public testing::TestWithParam<DetectCase>
{
};

TEST_P(Detection, FollowsChoiceMarkAndDeclaration)
{
    const DetectCase &c = GetParam();
    const Encoding found = detectEncoding(c.bytes, c.choice, c.fallback);
    EXPECT_EQ(found.charset, c.expected);
    EXPECT_EQ(found.byteOrderMark, c.byteOrderMark);
}

INSTANTIATE_TEST_SUITE_P(All, Detection, testing::ValuesIn(kDetectCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(DocumentDecoding, DetectionKeepsTheLetterCaseOfTheText)
{
    const DocumentText read
        = decodeBoth("<META CHARSET=ISO-8859-2><P>Ala</HEAD>", {kAuto, kWin, 8});
    EXPECT_EQ(read.encoding.charset, kIso);
    EXPECT_EQ(read.text, QStringLiteral("<META CHARSET=ISO-8859-2><P>Ala</HEAD>"));
}

// --- Bytes and characters ---

struct LettersCase
{
    const char *name;
    Charset charset;
    const char *bytes; // "ĄąĆćĘęŁłŃńÓóŚśŹźŻż" in the charset
};

// The six letters whose bytes differ between the two charsets: Ą ą Ś ś Ź ź.
constexpr LettersCase kLetterCases[] = {
    {"windows1250", kWin,
     "\xA5\xB9\xC6\xE6\xCA\xEA\xA3\xB3\xD1\xF1\xD3\xF3\x8C\x9C\x8F\x9F\xAF\xBF"},
    {"iso8859_2", kIso, "\xA1\xB1\xC6\xE6\xCA\xEA\xA3\xB3\xD1\xF1\xD3\xF3\xA6\xB6\xAC\xBC\xAF\xBF"},
};

const QString kPolishLetters = QStringLiteral("ĄąĆćĘęŁłŃńÓóŚśŹźŻż");

class PolishLetters : public testing::TestWithParam<LettersCase>
{
};

TEST_P(PolishLetters, RoundTripThroughTheirBytes)
{
    const LettersCase &c = GetParam();
    const QByteArray file = QByteArray(c.bytes) + "\r\n";
    const EncodingChoice choice
        = c.charset == kIso ? EncodingChoice::Iso8859_2 : EncodingChoice::Windows1250;
    const DocumentText read = decodeBoth(file, {choice, kWin, 8});
    EXPECT_EQ(read.text, kPolishLetters + QStringLiteral("\r\n"));
    qsizetype missing = -1;
    EXPECT_EQ(encodeBoth(read.text, read.encoding, &missing), file);
    EXPECT_EQ(missing, 0);
}

// Every byte but the line-break and tab bytes (which the format changes on purpose) comes back
// as it was, the zero byte included: a file is never cut short at a zero byte.
TEST_P(PolishLetters, EveryOtherByteSurvivesTooAndZeroDoesNotEndTheText)
{
    const LettersCase &c = GetParam();
    QByteArray file;
    for (int b = 0; b < 256; ++b) {
        if (b != '\t' && b != '\n' && b != '\r')
            file.append(char(b));
    }
    file.append("\r\n");
    const EncodingChoice choice
        = c.charset == kIso ? EncodingChoice::Iso8859_2 : EncodingChoice::Windows1250;
    const DocumentText read = decodeBoth(file, {choice, kWin, 8});
    EXPECT_EQ(read.text.size(), 253 + 2);
    EXPECT_EQ(encodeBoth(read.text, read.encoding), file);
}

INSTANTIATE_TEST_SUITE_P(All, PolishLetters, testing::ValuesIn(kLetterCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(DocumentEncoding, IsoPageWritesSAcuteAsA6AndReadsItBack)
{
    const QByteArray bytes = encodeBoth(QStringLiteral("Ś"), {kIso, false});
    EXPECT_EQ(bytes, QByteArray("\xA6\r\n"));
    EXPECT_EQ(decodeBoth(bytes, {kAuto, kIso, 8}).text, QStringLiteral("Ś\r\n"));
}

TEST(DocumentEncoding, Utf8RoundTripKeepsTheMarkItHad)
{
    // The empty page too: a file holding only the mark is written back as the mark by both
    // writers (the UTF-16 one once wrote an empty file).
    const QString texts[] = {QStringLiteral("<p>Zażółć gęślą jaźń – €, Ж, 😀</p>\r\n"), QString()};
    for (const QString &text : texts) {
        for (const bool mark : {false, true}) {
            QByteArray file = text.toUtf8();
            if (mark)
                file.prepend("\xEF\xBB\xBF");
            const DocumentText read = decodeBoth(file, {EncodingChoice::Utf8, kWin, 8});
            EXPECT_EQ(read.text, text) << mark;
            EXPECT_EQ(read.encoding, (Encoding{kUtf8, mark}));
            EXPECT_EQ(encodeBoth(read.text, read.encoding), file) << mark;
        }
    }
}

TEST(DocumentEncoding, ACharacterU_FEFFAfterTheMarkIsKept)
{
    // After the mark, the bytes EF BB BF are a character of the text (a zero-width no-break
    // space), not a second mark: both readers keep it and the page is written back whole, also
    // when a broken byte further on makes the readers repair the text.
    const QByteArray bodies[] = {QByteArray("<p>Za</p>\r\n"), QByteArray("<p>Z\xFF</p>\r\n")};
    for (const QByteArray &body : bodies) {
        const QByteArray file = QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF") + body;
        const DocumentText read = decodeBoth(file, {EncodingChoice::Automatic, kWin, 8});
        EXPECT_EQ(read.encoding, (Encoding{kUtf8, true}));
        ASSERT_FALSE(read.text.isEmpty());
        EXPECT_EQ(read.text.front(), QChar(0xFEFF)) << body.constData();
        if (QByteArrayView(body).isValidUtf8())
            EXPECT_EQ(encodeBoth(read.text, read.encoding), file);
    }
}

TEST(DocumentEncoding, CharactersTheCharsetCannotHoldBecomeReferences)
{
    qsizetype missing = -1;
    EXPECT_EQ(encodeBoth(QStringLiteral("€ Ж 😀"), {kIso, false}, &missing),
              QByteArray("&#8364; &#1046; &#128512;\r\n"));
    EXPECT_EQ(missing, 3);
    EXPECT_EQ(encodeBoth(QStringLiteral("€ Ж"), {kWin, false}, &missing),
              QByteArray("\x80 &#1046;\r\n"));
    EXPECT_EQ(missing, 1);
}

// --- Line breaks and tabs ---

struct BreakCase
{
    const char *name;
    const char *file;
    const char *text; // as the page holds it
};

constexpr BreakCase kReadBreakCases[] = {
    {"empty", "", ""},
    {"crlf_kept", "a\r\nb\r\n", "a\r\nb\r\n"},
    {"lf", "a\nb\n", "a\r\nb\r\n"},
    {"cr", "a\rb", "a\r\nb"},
    {"mixed", "a\r\r\nb\n\rc", "a\r\n\r\nb\r\n\r\nc"},
    {"trailing_empty_lines_kept", "a\r\n\r\n", "a\r\n\r\n"},
    {"only_breaks", "\n\n", "\r\n\r\n"},
};

class ReadBreaks : public testing::TestWithParam<BreakCase>
{
};

TEST_P(ReadBreaks, BecomeCrLf)
{
    EXPECT_EQ(decodeBoth(GetParam().file, {kAuto, kWin, 8}).text,
              QString::fromLatin1(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(All, ReadBreaks, testing::ValuesIn(kReadBreakCases),
                         [](const auto &info) { return std::string(info.param.name); });

constexpr BreakCase kWriteBreakCases[] = {
    {"empty_text_is_an_empty_file", "", ""},
    {"last_line_gets_its_break", "a\r\nb\r\n", "a\r\nb"},
    {"text_ending_with_a_break_gets_no_extra_line", "a\r\n", "a\r\n"},
    {"empty_last_line_kept", "a\r\n\r\n", "a\r\n\r\n"},
    {"single_break", "\r\n", "\r\n"},
    {"lone_breaks_become_crlf", "a\r\nb\r\nc\r\n", "a\nb\rc"},
};

class WriteBreaks : public testing::TestWithParam<BreakCase>
{
};

TEST_P(WriteBreaks, EveryLineEndsWithCrLf)
{
    EXPECT_EQ(encodeBoth(QString::fromLatin1(GetParam().text), {kWin, false}),
              QByteArray(GetParam().file));
}

INSTANTIATE_TEST_SUITE_P(All, WriteBreaks, testing::ValuesIn(kWriteBreakCases),
                         [](const auto &info) { return std::string(info.param.name); });

// The writers copy runs of plain bytes eight at a time: breaks and letters at every offset of
// such a run come out the same as from the character-by-character writer.
TEST(DocumentEncoding, BreaksAndLettersAtEveryOffsetOfALongLine)
{
    for (int k = 0; k < 17; ++k) {
        const QString text = QString(k, u'x') + u'\n' + QString(20 - k, u'y') + u'\r'
                             + QStringLiteral("ąŻ€Ж") + QString(k, u'z') + QStringLiteral("\r\n")
                             + QString(9, u'w');
        for (const Charset charset : {kWin, kIso, kUtf8}) {
            const QByteArray bytes = encodeBoth(text, {charset, false});
            EXPECT_EQ(bytes.count("\r\n"), 4) << k;
            EXPECT_EQ(bytes.count('\n'), 4) << k;
        }
    }
}

struct TabCase
{
    const char *name;
    int tabWidth;
    const char *file;
    const char *text;
    bool expandTabs = true;
};

constexpr TabCase kTabCases[] = {
    {"width_4_last_tab_included", 4, "\ta\tb\t", "    a    b    "},
    {"width_8", 8, "a\tb", "a        b"},
    {"width_1_is_one_space", 1, "\t\t", "  "},
    {"width_0_is_one_space", 0, "a\tb", "a b"},
    {"negative_width_is_one_space", -3, "a\tb", "a b"},
    {"tabs_and_breaks_together", 2, "\ta\n\tb", "  a\r\n  b"},
    {"templates_keep_their_tabs", 4, "\ta\n", "\ta\r\n", false},
};

class TabExpansion : public testing::TestWithParam<TabCase>
{
};

TEST_P(TabExpansion, EveryTabBecomesSpaces)
{
    const TabCase &c = GetParam();
    EXPECT_EQ(decodeBoth(c.file, {kAuto, kWin, c.tabWidth, c.expandTabs}).text,
              QString::fromLatin1(c.text));
}

INSTANTIATE_TEST_SUITE_P(All, TabExpansion, testing::ValuesIn(kTabCases),
                         [](const auto &info) { return std::string(info.param.name); });

// --- Files ---

class DocumentFiles : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString path(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    static QByteArray contents(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }
    static void put(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    QTemporaryDir m_dir;
};

TEST_F(DocumentFiles, WrittenDocumentReadsBackTheSame)
{
    const QString file = path("strona.html");
    const QString text = QStringLiteral(
        "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=iso-8859-2\">\r\n"
        "</HEAD>\r\nŚwięty Łazarz – źródło\r\n");
    ASSERT_FALSE(writeDocument(file, text, {kIso, false}).has_value());
    const auto read = readDocument(file, {kAuto, kWin, 8});
    ASSERT_TRUE(std::holds_alternative<DocumentText>(read));
    EXPECT_EQ(std::get<DocumentText>(read).text,
              QString(text).replace(QStringLiteral("–"), QStringLiteral("&#8211;")));
    EXPECT_EQ(std::get<DocumentText>(read).encoding.charset, kIso);
}

// An empty file reads as bytes without any data; the line break counts must not hand that to
// memchr (the sanitizer stage caught it).
TEST_F(DocumentFiles, EmptyFileReadsAsAnEmptyPage)
{
    const QString file = path("pusta.html");
    put(file, QByteArray());
    const auto read = readDocument(file, {kAuto, kIso, 8});
    ASSERT_TRUE(std::holds_alternative<DocumentText>(read));
    EXPECT_TRUE(std::get<DocumentText>(read).text.isEmpty());
    EXPECT_EQ(std::get<DocumentText>(read).encoding.charset, kIso);
    const auto readUtf8 = readDocumentUtf8(file, {kAuto, kIso, 8});
    ASSERT_TRUE(std::holds_alternative<DocumentBytes>(readUtf8));
    EXPECT_TRUE(std::get<DocumentBytes>(readUtf8).utf8.isEmpty());
}

// Both readers, each within a deadline: a reader that opens a FIFO waits for a writer forever,
// so after the deadline the FIFO (when path is one) is opened for writing and closed, setting
// the reader free, and the test reports instead of hanging.
struct BothReads
{
    std::variant<DocumentText, ReadError> text;
    std::variant<DocumentBytes, ReadError> utf8;
    bool finished = false;
};

BothReads readBoth(const QString &path, const ReadOptions &options)
{
    auto reads = std::async(std::launch::async, [&] {
        return BothReads{readDocument(path, options), readDocumentUtf8(path, options), true};
    });
    const bool ready = reads.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    for (int i = 0; !ready && i < 2; ++i) { // one reader after the other may wait
        const int writer = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
        reads.wait_for(std::chrono::seconds(1));
    }
    BothReads result = reads.get();
    result.finished = ready;
    return result;
}

struct ReadErrorCase
{
    const char *name;
    // Makes the entry at path; false when it could not.
    std::function<bool(const QString &path)> make;
    qint64 limit;
    ReadErrorCode code;
};

const ReadErrorCase kReadErrorCases[] = {
    {"missing", [](const QString &) { return true; }, Platform::kPageSizeLimit,
     ReadErrorCode::CannotOpen},
    {"folder", [](const QString &path) { return QDir().mkdir(path); }, Platform::kPageSizeLimit,
     ReadErrorCode::NotRegular},
    {"fifo",
     [](const QString &path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; },
     Platform::kPageSizeLimit, ReadErrorCode::NotRegular},
    {"device", [](const QString &path) { return QFile::link(QStringLiteral("/dev/zero"), path); },
     Platform::kPageSizeLimit, ReadErrorCode::NotRegular},
    {"over_the_limit",
     [](const QString &path) {
         QFile file(path);
         return file.open(QIODevice::WriteOnly) && file.write(QByteArray(17, 'x')) == 17;
     },
     16, ReadErrorCode::TooLarge},
    // Ten lone LF breaks become twenty bytes of CR LF: the text passes the limit.
    {"text_over_the_limit",
     [](const QString &path) {
         QFile file(path);
         return file.open(QIODevice::WriteOnly) && file.write(QByteArray(10, '\n')) == 10;
     },
     16, ReadErrorCode::TextTooLarge},
    // procfs reports size 0: the content is read in pieces and held to the limit.
    {"size_zero_file_over_the_limit",
     [](const QString &path) { return QFile::link(QStringLiteral("/proc/self/status"), path); }, 16,
     ReadErrorCode::TooLarge},
};

class DocumentReadErrors : public testing::TestWithParam<ReadErrorCase>
{
};

TEST_P(DocumentReadErrors, AreValuesOfBothReaders)
{
    const ReadErrorCase &row = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("strona.html"));
    ASSERT_TRUE(row.make(path));
    ReadOptions options;
    options.sizeLimit = row.limit;

    const BothReads read = readBoth(path, options);
    EXPECT_TRUE(read.finished) << "a reader waited on the entry";
    ASSERT_TRUE(std::holds_alternative<ReadError>(read.text));
    ASSERT_TRUE(std::holds_alternative<ReadError>(read.utf8));
    const ReadError &error = std::get<ReadError>(read.text);
    EXPECT_EQ(error.code, row.code);
    EXPECT_EQ(std::get<ReadError>(read.utf8).code, row.code);
    EXPECT_EQ(error.path, path);
    EXPECT_TRUE(error.detail.startsWith(path + u':')) << error.detail.toStdString();
    const bool sized
        = row.code == ReadErrorCode::TooLarge || row.code == ReadErrorCode::TextTooLarge;
    EXPECT_EQ(error.limit, sized ? row.limit : -1);
    EXPECT_EQ(error.size > row.limit, sized);
}

INSTANTIATE_TEST_SUITE_P(All, DocumentReadErrors, testing::ValuesIn(kReadErrorCases),
                         [](const auto &info) { return std::string(info.param.name); });

// The file and its text may have exactly the limit; a file that reports size 0 is read whole.
TEST_F(DocumentFiles, PagesUpToTheLimitAreReadWhole)
{
    const QString file = path("a.html");
    put(file, "ab\r\ncd\r\n");
    ReadOptions options;
    options.sizeLimit = 8;
    const BothReads read = readBoth(file, options);
    ASSERT_TRUE(std::holds_alternative<DocumentText>(read.text));
    EXPECT_EQ(std::get<DocumentText>(read.text).text, QStringLiteral("ab\r\ncd\r\n"));
    ASSERT_TRUE(std::holds_alternative<DocumentBytes>(read.utf8));
    EXPECT_EQ(std::get<DocumentBytes>(read.utf8).utf8, QByteArray("ab\r\ncd\r\n"));

    const BothReads status = readBoth(QStringLiteral("/proc/self/status"), {});
    ASSERT_TRUE(std::holds_alternative<DocumentText>(status.text));
    EXPECT_TRUE(std::get<DocumentText>(status.text).text.startsWith(QStringLiteral("Name:")));
    EXPECT_TRUE(std::get<DocumentText>(status.text).text.contains(QStringLiteral("\r\nVmSize:")));
}

// The window shows these two texts for the errors that have them, its own load-failure
// message for the others.
TEST_F(DocumentFiles, ReadErrorTextNamesThePathTheSizeAndTheLimit)
{
    const QString fifo = path("potok.html");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString big = path("duży.html");
    {
        QFile file(big);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(Platform::kPageSizeLimit + 1)); // sparse: costs no disk
    }
    const QString lines = path("wiersze.html");
    put(lines, "\n\n\n");
    ReadOptions small;
    small.sizeLimit = 4;

    struct Case
    {
        const char *name;
        QString path;
        ReadOptions options;
        QString text;
    };
    const Case cases[] = {
        {"fifo", fifo, {}, QStringLiteral("Plik %1 nie jest zwykłym plikiem.").arg(fifo)},
        {"over_the_page_limit",
         big,
         {},
         QStringLiteral("Plik %1 jest za duży: 1073741825 B, najwięcej 1073741824 B.").arg(big)},
        {"missing", path("brak.html"), {}, QString()},
        {"text_over_the_limit", lines, small, QString()},
    };
    for (const Case &c : cases) {
        const BothReads read = readBoth(c.path, c.options);
        ASSERT_TRUE(std::holds_alternative<ReadError>(read.text)) << c.name;
        EXPECT_EQ(readErrorText(std::get<ReadError>(read.text)), c.text) << c.name;
        EXPECT_EQ(readErrorText(std::get<ReadError>(read.utf8)), c.text) << c.name;
    }
}

TEST_F(DocumentFiles, SaveReplacesTheFileAndKeepsItsPermissions)
{
    const QString file = path("a.html");
    put(file, "stary tekst, dłuższy od nowego\r\n");
    const auto permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(file, permissions));
    ASSERT_FALSE(writeFileAtomically(file, "nowy\r\n").has_value());
    EXPECT_EQ(contents(file), QByteArray("nowy\r\n"));
    // Owner, group and other bits (the "user" bits repeat the owner's for the file's owner).
    EXPECT_EQ(QFile::permissions(file) & 0xF0FF, permissions);
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("a.html")});
}

// A full disk in the middle of a save: the file size limit makes the write fail after 64 kB.
// The old document stays whole and no temporary file is left beside it, with either writer.
TEST_F(DocumentFiles, FailingWriteLeavesTheOldFileWhole)
{
    const QString file = path("a.html");
    const QByteArray old = "<P>stara wersja</P>\r\n";
    const QString text(200'000, u'x');
    const std::function<std::optional<WriteError>()> writers[] = {
        [&] {
            return writeDocument(file, text, {kWin, false});
        },
        [&] {
            return writeDocumentUtf8(file, text.toUtf8(), {kIso, false});
        },
    };
    for (const auto &write : writers) {
        put(file, old);
        rlimit saved{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        small.rlim_cur = 64 * 1024;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        const auto failure = write();
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);

        ASSERT_TRUE(failure.has_value());
        EXPECT_TRUE(failure->detail.startsWith(file));
        EXPECT_EQ(contents(file), old);
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("a.html")});
    }
}

// What a function returns in a child process: the bytes it answers, or why there are none.
struct ChildAnswer
{
    QByteArray bytes;
    QString failure; // empty when the child answered and ended normally
};

ChildAnswer answerInChild(const std::function<QByteArray()> &work)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return {{}, QStringLiteral("pipe")};
    const pid_t child = ::fork();
    if (child < 0)
        return {{}, QStringLiteral("fork")};
    if (child == 0) {
        ::close(channel[0]);
        const QByteArray answer = work();
        qsizetype done = 0;
        while (done < answer.size()) {
            const ssize_t written
                = ::write(channel[1], answer.constData() + done, size_t(answer.size() - done));
            if (written <= 0)
                ::_exit(1);
            done += written;
        }
        ::_exit(0);
    }
    ::close(channel[1]);
    ChildAnswer result;
    char buffer[4096];
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        result.bytes.append(buffer, got);
    ::close(channel[0]);
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        result.failure = QStringLiteral("the child failed, status %1").arg(status);
    return result;
}

// Past the file-size limit (as on a full disk) every writer fails with the system's reason in
// its detail, the old file keeps its bytes and no temporary file stays. Each save runs in a
// child process, so the lowered limit and the ignored SIGXFSZ touch nothing else.
TEST_F(DocumentFiles, SavePastTheFileSizeLimitGivesTheReasonAndKeepsTheOldFile)
{
    const QString file = path("a.html");
    const QByteArray old = "<P>stara wersja</P>\r\n";
    const QString text(1'000'000, u'ż');
    struct Writer
    {
        const char *name;
        std::function<std::optional<WriteError>()> write;
    };
    const Writer writers[] = {
        {"whole_bytes", [&] { return writeFileAtomically(file, text.toUtf8()); }},
        {"text",
         [&] {
             return writeDocument(file, text, {kWin, false});
         }},
        {"page_utf8",
         [&] {
             return writeDocumentUtf8(file, text.toUtf8(), {Charset::Utf8, true});
         }},
    };
    const QString reason = QString::fromLocal8Bit(std::strerror(EFBIG));
    for (const Writer &writer : writers) {
        SCOPED_TRACE(writer.name);
        put(file, old);
        const ChildAnswer answer = answerInChild([&]() -> QByteArray {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit small{64 * 1024, 64 * 1024};
            if (setrlimit(RLIMIT_FSIZE, &small) != 0)
                return QByteArray("setrlimit failed");
            const std::optional<WriteError> failure = writer.write();
            if (!failure)
                return QByteArray("saved");
            return QByteArray::number(failure->errorNumber) + ' ' + failure->detail.toUtf8();
        });
        ASSERT_TRUE(answer.failure.isEmpty()) << answer.failure.toStdString();
        EXPECT_EQ(QString::fromUtf8(answer.bytes),
                  QString::number(EFBIG) + u' ' + file + QStringLiteral(": ") + reason);
        EXPECT_EQ(contents(file), old);
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("a.html")});
    }
}

TEST_F(DocumentFiles, SaveIntoAMissingFolderFails)
{
    const auto failure = writeFileAtomically(path("brak/a.html"), "x");
    ASSERT_TRUE(failure.has_value());
    EXPECT_FALSE(QFile::exists(path("brak/a.html")));
}

// Shipped templates are document files like any other: each names its charset before
// "</head>", and a template read and written again gives back its own bytes.
TEST(ShippedTemplates, DeclareTheirCharsetAndSurviveARoundTrip)
{
    const QDir folder(QStringLiteral(TEST_DATA_DIR "/../../../data/szablony"));
    const QStringList names = folder.entryList({QStringLiteral("*.html")}, QDir::Files);
    ASSERT_FALSE(names.isEmpty()) << folder.path().toStdString();
    for (const QString &name : names) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray bytes = file.readAll();
        EXPECT_TRUE(declaredCharset(bytes).has_value()) << name.toStdString();
        ReadOptions options;
        options.expandTabs = false;
        const DocumentText read = decodeBoth(bytes, options);
        EXPECT_EQ(encodeBoth(read.text, read.encoding), bytes) << name.toStdString();
    }
}

} // namespace
