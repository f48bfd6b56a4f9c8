/*
 * Builds server-defined popups and keeps three records of each in step: the registry entry (name,
 * menu id), the popup struct with its window, bar button and size, and the configuration record
 * holding its position and size by name. create_window parses, registers, sizes the window from
 * its record or the font, and adds a toggle button. toggle shows or hides a window, syncs its
 * button and menu mark, and tells the server. destroy_all saves positions before destroying the
 * windows and clearing everything.
 */
#include "widgets/popup_manager.h"

#include "config/zv_config.h"
#include "display/ansi_display_window.h"
#include "foundation/debug_log.h"
#include "gfx/xirr_glyph_font.h"
#include "widgets/button_bars.h"
#include "widgets/popup_definition.h"
#include "widgets/popup_geometry.h"

#include <algorithm>

xirr_popup_manager::xirr_popup_manager(wxWindow *parent, xirr_button_callbacks *buttons,
                                       xirr_popup_callbacks *callbacks,
                                       xirr_display_callbacks *display_callbacks, ZvConfig &config,
                                       const xirr_glyph_font *font, int screen_width, int screen_height)
    : xirr_button_bar(parent, buttons, xirr_shared_button_fonts()), popup_callbacks_(callbacks),
      display_callbacks_(display_callbacks), config_(config), font_(font), parent_(parent),
      screen_width_(screen_width), screen_height_(screen_height)
{
}

void xirr_popup_manager::create_window(const char *payload, size_t length)
{
    xirr_popup_definition def;
    if (!xirr_parse_popup_definition(payload, length, &def))
        return;
    // A zero id means the registry refused the popup; nothing has been created yet, so returning
    // leaves no stray window.
    const int id = registry_.add(def.name, def.menuonly);
    if (!id)
        return;
    popup p{id, nullptr, -1, def.columns, def.rows, def.command};
    p.window = new xirr_popup_window(parent_, id, def, font_, display_callbacks_, this);

    single_popup_window record = config_.lookup_popup(def.name.c_str());
    record.name = def.name;
    record.columns = def.columns;
    record.rows = def.rows;
    int width = record.width, height = record.height;
    // A saved width of 0 or less, which reset_positions writes, means the size comes from the
    // font; a saved size is only clamped to the screen.
    if (width <= 0)
        default_size(p, &width, &height);
    else
        xirr_popup_fit_size(screen_width_, screen_height_, &width, &height);
    p.window->SetClientSize(width, height);
    // The saved position is applied as stored; toggle checks it only when the popup opens.
    p.window->Move(record.x, record.y);
    config_.store_popup(record);

    if (!def.menuonly) {
        xirr_image_button &b = add_button(1);
        xirr_button_look look;
        look.label = def.name;
        look.toggle = 1;
        b.set_look(look);
        p.button = b.index();
    }
    popups_.push_back(p);
    layout_buttons();
    popup_callbacks_->popups_changed();
}

void xirr_popup_manager::default_size(const popup &p, int *width, int *height) const
{
    int widest = 1, line = 1;
    // The widest and tallest glyphs over the printable range set one character cell. Both start at
    // 1 in case the font reports zeros.
    for (int c = XIRR_GLYPH_FIRST; c <= XIRR_GLYPH_LAST; c++) {
        int w = 0, h = 0;
        font_->character_extent(c, &w, &h);
        widest = std::max(widest, w);
        line = std::max(line, h);
    }
    xirr_popup_default_size(p.columns, p.rows, widest, line, screen_width_, screen_height_, width, height);
}

const xirr_popup_manager::popup *xirr_popup_manager::find_popup(int id) const
{
    for (const popup &p : popups_)
        if (p.id == id)
            return &p;
    return nullptr;
}

xirr_ansi_display *xirr_popup_manager::display(int id) const
{
    const popup *p = find_popup(id);
    return p ? p->window->display() : nullptr;
}

int xirr_popup_manager::is_shown(int id) const
{
    const popup *p = find_popup(id);
    return p && p->window->IsShown();
}

void xirr_popup_manager::toggle(int id)
{
    const popup *p = find_popup(id);
    if (!p)
        return;
    // e is used unchecked: every popup in popups_ got its id from registry_ in create_window, and
    // both are cleared together in destroy_all.
    const xirr_popup_registry::entry *e = registry_.get(id);
    const std::string name = e->name;
    if (p->window->IsShown()) {
        popup_callbacks_->send_line(("zvlwindow close " + name).c_str());
        popup_callbacks_->popup_toggled(e->menu_id, 0);
        if (p->button >= 0)
            button(p->button).set_state(xirr_image_button::up);
        p->window->Hide();
        popup_callbacks_->focus_input();
        return;
    }
    popup_callbacks_->popup_toggled(e->menu_id, 1);
    if (p->button >= 0)
        button(p->button).set_state(xirr_image_button::down);
    popup_callbacks_->send_line(("zvlwindow open " + name).c_str());
    p->window->Show();
    // The position is checked after Show, against the full window width; an axis too near the edge
    // moves to 48.
    const wxPoint at = p->window->GetPosition();
    int x = 0, y = 0;
    xirr_popup_open_position(at.x, at.y, p->window->GetSize().x, screen_width_, screen_height_, &x, &y);
    p->window->Move(x, y);
    popup_callbacks_->focus_input();
    // The open command goes last and touches nothing afterwards: the server
    // chose it, and a client command such as "//disconnect" destroys every
    // popup before it returns.
    const std::string command = p->command;
    if (!command.empty())
        popup_callbacks_->run_server_command(command.c_str());
}

void xirr_popup_manager::menu_command(int menu_id)
{
    // An id that no popup has is ignored by toggle, because find_popup returns null.
    toggle(registry_.find_by_menu_id(menu_id));
}

void xirr_popup_manager::close_requested(int id)
{
    // Only a shown popup is toggled, so a close request never opens a hidden one.
    if (is_shown(id))
        toggle(id);
}

void xirr_popup_manager::button_pressed(xirr_image_button &pressed)
{
    callbacks_->click_sound();
    for (const popup &p : popups_) {
        if (p.button == pressed.index()) {
            toggle(p.id);
            return;
        }
    }
}

void xirr_popup_manager::reset_positions()
{
    for (const popup &p : popups_) {
        int width = 0, height = 0;
        default_size(p, &width, &height);
        p.window->SetClientSize(width, height);
        p.window->Move(48, 48);
        single_popup_window record = config_.lookup_popup(registry_.get(p.id)->name.c_str());
        record.name = registry_.get(p.id)->name;
        // A zeroed width makes the next create_window size this popup from the font; other record
        // fields are kept from the lookup.
        record.x = record.y = record.width = record.height = 0;
        config_.store_popup(record);
    }
}

void xirr_popup_manager::save_positions()
{
    for (const popup &p : popups_) {
        single_popup_window record = config_.lookup_popup(registry_.get(p.id)->name.c_str());
        record.name = registry_.get(p.id)->name;
        const wxPoint at = p.window->GetPosition();
        const wxSize size = p.window->GetClientSize();
        record.x = at.x;
        record.y = at.y;
        record.width = size.x;
        record.height = size.y;
        config_.store_popup(record);
    }
}

void xirr_popup_manager::destroy_all()
{
    if (popups_.empty())
        return;
    // Positions are saved while the windows still exist; after clearing, save_positions would
    // store nothing.
    save_positions();
    for (const popup &p : popups_)
        p.window->Destroy();
    popups_.clear();
    registry_.clear();
    remove_all_buttons();
    popup_callbacks_->popups_changed();
}

void xirr_popup_manager::set_font(const xirr_glyph_font *font)
{
    font_ = font;
    for (const popup &p : popups_)
        p.window->display()->set_font(font);
}

void xirr_popup_manager::refresh_text()
{
    for (const popup &p : popups_) {
        xirr_ansi_display *d = p.window->display();
        // The flag is cleared, so the next call skips this display unless more text arrives.
        if (d->text_arrived()) {
            d->clear_text_arrived();
            d->refresh();
        }
    }
}

// Squares of side max(1, h - 7) from x + 4 rightwards, 4 pixels apart,
// newest first.
void xirr_popup_manager::layout_buttons()
{
    // A bar 27 high gives 20-pixel squares at x_+4, x_+28, x_+52 and so on; menu-only popups take
    // no slot.
    const int side = std::max(1, height_ - 7);
    int x = x_ + 4;
    for (auto p = popups_.rbegin(); p != popups_.rend(); ++p) {
        if (p->button < 0)
            continue;
        place_button(p->button, x, y_ + 4, side, side);
        x += side + 4;
    }
}
