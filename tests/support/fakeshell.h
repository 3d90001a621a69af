#pragma once

// A shell over a DocumentPages of its own, for tests of features without the main window.
// Every switch of page through the shell is recorded; opening a document and closing a page are
// what the test makes them.

#include "editor/ui/documentpages.h"
#include "editor/ui/notebook.h"
#include "editor/ui/shell.h"
#include "platform/settingsstore.h"
#include "platform/setupoptions.h"
#include "platform/ui/inputdialog.h"
#include "tags/inifile.h"

#include <QWidget>

#include <functional>
#include <vector>

namespace TestSupport {

class FakeShell : public Editor::Shell
{
public:
    // The tag definitions come from tagsFile (none when empty); settings live under the
    // application name given.
    explicit FakeShell(const QString &tagsFile = QString(),
                       const QString &settingsName = QStringLiteral("Tagora"))
        : m_pages(&m_sheet, Text::Charset::Windows1250)
        , m_settings(settingsName)
        , m_tags(tagsFile)
    {
        connect(&m_pages, &Editor::DocumentPages::currentPageChanged, this,
                &Shell::currentPageChanged);
        connect(&m_pages, &Editor::DocumentPages::pagesChanged, this, &Shell::pagesChanged);
        connect(&m_pages, &Editor::DocumentPages::pageCreated, this, &Shell::pageCreated);
    }

    Editor::DocumentPages &documentPages() { return m_pages; }
    std::vector<int> switches;   // tab indexes shown through showPage
    std::function<qint32(const QString &)> open;
    QString temporary;   // what temporaryFolder answers

    Editor::TEditor *currentPage() const override { return m_pages.current(); }
    QList<Editor::TEditor *> pages() const override { return m_pages.pages(); }
    void showPage(Editor::TEditor *page) override
    {
        switches.push_back(m_pages.indexOf(page));
        m_pages.showPage(page);
    }
    Editor::TEditor *newPage() override { return m_pages.newPage(); }
    void setPageTitle(Editor::TEditor *page, const QString &title) override
    {
        m_pages.setTitle(page, title);
    }
    qint32 openDocument(const QString &path, Editor::DocumentFile::EncodingChoice) override
    {
        return open ? open(path) : 0;
    }
    bool closePage(Editor::TEditor *page) override
    {
        m_pages.removePage(page);
        return true;
    }
    Tags::IniFile &tagDefinitions() override { return m_tags; }
    Platform::SettingsStore &settings() override { return m_settings; }
    Platform::SetupOptions &options() override { return m_options; }
    QString temporaryFolder() override { return temporary; }
    void addTempFile(const QString &path) override { m_tempFiles.append(path); }
    QStringList tempFiles() const override { return m_tempFiles; }
    QWidget *dialogParent() override { return &m_sheet; }
    Platform::TInputDialog &inputDialog() override { return m_input; }
    void setDocumentCaption(const QString &) override {}

private:
    QWidget m_sheet;
    Editor::DocumentPages m_pages;
    Platform::SettingsStore m_settings;
    Platform::SetupOptions m_options;
    Tags::IniFile m_tags;
    Platform::TInputDialog m_input{&m_sheet};
    QStringList m_tempFiles;
};

} // namespace TestSupport
