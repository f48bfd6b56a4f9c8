/*
 * Pixel-level tests of button drawing: bevelled faces, cut-corner frames, label fitting, splitting
 * function-key text into two lines, centring a label with the colour set for each state, and a
 * function-key label that appears only while the key is active. The tests draw into an xirr_bitmap
 * and read colours back. solid_font makes every character a 6 x 10 block of ink, so positions and
 * pixel counts can be predicted exactly.
 */
#include "widgets/button_picture.h"

#include "display/themes.h"
#include "gfx/xirr_bitmap.h"

#include "solid_font.h"

#include <gtest/gtest.h>

#include <string>

namespace {

xirr_rgb pixel(const xirr_bitmap &b, int x, int y)
{
    // GetPixel fills four bytes, but only the first three are compared.
    uint8_t p[4] = {};
    b.GetPixel(x, y, p);
    return {p[0], p[1], p[2]};
}

int count(const xirr_bitmap &b, xirr_rgb colour)
{
    int n = 0;
    for (int y = 0; y < b.GetHeight(); y++)
        for (int x = 0; x < b.GetWidth(); x++)
            n += pixel(b, x, y) == colour;
    return n;
}

// Text of full coverage over any background: the blend divides by 256.
xirr_rgb ink(xirr_rgb c)
{
    // For example, 255 becomes 254, so white text reads back as {254, 254, 254} and not as pure
    // white.
    return {c.r * 255 / 256, c.g * 255 / 256, c.b * 255 / 256};
}

// Every test here uses the colours of this one theme.
const xirr_button_theme &theme = xirr_button_theme_for(XIRR_THEME_CODE_BLUE);

}  // namespace

TEST(ButtonPicture, BevelIsLightTopLeftWhenRaisedAndSwappedWhenSunken)
{
    const xirr_rgb face = {100, 60, 200};
    // Red is (300 + 96) / 2 = 198 and green is (180 + 96) / 2 = 138. Blue is (600 + 96) / 2 = 348,
    // which is capped to 255. The dark shade is half the face colour.
    const xirr_rgb light = {198, 138, 255};   // min(255, (3c + 96) / 2)
    const xirr_rgb dark = {50, 30, 100};
    xirr_bitmap b(20, 10);
    // With 0 (raised), the light edge is checked at the top row and at x 1 on the left. The dark
    // edge is checked at the bottom row and at x 18 on the right of the 20-pixel width. Passing 1
    // swaps the two.
    xirr_draw_button_face(b, face, 0);
    EXPECT_EQ(pixel(b, 5, 0), light);
    EXPECT_EQ(pixel(b, 1, 5), light);
    EXPECT_EQ(pixel(b, 5, 9), dark);
    EXPECT_EQ(pixel(b, 18, 5), dark);
    EXPECT_EQ(pixel(b, 10, 5), face);
    xirr_draw_button_face(b, face, 1);
    EXPECT_EQ(pixel(b, 5, 0), dark);
    EXPECT_EQ(pixel(b, 5, 9), light);
}

TEST(ButtonPicture, CutCornerFrameLeavesTheCornersBlack)
{
    xirr_bitmap b(10, 8);
    // A 9,9,9 background tells the untouched interior apart from the black corners and the frame.
    b.Clear({9, 9, 9});
    const xirr_rgb white = ink({255, 255, 255});
    xirr_draw_cut_corner_frame(b, white);
    EXPECT_EQ(pixel(b, 0, 0), xirr_rgb{});
    EXPECT_EQ(pixel(b, 9, 7), xirr_rgb{});
    EXPECT_EQ(pixel(b, 5, 0), white);
    EXPECT_EQ(pixel(b, 0, 4), white);
    EXPECT_EQ(pixel(b, 9, 4), white);
    EXPECT_EQ(pixel(b, 4, 7), white);
    EXPECT_EQ(pixel(b, 4, 4), (xirr_rgb{9, 9, 9}));
}

TEST(ButtonPicture, LabelsAreCutToWhatFits)
{
    // At 6 pixels a character, width 30 holds 5 characters and width 95 holds 15, so all 9 letters
    // of "Inventory" fit. max caps the result, as the row with max 4 shows.
    th_test::solid_font font;
    struct row {
        const char *text;
        int width;
        size_t max;
        size_t fits;
    } rows[] = {
        {"Inventory", 95, 254, 9},
        {"Inventory", 30, 254, 5},
        {"Inventory", 3, 254, 1},   // never less than one character
        {"", 30, 254, 0},
        {"Inventory", 95, 4, 4},
    };
    for (const row &r : rows)
        EXPECT_EQ(xirr_fitting_prefix(&font, r.text, r.width, r.max), r.fits) << r.text << " " << r.width;
}

TEST(ButtonPicture, FunctionKeyTextSplitsAtABlankIntoTwoLines)
{
    th_test::solid_font font;   // 6 pixels a character
    struct row {
        const char *text;
        int width;
        const char *first;
        const char *second;
    } rows[] = {
        {"Look", 36, "Look", ""},
        {"Look around", 36, "Look", "around"},
        {"Look\taround", 36, "Look", "around"},
        {"Unbreakable word", 36, "Unbrea", "kable"},
        {"Cast  fireball   ", 36, "Cast", "fireba"},
        {"Look ar    xyz", 36, "Look", "ar "},   // at most three trailing spaces go
    };
    for (const row &r : rows) {
        std::string first, second;
        xirr_fkey_label_lines(&font, r.text, r.width, &first, &second);
        EXPECT_EQ(first, r.first) << r.text;
        EXPECT_EQ(second, r.second) << r.text;
    }
}

TEST(ButtonPicture, LabelIsCentredAndEachStateHasItsColours)
{
    th_test::solid_font font;
    xirr_button_fonts fonts;
    fonts.status = &font;
    xirr_button_look look;
    // The bitmap centre is (48, 13), so the 24 x 10 ink block spans x 36 to 59 and y 8 to 17. x 35
    // is still face.
    look.label = "Look";   // 24 x 10
    xirr_bitmap b(97, 26);
    xirr_draw_button_picture(b, XIRR_PICTURE_UP, look, theme, fonts);
    const xirr_colour_set up = theme.colour_set(XIRR_SET_UP);
    EXPECT_EQ(pixel(b, 48 - 12, 13 - 5), ink(up.text));
    EXPECT_EQ(pixel(b, 48 + 11, 13 + 4), ink(up.text));
    EXPECT_EQ(pixel(b, 48 - 13, 13), up.face);
    EXPECT_EQ(count(b, ink(up.text)), 24 * 10);

    // Each row pairs a picture id and a highlight flag with the colour set whose face should show
    // at (10, 13), left of the label.
    struct row {
        xirr_button_picture_id id;
        int highlighted;
        int set;
    } rows[] = {
        {XIRR_PICTURE_UP, 1, XIRR_SET_UP_HIGHLIGHTED},
        {XIRR_PICTURE_UP_HOVER, 0, XIRR_SET_UP_HOVER},
        {XIRR_PICTURE_UP_HOVER, 1, XIRR_SET_UP_HOVER_HIGHLIGHTED},
        {XIRR_PICTURE_DOWN, 0, XIRR_SET_DOWN},
        {XIRR_PICTURE_DISABLED, 1, XIRR_SET_DISABLED},
    };
    for (const row &r : rows) {
        look.highlighted = r.highlighted;
        xirr_draw_button_picture(b, r.id, look, theme, fonts);
        EXPECT_EQ(pixel(b, 10, 13), theme.colour_set(r.set).face) << r.id << " " << r.highlighted;
    }
}

TEST(ButtonPicture, FunctionKeyLabelShowsOnlyWhileActive)
{
    th_test::solid_font font;
    xirr_button_fonts fonts;
    fonts.status = fonts.small = &font;
    xirr_button_look look;
    look.key = 3;
    look.label = "Attack now";
    xirr_bitmap b(41, 41);
    const xirr_rgb white = ink({255, 255, 255});
    xirr_draw_button_picture(b, XIRR_PICTURE_UP, look, theme, fonts);
    const xirr_colour_set off = theme.colour_set(XIRR_SET_DISABLED);
    // key 3 is drawn as the name "F3". Before look.active is set, the face uses the disabled set.
    EXPECT_EQ(pixel(b, 13, 10), white) << "the key name \"F3\" in white";
    EXPECT_EQ(pixel(b, 3, 25), off.face) << "no label while inactive";

    look.active = 1;
    xirr_draw_button_picture(b, XIRR_PICTURE_UP, look, theme, fonts);
    const xirr_colour_set on = theme.colour_set(XIRR_SET_UP_HIGHLIGHTED);
    EXPECT_EQ(pixel(b, 13, 10), white);
    EXPECT_EQ(pixel(b, 3, 15), ink(on.text)) << "first label line under the key name";
    EXPECT_EQ(pixel(b, 3, 25), ink(on.text)) << "second label line";
    // "Attack now" is split into "Attack" and "now". If the second line starts at or before x 3,
    // its 18 pixels end before x 21.
    EXPECT_EQ(pixel(b, 21, 25), on.face) << "\"now\" is three characters";
}
