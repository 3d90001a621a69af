// Page text on any bytes (UTF-8): the tag found around a caret, the tag name before it, the parse
// of the found tag and its composition from an empty grid. The caret stands at the start, the
// end, the middle and just after each of the first "<"s.
#include "fuzzsupport.h"

#include "tags/inifile.h"
#include "tags/tagcomposer.h"
#include "tags/tagparser.h"

#include <QList>

namespace {

QString lowered(QStringView text)
{
    return text.toString().toLower();
}

void checkAt(const Tags::TextWindows &text, const Tags::IniFile &ini, qint64 caret)
{
    for (const bool goPast : {false, true}) {
        const std::optional<Tags::FoundTag> found = Tags::findTagAtCaret(text, caret, goPast);
        if (!found)
            continue;
        // One tag: its "<", then up to and with its first ">", read from where it stands.
        FUZZ_CHECK(found->text.startsWith(u'<'));
        FUZZ_CHECK(found->text.endsWith(u'>'));
        FUZZ_CHECK(found->text.indexOf(u'>') == found->text.size() - 1);
        FUZZ_CHECK(found->start < caret);
        FUZZ_CHECK(goPast || found->start + found->length() >= caret);
        FUZZ_CHECK(text.window(found->start, found->length()) == found->text);

        const Tags::ParsedTag tag = Tags::parseTag(found->text);
        Tags::GridContent content = Tags::fillGrid(ini, tag.name, tag);
        FUZZ_CHECK(content.rows.isEmpty());
        const QString label = (u'<' + tag.name + u'>').toUpper();
        for (const bool lowerCase : {false, true}) {
            QString unlisted = content.unlisted;
            const QString composed
                = Tags::composeTag(label, content.rows, unlisted, lowerCase, &lowered);
            FUZZ_CHECK(composed.startsWith(u'<') && composed.endsWith(u'>'));
        }
    }
    if (const std::optional<QString> name = Tags::tagNameBefore(text, caret))
        FUZZ_CHECK(name->size() <= 255);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzSupport::quietLogs();
    const QString page = QString::fromUtf8(FuzzSupport::bytesOf(data, size));
    const Tags::StringWindows text(page);
    const Tags::IniFile ini; // no definitions: every attribute is unlisted
    const qint64 length = text.length();
    FUZZ_CHECK(length == Tags::codePointCount(page));
    QList<qint64> carets = {0, length / 2, length, length + 1};
    qsizetype from = 0;
    for (int i = 0; i < 16; ++i) {
        const qsizetype at = page.indexOf(u'<', from);
        if (at < 0)
            break;
        carets.append(Tags::codePointCount(QStringView(page).first(at)) + 1);
        from = at + 1;
    }
    for (const qint64 caret : carets)
        checkAt(text, ini, caret);
    return 0;
}
