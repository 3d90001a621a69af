#pragma once

#include "shellcontrols/folderlisting.h"

#include <QHash>
#include <QIcon>
#include <QImage>
#include <QPointer>
#include <QSet>
#include <QThreadPool>
#include <QTimer>
#include <QTreeView>

#include <atomic>
#include <functional>
#include <memory>

class QFileSystemWatcher;

namespace ShellControls {

class FileListModel;
class FolderTree;

// The file list of the shell controls: the regular files of one folder that a mask lets
// through, sorted by name, in report view (name, size, date). Folders are read on a worker
// thread and re-read when the folder changes, so the GUI thread never waits on a disk. Tied to
// a FolderTree it shows the tree's selected folder. Optionally it shows thumbnails as the icons
// of its rows, made in the background only for the rows in view.
class FileList : public QTreeView
{
    Q_OBJECT
public:
    // Makes a thumbnail that fits box; a null image when the file has none.
    using Thumbnailer = std::function<QImage(const QString &path, QSize box)>;

    explicit FileList(QWidget *parent = nullptr);
    ~FileList() override;

    // Follows the tree's selection; a removed folder makes the tree select its nearest parent.
    void setFolderTree(FolderTree *tree);

    QString folder() const { return m_folder; }
    void setFolder(const QString &folder);
    QString mask() const { return m_mask; }
    void setMask(const QString &mask);
    // Reads the folder again.
    void refresh();

    // Full path of the selected item (the current one when several are selected); empty when
    // nothing is selected.
    QString selectedPath() const;
    // Selects the item of that file name; false when the list has none.
    bool selectFile(const QString &name);
    // File names in list order.
    QStringList fileNames() const;

    // Several items selectable (with Ctrl and Shift) instead of one.
    void setMultiSelection(bool on);
    // Full paths of the selected items in list order.
    QStringList selectedPaths() const;
    int selectedCount() const;
    // Starts the in-place rename of the first selected item; committing the edit renames the
    // file (a failure is reported through renameFailed and the name stays). False when nothing
    // is selected.
    bool startRename();

    void setThumbnailer(Thumbnailer thumbnailer, QSize box);
    // Thumbnails made since the folder was shown (tests).
    int thumbnailCount() const { return int(m_thumbnails.size()); }

Q_SIGNALS:
    // An item's selection state changed.
    void itemStateChanged(const QString &path, bool selected);
    // An item was double-clicked, or Enter was pressed on the current one.
    void itemActivated(const QString &path);
    // A text for the owner's status bar ("Nie mogę odczytać foldera …").
    void statusMessage(const QString &text);
    // A listing of the folder was put into the list (or found unreadable).
    void listed();
    // An in-place rename could not rename the file: the system's reason.
    void renameFailed(const QString &path, const QString &reason);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent *event) override;
    void updateGeometries() override;

private:
    using ListingResult = std::variant<FolderListing, ListingError>;

    void startListing();
    void applyListing(quint64 generation, const ListingResult &result);
    void onSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected);
    void requestThumbnails();
    void applyThumbnail(quint64 generation, const QString &name, const QDateTime &modified,
                        const QImage &image);
    QString pathOf(int row) const;

    FileListModel *m_model = nullptr;
    QFileSystemWatcher *m_watcher = nullptr;
    QPointer<FolderTree> m_tree;
    QString m_folder;
    QString m_mask = QStringLiteral("*");
    quint64 m_generation = 0;
    QTimer m_changeDelay;     // gathers a burst of folder changes into one listing
    QTimer m_thumbnailDelay;  // waits for scrolling to pause before asking for thumbnails
    Thumbnailer m_thumbnailer;
    QSize m_thumbnailBox;
    // By file name, for the shown folder only: the modification time each thumbnail was made
    // for, and the icons the model shows.
    QHash<QString, QDateTime> m_thumbnails;
    QHash<QString, QIcon> m_icons;
    QSet<QString> m_pendingThumbnails;
    QHash<QString, int> m_rowOfName; // the shown listing's rows
    std::shared_ptr<std::atomic<quint64>> m_liveGeneration;
    // Last members: destroyed first, so no task is running when the rest goes.
    QThreadPool m_thumbnailPool;
    QThreadPool m_listingPool;
};

} // namespace ShellControls
