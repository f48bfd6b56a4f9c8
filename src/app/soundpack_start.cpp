#include "app/soundpack_start.h"

#include "app/client_app.h"
#include "app/main_window.h"
#include "build_settings.h"
#include "foundation/client_dirs.h"
#include "updater/soundpack_messages.h"
#include "updater/soundpack_updater.h"

#include <string>

namespace {

// Runs on the updater thread: the text is handed to the user-interface
// thread, which shows it on the next main tick.
void post(const xirr_bounded_text &text)
{
    std::string copy(text.c_str());
    if (wxTheApp)
        wxTheApp->CallAfter([copy] {
            if (xirr_mw *window = wxGetApp().main_window())
                window->add_pending_local_text(copy.c_str());
        });
}

void on_started(void *, int files, double total_bytes)
{
    xirr_bounded_text text;
    xirr_soundpack_started_text(&text, files, total_bytes);
    post(text);
}

void on_progress(void *, int percent)
{
    xirr_bounded_text text;
    xirr_soundpack_progress_text(&text, percent);
    post(text);
}

void on_finished(void *, int installed, int chosen)
{
    xirr_bounded_text text;
    xirr_soundpack_finished_text(&text, installed, chosen);
    post(text);
}

const xirr_soundpack_listener player_news = {on_started, on_progress, on_finished};

}  // namespace

void xirr_start_soundpack_updater()
{
    xirr_soundpack_updater::settings settings;
    settings.root = std::string(xirr_client_get_config_directory()) + "/soundpack";
    settings.host = TH_WEB_HOST;
    settings.port = TH_WEB_PORT;
    // Never destroyed: its thread may be in a run while the process exits.
    auto *updater = new xirr_soundpack_updater(settings);
    updater->set_listener(&player_news, nullptr);
    if (!xirr_soundpack_updater::start_updater(updater))
        delete updater;
}
