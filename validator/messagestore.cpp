#include "messagestore.h"

#include <QCoreApplication>

namespace Validator::MessageStore {

namespace {

// The texts in store order; nullptr marks the unused number. "\\" is one backslash: the text
// names the file the Windows way, as the message has always read.
constexpr const char *kTexts[TextCount] = {
    QT_TRANSLATE_NOOP("Validator",
                      "Nie mogę znaleźć pliku z informacjami o znacznikach "
                      "%skonfiguracja\\tags.ini!\nProgram będzie działał nieprawidłowo!"),
    QT_TRANSLATE_NOOP("Validator", "Błąd przy ładowaniu tags.ini"),
    QT_TRANSLATE_NOOP("Validator",
                      "Walidek3000 - walidator HTML. Sprawdza zagnieżdżenie znaczników "
                      "i ich zgodność z HTML 4.0."),
    QT_TRANSLATE_NOOP("Validator", "Walidek3000 - walidator HTML|Walidek3000 - sprawdzenie "
                                   "poprawności edytowanego dokumentu"),
    QT_TRANSLATE_NOOP("Validator", "Dokument, o którego sprawdzenie prosisz, nie istnieje!"),
    QT_TRANSLATE_NOOP("Validator", "Błąd przy otwieraniu pliku"),
    nullptr,
    QT_TRANSLATE_NOOP("Validator", "Operacja nie powiodła się!"),
    QT_TRANSLATE_NOOP("Validator", "Komunikacja z Tagoraem"),
    QT_TRANSLATE_NOOP("Validator", "Sprawdzam poprawność pliku %s ..."),
    QT_TRANSLATE_NOOP("Validator", "Nie mogę wczytać wyznaczonego pliku!"),
    QT_TRANSLATE_NOOP("Validator", "Błąd"),
    QT_TRANSLATE_NOOP("Validator",
                      "Znalazłem zamykający tag %s> bez odpowiadającego mu początkowego."),
    QT_TRANSLATE_NOOP("Validator", "Błąd zagnieżdżenia, %s> powinien być zamknięty przed "
                                   "zamykającym tagiem %s>."),
    QT_TRANSLATE_NOOP("Validator", "Znacznika <%s> nie ma w standardzie HTML 4.0."),
    QT_TRANSLATE_NOOP("Validator", "Znacznik <%s> ma status 'deprecated' w HTML 4.0."),
    QT_TRANSLATE_NOOP("Validator", "Znacznik <%s> jest specyficzny dla Internet Explorera."),
    QT_TRANSLATE_NOOP("Validator", "Znacznik <%s> jest specyficzny dla Netscape."),
    QT_TRANSLATE_NOOP("Validator", "Czyszczę listę błędów..."),
    QT_TRANSLATE_NOOP("Validator", "W %s plikach foldera znalazłem %s błędów."),
    QT_TRANSLATE_NOOP("Validator", "W pliku %s znalazłem %s błędów."),
    QT_TRANSLATE_NOOP("Validator", "Wyznacz folder do sprawdzenia:"),
    QT_TRANSLATE_NOOP("Validator", "Tego foldera nie można przetwarzać!"),
    QT_TRANSLATE_NOOP("Validator", "Ta lista została wygenerowana przez Walideka3000 w dniu %s"),
};

constexpr qsizetype kMaxBytes = FormatBufferSize - 1;

} // namespace

QString text(int number)
{
    if (number < 0 || number >= TextCount || !kTexts[number])
        return QString();
    return QCoreApplication::translate("Validator", kTexts[number]);
}

QString cutToBuffer(QString text)
{
    // A UTF-16 code unit takes at most three UTF-8 bytes (a surrogate pair four for two units).
    if (text.size() * 3 <= kMaxBytes)
        return text;
    QByteArray utf8 = text.toUtf8();
    if (utf8.size() <= kMaxBytes)
        return text;
    qsizetype cut = kMaxBytes;
    while (cut > 0 && (quint8(utf8.at(cut)) & 0xC0) == 0x80)
        --cut; // utf8[cut] is the first byte left out; never split its character
    utf8.truncate(cut);
    return QString::fromUtf8(utf8);
}

QString format(QStringView pattern, std::initializer_list<QStringView> arguments)
{
    QString out;
    out.reserve(pattern.size() + 32);
    const QStringView *argument = arguments.begin();
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == u'%' && i + 1 < pattern.size()) {
            const QChar next = pattern.at(i + 1);
            if (next == u's') {
                if (argument != arguments.end())
                    out += *argument++;
                ++i;
                continue;
            }
            if (next == u'%') {
                out += u'%';
                ++i;
                continue;
            }
        }
        out += c;
    }
    return cutToBuffer(std::move(out));
}

QString message(int number, std::initializer_list<QStringView> arguments)
{
    return format(text(number), arguments);
}

} // namespace Validator::MessageStore
