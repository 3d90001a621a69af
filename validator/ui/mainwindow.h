#pragma once

#include "validator/findingsmodel.h"
#include "validator/tagdefinitions.h"
#include "validator/ui/runcontroller.h"

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QThread;
class QToolButton;
class QTreeView;

namespace Plugins {
class ActivationServer;
}

// Walidek3000's main window: the toolbar, the findings list and the status bar; its start-up,
// the editor's activation and the way from a finding back to its place, in the editor or in the
// validator's edit window.
namespace Validator {

class TEditWin;
class TSetupDial;
class TInfoWinDial;

// Where the window meets the world; tests point these elsewhere.
struct MainWindowServices
{
    QString editorService = QStringLiteral("Tagora.Simple");
    QString editorCaption; // the editor's communication window; empty: the protocol's own
    QString activationCaption = QStringLiteral("Walidek3000");
    bool registerPlugin = true;
    std::function<void(const QUrl &)> openUrl; // help and web site; empty: the desktop's
};

class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    using Services = MainWindowServices;

    explicit MainWindow(Services services = Services(), QWidget *parent = nullptr);
    ~MainWindow() override;

    // The start-up steps, in order, for the program's arguments (argv[0] first). Returns the
    // program's exit status when it ends without showing the window (the name given is neither
    // a file nor a folder), otherwise -1.
    int FormCreate(const QStringList &arguments);

    // The editor's WM_PLUGIN_ACTIVATE: answers 1 at once and validates the editor's document
    // right after.
    qint32 activate();

    void validateOne(const QString &source);
    void validateFolder(const QString &folder);
    bool isRunning() const { return m_runs.isRunning(); }

    // The jump from a row (ListView1DblClick, Enter).
    void jumpToRow(int row);
    // Writes the report to path; false (after the message) when it could not be written.
    bool saveReport(const QString &path);

    FindingsModel &findings() { return m_model; }
    QTreeView &listView() { return *m_list; }
    QString statusText() const;
    QString currentSource() const { return m_source; }
    QString folder() const { return m_folder; }
    TEditWin &editWindow();
    TSetupDial &setupWindow();

Q_SIGNALS:
    // A run's findings reached the list.
    void runFinished();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QToolButton *addButton(const char *name, const QString &hint, const QIcon &icon);
    void setStatus(const QString &text);
    void startRun(RunController::Request request);
    void runDone(std::shared_ptr<RunController::Finished> run);
    void selectInEditor(qsizetype start, qsizetype end);
    void openUrl(const QUrl &url);

    bool FormKeyDown(int key);
    void BtnOpenClick();
    void BtnValidateClick();
    void BtnRevalidateClick();
    void BtnSaveClick();
    void BtnTopClick(bool down);
    void BtnSetupClick();
    void BtnInfoClick();
    void ListView1DblClick();

    Services m_services;
    FindingsModel m_model;
    RunController m_runs;
    TagDefinitions m_definitions;
    std::shared_ptr<const RunResult> m_lastRun;
    QString m_source; // the current source: a file, "[tagora]", or empty
    QString m_folder; // with a trailing "/"; empty in plug-in mode
    QTreeView *m_list = nullptr;
    QLabel *m_status = nullptr;
    QToolButton *m_open = nullptr;
    QToolButton *m_validate = nullptr;
    QToolButton *m_revalidate = nullptr;
    QToolButton *m_save = nullptr;
    QToolButton *m_top = nullptr;
    QToolButton *m_setup = nullptr;
    QToolButton *m_info = nullptr;
    TEditWin *m_editWin = nullptr;
    TSetupDial *m_setupDial = nullptr;
    TInfoWinDial *m_infoDial = nullptr;
    std::unique_ptr<Plugins::ActivationServer> m_activation;
    std::vector<QPointer<QThread>> m_selectWorkers; // the automation fallback's calls
};

} // namespace Validator
