// The document structure dialogs in the main window: head, body, quick start, META with its
// keyword file, date, script and simple style, each answered from inside its exec().
#include "colormemo/ui/memotext.h"
#include "editor/ui/editorpage.h"
#include "insertion/dateformat.h"
#include "insertion/ui/bodydialog.h"
#include "insertion/ui/colordropdown.h"
#include "insertion/ui/datedialog.h"
#include "insertion/ui/headdialog.h"
#include "insertion/ui/metadialog.h"
#include "insertion/ui/scriptdialog.h"
#include "insertion/ui/structurecommands.h"
#include "insertion/ui/styledialog.h"
#include "platform/programfolders.h"
#include "preview/ui/previewview.h"
#include "tests/support/frame.h"
#include "tests/support/modal.h"
#include "tests/support/printers.h"

#include <QAction>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using ColorMemo::MemoPos;
using TestSupport::PrintTo;

// Looks the child up by object name at any depth below dialog. An absent child is reported with
// its name as a non-fatal failure, and the null pointer is still returned.
template<typename T>
T *find(QObject *dialog, const char *name)
{
    T *found = dialog->findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Picks the entry whose display text is colorName, using the names the drop-down lists.
void chooseColor(QObject *dialog, const char *name, const char *colorName)
{
    auto *dropDown = find<Insertion::ColorDropDown>(dialog, name);
    dropDown->setCurrentIndex(dropDown->findText(QString::fromLatin1(colorName)));
}

// A preview view that records where it was sent.
class FakeView : public Preview::PreviewView
{
public:
    // The view's widget is a plain QWidget created as a child of parent, so the parent deletes it.
    explicit FakeView(QWidget *parent)
        : Preview::PreviewView(parent)
        , m_widget(new QWidget(parent))
    {
    }
    QWidget *widget() override { return m_widget; }
    // Navigation only records the address; the charset and the flag are ignored.
    void navigate(const QUrl &address, Text::Charset, bool) override { visited.append(address); }
    void back() override {}
    void forward() override {}
    void stop() override {}
    void reload() override {}
    // The address last navigated to, or an empty QUrl before any navigation.
    QUrl location() const override { return visited.isEmpty() ? QUrl() : visited.last(); }
    QString title() const override { return {}; }

    // Read by the style preview test to count the navigations and check the last address.
    QList<QUrl> visited;

private:
    QWidget *m_widget;
};

class StructureCommandsTest : public TestFrame::ShownWindow
{
protected:
    void SetUp() override
    {
        ShownWindow::SetUp();
        // The inserted tag is not taken up into the attribute grid, which would rewrite it.
        child<QAbstractButton>("ChkAuto")->setChecked(false);
    }
    // Loads the text, then selects selectionLength characters from selectionStart; a length of 0
    // only places the caret.
    void setPage(const QString &text, qint64 selectionStart, qint64 selectionLength)
    {
        page()->loadText(text);
        page()->memoText().setSelection(MemoPos(selectionStart), selectionLength);
    }
    // The whole page text as the tests compare it.
    QString text() const { return page()->pageText(); }
};

TEST_F(StructureCommandsTest, HeadWithTitleAndCodePage)
{
    setPage(QString(), 0, 0);
    // The answer is registered before trigger, because the dialog's exec() runs inside trigger and
    // is answered from there.
    TestSupport::whenModal<Insertion::THeadDialog>([](Insertion::THeadDialog *dialog) {
        // Outside the quick start the document type group is hidden; the quick start test expects
        // it to be shown.
        EXPECT_FALSE(find<QWidget>(dialog, "TypDokumentu")->isVisible());
        find<QLineEdit>(dialog, "Tytul")->setText(QStringLiteral("Strona"));
        find<QComboBox>(dialog, "StronaKodowa")->setCurrentText(QStringLiteral("ISO-8859-2"));
        dialog->accept();
    });
    ASSERT_TRUE(m_window->trigger(QStringLiteral("BtnHead")));
    // Choosing a code page adds the content-type meta line before the title and also switches the
    // page's encoding, as the next check shows.
    EXPECT_EQ(text(), QStringLiteral("\r\n<head>\r\n<meta http-equiv=\"Content-type\" "
                                     "content=\"text/html;charset=ISO-8859-2\">\r\n"
                                     "<title>Strona</title>\r\n</head>"));
    EXPECT_EQ(page()->DocumentEncoding.charset, Text::Charset::Iso8859_2);
}

// The dialog keeps its fields; an empty code page leaves a UTF-8 page as it is; a style file
// given by its absolute path is read from there.
TEST_F(StructureCommandsTest, HeadKeepsFieldsAndInsertsAStyleFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString css = dir.filePath(QStringLiteral("s.css"));
    QFile file(css);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("p{}\r\n");
    file.close();
    setPage(QStringLiteral("x"), 0, 1);
    // Set to UTF-8 beforehand; with the code page left empty, the encoding is still UTF-8
    // afterwards.
    page()->DocumentEncoding = {Text::Charset::Utf8, false};
    TestSupport::whenModal<Insertion::THeadDialog>([css](Insertion::THeadDialog *dialog) {
        find<QLineEdit>(dialog, "Tytul")->setText(QStringLiteral("T"));
        find<QComboBox>(dialog, "StronaKodowa")->setCurrentText(QString());
        find<QLineEdit>(dialog, "PlikStylu")->setText(css);
        find<QRadioButton>(dialog, "StylWstaw")->setChecked(true);
        dialog->accept();
    });
    ASSERT_TRUE(m_window->trigger(QStringLiteral("BtnHead")));
    // The style file's CR LF-terminated content goes in as it stands between the style lines, and
    // the head goes before the selected "x" rather than replacing it.
    EXPECT_EQ(text(), QStringLiteral("\r\n<head>\r\n<title>T</title>\r\n<style>\r\np{}\r\n"
                                     "</style>\r\n</head>x"));
    EXPECT_EQ(page()->DocumentEncoding.charset, Text::Charset::Utf8);
    // One undo takes the whole head back.
    page()->undo();
    EXPECT_EQ(text(), QStringLiteral("x"));

    setPage(QString(), 0, 0);
    TestSupport::whenModal<Insertion::THeadDialog>([](Insertion::THeadDialog *dialog) {
        // The title typed in the previous showing is still there.
        EXPECT_EQ(find<QLineEdit>(dialog, "Tytul")->text(), QStringLiteral("T"));
        // META closed without OK: nothing to include, the box is cleared.
        TestSupport::whenModal<Insertion::TMetaDialog>(
            [](Insertion::TMetaDialog *meta) { meta->reject(); });
        find<QCheckBox>(dialog, "DolaczMeta")->setChecked(true);
        find<QPushButton>(dialog, "MetaKreator")->click();
        EXPECT_FALSE(find<QCheckBox>(dialog, "DolaczMeta")->isChecked());
        dialog->reject();
    });
    ASSERT_TRUE(m_window->trigger(QStringLiteral("BtnHead")));
    // With the head dialog rejected, the empty page stays empty.
    EXPECT_EQ(text(), QString());
}

TEST_F(StructureCommandsTest, HeadStyleFileThatCannotBeRead)
{
    setPage(QString(), 0, 0);
    TestSupport::whenModal<Insertion::THeadDialog>([](Insertion::THeadDialog *dialog) {
        // With no title, the head has no title line; the failed read still leaves an empty style
        // element.
        find<QLineEdit>(dialog, "Tytul")->clear();
        find<QLineEdit>(dialog, "PlikStylu")->setText(QStringLiteral("/nie/ma/takiego.css"));
        find<QRadioButton>(dialog, "StylWstaw")->setChecked(true);
        dialog->accept();
    });
    ASSERT_TRUE(m_window->trigger(QStringLiteral("BtnHead")));
    EXPECT_EQ(text(), QStringLiteral("\r\n<head>\r\n<style>\r\n</style>\r\n</head>"));
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_EQ(m_messages.at(0).caption, QStringLiteral("Otwieranie: błąd"));
    EXPECT_EQ(m_messages.at(0).text, QStringLiteral("Nie udało się otworzyć pliku stylu, aby "
                                                    "wstawić jego zawartość do dokumentu."));
    // The list is emptied once the one message has been checked.
    m_messages.clear();
}

TEST_F(StructureCommandsTest, BodyWithTheLinkColourOnly)
{
    setPage(QStringLiteral("abc"), 0, 3);
    TestSupport::whenModal<Insertion::TBodyDialog>([](Insertion::TBodyDialog *dialog) {
        chooseColor(dialog, "Odnosnik", "Red");
        dialog->accept();
    });
    ASSERT_TRUE(m_window->trigger(QStringLiteral("BtnBody")));
    // The body tags wrap the selected "abc", each on its own line; only the link colour chosen
    // appears as an attribute.
    EXPECT_EQ(text(), QStringLiteral("\r\n<body link=\"#FF0000\">\r\nabc\r\n</body>"));

    // Every showing starts from the defaults; "Wszystkie domyślne" goes back to them too.
    setPage(QString(), 0, 0);
    TestSupport::whenModal<Insertion::TBodyDialog>([](Insertion::TBodyDialog *dialog) {
        // Red was chosen for the link colour in the last showing, yet this showing starts again at
        // the first entry.
        EXPECT_EQ(find<QComboBox>(dialog, "Odnosnik")->currentIndex(), 0);
        chooseColor(dialog, "Tlo", "White");
        chooseColor(dialog, "Odwiedzony", "Navy");
        // This resets the background and visited colours chosen just before; only the text colour
        // and background path chosen afterwards reach the tag, text before background.
        find<QPushButton>(dialog, "WszystkieDomyslne")->click();
        chooseColor(dialog, "Tekst", "Green");
        find<QLineEdit>(dialog, "SciezkaTla")->setText(QStringLiteral("t.gif"));
        dialog->accept();
    });
    ASSERT_TRUE(m_window->trigger(QStringLiteral("BtnBody")));
    EXPECT_EQ(text(),
              QStringLiteral("\r\n<body text=\"#008000\" background=\"t.gif\">\r\n\r\n</body>"));
}

// "Niestandardowy..." asks the colour dialog, which starts at the colour chosen there last;
// cancelling it goes back to the entry chosen before.
TEST_F(StructureCommandsTest, BodyCustomColour)
{
    setPage(QString(), 0, 0);
    TestSupport::whenModal<Insertion::TBodyDialog>([](Insertion::TBodyDialog *dialog) {
        auto *background = find<Insertion::ColorDropDown>(dialog, "Tlo");
        TestSupport::whenModal<QColorDialog>([](QColorDialog *colors) {
            colors->setCurrentColor(QColor(0x12, 0x34, 0x56));
            colors->accept();
        });
        // Entry 1 is the custom colour entry. setCurrentIndex does not emit activated, so the test
        // emits it itself to run what a user's choice would.
        background->setCurrentIndex(1);
        Q_EMIT background->activated(1);
        // The chosen colour is returned packed as 0xRRGGBB.
        EXPECT_EQ(background->color(), 0x123456u);

        auto *text = find<Insertion::ColorDropDown>(dialog, "Tekst");
        chooseColor(dialog, "Tekst", "Maroon");
        TestSupport::whenModal<QColorDialog>([](QColorDialog *colors) {
            // The text drop-down has had no custom colour chosen yet, so its dialog starts at
            // black even though the background's colour was just set.
            EXPECT_EQ(colors->currentColor(), QColor(Qt::black));
            colors->reject();
        });
        text->setCurrentIndex(1);
        Q_EMIT text->activated(1);
        // Cancelling puts back Maroon, the entry chosen before the custom one.
        EXPECT_EQ(text->currentText(), QStringLiteral("Maroon"));
        dialog->accept();
    });
    ASSERT_TRUE(m_window->trigger(QStringLiteral("BtnBody")));
    EXPECT_EQ(text(),
              QStringLiteral("\r\n<body bgcolor=\"#123456\" text=\"#800000\">\r\n\r\n</body>"));
}

TEST_F(StructureCommandsTest, QuickStartIsSkeletonHeadAndBody)
{
    setPage(QString(), 0, 0);
    TestSupport::whenModal<Insertion::THeadDialog>([](Insertion::THeadDialog *dialog) {
        // In the quick start the document type group is shown, with the plain type chosen by
        // default.
        EXPECT_TRUE(find<QWidget>(dialog, "TypDokumentu")->isVisible());
        EXPECT_TRUE(find<QRadioButton>(dialog, "Zwykly")->isChecked());
        find<QLineEdit>(dialog, "Tytul")->setText(QStringLiteral("S"));
        // The body dialog comes after the head dialog is accepted; registering its answer here,
        // inside the head's answer, keeps the two in that order.
        TestSupport::whenModal<Insertion::TBodyDialog>(
            [](Insertion::TBodyDialog *body) { body->accept(); });
        dialog->accept();
    });
    ASSERT_TRUE(m_window->trigger(QStringLiteral("WstawSzybkistart1")));
    EXPECT_EQ(text(), QStringLiteral("<!doctype html public \"-//W3C//DTD HTML 4.0 "
                                     "Transitional//EN\">\r\n<html>\r\n<head>\r\n"
                                     "<title>S</title>\r\n</head>\r\n<body>\r\n\r\n</body>\r\n"
                                     "</html>\r\n"));
}

// "Ramkowy": the frame wizard (another feature's action "czarfram1") follows the head instead
// of the body dialog.
TEST_F(StructureCommandsTest, QuickStartHandsAFramesetToTheFrameWizard)
{
    auto *frameWizard = new QAction(m_window.get());
    frameWizard->setObjectName(QStringLiteral("czarfram1"));
    int wizards = 0;
    QObject::connect(frameWizard, &QAction::triggered, [&wizards] { ++wizards; });
    setPage(QString(), 0, 0);
    TestSupport::whenModal<Insertion::THeadDialog>([](Insertion::THeadDialog *dialog) {
        find<QLineEdit>(dialog, "Tytul")->clear();
        find<QRadioButton>(dialog, "Ramkowy")->setChecked(true);
        dialog->accept();
    });
    // The toolbar button runs the same quick start as the menu item WstawSzybkistart1.
    ASSERT_TRUE(m_window->trigger(QStringLiteral("BtnSzybkiStart")));
    EXPECT_EQ(wizards, 1);
    // With the frameset type, no body is inserted and the wizard runs exactly once.
    EXPECT_FALSE(text().contains(u"<body"));

    // The next showing starts again from "Zwykły"; cancelling the head ends the quick start
    // after the skeleton.
    setPage(QString(), 0, 0);
    TestSupport::whenModal<Insertion::THeadDialog>([](Insertion::THeadDialog *dialog) {
        EXPECT_TRUE(find<QRadioButton>(dialog, "Zwykly")->isChecked());
        dialog->reject();
    });
    ASSERT_TRUE(m_window->trigger(QStringLiteral("BtnSzybkiStart")));
    EXPECT_EQ(wizards, 1);
    // With the head dialog rejected, the wizard is not run again, and only the skeleton's html
    // pair remains at the end.
    EXPECT_TRUE(text().endsWith(u"<html>\r\n</html>\r\n"));
}

TEST_F(StructureCommandsTest, MetaKeywordsAndTheKeywordFile)
{
    setPage(QString(), 0, 0);
    TestSupport::whenModal<Insertion::TMetaDialog>([](Insertion::TMetaDialog *dialog) {
        auto *picker = find<QComboBox>(dialog, "SlowoKluczowe");
        picker->setCurrentText(QStringLiteral("a"));
        // Adding appends the picker's text to the keyword box, separated by ", ", and empties the
        // picker.
        find<QToolButton>(dialog, "DodajSlowo")->click();
        picker->setCurrentText(QStringLiteral("b"));
        find<QToolButton>(dialog, "DodajSlowo")->click();
        EXPECT_EQ(find<QPlainTextEdit>(dialog, "_Keywords")->toPlainText(), QStringLiteral("a, b"));
        EXPECT_TRUE(picker->currentText().isEmpty());
        // Deleting a word not in the list does nothing.
        picker->setCurrentText(QStringLiteral("c"));
        find<QToolButton>(dialog, "SkasujSlowo")->click();
        EXPECT_EQ(dialog->keywords(), (QStringList{u"a"_qs, u"b"_qs}));
        // An emptied generator field gives no generator line; the filled reply field gives an
        // http-equiv line. The keywords come first, as the expected text shows.
        find<QLineEdit>(dialog, "_Generator")->clear();
        find<QLineEdit>(dialog, "__Reply_to")->setText(QStringLiteral("x@y.pl"));
        dialog->accept();
    });
    ASSERT_TRUE(m_window->trigger(QStringLiteral("WstawMETAkreator1")));
    EXPECT_EQ(text(), QStringLiteral("<meta name=\"Keywords\" content=\"a, b\">\r\n"
                                     "<meta http-equiv=\"Reply-to\" content=\"x@y.pl\">\r\n"));

    const QString keywordFile
        = Platform::ProgramFolders::userDataRoot() + u"/konfiguracja/keywords.txt";
    // The keyword file is written only when the window is destroyed, which the reset below does.
    // Each word is written on its own line ending in CR LF.
    EXPECT_FALSE(QFile::exists(keywordFile)) << "written only at the end";
    m_window.reset();
    QFile written(keywordFile);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("a\r\nb\r\n"));
}

// The list comes from the user's copy of keywords.txt when the dialog is first made; a word
// deleted there is gone from the file at the end, and a non-ASCII word keeps its letters.
TEST_F(StructureCommandsTest, MetaKeywordListReadAndWrittenBack)
{
    const QString keywordFile
        = Platform::ProgramFolders::userDataRoot() + u"/konfiguracja/keywords.txt";
    ASSERT_TRUE(QDir().mkpath(QFileInfo(keywordFile).absolutePath()));
    QFile file(keywordFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Two words, the second beginning with a non-ASCII byte that the dialog must read as the
    // letter shown in the expected list and write back unchanged.
    file.write("x\r\n\xB9y\r\n");
    file.close();
    setPage(QString(), 0, 0);
    TestSupport::whenModal<Insertion::TMetaDialog>([](Insertion::TMetaDialog *dialog) {
        EXPECT_EQ(dialog->keywords(), (QStringList{u"x"_qs, u"ąy"_qs}));
        auto *picker = find<QComboBox>(dialog, "SlowoKluczowe");
        EXPECT_EQ(picker->count(), 2);
        picker->setCurrentText(QStringLiteral("x"));
        find<QToolButton>(dialog, "SkasujSlowo")->click();
        // The deletion stands even though the dialog is then rejected: the file written at the end
        // lacks "x".
        EXPECT_EQ(picker->count(), 1);
        dialog->reject();
    });
    ASSERT_TRUE(m_window->trigger(QStringLiteral("BtnMeta")));
    EXPECT_EQ(text(), QString());
    m_window.reset();
    // The same QFile object is reopened for reading after the window has rewritten the file.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("\xB9y\r\n"));
}

TEST_F(StructureCommandsTest, ScriptLowerCasesOnlyItsTags)
{
    setPage(QString(), 0, 0);
    TestSupport::whenModal<Insertion::TScriptDialog>([](Insertion::TScriptDialog *dialog) {
        find<QLineEdit>(dialog, "Tekst")->setText(QStringLiteral("Zmiana:"));
        dialog->accept();
    });
    ASSERT_TRUE(m_window->trigger(QStringLiteral("BtnJSWizard")));
    // The script tags come out in lower case, and a space is added after the typed text inside the
    // quoted string.
    EXPECT_EQ(text(), QStringLiteral("<script language=\"JavaScript\" type=\"text/javascript\">"
                                     "\r\n<!--\r\n document.write(\"Zmiana: \" + "
                                     "document.lastModified);\r\n// -->\r\n</script>"));
}

// The list shows the moment in the eight formats; the user's format is remembered between
// runs, its sample made afresh.
TEST_F(StructureCommandsTest, DateFromTheListOrTheUsersFormat)
{
    setPage(QString(), 0, 0);
    TestSupport::whenModal<Insertion::TDateDialog>([](Insertion::TDateDialog *dialog) {
        auto *list = find<QListWidget>(dialog, "Lista");
        // The list holds one sample of the current moment in each format. Row 5 is the yyyy/mm/dd
        // format, as the expectation shows.
        EXPECT_EQ(list->count(), 8);
        EXPECT_TRUE(list->isEnabled());
        list->setCurrentRow(5);
        dialog->accept();
    });
    // The moment is taken before the trigger, so the expected text is formatted from a time no
    // later than the one the dialog used.
    const QDateTime before = QDateTime::currentDateTime();
    ASSERT_TRUE(m_window->trigger(QStringLiteral("WstawDaticzas1")));
    EXPECT_EQ(text(), Insertion::formatDateTime(u"yyyy/mm/dd"_qs, before, QLocale()));

    setPage(QString(), 0, 0);
    TestSupport::whenModal<Insertion::TDateDialog>([](Insertion::TDateDialog *dialog) {
        // Choosing the user's own format disables the list.
        find<QRadioButton>(dialog, "SamUstale")->setChecked(true);
        EXPECT_FALSE(find<QListWidget>(dialog, "Lista")->isEnabled());
        find<QLineEdit>(dialog, "Format")->setText(QStringLiteral("[yyyy]"));
        dialog->accept();
    });
    ASSERT_TRUE(m_window->trigger(QStringLiteral("WstawDaticzas1")));
    EXPECT_EQ(text(), u'[' + QString::number(QDate::currentDate().year()) + u']');

    TestSupport::whenModal<Insertion::TDateDialog>([](Insertion::TDateDialog *dialog) {
        // The user's format is shown again in the next showing; rejecting it still lets trigger
        // report success.
        EXPECT_EQ(find<QLineEdit>(dialog, "Format")->text(), QStringLiteral("[yyyy]"));
        dialog->reject();
    });
    ASSERT_TRUE(m_window->trigger(QStringLiteral("WstawDaticzas1")));
}

TEST_F(StructureCommandsTest, SimpleStyleBoldAndCentred)
{
    setPage(QString(), 0, 0);
    TestSupport::whenModal<Insertion::TStyleDialog>([](Insertion::TStyleDialog *dialog) {
        // The dialog starts with the body tag chosen.
        EXPECT_EQ(find<QComboBox>(dialog, "Tag")->currentText(), QStringLiteral("body"));
        find<QComboBox>(dialog, "Tag")->setCurrentText(QStringLiteral("h1"));
        find<QToolButton>(dialog, "Pogrubienie")->click();
        find<QToolButton>(dialog, "DoLewej")->click();
        // The alignment buttons exclude one another, so centring unchecks left alignment.
        find<QToolButton>(dialog, "Wysrodkowanie")->click();
        find<QToolButton>(dialog, "Podkreslenie")->click();
        find<QToolButton>(dialog, "Przekreslenie")->click();
        // The first click on strike-out unchecks underline, and the second unchecks strike-out
        // itself. Only bold and centring reach the rule.
        find<QToolButton>(dialog, "Przekreslenie")->click();
        EXPECT_FALSE(find<QToolButton>(dialog, "DoLewej")->isChecked());
        EXPECT_FALSE(find<QToolButton>(dialog, "Podkreslenie")->isChecked());
        dialog->accept();
    });
    ASSERT_TRUE(m_window->trigger(QStringLiteral("BtnProstyStyl")));
    // The rule is the tag name, then one declaration per line ending in a semicolon, closed by
    // "}"; lines are separated by CR LF.
    EXPECT_EQ(text(), QStringLiteral("h1{\r\nfont-weight:bold;\r\ntext-align:center;\r\n}"));
}

// With a preview view, every change writes the rule's sample page beside the document (once
// entered among the temporary files) and shows it.
TEST_F(StructureCommandsTest, SimpleStylePreviewFollowsEveryChange)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    FakeView *view = nullptr;
    // The factory is installed on the window's structure commands before the dialog is shown, and
    // it keeps the view it creates in view so the answer can inspect it.
    TestFrame::part<Insertion::StructureCommands>(*m_window).setPreviewViewFactory(
        [&view](QWidget *parent) { return view = new FakeView(parent); });
    setPage(QString(), 0, 0);
    // The sample page is written in the same folder as this file name.
    page()->FileName = dir.filePath(QStringLiteral("a.html"));
    const QString sample = dir.filePath(QStringLiteral("~KAVO$Hint.HTML"));
    TestSupport::whenModal<Insertion::TStyleDialog>([&](Insertion::TStyleDialog *dialog) {
        EXPECT_TRUE(find<QWidget>(dialog, "Podglad")->isVisible());
        ASSERT_NE(view, nullptr);
        const qsizetype shown = view->visited.size();
        find<QComboBox>(dialog, "Tag")->setCurrentText(QStringLiteral("h2"));
        find<QToolButton>(dialog, "Pochylenie")->click();
        // Both the tag change and the italic click navigated, so at least two addresses were added
        // since the count was taken.
        EXPECT_GT(view->visited.size(), shown + 1);
        EXPECT_EQ(view->location(), QUrl::fromLocalFile(sample));
        QFile page(sample);
        EXPECT_TRUE(page.open(QIODevice::ReadOnly));
        // The sample page is written in windows-1250, as its meta line declares: the rule inside a
        // style element, then a sample heading using the chosen tag.
        EXPECT_EQ(page.readAll(),
                  QByteArray("<html><head><META HTTP-EQUIV=\"Content-type\" "
                             "CONTENT=\"text/html;charset=windows-1250\"><style>\r\nh2{\r\n"
                             "font-style:italic;\r\n}</style></head><body><h2>Wlaz\xB3 kotek "
                             "na p\xB3otek i mruga..."));
        dialog->reject();
    });
    ASSERT_TRUE(m_window->trigger(QStringLiteral("BtnProstyStyl")));
    // Written several times, the sample still appears exactly once among the shell's temporary
    // files.
    EXPECT_EQ(m_window->shell().tempFiles().count(sample), 1);
    // Rejecting the style dialog inserts nothing into the page.
    EXPECT_EQ(text(), QString());
}

} // namespace
