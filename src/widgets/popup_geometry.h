#pragma once
// Where a popup window goes and how big it is: the size made from its
// columns and rows or taken from its saved record, kept within the screen,
// and the position checked when it opens. Pure functions; the popup window
// applies the results.

// Client size for columns x rows of text in a font whose widest printable
// character is char_width and whose lines are line_height high: columns
// wide, rows and half a line high. Columns and rows count as at least 1;
// the result lies within 1..screen_width and 24..screen_height (the display
// is at least 24 pixels high; a screen lower than that still gets 24).
void xirr_popup_default_size(int columns, int rows, int char_width, int line_height, int screen_width,
                             int screen_height, int *width, int *height);

// A saved size kept within the screen (1..screen_width, 24..screen_height).
void xirr_popup_fit_size(int screen_width, int screen_height, int *width, int *height);

// The position a popup of width takes when it opens at (x, y): an axis too
// near the screen's edge is reset to 48 and logged above level 1.
void xirr_popup_open_position(int x, int y, int width, int screen_width, int screen_height, int *out_x,
                              int *out_y);
