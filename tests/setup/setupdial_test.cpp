/*
 * Tests of the setup dialog run inside the test process. Each test opens the dialog through the
 * "Ustawienia1" menu item, acts on its controls found by object name, and closes it with "Button1"
 * ("Gotowe!") or "Button2" (Anuluj). It then checks the live options in m_options, the open pages
 * and the settings store, and, after restart(), what came back from the store. Font, colour and
 * browser dialogs are answered by callbacks handed to whenModal before the click that opens them,
 * since that click only returns once the modal dialog has closed.
 */
#include "preview/ui/viewersdial.h"
#include "setup/ui/setupdial.h"

#include "editor/ui/editorpage.h"
#include "tags/tagdefinitions.h"
#include "tests/setup/setupwindow.h"
#include "tests/support/printers.h"

#include <QAccessible>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <QWhatsThis>

#include <gtest/gtest.h>

using Setup::TSetupDial;

namespace {

// Section of the store that holds the dialog's options, read by several tests below.
const QString kSetup = QStringLiteral("Setup");

class SetupDialTest : public SetupTest::SetupWindow
{
protected:
    // inDialog fails the test if the dialog never showed, and rejects it if act left it open, so a
    // test that forgets to click a button still returns here.
    void inSetup(std::function<void(TSetupDial *)> act)
    {
        inDialog<TSetupDial>("Ustawienia1", act);
    }

    // Exactly one item must carry the caption, so a missing or doubled caption fails rather than
    // ticking the wrong item; the ASSERT ends only this helper, not the calling test.
    static void setChecked(QListWidget *list, const QString &caption, bool checked)
    {
        const QList<QListWidgetItem *> items = list->findItems(caption, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << caption.toStdString();
        items.first()->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
    // Tabs are found by caption because a hidden page keeps its tab. With no match, a failure is
    // recorded and 0 is returned, so the caller's check still runs, against the first tab.
    int htmlTab(const QString &caption) const
    {
        const QTabWidget *pages = m_window->htmlPages();
        for (int i = 0; i < pages->count(); ++i) {
            if (pages->tabText(i) == caption)
                return i;
        }
        ADD_FAILURE() << "no toolbar page " << caption.toStdString();
        return 0;
    }
    // Adds a browser through "Dodaj do listy..." and the browser dialog.
    static void addViewer(TSetupDial *dialog, const QString &name, const QString &path)
    {
        // Registered before the click below, because that click blocks until the browser dialog
        // closes. If accept() is refused, the dialog stays visible and reject() closes it, so the
        // click still returns.
        TestSupport::whenModal<Preview::TViewersDial>([&](Preview::TViewersDial *viewer) {
            viewer->fill(name, path);
            viewer->accept();
            if (viewer->isVisible())
                viewer->reject();
        });
        in(dialog, "SpeedButton4")->click();
    }
};

// What the first "Gotowe!" on an empty store writes: every check box on, the second button of
// each radio pair, eight spaces, the built-in texts.
TEST_F(SetupDialTest, FirstRunGotoweWritesTheDefaults)
{
    // No control is touched, so what gets written is exactly what the dialog showed on an empty
    // store.
    inSetup([](TSetupDial *dialog) { in(dialog, "Button1")->click(); });
    const Platform::SettingsStore stored = store();
    const std::pair<const char *, const char *> expected[]
        = {{"_OgOtwEdyt", "1"},
           {"_OgWstMale", "1"},
           {"_OgEdytMale", "1"},
           {"_OgPlikiMale", "1"},
           {"_OgExt", "*.*htm*;*.css;*.asp;*.xml;*.php*"},
           {"_KolAll", "0"},
           {"_KolDiff", "1"},
           {"_KolQuotes", "1"},
           {"_KolEntities", "1"},
           {"_KolJScript", "1"},
           {"_KolStyle", "1"},
           {"_ZnDoctype", "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">"},
           {"_ZnP", "1"},
           {"_ZnLeft", "<DIV ALIGN=\"Left\">"},
           {"_ZnCenter", "<DIV ALIGN=\"Center\">"},
           {"_ZnRight", "<DIV ALIGN=\"Right\">"},
           {"_InTabs", "8"},
           {"_InISO", "0"},
           {"_InWin", "1"},
           {"_PdUse", "1"},
           {"_PdText", "Wlazł kotek na płotek i mruga..."}};
    // Names are plain ASCII, so Latin-1 is enough for them; values are decoded as UTF-8 because
    // _PdText holds Polish letters.
    for (const auto &[name, value] : expected) {
        EXPECT_EQ(stored.readText(kSetup, QString::fromLatin1(name)), QString::fromUtf8(value))
            << name;
    }
    // One value is stored per toolbar page, so the count must match the window's tabs.
    EXPECT_EQ(stored.valueNames(QStringLiteral("HTMLPages")).size(),
              m_window->htmlPages()->count());
    // The fallback is false, so true shows that "Ramki" really was written as shown.
    EXPECT_TRUE(stored.readBool(QStringLiteral("HTMLPages"), QStringLiteral("Ramki"), false));
    const QStringList optional = Tags::tagsWithOptionalEnd(m_window->shell().tagDefinitions());
    // Guards the comparison below, which two empty lists would pass without proving anything.
    ASSERT_FALSE(optional.isEmpty());
    // QStringList equality depends on order, so the tags must be written in the order the
    // definitions give them.
    EXPECT_EQ(stored.valueNames(QStringLiteral("Zamykanie")), optional);
}

TEST_F(SetupDialTest, AnulujDropsTheEditsAndTheNextShowingHasTheStoredValues)
{
    inSetup([](TSetupDial *dialog) {
        in<QCheckBox>(dialog, "_OgWstMale")->setChecked(false);
        in<QSpinBox>(dialog, "_InTabs")->setValue(3);
        in(dialog, "_InISO")->setChecked(true);
        in<QComboBox>(dialog, "_ZnDoctype")->setEditText(QStringLiteral("<!DOCTYPE html>"));
        in<QPlainTextEdit>(dialog, "Memo1")->setFont(QFont(QStringLiteral("Serif"), 30));
        in(dialog, "Button2")->click();
    });
    // Anuluj leaves the live options at their defaults.
    EXPECT_TRUE(m_options.isChecked(QStringLiteral("_OgWstMale")));
    EXPECT_EQ(m_options.number(QStringLiteral("_InTabs")), 8);
    EXPECT_TRUE(m_options.isChecked(QStringLiteral("_InWin")));
    // Nothing reached the store either: the Setup section is still absent.
    EXPECT_FALSE(store().sectionExists(kSetup));
    // The font chosen and abandoned reaches no page.
    EXPECT_NE(TestFrame::pages(*m_window).appearance().font.pointSize(), 30);
    // Reopening the dialog fills it from the options again, not from the abandoned edits; choice 1
    // is the default doctype.
    inSetup([](TSetupDial *dialog) {
        EXPECT_TRUE(in<QCheckBox>(dialog, "_OgWstMale")->isChecked());
        EXPECT_EQ(in<QSpinBox>(dialog, "_InTabs")->value(), 8);
        EXPECT_TRUE(in(dialog, "_InWin")->isChecked());
        EXPECT_EQ(in<QComboBox>(dialog, "_ZnDoctype")->currentText(),
                  Platform::SetupOptions::doctypeChoices().at(1));
        EXPECT_NE(in<QPlainTextEdit>(dialog, "Memo1")->font().pointSize(), 30);
    });
}

TEST_F(SetupDialTest, GotoweAppliesTheOptionsTheLookAndTheFilter)
{
    inSetup([](TSetupDial *dialog) {
        in<QCheckBox>(dialog, "_OgWstMale")->setChecked(false);
        in(dialog, "_KolAll")->setChecked(true);
        in<QLineEdit>(dialog, "_OgExt")->setText(QStringLiteral("*.htm;*.txt"));
        in(dialog, "_InISO")->setChecked(true);
        in<QPlainTextEdit>(dialog, "Memo1")->setFont(QFont(QStringLiteral("Serif"), 30));
        in(dialog, "Button1")->click();
    });
    // _KolAll and _KolDiff are a radio pair, so checking _KolAll clears _KolDiff.
    EXPECT_FALSE(m_options.isChecked(QStringLiteral("_OgWstMale")));
    EXPECT_TRUE(m_options.isChecked(QStringLiteral("_KolAll")));
    EXPECT_FALSE(m_options.isChecked(QStringLiteral("_KolDiff")));
    EXPECT_EQ(TestFrame::pages(*m_window).appearance().font.pointSize(), 30);
    // New pages are ISO 8859-2 documents from now on.
    EXPECT_EQ(m_window->shell().newPage()->DocumentEncoding.charset, Text::Charset::Iso8859_2);
    auto *filter = child<QComboBox>("FiltrPlikow");
    ASSERT_GE(filter->count(), 2);
    // The extensions typed into _OgExt become the data of the filter's first entry; the second
    // entry is the fixed "Dokumenty HTML".
    EXPECT_EQ(filter->itemData(0).toString(), QStringLiteral("*.htm;*.txt"));
    EXPECT_EQ(filter->itemText(1), QStringLiteral("Dokumenty HTML"));
    // The font reaches the settings at the close and comes back after a restart.
    restart();
    EXPECT_EQ(TestFrame::pages(*m_window).appearance().font.pointSize(), 30);
    EXPECT_FALSE(m_options.isChecked(QStringLiteral("_OgWstMale")));
}

// "Czcionkę..." and "Kolor tła..." change the sample; "Gotowe!" gives every page a copy, and
// the close keeps both for the next start.
TEST_F(SetupDialTest, SampleFontAndBackgroundReachThePagesAndTheNextStart)
{
    const QFont chosen(QStringLiteral("Serif"), 21);
    inSetup([&chosen](TSetupDial *dialog) {
        // Both handlers are set before their buttons: SpeedButton1 opens the font dialog and
        // Panel1 the colour dialog.
        TestSupport::whenModal<QFontDialog>([&chosen](QFontDialog *fonts) {
            fonts->setCurrentFont(chosen);
            fonts->accept();
        });
        in(dialog, "SpeedButton1")->click();
        TestSupport::whenModal<QColorDialog>([](QColorDialog *colours) {
            colours->setCurrentColor(QColor(0xFF, 0xFF, 0xE0));
            colours->accept();
        });
        in(dialog, "Panel1")->click();
        const QPlainTextEdit *memo = in<QPlainTextEdit>(dialog, "Memo1");
        // Before "Gotowe!", only the sample memo has the new font and background.
        EXPECT_EQ(memo->font().pointSize(), 21);
        EXPECT_EQ(memo->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0xE0));
        in(dialog, "Button1")->click();
    });
    // After "Gotowe!", every page's appearance carries both.
    EXPECT_EQ(TestFrame::pages(*m_window).appearance().font.pointSize(), 21);
    EXPECT_EQ(TestFrame::pages(*m_window).appearance().paper, QColor(0xFF, 0xFF, 0xE0));
    restart();
    EXPECT_EQ(TestFrame::pages(*m_window).appearance().font.pointSize(), 21);
    EXPECT_EQ(TestFrame::pages(*m_window).appearance().paper, QColor(0xFF, 0xFF, 0xE0));
}

TEST_F(SetupDialTest, QuestionMarkButtonEntersWhatsThisMode)
{
    inSetup([](TSetupDial *dialog) {
        // The button only switches the mode on; leaving it afterwards keeps the mode from
        // swallowing the clicks that close the dialog.
        in(dialog, "BtnPomoc")->click();
        EXPECT_TRUE(QWhatsThis::inWhatsThisMode());
        QWhatsThis::leaveWhatsThisMode();
    });
}

TEST_F(SetupDialTest, HiddenToolbarPageStaysHiddenAfterRestart)
{
    inSetup([this](TSetupDial *dialog) {
        // Unticking "Ramki" in TabList hides that toolbar page once "Gotowe!" is clicked.
        setChecked(in<QListWidget>(dialog, "TabList"), QStringLiteral("Ramki"), false);
        in(dialog, "Button1")->click();
    });
    EXPECT_FALSE(m_window->htmlPages()->isTabVisible(htmlTab(QStringLiteral("Ramki"))));
    // "Znaki" stays visible: only the unticked page is hidden.
    EXPECT_TRUE(m_window->htmlPages()->isTabVisible(htmlTab(QStringLiteral("Znaki"))));
    restart();
    EXPECT_FALSE(m_window->htmlPages()->isTabVisible(htmlTab(QStringLiteral("Ramki"))));
    // The stored choice also comes back into the list: "Ramki" is unticked when the dialog opens
    // again.
    inSetup([](TSetupDial *dialog) {
        const auto *list = in<QListWidget>(dialog, "TabList");
        const QList<QListWidgetItem *> ramki
            = list->findItems(QStringLiteral("Ramki"), Qt::MatchExactly);
        ASSERT_EQ(ramki.size(), 1);
        EXPECT_EQ(ramki.first()->checkState(), Qt::Unchecked);
    });
}

// Unticking a tag in "Zamykanie tagów": typing it no longer adds its end tag.
TEST_F(SetupDialTest, UntickedTagIsNoLongerClosed)
{
    // These three options are switched off and ChkZamykanie on before the baseline, so the only
    // change between the two typings below is the setup list.
    for (const char *name : {"ChkWstawiacz", "ChkHTMLHint", "ChkAuto"})
        child<QAbstractButton>(name)->setChecked(false);
    child<QAbstractButton>("ChkZamykanie")->setChecked(true);
    // Each typing starts on an empty page that has the focus, so the key clicks reach the editor
    // and the result is the whole page text.
    const auto typed = [this](const QString &keys) {
        page()->loadText(QString());
        page()->setFocus();
        QTest::keyClicks(page(), keys);
        return page()->pageText();
    };
    // An ASSERT: if "<p>" were not closed to begin with, the later check would prove nothing.
    ASSERT_EQ(typed(QStringLiteral("<p>")), QStringLiteral("<p></p>"));
    inSetup([this](TSetupDial *dialog) {
        setChecked(in<QListWidget>(dialog, "OptTagsList"), QStringLiteral("p"), false);
        in(dialog, "Button1")->click();
    });
    EXPECT_EQ(typed(QStringLiteral("<p>")), QStringLiteral("<p>"));
    // Other tags are still closed: only the unticked one changed.
    EXPECT_EQ(typed(QStringLiteral("<b>")), QStringLiteral("<b></b>"));
}

TEST_F(SetupDialTest, TenBrowsersGiveNineMenuEntriesAndSurviveRestart)
{
    inSetup([](TSetupDial *dialog) {
        // Each call sets its own handler, so each of the ten clicks is answered once.
        for (int i = 1; i <= 10; ++i)
            addViewer(dialog, QStringLiteral("Przeglądarka %1").arg(i),
                      QStringLiteral("/bin/true"));
        EXPECT_EQ(in<QListWidget>(dialog, "ListBox1")->count(), 10);
        in(dialog, "Button1")->click();
    });
    // Counts only the visible actions of ViewersPopup, which can hold more actions than it shows.
    const auto visibleEntries = [this] {
        int visible = 0;
        for (const QAction *entry : child<QMenu>("ViewersPopup")->actions())
            visible += entry->isVisible() ? 1 : 0;
        return visible;
    };
    // Ten browsers are listed in the dialog, but the menu shows nine.
    EXPECT_EQ(visibleEntries(), 9);
    restart();
    // All ten are stored and come back after the restart, in order: the tenth by name, the first
    // as the first menu entry.
    const QList<std::pair<QString, QString>> viewers = m_window->shell().viewers();
    ASSERT_EQ(viewers.size(), 10);
    EXPECT_EQ(viewers.at(9).first, QStringLiteral("Przeglądarka 10"));
    EXPECT_EQ(visibleEntries(), 9);
    EXPECT_EQ(child<QMenu>("ViewersPopup")->actions().at(0)->text(),
              QStringLiteral("Przeglądarka 1"));
}

// Browsers are stored under their names without regard to case: a second one of the same name
// would be lost at the close, so the browser dialog refuses it and stays open.
TEST_F(SetupDialTest, BrowserNameAlreadyUsedOrEmptyIsRefused)
{
    inSetup([this](TSetupDial *dialog) {
        addViewer(dialog, QStringLiteral("Opera"), QStringLiteral("/usr/bin/opera"));
        // "OPERA" differs from the stored "Opera" only in case; " " is a blank name. Both must be
        // refused.
        for (const char *name : {"OPERA", " "}) {
            bool stayedOpen = false;
            TestSupport::whenModal<Preview::TViewersDial>([&](Preview::TViewersDial *viewer) {
                viewer->fill(QString::fromLatin1(name), QStringLiteral("/bin/true"));
                viewer->accept();
                // Read straight after accept(), because a refused accept() leaves the dialog
                // shown. reject() then ends its modal loop.
                stayedOpen = viewer->isVisible();
                viewer->reject();
            });
            in(dialog, "SpeedButton4")->click();
            EXPECT_TRUE(stayedOpen) << name;
            // Each refusal shows one warning; takeFirst() empties the list for the next round.
            ASSERT_EQ(m_messages.size(), 1) << name;
            EXPECT_EQ(m_messages.takeFirst().caption,
                      QStringLiteral("Dane przeglądarki: ostrzeżenie"));
        }
        auto *list = in<QListWidget>(dialog, "ListBox1");
        EXPECT_EQ(list->count(), 1);
        // Modifying an entry may keep its own name.
        list->setCurrentRow(0);
        TestSupport::whenModal<Preview::TViewersDial>([](Preview::TViewersDial *viewer) {
            viewer->fill(QStringLiteral("Opera"), QStringLiteral("/opt/opera"));
            viewer->accept();
        });
        in(dialog, "SpeedButton3")->click();
        // The list keeps the path in the item's UserRole data.
        EXPECT_EQ(list->item(0)->data(Qt::UserRole).toString(), QStringLiteral("/opt/opera"));
        in(dialog, "Button1")->click();
    });
    // Neither the edit nor "Gotowe!" showed a message.
    EXPECT_TRUE(m_messages.isEmpty());
    EXPECT_EQ(m_window->shell().viewers(),
              (QList<std::pair<QString, QString>>{
                  {QStringLiteral("Opera"), QStringLiteral("/opt/opera")}}));
}

// The options still apply for this run when the settings file cannot be written.
TEST_F(SetupDialTest, FailedWriteIsReportedAndTheOptionsStillApply)
{
    // A folder is put where the settings file should be, so the write on "Gotowe!" must fail.
    const QString path = store().filePath();
    QFile::remove(path);
    ASSERT_TRUE(QDir().mkpath(path));
    inSetup([](TSetupDial *dialog) {
        in<QSpinBox>(dialog, "_InTabs")->setValue(2);
        in(dialog, "Button1")->click();
    });
    // The folder is removed before any check that might end the test, so the file's path is free
    // again afterwards.
    ASSERT_TRUE(QDir(path).removeRecursively());
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_EQ(m_messages.first().caption, QStringLiteral("Ustawienia: błąd"));
    EXPECT_EQ(m_messages.first().text,
              QStringLiteral("Wystąpił błąd przy zapisywaniu konfiguracji."));
    m_messages.clear();
    // Despite the failed write, the new tab width is live for this run.
    EXPECT_EQ(m_options.number(QStringLiteral("_InTabs")), 2);
}

TEST_F(SetupDialTest, CategoryMovesToItsFirstPageAndTheTitleFollows)
{
    // "Ogólne" is the page shown when the dialog opens, and the title follows it.
    inSetup([](TSetupDial *dialog) {
        auto *tree = in<QTreeWidget>(dialog, "TreeView1");
        auto *title = in<QLabel>(dialog, "Tytul");
        EXPECT_EQ(title->text(), QStringLiteral("Ogólne"));
        QStringList groups;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            groups.append(tree->topLevelItem(i)->text(0));
        EXPECT_EQ(groups, (QStringList{"Ogólne", "Edytor", "Wstawianie", "Zakładka 'Tagi'",
                                       "Programy", "Paski narzędziowe"}));
        // Selecting the "Edytor" group moves the selection to its first page, "Wygląd"; child 2 of
        // that group is "Inne (edytor)", which holds _InTabs.
        tree->setCurrentItem(tree->topLevelItem(1));
        EXPECT_EQ(tree->currentItem()->text(0), QStringLiteral("Wygląd"));
        EXPECT_EQ(title->text(), QStringLiteral("Wygląd"));
        tree->setCurrentItem(tree->topLevelItem(1)->child(2));
        EXPECT_EQ(title->text(), QStringLiteral("Inne (edytor)"));
        EXPECT_TRUE(in<QSpinBox>(dialog, "_InTabs")->isVisible());
    });
}

// Every control of the dialog can be named by a screen reader, on every page.
TEST_F(SetupDialTest, EveryVisibleControlHasAnAccessibleName)
{
    // Each leaf is selected in turn because unnamedControls looks only at visible controls, and
    // only the selected page's controls are shown.
    inSetup([](TSetupDial *dialog) {
        auto *tree = in<QTreeWidget>(dialog, "TreeView1");
        for (int group = 0; group < tree->topLevelItemCount(); ++group) {
            for (int leaf = 0; leaf < tree->topLevelItem(group)->childCount(); ++leaf) {
                tree->setCurrentItem(tree->topLevelItem(group)->child(leaf));
                EXPECT_EQ(unnamedControls(dialog), QStringList())
                    << tree->currentItem()->text(0).toStdString();
            }
        }
    });
}

// Each option has its control of its kind, with a short text for What's This mode.
TEST_F(SetupDialTest, EveryOptionHasItsControl)
{
    using Kind = Platform::SetupOptions::Kind;
    inSetup([](TSetupDial *dialog) {
        // The control of each option is looked up by the option's name, so every name in
        // SetupOptions must be an object name in the dialog.
        for (const QString &name : Platform::SetupOptions::names()) {
            SCOPED_TRACE(name.toStdString());
            QWidget *control = dialog->findChild<QWidget *>(name);
            ASSERT_NE(control, nullptr);
            EXPECT_FALSE(control->whatsThis().isEmpty());
            switch (Platform::SetupOptions::kind(name)) {
            case Kind::Check:
                EXPECT_TRUE(control->inherits("QCheckBox"));
                break;
            case Kind::Radio:
                EXPECT_TRUE(control->inherits("QRadioButton"));
                break;
            case Kind::Text: {
                // Texts are free to type, at most 255 characters.
                auto *box = qobject_cast<QComboBox *>(control);
                auto *line = box ? box->lineEdit() : qobject_cast<QLineEdit *>(control);
                ASSERT_NE(line, nullptr);
                EXPECT_EQ(line->maxLength(), 255);
                break;
            }
            case Kind::Number:
                // Number options are spin boxes whose maximum is 30.
                EXPECT_EQ(qobject_cast<QSpinBox *>(control)->maximum(), 30);
                break;
            }
        }
        auto *doctype = in<QComboBox>(dialog, "_ZnDoctype");
        // The doctype box offers nine choices, the last matching choice 8 of the list in
        // SetupOptions.
        EXPECT_EQ(doctype->count(), 9);
        EXPECT_EQ(doctype->itemText(8), Platform::SetupOptions::doctypeChoices().at(8));
        EXPECT_EQ(in<QComboBox>(dialog, "_ZnCenter")->count(), 3);
    });
}

} // namespace
