#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace Platform {

class SettingsStore;

// The program's setup options: one value per setup control whose name begins with "_",
// kept in settings section "Setup". The object exists from the first moment of start-up;
// the setup dialog edits it later, and every other part of the program reads an option here,
// never from a dialog's widget.
//
// Kinds and reading rules (as the setup dialog reads its controls):
//  - check boxes: boolean, default true;
//  - radio pairs (_KolAll/_KolDiff, _InISO/_InWin): each read with default true, first then
//    second; setting one checked unchecks its partner, so an empty store ends with the second
//    one of each pair chosen;
//  - texts (_OgExt, _ZnDoctype, _ZnLeft, _ZnCenter, _ZnRight, _PdText): an empty or missing
//    stored text keeps the built-in text; at most 255 characters are taken;
//  - the up-down _InTabs: integer, default 8.
class SetupOptions
{
public:
    enum class Kind { Check, Radio, Text, Number };

    SetupOptions();

    // All option names in the setup dialog's component order.
    static QStringList names();
    static Kind kind(const QString &name);
    // Built-in text of a text option (the control's design-time text).
    static QString builtInText(const QString &name);
    // The nine document type declarations offered for _ZnDoctype, in order.
    static QStringList doctypeChoices();

    // Reads every option from section "Setup" of the store.
    void load(const SettingsStore &store);
    // Writes every option to section "Setup"; false when the store could not be written.
    bool save(SettingsStore &store) const;

    bool isChecked(const QString &name) const;
    void setChecked(const QString &name, bool checked);
    QString text(const QString &name) const;
    void setText(const QString &name, const QString &text);
    int number(const QString &name) const;
    void setNumber(const QString &name, int value);

private:
    QHash<QString, QVariant> m_values;
};

} // namespace Platform
