#pragma once
// How the window code follows the configuration. The configuration holds a
// pointer to one implementation, or none: it then only stores values, so it
// runs and is tested without any window. Every operation is pure, so an
// implementation that forgets one does not compile. All calls come on the
// user-interface thread.

#include "config/config_settings.h"

struct single_config;

class xirr_config_hooks {
public:
    // A setter stored value for setting id: set the menu item's check or
    // radio mark, redo the layout, show or hide the window that depends on it.
    virtual void setting_changed(xirr_config_setting id, int value) = 0;
    // The settings report to the server is due (the status report pending
    // flag of the main window).
    virtual void status_report_due() = 0;
    // Another configuration became current, or the current one was reset to
    // its defaults: bring every menu item and window in line with it.
    virtual void configuration_applied() = 0;
    // Build the shared fonts from config's font descriptions and sizes.
    virtual void apply_fonts(const single_config &config) = 0;
    // Starts the audio output; 1 when it runs.
    virtual int start_audio() = 0;
    virtual void stop_audio() = 0;
    // System audio is now on (1) or off (0): the mark of "Enable Sounds".
    virtual void system_audio_changed(int on) = 0;

protected:
    ~xirr_config_hooks() = default;
};
