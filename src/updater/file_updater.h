#pragma once
// xirr_file_updater: keeps a folder of files (the sound pack) identical to
// the list a web host publishes. A run fetches the server's compressed
// manifest, compares each record with the local manifest (same size and same
// hash text means current, as long as the file exists), downloads each
// missing or changed file into a temporary file, checks that it has the
// manifest's size, renames it into place and records it. The client never
// hashes a file itself.
//
// A file that fails keeps its old version and its old record, so the next
// run tries it again. Used by one thread from construction to destruction;
// the callbacks run on that thread.

#include "updater/exclude_list.h"
#include "updater/file_manifest.h"

#include <cstdarg>
#include <cstdint>
#include <string>
#include <vector>

class xirr_http_downloader;

struct xirr_file_updater_callbacks {
    // Every message of a run (verbose ones only with the verbose flag).
    void (*message)(void *user, const char *text);
    // Each transfer, the server manifest included: bytes so far, expected (-1 unknown).
    void (*file_progress)(void *user, int64_t received, int64_t expected);
    // The whole run: bytes done of the total chosen.
    void (*overall_progress)(void *user, double done, double total);
    // Files were chosen and downloading starts.
    void (*files_chosen)(void *user, int files, double total_bytes);
    // Last word on each changed file: non-zero to download it.
    int (*filter)(void *user, const xirr_manifest_record &record);
};

struct xirr_update_counts {
    int loaded = 0;             // local records loaded
    int remaining = 0;          // left after dropping vanished files
    int remote = 0;             // records in the server manifest
    int skipped = 0;            // server records excluded
    int to_update = 0;          // files chosen
    int updated = 0;            // files installed
    int download_failures = 0;  // transfers that failed or came out the wrong size
    int install_failures = 0;   // directory creation or rename failed
    double total_bytes = 0;     // sizes of all chosen files
    double attempted_bytes = 0; // sizes of every file tried so far
    double installed_bytes = 0; // sizes of every installed file
};

class xirr_file_updater {
public:
    enum run_result : int {
        success = 0,
        no_temp_file = 1,
        no_destination = 2,
        no_manifest_path = 3,
        manifest_not_fetched = 4,
        not_writable = 5,
        manifest_not_saved = 6,     // the run stopped; files installed so far are kept
    };

    static constexpr int save_interval_s = 10;    // dirty manifest saved at most this often mid-run

    // Stores dir; 1 when it is (made) a writable directory, else 0.
    int set_destination_path(const char *dir);
    // Stores path; 1 when its folders can be made and it can be created.
    int set_temp_file(const char *path);
    // Stores path as the manifest path and loads it, then drops records
    // whose files vanished (needs the destination). 1 if read without error.
    int load_manifest(const char *path);
    // 1 when the file could be opened.
    int load_exclude_list(const char *path);
    // One run against host:port (plain HTTP): the manifest at root + "/" +
    // manifest_name, the files at root + "/" + name. A run_result.
    int run_update(const char *host, int port, const char *root, const char *manifest_name);

    void set_callbacks(const xirr_file_updater_callbacks *table, void *user) { callbacks = table; user_data = user; }
    void set_verbose(int flag) { verbose = flag; }
    void set_delay_between_files(int ms) { delay_ms = ms; }
    // Passed on to every downloader (see xirr_http_downloader).
    void set_idle_limit_ms(int ms) { idle_limit_ms = ms; }

    const xirr_update_counts &counts() const { return count; }
    const mzu_file_manifest &manifest() const { return local; }

private:
    int update_files(const char *host, int port, const char *root, const std::vector<xirr_manifest_record> &files);
    int update_one(xirr_http_downloader *downloader, const char *host, const char *root,
                   const xirr_manifest_record &file);
    int needs_update(const xirr_manifest_record &remote);
    int progress_step();
    int save_manifest(const char *message);
    void transfer_progress(int64_t received, int64_t expected);
    void say(int verbose_only, const char *format, ...) __attribute__((format(printf, 3, 4)));
    static void on_transfer(void *user, int64_t received, int64_t expected);

    xirr_exclude_list exclude;
    mzu_file_manifest local;
    std::string manifest_path;
    std::string temp_file;
    std::string destination;
    int dirty = 0;
    long last_save_time = 0;
    int save_failed = 0;
    int verbose = 0;
    int delay_ms = 0;
    int idle_limit_ms = 60000;
    double current_file_bytes = 0;
    double last_overall = 0;
    xirr_update_counts count;
    const xirr_file_updater_callbacks *callbacks = nullptr;
    void *user_data = nullptr;
};
