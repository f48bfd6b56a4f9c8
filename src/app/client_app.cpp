/*
 * Starts and ends the wxWidgets application. OnInit needs this order: the config directory
 * (without it the process exits), the log file inside it, signals and TLS, random numbers, the PNG
 * handler and the shared fonts. After those come the font defaults, then the loaded configuration,
 * the command line, themes and colours, and only then the main window, the screen size and the
 * soundpack updater. OnExit releases the shared fonts.
 */
#include "app/client_app.h"

#include "app/main_window.h"
#include "app/soundpack_start.h"
#include "config/zv_config.h"
#include "display/colour_schemes.h"
#include "display/themes.h"
#include "foundation/bounded_text.h"
#include "foundation/client_dirs.h"
#include "foundation/debug_log.h"
#include "foundation/xirr_random.h"
#include "gfx/shared_fonts.h"
#include "gfx/xirr_glyph_font.h"
#include "net/ssl_context.h"

#include <wx/display.h>
#include <wx/image.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr const char *config_base_name = "TarnHollow";

}  // namespace

bool xirr_client_app::OnInit()
{
    if (!xirr_client_set_up_config_directory(config_base_name)) {
        // The log file lives in this directory, so the failure can only be reported on stdout.
        fputs("Boot failed, unable to get at system config directory.\n", stdout);
        fflush(stdout);
        exit(1);
    }
    xirr_bounded_text log_name;
    log_name.append(xirr_client_get_config_directory());
    log_name.append("/zorvik_log.txt");
    // From here on, debug output goes to this file.
    xirr_client_set_debug_logfile_name(log_name.c_str());
    if (xirr_debug_level > 1)
        xirr_debug_printf("--------------------------- BOOT START --------------------------\n");

    // A write to a closed socket must fail with an error, not end the process.
    signal(SIGPIPE, SIG_IGN);
    // A write beyond the file size limit must fail with an error too (a
    // logfile then reports it), not end the process.
    signal(SIGXFSZ, SIG_IGN);
    // Without TLS the game connection never completes; the client still runs.
    if (!xirr_init_ssl() && xirr_debug_level > 0)
        xirr_debug_printf("Boot failed, SSL startup is broken.\n");

    xirr_random_start_up();
    wxImage::AddHandler(new wxPNGHandler);
    // The fonts must exist before the configuration, which takes its defaults from them just
    // below.
    xirr_create_shared_fonts(8);

    ZvConfig &config = ZvConfig::instance();
    // A configuration made in this run starts with the fonts as they are now.
    const xirr_glyph_font &main_font = *xirr_main_text_font();
    const xirr_glyph_font &button_font = *xirr_small_button_font();
    config.set_font_defaults(main_font.description().c_str(), main_font.GetPointSize(),
                             button_font.description().c_str(), button_font.GetPointSize());
    // Loaded after the defaults are set, so stored values replace them.
    config.load_system_config();
    // The parsed arguments in args_ are needed by the main window's delayed initialization.
    read_command_line();
    xirr_current_themes.switch_button_theme(config.get_current_theme());
    xirr_current_themes.switch_background_theme(config.get_current_background_theme());
    xirr_select_colour_scheme(config.get_font_colors_setting());

    // Themes and the colour scheme are already selected when the window is built.
    main_window_ = new xirr_mw("Tarn Hollow", wxDefaultPosition, wxSize(984, 728));
    main_window_->delayed_initialization(args_.launcher_version);
    main_window_->Show(true);
    SetTopWindow(main_window_);

    // Measured after the window is shown, to find the display it is on.
    measure_screen();
    xirr_start_soundpack_updater();
    return true;
}

int xirr_client_app::OnExit()
{
    if (xirr_debug_level > 1)
        xirr_debug_printf("--------------------------- PROGRAM EXIT --------------------------\n");
    xirr_destroy_shared_fonts();
    return 0;
}

void xirr_client_app::read_command_line()
{
    // buffers keeps the UTF-8 copies of the arguments alive through the parse, while pointers
    // gives the char array the parser takes.
    std::vector<wxCharBuffer> buffers;
    std::vector<const char *> pointers;
    buffers.reserve(argc);
    for (int i = 0; i < argc; ++i) {
        buffers.push_back(argv[i].utf8_str());
        pointers.push_back(buffers.back().data());
    }
    xirr_parse_command_line(argc, pointers.data(), &args_);
}

void xirr_client_app::measure_screen()
{
    // A window on no display falls back to display 0.
    int index = wxDisplay::GetFromWindow(main_window_);
    wxRect area = wxDisplay(index == wxNOT_FOUND ? 0u : (unsigned)index).GetClientArea();
    screen_width_ = area.width;
    screen_height_ = area.height;
    // A width or height below 1 is replaced by 640 by 480 and logged.
    if (screen_width_ < 1) {
        if (xirr_debug_level > 0)
            xirr_debug_printf("Error in OnInit(), got bogus screen/display xsize of %d.  Setting to 640.\n",
                              screen_width_);
        screen_width_ = 640;
    }
    if (screen_height_ < 1) {
        if (xirr_debug_level > 0)
            xirr_debug_printf("Error in OnInit(), got bogus screen/display ysize of %d.  Setting to 480.\n",
                              screen_height_);
        screen_height_ = 480;
    }
    if (xirr_debug_level > 1)
        xirr_debug_printf("OnInit(), got screen/display size of %d, %d.\n", screen_width_, screen_height_);
}
