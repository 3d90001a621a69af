#pragma once

#include <QList>
#include <QString>

namespace Platform {
class SettingsStore;
}

// The snippets ("wstawki"): pairs of texts put before and after the selection, kept in folders
// under the settings key "Wstawki", one section per snippet: "Wstawki\<folder>\<snippet>" with
// the values Beg, End, Idx (the kind, 1 when missing) and Skrypt (a script snippet's text).
// A folder exists in the store only through its snippets.
namespace Snippets {

enum SnippetKind : int {
    TextSnippet = 1,   // inserted as Beg + selection + End
    ScriptSnippet = 2, // kept, never run; inserts nothing
};

struct SnippetEntry
{
    QString name;
    int kind = TextSnippet;
};

struct SnippetFolder
{
    QString name;
    QList<SnippetEntry> snippets;
};

struct SnippetContent
{
    QString beg;
    QString end;
    int kind = TextSnippet;
    QString script;

    friend bool operator==(const SnippetContent &, const SnippetContent &) = default;
};

// Why a text cannot name a folder or a snippet: a section name cannot be empty, and a "\" would
// make the snippet a nested key of another.
enum class NameFault { None, Empty, Backslash };
NameFault nameFault(const QString &name);
// The message telling the user why; empty for NameFault::None.
QString nameFaultText(NameFault fault);

// Folder and snippet order: letter case ignored, as the registry listed its keys.
bool nameLess(const QString &a, const QString &b);

// The snippets in a settings store. Every change is one write of the store, which replaces its
// file atomically, so a failed change leaves the stored snippets as they were.
class SnippetStore
{
public:
    explicit SnippetStore(Platform::SettingsStore &settings);

    // Folders and their snippets, each level in nameLess order.
    QList<SnippetFolder> load() const;
    // Missing values read as empty texts and kind 1.
    SnippetContent read(const QString &folder, const QString &name) const;

    // Stores a snippet under name. oldName is the name it was stored under (empty for a new
    // snippet): the content is written there first and the entry is then renamed, so a failure
    // at either step leaves the snippet stored (under its old name at worst). A snippet stored
    // under name before (letter case ignored) is replaced.
    bool save(const QString &folder, const QString &oldName, const QString &name,
              const SnippetContent &content);
    // Renames a stored snippet, replacing one stored under newName; a snippet that is not
    // stored is no change.
    bool renameSnippet(const QString &folder, const QString &oldName, const QString &newName);
    // Renames a folder with all its snippets.
    bool renameFolder(const QString &oldName, const QString &newName);
    bool removeSnippet(const QString &folder, const QString &name);
    // Removes the folder with every snippet and section below it.
    bool removeFolder(const QString &folder);

private:
    Platform::SettingsStore &m_settings;
};

} // namespace Snippets
