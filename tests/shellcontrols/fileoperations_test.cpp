// The file verbs on real files in a temporary folder: nothing is ever overwritten or deleted
// for good, and newcomers take numbered names.
#include "shellcontrols/fileoperations.h"

#include "tests/support/printers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

using namespace ShellControls;

namespace {

// Runs the file verbs on real files inside a fresh QTemporaryDir made for each test and removed
// with the fixture. The helpers make, contents and files write, read and list entries by names
// relative to that folder, so each check compares plain names or paths built by path. The tests
// expect a taken name to be numbered and never overwritten, a cut paste to report each source it
// could not move, and a trash refusal to be reported per file through the TrashCall passed in.
class FileOperations : public testing::Test
{
protected:
    // Stops the test if the temporary folder could not be made, since every helper builds its
    // paths inside it.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // Parent folders are made first, so a name like "src/a.html" works; the default content is one
    // byte.
    void make(const QString &name, const QByteArray &bytes = "x") const
    {
        QDir().mkpath(QFileInfo(path(name)).absolutePath());
        QFile file(path(name));
        // An ASSERT in a void helper returns from the helper only; the calling test goes on with
        // the failure recorded.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray contents(const QString &name) const
    {
        QFile file(path(name));
        // A missing or unreadable file reads as the marker "<absent>", so it fails an
        // expected-contents check instead of looking like an empty file.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<absent>");
    }
    QStringList files(const QString &folder = QString()) const
    {
        // Lists files only, hidden ones included, sorted by name, so subfolders never show; an
        // empty folder argument lists the temporary folder itself.
        return QDir(path(folder)).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    QTemporaryDir m_dir;
};

// One row of the freeName table: the suffix of the test's name, the names made before the call,
// the name asked for, and the name the call must return.
struct FreeNameCase
{
    const char *name;
    QStringList existing;
    const char *wanted;
    const char *expected;
};

// "a.tar.gz" taken gives "a.tar (2).gz", because the number goes before the last dot only;
// ".bashrc" gets the number at its end, since its one dot leads; and "Nowy folder" is taken by a
// folder, which make creates by writing a file inside it.
const FreeNameCase kFreeNameCases[] = {
    {"free", {}, "a.html", "a.html"},
    {"taken", {"a.html"}, "a.html", "a (2).html"},
    {"second_taken", {"a.html", "a (2).html"}, "a.html", "a (3).html"},
    {"number_before_last_extension", {"a.tar.gz"}, "a.tar.gz", "a.tar (2).gz"},
    {"no_extension", {"Makefile"}, "Makefile", "Makefile (2)"},
    {"leading_dot_is_no_extension", {".bashrc"}, ".bashrc", ".bashrc (2)"},
    {"folder_takes_the_name", {"Nowy folder/x"}, "Nowy folder", "Nowy folder (2)"},
};

class FreeName : public FileOperations, public testing::WithParamInterface<FreeNameCase>
{};

TEST_P(FreeName, NumbersTakenNames)
{
    for (const QString &name : GetParam().existing)
        make(name);
    // freeName gets the folder and the wanted name, and the expected values show it returns a bare
    // name rather than a path.
    EXPECT_EQ(freeName(m_dir.path(), QString::fromUtf8(GetParam().wanted)),
              QString::fromUtf8(GetParam().expected));
}

// Each instance is named after its row, so a failure reads as
// All/FreeName.NumbersTakenNames/taken.
INSTANTIATE_TEST_SUITE_P(All, FreeName, testing::ValuesIn(kFreeNameCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(FileOperations, ClipboardCarriesBothFormatsAndTheCutFlag)
{
    QMimeData data;
    // true marks the files as cut; the space and the non-ASCII letter check that the paths survive
    // the URL encoding both ways.
    putFiles(data, {{path("a b.html"), path("ż.css")}, true});
    EXPECT_EQ(data.urls().size(), 2);
    // The GNOME-style entry starts with the verb line "cut" and then a file URL.
    EXPECT_TRUE(data.data("x-special/gnome-copied-files").startsWith("cut\nfile://"));
    const ClipboardFiles back = filesOf(data);
    EXPECT_TRUE(back.cut);
    EXPECT_EQ(back.paths, (QStringList{path("a b.html"), path("ż.css")}));

    // A plain URI list (another program's drag or copy) is a copy of its local files only.
    QMimeData plain;
    plain.setUrls({QUrl::fromLocalFile(path("a.html")), QUrl("https://example.org/x.html")});
    const ClipboardFiles copied = filesOf(plain);
    EXPECT_FALSE(copied.cut);
    // The https URL is dropped because it names no local file, and with no GNOME entry nothing
    // marks the data as cut.
    EXPECT_EQ(copied.paths, QStringList{path("a.html")});
}

TEST_F(FileOperations, PasteNeverOverwrites)
{
    make("src/a.html", "new");
    make("src/b.css", "css");
    make("dst/a.html", "old");
    // src/a.html clashes with dst/a.html, so its copy lands as "a (2).html" while b.css keeps its
    // name; created lists the new paths in source order.
    const PasteResult copied =
        pasteFiles({{path("src/a.html"), path("src/b.css")}, false}, path("dst"));
    EXPECT_TRUE(copied.failures.isEmpty());
    EXPECT_EQ(copied.created, (QStringList{path("dst/a (2).html"), path("dst/b.css")}));
    EXPECT_EQ(contents("dst/a.html"), "old");
    EXPECT_EQ(contents("dst/a (2).html"), "new");
    EXPECT_EQ(files("src"), (QStringList{"a.html", "b.css"})); // a copy leaves the sources

    // Copied into its own folder, a file gets a copy beside it.
    const PasteResult beside = pasteFiles({{path("dst/b.css")}, false}, path("dst"));
    // The source folder is also the target, so b.css is taken by the source itself and the copy
    // gets "(2)".
    EXPECT_EQ(beside.created, QStringList{path("dst/b (2).css")});
}

TEST_F(FileOperations, CutMovesAndReportsWhatIsMissing)
{
    make("src/a.html", "new");
    make("dst/a.html", "old");
    // Three sources: a file that can move, a file that does not exist, and the src folder itself;
    // only the file moves, and the other two come back as failures in the order given.
    const PasteResult moved =
        pasteFiles({{path("src/a.html"), path("src/gone.html"), path("src")}, true}, path("dst"));
    EXPECT_EQ(moved.created, QStringList{path("dst/a (2).html")});
    ASSERT_EQ(moved.failures.size(), 2);
    EXPECT_EQ(moved.failures[0].path, path("src/gone.html"));
    EXPECT_EQ(moved.failures[1].path, path("src"));
    // src held only a.html, so an empty list shows the move took it away.
    EXPECT_TRUE(files("src").isEmpty());
    EXPECT_EQ(contents("dst/a.html"), "old");

    // Cut files pasted into their own folder stay as they are.
    EXPECT_TRUE(pasteFiles({{path("dst/a.html")}, true}, path("dst")).created.isEmpty());
    // Pasting a cut file into its own folder creates nothing, and the folder keeps just the
    // earlier "a (2).html" and the original a.html.
    EXPECT_EQ(files("dst"), (QStringList{"a (2).html", "a.html"}));
}

TEST_F(FileOperations, TrashReportsRefusalsAndKeepsThoseFiles)
{
    make("a.html");
    make("b.html");
    QStringList asked;
    // Records each file it is asked about, refuses b.html with a reason, and removes any other
    // file.
    const TrashCall trash = [&](const QString &file, QString *reason) {
        asked << file;
        if (file.endsWith(u"b.html")) {
            *reason = QStringLiteral("no trash here");
            return false;
        }
        return QFile::remove(file); // stands in for the move to the trash
    };
    // trashFiles returns only the refusals, each pairing the path with the reason the callback
    // wrote.
    const QList<FileFailure> failures = trashFiles({path("a.html"), path("b.html")}, trash);
    // Both files are offered in the given order, even though the second one is refused.
    EXPECT_EQ(asked, (QStringList{path("a.html"), path("b.html")}));
    EXPECT_EQ(failures, (QList<FileFailure>{{path("b.html"), "no trash here"}}));
    EXPECT_EQ(files(), QStringList{"b.html"});
}

TEST_F(FileOperations, RenameRefusesTakenAndInvalidNames)
{
    make("a.html", "a");
    make("b.html", "b");
    // Each of these four calls must return an error: a taken name, a name with a slash, an empty
    // name, and a source that does not exist.
    EXPECT_TRUE(renameFile(path("a.html"), "b.html").has_value());
    EXPECT_TRUE(renameFile(path("a.html"), "sub/c.html").has_value());
    EXPECT_TRUE(renameFile(path("a.html"), "").has_value());
    EXPECT_TRUE(renameFile(path("gone.html"), "c.html").has_value());
    // None of the refused renames touched the folder.
    EXPECT_EQ(files(), (QStringList{"a.html", "b.html"}));
    // A change of letter case alone is accepted, where nullopt means success, and the contents
    // move with the file to C.html.
    EXPECT_EQ(renameFile(path("a.html"), "C.html"), std::nullopt);
    EXPECT_EQ(contents("C.html"), "a");
}

TEST_F(FileOperations, PropertiesOfAFile)
{
    make("a.html", "12345");
    // Mode 644 makes the permission string predictable: read and write for the owner, read for
    // group and others.
    QFile::setPermissions(path("a.html"), QFile::ReadOwner | QFile::WriteOwner
                                              | QFile::ReadGroup | QFile::ReadOther);
    const FileProperties properties = propertiesOf(path("a.html"));
    EXPECT_TRUE(properties.exists);
    EXPECT_EQ(properties.name, "a.html");
    // folder is the containing folder as an absolute path.
    EXPECT_EQ(properties.folder, QDir(m_dir.path()).absolutePath());
    // size counts bytes: the five that make wrote.
    EXPECT_EQ(properties.size, 5);
    EXPECT_EQ(properties.permissions, "rw-r--r--");
    // A missing path still gives a result, with exists false.
    EXPECT_FALSE(propertiesOf(path("gone")).exists);
}

} // namespace
