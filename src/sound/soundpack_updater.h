#pragma once
// The "soundpack updater" thread: forever, after a short wait, it makes sure
// the sound pack folder exists, takes its lock file (one update per user at
// a time), runs one update and sleeps six hours after a success or ten
// minutes after a failure. The update run itself is handed in: it fetches the
// web host's manifest and the changed files into the folder.

// One update run of the sound pack folder root (it exists and the lock is
// held). Returns 1 on success, 0 when the run could not be done.
typedef int (*xirr_soundpack_update_run)(const char *root);

struct xirr_soundpack_updater {
    static constexpr int first_wait_ms = 3000;
    static constexpr int success_wait_ms = 21600000;   // six hours
    static constexpr int failure_wait_ms = 600000;     // ten minutes

    // One pass of the loop after its first wait, for the sound pack of the
    // per-user directory: returns how long to sleep before the next pass.
    static int pass(const char *directory, xirr_soundpack_update_run run);

    // Starts the detached thread with a copy of directory; call once at
    // start-up. Returns 1, or 0 (logged) when the thread cannot be created.
    static int start(const char *directory, xirr_soundpack_update_run run);
};
