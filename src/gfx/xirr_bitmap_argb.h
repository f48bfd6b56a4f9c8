#pragma once
// A finished picture in the pixel layout of a cairo ARGB32 image surface:
// 32-bit words in native byte order, alpha in the top byte, colours
// premultiplied by alpha as GDK premultiplies a pixbuf, so the screen shows
// what a toolkit bitmap of the same picture shows.

#include <cstdint>

class xirr_bitmap;

// Converts every pixel of source into rows of target, stride bytes apart
// (at least 4 * width of source, rows 4-byte aligned). Returns whether
// every pixel is opaque.
bool xirr_bitmap_to_argb32(const xirr_bitmap &source, uint8_t *target, int stride);
