// The main window's automap: the map window with its floating frame, where
// the layout puts it, its size from the configuration and the Maps menu, and
// the adapter through which its windows reach the rest of the client.
#include "app/main_window.h"

#include "app/main_layout.h"
#include "app/main_menu.h"
#include "app/menu_table.h"
#include "automap/automap_model.h"
#include "automap/automap_window.h"
#include "automap/map_frame.h"
#include "config/zv_config.h"
#include "display/ansi_display_window.h"
#include "display/textctrl_window.h"
#include "foundation/debug_log.h"
#include "gfx/shared_fonts.h"
#include "gfx/xirr_glyph_font.h"
#include "input/line_edit.h"

namespace {

// Pixels between the docked map and the main display's text area's top
// right corner are twice this.
constexpr int embedded_map_margin = 3;

}  // namespace

void xirr_mw::create_automap()
{
    map_frame_ = new xirr_map_frame(this, &automap_glue_);
    automap_ = new xirr_automap_window(this, &automap_glue_, xirr_status_font(), xirr_main_text_font(),
                                       ZvConfig::instance().get_automap_size());
    automap_->Hide();
    apply_automap_size();
}

void xirr_mw::apply_automap_size()
{
    ZvConfig &config = ZvConfig::instance();
    const int configured = config.get_automap_size();
    const int taken = automap_->set_pitch(configured);
    if (taken == configured)
        return;
    if (xirr_debug_level > 1)
        xirr_debug_printf("Warning in xirr_mw::apply_automap_size() - automap size %d is not a valid "
                          "size, using %d.\n",
                          configured, taken);
    config.set_automap_size(taken);
}

void xirr_mw::set_automap_pitch(int pitch)
{
    ZvConfig::instance().set_automap_size(xirr_automap_valid_pitch(pitch));
}

void xirr_mw::resize_automap(int step)
{
    if (automap_)
        set_automap_pitch(automap_->pitch() + 2 * step);
}

void xirr_mw::map_frame_closed()
{
    ZvConfig::instance().set_automap_display(0);
}

// The automap's facts for the layout: its size, its margin, and the width
// of the main display around its text area.
void xirr_mw::automap_layout_input(xirr_main_layout_input *in) const
{
    in->map_width = automap_->GetSize().GetWidth();
    in->map_height = automap_->GetSize().GetHeight();
    in->map_margin = embedded_map_margin;
    const int text_width = main_display_->text_control().GetSize().GetWidth();
    if (text_width > 1)
        in->display_frame_width = main_display_->GetClientSize().GetWidth() - text_width;
}

void xirr_mw::place_automap(const xirr_main_layout &placed)
{
    wxWindow *parent = this;
    if (placed.automap_parent == XIRR_PARENT_MAIN_DISPLAY)
        parent = main_display_;
    else if (placed.automap_parent == XIRR_PARENT_MAP_FRAME)
        parent = map_frame_;
    if (automap_->GetParent() != parent)
        automap_->Reparent(parent);
    automap_->Move(placed.automap.rect.x, placed.automap.rect.y);
    automap_->Show(placed.automap.shown != 0);
    if (placed.automap.shown)
        automap_->Raise();

    if (parent == map_frame_ && placed.map_frame.shown) {
        const wxSize size(placed.map_frame.rect.width, placed.map_frame.rect.height);
        if (!map_frame_->IsShown()) {
            // First shown beside the main window's top right corner.
            wxPoint corner = GetScreenPosition();
            map_frame_->Move(corner.x + GetSize().GetWidth() - size.GetWidth() - 24, corner.y + 48);
        }
        map_frame_->SetClientSize(size);
        map_frame_->Show();
    } else {
        map_frame_->Hide();
    }

    const int on = ZvConfig::instance().get_automap_display() != 0;
    for (int id = XIRR_ID_BIG_MAP; id <= XIRR_ID_DECREASE_MAP; ++id)
        menu_->Enable(id, on);
}

// --- The adapter ---

int xirr_mw_automap_glue::logged_in()
{
    return mw_.login_state() == xirr_tag_dispatch::playing;
}

void xirr_mw_automap_glue::walk(const char *command)
{
    mw_.commands().process_user_command(command, 1);
}

void xirr_mw_automap_glue::bump()
{
    mw_.sound().play_bump();
}

int xirr_mw_automap_glue::focus_input()
{
    mw_.input_line()->SetFocus();
    return 1;
}

void xirr_mw_automap_glue::map_frame_closed()
{
    mw_.map_frame_closed();
}
