#include "mainwindow.h"

#include "automation/client.h"
#include "platform/settingsstore.h"
#include "platform/ui/messagebox.h"
#include "plugins/activationserver.h"
#include "plugins/pluginrecords.h"
#include "plugins/ui/pluginrequestbox.h"
#include "validator/commandline.h"
#include "validator/messagestore.h"
#include "validator/report.h"
#include "validator/startup.h"
#include "validator/ui/editwin.h"
#include "validator/ui/infowindial.h"
#include "validator/ui/kindicons.h"
#include "validator/ui/setupdial.h"
#include "validator/validatorsettings.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>
#include <QStyle>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <climits>

namespace Validator {

namespace {

using namespace MessageStore;

// The most the protocol's select request can carry in each of its two 16-bit halves.
constexpr qsizetype kMaxRangeField = 0xFFFF;

} // namespace

MainWindow::MainWindow(Services services, QWidget *parent)
    : QMainWindow(parent), m_services(std::move(services))
{
    setObjectName(QStringLiteral("WalidekMain"));
    setWindowTitle(QStringLiteral("Walidek3000"));
    resize(640, 420);

    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("Panel1"));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    addToolBar(Qt::TopToolBarArea, bar);
    QStyle *look = style();
    m_open = addButton("BtnOpen", tr("Sprawdź poprawność pliku"),
                       look->standardIcon(QStyle::SP_FileIcon));
    m_validate = addButton("BtnValidate", tr("Sprawdź poprawność (zwaliduj?) katalog (folder)"),
                           look->standardIcon(QStyle::SP_DirIcon));
    m_revalidate = addButton("BtnRevalidate", tr("Ponownie przeprowadź ostatnią walidację"),
                             look->standardIcon(QStyle::SP_BrowserReload));
    m_save = addButton("BtnSave", tr("Zapisz błędy"),
                       look->standardIcon(QStyle::SP_DialogSaveButton));
    m_top = addButton("BtnTop", tr("Zawsze na wierzchu"),
                      look->standardIcon(QStyle::SP_TitleBarShadeButton));
    m_setup = addButton("BtnSetup", tr("Ustawienia"),
                        look->standardIcon(QStyle::SP_FileDialogDetailedView));
    m_info = addButton("BtnInfo", tr("Info, czyli kto za tym wszystkim stoi"), QIcon());
    m_info->setText(QStringLiteral("i"));
    m_info->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (QToolButton *button : {m_open, m_validate, m_revalidate, m_save, m_top, m_setup, m_info})
        bar->addWidget(button);
    m_revalidate->setEnabled(false);
    m_save->setEnabled(false);
    m_top->setCheckable(true);

    m_list = new QTreeView(this);
    m_list->setObjectName(QStringLiteral("ListView1"));
    m_list->setRootIsDecorated(false);
    m_list->setItemsExpandable(false);
    m_list->setUniformRowHeights(true);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setAllColumnsShowFocus(true);
    m_model.setKindIcons(kindIconValues());
    m_list->setModel(&m_model);
    m_list->header()->setStretchLastSection(false);
    m_list->setColumnWidth(FindingsModel::MessageColumn, 430);
    m_list->setColumnWidth(FindingsModel::PositionColumn, 60);
    m_list->setColumnWidth(FindingsModel::SourceColumn, 120);
    m_list->installEventFilter(this);
    setCentralWidget(m_list);
    // Keys go to the list from the start: arrows, Enter and F1 work without a click first.
    m_list->setFocus();

    auto *statusBar = new QStatusBar(this);
    statusBar->setObjectName(QStringLiteral("Status"));
    statusBar->setSizeGripEnabled(true);
    m_status = new QLabel(statusBar);
    m_status->setObjectName(QStringLiteral("StatusText"));
    statusBar->addWidget(m_status, 1);
    setStatusBar(statusBar);

    connect(m_open, &QToolButton::clicked, this, &MainWindow::BtnOpenClick);
    connect(m_validate, &QToolButton::clicked, this, &MainWindow::BtnValidateClick);
    connect(m_revalidate, &QToolButton::clicked, this, &MainWindow::BtnRevalidateClick);
    connect(m_save, &QToolButton::clicked, this, &MainWindow::BtnSaveClick);
    connect(m_top, &QToolButton::toggled, this, &MainWindow::BtnTopClick);
    connect(m_setup, &QToolButton::clicked, this, &MainWindow::BtnSetupClick);
    connect(m_info, &QToolButton::clicked, this, &MainWindow::BtnInfoClick);
    connect(m_list, &QTreeView::doubleClicked, this, &MainWindow::ListView1DblClick);

    connect(&m_runs, &RunController::statusChanged, this, &MainWindow::setStatus);
    connect(&m_runs, &RunController::sourceUnreadable, this, [this] {
        Platform::showMessage(this, text(ErrorCaption), text(CannotLoadFile),
                              QMessageBox::Warning);
    });
    connect(&m_runs, &RunController::editorUnavailable, this, [this](const QString &error) {
        Platform::showMessage(this, text(SelectFailedCaption), error, QMessageBox::Critical);
    });
    connect(&m_runs, &RunController::finished, this, &MainWindow::runDone);
}

MainWindow::~MainWindow()
{
    // A worker posts to this window: it must be done before the window goes.
    for (const QPointer<QThread> &worker : m_selectWorkers) {
        if (worker)
            worker->wait();
    }
}

QToolButton *MainWindow::addButton(const char *name, const QString &hint, const QIcon &icon)
{
    auto *button = new QToolButton(this);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(hint);
    button->setIcon(icon);
    button->setAutoRaise(true);
    button->setFixedSize(25, 25);
    button->setIconSize(QSize(16, 16));
    return button;
}

int MainWindow::FormCreate(const QStringList &arguments)
{
    m_source.clear();
    const QString tagsPath = Settings::tagsFilePath();
    if (!QFileInfo::exists(tagsPath))
        Platform::showMessage(this, text(TagsFileMissingCaption),
                              message(TagsFileMissing, {Settings::programFolder()}),
                              QMessageBox::Critical);
    m_definitions = TagDefinitions::load(tagsPath);
    setStatus(text(StartStatus));
    if (m_services.registerPlugin) {
        const QString program = QCoreApplication::applicationFilePath();
        Plugins::RegisterPlugin(QStringLiteral("Walidek3000"), program,
                                QStringLiteral("Walidek3000"), text(PluginHint),
                                Settings::programFolder() + QStringLiteral("icon.bmp"));
    }
    m_activation = std::make_unique<Plugins::ActivationServer>(m_services.activationCaption,
                                                               [this] { return activate(); });
    m_activation->start();

    const StartPlan plan = planStart(arguments);
    switch (plan.action) {
    case StartAction::PluginMode:
        m_folder.clear();
        validateOne(EditorSourceName);
        m_revalidate->setEnabled(false);
        m_save->setEnabled(true);
        break;
    case StartAction::Empty:
        break;
    case StartAction::ValidateFile:
        m_folder = plan.folder;
        validateOne(plan.source);
        m_revalidate->setEnabled(true);
        m_save->setEnabled(true);
        break;
    case StartAction::ValidateFolder:
        validateFolder(plan.folder);
        m_revalidate->setEnabled(true);
        m_save->setEnabled(true);
        break;
    case StartAction::NoSuchDocument:
        Platform::showMessage(nullptr, text(NoSuchDocumentCaption), text(NoSuchDocument),
                              QMessageBox::Critical);
        return CommandLine::ExitFailure;
    }
    return -1;
}

qint32 MainWindow::activate()
{
    // The editor waits for nothing, but a run started before the answer would still hold the
    // request: answer first, validate after.
    QTimer::singleShot(0, this, [this] {
        m_folder.clear();
        validateOne(EditorSourceName);
        m_revalidate->setEnabled(false);
        m_save->setEnabled(true);
        if (isMinimized())
            showNormal();
        raise();
        activateWindow();
    });
    return 1;
}

void MainWindow::setStatus(const QString &text)
{
    m_status->setText(text);
}

QString MainWindow::statusText() const
{
    return m_status->text();
}

void MainWindow::startRun(RunController::Request request)
{
    request.definitions = m_definitions;
    request.switches = Settings::readSwitches(Settings::store());
    request.editorService = m_services.editorService;
    // The list empties at once; the findings of a run it replaces never reach it. What it held
    // is released by the new run's worker, not here.
    request.releasedRun = std::move(m_lastRun);
    m_lastRun.reset();
    request.releasedRows = m_model.takeRows();
    m_runs.start(std::move(request));
}

void MainWindow::validateOne(const QString &source)
{
    m_source = source;
    RunController::Request request;
    request.source = source;
    startRun(std::move(request));
}

void MainWindow::validateFolder(const QString &folder)
{
    m_source.clear();
    m_folder = withTrailingSeparator(folder);
    RunController::Request request;
    request.folder = m_folder;
    startRun(std::move(request));
}

void MainWindow::runDone(std::shared_ptr<RunController::Finished> run)
{
    m_model.setRows(std::move(run->rows));
    m_lastRun = std::shared_ptr<const RunResult>(run, &run->result);
    if (!m_lastRun->status.isEmpty())
        setStatus(m_lastRun->status);
    Q_EMIT runFinished();
}

void MainWindow::BtnOpenClick()
{
    QFileDialog dialog(this, tr("Wyznacz plik do sprawdzenia"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({tr("Pliki HTML (*.htm* *.sht*)"), tr("Wszystkie pliki (*)")});
    dialog.setDefaultSuffix(QStringLiteral("html"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    m_folder = withTrailingSeparator(QFileInfo(path).path());
    validateOne(path);
    m_revalidate->setEnabled(true);
    m_save->setEnabled(true);
}

void MainWindow::BtnValidateClick()
{
    QFileDialog dialog(this, text(ChooseFolderTitle));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedUrls().isEmpty())
        return;
    m_source.clear();
    const QUrl chosen = dialog.selectedUrls().constFirst();
    if (!chosen.isLocalFile() || chosen.toLocalFile().isEmpty()) {
        Platform::showMessage(this, text(ErrorCaption), text(FolderNotProcessable),
                              QMessageBox::Information);
        return;
    }
    validateFolder(chosen.toLocalFile());
    m_revalidate->setEnabled(true);
    m_save->setEnabled(true);
}

void MainWindow::BtnRevalidateClick()
{
    if (!m_source.isEmpty())
        validateOne(m_source);
    else if (!m_folder.isEmpty())
        validateFolder(m_folder);
}

bool MainWindow::saveReport(const QString &path)
{
    const QList<SourceResult> sources = m_lastRun ? m_lastRun->sources : QList<SourceResult>();
    const QByteArray report = Report::reportText(
        sources, statusText(), Report::dateTimeText(QDateTime::currentDateTime()));
    if (const std::optional<QString> error = Report::writeReport(path, report)) {
        Platform::showMessage(this, text(ErrorCaption), *error, QMessageBox::Critical);
        return false;
    }
    return true;
}

void MainWindow::BtnSaveClick()
{
    QFileDialog dialog(this, tr("Zapisz plik z błędami"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({tr("Pliki tekstowe (*.txt)"), tr("Wszystkie pliki (*)")});
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        saveReport(dialog.selectedFiles().constFirst());
}

void MainWindow::BtnTopClick(bool down)
{
    // Best effort: a window manager may ignore the hint.
    const bool shown = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, down);
    if (shown)
        show();
}

TSetupDial &MainWindow::setupWindow()
{
    if (!m_setupDial)
        m_setupDial = new TSetupDial(this);
    return *m_setupDial;
}

void MainWindow::BtnSetupClick()
{
    setupWindow().exec();
}

void MainWindow::BtnInfoClick()
{
    if (!m_infoDial)
        m_infoDial = new TInfoWinDial(this, [this](const QUrl &url) { openUrl(url); });
    m_infoDial->exec();
}

TEditWin &MainWindow::editWindow()
{
    if (!m_editWin)
        m_editWin = new TEditWin(this);
    return *m_editWin;
}

void MainWindow::openUrl(const QUrl &url)
{
    if (m_services.openUrl)
        m_services.openUrl(url);
    else
        QDesktopServices::openUrl(url);
}

bool MainWindow::FormKeyDown(int key)
{
    if (key != Qt::Key_F1)
        return false;
    openUrl(QUrl::fromLocalFile(Settings::programFolder() + QStringLiteral("pomoc.htm")));
    return true;
}

void MainWindow::keyPressEvent(QKeyEvent *event)
{
    if (!FormKeyDown(event->key()))
        QMainWindow::keyPressEvent(event);
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ListView1DblClick();
            return true;
        }
        if (FormKeyDown(key))
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::ListView1DblClick()
{
    // The row with the focus: the one clicked, or the one the keys moved to.
    const QModelIndex current = m_list->currentIndex();
    if (!current.isValid())
        return;
    jumpToRow(current.row());
}

void MainWindow::jumpToRow(int row)
{
    if (row < 0 || row >= m_model.rowCount())
        return;
    const FindingRow &finding = m_model.row(row);
    if (finding.source != EditorSourceName)
        editWindow().showRange(m_folder + finding.source, finding.position, finding.end);
    else
        selectInEditor(finding.position, finding.end);
}

void MainWindow::selectInEditor(qsizetype start, qsizetype end)
{
    const qsizetype length = qMax<qsizetype>(0, end - start);
    if (start <= kMaxRangeField && length <= kMaxRangeField) {
        const auto lParam = qint32(quint32(start) << 16 | quint32(length));
        const QString caption = m_services.editorCaption.isEmpty()
                                    ? QString::fromLatin1(Plugins::CommWindowCaption)
                                    : m_services.editorCaption;
        const Plugins::PluginReply reply = Plugins::sendPluginRequestWithBox(
            this, Plugins::WM_PLUGIN_SELECT_RANGE, 0xFFFF, lParam, QByteArray(), caption);
        if (reply.answer == 0)
            Platform::showMessage(this, text(SelectFailedCaption), text(SelectFailed),
                                  QMessageBox::NoIcon);
        return;
    }
    // The request's 16-bit fields would wrap and select elsewhere while the editor answers
    // success: positions this far go through the automation object, off the window's thread
    // since its calls wait without a time limit.
    const QString service = m_services.editorService;
    QThread *worker = QThread::create([this, service, start, length] {
        Automation::Client client(QDBusConnection::sessionBus(), service);
        Automation::CallStatus status = client.setSelStart(qint32(qMin<qsizetype>(start, INT_MAX)));
        if (status.ok())
            status = client.setSelLength(qint32(qMin<qsizetype>(length, INT_MAX)));
        if (status.ok())
            return;
        const QString error = status.errorText.isEmpty() ? status.errorName : status.errorText;
        QMetaObject::invokeMethod(
            this,
            [this, error] {
                Plugins::showPluginErrorBox(this, error);
                Platform::showMessage(this, text(SelectFailedCaption), text(SelectFailed),
                                      QMessageBox::NoIcon);
            },
            Qt::QueuedConnection);
    });
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    m_selectWorkers.emplace_back(worker);
    worker->start();
}

} // namespace Validator
