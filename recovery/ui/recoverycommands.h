#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTimer>

namespace Editor {
class Shell;
class TEditor;
}

namespace Recovery {

// Keeps a recovery file of every modified page: written after two seconds without a change and
// at least every thirty seconds while changes go on, off the window's thread, and removed when
// the page is saved or closed. At start it offers back what an editor that ended without
// closing its pages left behind.
class RecoveryCommands : public QObject
{
    Q_OBJECT
public:
    RecoveryCommands(Editor::Shell &shell, QObject *parent);
    ~RecoveryCommands() override;

    // Shows the left-over pages in the recovery dialog and restores the chosen ones, each in a
    // new modified page that keeps its file's name (the file on disk is not touched); the
    // left-over files are removed afterwards.
    void offerLeftOvers();

    // The folder of the recovery files; empty when there is none (then nothing is kept).
    QString folder() const { return m_folder; }
    // Writes the due recovery files now (tests; the timer does it otherwise).
    void writeDue();

Q_SIGNALS:
    // A recovery file was written (or failed: ok false), for tests and the status line.
    void written(const QString &file, bool ok);

private:
    struct PageState
    {
        qint32 documentId = 0;
        QElapsedTimer lastChange;     // valid while the page has changes not kept yet
        QElapsedTimer firstChange;
        bool writing = false;         // a write of this page is under way in a worker
        bool hasFile = false;
        QByteArray buffer;            // the last snapshot, its memory reused for the next
    };

    void watch(Editor::TEditor *page);
    void changed(Editor::TEditor *page);
    void unmodified(Editor::TEditor *page);
    void write(Editor::TEditor *page, PageState &state);
    void writeFinished(Editor::TEditor *page, const QString &file, bool ok);
    void removeFile(qint32 documentId);
    QString fileOf(qint32 documentId) const;

    Editor::Shell &m_shell;
    QString m_folder;
    QHash<Editor::TEditor *, PageState> m_pages;
    QTimer m_tick;   // runs while some page has changes not kept yet
};

} // namespace Recovery
