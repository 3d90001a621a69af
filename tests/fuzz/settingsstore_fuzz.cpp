// The settings store's INI file on any bytes: the reads agree with one another, and a write
// writes back every section and value exactly as read (the escaping round-trips).
#include "fuzzsupport.h"

#include "platform/settingsstore.h"

#include <QList>

#include <utility>

namespace {

using Values = QList<std::pair<QString, QString>>;
using Snapshot = QList<std::pair<QString, Values>>;

// Every key reachable from key through subkeys(), with its values, in stored order. An empty
// top-level name cannot be addressed (it would be the root again), so it is not followed.
void collect(const Platform::SettingsStore &store, const QString &key, Snapshot &out)
{
    out.append({key, store.valuePairs(key)});
    for (const QString &child : store.subkeys(key)) {
        if (key.isEmpty() && child.isEmpty())
            continue;
        collect(store, key.isEmpty() ? child : key + u'\\' + child, out);
    }
}

Snapshot snapshot(const Platform::SettingsStore &store)
{
    Snapshot out;
    collect(store, QString(), out);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzSupport::quietLogs();
    const QString path = FuzzSupport::writeScratchFile(QStringLiteral("Settings.ini"),
                                                       FuzzSupport::bytesOf(data, size));
    Platform::SettingsStore store = Platform::SettingsStore::atPath(path);
    const Snapshot before = snapshot(store);

    for (const auto &[section, values] : before) {
        QStringList names;
        for (const auto &[name, value] : values) {
            FUZZ_CHECK(!names.contains(name, Qt::CaseInsensitive));
            names.append(name);
            FUZZ_CHECK(store.valueExists(section, name));
            FUZZ_CHECK(store.readText(section, name) == value);
            const std::optional<int> number = Platform::parseStoredInteger(value);
            FUZZ_CHECK(store.readInteger(section, name, -7) == number.value_or(-7));
            if (number)
                FUZZ_CHECK(Platform::parseStoredInteger(QString::number(*number)) == number);
        }
        FUZZ_CHECK(store.valueNames(section) == names);
        if (!values.isEmpty())
            FUZZ_CHECK(store.sectionExists(section));
    }

    // A section of our own, written and erased again: the file is then written from what was
    // read, and reading it back must give exactly that.
    QString marker = QStringLiteral("FuzzMarker");
    while (store.sectionExists(marker))
        marker += u'_';
    FUZZ_CHECK(store.writeText(marker, QStringLiteral("v"), QStringLiteral("1")));
    FUZZ_CHECK(store.readText(marker, QStringLiteral("v")) == QStringLiteral("1"));
    FUZZ_CHECK(store.eraseSection(marker));
    FUZZ_CHECK(!store.sectionExists(marker));
    FUZZ_CHECK(snapshot(store) == before);
    FUZZ_CHECK(snapshot(Platform::SettingsStore::atPath(path)) == before);
    return 0;
}
