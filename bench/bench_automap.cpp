// Cost of the automap per map and per animation tick at the big size
// (P = 15: a 273 x 273 view onto a 346 x 346 picture): decoding a full map
// payload, drawing its terrain picture (done once per map), and one tick of
// the slide (the view copied from the picture at an offset, with the
// marker). The map is a seeded 11 x 11 of rooms in many terrains, with
// roads, trails, doors, walls and diagonals, every room present.

#include "automap/automap_decoder.h"
#include "automap/automap_model.h"
#include "automap/automap_picture.h"
#include "automap/automap_view.h"
#include "gfx/xirr_bitmap.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>

namespace {

constexpr int big = XIRR_AUTOMAP_BIG;

std::string seeded_map(char letter)
{
    std::mt19937 rng(3102);
    auto pick = [&rng](int n) { return static_cast<int>(rng() % n); };
    std::string s(1, letter);
    auto line = [&](int values, auto value) {
        for (int i = 0; i < values; ++i)
            s += static_cast<char>(64 + value());
        s += '\n';
    };
    const int links[] = {1, 1, 1, 2, 3, 4, 0};
    auto link = [&] { return links[pick(7)]; };
    for (int k = 0; k < 12; ++k) line(11, link);
    for (int k = 0; k < 11; ++k) line(12, link);
    for (int k = 0; k < 24; ++k) line(12, link);
    for (int k = 0; k < 11; ++k) {
        for (int m = 0; m < 11; ++m) {
            s += static_cast<char>(64 + 1 + pick(34));
            s += static_cast<char>(64 + pick(32));
            s += static_cast<char>(64 + 1 + pick(63));
            s += '@';
        }
        s += '\n';
    }
    s += '@';
    return s;
}

void BM_Decode(benchmark::State &state)
{
    const std::string map = seeded_map('B');
    xirr_automap_grid grid;
    for (auto _ : state)
        benchmark::DoNotOptimize(xirr_automap_decode(map.data(), map.size(), &grid));
}
BENCHMARK(BM_Decode);

void BM_DrawPicture(benchmark::State &state)
{
    const std::string map = seeded_map('B');
    xirr_automap_grid grid;
    xirr_automap_decode(map.data(), map.size(), &grid);
    const int T = xirr_automap_picture_side(big);
    xirr_bitmap picture(T + 1, T + 1);
    for (auto _ : state)
        xirr_automap_draw_picture(picture, grid, big, 1);
}
BENCHMARK(BM_DrawPicture)->Unit(benchmark::kMicrosecond);

void BM_SlideTick(benchmark::State &state)
{
    const std::string map = seeded_map('F');
    xirr_automap_model model;
    model.set_pitch(big);
    const int T = xirr_automap_picture_side(big), S = xirr_automap_view_side(big);
    xirr_bitmap picture(T + 1, T + 1), view(S, S);
    xirr_automap_overlay overlay;
    int random4 = 0;
    for (auto _ : state) {
        if (!model.animating()) {   // a new map: not part of a tick
            state.PauseTiming();
            model.receive_map(map.data(), map.size());
            xirr_automap_draw_picture(picture, model.grid(), big, 1);
            state.ResumeTiming();
        }
        model.step(random4++ & 3);
        xirr_automap_draw_view(view, picture, model, 1, overlay, nullptr);
    }
}
BENCHMARK(BM_SlideTick)->Unit(benchmark::kMicrosecond);

}  // namespace
