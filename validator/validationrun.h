#pragma once

#include "platform/boundedfile.h"
#include "validator/tagdefinitions.h"
#include "validator/validatorengine.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <optional>

// Validation runs: one source (a file, or the editor's current document "[tagora]"), or every
// HTML file of a folder. A run produces the findings list as the validator shows it: the rows
// of one source in ascending position, sources ordered by their "W pliku" names.
namespace Validator {

// The pseudo-name of the editor's current document.
inline const QString EditorSourceName = QStringLiteral("[tagora]");

// Pattern of the folder run: every entry (of any kind) whose name matches it, letter case
// ignored, is validated.
inline const QString FolderPattern = QStringLiteral("*.*htm*");

// The text of the editor's current document, read anew for every run of "[tagora]". The
// automation client provides it; without one a "[tagora]" run reports the editor unavailable.
class EditorDocument
{
public:
    virtual ~EditorDocument() = default;
    struct Text
    {
        std::optional<QString> text; // the whole document, line breaks as CR LF
        QString error;               // why there is no text
    };
    virtual Text currentText() = 0;
};

// What a run tells while it works; always called on the thread that started the run, in the
// order of the sources.
class RunObserver
{
public:
    virtual ~RunObserver() = default;
    virtual void statusChanged(const QString &text) { Q_UNUSED(text); }
    // A file could not be read; the run goes on with the next source.
    virtual void sourceUnreadable(const QString &path) { Q_UNUSED(path); }
    // The editor's document could not be had; the run ends without findings.
    virtual void editorUnavailable(const QString &error) { Q_UNUSED(error); }
};

enum class SourceState : quint8 { Checked, Unreadable, EditorUnavailable };

struct SourceResult
{
    QString path; // as validated: a file's path, or "[tagora]"
    QString name; // the "W pliku" column: the file name without its folder, or "[tagora]"
    SourceState state = SourceState::Checked;
    QList<Finding> findings; // ascending position
    // Why an Unreadable file was not checked: it could not be read, is no regular file, is
    // larger than the page limit, or there was no memory to check it.
    std::optional<Platform::FileReadError> readError;
};

struct RunResult
{
    QList<SourceResult> sources; // in list order
    qsizetype fileCount = 0;     // folder run: the entries validated, readable or not
    QString status;              // the status text at the run's end

    qsizetype findingCount() const;
    bool allReadable() const;
};

// The compare rule of the findings list across sources: "W pliku" names, letter case ignored
// first. Rows of one source stay in ascending position.
bool sourceListOrderLess(const SourceResult &a, const SourceResult &b);

class ValidationRunner
{
public:
    ValidationRunner(TagDefinitions definitions, const KindSwitches &switches = AllKinds);

    void setObserver(RunObserver *observer) { m_observer = observer; }
    void setEditorDocument(EditorDocument *document) { m_editor = document; }
    // Fill Finding::line and Finding::column.
    void setLineColumns(bool on) { m_lineColumns = on; }
    // Threads a folder run may use; 1 validates one file after another. Default: the cores.
    void setMaxThreads(int threads) { m_maxThreads = threads; }
    void setSwitches(const KindSwitches &switches) { m_switches = switches; }
    // The most bytes a file may have; larger ones are reported unreadable. Tests set less.
    void setPageSizeLimit(qint64 bytes) { m_pageSizeLimit = bytes; }
    // Once *flag is set, a folder run validates no further file (it is looked at between
    // files); the caller drops what the cancelled run returns. Null: runs are never cancelled.
    void setCancelFlag(const std::atomic<bool> *flag) { m_cancel = flag; }

    // The findings of one source; tells the status "Sprawdzam poprawność pliku ...".
    SourceResult validateSource(const QString &source) const;
    // A one-source run: its status ends as "W pliku ... znalazłem ... błędów.".
    RunResult validateOne(const QString &source) const;
    // Every entry of folder that matches FolderPattern, in the order the file system lists
    // them (a separator is added to folder when missing); in parallel when there are many.
    // Entries that are no regular files (folders, FIFOs, sockets, devices) are reported
    // unreadable without being opened.
    RunResult validateFolder(const QString &folder) const;

    // Names of the entries of folder that a folder run validates, in listing order.
    static QStringList folderEntries(const QString &folder);

private:
    // A failure (no memory included) makes the file Unreadable instead of leaving as an
    // exception: a worker thread runs it.
    SourceResult validateFile(const QString &path) const;
    void tell(const QString &status) const;
    void reportState(const SourceResult &result) const;
    bool cancelled() const { return m_cancel && m_cancel->load(std::memory_order_relaxed); }

    TagDefinitions m_definitions;
    KindSwitches m_switches;
    RunObserver *m_observer = nullptr;
    EditorDocument *m_editor = nullptr;
    bool m_lineColumns = false;
    int m_maxThreads = 0; // 0: the number of cores
    qint64 m_pageSizeLimit = Platform::kPageSizeLimit;
    const std::atomic<bool> *m_cancel = nullptr;
};

} // namespace Validator
