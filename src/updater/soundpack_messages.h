#pragma once
// The short client messages that tell the player what the sound-pack
// update does: when downloading starts, its progress, and how it ended.
// Nothing is shown when the pack is already current.

#include "foundation/bounded_text.h"

// "Sound pack: downloading 7 files (120 KB)...\n"
void xirr_soundpack_started_text(xirr_bounded_text *text, int files, double total_bytes);
// "Sound pack: 42 %\n"
void xirr_soundpack_progress_text(xirr_bounded_text *text, int percent);
// "Sound pack: 7 files installed.\n", or with failures
// "Sound pack: 5 of 7 files installed; the rest will be tried again later.\n"
void xirr_soundpack_finished_text(xirr_bounded_text *text, int installed, int chosen);
