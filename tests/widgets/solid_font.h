#pragma once
// A glyph set for tests without a display: every printable character is a
// 6 x 10 block of full ink, so text measures like a fixed-pitch font and its
// ink can be counted.

#include "gfx/xirr_glyph_set.h"

namespace th_test {

class solid_font : public xirr_glyph_set {
public:
    static constexpr int width = 6;
    static constexpr int height = 10;

    solid_font()
    {
        for (int code = XIRR_GLYPH_FIRST; code <= XIRR_GLYPH_LAST; ++code) {
            xirr_glyph *g = slot(code);
            g->create(width, height);
            for (int y = 0; y < height; y++)
                for (int x = 0; x < width; x++)
                    g->row(y)[x] = 255;
        }
    }
};

}  // namespace th_test
