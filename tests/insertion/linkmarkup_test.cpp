/*
 * Checks the link and picture markup builders against exact strings: an address from its parts,
 * far and local link openings, the image input, the inserted and dialog picture tags, and the file
 * size note. Each table row pairs a built value with the expected text. The parameterized suites
 * run one test per row and name it from the row's name field, so names must be unique and made
 * only of letters, digits and underscores.
 */
#include "insertion/linkmarkup.h"

#include "tests/support/printers.h"

#include <gtest/gtest.h>

namespace {

using TestSupport::PrintTo;

// One address row: the parts given to fullAddress, in the order scheme, server, port, path,
// anchor, and the exact text it must return.
struct AddressCase
{
    const char *name;
    Insertion::AddressParts parts;
    const char16_t *expected;
};

const AddressCase kAddressCases[] = {
    {"server_only", {u"http://"_qs, u"www.a.pl"_qs, {}, {}, {}}, u"http://www.a.pl/"},
    {"every_part", {u"http://"_qs, u"a.pl"_qs, u"8080"_qs, u"d/x.html"_qs, u"top"_qs},
     u"http://a.pl:8080/d/x.html#top"},
    {"ftp_path", {u"ftp://"_qs, u"ftp.a.pl"_qs, {}, u"pub/"_qs, {}}, u"ftp://ftp.a.pl/pub/"},
    // "mailto:a@b.pl/" names no mailbox: no "/" before an empty path.
    {"mailto", {u"mailto:"_qs, u"a@b.pl"_qs, {}, {}, {}}, u"mailto:a@b.pl"},
    {"news", {u"news:"_qs, u"pl.comp.www"_qs, {}, {}, {}}, u"news:pl.comp.www"},
    {"newsrc_with_path", {u"newsrc:"_qs, u"h"_qs, {}, u"g"_qs, {}}, u"newsrc:h/g"},
    {"https_anchor_only", {u"https://"_qs, u"a.pl"_qs, {}, {}, u"x"_qs}, u"https://a.pl/#x"},
};

class FullAddress : public testing::TestWithParam<AddressCase> {};

TEST_P(FullAddress, FromParts)
{
    EXPECT_EQ(Insertion::fullAddress(GetParam().parts), QString::fromUtf16(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(All, FullAddress, testing::ValuesIn(kAddressCases),
                         [](const auto &info) { return std::string(info.param.name); });

// The actual text is built when tagCases() runs, which happens as the suite is instantiated, so
// the test body only compares two finished strings.
struct TagCase
{
    const char *name;
    QString actual;
    const char16_t *expected;
};

std::vector<TagCase> tagCases()
{
    using namespace Insertion;
    // Every field is set, to pin the attribute order from SRC to USEMAP. The alignment holds a
    // whole attribute and is copied as it stands; the quotes in alt become &quot;.
    PictureFields all;
    all.source = u"img/a.gif"_qs;
    all.alt = u"Kot \"Filemon\""_qs;
    all.alignment = u"ALIGN=\"left\""_qs;
    all.border = u"2"_qs;
    all.height = u"480"_qs;
    all.width = u"640"_qs;
    all.verticalSpace = u"3"_qs;
    all.horizontalSpace = u"4"_qs;
    all.isMap = true;
    all.mapName = u"#m"_qs;
    PictureFields pathOnly;
    pathOnly.source = u"a.jpg"_qs;
    pathOnly.border = u"0"_qs;
    // insertedPictureTag writes WIDTH before HEIGHT, the dialog tag HEIGHT before WIDTH, and an
    // empty size leaves both out. The size notes fit bytes / 1024 + 1 in whole numbers: 0 gives 1,
    // 2048 gives 3, and 5,000,000 gives 4882 + 1 = 4883.
    return {
        {"far_link_plain", farLinkOpening(u"http://a.pl/"_qs, {}, {}),
         u"<A HREF=\"http://a.pl/\">"},
        {"far_link_target_and_status",
         farLinkOpening(u"http://a.pl/"_qs, u"_blank"_qs, u"Idź"_qs),
         u"<A HREF=\"http://a.pl/\" TARGET=\"_blank\" ONMOUSEOVER=\"window.status='Idź'\">"},
        // A quote would end the attribute; an apostrophe or backslash the script's string.
        {"far_link_escapes", farLinkOpening(u"http://a.pl/?q=\"x\""_qs, u"r\"t"_qs, u"it's \"a\" \\"_qs),
         u"<A HREF=\"http://a.pl/?q=&quot;x&quot;\" TARGET=\"r&quot;t\" "
         u"ONMOUSEOVER=\"window.status='it\\'s &quot;a&quot; \\\\'\">"},
        {"mailto_link", farLinkOpening(fullAddress({u"mailto:"_qs, u"a@b.pl"_qs, {}, {}, {}}), {}, {}),
         u"<A HREF=\"mailto:a@b.pl\">"},
        {"local_link", localLinkOpening(u"b.html"_qs), u"<A HREF=\"b.html\">"},
        {"image_input", imageInputTag(u"../obrazki/a.gif"_qs),
         u"<INPUT TYPE=\"image\" SRC=\"../obrazki/a.gif\">"},
        {"inserted_picture_sized", insertedPictureTag(u"a.gif"_qs, {640, 480}),
         u"<IMG SRC=\"a.gif\" WIDTH=640 HEIGHT=480>"},
        {"inserted_picture_unknown", insertedPictureTag(u"a.bmp"_qs, {}), u"<IMG SRC=\"a.bmp\">"},
        {"picture_every_field", pictureDialogTag(all),
         u"<IMG SRC=\"img/a.gif\" ALT=\"Kot &quot;Filemon&quot;\" ALIGN=\"left\" BORDER=2 "
         u"HEIGHT=480 WIDTH=640 VSPACE=3 HSPACE=4 ISMAP USEMAP=\"#m\">"},
        // The border field starts at 0, so a path alone gives BORDER=0.
        {"picture_path_only", pictureDialogTag(pathOnly), u"<IMG SRC=\"a.jpg\" BORDER=0>"},
        {"size_note_small", pictureFileSizeNote(0), u"(1kB)"},
        {"size_note_exact_kilobyte", pictureFileSizeNote(2048), u"(3kB)"},
        {"size_note_large", pictureFileSizeNote(5'000'000), u"(4883kB)"},
    };
}

class LinkTexts : public testing::TestWithParam<TagCase> {};

TEST_P(LinkTexts, Exact)
{
    EXPECT_EQ(GetParam().actual, QString::fromUtf16(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(All, LinkTexts, testing::ValuesIn(tagCases()),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
