#pragma once

#include "platform/settingsfile.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

namespace Platform {

// Reads a stored integer the way the registry-backed store of the original platform did:
// decimal text with an optional sign; text longer than two characters beginning with 0x or 0X
// is hexadecimal (32 bits, so 0x80000005 reads as a negative number); anything else, including
// an out-of-range decimal, yields std::nullopt.
std::optional<int> parseStoredInteger(QStringView text);

// One settings root (for example "Tagora") kept as an INI file in the user's config dir:
// "$XDG_CONFIG_HOME/Zorvik's products/<root>.ini". Sections stand for registry subkeys (nested
// ones as "Okna\Szablony"), every value is text. Section and value names compare without
// regard to case and keep the case in which they were first written; values keep the order in
// which they were first written; any character may appear in a name or a value (the file
// escapes what its syntax needs).
//
// Every write takes a lock file, re-reads the file if another process changed it, applies the
// one change and replaces the file atomically, so two processes writing the same root never
// lose each other's values or leave a torn file. Reads re-read the file when it changed on disk.
// A file that is there but cannot be read whole (not a regular file, over MaxSettingsFileBytes,
// an open or read error) reads as empty, and every write fails and leaves it as it is.
class SettingsStore
{
public:
    // Opens the root of that name in the user's config dir.
    explicit SettingsStore(const QString &rootName);
    // Opens a store kept in exactly this file (tests, tools).
    static SettingsStore atPath(const QString &filePath);

    QString filePath() const { return m_path; }

    QString readText(const QString &section, const QString &name,
                     const QString &defaultValue = QString()) const;
    int readInteger(const QString &section, const QString &name, int defaultValue) const;
    bool readBool(const QString &section, const QString &name, bool defaultValue) const;
    bool valueExists(const QString &section, const QString &name) const;
    bool sectionExists(const QString &section) const;

    // Each write returns false when the file could not be written; the store is then unchanged.
    bool writeText(const QString &section, const QString &name, const QString &value);
    // Writes several values of one section as one change (one lock, one file replacement).
    bool writeTexts(const QString &section, const QList<std::pair<QString, QString>> &values);
    bool writeInteger(const QString &section, const QString &name, int value);
    bool writeBool(const QString &section, const QString &name, bool value);
    bool deleteValue(const QString &section, const QString &name);
    // Removes the section, its values and every nested section below it.
    bool eraseSection(const QString &section);
    // Gives the section from, and every nested section below it, the name to (in to's letter
    // case), replacing whatever was stored under to, in one change. Nothing stored under from
    // is no change; to below from is refused.
    bool moveSection(const QString &from, const QString &to);

    // Value names of a section in stored order.
    QStringList valueNames(const QString &section) const;
    // name=value pairs of a section in stored order.
    QList<std::pair<QString, QString>> valuePairs(const QString &section) const;
    // Names of the subkeys directly below a key ("" = the root), in stored order, without
    // the parent's prefix: subkeys("Okna") of "Okna\Szablony" and "Okna\Date" is
    // {"Szablony", "Date"}.
    QStringList subkeys(const QString &key) const;

private:
    struct Section
    {
        QString name;
        QList<std::pair<QString, QString>> values;
    };
    using FileStamp = SettingsFileStamp;

    SettingsStore() = default;
    // Re-reads the file when its stamp changed on disk. With checkContent (writers, under the
    // lock) the file is read whatever its stamp says and compared with the bytes last seen: a
    // stamp can repeat (freed inode numbers are reused, mtime ticks coarsely), and writing from
    // a stale copy would drop another process's change. Parsing happens only for new bytes.
    // False when a file is there but cannot be read whole (see readSettingsFile); the store
    // then reads as empty. No file at all is an empty store, and true.
    bool refresh(bool checkContent = false) const;
    void parse(const QByteArray &content) const;
    bool modify(const std::function<bool(QList<Section> &)> &change);

    QString m_path;
    mutable QList<Section> m_sections;
    mutable FileStamp m_stamp;
    mutable QByteArray m_content; // the file's bytes that m_sections holds
};

} // namespace Platform
