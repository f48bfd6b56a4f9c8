/*
 * Runs the sound pack update loop on its own thread. start copies the directory and the update run
 * into file-level globals; the thread then alternates a fixed first wait with pass, which prepares
 * the folder, takes the lock file, calls the run and picks the next sleep from its result.
 */
#include "sound/soundpack_updater.h"

#include "foundation/bounded_text.h"
#include "foundation/client_dirs.h"
#include "foundation/debug_log.h"
#include "foundation/lock_file.h"
#include "foundation/xirr_thread.h"
#include "foundation/xirr_time.h"

namespace {

// What the one thread works on; written once before it starts.
xirr_bounded_text thread_directory;
// Read by the thread on every pass; only start writes it, before creating the thread.
xirr_soundpack_update_run thread_run = nullptr;

void updater_thread(int)
{
    for (;;) {
        sleep_ms(xirr_soundpack_updater::first_wait_ms);
        // The result of pass is added to first_wait_ms, so after a success the gap is 21600000 +
        // 3000 ms.
        sleep_ms(xirr_soundpack_updater::pass(thread_directory.c_str(), thread_run));
    }
}

}  // namespace

int xirr_soundpack_updater::pass(const char *directory, xirr_soundpack_update_run run)
{
    xirr_bounded_text root;
    root.append(directory);
    root.append("/soundpack/");
    if (!xirr_create_and_check_writeable_directory(root.c_str(), 0700, nullptr)) {
        if (xirr_debug_level > 0)
            xirr_debug_printf("Unable to create soundpack directory '%s'.\n", root.c_str());
        return failure_wait_ms;
    }
    xirr_bounded_text lock_path;
    lock_path.append(root.c_str());
    lock_path.append("download.lck");
    // A negative handle means the lock is held elsewhere, so this pass skips the run and retries
    // after ten minutes.
    const int lock = lock_file(lock_path.c_str());
    if (lock < 0) {
        if (xirr_debug_level > 1)
            xirr_debug_printf("Soundpack update already in progress, doing nothing.\n");
        return failure_wait_ms;
    }
    // A null run counts as a failure.
    const int ok = run && run(root.c_str());
    if (ok) {
        if (xirr_debug_level > 2)
            xirr_debug_printf("Soundpack update success, sleeping six hours.\n");
    } else if (xirr_debug_level > 0) {
        xirr_debug_printf("Soundpack update failed?  Trying again in ten minutes.\n");
    }
    unlock_file(lock);
    return ok ? success_wait_ms : failure_wait_ms;
}

int xirr_soundpack_updater::start(const char *directory, xirr_soundpack_update_run run)
{
    thread_directory.clear();
    thread_directory.append(directory);
    thread_run = run;
    if (xirr_thread_create("soundpack updater", updater_thread, 0))
        return 1;
    if (xirr_debug_level > 0)
        xirr_debug_printf("Error in xirr_soundpack::start_updater(), unable to create downloader thread.\n");
    return 0;
}
