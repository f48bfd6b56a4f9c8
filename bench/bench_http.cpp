// The HTTP engine's parse rate from memory, and the whole sound-pack update
// (manifest, downloads, installs) from the local world's web host.

#include "foundation/debug_log.h"
#include "net/http_processor.h"
#include "updater/file_updater.h"
#include "../tests/updater/test_servers.h"
#include "../tests/updater/updater_test_support.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

// Each callback returns 1, and on_content adds each piece's byte count to the int64_t behind the
// user pointer, which BM_EngineParse later checks against the size of the body it sent.
int on_headers(xirr_http_data_processor_oline *, void *) { return 1; }
int on_content(xirr_http_data_processor_oline *, void *user, const unsigned char *, int count)
{
    *static_cast<int64_t *>(user) += count;
    return 1;
}
int on_complete(xirr_http_data_processor_oline *, void *) { return 1; }
const xirr_http_callbacks sink = {on_headers, on_content, on_complete, nullptr};

// Builds a whole 200 response around a body of body_size 'x' bytes, either with Content-Length or
// chunked in pieces of 4096 bytes, each with its size in hex and ending with the zero chunk; 8 <<
// 20 bytes gives 2048 chunks headed "1000\r\n".
std::string response(bool chunked, size_t body_size)
{
    std::string body(body_size, 'x');
    std::string text = "HTTP/1.1 200 OK\r\nContent-Type: audio/ogg\r\nConnection: close\r\n";
    if (!chunked)
        return text + "Content-Length: " + std::to_string(body_size) + "\r\n\r\n" + body;
    text += "Transfer-Encoding: chunked\r\n\r\n";
    for (size_t at = 0; at < body_size; at += 4096) {
        size_t n = std::min<size_t>(4096, body_size - at);
        char size[16];
        snprintf(size, sizeof size, "%zx\r\n", n);
        text += size + body.substr(at, n) + "\r\n";
    }
    return text + "0\r\n\r\n";
}

void BM_EngineParse(benchmark::State &state)
{
    // Argument 0 selects the Content-Length form, 1 the chunked form.
    const std::string input = response(state.range(0) != 0, 8 << 20);
    int64_t body = 0;
    for (auto _ : state) {
        // A fresh engine each iteration, so every parse starts again at the status line.
        xirr_http_data_processor_oline engine;
        engine.set_callbacks(&sink, &body);
        // The response arrives in 8192-byte slices, the last one shorter, as reads from a socket
        // would deliver it.
        for (size_t at = 0; at < input.size(); at += 8192)
            engine.process_input_data(input.data() + at, static_cast<int>(std::min<size_t>(8192, input.size() - at)));
    }
    // The byte count grows across all iterations, so a whole run must total iterations times 8
    // MiB.
    if (body != static_cast<int64_t>(state.iterations()) * (8 << 20))
        state.SkipWithError("the body did not come through whole");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(input.size()));
    state.counters["MB"] = benchmark::Counter(static_cast<double>(state.iterations()) * input.size() / 1e6,
                                              benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EngineParse)->Arg(0)->Arg(1)->ArgNames({"chunked"})->Unit(benchmark::kMillisecond);

// A pack of 300 files of 4 to 80 KB served by the local world; each
// iteration installs all of it into an empty folder.
void BM_UpdateFromWorld(benchmark::State &state)
{
    // Silences debug logging so it does not add to the timing.
    xirr_debug_level = 0;
    updater_test::scratch_folder scratch;
    double pack_bytes = 0;
    for (int i = 0; i < 300; ++i) {
        // Sizes run from 4096 up to 4096 + 77823 bytes; for i = 10, 79190 mod 77824 is 1366,
        // giving 5462 bytes.
        size_t size = 4096 + (static_cast<size_t>(i) * 7919) % (76 * 1024);
        updater_test::write_file(scratch.path() + "/state/soundpack/set" + std::to_string(i % 10) + "/effect" +
                                     std::to_string(i) + ".ogg",
                                 std::string(size, static_cast<char>('a' + i % 26)));
        pack_bytes += static_cast<double>(size);
    }
    std::vector<std::string> switches;
    // With argument 1 the host is started with chunked web delivery.
    if (state.range(0))
        switches = {"--web-delivery", "chunked"};
    updater_test::world_web_host host(scratch.path() + "/state", switches);
    if (!host.error().empty()) {
        state.SkipWithError(host.error().c_str());
        return;
    }
    int updated = 0;
    for (auto _ : state) {
        // A new empty client folder each iteration, so all 300 files are downloaded and installed
        // again every time.
        updater_test::scratch_folder client;
        xirr_file_updater updater;
        updater.set_destination_path(client.path().c_str());
        updater.set_temp_file((client.path() + "/tmp/update.tmp").c_str());
        updater.load_manifest((client.path() + "/update_manifest.lst").c_str());
        updater.run_update("127.0.0.1", host.port(), "/soundpack", "file_manifest_audio.txt.gz");
        // Only the last iteration's count is kept and checked against the 300 files written.
        updated = updater.counts().updated;
    }
    if (updated != 300)
        state.SkipWithError("the pack was not installed whole");
    state.counters["files"] = updated;
    state.counters["MB"] = benchmark::Counter(static_cast<double>(state.iterations()) * pack_bytes / 1e6,
                                              benchmark::Counter::kIsRate);
    state.counters["files_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()) * 300,
                                                       benchmark::Counter::kIsRate);
}
// Wall-clock time, so the waits on the local host are counted, and a fixed three iterations.
BENCHMARK(BM_UpdateFromWorld)->Arg(0)->Arg(1)->ArgNames({"chunked"})->Unit(benchmark::kMillisecond)
    ->UseRealTime()->Iterations(3);

}  // namespace
