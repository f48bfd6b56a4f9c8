// The TLS stage of the road from the socket to the scrollback: 20 MB of
// seeded MUD-like server output, encrypted once per iteration by a server
// session in memory (outside the timing), then read with SSL_read in
// 10000-byte blocks by a session of the client's own TLS context, as the
// connection poll reads the socket. Only the client's reading is timed.

#include "mud_corpus.h"
#include "net/ssl_context.h"

#include <benchmark/benchmark.h>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr size_t corpus_bytes = 20 * 1000 * 1000;
constexpr int block_bytes = 10000;

void require(bool ok, const char *what)
{
    if (!ok) {
        fprintf(stderr, "bench_tls: %s failed\n", what);
        exit(1);
    }
}

// A server context with a fresh P-256 key and a self-signed certificate.
SSL_CTX *server_context()
{
    EVP_PKEY *key = EVP_EC_gen("P-256");
    X509 *certificate = X509_new();
    require(key && certificate, "key");
    X509_gmtime_adj(X509_getm_notBefore(certificate), 0);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
    X509_set_pubkey(certificate, key);
    X509_NAME_add_entry_by_txt(X509_get_subject_name(certificate), "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char *>("localhost"), -1, -1, 0);
    X509_set_issuer_name(certificate, X509_get_subject_name(certificate));
    require(X509_sign(certificate, key, EVP_sha256()) > 0, "certificate");
    SSL_CTX *context = SSL_CTX_new(TLS_server_method());
    require(context && SSL_CTX_use_certificate(context, certificate) == 1 &&
                SSL_CTX_use_PrivateKey(context, key) == 1,
            "server context");
    X509_free(certificate);
    EVP_PKEY_free(key);
    return context;
}

// Moves what one side wrote to the other side's input.
void shuttle(BIO *from, BIO *to)
{
    char buffer[16384];
    int n;
    while ((n = BIO_read(from, buffer, sizeof buffer)) > 0)
        BIO_write(to, buffer, n);
}

// A client session and a server session joined by memory BIOs, their
// handshake done.
struct session_pair {
    SSL *client;
    SSL *server;
    BIO *to_client;   // the client's input
    BIO *to_server;
    BIO *from_server;

    explicit session_pair(SSL_CTX *server_context)
    {
        client = SSL_new(xirr_ssl_context());
        server = SSL_new(server_context);
        to_client = BIO_new(BIO_s_mem());
        BIO *from_client = BIO_new(BIO_s_mem());
        to_server = BIO_new(BIO_s_mem());
        from_server = BIO_new(BIO_s_mem());
        SSL_set_bio(client, to_client, from_client);
        SSL_set_bio(server, to_server, from_server);
        SSL_set_connect_state(client);
        SSL_set_accept_state(server);
        for (int round = 0; round < 10 && !(SSL_is_init_finished(client) && SSL_is_init_finished(server)); round++) {
            SSL_do_handshake(client);
            shuttle(from_client, to_server);
            SSL_do_handshake(server);
            shuttle(from_server, to_client);
        }
        require(SSL_is_init_finished(client) && SSL_is_init_finished(server), "handshake");
    }
    ~session_pair()
    {
        SSL_free(client);
        SSL_free(server);
    }
    session_pair(const session_pair &) = delete;
    session_pair &operator=(const session_pair &) = delete;

    // The server sends text; the records wait in the client's input.
    void send(const std::string &text)
    {
        for (size_t at = 0; at < text.size();) {
            const int n = SSL_write(server, text.data() + at, static_cast<int>(std::min<size_t>(16384, text.size() - at)));
            require(n > 0, "SSL_write");
            at += static_cast<size_t>(n);
            shuttle(from_server, to_client);
        }
    }
};

void BM_tls_read(benchmark::State &state)
{
    require(xirr_init_ssl() == 1, "client context");
    SSL_CTX *server = server_context();
    const std::string corpus = xirr_mud_corpus(3102, corpus_bytes, XIRR_MUD_CORPUS_WIRE);
    char block[block_bytes];
    for (auto _ : state) {
        state.PauseTiming();
        session_pair pair(server);
        pair.send(corpus);
        state.ResumeTiming();
        size_t received = 0;
        int n;
        while ((n = SSL_read(pair.client, block, sizeof block)) > 0)
            received += static_cast<size_t>(n);
        benchmark::DoNotOptimize(block);
        state.PauseTiming();
        require(received == corpus.size(), "everything read");
        state.ResumeTiming();
    }
    SSL_CTX_free(server);
    const double processed = static_cast<double>(state.iterations()) * static_cast<double>(corpus.size());
    state.SetBytesProcessed(static_cast<int64_t>(processed));
    state.counters["MB"] = benchmark::Counter(processed / 1e6, benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_tls_read)->Unit(benchmark::kMillisecond);
