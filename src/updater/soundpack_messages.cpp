/*
 * Builds the player's sound-pack lines by appending formatted text to a bounded buffer; each call
 * writes one line ending in a line feed and picks "file" or "files" from its count.
 */
#include "updater/soundpack_messages.h"

void xirr_soundpack_started_text(xirr_bounded_text *text, int files, double total_bytes)
{
    double kb = total_bytes / 1024.0;
    // From 10240 KB up the size prints in MB with one decimal, below that in whole KB; a nonzero
    // size under 1 KB shows as 1, so 300 bytes reads "(1 KB)", not "(0 KB)".
    if (kb >= 10240)
        text->appendf("Sound pack: downloading %d %s (%.1f MB)...\n", files, files == 1 ? "file" : "files",
                      kb / 1024.0);
    else
        text->appendf("Sound pack: downloading %d %s (%.0f KB)...\n", files, files == 1 ? "file" : "files",
                      kb < 1 && total_bytes > 0 ? 1.0 : kb);
}

void xirr_soundpack_progress_text(xirr_bounded_text *text, int percent)
{
    text->appendf("Sound pack: %d %%\n", percent);
}

void xirr_soundpack_finished_text(xirr_bounded_text *text, int installed, int chosen)
{
    if (installed == chosen)
        text->appendf("Sound pack: %d %s installed.\n", installed, installed == 1 ? "file" : "files");
    else
        text->appendf("Sound pack: %d of %d files installed; the rest will be tried again later.\n", installed,
                      chosen);
}
