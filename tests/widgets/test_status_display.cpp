// Window tests of the gauge strip: run under Xvfb (GDK_BACKEND=x11), they
// paint the real window and read its pixels back from the screen.

#include "widgets/status_display.h"

#include "gfx/shared_fonts.h"
#include "gfx/xirr_glyph_font.h"

#include "../window_test_support.h"

#include <gtest/gtest.h>

#include <wx/frame.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

using th_window::pump_a_while;
using th_window::pump_until;
using th_window::screen_of;
using th_window::screen_pixel;

const xirr_rgb black = {0, 0, 0};

// The strip, counting its renders.
class counted_display : public xirr_status_display {
public:
    // Uses the shared status font, so the strip can only be built after the fonts environment
    // below has created it.
    explicit counted_display(wxWindow *parent) : xirr_status_display(parent, xirr_status_font(), nullptr) {}
    // Counts each render before delegating, so a test can tell whether a message led to a repaint.
    void render(xirr_bitmap &bitmap) override
    {
        renders++;
        xirr_status_display::render(bitmap);
    }
    // Exposes the painter's geometry so the tests can find the bars on the screen.
    const xirr_gauge_painter &painter_for_test() const { return painter(); }
    int renders = 0;
};

// Turns on the health bar, the experience display and the enemy bar, so every gauge is drawn.
xirr_gauge_settings all_on()
{
    xirr_gauge_settings s;
    s.hpbar_enable = s.exp_display = s.enemy_hpbar_enable = 1;
    return s;
}

class status_display_test : public ::testing::Test {
protected:
    // Waits for the first render and then pumps further events, so that later screen reads see a
    // settled window. The ASSERT ends the test if the strip never painted.
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "status display test", wxPoint(0, 0), wxSize(900, 200));
        frame->Show();
        display = new counted_display(frame);
        display->set_position_and_size(0, 0, 840, 42);
        display->logged_in(all_on());
        ASSERT_TRUE(pump_until([&] { return display->renders > 0; })) << "never painted";
        pump_a_while();
    }
    void TearDown() override
    {
        frame->Destroy();
        pump_a_while();
    }

    // Each send passes the payload's strlen, forces a paint with Update and pumps events, so the
    // screen shows the result before any pixel is counted.
    void send(void (counted_display::*message)(const char *, size_t), const char *payload)
    {
        (display->*message)(payload, strlen(payload));
        display->Update();
        pump_a_while();
    }
    // This overload is for messages that also take the gauge settings, and it always passes the
    // all-on set.
    void send(void (counted_display::*message)(const char *, size_t, const xirr_gauge_settings &),
              const char *payload)
    {
        (display->*message)(payload, strlen(payload), all_on());
        display->Update();
        pump_a_while();
    }

    // Pixels of colour on row y between x0 and x1 inclusive, on the screen.
    int count(int y, int x0, int x1, xirr_rgb colour)
    {
        // Each call grabs a fresh screenshot, so a count always reflects the latest paint.
        const wxImage screen = screen_of(display);
        int n = 0;
        for (int x = x0; x <= x1; ++x)
            n += screen_pixel(screen, x, y) == colour;
        return n;
    }

    wxFrame *frame = nullptr;
    counted_display *display = nullptr;
};

TEST_F(status_display_test, half_health_fills_half_the_bar_and_the_enemy_name_is_written)
{
    send(&counted_display::hit_points, "50 100 0 100 100 100");
    send(&counted_display::enemy_hp, "40 a goblin");
    const xirr_gauge_geometry &g = display->painter_for_test().geometry();
    const int inside = g.bottom_bar_y + 2;
    // The row runs from one pixel before the bar to one pixel past it, so fill outside the bar
    // would raise the count above half of bar_width.
    EXPECT_EQ(count(inside, g.hp_x - 1, g.hp_x + g.bar_width, xirr_gauge_health_colours.fill), g.bar_width / 2);
    EXPECT_EQ(count(g.top_bar_y + 2, g.hp_x - 1, g.hp_x + g.bar_width, xirr_gauge_enemy_colours.fill),
              g.bar_width * 40 / 100);
    // The name: ink right of the enemy bar, another text once the
    // enemy is gone ("(no enemy)") and the bar empty.
    const int name_x0 = g.hp_x + g.bar_width + 2, name_x1 = name_x0 + 80;
    // Records whether each pixel right of the enemy bar is inked, so the name can be compared as a
    // pattern rather than read as text.
    auto name_ink = [&] {
        std::vector<bool> ink;
        const wxImage screen = screen_of(display);
        for (int y = 1; y < g.bottom_text_y; ++y)   // below the frame's top line
            for (int x = name_x0; x <= name_x1; ++x)
                ink.push_back(screen_pixel(screen, x, y) != black);
        return ink;
    };
    const std::vector<bool> goblin = name_ink();
    EXPECT_GT(std::count(goblin.begin(), goblin.end(), true), 10) << "no enemy name drawn";
    // An empty payload removes the enemy, which must both change the written text and empty the
    // top bar.
    send(&counted_display::enemy_hp, "");
    EXPECT_NE(name_ink(), goblin) << "the name stayed after the enemy left";
    EXPECT_EQ(count(g.top_bar_y + 2, g.hp_x - 1, g.hp_x + g.bar_width, xirr_gauge_enemy_colours.fill), 0);
}

// Records the render count after the first values, then expects none of the next three messages to
// render and a changed first hit-point field to render again.
TEST_F(status_display_test, unchanged_values_are_not_drawn_again)
{
    send(&counted_display::hit_points, "10 20 30 40 50 60");
    send(&counted_display::experience, "300 200");
    const int renders = display->renders;
    send(&counted_display::hit_points, "10 20 30 40 50 60");
    send(&counted_display::experience, "200 300");
    send(&counted_display::hit_points, "11 20 30");   // short: stored, not drawn
    EXPECT_EQ(display->renders, renders);
    send(&counted_display::hit_points, "12 20 30 40 50 60");
    EXPECT_GT(display->renders, renders);
}

TEST_F(status_display_test, reset_hides_the_strip_with_the_values_of_a_fresh_start)
{
    send(&counted_display::hit_points, "10 20 30 40 50 60");
    // After reset the strip is hidden and hp reads -1.
    display->reset();
    EXPECT_FALSE(display->IsShown());
    EXPECT_EQ(display->values().hp, -1);
    // Until play begins again an enemy only changes the values.
    send(&counted_display::enemy_hp, "40 a goblin");
    EXPECT_FALSE(display->IsShown());
    // Only logged_in shows the strip again; until then an enemy message does not show it.
    display->logged_in(all_on());
    EXPECT_TRUE(display->IsShown());
}

// The configuration's shared fonts, for every test.
class fonts_environment : public ::testing::Environment {
public:
    // The fonts are created once for the whole program at size 8, and a return of 1 counts as
    // success.
    void SetUp() override { ASSERT_EQ(xirr_create_shared_fonts(8), 1); }
    void TearDown() override { xirr_destroy_shared_fonts(); }
};

}  // namespace

// The environment is registered before the tests run, so the shared fonts exist for every fixture.
// Google Test takes ownership of the environment object.
int main(int argc, char **argv)
{
    ::testing::AddGlobalTestEnvironment(new fonts_environment);
    return th_window::run_all_tests(argc, argv);
}
