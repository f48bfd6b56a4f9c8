// Fuzzes the automap with one input split at its bytes 0xff into "map"
// payloads, the first of them read in place (so a read past its end is
// caught), every part also tried as a "walkfail". The maps arrive while the
// first slides, so they queue; the slide then runs to rest (bounded) and
// each decoded map is drawn, picture and view, at the smallest cell size.

#include "automap/automap_model.h"
#include "automap/automap_picture.h"
#include "automap/automap_view.h"
#include "gfx/xirr_bitmap.h"

#include "fuzz_require.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void draw(const xirr_automap_model &model)
{
    const int T = xirr_automap_picture_side(model.pitch()), S = xirr_automap_view_side(model.pitch());
    static xirr_bitmap picture(T + 1, T + 1), view(S, S);
    xirr_automap_draw_picture(picture, model.grid(), model.pitch(), 1);
    xirr_automap_overlay overlay;
    overlay.shown = 1;
    overlay.hover = 3;
    xirr_automap_draw_view(view, picture, model, 1, overlay, nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    xirr_automap_model model;
    model.set_pitch(XIRR_AUTOMAP_MIN_PITCH);
    const char *text = reinterpret_cast<const char *>(data);
    size_t start = 0;
    int parts = 0;
    while (start <= size && parts < 64) {
        const void *mark = memchr(text + start, 0xff, size - start);
        const size_t end = mark ? static_cast<const char *>(mark) - text : size;
        model.receive_map(text + start, end - start);
        model.walkfail(text + start, end - start);
        require(model.queued() <= XIRR_AUTOMAP_QUEUE_MAX);
        ++parts;
        start = end + 1;
    }
    draw(model);
    for (int tick = 0; model.animating(); ++tick) {
        require(tick < 100000);
        const xirr_automap_effect effect = model.step(tick & 3);
        if (effect.picture)
            draw(model);
    }
    require(model.scroll_x() == 0 && model.scroll_y() == 0 && model.transition_counter() == 0);
    return 0;
}
