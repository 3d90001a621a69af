/*
 * Maps MainSettings and the viewer list to named values in three sections of a
 * Platform::SettingsStore, and back again. read starts from the struct's defaults and passes each
 * one as the fallback of its read, so only stored values change the result. write sends every
 * field back and reports whether all the writes succeeded. The viewer helpers treat section
 * "Viewers" as one whole list of name and path pairs, which is replaced on each write.
 */
#include "mainsettings.h"

#include "platform/settingsstore.h"

namespace App {

namespace {
// Section and value names are the stored keys; renaming any of them loses the settings already
// written under the old name.
const QString kControls = QStringLiteral("Kontrolki");
const QString kUserBar = QStringLiteral("Pasek uzytkownika");
const QString kEditor = QStringLiteral("Edytor");
const QString kViewers = QStringLiteral("Viewers");

} // namespace

MainSettings MainSettings::read(const Platform::SettingsStore &store, bool bothEnginesAvailable)
{
    MainSettings s;
    s.wordWrap = store.readBool(kControls, QStringLiteral("Zawijanie"), s.wordWrap);
    s.toolbarArea = store.readBool(kControls, QStringLiteral("Pasek przyc"), s.toolbarArea);
    s.filePanel = store.readBool(kControls, QStringLiteral("Panel plikow"), s.filePanel);
    s.statusBar = store.readBool(kControls, QStringLiteral("Status"), s.statusBar);
    s.splitter1 = store.readInteger(kControls, QStringLiteral("Splitter1"), s.splitter1);
    s.splitter2 = store.readInteger(kControls, QStringLiteral("Splitter2"), s.splitter2);
    s.splitter3 = store.readInteger(kControls, QStringLiteral("Splitter3"), s.splitter3);
    s.fileFilter = store.readInteger(kControls, QStringLiteral("Pliki"), s.fileFilter);
    s.defaultTemplate = store.readText(kControls, QStringLiteral("DefTemplate"));
    // Skipped unless both engines are available, in which case previewMsie keeps its default of
    // true.
    if (bothEnginesAvailable)
        s.previewMsie = store.readBool(kControls, QStringLiteral("PodglądMSIE"), s.previewMsie);
    // Keys "1" to "6" fill userButtonNames[0] to [5]; for example, i = 0 reads key "1".
    for (int i = 0; i < 6; ++i)
        s.userButtonNames[i] = store.readText(kUserBar, QString::number(i + 1));
    s.editorColor = store.readInteger(kEditor, QStringLiteral("Kolor"), s.editorColor);
    s.fontColor = store.readInteger(kEditor, QStringLiteral("Font.Kolor"), s.fontColor);
    s.fontFace = store.readText(kEditor, QStringLiteral("Font.Face"), s.fontFace);
    s.fontSize = store.readInteger(kEditor, QStringLiteral("Font.Size"), s.fontSize);
    s.fontCharset = store.readInteger(kEditor, QStringLiteral("Font.Charset"), s.fontCharset);
    return s;
}

bool MainSettings::write(Platform::SettingsStore &store) const
{
    // Each write is combined with & rather than &&, so a failed write does not stop the later
    // ones, and ok ends false if any of them failed.
    bool ok = true;
    ok &= store.writeInteger(kControls, QStringLiteral("Pliki"), fileFilter);
    ok &= store.writeBool(kControls, QStringLiteral("Zawijanie"), wordWrap);
    ok &= store.writeBool(kControls, QStringLiteral("Pasek przyc"), toolbarArea);
    ok &= store.writeBool(kControls, QStringLiteral("Panel plikow"), filePanel);
    ok &= store.writeBool(kControls, QStringLiteral("Status"), statusBar);
    ok &= store.writeInteger(kControls, QStringLiteral("Splitter1"), splitter1);
    ok &= store.writeInteger(kControls, QStringLiteral("Splitter2"), splitter2);
    ok &= store.writeInteger(kControls, QStringLiteral("Splitter3"), splitter3);
    // Written on every call, even though read only takes it when both engines are available.
    ok &= store.writeBool(kControls, QStringLiteral("PodglądMSIE"), previewMsie);
    ok &= store.writeText(kControls, QStringLiteral("DefTemplate"), defaultTemplate);
    for (int i = 0; i < 6; ++i)
        ok &= store.writeText(kUserBar, QString::number(i + 1), userButtonNames[i]);
    ok &= store.writeInteger(kEditor, QStringLiteral("Kolor"), editorColor);
    ok &= store.writeInteger(kEditor, QStringLiteral("Font.Kolor"), fontColor);
    ok &= store.writeText(kEditor, QStringLiteral("Font.Face"), fontFace);
    ok &= store.writeInteger(kEditor, QStringLiteral("Font.Size"), fontSize);
    ok &= store.writeInteger(kEditor, QStringLiteral("Font.Charset"), fontCharset);
    return ok;
}

QList<Viewer> readViewers(const Platform::SettingsStore &store)
{
    return store.valuePairs(kViewers);
}

bool writeViewers(Platform::SettingsStore &store, const QList<Viewer> &viewers)
{
    // Erasing first drops viewers that are no longer in the list; the writes still run when the
    // erase fails, but the result is then false.
    bool ok = store.eraseSection(kViewers);
    for (const auto &[name, path] : viewers)
        ok &= store.writeText(kViewers, name, path);
    return ok;
}

} // namespace App
