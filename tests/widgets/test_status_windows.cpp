// Window tests of the status bar, its sky and the group display: run under
// Xvfb (GDK_BACKEND=x11), they paint the real windows and read their pixels
// back from the screen.

#include "widgets/group_display.h"
#include "widgets/sky_display.h"
#include "widgets/status_bar.h"

#include "foundation/xirr_random.h"
#include "gfx/shared_fonts.h"
#include "gfx/xirr_bitmap.h"
#include "gfx/xirr_glyph_font.h"

#include "../window_test_support.h"

#include <gtest/gtest.h>

#include <wx/frame.h>

#include <cstring>
#include <string>

namespace {

using th_window::pump_a_while;
using th_window::screen_of;
using th_window::screen_pixel;

// Drops the alpha byte so that bitmap pixels compare with screen pixels as plain RGB.
xirr_rgb bitmap_pixel(const xirr_bitmap &b, int x, int y)
{
    uint8_t p[4] = {};
    b.GetPixel(x, y, p);
    return {p[0], p[1], p[2]};
}

// Counts unlock_scrollback calls, so the tests can see whether a padlock click reached the
// callbacks.
class unlock_recorder : public xirr_status_bar_callbacks {
public:
    void unlock_scrollback() override { ++unlocks; }
    int unlocks = 0;
};

class status_windows_test : public ::testing::Test {
protected:
    // The pictures hold pointers into this fixture's own bitmaps: five 17 x 17 red icons and a 21
    // x 21 blue padlock. show_parts(1, 1) shows both the bar and its sky.
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "status windows test", wxPoint(0, 0), wxSize(900, 300));
        frame->Show();
        for (int i = 0; i < xirr_status_icon_count; ++i) {
            icon_pictures[i] = xirr_bitmap(17, 17);
            icon_pictures[i].Clear({255, 0, 0});
            pictures.icons[i] = &icon_pictures[i];
        }
        padlock_picture.Clear({0, 0, 255});
        pictures.padlock = &padlock_picture;
        bar = new xirr_status_bar(frame, xirr_status_font(), pictures, random, &callbacks);
        bar->set_position_and_size(0, 0, 800, 21);
        bar->show_parts(1, 1);
        pump_a_while();
    }
    void TearDown() override
    {
        frame->Destroy();
        pump_a_while();
    }

    // Updates both the bar and the sky window, because the time text is drawn in the bar and the
    // picture in the sky.
    void sky_state(const char *payload)
    {
        bar->sky_state(payload, strlen(payload));
        bar->Update();
        bar->sky()->Update();
        pump_a_while();
    }

    // The sky's pixels on the screen equal what the painter draws for the
    // same state and the stars of a generator in the same state.
    void expect_sky_on_screen_as_painted(const xirr_sky_state &state)
    {
        // A default-constructed generator supplies the star field the comparison expects. The
        // expected picture is painted at the sky window's client size, and every pixel must match
        // exactly.
        xirr_random same;
        const xirr_star_field stars(same);
        const wxSize size = bar->sky()->GetClientSize();
        xirr_bitmap expected(size.x, size.y);
        xirr_paint_sky(expected, state, stars);
        const wxImage screen = screen_of(bar->sky());
        int differing = 0;
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x)
                differing += screen_pixel(screen, x, y) != bitmap_pixel(expected, x, y);
        EXPECT_EQ(differing, 0);
    }

    int count_in_bar(xirr_rgb colour)
    {
        const wxImage screen = screen_of(bar);
        int n = 0;
        for (int y = 0; y < screen.GetHeight(); ++y)
            for (int x = 0; x < screen.GetWidth(); ++x)
                n += screen_pixel(screen, x, y) == colour;
        return n;
    }

    wxFrame *frame = nullptr;
    xirr_random random;
    xirr_bitmap icon_pictures[xirr_status_icon_count];
    xirr_bitmap padlock_picture{21, 21};
    xirr_status_pictures pictures;
    unlock_recorder callbacks;
    xirr_status_bar *bar = nullptr;
};

// Flags "110" mean outdoors, sky visible and not overcast, so each row differs only in the minute
// given to the painter.
TEST_F(status_windows_test, TheSkyOnTheScreenIsThePaintersPictureForEachState)
{
    const struct {
        const char *payload;
        int minute;
    } states[] = {{"110 0 60 1:00 am", 60}, {"110 0 400 6:40 am", 400}, {"110 0 720 12:00 pm", 720},
                  {"110 0 1160 7:20 pm", 1160}};
    const wxSize size = bar->sky()->GetClientSize();
    // The sky window is sized to the painter's sky_width.
    EXPECT_EQ(size.x, bar->painter().geometry().sky_width);
    for (const auto &s : states) {
        SCOPED_TRACE(s.payload);
        sky_state(s.payload);
        xirr_sky_state state;
        state.outdoors = state.sky_visible = 1;
        state.minute = s.minute;
        expect_sky_on_screen_as_painted(state);
    }
    // The bar keeps the last time text, and the tooltip follows the last flags.
    EXPECT_EQ(bar->state().time_text, "7:20 pm");
    EXPECT_EQ(bar->sky()->GetToolTipText(), "The sky is clear.");
    // A bad payload changes nothing.
    sky_state("110 x 720 noon");
    EXPECT_EQ(bar->sky()->state().minute, 1160);
    EXPECT_EQ(bar->state().time_text, "7:20 pm");
}

TEST_F(status_windows_test, IconsAndThePadlockShowAndAClickOnThePadlockUnlocks)
{
    // Opaque pictures come out as 255 * 255 >> 8 = 254 in each inked channel.
    const xirr_rgb red = {254, 0, 0}, blue = {0, 0, 254};
    // Icons 1 and 4 are on, so exactly two 17 x 17 pictures show.
    bar->icons("01001", 5);
    bar->Update();
    pump_a_while();
    EXPECT_EQ(count_in_bar(red), 2 * 17 * 17);
    EXPECT_EQ(count_in_bar(blue), 0);

    bar->set_locked(1);
    bar->Update();
    pump_a_while();
    // Only a lower bound is checked, because the frame may cover the padlock's edge pixels.
    EXPECT_GE(count_in_bar(blue), 19 * 19);   // inside the frame

    // A left-button press inside the padlock area, sent through the bar's event handler, calls
    // unlock_scrollback once.
    const int x = bar->painter().geometry().padlock_from + 10;
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    click.SetPosition(wxPoint(x, 10));
    click.SetEventObject(bar);
    bar->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(callbacks.unlocks, 1);

    // Following again: no padlock, and its place no longer answers.
    bar->set_locked(0);
    bar->Update();
    pump_a_while();
    EXPECT_EQ(count_in_bar(blue), 0);
    // The same click with locked set to 0 must not call the callback again.
    bar->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(callbacks.unlocks, 1);
}

TEST_F(status_windows_test, ResetHidesTheBarAndForgetsWhatItShowed)
{
    bar->add_ping_sample(250);
    bar->icons("1", 1);
    sky_state("110 0 720 12:00 pm");
    // reset(0) hides the bar and the sky, empties the ping samples, turns the icons off, clears
    // the time text and restores the 191 grey time colour.
    bar->reset(0);
    EXPECT_FALSE(bar->IsShown());
    EXPECT_FALSE(bar->sky()->IsShown());
    EXPECT_EQ(bar->state().ping.count(), 0);
    EXPECT_EQ(bar->state().icon_on[0], 0);
    EXPECT_TRUE(bar->state().time_text.empty());
    EXPECT_EQ(bar->state().time_colour, (xirr_rgb{191, 191, 191}));
    // show_parts(1, 1) shows the bar and the sky together again.
    bar->show_parts(1, 1);
    EXPECT_TRUE(bar->IsShown());
    EXPECT_TRUE(bar->sky()->IsShown());
}

class group_window_test : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "group window test", wxPoint(0, 0), wxSize(400, 400));
        frame->Show();
        group = new xirr_group_display(frame, xirr_status_font());
        // The height of 1 is only a starting value: the tests expect the display to size itself to
        // needed_height.
        group->set_position_and_size(2, 300, 160, 1);
        pump_a_while();
    }
    void TearDown() override
    {
        frame->Destroy();
        pump_a_while();
    }

    // Group settings for one update: the given style and layout, never inverted.
    void update(const std::string &payload, int style, int layout = 1)
    {
        xirr_group_settings s;
        s.style = style;
        s.inverted = 0;
        s.current_layout = layout;
        group->update(payload.data(), payload.size(), s);
        group->Update();
        pump_a_while();
    }

    // Pixels of the health fill on the screen, per entry row band.
    int health_pixels(int y0, int y1)
    {
        const wxImage screen = screen_of(group);
        int n = 0;
        for (int y = y0; y < y1 && y < screen.GetHeight(); ++y)
            for (int x = 0; x < screen.GetWidth(); ++x)
                n += screen_pixel(screen, x, y) == xirr_group_health_colours.fill;
        return n;
    }

    wxFrame *frame = nullptr;
    xirr_group_display *group = nullptr;
};

TEST_F(group_window_test, ThreeMembersFitTheirHeightAndFillTheirBars)
{
    // Each line holds six numbers and a name, and the first number is read as the member's health.
    // The third member's name is written with dashes, while the tooltip shows it as Bran.
    update("100 100 10 10 10 10 Al\n50 100 10 10 10 10 Bea\n25 100 10 10 10 10 -Bran-", 1);
    ASSERT_TRUE(group->IsShown());
    EXPECT_EQ(group->GetClientSize().y, group->needed_height());
    const auto &e = group->entries();
    ASSERT_EQ(e.size(), 3u);
    const int full = health_pixels(e[0].y, e[0].y + e[0].height);
    EXPECT_GT(full, 0);
    // Bea's 50 of 100 should give half of Al's full fill, within 6 percent to allow for rounding.
    EXPECT_NEAR((double)health_pixels(e[1].y, e[1].y + e[1].height) / full, 0.5, 0.06);
    // The follower's bar has another height: compare its length on one row.
    const int bw = xirr_group_bar_width(158, 1);
    const wxImage screen = screen_of(group);
    int row = 0;
    for (int x = 0; x < screen.GetWidth(); ++x)
        row += screen_pixel(screen, x, e[2].y + 2) == xirr_group_health_colours.fill;
    // 25 of 100 fills a quarter of the bar width on one row.
    EXPECT_EQ(row, bw / 4);

    // The tooltip names the member under the pointer, none over the frame.
    auto tip_at = [&](int y) {
        wxMouseEvent motion(wxEVT_MOTION);
        motion.SetPosition(wxPoint(50, y));
        motion.SetEventObject(group);
        group->GetEventHandler()->ProcessEvent(motion);
        return group->GetToolTip() ? group->GetToolTipText() : wxString();
    };
    EXPECT_EQ(tip_at(e[1].y + 1), "Status for group member 'Bea'.");
    EXPECT_EQ(tip_at(e[2].y), "Status for group member 'Bran'.");
    EXPECT_EQ(tip_at(0), "");
}

TEST_F(group_window_test, TheBottomEdgeStaysInTheLeftBottomLayoutAndAnEmptyGroupHides)
{
    // Layout 2 keeps the bottom edge fixed, so going from one member to two must grow the display
    // upward.
    update("1 1 1 1 1 1 Al", 1, 2);
    const int bottom = group->GetRect().GetBottom();
    update("1 1 1 1 1 1 Al\n1 1 1 1 1 1 Bea", 2, 2);
    EXPECT_EQ(group->GetRect().GetBottom(), bottom);
    EXPECT_EQ(group->GetClientSize().y, group->needed_height());
    // Style 0 hides the display even though it has members.
    update("1 1 1 1 1 1 Al\n1 1 1 1 1 1 Bea", 0, 2);
    EXPECT_FALSE(group->IsShown()) << "shown with the display switched off";
    // An empty payload hides the display and removes every member.
    update("", 1, 2);
    EXPECT_FALSE(group->IsShown());
    EXPECT_EQ(group->member_count(), 0);
}

// The configuration's shared fonts, for every test.
class fonts_environment : public ::testing::Environment {
public:
    // The shared fonts are created once for the program at size 8, and each fixture builds its
    // window with the status font.
    void SetUp() override { ASSERT_EQ(xirr_create_shared_fonts(8), 1); }
    void TearDown() override { xirr_destroy_shared_fonts(); }
};

}  // namespace

// The environment is registered before run_all_tests, so the fonts exist before any fixture's
// SetUp runs.
int main(int argc, char **argv)
{
    ::testing::AddGlobalTestEnvironment(new fonts_environment);
    return th_window::run_all_tests(argc, argv);
}
