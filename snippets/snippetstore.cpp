/*
 * Maps snippet folders and snippets onto sections of the settings store, and supplies the name
 * checks and the ordering that the UI applies before it writes. Each snippet is a section named by
 * joining the root, the folder and the snippet with backslashes. Each rename or removal is a
 * single store call (moveSection or eraseSection), and the call's bool is passed back unchanged.
 * save writes the content with writeTexts under the name the snippet is already stored under, then
 * moves the section when the name or its spelling changed.
 */
#include "snippetstore.h"

#include "platform/settingsstore.h"

#include <algorithm>

namespace Snippets {

namespace {

const QString kRoot = QStringLiteral("Wstawki");
const QString kBeg = QStringLiteral("Beg");
const QString kEnd = QStringLiteral("End");
const QString kIdx = QStringLiteral("Idx");
const QString kScript = QStringLiteral("Skrypt");

// Folder "Html" gives the key "Wstawki\Html", and its snippet "b" gives "Wstawki\Html\b".
QString folderKey(const QString &folder)
{
    return kRoot + u'\\' + folder;
}

QString snippetKey(const QString &folder, const QString &name)
{
    return folderKey(folder) + u'\\' + name;
}

// Takes the list by value and returns it sorted with nameLess, which keeps the store's listing
// order only for identical names.
QStringList sorted(QStringList names)
{
    std::stable_sort(names.begin(), names.end(), nameLess);
    return names;
}

} // namespace

NameFault nameFault(const QString &name)
{
    // Empty is checked first, so an empty name never reaches the backslash test.
    if (name.isEmpty())
        return NameFault::Empty;
    if (name.contains(u'\\'))
        return NameFault::Backslash;
    return NameFault::None;
}

QString nameFaultText(NameFault fault)
{
    switch (fault) {
    case NameFault::Empty:
        return QStringLiteral("Nazwa nie może być pusta.");
    case NameFault::Backslash:
        return QStringLiteral("Nazwa nie może zawierać znaku \\.");
    case NameFault::None:
        break;
    }
    // NameFault::None falls out of the switch to an empty text.
    return QString();
}

bool nameLess(const QString &a, const QString &b)
{
    // Case is folded first and the exact comparison only breaks ties, so the order is "abc",
    // "Abd", "abd" ('A' sorts before 'a'), a fixed order even for names that differ only in case.
    const int folded = a.compare(b, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : a < b;
}

SnippetStore::SnippetStore(Platform::SettingsStore &settings)
    : m_settings(settings)
{
}

QList<SnippetFolder> SnippetStore::load() const
{
    QList<SnippetFolder> folders;
    // Only the kind is read per snippet, as 1 when Idx is missing; the texts are left to read().
    for (const QString &folder : sorted(m_settings.subkeys(kRoot))) {
        SnippetFolder entry{folder, {}};
        for (const QString &name : sorted(m_settings.subkeys(folderKey(folder)))) {
            entry.snippets.append(
                {name, m_settings.readInteger(snippetKey(folder, name), kIdx, TextSnippet)});
        }
        folders.append(std::move(entry));
    }
    return folders;
}

SnippetContent SnippetStore::read(const QString &folder, const QString &name) const
{
    const QString key = snippetKey(folder, name);
    SnippetContent content;
    content.beg = m_settings.readText(key, kBeg);
    content.end = m_settings.readText(key, kEnd);
    content.kind = m_settings.readInteger(key, kIdx, TextSnippet);
    content.script = m_settings.readText(key, kScript);
    return content;
}

bool SnippetStore::save(const QString &folder, const QString &oldName, const QString &name,
                        const SnippetContent &content)
{
    // A new snippet (empty oldName) is written straight under name; an edited one is written over
    // its old section, so a failed write leaves the old section as the store had it.
    const QString writeName = oldName.isEmpty() ? name : oldName;
    const bool written = m_settings.writeTexts(
        snippetKey(folder, writeName), {{kBeg, content.beg},
                                        {kEnd, content.end},
                                        {kIdx, QString::number(content.kind)},
                                        {kScript, content.script}});
    if (!written)
        return false;
    // The entry keeps the letter case it was first stored in; the move gives it the name's own.
    const QStringList stored = m_settings.subkeys(folderKey(folder));
    // A case-sensitive look among the folder's stored subkeys: saving "Abc" where "abc" is stored
    // finds no exact match.
    const bool exact = std::any_of(stored.cbegin(), stored.cend(),
                                   [&](const QString &candidate) { return candidate == name; });
    // Only a save under an unchanged name whose spelling is already stored ends here; a rename or
    // a change of case goes on to the move, and a failed move leaves the content written under
    // writeName.
    if (writeName == name && exact)
        return true;
    return m_settings.moveSection(snippetKey(folder, writeName), snippetKey(folder, name));
}

bool SnippetStore::renameSnippet(const QString &folder, const QString &oldName,
                                 const QString &newName)
{
    // Only identical names skip the store; a rename that changes only letter case is still moved.
    if (oldName == newName)
        return true;
    return m_settings.moveSection(snippetKey(folder, oldName), snippetKey(folder, newName));
}

bool SnippetStore::renameFolder(const QString &oldName, const QString &newName)
{
    if (oldName == newName)
        return true;
    return m_settings.moveSection(folderKey(oldName), folderKey(newName));
}

bool SnippetStore::removeSnippet(const QString &folder, const QString &name)
{
    // The eraseSection result is returned as it is; the tree deletes its node only on true.
    return m_settings.eraseSection(snippetKey(folder, name));
}

bool SnippetStore::removeFolder(const QString &folder)
{
    // Erasing the folder's section takes every snippet section below it in the same call.
    return m_settings.eraseSection(folderKey(folder));
}

} // namespace Snippets
