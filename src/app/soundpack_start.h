#pragma once
// Starts the sound-pack update thread for the client's sound pack folder
// against the web host the client was built for; its news for the player
// reach the main window as client messages on the user-interface thread.

// Called once at start-up, after the main window exists.
void xirr_start_soundpack_updater();
