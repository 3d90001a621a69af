/*
 * Keeps the setup dialog's options in memory and moves them to and from the "Setup" section of a
 * SettingsStore. The kOptions table gives each option's name and kind, plus its built-in text or
 * radio partner; the constructor, names, load and save all walk it in table order. Values live in
 * m_values keyed by option name. Each getter and setter first looks the name up in the table and
 * does nothing, or returns an empty value, for an unknown name or a kind it does not serve. load
 * fills values through the setters, so their limits also apply to stored data, and save writes
 * every option as one change.
 */
#include "setupoptions.h"

#include "platform/settingsstore.h"

#include <algorithm>
#include <iterator>

namespace Platform {

namespace {

// Every option is read from and written to this one section.
QString setupSection()
{
    return QStringLiteral("Setup");
}

// The longest text a text option takes from the store (the edit controls' limit).
constexpr qsizetype kMaxTextLength = 255;

// Default, lowest and highest value of the one Number option, _InTabs; setNumber clamps to this
// range, so a stored 45 loads as 30.
constexpr int kTabsDefault = 8;
constexpr int kTabsMin = 0;
constexpr int kTabsMax = 30;

struct OptionDef
{
    const char16_t *name;
    // Decides what m_values holds for the option: a bool for Check and Radio, a QString for Text,
    // an int for Number.
    SetupOptions::Kind kind;
    // Built-in text of a text option; for a radio button, the name of its partner.
    const char16_t *extra = nullptr;
};

// doctypeChoices offers these in this order; entry 1 is the built-in text of _ZnDoctype.
const char16_t *const kDoctypes[] = {
    u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Strict//EN\">",
    u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">",
    u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Frameset//EN\">",
    u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2 Final//EN\">",
    u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\">",
    u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2 Draft//EN\">",
    // The last three have two blanks after PUBLIC, as offered to the user since the beginning.
    u"<!DOCTYPE HTML PUBLIC  \"-//IETF//DTD HTML 2.0//EN\">",
    u"<!DOCTYPE HTML PUBLIC  \"-//IETF//DTD HTML Level 1//EN\">",
    u"<!DOCTYPE HTML PUBLIC  \"-//Microsoft/DTD Microsoft Internet Explorer 3.01 HTML//EN\">",
};

using K = SetupOptions::Kind;

// In the setup dialog's component order: loading walks this order, which decides which
// button of a radio pair wins when both are stored checked.
const OptionDef kOptions[] = {
    {u"_OgOtwEdyt", K::Check},
    {u"_OgWstMale", K::Check},
    {u"_OgEdytMale", K::Check},
    {u"_OgPlikiMale", K::Check},
    {u"_OgExt", K::Text, u"*.*htm*;*.css;*.asp;*.xml;*.php*"},
    {u"_KolAll", K::Radio, u"_KolDiff"},
    {u"_KolDiff", K::Radio, u"_KolAll"},
    {u"_KolQuotes", K::Check},
    {u"_KolEntities", K::Check},
    {u"_KolJScript", K::Check},
    {u"_KolStyle", K::Check},
    {u"_ZnDoctype", K::Text, kDoctypes[1]},
    {u"_ZnP", K::Check},
    {u"_ZnLeft", K::Text, u"<DIV ALIGN=\"Left\">"},
    {u"_ZnCenter", K::Text, u"<DIV ALIGN=\"Center\">"},
    {u"_ZnRight", K::Text, u"<DIV ALIGN=\"Right\">"},
    {u"_InTabs", K::Number},
    {u"_InISO", K::Radio, u"_InWin"},
    {u"_InWin", K::Radio, u"_InISO"},
    {u"_PdUse", K::Check},
    {u"_PdText", K::Text, u"Wlazł kotek na płotek i mruga..."},
};

const OptionDef *findOption(const QString &name)
{
    for (const OptionDef &option : kOptions) {
        // Names compare with case here, unlike the store's section and value names.
        if (name == QStringView(option.name))
            return &option;
    }
    // In a debug build an unknown name stops here; in a release build the caller gets nullptr.
    Q_ASSERT_X(false, "SetupOptions", "unknown option name");
    return nullptr;
}

// The option of that name when it has one of the kinds asked for; an unknown name or another
// kind is a programmer's error, and the caller then falls back to a harmless default.
const OptionDef *findOption(const QString &name, SetupOptions::Kind kind,
                            SetupOptions::Kind otherKind)
{
    const OptionDef *option = findOption(name);
    // A null result from the plain lookup passes through, so the caller sees one nullptr for an
    // unknown name and for a wrong kind alike.
    if (option && option->kind != kind && option->kind != otherKind) {
        Q_ASSERT_X(false, "SetupOptions", "option of another kind");
        return nullptr;
    }
    return option;
}

const OptionDef *findOption(const QString &name, SetupOptions::Kind kind)
{
    return findOption(name, kind, kind);
}

// At most kMaxTextLength UTF-16 units, never ending inside a surrogate pair.
QString limited(const QString &text)
{
    if (text.size() <= kMaxTextLength)
        return text;
    qsizetype length = kMaxTextLength;
    // Example: a 300-unit text whose unit 254 is a high surrogate is cut to 254 units, which drops
    // the whole pair rather than half of it.
    if (text.at(length - 1).isHighSurrogate())
        --length;
    return text.left(length);
}

} // namespace

SetupOptions::SetupOptions()
{
    for (const OptionDef &option : kOptions) {
        switch (option.kind) {
        case Kind::Check:
            // Check boxes start checked, matching load's default of true for a missing value.
            m_values.insert(QString::fromUtf16(option.name), true);
            break;
        case Kind::Radio:
            // Radio buttons get their values after the loop, pair by pair.
            break;
        case Kind::Text:
            m_values.insert(QString::fromUtf16(option.name), QString::fromUtf16(option.extra));
            break;
        case Kind::Number:
            m_values.insert(QString::fromUtf16(option.name), kTabsDefault);
            break;
        }
    }
    // What loading an empty store leaves: the second button of each pair.
    for (const char16_t *name : {u"_KolAll", u"_InISO"})
        m_values.insert(QString::fromUtf16(name), false);
    for (const char16_t *name : {u"_KolDiff", u"_InWin"})
        m_values.insert(QString::fromUtf16(name), true);
}

QStringList SetupOptions::names()
{
    QStringList list;
    list.reserve(std::size(kOptions));
    for (const OptionDef &option : kOptions)
        list.append(QString::fromUtf16(option.name));
    return list;
}

// An unknown name reports Check, after the debug assertion in findOption.
SetupOptions::Kind SetupOptions::kind(const QString &name)
{
    const OptionDef *option = findOption(name);
    return option ? option->kind : Kind::Check;
}

QString SetupOptions::builtInText(const QString &name)
{
    const OptionDef *option = findOption(name, Kind::Text);
    return option ? QString::fromUtf16(option->extra) : QString();
}

QStringList SetupOptions::doctypeChoices()
{
    QStringList list;
    list.reserve(std::size(kDoctypes));
    for (const char16_t *doctype : kDoctypes)
        list.append(QString::fromUtf16(doctype));
    return list;
}

// With an empty store every radio reads as true: _KolAll is checked, then _KolDiff is checked and
// unchecks it, which gives the constructor's state. A stored 0 clears only that button.
void SetupOptions::load(const SettingsStore &store)
{
    for (const OptionDef &option : kOptions) {
        const QString name = QString::fromUtf16(option.name);
        switch (option.kind) {
        case Kind::Check:
        case Kind::Radio:
            setChecked(name, store.readBool(setupSection(), name, true));
            break;
        case Kind::Text: {
            const QString stored = store.readText(setupSection(), name, QString());
            // A missing text and an empty one both fall back to the built-in text, so a text saved
            // empty loads as the built-in text.
            setText(name, stored.isEmpty() ? QString::fromUtf16(option.extra) : stored);
            break;
        }
        case Kind::Number:
            // readInteger also takes hexadecimal such as 0x1E (30); text that does not parse gives
            // 8, and setNumber then clamps the result.
            setNumber(name, store.readInteger(setupSection(), name, kTabsDefault));
            break;
        }
    }
}

// All options go into one writeTexts call, so there is one lock and one file replacement. When
// every stored value already matches, the store returns true without rewriting the file.
bool SetupOptions::save(SettingsStore &store) const
{
    QList<std::pair<QString, QString>> values;
    values.reserve(std::size(kOptions));
    for (const OptionDef &option : kOptions) {
        const QString name = QString::fromUtf16(option.name);
        switch (option.kind) {
        case Kind::Check:
        case Kind::Radio:
            // Booleans are stored as 1 and 0, which readBool reads back through readInteger.
            values.append({name, isChecked(name) ? QStringLiteral("1") : QStringLiteral("0")});
            break;
        case Kind::Text:
            values.append({name, text(name)});
            break;
        case Kind::Number:
            values.append({name, QString::number(number(name))});
            break;
        }
    }
    return store.writeTexts(setupSection(), values);
}

bool SetupOptions::isChecked(const QString &name) const
{
    // A name absent from m_values reads as unchecked.
    return findOption(name, Kind::Check, Kind::Radio) && m_values.value(name).toBool();
}

void SetupOptions::setChecked(const QString &name, bool checked)
{
    const OptionDef *option = findOption(name, Kind::Check, Kind::Radio);
    if (!option)
        return;
    m_values.insert(name, checked);
    // Checking a radio button unchecks the partner named in extra; unchecking it leaves the
    // partner as it is.
    if (option->kind == Kind::Radio && checked)
        m_values.insert(QString::fromUtf16(option->extra), false);
}

QString SetupOptions::text(const QString &name) const
{
    return findOption(name, Kind::Text) ? m_values.value(name).toString() : QString();
}

void SetupOptions::setText(const QString &name, const QString &text)
{
    if (findOption(name, Kind::Text))
        m_values.insert(name, limited(text));
}

int SetupOptions::number(const QString &name) const
{
    // Unknown names and options of another kind read as 0.
    return findOption(name, Kind::Number) ? m_values.value(name).toInt() : 0;
}

void SetupOptions::setNumber(const QString &name, int value)
{
    // The up-down control holds only its range.
    if (findOption(name, Kind::Number))
        m_values.insert(name, std::clamp(value, kTabsMin, kTabsMax));
}

} // namespace Platform
