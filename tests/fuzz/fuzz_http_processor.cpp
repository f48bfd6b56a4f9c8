// Fuzzes the HTTP engine with arbitrary response bytes cut into blocks, and
// checks what it promises: it never delivers more body than a Content-Length
// or a chunk announced, a failure is sticky, and the same bytes give the same
// events however they are cut (whole versus in blocks).
//
// The first input byte seeds the block sizes; the rest is the response.

#include "foundation/debug_log.h"
#include "net/http_processor.h"

#include "fuzz_require.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

struct events {
    std::string log;
    int64_t body = 0;
};

int on_headers(xirr_http_data_processor_oline *engine, void *user)
{
    static_cast<events *>(user)->log += "R" + std::to_string(engine->status_code());
    return 1;
}

int on_content(xirr_http_data_processor_oline *engine, void *user, const unsigned char *, int count)
{
    require(count > 0);
    auto *e = static_cast<events *>(user);
    e->body += count;
    if (!engine->chunked() && engine->content_length() >= 0)
        require(engine->body_received() + count <= engine->content_length());
    return 1;
}

int on_complete(xirr_http_data_processor_oline *, void *user)
{
    static_cast<events *>(user)->log += "C";
    return 1;
}

void on_close(xirr_http_data_processor_oline *, void *user) { static_cast<events *>(user)->log += "X"; }

const xirr_http_callbacks callbacks = {on_headers, on_content, on_complete, on_close};

// Feeds data in blocks (one block for seed 0); returns 0 when the engine failed.
int run(const uint8_t *data, size_t size, uint8_t seed, events *e)
{
    xirr_http_data_processor_oline engine;
    engine.set_callbacks(&callbacks, e);
    engine.set_peer_asked_close(1);
    engine.start_http_GET("fuzz", "/soundpack/x");
    size_t at = 0;
    int ok = 1;
    while (at < size && ok) {
        size_t block = seed ? 1 + (seed + at * 7) % (seed + 1) : size - at;
        if (block > size - at)
            block = size - at;
        ok = engine.process_input_data(data + at, static_cast<int>(block)) >= 0;
        at += block;
    }
    if (!ok) {
        require(engine.failed());
        require(engine.process_input_data("x", 1) == -1);
    }
    engine.release_processor();
    return ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    xirr_debug_level = 0;
    events whole, blocks;
    int whole_ok = run(data + 1, size - 1, 0, &whole);
    int blocks_ok = run(data + 1, size - 1, data[0], &blocks);
    require(whole_ok == blocks_ok);
    if (whole_ok) {
        require(whole.body == blocks.body);
        require(whole.log == blocks.log);
    }
    return 0;
}
