/*
 * Draws any of the five pictures of an image button into a bitmap of its size. colour_set_for
 * picks the theme colour set, xirr_draw_button_face fills and bevels, and hover pictures add the
 * cut-corner frame. The label goes on last: centred, or for function keys as the key name over two
 * lines from xirr_fkey_label_lines. Fitting text adds glyph widths one byte at a time in
 * xirr_fitting_prefix.
 */
#include "widgets/button_picture.h"

#include "display/themes.h"
#include "gfx/xirr_bitmap.h"
#include "gfx/xirr_glyph_set.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr size_t max_label_chars = 254;
constexpr size_t max_second_line_chars = 98;
constexpr int label_margin = 2;   // function-key text starts this far in

// A null font or a byte without a glyph counts 0 pixels, so it never stops a prefix from fitting.
int glyph_width(const xirr_glyph_set *font, unsigned char byte)
{
    const xirr_glyph *glyph = font ? font->glyph_for_byte(byte) : nullptr;
    return glyph ? glyph->get_width() : 0;
}

int text_height(const xirr_glyph_set *font, const std::string &text)
{
    int w = 0, h = 0;
    if (font)
        font->text_extent(text.c_str(), &w, &h);
    return h;
}

int text_width(const xirr_glyph_set *font, const std::string &text)
{
    int w = 0, h = 0;
    if (font)
        font->text_extent(text.c_str(), &w, &h);
    return w;
}

xirr_rgb lighter(xirr_rgb c)
{
    // Example: channel 100 becomes (300 + 96) / 2 = 198, 0 becomes 48, and 200 gives 348, which is
    // clamped to 255.
    auto light = [](int v) { return std::min(255, (3 * v + 96) / 2); };
    return {light(c.r), light(c.g), light(c.b)};
}

xirr_rgb darker(xirr_rgb c)
{
    return {c.r / 2, c.g / 2, c.b / 2};
}

int is_hover(xirr_button_picture_id id)
{
    return id == XIRR_PICTURE_UP_HOVER || id == XIRR_PICTURE_DOWN_HOVER;
}

int is_down(xirr_button_picture_id id)
{
    return id == XIRR_PICTURE_DOWN || id == XIRR_PICTURE_DOWN_HOVER;
}

int colour_set_for(xirr_button_picture_id id, const xirr_button_look &look)
{
    // Function keys ignore the down and disabled pictures: an inactive key always uses the
    // disabled set, and an active one uses the highlighted up set, or its hover variant on the
    // hover pictures.
    if (look.key)
        return !look.active ? XIRR_SET_DISABLED
               : is_hover(id) ? XIRR_SET_UP_HOVER_HIGHLIGHTED
                              : XIRR_SET_UP_HIGHLIGHTED;
    switch (id) {
    case XIRR_PICTURE_UP_HOVER:
        return look.highlighted ? XIRR_SET_UP_HOVER_HIGHLIGHTED : XIRR_SET_UP_HOVER;
    case XIRR_PICTURE_DOWN:
        return look.toggle ? XIRR_SET_DOWN_TOGGLE : XIRR_SET_DOWN;
    case XIRR_PICTURE_DOWN_HOVER:
        // A plain button has no separate down-hover set and reuses the down one.
        return look.toggle ? XIRR_SET_DOWN_HOVER_TOGGLE : XIRR_SET_DOWN;
    case XIRR_PICTURE_DISABLED:
        return XIRR_SET_DISABLED;
    default:
        return look.highlighted ? XIRR_SET_UP_HIGHLIGHTED : XIRR_SET_UP;
    }
}

void draw_centred_label(xirr_bitmap &bitmap, const xirr_glyph_set *font, const std::string &label,
                        xirr_rgb colour)
{
    if (!font || label.empty())
        return;
    const int w = bitmap.GetWidth();
    const int h = bitmap.GetHeight();
    std::string shown =
        label.substr(0, xirr_fitting_prefix(font, label.c_str(), w - 2, max_label_chars));
    const int tw = text_width(font, shown);
    const int th = text_height(font, shown);
    // Centred by halves and clamped at 0, so an overlong label starts at the left or top edge;
    // width 97 and text width 40 give x = 48 - 20 = 28.
    bitmap.DrawTextTransparent(*font, shown.c_str(), std::max(0, w / 2 - tw / 2),
                               std::max(0, h / 2 - th / 2), colour);
}

void draw_fkey_label(xirr_bitmap &bitmap, const xirr_button_look &look,
                     const xirr_button_fonts &fonts, xirr_rgb colour)
{
    char key_name[8];
    std::snprintf(key_name, sizeof key_name, "F%d", look.key);
    if (fonts.small)
        bitmap.DrawTextTransparent(*fonts.small, key_name, label_margin, label_margin,
                                   {255, 255, 255});
    if (!look.active || !fonts.status)
        return;
    std::string first, second;
    xirr_fkey_label_lines(fonts.status, look.label, bitmap.GetWidth() - 2 * label_margin, &first,
                          &second);
    // The first line starts one pixel below the key name, and the second line overlaps the first
    // line's height by one pixel.
    const int y = text_height(fonts.small, key_name) + 1;
    bitmap.DrawTextTransparent(*fonts.status, first.c_str(), label_margin, y, colour);
    bitmap.DrawTextTransparent(*fonts.status, second.c_str(), label_margin,
                               y + text_height(fonts.status, first) - 1, colour);
}

}  // namespace

void xirr_draw_button_face(xirr_bitmap &bitmap, xirr_rgb face, int sunken)
{
    const int w = bitmap.GetWidth();
    const int h = bitmap.GetHeight();
    bitmap.Clear(face);
    const xirr_rgb top_left = sunken ? darker(face) : lighter(face);
    const xirr_rgb bottom_right = sunken ? lighter(face) : darker(face);
    // Two passes give a two-pixel bevel; lines drawn later in the loop cover earlier ones where
    // they cross, so bottom and right lines overwrite parts of the top and left ones near the
    // corners.
    for (int i = 0; i < 2; i++) {
        bitmap.DrawLine(0, i, w - 1, i, top_left);
        bitmap.DrawLine(i, 0, i, h - 1, top_left);
        bitmap.DrawLine(0, h - 1 - i, w - 1, h - 1 - i, bottom_right);
        bitmap.DrawLine(w - 1 - i, 0, w - 1 - i, h - 1, bottom_right);
    }
}

void xirr_draw_cut_corner_frame(xirr_bitmap &bitmap, xirr_rgb colour)
{
    const int w = bitmap.GetWidth();
    const int h = bitmap.GetHeight();
    bitmap.DrawLine(1, 0, w - 2, 0, colour);
    bitmap.DrawLine(1, h - 1, w - 2, h - 1, colour);
    bitmap.DrawLine(0, 1, 0, h - 2, colour);
    bitmap.DrawLine(w - 1, 1, w - 1, h - 2, colour);
    const xirr_rgb black;
    bitmap.SetPixel(0, 0, black);
    bitmap.SetPixel(w - 1, 0, black);
    bitmap.SetPixel(0, h - 1, black);
    bitmap.SetPixel(w - 1, h - 1, black);
}

size_t xirr_fitting_prefix(const xirr_glyph_set *font, const char *text, int width,
                           size_t max_chars)
{
    // Stops at the first byte whose width would push the sum past width, and leaves it out: with
    // 6-pixel glyphs and width 20, three bytes use 18 and the fourth would make 24, so 3 is
    // returned.
    size_t n = 0;
    int used = 0;
    for (; n < max_chars && text[n]; n++) {
        used += glyph_width(font, static_cast<unsigned char>(text[n]));
        if (used > width)
            break;
    }
    // A first glyph wider than the whole width still yields 1, so a non-empty label never comes
    // out empty.
    return n == 0 && text[0] && max_chars > 0 ? 1 : n;
}

void xirr_fkey_label_lines(const xirr_glyph_set *font, const std::string &text, int width,
                           std::string *first, std::string *second)
{
    std::string flat = text;
    std::replace_if(flat.begin(), flat.end(),
                    [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');

    size_t cut = xirr_fitting_prefix(font, flat.c_str(), width, flat.size());
    // When text remains, back up to the last blank at or before the first byte that did not fit,
    // then past the blanks before it. For "go north now", a cut at 7 becomes "go" and a cut at 8
    // keeps "go north". A blank only at index 0, or none, keeps the hard cut.
    if (cut < flat.size()) {
        size_t blank = flat.find_last_of(' ', cut);
        while (blank != std::string::npos && blank > 0 && flat[blank - 1] == ' ')
            blank--;
        if (blank != std::string::npos && blank > 0)
            cut = blank;
    }
    *first = flat.substr(0, cut);

    size_t rest = flat.find_first_not_of(' ', cut);
    std::string tail = rest == std::string::npos ? std::string() : flat.substr(rest);
    tail.resize(xirr_fitting_prefix(font, tail.c_str(), width, max_second_line_chars));
    for (int i = 0; i < 3 && !tail.empty() && tail.back() == ' '; i++)
        tail.pop_back();
    *second = tail;
}

void xirr_draw_button_picture(xirr_bitmap &bitmap, xirr_button_picture_id id,
                              const xirr_button_look &look, const xirr_button_theme &theme,
                              const xirr_button_fonts &fonts)
{
    const xirr_colour_set colours = theme.colour_set(colour_set_for(id, look));
    // Function-key faces stay raised even on the down pictures.
    xirr_draw_button_face(bitmap, colours.face, !look.key && is_down(id));
    if (is_hover(id))
        xirr_draw_cut_corner_frame(bitmap, colours.frame);
    if (look.key)
        draw_fkey_label(bitmap, look, fonts, colours.text);
    else
        draw_centred_label(bitmap, fonts.status, look.label, colours.text);
}
