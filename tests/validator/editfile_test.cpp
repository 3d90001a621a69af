// The edit window's file: loaded so that positions agree with the findings, saved back byte for
// byte in its own charset, a failed save leaving the old file whole.
#include "tests/support/printers.h"
#include "validator/editfile.h"
#include "validator/sourcetext.h"
#include "validator/validatorengine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <csignal>
#include <sys/resource.h>

using namespace Validator;

namespace {

using TestSupport::PrintTo;

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

constexpr char kZeroPage[] = "<p>a\0b</p>\r\n<i>after the zero</i>\r\n";

struct RoundTripCase
{
    const char *name;
    QByteArray bytes;
    Text::Charset charset;
    bool byteOrderMark;
};

const RoundTripCase kRoundTrips[] = {
    {"utf8_with_mark", QByteArray("\xEF\xBB\xBF<p>Zażółć</p>\r\n<b>\tgęślą</b>\r\n"),
     Text::Charset::Utf8, true},
    {"utf8_without_mark_or_declaration", QByteArray("<p>żółw</p>\r\n"), Text::Charset::Utf8,
     false},
    // "ąś" in Windows-1250, a page that declares nothing.
    {"windows_1250", QByteArray("<p>\xB9\x9C</p>\r\n<i>x</i>\r\n"), Text::Charset::Windows1250,
     false},
    {"iso_8859_2_declared",
     QByteArray("<meta http-equiv=\"content-type\" content=\"text/html; "
                "charset=iso-8859-2\">\r\n<p>\xB1\xB6</p>\r\n"),
     Text::Charset::Iso8859_2, false},
    // A zero byte ends the checked text, but nothing after it may be lost by a save.
    {"zero_byte", QByteArray::fromRawData(kZeroPage, sizeof kZeroPage - 1),
     Text::Charset::Windows1250, false},
};

class EditFileRoundTrip : public testing::TestWithParam<RoundTripCase>
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QTemporaryDir m_dir;
};

TEST_P(EditFileRoundTrip, SavingTheLoadedTextKeepsEveryByte)
{
    const RoundTripCase &row = GetParam();
    const QString path = m_dir.filePath(QStringLiteral("page.html"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(row.bytes);
    }
    auto loaded = EditFile::load(path);
    ASSERT_TRUE(std::holds_alternative<EditFile::Loaded>(loaded)) << std::get<QString>(loaded)
                                                                         .toStdString();
    const auto &file = std::get<EditFile::Loaded>(loaded);
    EXPECT_EQ(file.encoding.charset, row.charset);
    EXPECT_EQ(file.encoding.byteOrderMark, row.byteOrderMark);
    ASSERT_FALSE(EditFile::save(path, file.text, file.encoding));
    EXPECT_EQ(readFile(path), row.bytes);
}

INSTANTIATE_TEST_SUITE_P(All, EditFileRoundTrip, testing::ValuesIn(kRoundTrips),
                         [](const auto &info) { return std::string(info.param.name); });

class EditFileTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString write(const char *name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(QString::fromUtf8(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    QTemporaryDir m_dir;
};

// The memo's positions are the findings' positions: the validator reads this page as UTF-8
// although it declares Windows-1250, so the memo must too.
TEST_F(EditFileTest, PositionsAgreeWithTheFindings)
{
    const QByteArray bytes("<meta charset=windows-1250>\n<p>żółty\t</x>\n");
    const QString path = write("page.html", bytes);
    auto loaded = EditFile::load(path);
    ASSERT_TRUE(std::holds_alternative<EditFile::Loaded>(loaded));
    const QString text = std::get<EditFile::Loaded>(loaded).text;

    const QList<Finding> findings = checkText(sourceTextFromFileBytes(bytes), TagDefinitions());
    const auto unmatched = std::find_if(findings.cbegin(), findings.cend(), [](const Finding &f) {
        return f.kind == FindingKind::UnmatchedClosing;
    });
    ASSERT_NE(unmatched, findings.cend());
    EXPECT_EQ(text.mid(unmatched->position, unmatched->end - unmatched->position),
              QStringLiteral("</x>"));
}

TEST_F(EditFileTest, CharactersTheCharsetCannotHoldBecomeReferences)
{
    const QString path = write("page.html", QByteArray("<p>a</p>\r\n"));
    ASSERT_FALSE(EditFile::save(path, QStringLiteral("<p>a€\u4E2D</p>\r\n"),
                                Text::Encoding{Text::Charset::Iso8859_2, false}));
    EXPECT_EQ(readFile(path), QByteArray("<p>a&#8364;&#20013;</p>\r\n"));
}

// The file-size limit makes the write fail half-way, as a full disk would.
TEST_F(EditFileTest, FailedSaveLeavesTheOldFileWhole)
{
    const QString path = write("page.html", QByteArray("<p>old</p>\r\n"));
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::optional<QString> error
        = EditFile::save(path, QString(200, u'x'), Text::Encoding{});
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->contains(path)) << error->toStdString();
    EXPECT_EQ(readFile(path), QByteArray("<p>old</p>\r\n"));
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("page.html")});
}

TEST_F(EditFileTest, WhatCannotBeLoadedSaysWhy)
{
    const std::variant<EditFile::Loaded, QString> missing
        = EditFile::load(m_dir.filePath(QStringLiteral("none.html")));
    ASSERT_TRUE(std::holds_alternative<QString>(missing));
    EXPECT_TRUE(std::get<QString>(missing).contains(QStringLiteral("none.html")));
    // A folder is no page: refused without being read.
    EXPECT_TRUE(std::holds_alternative<QString>(EditFile::load(m_dir.path())));
}

} // namespace
