#pragma once
// xirr_status_display: the gauge strip ("main status display") -- health,
// mana and movement bars, the enemy's health with its name and the layered
// experience bar. The values and their messages live in xirr_gauge_values,
// the geometry and the picture in xirr_gauge_painter; this window feeds
// them, redraws when a message changed what is shown, and answers the mouse
// (tooltips; a left click gives the focus to the command input).
// User-interface thread only.

#include "widgets/embedded_window.h"
#include "widgets/gauge_painter.h"
#include "widgets/gauge_values.h"

#include <cstddef>

class xirr_display_callbacks;
class xirr_glyph_set;

class xirr_status_display : public xirr_embedded_window {
public:
    // Created hidden; text is drawn with font (which must outlive the
    // window); callbacks gives the focus to the command input (may be null).
    xirr_status_display(wxWindow *parent, const xirr_glyph_set *font, xirr_display_callbacks *callbacks);

    // The server's messages. settings are the three settings as they are now.
    void hit_points(const char *payload, size_t length);
    void enemy_hp(const char *payload, size_t length, const xirr_gauge_settings &settings);
    void experience(const char *payload, size_t length, const xirr_gauge_settings &settings);

    // Play began: the show flags become the settings; shown when the health
    // or experience bars are on.
    void logged_in(const xirr_gauge_settings &settings);
    // One of the three settings changed: the show flags follow (the caller
    // lays the windows out again, which shows or hides the strip).
    void settings_changed(const xirr_gauge_settings &settings);
    // The connection ended: the values of a fresh start, hidden.
    void reset();

    void compute_layout(int bitmap_recreated) override;
    void render(xirr_bitmap &bitmap) override;
    int animation_callback(int elapsed_ms) override { return flash_step(elapsed_ms); }

    const xirr_gauge_values &values() const { return values_; }

protected:
    const xirr_gauge_painter &painter() const { return painter_; }

private:
    void apply(const xirr_gauge_effect &effect);
    void OnMouse(wxMouseEvent &event);

    const xirr_glyph_set *font_;
    xirr_display_callbacks *callbacks_;
    xirr_gauge_values values_;
    xirr_gauge_flags flags_;
    xirr_gauge_painter painter_;
    int playing_ = 0;   // between logged_in() and reset()

    wxDECLARE_EVENT_TABLE();
};
