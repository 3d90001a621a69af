#include "app/ui/frameshell.h"
#include "preview/caretanchor.h"
#include "preview/previewfile.h"
#include "preview/ui/previewbrowsergecko.h"
#include "preview/ui/previewcommands.h"
#include "preview/ui/viewersdial.h"

#include "editor/ui/editorpage.h"
#include "tests/support/frame.h"
#include "tests/support/modal.h"
#include "tests/support/printers.h"

#include <QAction>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QToolButton>
#include <Qsci/qsciscintillabase.h>

#include <gtest/gtest.h>

namespace {

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Receives the addresses that the desktop is asked to open.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public Q_SLOTS:
    void open(const QUrl &url) { urls.append(url); }
};

class PreviewWindow : public TestFrame::ShownWindow
{
protected:
    void SetUp() override
    {
        ShownWindow::SetUp();
        ASSERT_TRUE(m_dir.isValid());
    }
    Preview::PreviewCommands &preview()
    {
        return TestFrame::part<Preview::PreviewCommands>(*m_window);
    }
    QString caption() const { return child<QLabel>("OpisDok")->text(); }
    QTabWidget *sheets() const { return child<QTabWidget>("NbGL"); }
    Preview::LightBrowser *light() const
    {
        return child<Preview::LightBrowser>("PreviewBrowserGecko");
    }
    // The toolbars show and hide their widgets when they lay out, after the event.
    void pressF12()
    {
        ASSERT_TRUE(m_window->trigger(QStringLiteral("PrzeczEdycjaPodgld1")));
        QApplication::processEvents();
    }
    App::FrameShell &frameShell() { return static_cast<App::FrameShell &>(m_window->shell()); }
    void setPageText(const QString &text) { page()->setPageText(text); }

    QTemporaryDir m_dir;
};

// F12 on an untitled page writes the preview into the editor's private folder and shows it;
// the second F12 returns to the page.
TEST_F(PreviewWindow, F12ShowsTheUntitledPageAndComesBack)
{
    setPageText(
        QStringLiteral("<html><head><title>Tytuł</title></head><body>Zażółć</body></html>"));
    pressF12();
    const QString path = m_window->shell().temporaryFolder() + Preview::kPreviewFileName;
    EXPECT_EQ(sheets()->currentIndex(), 1);
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_TRUE(m_window->shell().tempFiles().contains(path));
    ASSERT_NE(light(), nullptr);
    EXPECT_TRUE(light()->isVisible());
    EXPECT_FALSE(child<QWidget>("Panel2")->isVisible());
    EXPECT_TRUE(light()->toPlainText().contains(QStringLiteral("Zażółć")));
    EXPECT_EQ(caption(), QStringLiteral("Podgląd - Tytuł"));
    EXPECT_EQ(child<QComboBox>("Location")->currentText(), path);
    EXPECT_TRUE(child<QWidget>("PnLocation")->isVisible());
    EXPECT_FALSE(child<QWidget>("PnKolory")->isVisible());

    pressF12();
    EXPECT_EQ(sheets()->currentIndex(), 0);
    EXPECT_EQ(caption(), QStringLiteral("Edycja - bez nazwy (niezapisany)"));
    EXPECT_FALSE(child<QWidget>("PnLocation")->isVisible());
    EXPECT_TRUE(child<QWidget>("PnKolory")->isVisible());
}

// The full engine is off under -nomsie: its button is disabled and the light view is chosen.
TEST_F(PreviewWindow, WithoutTheFullEngineTheLightViewIsDown)
{
    EXPECT_FALSE(child<QToolButton>("MisieMSIE")->isEnabled());
    EXPECT_TRUE(child<QToolButton>("MisieNG")->isChecked());
    pressF12();
    EXPECT_EQ(preview().fullView(), nullptr);
    EXPECT_EQ(preview().selectedView(), preview().lightView());
}

// An undeclared page is read in the charset it was written in: the Polish letters of an ISO
// page are ISO codes in the file and letters in the view.
TEST_F(PreviewWindow, PagesCharsetReachesTheFileAndTheView)
{
    page()->DocumentEncoding = Text::Encoding{Text::Charset::Iso8859_2, false};
    setPageText(QStringLiteral("<body>\u0105\u015b\u017a</body>"));
    pressF12();
    const QString path = m_window->shell().temporaryFolder() + Preview::kPreviewFileName;
    EXPECT_EQ(contents(path), QByteArray("<body>\xb1\xb6\xbc</body>\r\n"));
    EXPECT_TRUE(light()->toPlainText().contains(QStringLiteral("\u0105\u015b\u017a")));
}

TEST_F(PreviewWindow, UnwritableFolderIsReportedAndTheViewStillNavigates)
{
    page()->FileName = m_dir.filePath(QStringLiteral("brak/strona.html"));
    setPageText(QStringLiteral("<body>x</body>"));
    pressF12();
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_EQ(m_messages.first().caption, QStringLiteral("Szybki podgląd: błąd"));
    EXPECT_EQ(m_messages.first().text,
              QStringLiteral("Nie można utworzyć pliku tymczasowego!\r\n"
                             "Być może dysk jest zabezpieczony przed zapisem."));
    EXPECT_EQ(m_messages.first().icon, QMessageBox::Warning);
    m_messages.clear();
    EXPECT_EQ(
        preview().lightView()->location(),
        QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("brak/")) + Preview::kPreviewFileName));
}

TEST_F(PreviewWindow, PagesOverTheLimitAreNotLaidOut)
{
    setPageText(QString(Preview::LightBrowser::kLightViewLimit + 10, u'a'));
    pressF12();
    EXPECT_EQ(light()->toPlainText(),
              QStringLiteral("Dokument jest zbyt duży dla podglądu uproszczonego. Użyj podglądu w "
                             "przeglądarce (F11)."));
}

// F11 hands the preview file to the desktop.
TEST_F(PreviewWindow, F11OpensThePreviewFileOnTheDesktop)
{
    UrlRecorder recorder;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder, "open");
    setPageText(QStringLiteral("<body>F11</body>"));
    page()->FileName = m_dir.filePath(QStringLiteral("strona.html"));
    EXPECT_TRUE(m_window->trigger(QStringLiteral("HTMLPodglad1")));
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    const QString path = m_dir.filePath(QStringLiteral("~KAVO$HTML.HTML"));
    EXPECT_EQ(recorder.urls, QList<QUrl>{QUrl::fromLocalFile(path)});
    EXPECT_EQ(contents(path), "<body>F11</body>\r\n");
    // Still on the editing sheet.
    EXPECT_EQ(sheets()->currentIndex(), 0);
}

TEST_F(PreviewWindow, OnlyTheFirstNineViewersAreOffered)
{
    QList<std::pair<QString, QString>> viewers;
    for (int i = 1; i <= 10; ++i)
        viewers.append({QStringLiteral("Przeglądarka %1").arg(i), QStringLiteral("/bin/true")});
    viewers[0].first = QStringLiteral("Lynx & Links");
    frameShell().setViewers(viewers);
    const QList<QAction *> entries = preview().viewersPopup()->actions();
    ASSERT_EQ(entries.size(), 9);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(entries[i]->objectName(), QStringLiteral("N9%1").arg(i + 1));
        EXPECT_TRUE(entries[i]->isVisible()) << i;
    }
    EXPECT_EQ(entries[0]->text(), QStringLiteral("Lynx && Links"));
    EXPECT_EQ(entries[8]->text(), QStringLiteral("Przeglądarka 9"));

    // A shorter list hides the rest again.
    frameShell().setViewers({{QStringLiteral("Jedna"), QStringLiteral("/bin/true")}});
    EXPECT_TRUE(entries[0]->isVisible());
    EXPECT_FALSE(entries[1]->isVisible());
}

// The entry runs its browser on the preview file: exactly one argument, the path; a browser
// that is not there gives the second message of the table.
TEST_F(PreviewWindow, ViewerEntryRunsItsBrowser)
{
    const QString program = m_dir.filePath(QStringLiteral("viewer"));
    {
        QFile script(program);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nprintf '%s\\0' \"$@\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.rec\"\n");
    }
    ASSERT_TRUE(
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    frameShell().setViewers({{QStringLiteral("Zapis"), program},
                             {QStringLiteral("Brak"), m_dir.filePath(QStringLiteral("brak"))}});
    page()->FileName = m_dir.filePath(QStringLiteral("a b \"c\".html"));
    setPageText(QStringLiteral("<p>x</p>"));

    preview().viewersPopup()->actions().at(0)->trigger();
    QFile record(program + QStringLiteral(".rec"));
    QDeadlineTimer deadline(10000);
    while (!record.exists() && !deadline.hasExpired())
        QThread::msleep(10);
    EXPECT_EQ(contents(record.fileName()),
              QFile::encodeName(m_dir.filePath(QStringLiteral("~KAVO$HTML.HTML"))) + '\0');

    preview().viewersPopup()->actions().at(1)->trigger();
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_EQ(m_messages.first().caption, QStringLiteral("Uruchamianie przeglądarki: błąd"));
    EXPECT_EQ(m_messages.first().text,
              QStringLiteral("Błędna nazwa pliku bądź ścieżka do przeglądarki."));
    m_messages.clear();
}

// A save while the preview shows the page shows the saved text and keeps the scroll position.
TEST_F(PreviewWindow, SaveReloadsAndKeepsTheScroll)
{
    QString text = QStringLiteral("<body>");
    for (int i = 0; i < 400; ++i)
        text += QStringLiteral("<p>wiersz %1</p>\r\n").arg(i);
    setPageText(text + QStringLiteral("</body>"));
    const QString path = m_dir.filePath(QStringLiteral("strona.html"));
    ASSERT_EQ(m_window->shell().saveDocumentTo(page(), path), std::nullopt);
    pressF12();
    QScrollBar *bar = light()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 100);
    bar->setValue(bar->maximum() / 2);
    const int scrolled = bar->value();

    setPageText(QStringLiteral("<body><p>nowy</p>") + text.mid(6) + QStringLiteral("</body>"));
    ASSERT_EQ(m_window->shell().saveDocumentTo(page(), path), std::nullopt);
    EXPECT_TRUE(light()->toPlainText().startsWith(QStringLiteral("nowy")));
    EXPECT_EQ(bar->value(), scrolled);

    // The reload button keeps it too.
    child<QToolButton>("MisieReload")->click();
    EXPECT_EQ(bar->value(), scrolled);
}

// Following the caret: the preview's copy of the page gets the anchor at the caret and the view
// goes there; the document itself is not touched.
TEST_F(PreviewWindow, FollowingTheCaretPutsTheAnchorIntoThePreviewOnly)
{
    const QString text = QStringLiteral("<body><p>Ala</p><p>ma kota</p></body>");
    setPageText(text);
    page()->SendScintilla(QsciScintillaBase::SCI_GOTOPOS,
                          static_cast<unsigned long>(text.indexOf(QStringLiteral("kota"))));
    child<QToolButton>("MisieKursor")->setChecked(true);
    pressF12();
    const QString path = m_window->shell().temporaryFolder() + Preview::kPreviewFileName;
    EXPECT_EQ(contents(path), QByteArray("<body><p>Ala</p><p>ma ") + Preview::caretAnchorElement()
                                  + "kota</p></body>\r\n");
    EXPECT_EQ(preview().lightView()->location().fragment(),
              QLatin1String(Preview::kCaretAnchorName));
    EXPECT_EQ(page()->pageText(), text);
    EXPECT_TRUE(m_window->settings().readBool(QStringLiteral("Kontrolki"),
                                              QStringLiteral("MisieKursor"), false));
}

// Enter in the location box goes there; the history buttons come back; each address shown is
// remembered among the box's items. A file shown from outside the page (the file panel's
// preview) switches to the preview sheet.
TEST_F(PreviewWindow, LocationHistoryAndFilesShownFromOutside)
{
    const QString other = m_dir.filePath(QStringLiteral("inna.html"));
    {
        QFile file(other);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<html><head><title>Inna</title></head><body>druga strona</body></html>");
    }
    setPageText(QStringLiteral("<html><head><title>Pierwsza</title></head><body>x</body></html>"));
    pressF12();
    const QUrl first = preview().lightView()->location();
    auto *location = child<QComboBox>("Location");
    location->setEditText(other);
    QTest::keyClick(location->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(preview().lightView()->location(), QUrl::fromLocalFile(other));
    EXPECT_EQ(caption(), QStringLiteral("Podgląd - Inna"));
    // The text typed was in the box when the page changed: it is kept among the items.
    EXPECT_GE(location->findText(other), 0);

    child<QToolButton>("MisieBack")->click();
    EXPECT_EQ(preview().lightView()->location(), first);
    EXPECT_EQ(location->currentText(), first.toLocalFile());
    child<QToolButton>("MisieForw")->click();
    EXPECT_EQ(preview().lightView()->location(), QUrl::fromLocalFile(other));
    EXPECT_GE(location->findText(first.toLocalFile()), 0);

    pressF12();
    ASSERT_EQ(sheets()->currentIndex(), 0);
    m_window->shell().previewDisplay()->showFileInPreview(other);
    QApplication::processEvents();
    EXPECT_EQ(sheets()->currentIndex(), 1);
    EXPECT_TRUE(light()->toPlainText().contains(QStringLiteral("druga strona")));
    EXPECT_TRUE(child<QWidget>("PnLocation")->isVisible());
}

TEST(ViewersDial, FillAndAnswer)
{
    Preview::TViewersDial dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Dane przeglądarki"));
    dialog.fill(QStringLiteral("Firefox"), QStringLiteral("/usr/bin/firefox"));
    EXPECT_EQ(dialog.findChild<QLineEdit *>(QStringLiteral("EdNazwa"))->text(),
              QStringLiteral("Firefox"));
    EXPECT_EQ(dialog.path(), QStringLiteral("/usr/bin/firefox"));
    for (const auto &[button, result] :
         {std::pair{"BtnGotowe", QDialog::Accepted}, std::pair{"BtnAnuluj", QDialog::Rejected}}) {
        TestSupport::whenModal<Preview::TViewersDial>([button](Preview::TViewersDial *shown) {
            shown->findChild<QPushButton *>(QString::fromLatin1(button))->click();
        });
        EXPECT_EQ(dialog.exec(), result) << button;
    }
}

} // namespace

#include "previewcommands_test.moc"
