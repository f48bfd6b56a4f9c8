// Throughput of the road from the socket to the scrollback: 20 MB of seeded
// MUD-like server output through the stream decoder, the ANSI interpreter
// and the text store with word wrap, in 10000-byte blocks as the connection
// poll reads them, and the interpreter and the store alone; and what a
// change of the window's width costs with 100 000 and 1 000 000 stored lines.

#include "game/stream_decoder.h"
#include "mud_corpus.h"
#include "scrollback_setup.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr size_t corpus_bytes = 20 * 1000 * 1000;
constexpr size_t block_bytes = 10000;
constexpr uint64_t corpus_seed = 3102;

int to_display(void *user, const char *bytes, size_t length)
{
    static_cast<xirr_ansi_interpreter *>(user)->display_socket_data(bytes, length);
    return 1;
}
int ignore_tag(void *, const char *, const char *, size_t) { return 1; }
int ignore_echo(void *, int) { return 1; }
int ignore_bell(void *) { return 1; }

const xirr_stream_callbacks text_to_display = {to_display, ignore_tag, ignore_echo, ignore_bell};

void BM_scrollback_ingest(benchmark::State &state)
{
    const std::string corpus = xirr_mud_corpus(corpus_seed, corpus_bytes, XIRR_MUD_CORPUS_WIRE);
    const auto *bytes = reinterpret_cast<const unsigned char *>(corpus.data());
    int lines = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto display = std::make_unique<th_bench_display>();
        xirr_stream_decoder decoder(&text_to_display, &display->ansi);
        state.ResumeTiming();
        for (size_t at = 0; at < corpus.size(); at += block_bytes)
            decoder.feed(bytes + at, std::min(block_bytes, corpus.size() - at));
        benchmark::ClobberMemory();
        state.PauseTiming();
        lines = display->store.current_line();
        display.reset();
        state.ResumeTiming();
    }
    const double processed = static_cast<double>(state.iterations()) * static_cast<double>(corpus.size());
    state.SetBytesProcessed(static_cast<int64_t>(processed));
    state.counters["MB"] = benchmark::Counter(processed / 1e6, benchmark::Counter::kIsRate);
    state.counters["lines"] = lines;
}

// The stages after the decoder, each alone on 20 MB of the decoded text:
// "ansi" is the interpreter with its render list and the store behind it;
// "store" is the store alone, given the same text without its escape
// sequences in the pieces the interpreter would append (up to a line end, at
// most XIRR_ANSI_PIECE_MAX characters) in one colour. Their difference is the
// interpreter's share.
void BM_scrollback_stage(benchmark::State &state)
{
    const bool store_only = state.range(0) != 0;
    const std::string text = xirr_mud_corpus(corpus_seed, corpus_bytes, XIRR_MUD_CORPUS_TEXT);
    std::vector<std::string> pieces;
    if (store_only) {
        std::string piece;
        for (size_t at = 0; at < text.size(); at++) {
            if (text[at] == '\x1b') {   // ESC [ digits m, or ESC c
                at++;
                if (at < text.size() && text[at] == '[')
                    while (at + 1 < text.size() && text[at] != 'm')
                        at++;
                continue;
            }
            piece += text[at];
            if (text[at] == '\n' || piece.size() == XIRR_ANSI_PIECE_MAX) {
                pieces.push_back(std::move(piece));
                piece.clear();
            }
        }
        pieces.push_back(piece);
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto display = std::make_unique<th_bench_display>();
        state.ResumeTiming();
        if (store_only) {
            for (const std::string &piece : pieces)
                display->store.append(piece.data(), piece.size());
        } else {
            for (size_t at = 0; at < text.size(); at += block_bytes)
                display->ansi.display_socket_data(text.data() + at, std::min(block_bytes, text.size() - at));
        }
        benchmark::ClobberMemory();
        state.PauseTiming();
        display.reset();
        state.ResumeTiming();
    }
    const double processed = static_cast<double>(state.iterations()) * static_cast<double>(text.size());
    state.SetBytesProcessed(static_cast<int64_t>(processed));
    state.counters["MB"] = benchmark::Counter(processed / 1e6, benchmark::Counter::kIsRate);
}

// A display holding the display text of the corpus, fed (again from its
// start when it runs out) until the store holds stored_lines lines.
void fill_lines(th_bench_display &display, int stored_lines)
{
    const std::string text = xirr_mud_corpus(corpus_seed, corpus_bytes, XIRR_MUD_CORPUS_TEXT);
    size_t at = 0;
    while (display.store.current_line() < stored_lines) {
        const size_t length = std::min(block_bytes, text.size() - at);
        display.ansi.display_socket_data(text.data() + at, length);
        at = at + length < text.size() ? at + length : 0;
    }
}

// Each iteration lays the store out for the other of two widths. With
// "whole" 0 only the resize event is timed (the lines in view and a first
// step of the re-wrap; the rest is finished outside the timing, as the
// window's ticks do), with 1 the whole re-wrap to its end.
void BM_scrollback_resize(benchmark::State &state)
{
    th_bench_display display;
    fill_lines(display, static_cast<int>(state.range(0)));
    const bool whole = state.range(1) != 0;
    int width = 800;
    for (auto _ : state) {
        width = width == 800 ? 640 : 800;
        display.store.set_client_size(width, 600);
        if (!whole)
            state.PauseTiming();
        while (display.store.continue_rewrap()) {
        }
        if (!whole)
            state.ResumeTiming();
    }
    state.counters["lines"] = display.store.current_line();
}

}  // namespace

BENCHMARK(BM_scrollback_ingest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_scrollback_stage)->ArgName("store_only")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_scrollback_resize)
    ->ArgNames({"lines", "whole"})
    ->ArgsProduct({{100000, 1000000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
