/*
 * Checks the Insertion markup builders by comparing what they return with exact expected text.
 * Each TextCase holds a builder's output, computed when textCases() runs as the suite is set up,
 * next to the UTF-16 literal it must equal. HeadCase does the same for headBlocks, whose result is
 * an ordered list of blocks. headCharset is checked on its own for how charset names map to a page
 * charset. Each case's name field becomes its test name.
 */
#include "insertion/structuremarkup.h"

#include "tests/support/printers.h"

#include <gtest/gtest.h>

namespace {

using namespace Insertion;
using TestSupport::PrintTo;

struct TextCase
{
    const char *name;
    QString actual;
    // Stored as a raw pointer and read up to its terminating null, so the text it points at must
    // outlive the case vector.
    const char16_t *expected;
};

// The cut case puts 300 characters into the field and expects 255 here, so metaText cuts CONTENT
// to 255 characters. It sits at namespace scope so the pointer taken from utf16() stays valid
// while the tests run.
const QString kCutExpected
    = u"<META NAME=\"Copyright\" CONTENT=\"" + QString(255, u'x') + u"\">\r\n";

std::vector<TextCase> textCases()
{
    BodyFields linkRed;
    // Only the link colour is set, and the expected output has no other attribute, so unset
    // colours are left out.
    linkRed.link = 0xFF0000;
    // The fields are filled in the order of the output's attributes: BGCOLOR, TEXT, LINK, ALINK,
    // VLINK, then BACKGROUND. The quotes in the image name must come out as &quot;.
    BodyFields every{0xC0C0C0, 0x000000, 0x0000FF, 0xFF0000, 0x800080, u"tlo \"x\".gif"_qs};

    MetaFields keywords;
    // The leading underscore is dropped ("_Keywords" gives NAME="Keywords"). A field with an empty
    // value writes no line.
    keywords.fields = {{u"_Keywords"_qs, u"a, b"_qs}, {u"_Description"_qs, {}}};
    MetaFields everyKind;
    everyKind.delay = u"5"_qs;
    everyKind.url = u"http://a.pl/"_qs;
    everyKind.pragmaNoCache = true;
    everyKind.fields = {{u"_Author"_qs, u"Jan \"J\" Kowalski"_qs},
                        {u"__Reply_to"_qs, u"a@b.pl"_qs},
                        {u"_Revisit_after"_qs, u"30 days"_qs},
                        {u"__Pics_label"_qs, u"(PICS-1.1)"_qs},
                        {u"_"_qs, u"not a field"_qs},
                        {u"URL"_qs, u"not a field"_qs}};
    MetaFields cut;
    cut.fields = {{u"_Copyright"_qs, QString(300, u'x')}};

    StyleFields h1;
    h1.tag = u"h1"_qs;
    h1.bold = true;
    // The other style fields are left unset, and the expected rule has no property for them.
    h1.justification = Justification::Center;
    // The fields are set in the order of the rule's properties: family, size, colour, background,
    // bold, italic, decoration, alignment.
    StyleFields all{u"p"_qs, u"Arial"_qs, u"small"_qs, 0x102030, 0xFFFFFF, true, true,
                    Decoration::LineThrough, Justification::Justify};

    // In color_text the mixed-case 0x0A0bC0 must give upper-case "#0A0BC0" and keep its leading
    // zero.
    return {
        {"color_text", colorText(0x0A0bC0), u"#0A0BC0"},
        {"body_link_only", bodyOpening(linkRed), u"<BODY LINK=\"#FF0000\""},
        {"body_every_colour", bodyOpening(every),
         u"<BODY BGCOLOR=\"#C0C0C0\" TEXT=\"#000000\" LINK=\"#0000FF\" ALINK=\"#FF0000\" "
         u"VLINK=\"#800080\" BACKGROUND=\"tlo &quot;x&quot;.gif\""},
        {"body_default", bodyOpening({}), u"<BODY"},
        {"meta_keywords", metaText(keywords, false),
         u"<META NAME=\"Keywords\" CONTENT=\"a, b\">\r\n"},
        {"meta_every_kind", metaText(everyKind, false),
         u"<META HTTP-EQUIV=\"Refresh\" CONTENT=\"5; URL=http://a.pl/\">\r\n"
         u"<META NAME=\"Pragma\" CONTENT=\"no-cache\">\r\n"
         u"<META NAME=\"Author\" CONTENT=\"Jan &quot;J&quot; Kowalski\">\r\n"
         u"<META HTTP-EQUIV=\"Reply-to\" CONTENT=\"a@b.pl\">\r\n"
         u"<META NAME=\"Revisit-after\" CONTENT=\"30 days\">\r\n"
         u"<META HTTP-EQUIV=\"Pics-label\" CONTENT=\"(PICS-1.1)\">\r\n"},
        {"meta_lower_case_keeps_values", metaText(keywords, true),
         u"<meta name=\"Keywords\" content=\"a, b\">\r\n"},
        {"meta_text_cut_at_255", metaText(cut, false),
         reinterpret_cast<const char16_t *>(kCutExpected.utf16())},
        {"script_last_modified_lower_case", scriptText(u"Zmieniono:"_qs, ScriptValue::LastModified, true),
         u"<script language=\"JavaScript\" type=\"text/javascript\">\r\n<!--\r\n"
         u" document.write(\"Zmieniono: \" + document.lastModified);\r\n// -->\r\n</script>"},
        {"script_browser", scriptText(u"Przeglądarka:"_qs, ScriptValue::Browser, false),
         u"<SCRIPT LANGUAGE=\"JavaScript\" TYPE=\"text/javascript\">\r\n<!--\r\n"
         u" document.write(\"Przeglądarka: \" + navigator.appName + \" \" + "
         u"navigator.appVersion);\r\n// -->\r\n</script>"},
        {"script_address_quote_in_text", scriptText(u"Tu \"jesteś\""_qs, ScriptValue::Address, false),
         u"<SCRIPT LANGUAGE=\"JavaScript\" TYPE=\"text/javascript\">\r\n<!--\r\n"
         u" document.write(\"Tu \\\"jesteś\\\" \" + document.location);\r\n// -->\r\n</script>"},
        {"style_h1_bold_centred", styleRule(h1),
         u"h1{\r\nfont-weight:bold;\r\ntext-align:center;\r\n}"},
        {"style_every_field", styleRule(all),
         u"p{\r\nfont-family:\"Arial\";\r\nfont-size:small;\r\ncolor:#102030;\r\n"
         u"background-color:#FFFFFF;\r\nfont-weight:bold;\r\nfont-style:italic;\r\n"
         u"text-decoration:line-through;\r\ntext-align:justify;\r\n}"},
        {"style_preview_page", stylePreviewPage(h1, u"Próbka"_qs),
         u"<html><head><META HTTP-EQUIV=\"Content-type\" CONTENT=\"text/html;charset=windows-1250\">"
         u"<style>\r\nh1{\r\nfont-weight:bold;\r\ntext-align:center;\r\n}</style></head><body>"
         u"<h1>Próbka"},
    };
}

class StructureTexts : public testing::TestWithParam<TextCase> {};

TEST_P(StructureTexts, Exact)
{
    EXPECT_EQ(GetParam().actual, QString::fromUtf16(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(All, StructureTexts, testing::ValuesIn(textCases()),
                         [](const auto &info) { return std::string(info.param.name); });

struct HeadCase
{
    const char *name;
    HeadFields fields;
    QStringList expected;
};

std::vector<HeadCase> headCases()
{
    HeadFields title{u"Strona"_qs, u"ISO-8859-2"_qs};
    HeadFields everything{u"T"_qs, u"windows-1250"_qs, true, u"<META NAME=\"A\" CONTENT=\"b\">\r\n"_qs,
                          u"s.css"_qs, StyleForm::Link};
    // The import form writes the path inside @import url(...). The insert form below writes the
    // style text and not the path.
    HeadFields import{{}, {}, false, {}, u"../s.css"_qs, StyleForm::Import};
    HeadFields insert{{}, {}, false, {}, u"s.css"_qs, StyleForm::Insert, u"p{}\r\n"_qs};
    // The meta flag is false, so the given meta text must not appear.
    HeadFields metaOff{{}, {}, false, u"<META>"_qs};
    return {
        {"title_and_code_page", title,
         {u"<HEAD>"_qs, u"<META HTTP-EQUIV=\"Content-type\" CONTENT=\"text/html;charset=ISO-8859-2\">"_qs,
          u"<TITLE>Strona</TITLE>"_qs, u"</HEAD>"_qs}},
        {"every_block_link_form", everything,
         {u"<HEAD>"_qs,
          u"<META HTTP-EQUIV=\"Content-type\" CONTENT=\"text/html;charset=windows-1250\">"_qs,
          u"<META NAME=\"A\" CONTENT=\"b\">\r\n"_qs, u"<TITLE>T</TITLE>"_qs,
          u"<LINK REL=\"Stylesheet\" HREF=\"s.css\" TYPE=\"text/css\">"_qs, u"</HEAD>"_qs}},
        {"import_form", import,
         {u"<HEAD>"_qs, u"<STYLE>\r\n@import url(\"../s.css\");\r\n</STYLE>"_qs, u"</HEAD>"_qs}},
        {"insert_form", insert, {u"<HEAD>"_qs, u"<STYLE>\r\np{}\r\n</STYLE>"_qs, u"</HEAD>"_qs}},
        {"meta_unchecked", metaOff, {u"<HEAD>"_qs, u"</HEAD>"_qs}},
    };
}

class HeadBlocks : public testing::TestWithParam<HeadCase> {};

TEST_P(HeadBlocks, InOrder)
{
    // The whole list is compared, so the block order is checked too: HEAD, the Content-type META,
    // the meta text, TITLE, the style block, /HEAD. An empty title or charset leaves its block
    // out.
    EXPECT_EQ(headBlocks(GetParam().fields), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(All, HeadBlocks, testing::ValuesIn(headCases()),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(HeadCharset, EmptyLeavesThePageAloneAndUtf8SetsIt)
{
    EXPECT_EQ(headCharset({}), std::nullopt);
    EXPECT_EQ(headCharset(u"ISO-8859-2"_qs), Text::Charset::Iso8859_2);
    EXPECT_EQ(headCharset(u"UTF-8"_qs), Text::Charset::Utf8);
    EXPECT_EQ(headCharset(u"windows-1250"_qs), Text::Charset::Windows1250);
    // A charset with no match of its own, as ISO-8859-1 here, falls back to Windows1250.
    EXPECT_EQ(headCharset(u"ISO-8859-1"_qs), Text::Charset::Windows1250);
}

} // namespace
