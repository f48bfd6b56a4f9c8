#pragma once
// The pictures of an image button, drawn from the current button theme: a
// face with a two-pixel bevel (raised or sunken), a cut-corner frame for the
// hover pictures and the border flash, and the label -- centred for command
// buttons, two lines under the key name for function keys. No toolkit; text
// is measured and drawn with glyph sets, which may be null (text then
// measures 0 and is not drawn).

#include "gfx/xirr_rgb.h"

#include <string>

class xirr_bitmap;
class xirr_glyph_set;
struct xirr_button_theme;

// The five pictures a button keeps, one per state it can show.
enum xirr_button_picture_id : int {
    XIRR_PICTURE_UP,
    XIRR_PICTURE_UP_HOVER,
    XIRR_PICTURE_DOWN,
    XIRR_PICTURE_DOWN_HOVER,
    XIRR_PICTURE_DISABLED,
    XIRR_PICTURE_COUNT,
};

// What a button shows, apart from its state.
struct xirr_button_look {
    std::string label;
    int highlighted = 0;
    int toggle = 0;
    // Function-key buttons: the key number 1..8 (0 for a command button),
    // and whether the keys are live (drawn with the highlighted colours and
    // the label lines) or not (the disabled colours, the key name only).
    int key = 0;
    int active = 0;
};

// The glyph sets a button draws with: the status font for labels, the small
// button font for the key names of function keys.
struct xirr_button_fonts {
    const xirr_glyph_set *status = nullptr;
    const xirr_glyph_set *small = nullptr;
};

// Fills bitmap with the face colour and draws the bevel: light is
// min(255, (3c + 96) / 2), dark c / 2 per channel; raised has the light
// edges at the top and left, sunken at the bottom and right.
void xirr_draw_button_face(xirr_bitmap &bitmap, xirr_rgb face, int sunken);

// A one-pixel frame along the four edges without their end points, the four
// corner pixels black.
void xirr_draw_cut_corner_frame(xirr_bitmap &bitmap, xirr_rgb colour);

// How many leading characters of text (at most max_chars) fit in width
// pixels; at least 1 while text is not empty.
size_t xirr_fitting_prefix(const xirr_glyph_set *font, const char *text, int width,
                           size_t max_chars);

// The two label lines of a function key of width pixels: the first is the
// longest prefix that fits, shortened back to its last blank when the text
// goes on; the second is the rest without its leading blanks, cut to what
// fits and to 98 characters, without up to three trailing spaces. Tabs and
// line breaks count as spaces.
void xirr_fkey_label_lines(const xirr_glyph_set *font, const std::string &text, int width,
                           std::string *first, std::string *second);

// Draws picture id of a button with look into bitmap (the button's size).
void xirr_draw_button_picture(xirr_bitmap &bitmap, xirr_button_picture_id id,
                              const xirr_button_look &look, const xirr_button_theme &theme,
                              const xirr_button_fonts &fonts);
