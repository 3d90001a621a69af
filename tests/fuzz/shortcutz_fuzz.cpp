// The stored shortcuts on any settings file: every value of section "Shortcutz" either keeps
// the design-time key or reads as a code whose key converts back to the same code.
#include "fuzzsupport.h"
#include "setup/setupsections.h"
#include "setup/shortcutcodes.h"

#include "platform/settingsstore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzSupport::quietLogs();
    const QString path = FuzzSupport::writeScratchFile(QStringLiteral("Tagora.ini"),
                                                       FuzzSupport::bytesOf(data, size));
    const Platform::SettingsStore store = Platform::SettingsStore::atPath(path);
    const QStringList names = store.valueNames(Setup::ShortcutsSection.toString())
                              + QStringList{QStringLiteral("PlikiNowy1")};
    for (const QString &name : names) {
        const std::optional<int> code = Setup::readShortcut(store, name);
        if (!code)
            continue;
        FUZZ_CHECK(*code != Setup::ShortcutNotStored);
        const std::optional<QKeyCombination> key = Setup::keyFromShortcutCode(*code);
        FUZZ_CHECK(key.has_value());
        FUZZ_CHECK(Setup::shortcutCodeFromKey(*key) == code);
    }
    return 0;
}
