/*
 * Runs the sound-pack update loop on one background thread. run_once makes the folder, takes its
 * lock file, drives a file updater whose callbacks report back into this object, then unlocks and
 * returns the sleep to take. The callbacks keep throttling state in the object (last logged
 * second, last listener time and percent, whether files were chosen), and run_once resets the
 * chosen flag for each run. start_updater registers the object in a process-wide atomic before
 * creating the thread, and thread_main reads it back from there.
 */
#include "updater/soundpack_updater.h"

#include "foundation/client_dirs.h"
#include "foundation/debug_log.h"
#include "foundation/lock_file.h"
#include "foundation/xirr_thread.h"
#include "foundation/xirr_time.h"
#include "updater/file_updater.h"

#include <atomic>

namespace {

// The updater whose thread runs. start_updater sets it with a compare-and-swap, so only the first
// call with a non-null updater wins, and clears it again if the thread cannot be created.
std::atomic<xirr_soundpack_updater *> running_updater{nullptr};

}  // namespace

void xirr_soundpack_updater::on_message(void *, const char *text)
{
    if (xirr_debug_level > 2)
        xirr_debug_printf("%s\n", text);
}

void xirr_soundpack_updater::on_overall_progress(void *user, double done, double total)
{
    auto *self = static_cast<xirr_soundpack_updater *>(user);
    // A zero or negative total counts as 1, so the division is never by zero; done 0 of total 0
    // then reads 0 %.
    if (total <= 0)
        total = 1;
    double percent = 100.0 * done / total;
    long now = xirr_gettimeofday_seconds();
    // The debug log gets at most one percentage per wall-clock second.
    if (now != self->last_log_second) {
        self->last_log_second = now;
        if (xirr_debug_level > 2)
            xirr_debug_printf("Soundpack %5.1f%% complete.\n", percent);
    }
    long long now_ms = xirr_gettimeofday_useconds() / 1000;
    // Truncation, not rounding: 99.9 % reports 99, so 100 is reported only once done reaches
    // total.
    int whole = static_cast<int>(percent);
    // The listener hears progress only after on_files_chosen, only when the whole percent changed,
    // and only once progress_interval_ms has passed since the last call; with 10000 ms, 5 % at 4 s
    // after files were chosen is dropped and 12 % at 11 s is sent.
    if (self->files_chosen && self->listener && self->listener->progress && whole != self->last_percent
        && now_ms - self->last_listener_ms >= self->config.progress_interval_ms) {
        self->last_listener_ms = now_ms;
        self->last_percent = whole;
        self->listener->progress(self->listener_user, whole);
    }
}

void xirr_soundpack_updater::on_files_chosen(void *user, int files, double total_bytes)
{
    auto *self = static_cast<xirr_soundpack_updater *>(user);
    self->files_chosen = 1;
    // Starting the interval clock here keeps the first progress call at least one interval after
    // run_started.
    self->last_listener_ms = xirr_gettimeofday_useconds() / 1000;
    self->last_percent = 0;
    if (self->listener && self->listener->run_started)
        self->listener->run_started(self->listener_user, files, total_bytes);
}

int xirr_soundpack_updater::run_once()
{
    // Cleared so that no progress reaches the listener before this run has chosen its files.
    files_chosen = 0;
    const char *root = config.root.c_str();
    if (!xirr_create_and_check_writeable_directory(root, 0700, nullptr)) {
        if (xirr_debug_level > 0)
            xirr_debug_printf("Unable to create soundpack directory '%s'.\n", root);
        return config.failure_sleep_ms;
    }
    // The lock file inside the folder keeps two clients sharing it from updating at once; a
    // negative result means another holds it, and the run ends with the failure sleep without
    // touching the folder.
    int lock = lock_file((config.root + "/download.lck").c_str());
    if (lock < 0) {
        if (xirr_debug_level > 1)
            xirr_debug_printf("Soundpack update already in progress, doing nothing.\n");
        return config.failure_sleep_ms;
    }

    // Static so the table outlives this call's stack frame; this object goes in as user, and each
    // callback casts it back.
    static const xirr_file_updater_callbacks callbacks = {
        on_message, nullptr, on_overall_progress, on_files_chosen, nullptr,
    };
    xirr_file_updater updater;
    updater.set_callbacks(&callbacks, this);
    updater.set_verbose(0);
    std::string temp = config.root + "/tmp/update.tmp";
    int ready = 1;
    if (!updater.set_destination_path(root)) {
        if (xirr_debug_level > 2)
            xirr_debug_printf("Unable to access destination directory '%s', aborting update.\n", root);
        ready = 0;
    } else if (!updater.set_temp_file(temp.c_str())) {
        if (xirr_debug_level > 2)
            xirr_debug_printf("Unable to access temporary download file '%s', aborting update.\n", temp.c_str());
        ready = 0;
    }
    int result = -1;
    if (ready) {
        // A missing or unreadable local manifest is only logged, and the update goes on without
        // it.
        std::string manifest = config.root + "/update_manifest.lst";
        if (!updater.load_manifest(manifest.c_str()) && xirr_debug_level > 2)
            xirr_debug_printf("Error loading manifest file '%s', creating new.\n", manifest.c_str());
        updater.load_exclude_list((config.root + "/update_exclude.lst").c_str());
        result = updater.run_update(config.host.c_str(), config.port, url_root, remote_manifest);
        const xirr_update_counts &counts = updater.counts();
        // run_finished is sent only when files were chosen for update, giving installed and chosen
        // counts such as 5 of 7.
        if (counts.to_update > 0) {
            if (xirr_debug_level > 2)
                xirr_debug_printf("%d/%d files successfully updated.\n", counts.updated, counts.to_update);
            if (listener && listener->run_finished)
                listener->run_finished(listener_user, counts.updated, counts.to_update);
        }
        // Files that failed are tried again after the short sleep.
        if (counts.download_failures + counts.install_failures > 0 && result == xirr_file_updater::success)
            result = -1;
    }
    // The lock is released on every path that took it, before the sleep is chosen.
    unlock_file(lock);
    if (result == xirr_file_updater::success) {
        if (xirr_debug_level > 2)
            xirr_debug_printf("Soundpack update success, sleeping six hours.\n");
        return config.success_sleep_ms;
    }
    if (xirr_debug_level > 0)
        xirr_debug_printf("Soundpack update failed?  Trying again in ten minutes.\n");
    return config.failure_sleep_ms;
}

void xirr_soundpack_updater::run_forever()
{
    for (;;) {
        // The start delay comes before every run, so after a clean run the wait is
        // success_sleep_ms plus start_delay_ms, six hours and three seconds with the defaults.
        sleep_ms(config.start_delay_ms);
        sleep_ms(run_once());
    }
}

void xirr_soundpack_updater::thread_main(int)
{
    running_updater.load()->run_forever();
}

int xirr_soundpack_updater::start_updater(xirr_soundpack_updater *updater)
{
    xirr_soundpack_updater *expected = nullptr;
    // A null updater never starts, and a call while one is registered fails the exchange and
    // returns 0.
    int started = updater && running_updater.compare_exchange_strong(expected, updater);
    if (started && !xirr_thread_create("soundpack updater", thread_main, 0)) {
        running_updater = nullptr;
        started = 0;
    }
    if (!started && xirr_debug_level > 0)
        xirr_debug_printf("Error in xirr_soundpack::start_updater(), unable to create downloader thread.\n");
    return started;
}
