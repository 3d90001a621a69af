#pragma once

#include "editor/ui/shell.h"

#include <QStringList>

#include <memory>

class QLabel;
class QTemporaryDir;
class QWidget;

namespace Editor {
class DocumentPages;
class EditCommands;
class FileCommands;
}

namespace App {

// The frame's side of the shell: pages from the document pages, opening and closing through
// the file commands, and what the frame owns (settings, options, tag definitions, the private
// temporary folder, the information bar).
class FrameShell : public Editor::Shell
{
public:
    FrameShell(QWidget *window, Editor::DocumentPages &pages, Platform::SettingsStore &settings,
               Platform::SetupOptions &options, Tags::IniFile &tags, QLabel *caption);
    ~FrameShell() override;

    void setFileCommands(Editor::FileCommands *commands) { m_fileCommands = commands; }

    Editor::TEditor *currentPage() const override;
    QList<Editor::TEditor *> pages() const override;
    void showPage(Editor::TEditor *page) override;
    Editor::TEditor *newPage() override;
    void setPageTitle(Editor::TEditor *page, const QString &title) override;
    qint32 openDocument(const QString &path, Editor::DocumentFile::EncodingChoice choice) override;
    bool closePage(Editor::TEditor *page) override;
    Tags::IniFile &tagDefinitions() override { return m_tags; }
    Platform::SettingsStore &settings() override { return m_settings; }
    Platform::SetupOptions &options() override { return m_options; }
    QString temporaryFolder() override;
    void addTempFile(const QString &path) override;
    QStringList tempFiles() const override { return m_tempFiles; }
    QWidget *dialogParent() override { return m_window; }
    Platform::TInputDialog &inputDialog() override;
    void setDocumentCaption(const QString &text) override;
    void showStatusText(const QString &text) override;
    qint32 openDocumentReporting(const QString &path, QString *failure) override;
    std::optional<QString> saveDocumentTo(Editor::TEditor *page, const QString &path) override;
    QWidget *commandWindow() override { return m_window; }
    // Preview and templates: the browsers the frame read, the file commands' default template.
    QList<std::pair<QString, QString>> viewers() const override { return m_viewers; }
    void setViewers(const QList<std::pair<QString, QString>> &viewers) override;
    QString defaultTemplate() const override;
    void setDefaultTemplate(const QString &path) override;
    Editor::TEditor *newDocumentFromTemplate(const QString &path) override;

    // Setup: the pages' look; the colouring switch of the edit commands and the pages' default
    // charset follow the options.
    void setEditCommands(Editor::EditCommands *commands) { m_editCommands = commands; }
    Editor::PageAppearance pageAppearance() const override;
    void setPageAppearance(const Editor::PageAppearance &appearance) override;
    void applyOptions() override;

    // Removes the temporary pages written beside documents (at the close).
    void deleteTempFiles();

private:
    QWidget *m_window;
    Editor::DocumentPages &m_pages;
    Platform::SettingsStore &m_settings;
    Platform::SetupOptions &m_options;
    Tags::IniFile &m_tags;
    QLabel *m_caption;
    Editor::FileCommands *m_fileCommands = nullptr;
    Editor::EditCommands *m_editCommands = nullptr;
    Platform::TInputDialog *m_inputDialog = nullptr;
    QStringList m_tempFiles;
    QList<std::pair<QString, QString>> m_viewers;
    std::unique_ptr<QTemporaryDir> m_temporaryDir;
};

} // namespace App
