/*
 * Shows one folder's files in a tree view and keeps that view current while folders are read and
 * thumbnails are made on other threads. FileList owns the model, a watcher on the shown folder,
 * and two thread pools. A listing runs on the one-thread pool and is posted back to the GUI thread
 * as a queued call to applyListing. Thumbnails for the visible rows are made on the other pool and
 * are applied in applyThumbnail. Every listing bumps m_generation, which is mirrored in the shared
 * atomic m_liveGeneration, and any result carrying an older generation is dropped.
 */
#include "filelist.h"

#include "shellcontrols/fileoperations.h"
#include "shellcontrols/ui/filelistdelegate.h"
#include "shellcontrols/ui/foldertree.h"

#include <QAbstractTableModel>
#include <QFileSystemWatcher>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QPixmap>
#include <QScrollBar>
#include <QStyle>

#include <cstring>

#include <sys/resource.h>
#include <unistd.h>

namespace ShellControls {

// The rows of the list: one folder's files as listed, with the thumbnails known so far.
class FileListModel : public QAbstractTableModel
{
public:
    // ColumnCount is 3 and only sizes the table; it is not a real column.
    enum Column { Name, Size, Modified, ColumnCount };

    FileListModel(QObject *parent, QIcon fileIcon)
        : QAbstractTableModel(parent), m_fileIcon(std::move(fileIcon))
    {
    }

    void setFiles(QList<FileEntry> files)
    {
        beginResetModel();
        m_files = std::move(files);
        // Each row starts with a null string, which data() takes to mean "not formatted yet".
        // Resetting these lists with the files keeps them the same length and in the same row
        // order.
        m_sizeTexts = QList<QString>(m_files.size());
        m_dateTexts = QList<QString>(m_files.size());
        endResetModel();
    }
    const QList<FileEntry> &files() const { return m_files; }
    // Renames the row's file; the list follows through the folder's change notice.
    std::function<std::optional<QString>(int row, const QString &name)> rename;
    // The model keeps only a pointer to FileList's hash and looks it up on each paint, so a change
    // shows once iconChanged repaints the row.
    void setIcons(const QHash<QString, QIcon> *icons) { m_icons = icons; }
    void iconChanged(int row) { Q_EMIT dataChanged(index(row, Name), index(row, Name)); }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        // A flat table: only the invisible root has rows.
        return parent.isValid() ? 0 : int(m_files.size());
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : ColumnCount;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // The row check covers indexes that a view still holds after a reset.
        if (!index.isValid() || index.row() >= m_files.size())
            return {};
        const FileEntry &file = m_files[index.row()];
        if (role == Qt::DisplayRole) {
            switch (index.column()) {
            case Name:
                return file.name;
            // Formatted when first shown and kept: a local date costs a time-zone conversion, and
            // each repaint asks again.
            case Size: {
                QString &text = m_sizeTexts[index.row()];
                if (text.isNull())
                    text = QLocale().toString((file.size + 1023) / 1024) + QStringLiteral(" KB");
                return text;
            }
            case Modified: {
                QString &text = m_dateTexts[index.row()];
                if (text.isNull())
                    text = QLocale().toString(file.modified, QLocale::ShortFormat);
                return text;
            }
            }
        } else if (role == Qt::DecorationRole && index.column() == Name) {
            // Thumbnails are looked up by file name; a row without one shows the style's generic
            // file icon.
            if (m_icons) {
                const auto found = m_icons->constFind(file.name);
                if (found != m_icons->constEnd())
                    return *found;
            }
            return m_fileIcon;
        } else if (role == Qt::EditRole && index.column() == Name) {
            return file.name;
        } else if (role == Qt::TextAlignmentRole && index.column() == Size) {
            return int(Qt::AlignRight | Qt::AlignVCenter);
        }
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags flags = QAbstractTableModel::flags(index);
        // The name becomes editable only once a rename callback has been set.
        if (index.column() == Name && rename)
            flags |= Qt::ItemIsEditable;
        return flags;
    }
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (role != Qt::EditRole || index.column() != Name || index.row() >= m_files.size()
            || !rename)
            return false;
        const QString name = value.toString();
        // An unchanged name does not touch the disk.
        if (name == m_files[index.row()].name)
            return false;
        // A failure text from the callback means the file kept its name, so the row keeps it too
        // and the edit is refused.
        if (rename(index.row(), name))
            return false;
        // The new name shows at once; the later listing started by the rename callback then
        // replaces the row.
        m_files[index.row()].name = name;
        Q_EMIT dataChanged(index, index);
        return true;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        switch (section) {
        case Name:
            return FileList::tr("Nazwa");
        case Size:
            return FileList::tr("Rozmiar");
        case Modified:
            return FileList::tr("Zmodyfikowany");
        }
        return {};
    }

private:
    QList<FileEntry> m_files;
    // These are mutable because the const data() fills them on first display.
    mutable QList<QString> m_sizeTexts;   // by row; null until first shown
    mutable QList<QString> m_dateTexts;
    QIcon m_fileIcon;
    const QHash<QString, QIcon> *m_icons = nullptr;
};

namespace {

// Thumbnails are background work: their threads run at nice 10 (Linux counts niceness per
// thread), so the GUI thread wins the processor whenever it wakes, yet a busy machine does not
// starve them as the idle scheduling class would.
void lowerThreadPriority()
{
    // thread_local makes setpriority run once per pool thread, on that thread's first task; if it
    // fails, the thread keeps its priority and nothing is reported.
    thread_local const bool lowered = ::setpriority(PRIO_PROCESS, ::gettid(), 10) == 0;
    Q_UNUSED(lowered);
}

// A listing of a changed folder waits this long for the burst of changes to end.
constexpr int kChangeDelayMs = 100;
// Scrolling, resizing or a relisting must pause this many milliseconds before thumbnails are asked
// for.
constexpr int kThumbnailDelayMs = 50;
// Width in pixels of the name column when the list is first shown.
constexpr int kNameColumnWidth = 160;

} // namespace

// m_liveGeneration is shared by pointer with the thumbnail tasks, so a task can see that it is
// stale without touching the widget.
FileList::FileList(QWidget *parent)
    : QTreeView(parent)
    , m_model(new FileListModel(this, style()->standardIcon(QStyle::SP_FileIcon)))
    , m_watcher(new QFileSystemWatcher(this))
    , m_liveGeneration(std::make_shared<std::atomic<quint64>>(0))
{
    m_model->setIcons(&m_icons);
    // On success the change timer is restarted, so the folder is listed again even if the
    // watcher's notice comes later or merges with others.
    m_model->rename = [this](int row, const QString &name) {
        const QString path = pathOf(row);
        std::optional<QString> failure = renameFile(path, name);
        if (failure)
            Q_EMIT renameFailed(path, *failure);
        else
            m_changeDelay.start();
        return failure;
    };
    setModel(m_model);
    setItemDelegate(new FileListDelegate(this));
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSortingEnabled(false); // the rows come sorted by name
    // Editing starts only through the edit() call in startRename.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // Columns of their own widths, scrolled sideways in a narrow panel, so that the names stay
    // readable beside thumbnails.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(QHeaderView::Interactive);
    header()->resizeSection(FileListModel::Name, kNameColumnWidth);
    // A single listing thread runs listings in the order they were asked for; the generation check
    // in applyListing discards all but the newest.
    m_listingPool.setMaxThreadCount(1);
    m_thumbnailPool.setMaxThreadCount(std::max(1, QThread::idealThreadCount()));


    m_changeDelay.setSingleShot(true);
    m_changeDelay.setInterval(kChangeDelayMs);
    connect(&m_changeDelay, &QTimer::timeout, this, &FileList::startListing);
    // Each notice restarts the single-shot timer, so a burst of changes leads to one listing, 100
    // ms after the last change.
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this,
            [this] { m_changeDelay.start(); });
    m_thumbnailDelay.setSingleShot(true);
    m_thumbnailDelay.setInterval(kThumbnailDelayMs);
    connect(&m_thumbnailDelay, &QTimer::timeout, this, &FileList::requestThumbnails);

    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &FileList::onSelectionChanged);
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            Q_EMIT itemActivated(pathOf(index.row()));
    });
}

// Storing 0 makes any thumbnail task that still starts return at once. Clearing removes tasks not
// yet started, and waiting lets running tasks end before the members they capture are destroyed.
FileList::~FileList()
{
    m_liveGeneration->store(0);
    m_listingPool.clear();
    m_thumbnailPool.clear();
    m_listingPool.waitForDone();
    m_thumbnailPool.waitForDone();
}

void FileList::setFolderTree(FolderTree *tree)
{
    m_tree = tree;
    connect(tree, &FolderTree::selectionChanged, this, &FileList::setFolder);
    if (!tree->selection().isEmpty())
        setFolder(tree->selection());
}

void FileList::setFolder(const QString &folder)
{
    // Selecting the same folder again does not reread it; refresh() is the way to do that.
    if (folder == m_folder)
        return;
    if (!m_watcher->directories().isEmpty())
        m_watcher->removePaths(m_watcher->directories());
    m_folder = folder;
    // All thumbnail state is keyed by file name alone, so it must be cleared before another
    // folder's names can collide with it.
    m_thumbnails.clear();
    m_icons.clear();
    m_pendingThumbnails.clear();
    // The old folder's rows disappear at once instead of staying on screen while the new folder is
    // read.
    m_model->setFiles({});
    m_rowOfName.clear();
    if (!folder.isEmpty())
        m_watcher->addPath(folder);
    startListing();
}

void FileList::setMask(const QString &mask)
{
    if (mask == m_mask)
        return;
    m_mask = mask;
    startListing();
}

void FileList::refresh()
{
    startListing();
}

// Each call bumps the generation even for an empty folder, so a listing already in flight is
// discarded when it arrives. Thumbnail tasks not yet started are removed, and running ones are
// later dropped by their generation.
void FileList::startListing()
{
    m_changeDelay.stop();
    const quint64 generation = ++m_generation;
    m_liveGeneration->store(generation);
    m_thumbnailPool.clear();
    m_pendingThumbnails.clear();
    if (m_folder.isEmpty())
        return;
    const QString folder = m_folder;
    // The mask is parsed once here and copied into the task, which reads nothing of the widget.
    const FileMask mask(m_mask);
    m_listingPool.start([this, generation, folder, mask] {
        ListingResult result = listFolder(folder, mask);
        QMetaObject::invokeMethod(
            this, [this, generation, result] { applyListing(generation, result); },
            Qt::QueuedConnection);
    });
}

// Only the newest listing is applied. For example, if folder A is listed as generation 5 and
// folder B then as 6, A's result arrives with 5 and is ignored.
void FileList::applyListing(quint64 generation, const ListingResult &result)
{
    if (generation != m_generation)
        return;
    if (const auto *error = std::get_if<ListingError>(&result)) {
        // A vanished folder moves the view to its nearest existing parent. With a tree attached,
        // the tree's selectionChanged signal then calls setFolder, so the tree and the list stay
        // in step.
        if (error->code == ListingErrorCode::Missing) {
            const QString parent = nearestExistingFolder(m_folder);
            if (m_tree)
                m_tree->setSelection(parent);
            else
                setFolder(parent);
            return;
        }
        m_model->setFiles({});
        m_rowOfName.clear();
        Q_EMIT statusMessage(tr("Nie mogę odczytać foldera ") + m_folder + u'.');
        Q_EMIT listed();
        return;
    }
    // The folder was read again: the selected file stays selected without a new state change.
    const QString selectedName = selectedPath().isEmpty() ? QString()
                                                          : selectionModel()->currentIndex()
                                                                .siblingAtColumn(0)
                                                                .data()
                                                                .toString();
    // The model reset loses the scroll position; it is put back once the rows are in.
    const int scroll = verticalScrollBar()->value();
    const auto &listing = std::get<FolderListing>(result);
    {
        const QSignalBlocker blocker(selectionModel());
        m_model->setFiles(listing.files);
        m_rowOfName.clear();
        m_rowOfName.reserve(listing.files.size());
        // Maps each name to its row so applyThumbnail can repaint one row without a search.
        for (int row = 0; row < listing.files.size(); ++row)
            m_rowOfName.insert(listing.files[row].name, row);
        if (!selectedName.isEmpty()) {
            const auto &files = m_model->files();
            for (int row = 0; row < files.size(); ++row) {
                if (files[row].name == selectedName) {
                    const QModelIndex index = m_model->index(row, 0);
                    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect
                                                                 | QItemSelectionModel::Rows);
                    break;
                }
            }
        }
    }
    verticalScrollBar()->setValue(scroll);
    viewport()->update();
    // A file that changed keeps no stale thumbnail.
    for (const FileEntry &file : listing.files) {
        const auto found = m_thumbnails.find(file.name);
        if (found != m_thumbnails.end() && *found != file.modified) {
            m_thumbnails.erase(found);
            m_icons.remove(file.name);
        }
    }
    // Newly listed rows, or rows whose thumbnail was just dropped, get thumbnails after the short
    // delay.
    if (m_thumbnailer)
        m_thumbnailDelay.start();
    Q_EMIT listed();
}

QString FileList::pathOf(int row) const
{
    const auto &files = m_model->files();
    if (row < 0 || row >= files.size())
        return {};
    // A folder that already ends in a slash, such as "/", yields "/name" rather than "//name".
    if (m_folder.endsWith(u'/'))
        return m_folder + files[row].name;
    return m_folder + u'/' + files[row].name;
}

QString FileList::selectedPath() const
{
    const QModelIndex current = selectionModel()->currentIndex();
    // The current row is preferred when it is selected; otherwise the first entry the selection
    // model returns is used, which is not necessarily the top row.
    if (current.isValid() && selectionModel()->isRowSelected(current.row()))
        return pathOf(current.row());
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? QString() : pathOf(rows.first().row());
}

bool FileList::selectFile(const QString &name)
{
    const auto &files = m_model->files();
    for (int row = 0; row < files.size(); ++row) {
        if (files[row].name == name) {
            // setCurrentIndex also selects the row, following the view's selection mode.
            setCurrentIndex(m_model->index(row, 0));
            return true;
        }
    }
    return false;
}

void FileList::setMultiSelection(bool on)
{
    setSelectionMode(on ? QAbstractItemView::ExtendedSelection
                        : QAbstractItemView::SingleSelection);
}

QStringList FileList::selectedPaths() const
{
    QList<int> rows;
    for (const QModelIndex &index : selectionModel()->selectedRows())
        rows.append(index.row());
    // selectedRows comes in selection order; sorting the rows gives list order.
    std::sort(rows.begin(), rows.end());
    QStringList paths;
    for (int row : rows)
        paths.append(pathOf(row));
    return paths;
}

int FileList::selectedCount() const
{
    return int(selectionModel()->selectedRows().size());
}

bool FileList::startRename()
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    if (rows.isEmpty())
        return false;
    // The lowest selected row is taken, whatever order the rows were selected in.
    int first = rows.first().row();
    for (const QModelIndex &index : rows)
        first = std::min(first, index.row());
    const QModelIndex index = m_model->index(first, FileListModel::Name);
    setCurrentIndex(index);
    edit(index);
    // The result is false when the view opened no editor, for instance when the name is not
    // editable.
    return state() == QAbstractItemView::EditingState;
}

QStringList FileList::fileNames() const
{
    QStringList names;
    for (const FileEntry &file : m_model->files())
        names.append(file.name);
    return names;
}

void FileList::onSelectionChanged(const QItemSelection &selected,
                                  const QItemSelection &deselected)
{
    // With whole-row selection each row reports one index per column; only column 0 emits, so each
    // row is reported once.
    for (const QModelIndex &index : deselected.indexes()) {
        if (index.column() == 0)
            Q_EMIT itemStateChanged(pathOf(index.row()), false);
    }
    for (const QModelIndex &index : selected.indexes()) {
        if (index.column() == 0)
            Q_EMIT itemStateChanged(pathOf(index.row()), true);
    }
}

void FileList::keyPressEvent(QKeyEvent *event)
{
    // Enter on the current row activates it like a double-click; all other keys keep the tree
    // view's handling.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && currentIndex().isValid()) {
        Q_EMIT itemActivated(pathOf(currentIndex().row()));
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}

void FileList::setThumbnailer(Thumbnailer thumbnailer, QSize box)
{
    m_thumbnailer = std::move(thumbnailer);
    m_thumbnailBox = box;
    // The icon size becomes the thumbnail box, so the rows grow to fit the thumbnails.
    setIconSize(box);
    m_thumbnailDelay.start();
}

void FileList::scrollContentsBy(int dx, int dy)
{
    QTreeView::scrollContentsBy(dx, dy);
    // Each scroll step restarts the timer, so thumbnails are asked for only once scrolling pauses
    // for 50 ms.
    if (m_thumbnailer)
        m_thumbnailDelay.start();
}

void FileList::resizeEvent(QResizeEvent *event)
{
    QTreeView::resizeEvent(event);
    if (m_thumbnailer)
        m_thumbnailDelay.start();
}

// Rows change height when the first icons arrive, so the rows in view may change too.
void FileList::updateGeometries()
{
    QTreeView::updateGeometries();
    // The timer is started only when it is idle, so frequent geometry updates do not keep pushing
    // a pending request back.
    if (m_thumbnailer && !m_thumbnailDelay.isActive())
        m_thumbnailDelay.start();
}

// Asks for the thumbnails of the rows in view that have none yet. A task that starts after the
// folder changed does nothing; one that finishes late is dropped by its generation.
void FileList::requestThumbnails()
{
    const auto &files = m_model->files();
    if (!m_thumbnailer || files.isEmpty())
        return;
    // The row under the top pixel of the viewport; there is none when the list is empty.
    const QModelIndex top = indexAt(QPoint(0, 0));
    if (!top.isValid())
        return;
    const QModelIndex bottom = indexAt(QPoint(0, viewport()->height() - 1));
    // When the rows end above the bottom of the viewport, indexAt finds nothing there and the last
    // row closes the range.
    const int last = bottom.isValid() ? bottom.row() : int(files.size()) - 1;
    const quint64 generation = m_generation;
    for (int row = top.row(); row <= last; ++row) {
        const FileEntry &file = files[row];
        const auto found = m_thumbnails.constFind(file.name);
        // A row is skipped if its thumbnail was made for the same modification time or is already
        // being made.
        if ((found != m_thumbnails.constEnd() && *found == file.modified)
            || m_pendingThumbnails.contains(file.name))
            continue;
        m_pendingThumbnails.insert(file.name);
        const QString path = pathOf(row);
        const QString name = file.name;
        const QDateTime modified = file.modified;
        // The task works only on copies; copying the thumbnailer means a later setThumbnailer does
        // not change tasks already queued.
        m_thumbnailPool.start([this, generation, path, name, modified,
                               live = m_liveGeneration, make = m_thumbnailer,
                               box = m_thumbnailBox] {
            // A task can still start after the folder changed if it left the queue before
            // startListing cleared it; such a task makes nothing.
            if (live->load() != generation)
                return;
            lowerThreadPriority();
            const QImage image = make(path, box);
            QMetaObject::invokeMethod(
                this,
                [this, generation, name, modified, image] {
                    applyThumbnail(generation, name, modified, image);
                },
                Qt::QueuedConnection);
        });
    }
}

void FileList::applyThumbnail(quint64 generation, const QString &name, const QDateTime &modified,
                              const QImage &image)
{
    // A thumbnail from an older listing is dropped, even if the file name exists again.
    if (generation != m_generation)
        return;
    m_pendingThumbnails.remove(name);
    // The modification time is recorded even for a null image, so a file without a thumbnail is
    // not asked for again until it changes.
    m_thumbnails.insert(name, modified);
    if (image.isNull())
        m_icons.remove(name);
    else
        m_icons.insert(name, QIcon(QPixmap::fromImage(image)));
    const auto row = m_rowOfName.constFind(name);
    // The name may be missing if the file left the listing while its thumbnail was being made;
    // then no row is repainted.
    if (row != m_rowOfName.constEnd())
        m_model->iconChanged(*row);
    // The view may have changed while these were made (rows grow with their first icons): look
    // again once, which asks for nothing when every row in view has its thumbnail.
    if (m_pendingThumbnails.isEmpty())
        m_thumbnailDelay.start();
}

} // namespace ShellControls
