/*
 * Runs the picture browser window: a folder tree and a masked file list on the left, and a title
 * strip with buttons above a scrolled preview on the right. Each selection restarts a short timer.
 * When it fires, startPreview hands preparePreview to a one-thread pool, and the result comes back
 * queued to applyPreview, which drops any answer whose generation is no longer current. A double
 * click builds an IMG tag through the automation client on a detached thread, and the result is
 * reported through finishInsertion only while the window still exists. Placement, splitter sizes
 * and the chosen folder are read at creation and written at close.
 */
#include "obrazakwindow.h"

#include "automation/client.h"
#include "imagebrowser/imagetag.h"
#include "platform/settingsstore.h"
#include "platform/ui/messagebox.h"
#include "plugins/activationserver.h"
#include "plugins/pluginrecords.h"
#include "shellcontrols/folderlisting.h"
#include "shellcontrols/ui/filelist.h"
#include "shellcontrols/ui/foldertree.h"

#include <QCloseEvent>
#include <QEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <thread>

namespace ImageBrowser {

namespace {

const QString kCaption = QStringLiteral("Obrazak");
const QString kSection = QStringLiteral("MainForm");
// The file list shows only names matching these semicolon-separated patterns.
const QString kFileMask = QStringLiteral("*.jpg;*.jpeg;*.jpe;*.gif;*.png;");
const QColor kPurple(0x80, 0x00, 0x80);
// The delay between a selection and its decode. Each selection restarts it, so stepping through
// the list with the arrows decodes only where the stepping stops.
constexpr int kPreviewDelayMs = 300;
constexpr int kTytulHeight = 26;
constexpr QSize kButtonSize(23, 22);
// Thumbnails are made by makeThumbnail to fit this box.
constexpr QSize kThumbnailBox(32, 32);

QString creditLine()
{
    return TObrazakGl::tr("Obrazak %1 – zespół Tagory").arg(QStringLiteral(TAGORA_VERSION));
}

QString webAddress()
{
    return QStringLiteral("https://tagora.pl/obrazak/");
}

// Makes one auto-raised, fixed-size title button with a hint; the caller adds it to the layout and
// connects it.
QToolButton *titleButton(QWidget *parent, const char *name, const QString &hint)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoRaise(true);
    button->setFixedSize(kButtonSize);
    button->setToolTip(hint);
    return button;
}

} // namespace

TObrazakGl::TObrazakGl(const QDBusConnection &bus, const QString &programPath, QWidget *parent)
    : QMainWindow(parent)
    , m_bus(bus)
    , m_programPath(programPath)
    , m_programFolder(QFileInfo(programPath).absolutePath())
{
    setObjectName(QStringLiteral("ObrazakGl"));
    setWindowTitle(kCaption);
    // A single worker thread means at most one decode runs at a time, and a newer request queues
    // behind it or clears it.
    m_previewPool.setMaxThreadCount(1);
    m_timer1.setObjectName(QStringLiteral("Timer1"));
    // The timer is single-shot and restarted on each selection, so it fires once, after the last
    // of a quick series.
    m_timer1.setSingleShot(true);
    m_timer1.setInterval(kPreviewDelayMs);
    connect(&m_timer1, &QTimer::timeout, this, &TObrazakGl::Timer1Timer);
    buildLayout();
    // FormCreate must follow buildLayout, because it restores state into the tree, list and
    // buttons created there.
    FormCreate();
}

// A running job captures this, so the decode is told to stop, queued jobs are dropped, and the
// pool is waited on before the members go.
TObrazakGl::~TObrazakGl()
{
    if (m_previewCancel)
        m_previewCancel->store(true);
    m_previewPool.clear();
    m_previewPool.waitForDone();
}

void TObrazakGl::buildLayout()
{
    m_splitter1 = new QSplitter(Qt::Horizontal, this);
    m_splitter1->setObjectName(QStringLiteral("Splitter1"));
    m_splitter1->setChildrenCollapsible(false);

    m_panel1 = new QWidget(m_splitter1);
    m_panel1->setObjectName(QStringLiteral("Panel1"));
    auto *panelLayout = new QVBoxLayout(m_panel1);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    m_splitter2 = new QSplitter(Qt::Vertical, m_panel1);
    m_splitter2->setObjectName(QStringLiteral("Splitter2"));
    m_splitter2->setChildrenCollapsible(false);
    panelLayout->addWidget(m_splitter2);
    m_dirTree = new ShellControls::FolderTree(m_splitter2);
    m_dirTree->setObjectName(QStringLiteral("DirTree"));
    m_fileList = new ShellControls::FileList(m_splitter2);
    m_fileList->setObjectName(QStringLiteral("FileList"));
    m_fileList->setMask(kFileMask);
    m_fileList->setToolTip(tr("Dublet - wstawienie obrazka do dokumentu."));
    m_fileList->setFolderTree(m_dirTree);
    m_fileList->setThumbnailer(&makeThumbnail, kThumbnailBox);
    // The tree keeps its height; the file list takes any extra height when the panel grows.
    m_splitter2->setStretchFactor(0, 0);
    m_splitter2->setStretchFactor(1, 1);

    auto *previewPanel = new QWidget(m_splitter1);
    previewPanel->setObjectName(QStringLiteral("Panel2"));
    auto *previewLayout = new QVBoxLayout(previewPanel);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    previewLayout->setSpacing(0);
    m_tytul = new QFrame(previewPanel);
    m_tytul->setObjectName(QStringLiteral("Tytul"));
    m_tytul->setFixedHeight(kTytulHeight);
    m_tytul->setToolTip(tr("Info: nazwa_obrazka, rozmiar w kilobajtach, szerokość x wysokość"));
    QFont verdana(QStringLiteral("Verdana"));
    QPalette purple = m_tytul->palette();
    purple.setColor(QPalette::WindowText, kPurple);
    purple.setColor(QPalette::ButtonText, kPurple);
    m_tytul->setFont(verdana);
    m_tytul->setPalette(purple);
    auto *titleLayout = new QHBoxLayout(m_tytul);
    titleLayout->setContentsMargins(2, 2, 2, 2);
    titleLayout->setSpacing(1);
    auto *titleText = new QLabel(tr("Podgląd"), m_tytul);
    titleText->setObjectName(QStringLiteral("TytulText"));
    titleLayout->addWidget(titleText, 1);

    m_btnImgStretch = titleButton(m_tytul, "BtnImgStretch", tr("Rozciągnięcie do rozmiarów okienka"));
    m_btnImgStretch->setIcon(style()->standardIcon(QStyle::SP_TitleBarMaxButton));
    m_btnImgStretch->setCheckable(true);
    m_btnImgHiQ = titleButton(m_tytul, "BtnImgHiQ", tr("Wysoka jakość JPEG"));
    m_btnImgHiQ->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    m_btnImgHiQ->setCheckable(true);
    // High quality starts checked; FormCreate then calls the click handlers so the view matches
    // the buttons' states.
    m_btnImgHiQ->setChecked(true);
    m_btnImgOff = titleButton(m_tytul, "BtnImgOff", tr("Wyłączenie podglądu"));
    m_btnImgOff->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    m_btnImgOff->setCheckable(true);
    m_speedButton3 = titleButton(m_tytul, "SpeedButton3", tr("Pomoc"));
    m_speedButton3->setText(QStringLiteral("?"));
    QFont bold = verdana;
    bold.setBold(true);
    m_speedButton3->setFont(bold);
    m_speedButton1 = titleButton(m_tytul, "SpeedButton1", tr("O programie"));
    m_speedButton1->setText(QStringLiteral("i"));
    QPalette blue = m_speedButton1->palette();
    blue.setColor(QPalette::ButtonText, Qt::blue);
    m_speedButton1->setPalette(blue);
    for (QToolButton *button :
         {m_btnImgStretch, m_btnImgHiQ, m_btnImgOff, m_speedButton3, m_speedButton1})
        titleLayout->addWidget(button);
    previewLayout->addWidget(m_tytul);

    m_scrollBox = new QScrollArea(previewPanel);
    m_scrollBox->setObjectName(QStringLiteral("ScrollBox1"));
    m_scrollBox->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The label gets no parent until setWidget takes it into the scroll area. It stays hidden
    // until a picture arrives.
    m_image1 = new QLabel;
    m_image1->setObjectName(QStringLiteral("Image1"));
    m_image1->setToolTip(tr("Podgląd. Ustawienia - przwy przycisk myszy"));
    m_image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_image1->hide();
    m_scrollBox->setWidget(m_image1);
    // The viewport's resizes go through eventFilter, which decides whether a reduced JPEG needs
    // decoding again.
    m_scrollBox->viewport()->installEventFilter(this);
    // Fires 150 ms after the last qualifying resize. It decodes the held JPEG again at the new
    // area, but only if it is still held and still stretched.
    m_regrowTimer.setSingleShot(true);
    m_regrowTimer.setInterval(150);
    connect(&m_regrowTimer, &QTimer::timeout, this, [this] {
        if (m_hasPicture && m_pictureKind == ImageKind::Jpeg && m_btnImgStretch->isChecked())
            startPreview(m_picturePath);
    });
    previewLayout->addWidget(m_scrollBox, 1);
    // Only the preview pane takes extra width; the left panel keeps the width set in showEvent.
    m_splitter1->setStretchFactor(0, 0);
    m_splitter1->setStretchFactor(1, 1);
    setCentralWidget(m_splitter1);

    statusBar()->setObjectName(QStringLiteral("Status"));
    statusBar()->setSizeGripEnabled(true);
    statusBar()->showMessage(kCaption + QStringLiteral(" – ") + creditLine());

    // A selection starts the preview timer, an activation inserts the file's picture, and the
    // list's own messages go straight to the status bar.
    connect(m_fileList, &ShellControls::FileList::itemStateChanged, this,
            &TObrazakGl::FileListChange);
    connect(m_fileList, &ShellControls::FileList::itemActivated, this,
            &TObrazakGl::FileListBox1DblClick);
    connect(m_fileList, &ShellControls::FileList::statusMessage, this,
            [this](const QString &text) { statusBar()->showMessage(text); });
    connect(m_btnImgStretch, &QToolButton::clicked, this, &TObrazakGl::BtnImgStretchClick);
    connect(m_btnImgHiQ, &QToolButton::clicked, this, &TObrazakGl::BtnImgHiQClick);
    connect(m_btnImgOff, &QToolButton::clicked, this, &TObrazakGl::BtnImgOffClick);
    connect(m_speedButton3, &QToolButton::clicked, this, &TObrazakGl::SpeedButton3Click);
    connect(m_speedButton1, &QToolButton::clicked, this, &TObrazakGl::SpeedButton1Click);
}

// Registers the plug-in record, starts answering the editor's activation and restores the
// stored state.
void TObrazakGl::FormCreate()
{
    // A failed registration is only logged, and the window still opens.
    if (!Plugins::RegisterPlugin(
            kCaption, m_programPath, kCaption,
            tr("Obrazak - przeglądarka obrazków|Obrazak - wstawianie obrazków do dokumentu"),
            m_programFolder + QStringLiteral("/icon_obraz.bmp")))
        qWarning("obrazak: the plug-in record could not be written");
    // The editor's button brings the running browser to the front rather than starting another.
    m_activation = std::make_unique<Plugins::ActivationServer>(kCaption, [this] {
        if (isMinimized())
            showNormal();
        raise();
        activateWindow();
        return 0;
    });
    m_activation->start();
    // Placement is restored first. The two click handlers then apply the buttons' starting states;
    // with no picture held yet, they decode nothing.
    FormStorage1RestorePlacement();
    BtnImgStretchClick();
    BtnImgHiQClick();
    // The keyboard starts in the list: arrows choose a picture, Enter inserts it.
    m_fileList->setFocus();
}

// The splitter sizes are only stored here, because the splitters have no real extent to divide
// until the window is shown.
void TObrazakGl::FormStorage1RestorePlacement()
{
    const Platform::SettingsStore store(kCaption);
    const QByteArray geometry
        = QByteArray::fromBase64(store.readText(kSection, QStringLiteral("Geometry")).toLatin1());
    // Missing or unrestorable geometry falls back to a 640 by 480 window.
    if (geometry.isEmpty() || !restoreGeometry(geometry))
        resize(640, 480);
    // Stored sizes are clamped to 20..4000, with defaults of 118 and 115, so a damaged value such
    // as -5 becomes 20.
    m_storedPanelWidth
        = qBound(20, store.readInteger(kSection, QStringLiteral("Panel1.Width"), 118), 4000);
    m_storedTreeHeight
        = qBound(20, store.readInteger(kSection, QStringLiteral("DirTree.Height"), 115), 4000);
    m_dirTree->setSelection(ShellControls::startFolder(
        store.readText(kSection, QStringLiteral("DirTree.Selection"))));
}

// Before the first show, the splitters hold no real sizes, so the values read at start are written
// back unchanged.
void TObrazakGl::FormStorage1SavePlacement()
{
    Platform::SettingsStore store(kCaption);
    const int panelWidth = m_placed ? m_panel1->width() : m_storedPanelWidth;
    const int treeHeight = m_placed ? m_dirTree->height() : m_storedTreeHeight;
    // All four values go in one write; a failure is only logged.
    if (!store.writeTexts(kSection,
                          {{QStringLiteral("Geometry"), QString::fromLatin1(saveGeometry().toBase64())},
                           {QStringLiteral("DirTree.Selection"), m_dirTree->selection()},
                           {QStringLiteral("Panel1.Width"), QString::number(panelWidth)},
                           {QStringLiteral("DirTree.Height"), QString::number(treeHeight)}}))
        qWarning("obrazak: the window's state could not be stored");
}

// The splitters take the stored sizes once the window has its own size.
void TObrazakGl::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_placed)
        return;
    m_placed = true;
    // The list pane gets the rest of the width, at least 1. For example, a 640-wide splitter with
    // a 5-pixel handle and 118 stored gives 118 and 517.
    const int across = m_splitter1->width() - m_splitter1->handleWidth();
    m_splitter1->setSizes({m_storedPanelWidth, std::max(1, across - m_storedPanelWidth)});
    const int down = m_splitter2->height() - m_splitter2->handleWidth();
    m_splitter2->setSizes({m_storedTreeHeight, std::max(1, down - m_storedTreeHeight)});
    // The picture is laid out again now that the scroll area has its real size.
    layoutPicture();
}

void TObrazakGl::closeEvent(QCloseEvent *event)
{
    // Placement is written before the base class handles the close, so every close stores it.
    FormStorage1SavePlacement();
    QMainWindow::closeEvent(event);
}

QString TObrazakGl::statusText() const
{
    return statusBar()->currentMessage();
}

// A picture counts as shown only while one is held and the preview is not switched off.
bool TObrazakGl::pictureShown() const
{
    return m_hasPicture && !m_btnImgOff->isChecked();
}

// Only a selection restarts the timer, not a deselection. The path is read from the list again
// when the timer fires, so the signal's path is not needed.
void TObrazakGl::FileListChange(const QString &path, bool selected)
{
    Q_UNUSED(path);
    if (selected)
        m_timer1.start();
}

void TObrazakGl::Timer1Timer()
{
    m_timer1.stop();
    // With the preview off, nothing is decoded; BtnImgOffClick restarts the timer when it is
    // switched back on.
    if (m_btnImgOff->isChecked())
        return;
    const QString path = m_fileList->selectedPath();
    if (!path.isEmpty())
        startPreview(path);
}

// Stops the decode in flight, drops any queued one, and starts a new one with a fresh cancel flag
// and generation. The request takes the quality button and, when stretching, the viewport size as
// its area.
void TObrazakGl::startPreview(const QString &path)
{
    if (m_previewCancel)
        m_previewCancel->store(true);
    m_previewPool.clear();
    // Each decode gets its own flag, so setting the old one cannot cancel the new decode.
    m_previewCancel = std::make_shared<std::atomic<bool>>(false);
    // The generation lets applyPreview ignore an answer from an older request that finished
    // despite its cancel.
    const quint64 generation = ++m_previewGeneration;
    ++m_previewsStarted;
    DecodeRequest request;
    request.highQuality = m_btnImgHiQ->isChecked();
    if (m_btnImgStretch->isChecked())
        request.area = m_scrollBox->viewport()->size();
    // The job copies the path, the request and the shared flag. Holding the shared_ptr keeps the
    // flag alive after startPreview replaces it.
    m_previewPool.start([this, path, request, generation, cancel = m_previewCancel]() mutable {
        request.cancelled = cancel.get();
        Preview preview = preparePreview(path, request);
        // The Preview is copied into a queued call, so applyPreview and every widget change run on
        // the window's thread.
        QMetaObject::invokeMethod(
            this, [this, generation, preview] { applyPreview(generation, preview); },
            Qt::QueuedConnection);
    });
}

void TObrazakGl::applyPreview(quint64 generation, const Preview &preview)
{
    // Stale or cancelled answers are dropped without touching the view or emitting
    // previewFinished.
    if (generation != m_previewGeneration || preview.outcome == PreviewOutcome::Cancelled)
        return;
    switch (preview.outcome) {
    case PreviewOutcome::Shown:
        m_picture = preview.image;
        // The header size is kept beside the image, which is smaller when the JPEG was decoded at
        // a reduced scale.
        m_pictureSize = preview.size;
        m_picturePath = preview.path;
        m_pictureKind = preview.kind;
        m_hasPicture = true;
        m_image1->setPixmap(QPixmap::fromImage(m_picture));
        layoutPicture();
        // With the preview off, the picture is still stored, so switching the preview back on
        // shows it without decoding.
        if (!m_btnImgOff->isChecked())
            m_image1->show();
        statusBar()->showMessage(preview.statusText());
        break;
    case PreviewOutcome::Unrecognised:
    case PreviewOutcome::TooLarge:
        hidePicture();
        statusBar()->showMessage(preview.statusText());
        break;
    case PreviewOutcome::FileFailed:
    case PreviewOutcome::DecodeFailed:
        // The status keeps its text; the picture goes, so that a double click does not give
        // this file the size of the previous one.
        hidePicture();
        Platform::showMessage(this, kCaption, preview.error, QMessageBox::Critical);
        break;
    case PreviewOutcome::Cancelled:
        break;
    }
    // previewFinished follows every answer that was applied, including failures.
    Q_EMIT previewFinished();
}

// Clearing the path means a double click inserts no size, and the stretch and quality buttons find
// nothing to decode again.
void TObrazakGl::hidePicture()
{
    m_hasPicture = false;
    m_picture = QImage();
    m_picturePath.clear();
    m_image1->clear();
    m_image1->hide();
}

// Stretching fills the area without keeping the aspect; otherwise the natural size at the top
// left, scrolled when larger.
void TObrazakGl::layoutPicture()
{
    const bool stretch = m_btnImgStretch->isChecked();
    m_image1->setScaledContents(stretch);
    m_scrollBox->setWidgetResizable(stretch);
    // When not stretching, the label takes the image's natural size, so the scroll area scrolls
    // over a larger picture.
    if (!stretch && !m_picture.isNull())
        m_image1->resize(m_picture.size());
}

bool TObrazakGl::eventFilter(QObject *watched, QEvent *event)
{
    // Growing the area past a JPEG decoded at a reduced scale would only enlarge its pixels;
    // the decode at the new size waits until the resizing pauses.
    if (event->type() == QEvent::Resize && watched == m_scrollBox->viewport() && m_hasPicture
        && m_pictureKind == ImageKind::Jpeg && m_btnImgStretch->isChecked()) {
        const QSize area = m_scrollBox->viewport()->size();
        // The picture is reduced when the image is smaller than its header size, for example
        // 500x375 decoded for a 2000x1500 JPEG.
        const bool reduced = m_picture.width() < m_pictureSize.width()
                             || m_picture.height() < m_pictureSize.height();
        // Only growth past the decoded image matters; a smaller area just shrinks the scaled
        // contents.
        if (reduced && (area.width() > m_picture.width() || area.height() > m_picture.height()))
            m_regrowTimer.start();
    }
    // The event is always passed on, so the viewport still handles its own resize.
    return QMainWindow::eventFilter(watched, event);
}

void TObrazakGl::BtnImgStretchClick()
{
    // Laying out first lets a picture of any kind change at once; only a JPEG is decoded again.
    layoutPicture();
    // A JPEG is decoded at the scale the area asks for.
    if (m_hasPicture && m_pictureKind == ImageKind::Jpeg)
        startPreview(m_picturePath);
}

void TObrazakGl::BtnImgHiQClick()
{
    // Quality affects only JPEG decoding, so pictures of other kinds stay as shown.
    if (m_hasPicture && m_pictureKind == ImageKind::Jpeg)
        startPreview(m_picturePath);
}

void TObrazakGl::BtnImgOffClick()
{
    // Switching off only hides the label. Switching on shows any held picture and restarts the
    // timer so the current selection is previewed.
    if (m_btnImgOff->isChecked()) {
        m_image1->hide();
        return;
    }
    if (m_hasPicture)
        m_image1->show();
    m_timer1.start();
}

// The editor is called from a thread of its own: its calls wait without a time limit (it may
// ask the user first), and the window keeps painting meanwhile.
void TObrazakGl::FileListBox1DblClick(const QString &path)
{
    if (path.isEmpty())
        return;
    // The size goes in only when the shown picture is this file's: a double click can come
    // before the preview of a newly selected file.
    std::optional<QSize> size;
    if (pictureShown() && m_picturePath == path)
        size = m_pictureSize;
    // The QPointer lets the reply learn that the window was destroyed while the editor was still
    // answering.
    QPointer<TObrazakGl> window(this);
    // The detached thread works only on its own copies of the bus, path and size, and touches no
    // window member.
    std::thread([window, bus = m_bus, path, size] {
        Insertion insertion;
        {
            Automation::Client client(bus);
            // The editor turns the local path into the reference for SRC. A failure ends the
            // insertion with the editor's error text and sends no tag.
            const auto reference = client.fileRelativePath(path);
            if (!reference.ok()) {
                insertion.error = reference.errorText;
            } else {
                insertion.tag = imageTag(reference.value, size);
                const auto status = client.tag(insertion.tag, QString());
                // An error from the tag call also becomes insertion.error; an empty error means
                // success.
                if (!status.ok())
                    insertion.error = status.errorText;
            }
        }
        // The result is queued to qApp rather than to the window, since the window may be gone;
        // the QPointer check then drops it.
        QMetaObject::invokeMethod(
            qApp,
            [window, insertion] {
                if (window)
                    window->finishInsertion(insertion);
            },
            Qt::QueuedConnection);
    }).detach();
}

void TObrazakGl::finishInsertion(const Insertion &insertion)
{
    // Any error message box comes first; insertionFinished then reports success or failure either
    // way.
    if (!insertion.error.isEmpty())
        Platform::showMessage(this, kCaption, insertion.error, QMessageBox::Critical);
    Q_EMIT insertionFinished(insertion.error.isEmpty());
}

void TObrazakGl::SpeedButton3Click()
{
    // Help opens the readme beside the program with the desktop's default handler.
    QDesktopServices::openUrl(QUrl::fromLocalFile(m_programFolder + QStringLiteral("/readme.txt")));
}

void TObrazakGl::SpeedButton1Click()
{
    // The about box joins the description, the credit line and the web address with CRLF line
    // breaks.
    Platform::showMessage(this, kCaption,
                          tr("Obrazak - przeglądarka obrazków. Współpracuje z Tagoraem.")
                              + QStringLiteral("\r\n") + creditLine() + QStringLiteral("\r\n")
                              + webAddress(),
                          QMessageBox::Information);
}

} // namespace ImageBrowser
