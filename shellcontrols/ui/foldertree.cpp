#include "foldertree.h"

#include "shellcontrols/fileoperations.h"
#include "shellcontrols/folderlisting.h"

#include <QFileSystemModel>
#include <QFileInfo>
#include <QHeaderView>
#include <QTimer>

namespace ShellControls {

// The folders with renaming in place reported: the model's own rename fails silently.
class FolderModel : public QFileSystemModel
{
public:
    using QFileSystemModel::QFileSystemModel;
    std::function<void(const QString &path)> renameFailed;

    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (role != Qt::EditRole || !index.isValid() || value.toString() == fileName(index))
            return false;
        const QString path = filePath(index);
        const bool renamed = QFileSystemModel::setData(index, value, role);
        if (!renamed && renameFailed)
            renameFailed(path);
        return renamed;
    }
};

FolderTree::FolderTree(QWidget *parent) : QTreeView(parent), m_model(new FolderModel(this))
{
    m_model->setFilter(QDir::AllDirs | QDir::Dirs | QDir::NoDotAndDotDot);
    // Not read-only, so that a folder can be renamed in place; nothing edits without a call.
    m_model->setReadOnly(false);
    m_model->renameFailed = [this](const QString &path) { Q_EMIT renameFailed(path); };
    m_model->setRootPath(QStringLiteral("/"));
    setModel(m_model);
    for (int column = 1; column < m_model->columnCount(); ++column)
        hideColumn(column);
    header()->hide();
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (!m_relocating)
            noteCurrent();
    });
    connect(m_model, &QFileSystemModel::rowsAboutToBeRemoved, this,
            &FolderTree::rememberRemovedSelection);
    // The rows above a selected folder arrive from the model's thread after the selection was
    // made: keep the selection in view as they do.
    connect(m_model, &QFileSystemModel::directoryLoaded, this, [this] {
        if (currentIndex().isValid())
            scrollTo(currentIndex());
    });
}

void FolderTree::noteCurrent()
{
    const QModelIndex current = currentIndex();
    const QString folder = current.isValid() ? m_model->filePath(current) : QString();
    if (folder == m_selection)
        return;
    m_selection = folder;
    Q_EMIT selectionChanged(folder);
}

QString FolderTree::selection() const
{
    return m_selection;
}

bool FolderTree::setSelection(const QString &folder)
{
    const QString existing = nearestExistingFolder(folder);
    const QModelIndex index = m_model->index(existing);
    if (!index.isValid())
        return false;
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        expand(parent);
    setCurrentIndex(index);
    scrollTo(index);
    return true;
}

void FolderTree::refresh()
{
    const QString selected = m_selection;
    // A new root path makes the model read the folders again.
    m_model->setRootPath(QString());
    m_model->setRootPath(QStringLiteral("/"));
    if (!selected.isEmpty())
        setSelection(selected);
}

QString FolderTree::createSubfolder(const QString &parent)
{
    const QModelIndex parentIndex = m_model->index(parent);
    if (!parentIndex.isValid() || !QFileInfo(parent).isDir())
        return {};
    const QString name = freeName(parent, Tr::tr("Nowy folder"));
    if (name.isEmpty())
        return {};
    const QModelIndex index = m_model->mkdir(parentIndex, name);
    if (!index.isValid())
        return {};
    const QString made = m_model->filePath(index);
    setSelection(made);
    edit(index);
    return made;
}

// The model drops the row of a removed folder and the view would move the selection to a
// neighbour; the browser goes up to the nearest folder that still exists instead.
void FolderTree::rememberRemovedSelection(const QModelIndex &parent, int first, int last)
{
    const QModelIndex current = currentIndex();
    for (QModelIndex at = current; at.isValid(); at = at.parent()) {
        if (at.parent() == parent && at.row() >= first && at.row() <= last) {
            const QString removed = m_model->filePath(current);
            m_relocating = true;
            QTimer::singleShot(0, this, [this, removed] {
                m_relocating = false;
                setSelection(removed);
                noteCurrent();
            });
            return;
        }
    }
}

} // namespace ShellControls
