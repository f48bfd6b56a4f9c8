/*
 * Drives a text control view through synthetic mouse events and animation ticks, checking what it
 * reports to a recording host: captures, releases, scrolls, animation starts, opened links and
 * each clipboard copy. The fixture gives the view block glyphs, a 400 x 100 client and a scroll
 * model over the view's own store, so pixel positions map straight to line and character offsets.
 * The tests cover drag selection, link clicks, wheel and button scrolling, drag-scrolling past the
 * window edges, re-wrapping after a width change and background colour flashes.
 */
#include "display/view_textctrl.h"

#include "../foundation/captured_log.h"
#include "display/scroll_model.h"
#include "gfx/xirr_glyph_set.h"
#include "view_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The expected drag speeds and line counts below are worked from these sizes.
constexpr int char_w = 8;
constexpr int line_h = 10;
constexpr int client_w = 400;
constexpr int client_h = 100;   // 10 visible lines

// A following view of 400 x 100 pixels with 8 x 10 glyphs. Character i of
// a line covers x = 8i+1 .. 8i+8; the line n rows above the display line
// covers y = 90 - 10n .. 99 - 10n.
class ViewTextctrl : public ::testing::Test {
protected:
    // Members are built in declaration order, so the view exists before the model that wraps its
    // store; the body then gives the view its font, size and owner.
    ViewTextctrl()
    {
        th_view::fill_block_glyphs(glyphs, char_w, line_h);
        view.set_font(&glyphs, 0);
        view.set_client_size(client_w, client_h);
        view.set_owner(&model);
    }

    // Client pixel of character offset on line.
    int x_of(int offset) const { return offset * char_w + 1; }
    int y_of(int line) { return client_h - line_h + (line - view.store().display_line()) * line_h + 5; }

    // left_held tells the view whether the left button is down during this event.
    void mouse(xirr_view_mouse::kind_type kind, int x, int y, int left_held)
    {
        xirr_view_mouse event;
        event.kind = kind;
        event.x = x;
        event.y = y;
        event.left = left_held;
        view.mouse_event(event);
    }
    void press(int x, int y) { mouse(xirr_view_mouse::LEFT_DOWN, x, y, 1); }
    void drag(int x, int y) { mouse(xirr_view_mouse::MOTION, x, y, 1); }
    void release(int x, int y) { mouse(xirr_view_mouse::LEFT_UP, x, y, 0); }
    void wheel(int rotation)
    {
        xirr_view_mouse event;
        event.kind = xirr_view_mouse::WHEEL;
        event.wheel = rotation;
        view.mouse_event(event);
    }
    void button(xirr_view_mouse::kind_type kind)
    {
        xirr_view_mouse event;
        event.kind = kind;
        event.x = 20;
        event.y = 20;
        (kind == xirr_view_mouse::RIGHT_DOWN ? event.right : event.middle) = 1;
        view.mouse_event(event);
    }

    // Each text ends in a line feed, so after n lines the current line is an empty line n;
    // scroll_to_end leaves the view following it.
    void fill_numbered(int lines)
    {
        for (int i = 0; i < lines; i++) {
            const std::string text = "line " + std::to_string(i) + "\n";
            view.store().append(text.data(), text.size());
        }
        model.scroll_to_end();
    }

    xirr_glyph_set glyphs;
    th_view::recording_host host;
    xirr_textctrl_view view{&host};
    xirr_scroll_model model{&view.store()};
};

// A press captures the mouse but copies nothing; each drag copies the new selection, which
// includes the character under the pointer (offsets 6 to 10 give "world").
TEST_F(ViewTextctrl, DragSelectionReachesThePrimarySelectionOnEveryChange)
{
    th_view::append_lines(view.store(), {"hello world", "second line"});
    model.scroll_to_end();
    press(x_of(6), y_of(0));
    EXPECT_EQ(host.captured, 1);
    EXPECT_TRUE(host.clipboard.empty());
    EXPECT_FALSE(view.selection().active);

    drag(x_of(10), y_of(0));
    drag(x_of(2), y_of(1));
    ASSERT_EQ(host.clipboard.size(), 2u);
    EXPECT_EQ(host.clipboard[0], "world");
    EXPECT_EQ(host.clipboard[1], "world\nsec");
    // Selecting inside the window holds the view where it is.
    EXPECT_FALSE(model.following());
    EXPECT_TRUE(view.store().locked());

    release(x_of(3), y_of(1));
    EXPECT_EQ(host.released, 1);
    EXPECT_EQ(host.clipboard.back(), "world\nseco");
    EXPECT_TRUE(view.selection().active);

    // A new press outside a link drops the selection.
    press(x_of(1), y_of(1));
    EXPECT_FALSE(view.selection().active);
    EXPECT_EQ(host.captured, 2);
}

// Returning to the anchor shrinks the selection to the anchor character alone, offset 2.
TEST_F(ViewTextctrl, DraggingBackToTheAnchorKeepsOneCharacter)
{
    th_view::append_lines(view.store(), {"abcdef"});
    model.scroll_to_end();
    press(x_of(2), y_of(0));
    drag(x_of(4), y_of(0));
    drag(x_of(2), y_of(0));
    EXPECT_EQ(host.clipboard.back(), "c");
}

// x = -5 maps to the end of the line above, offset 11 just past "hello world", so the copy starts
// with its line feed.
TEST_F(ViewTextctrl, PointerLeftOfTheWindowSelectsToTheEndOfTheLineAbove)
{
    th_view::append_lines(view.store(), {"hello world", "second line"});
    model.scroll_to_end();
    press(x_of(3), y_of(1));
    drag(-5, y_of(1));
    EXPECT_EQ(view.selection().start, (xirr_text_position{0, 11}));
    EXPECT_EQ(host.clipboard.back(), "\nseco");
}

// One wheel step of 120 moves three lines, 100 to 97 to 94; two steps back reach the end and
// following resumes.
TEST_F(ViewTextctrl, WheelLocksAndScrollingBackDownFollows)
{
    fill_numbered(100);
    wheel(120);
    EXPECT_FALSE(model.following());
    EXPECT_EQ(view.store().display_line(), 97);
    wheel(120);
    EXPECT_EQ(view.store().display_line(), 94);
    wheel(-120);
    wheel(-120);
    EXPECT_TRUE(model.following());
    EXPECT_EQ(view.store().display_line(), 100);
    EXPECT_GT(host.scrolls, 0);
}

// Both buttons are run on the same fixture, so the second round appends 50 more lines to the first
// round's.
TEST_F(ViewTextctrl, RightOrMiddleClickJumpsToTheEnd)
{
    for (xirr_view_mouse::kind_type kind : {xirr_view_mouse::RIGHT_DOWN, xirr_view_mouse::MIDDLE_DOWN}) {
        fill_numbered(50);
        model.lock();
        model.page_up();
        ASSERT_LT(view.store().display_line(), view.store().current_line());
        button(kind);
        EXPECT_TRUE(model.following());
        EXPECT_EQ(view.store().display_line(), view.store().current_line());
    }
}

// The link covers offsets 6 to 23 inclusive; the press opens and copies it without capturing, and
// the view ignores the drag and release that follow it.
TEST_F(ViewTextctrl, ClickOnALinkOpensAndSelectsItAndSwallowsTheRelease)
{
    th_view::append_lines(view.store(), {"Visit www.tarnhollow.com. Now"});
    model.scroll_to_end();
    press(x_of(10), y_of(0));
    ASSERT_EQ(host.urls, std::vector<std::string>{"www.tarnhollow.com"});
    EXPECT_EQ(host.clipboard.back(), "www.tarnhollow.com");
    EXPECT_EQ(view.selection().start, (xirr_text_position{0, 6}));
    EXPECT_EQ(view.selection().end, (xirr_text_position{0, 23}));
    EXPECT_EQ(host.captured, 0);

    // Until the release, nothing the mouse does changes the selection.
    const size_t copies = host.clipboard.size();
    drag(x_of(1), y_of(0));
    release(x_of(1), y_of(0));
    EXPECT_EQ(host.clipboard.size(), copies);
    EXPECT_EQ(host.released, 0);
    EXPECT_TRUE(view.selection().active);

    // The next press is an ordinary one again.
    press(x_of(1), y_of(0));
    EXPECT_FALSE(view.selection().active);
    EXPECT_EQ(host.captured, 1);
}

// With hotlinking off the same press is an ordinary anchor; offsets 10 to 12 select three
// characters.
TEST_F(ViewTextctrl, WithoutHotlinkingALinkClickStartsASelection)
{
    host.hotlinking = 0;
    th_view::append_lines(view.store(), {"Visit www.tarnhollow.com. Now"});
    model.scroll_to_end();
    press(x_of(10), y_of(0));
    drag(x_of(12), y_of(0));
    EXPECT_TRUE(host.urls.empty());
    EXPECT_EQ(host.clipboard.back(), "tar");
}

TEST_F(ViewTextctrl, DragAboveTheWindowScrollsUpWhileThePointerStaysThere)
{
    fill_numbered(40);
    press(x_of(2), y_of(38));
    drag(x_of(2), -20);   // speed (2 * -20 * 10) / 100 = -4 lines
    EXPECT_EQ(view.drag_speed(), -4);
    EXPECT_EQ(host.animations_started, 1);

    // One scroll every four animation steps, and the animation stays alive.
    std::vector<int> lines;
    for (int tick = 0; tick < 40; tick++) {
        // The callback keeps returning true while the drag speed is non-zero.
        ASSERT_TRUE(view.animation_callback(20));
        lines.push_back(view.store().display_line());
    }
    EXPECT_EQ(lines[0], 40);
    EXPECT_EQ(lines[1], 36);
    EXPECT_FALSE(model.following());
    EXPECT_EQ(lines[5], 32);
    EXPECT_EQ(lines.back(), 9);   // stopped at the first page
    // The selection grew to the top line shown, offset 0.
    EXPECT_EQ(view.selection().start, (xirr_text_position{0, 0}));
    EXPECT_EQ(host.clipboard.back().substr(0, 7), "line 0\n");
    EXPECT_EQ(host.clipboard.back().substr(host.clipboard.back().size() - 3), "lin");

    // Any mouse event stops the drag scrolling; the animation then runs out.
    release(x_of(2), -20);
    // The release sets the speed to zero, so the animation ends on its own within a few ticks and
    // the display line stays put.
    EXPECT_EQ(view.drag_speed(), 0);
    int ticks = 0;
    while (view.animation_callback(20) && ticks < 100)
        ticks++;
    EXPECT_LT(ticks, 20);
    EXPECT_EQ(view.store().display_line(), 9);
}

TEST_F(ViewTextctrl, DragBelowTheWindowScrollsDownToTheEnd)
{
    fill_numbered(40);
    model.lock();
    for (int i = 0; i < 4; i++)
        model.page_up();
    ASSERT_EQ(view.store().display_line(), 20);
    press(x_of(0), y_of(15));
    drag(x_of(0), client_h + 30);   // speed (2 * 30 * 10) / 100 = 6, scrolled 5 at a time
    EXPECT_EQ(view.drag_speed(), 6);
    for (int tick = 0; tick < 30; tick++)
        view.animation_callback(20);
    EXPECT_EQ(view.store().display_line(), 40);
    EXPECT_TRUE(model.following());
    // The selection ends on the empty line after the last line feed.
    EXPECT_EQ(view.selection().end, (xirr_text_position{40, 0}));
}

TEST_F(ViewTextctrl, LosingTheCaptureCopiesOnceMoreAndDropsTheSelection)
{
    th_view::append_lines(view.store(), {"hello world"});
    model.scroll_to_end();
    press(x_of(0), y_of(0));
    drag(x_of(4), y_of(0));
    const size_t copies = host.clipboard.size();
    captured_log log(2);
    // Losing the capture copies the current selection once more before dropping it.
    view.mouse_capture_lost();
    EXPECT_EQ(host.clipboard.size(), copies + 1);
    EXPECT_EQ(host.clipboard.back(), "hello");
    EXPECT_FALSE(view.selection().active);
    // The log receives exactly one line, naming the handler.
    EXPECT_EQ(log.text(), "xirr_textctrl::mouse_event_handler()\n");
}

TEST_F(ViewTextctrl, ClearAndRelayoutDropTheSelection)
{
    th_view::append_lines(view.store(), {"hello world"});
    model.scroll_to_end();
    press(x_of(0), y_of(0));
    drag(x_of(4), y_of(0));
    ASSERT_TRUE(view.selection().active);
    // A new width re-lays the text out and drops the selection.
    view.set_client_size(200, client_h);
    EXPECT_FALSE(view.selection().active);

    // The left button is still held, so a drag with no new press starts a selection again.
    drag(x_of(3), y_of(0));
    ASSERT_TRUE(view.selection().active);
    view.store().clear();
    EXPECT_FALSE(view.selection().active);
}

TEST_F(ViewTextctrl, ANewWidthIsWrappedAgainAStepPerTickWithTheBottomRightAtOnce)
{
    // The store re-wraps 40 lines per step.
    view.store().set_rewrap_step(40);
    std::vector<std::string> lines;
    for (int i = 0; i < 1000; i++)
        lines.push_back("line " + std::to_string(i) + " with words enough to wrap at two hundred pixels");
    th_view::append_lines(view.store(), lines);
    model.scroll_to_end();
    const int started = host.animations_started;

    // The lines in view are read as the painter reads them, which leaves the
    // re-wrap as it is (a selection's text would finish it).
    auto bottom_lines = [this] {
        std::vector<std::string> texts;
        xirr_textctrl_store &store = view.store();
        store.lock();
        // From the top visible row down to the current line.
        for (int i = store.current_line() - store.visible_line_count() + 1; i <= store.current_line(); i++) {
            texts.emplace_back();
            for (const xirr_textctrl_chunk *c = store.line(i)->first_chunk(); c; c = c->next_chunk())
                texts.back().append(c->text(), c->length());
        }
        store.unlock();
        return texts;
    };
    // At 200 pixels a row holds 25 characters; the bottom rows are wrapped at once and the rest is
    // left pending for the animation.
    view.set_client_size(200, client_h);
    ASSERT_TRUE(view.store().rewrap_pending());
    EXPECT_EQ(host.animations_started, started + 1);
    const std::vector<std::string> in_view = bottom_lines();
    EXPECT_EQ(in_view.back(), "");   // after the last line feed
    EXPECT_EQ(in_view[in_view.size() - 2], "hundred pixels");

    int ticks = 0;
    const int scrolls = host.scrolls;
    while (view.animation_callback(20) && ticks < 1000)
        ticks++;
    EXPECT_FALSE(view.store().rewrap_pending());
    // 1000 lines at 40 per step needs more than ten ticks.
    EXPECT_GT(ticks, 10);
    EXPECT_GT(host.scrolls, scrolls);   // the scroll bar learns the new line count
    EXPECT_EQ(bottom_lines(), in_view);
    std::string first;
    view.store().line_text(0, &first);
    EXPECT_EQ(first, "line 0 with words ");
}

TEST_F(ViewTextctrl, ColourFlashRunsTheAnimationAndReturnsToTheTextBackground)
{
    // Reverse text made the background dark grey; the flash ends there.
    view.store().set_colors(0xffffff, 0x404040);
    // The payload gives a start colour, an end colour and a step count; parsing starts the
    // animation and sets the start colour at once.
    view.parse_colorflash("000000 ff0000 2");
    EXPECT_EQ(host.animations_started, 1);
    EXPECT_EQ(view.background(), (xirr_rgb{0, 0, 0}));
    std::vector<xirr_rgb> seen;
    int running = 1;
    for (int tick = 0; tick < 10 && running; tick++) {
        running = view.animation_callback(20);
        seen.push_back(view.background());
    }
    // Two steps from black to red pass 127 then 255 in red; the next tick restores the text
    // background and returns false.
    const std::vector<xirr_rgb> expected{{127, 0, 0}, {255, 0, 0}, {64, 64, 64}};
    EXPECT_EQ(seen, expected);
    EXPECT_FALSE(running);
}

TEST_F(ViewTextctrl, ALongerFlashExtendsARunningAnimation)
{
    // The one-step flash has run one tick when the four-step one arrives.
    view.parse_colorflash("000000 ff0000 1");
    view.animation_callback(20);
    view.parse_colorflash("000000 00ff00 4");
    // The running animation takes the longer flash instead of starting a second one.
    EXPECT_EQ(host.animations_started, 1);
    int ticks = 0;
    while (view.animation_callback(20) && ticks < 100)
        ticks++;
    // Four ticks return true and the fifth ends it on the text background, black in this fixture.
    EXPECT_EQ(ticks, 4);   // the fifth tick ends it
    EXPECT_EQ(view.background(), (xirr_rgb{0, 0, 0}));

    // A bad payload starts nothing.
    view.parse_colorflash("000000 ff0000 x");
    EXPECT_EQ(host.animations_started, 1);
}

}  // namespace
