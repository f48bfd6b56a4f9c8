#pragma once
// xirr_soundpack_updater: the "soundpack updater" background thread. It
// waits a little after start-up, then runs the file updater on the sound
// pack folder against the web host, holding the folder's lock file so that
// two clients sharing the folder never update it at once; it sleeps six
// hours after a clean run and ten minutes after a failure, and starts over.
//
// What a player should see goes to a listener (called on the updater
// thread: it must only hand the news over to its own thread) and is
// throttled here; the detailed trace goes to the debug log. The object uses
// no toolkit and shares nothing with other threads but the debug log.

#include <string>

struct xirr_soundpack_listener {
    // Files were chosen; downloading starts.
    void (*run_started)(void *user, int files, double total_bytes);
    // Whole percent done, at most once per progress interval.
    void (*progress)(void *user, int percent);
    // The run that started ended: files installed of those chosen.
    void (*run_finished)(void *user, int installed, int chosen);
};

class xirr_soundpack_updater {
public:
    struct settings {
        std::string root;                       // the sound pack folder
        std::string host;                       // the web host
        int port = 80;
        int start_delay_ms = 3000;              // before every run
        int success_sleep_ms = 21600000;        // six hours
        int failure_sleep_ms = 600000;          // ten minutes
        int progress_interval_ms = 10000;       // between two listener progress calls
    };

    static constexpr const char *url_root = "/soundpack";
    static constexpr const char *remote_manifest = "file_manifest_audio.txt.gz";

    explicit xirr_soundpack_updater(settings s) : config(std::move(s)) {}

    void set_listener(const xirr_soundpack_listener *table, void *user) { listener = table; listener_user = user; }

    // One run: folder, lock, update, unlock. Returns how long to sleep
    // before the next run (the success or the failure sleep).
    int run_once();
    // Waits the start delay, runs, sleeps, forever.
    [[noreturn]] void run_forever();
    // Starts the detached thread "soundpack updater" running run_forever on
    // updater, which must live as long as the process. 1 started, 0 (logged)
    // when the thread could not be created or one is already running.
    static int start_updater(xirr_soundpack_updater *updater);

private:
    static void thread_main(int);
    static void on_message(void *user, const char *text);
    static void on_overall_progress(void *user, double done, double total);
    static void on_files_chosen(void *user, int files, double total_bytes);

    settings config;
    const xirr_soundpack_listener *listener = nullptr;
    void *listener_user = nullptr;
    long last_log_second = 0;
    long long last_listener_ms = 0;
    int last_percent = -1;
    int files_chosen = 0;           // progress goes to the listener only after run_started
};
