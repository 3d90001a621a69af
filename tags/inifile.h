#pragma once

#include "platform/boundedfile.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// Reads an INI file with the rules of the Windows INI-file access that the tag definition file
// was written for (see inifile.cpp for the exact reading rules). The file is parsed once into an
// index; lookups are hash look-ups on case-folded names, cheap enough to be made at the moment
// of use, hundreds of thousands of times in one validator run.
//
// An edited file is noticed without restarting: a lookup checks the file's identity (inode,
// size, modification time) when at least checkIntervalMs() have passed since the last check
// (500 ms by default), and re-reads the file when the identity changed; reloadIfChanged() checks
// at once. A missing file reads as an empty INI (exists() is then false), and so does anything
// that is no regular file (never opened, so a FIFO cannot block) or is larger than the limit.
//
// Not thread-safe: the lookups update the index; use one object per thread.
namespace Tags {

class IniFile
{
public:
    static constexpr int DefaultCheckIntervalMs = 500;

    explicit IniFile(const QString &path = QString());

    QString path() const { return m_path; }
    // True when the file existed (as a readable regular file) at the last check.
    bool exists() const;

    // The value of key in section; defaultValue when either is missing or the key's line has
    // no "=". With maxLength >= 0 the result (the default too) keeps its first maxLength
    // characters, as a caller's buffer of maxLength + 1 characters would.
    QString readString(QStringView section, QStringView key,
                       const QString &defaultValue = QString(), qsizetype maxLength = -1) const;
    // The value of key in section, or std::nullopt when readString() would yield its default
    // (the section or the key is missing, or the key's line has no "="). Cut as readString().
    std::optional<QString> readValue(QStringView section, QStringView key,
                                     qsizetype maxLength = -1) const;
    // The value read as an integer the way GetPrivateProfileInt does: defaultValue when
    // readValue() has nothing or an empty text; otherwise blanks are skipped, an optional sign
    // is taken, then the decimal digits up to the first other character ("2a" is 2, "abc" and
    // "0x10" are 0). A number beyond 32 bits wraps as the Windows conversion does.
    int readInteger(QStringView section, QStringView key, int defaultValue) const;
    // True when the section has a line naming key (an empty value counts as present).
    bool keyExists(QStringView section, QStringView key) const;
    bool sectionExists(QStringView section) const;

    // Section names as written, in file order (a repeated section only once, where it first
    // appears).
    QStringList sections() const;
    // Key names of section as written, in file order (a repeated key only once).
    QStringList keys(QStringView section) const;

    // A section or key name as lookups compare it: blanks around it trimmed, letter case
    // folded. Names with the same key name the same section or key.
    static QString lookupKey(QStringView name);

    // Checks the file's identity now and re-reads it when it changed; true when it re-read.
    bool reloadIfChanged() const;

    int checkIntervalMs() const { return m_checkIntervalMs; }
    // 0 checks the file at every lookup.
    void setCheckIntervalMs(int milliseconds) { m_checkIntervalMs = milliseconds; }

    // The most bytes the file may have; a larger one reads as missing. Takes effect at the next
    // read of the file.
    void setSizeLimit(qint64 bytes)
    {
        m_sizeLimit = bytes;
        m_tooLargeStamp = FileStamp();
    }

private:
    struct Key
    {
        QString name;
        QString value;
        bool hasValue = false; // the line had an "="
    };
    struct Section
    {
        QString name;
        QList<Key> keys;
        QHash<QString, qsizetype> keyIndex; // folded name -> index in keys
    };
    struct FileStamp
    {
        qint64 inode = -1;
        qint64 size = -1;
        qint64 mtimeNs = -1;
        bool operator==(const FileStamp &) const = default;
    };

    void refreshIfDue() const;
    void load(const QByteArray &content) const;
    const Section *findSection(QStringView name) const;
    const Key *findKey(QStringView section, QStringView key) const;

    QString m_path;
    int m_checkIntervalMs = DefaultCheckIntervalMs;
    qint64 m_sizeLimit = Platform::kPageSizeLimit;
    mutable bool m_checked = false;
    mutable QElapsedTimer m_sinceCheck;
    mutable FileStamp m_stamp;         // of the file the index was read from; -1s when none
    mutable FileStamp m_tooLargeStamp; // of the last version refused as too large
    mutable QList<Section> m_sections;
    mutable QHash<QString, qsizetype> m_sectionIndex; // folded name -> index in m_sections
};

} // namespace Tags
