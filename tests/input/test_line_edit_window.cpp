// The input line widget in a real frame under Xvfb, typed at with xdotool:
// lines reach the window exactly, Up and Down recall per slot, the keypad
// walks, the Control shortcuts arrive through the toolkit's key codes,
// password mode shows nothing on screen and keeps nothing, the primary
// selection pastes, the wheel scrolls and the focus comes back.

#include "config/zv_config.h"
#include "input/line_edit.h"
#include "input/primary_selection.h"

#include "../foundation/captured_log.h"
#include "../window_test_support.h"

#include "line_edit_recorder.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// The title is matched exactly, anchored at both ends, by the xdotool search in main, so the
// window given the X focus there is this test frame.
const char frame_title[] = "th-line-edit-window-test";

// Records what the line asks of the main window.
struct window_recorder : th_test::line_recorder {
    // Counts focus_returned calls; SetUp replaces the whole recorder, so it starts at zero in each
    // test.
    int focus_returns = 0;

    // Only scrolls of the main display are recorded, as "lines N" with the signed amount (a wheel
    // notch up gives "lines -3"); every other target or operation is dropped and still answered
    // with 0.
    int display(xirr_display_target target, xirr_display_op op, int amount) override
    {
        if (target == XIRR_MAIN_DISPLAY && op == XIRR_DISPLAY_SCROLL_LINES)
            calls.push_back("lines " + std::to_string(amount));
        return 0;
    }
    void focus_returned() override { ++focus_returns; }
    void screen_reader(xirr_reader_request) override {}
    // A fixed size and no-op setters: none of these tests checks font, popup or automap requests,
    // so they are neither recorded nor acted on.
    int font_size() override { return 8; }
    void set_font_size(int) override {}
    void toggle_popup(int) override {}
    void resize_automap(int) override {}
};

using th_window::pump_for;
using th_window::pump_until;

// Returns system()'s raw status, so only 0 means xdotool ran and succeeded; the arguments pass
// through the shell, so quotes in them are shell quotes.
int xdotool(const std::string &args)
{
    return system(("xdotool " + args).c_str());
}

// The frame and its input panel, built once for all tests.
struct fixture {
    // Declared before config so that, by member order, the directory exists before the
    // configuration is built on its path.
    th_test::scratch_dir dir;
    ZvConfig config{dir.path().c_str()};
    window_recorder window;
    wxFrame *frame = nullptr;
    wxPanel *panel = nullptr;
};

// Set by main before RUN_ALL_TESTS and cleared after it; SetUp refuses to run without it.
fixture *world = nullptr;

class LineEditWindow : public ::testing::Test {
protected:
    // A new line for each test, filling the input panel, with the focus.
    void SetUp() override
    {
        ASSERT_NE(world, nullptr);
        // Assigned in place rather than replaced by a new object, so the address handed to the new
        // line below stays the same, while the calls, login and focus counts start empty.
        world->window = window_recorder();
        // Keypad walking is on at the start of every test; the keypad test turns it off only for
        // its auto-repeat check.
        world->config.set_keypad_walking(1);
        line = new xirr_line_edit(world->panel, world->config, &world->window);
        line->apply_font(wxFont(wxFontInfo(12).Family(wxFONTFAMILY_TELETYPE)));
        world->panel->GetSizer()->Add(line, 1, wxEXPAND);
        world->panel->Layout();
        line->SetFocus();
        // Focus under X arrives asynchronously; without this wait, the first xdotool keys could
        // reach the previous focus owner instead of the line.
        ASSERT_TRUE(pump_until([&] { return wxWindow::FindFocus() == line; }));
    }
    void TearDown() override
    {
        // Detached first so the sizer no longer refers to the window; Destroy is deferred, so the
        // pump lets it finish before the next SetUp adds a fresh line.
        world->panel->GetSizer()->Detach(line);
        line->Destroy();
        pump_for(50);
    }

    // Sends keys (xdotool returns once the X server has them) and lets the
    // window handle them.
    void keys(const std::string &xdotool_args)
    {
        // The command is streamed into the failure message, so a failed xdotool call names itself.
        ASSERT_EQ(xdotool(xdotool_args), 0) << xdotool_args;
        // xdotool returning only means the X server has the keys; 150 ms of event loop lets the
        // window actually handle them before the checks.
        pump_for(150);
    }
    // Returns a copy, so later keys cannot change a vector already being compared.
    std::vector<std::string> calls() const { return world->window.calls; }
    std::string value() const { return line->GetValue().ToStdString(); }

    xirr_line_edit *line = nullptr;
};

using strings = std::vector<std::string>;

TEST_F(LineEditWindow, TypedLineArrivesExactly)
{
    // Single quotes keep the shell from touching the !, %, parentheses, ~ and =; the window must
    // receive the line unchanged after "typed ", and Return must leave the line empty.
    keys("type --delay 15 'say Hi! (50% off) ~x_y=z'");
    keys("key Return");
    EXPECT_EQ(calls(), strings{"typed say Hi! (50% off) ~x_y=z"});
    EXPECT_EQ(value(), "");
}

TEST_F(LineEditWindow, UpAndDownRecallPerSlot)
{
    // Slot 1 gets "gandalf" and slot 2 gets "look" then "kill rat", so each slot's Up must recall
    // only its own entries.
    line->set_history_slot(1);
    keys("type --delay 15 gandalf");
    keys("key Return");
    line->set_history_slot(2);
    keys("type --delay 15 look");
    keys("key Return");
    keys("type --delay 15 'kill rat'");
    keys("key Return");

    keys("key Up");
    EXPECT_EQ(value(), "kill rat");
    // Two more Ups from "kill rat" reach "look" and stop there, since slot 2 holds only two lines;
    // two Downs then walk back to an empty line.
    keys("key Up Up");
    EXPECT_EQ(value(), "look") << "nothing older in the playing slot";
    keys("key Down Down");
    EXPECT_EQ(value(), "");

    line->set_history_slot(1);
    keys("key Up");
    EXPECT_EQ(value(), "gandalf");
    // ChangeValue empties the line without raising a text event, so slot 0 is entered with nothing
    // typed.
    line->ChangeValue(wxEmptyString);
    line->set_history_slot(0);
    keys("key Up");
    EXPECT_EQ(value(), "connect") << "the disconnected slot's own command";
    // Recall and slot changes send nothing; only the three lines ended by Return reach the window.
    EXPECT_EQ(calls(), (strings{"typed gandalf", "typed look", "typed kill rat"}));
}

TEST_F(LineEditWindow, KeypadWalksOncePerPress)
{
    // One command per key: KP_Up north, KP_Home northwest, KP_Begin "scan -zv", KP_Add up,
    // KP_Subtract down, KP_Next southeast, and none of them leaves text in the line.
    keys("key KP_Up KP_Home KP_Begin KP_Add KP_Subtract KP_Next");
    EXPECT_EQ(calls(), (strings{"typed north", "typed northwest", "typed scan -zv", "typed up",
                                "typed down", "typed southeast"}));
    EXPECT_EQ(value(), "");

    // The server repeats held keys here: a held letter types many.
    world->config.set_keypad_walking(0);
    // Holding x for 1.2 s with walking off proves the X server auto-repeats; otherwise the single
    // "north" expected below would prove nothing.
    keys("keydown x sleep 1.2 keyup x");
    ASSERT_GT(value().size(), 3u) << "no auto-repeat, the next check would prove nothing";

    world->config.set_keypad_walking(1);
    line->ChangeValue(wxEmptyString);
    world->window.calls.clear();
    // The same 1.2 s hold of KP_Up with walking on must yield exactly one walk command, so
    // auto-repeats of a keypad key are swallowed.
    keys("keydown KP_Up sleep 1.2 keyup KP_Up");
    EXPECT_EQ(calls(), strings{"typed north"});
    EXPECT_EQ(value(), "");
}

TEST_F(LineEditWindow, ShiftedControlShortcutsAndFunctionKeys)
{
    // Starting values that make each shortcut visible: ctrl+shift+1 turns the automap display from
    // 1 to 0, ctrl+shift+[ takes the input height from 48 to 36, and ctrl+m turns the automap
    // display back to 1.
    world->config.set_automap_display(1);
    world->config.set_input_height(48);
    keys("key ctrl+shift+1");
    EXPECT_EQ(world->config.get_automap_display(), 0);
    keys("key ctrl+shift+bracketleft");
    EXPECT_EQ(world->config.get_input_height(), 36);
    keys("key ctrl+m");
    EXPECT_EQ(world->config.get_automap_display(), 1);

    keys("key F5");
    EXPECT_EQ(calls(), strings{}) << "function keys are plain keys at the login prompt";
    // With the recorder's login set to 2, F5 plain, with Control and with Shift are issued as f05,
    // cf05 and sf05, and ctrl+backslash sends the single byte 0x1a.
    world->window.login = 2;
    keys("key F5 ctrl+F5 shift+F5");
    keys("key ctrl+backslash");
    EXPECT_EQ(calls(), (strings{"issued f05", "issued cf05", "issued sf05", "send \x1a"}));
}

// Pixels of the line on screen brighter than dark grey, the caret hidden.
int bright_pixels(xirr_line_edit *line)
{
    // The caret is hidden while the screen is grabbed so its blinking pixels are not counted, then
    // shown again whatever the outcome.
    line->GetCaret()->Hide();
    line->Refresh();
    line->Update();
    pump_for(200);
    // The line's rectangle in root window coordinates is cropped by ImageMagick's import; the
    // process id in the file name keeps concurrent runs from sharing a file.
    wxRect r = line->GetScreenRect();
    std::string png = std::string(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp") +
                      "/th_line_edit_" + std::to_string(getpid()) + ".png";
    char command[512];
    snprintf(command, sizeof command, "/usr/bin/import -window root -crop %dx%d+%d+%d png:%s",
             r.width, r.height, r.x, r.y, png.c_str());
    int status = system(command);
    line->GetCaret()->Show();
    wxImage image;
    // -1 on a failed grab or load makes both callers fail: it is neither above 20 nor 0.
    if (status != 0 || !image.LoadFile(png, wxBITMAP_TYPE_PNG))
        return -1;
    unlink(png.c_str());
    int bright = 0;
    const unsigned char *p = image.GetData();
    // wxImage data is three bytes per pixel, RGB; a pixel counts as bright when any channel
    // exceeds 64.
    for (int i = 0; i < image.GetWidth() * image.GetHeight(); ++i, p += 3)
        if (p[0] > 64 || p[1] > 64 || p[2] > 64)
            ++bright;
    return bright;
}

TEST_F(LineEditWindow, PasswordModeShowsAndKeepsNothing)
{
    line->set_history_slot(1);
    keys("type --delay 15 gandalf");
    keys("key Return");
    keys("type --delay 15 WWWW");
    // Baseline: ordinary text must show over 20 bright pixels, or the later zero counts would not
    // show that anything was hidden.
    ASSERT_GT(bright_pixels(line), 20) << "the check must see ordinary text";

    line->enter_password_mode();
    keys("type --delay 15 WWWWhunter2");
    // The four W typed before the mode stay in the value, followed by the eleven typed in it.
    EXPECT_EQ(value(), "WWWWWWWWhunter2");
    wxRichTextAttr style;
    // Character 10 lies in the password part; its text colour is black, which matches the zero
    // bright pixels expected next.
    ASSERT_TRUE(line->GetStyle(10, style));
    EXPECT_EQ(style.GetTextColour(), *wxBLACK);
    EXPECT_EQ(bright_pixels(line), 0) << "text typed before and in password mode is hidden";

    // Password mode outlasts Return: text typed after the first password is still drawn invisibly
    // until leave_password_mode.
    keys("key Return");
    keys("type --delay 15 again");
    EXPECT_EQ(bright_pixels(line), 0) << "still hidden after the first password";
    line->ChangeValue(wxEmptyString);
    line->leave_password_mode();
    // Up gives "gandalf" and a second Up stays there, so the password was sent to the window but
    // never entered into the slot's history.
    keys("key Up");
    EXPECT_EQ(value(), "gandalf");
    keys("key Up");
    EXPECT_EQ(value(), "gandalf") << "the password is not in the history";
    EXPECT_EQ(calls(), (strings{"typed gandalf", "typed WWWWWWWWhunter2"}));
}

// What a screen reader reads of the line through its accessible object, and
// the edits it is told of as they happen.
TEST_F(LineEditWindow, TheScreenReaderReadsTheLineAndHearsEachEdit)
{
    // The GTK widget behind the line must expose an AtkText object named "Command input" with the
    // entry role.
    AtkObject *accessible = gtk_widget_get_accessible(line->GetConnectWidget());
    ASSERT_TRUE(ATK_IS_TEXT(accessible));
    EXPECT_STREQ(atk_object_get_name(accessible), "Command input");
    EXPECT_EQ(atk_object_get_role(accessible), ATK_ROLE_ENTRY);
    std::string inserted;
    // The unary + turns the captureless lambda into a plain function pointer for G_CALLBACK; each
    // text-insert signal appends its text to inserted.
    const gulong handler = g_signal_connect(accessible, "text-insert",
        G_CALLBACK(+[](AtkObject *, gint, gint, gchar *text, gpointer out) {
            *static_cast<std::string *>(out) += text;
        }), &inserted);
    // Copies the returned text and frees it with g_free; a null result becomes an empty string.
    auto text = [&](gint start, gint end) {
        gchar *got = atk_text_get_text(ATK_TEXT(accessible), start, end);
        std::string copy = got ? got : "";
        g_free(got);
        return copy;
    };

    keys("type --delay 15 'look north'");
    EXPECT_EQ(inserted, "look north");
    // End -1 reads to the end; offsets 5 to 7 of "look north" are "no", the caret sits after all
    // 10 characters, and the word at offset 7 spans 5 to 10.
    EXPECT_EQ(text(0, -1), "look north");
    EXPECT_EQ(text(5, 7), "no");
    EXPECT_EQ(atk_text_get_caret_offset(ATK_TEXT(accessible)), 10);
    gint start = 0, end = 0;
    gchar *word = atk_text_get_string_at_offset(ATK_TEXT(accessible), 7, ATK_TEXT_GRANULARITY_WORD, &start, &end);
    EXPECT_STREQ(word, "north");
    EXPECT_EQ(start, 5);
    EXPECT_EQ(end, 10);
    g_free(word);

    line->enter_password_mode();
    keys("key ctrl+k");   // the line is erased
    keys("type --delay 15 hunter2");
    // Seven stars for the seven characters of hunter2, and no insert signal ever carried the plain
    // text.
    EXPECT_EQ(text(0, -1), "*******") << "the password is read as stars";
    EXPECT_EQ(inserted.find("hunter2"), std::string::npos);
    line->leave_password_mode();
    g_signal_handler_disconnect(accessible, handler);
}

TEST_F(LineEditWindow, PrimarySelectionCopyAndPaste)
{
    captured_log log(2);
    // The clipboard text is set directly, then ctrl+v pastes it at the caret after "c ".
    ASSERT_EQ(xirr_set_clipboard_data("cast 'fireball'"), 1);
    keys("type --delay 15 'c '");
    keys("key ctrl+v");
    EXPECT_EQ(value(), "c cast 'fireball'");

    // Offsets 2 to 6 select "cast"; ctrl+c with a selection copies it, leaves the line alone and
    // makes no window call.
    line->SetSelection(2, 6);
    keys("key ctrl+c");
    wxString copied;
    ASSERT_EQ(xirr_get_clipboard_data(&copied), 1);
    EXPECT_EQ(copied, "cast");
    EXPECT_EQ(value(), "c cast 'fireball'") << "copying keeps the line";
    EXPECT_EQ(calls(), strings{}) << "and sends no break";

    ASSERT_EQ(xirr_set_clipboard_data("drop"), 1);
    line->SetSelection(2, 6);
    // Paste() with the same selection replaces "cast" by the new clipboard text "drop".
    line->Paste();
    pump_for(100);
    EXPECT_EQ(value(), "c drop 'fireball'");
    // The log order shows the ctrl+v paste going straight to manual_clipboard_paste, while Paste()
    // passes through pasteEvent first.
    EXPECT_EQ(log.text(), "xirr_line_edit::manual_clipboard_paste()\n"
                          "xirr_line_edit::pasteEvent()\n"
                          "xirr_line_edit::manual_clipboard_paste()\n");
}

TEST_F(LineEditWindow, WheelScrollsTheMainDisplay)
{
    // A point 20 by 10 pixels inside the line, so the wheel clicks land on it.
    wxPoint centre = line->GetScreenRect().GetPosition() + wxPoint(20, 10);
    keys("mousemove " + std::to_string(centre.x) + " " + std::to_string(centre.y));
    // X buttons 4 and 5 are wheel up and down; each notch scrolls the main display three lines, up
    // as -3 and down as 3.
    keys("click 4");
    keys("click 5 click 5");
    EXPECT_EQ(calls(), (strings{"lines -3", "lines 3", "lines 3"}));
}

TEST_F(LineEditWindow, FocusComesBackFromWindowsOfTheMainWindow)
{
    captured_log log(2);
    auto *child = new wxPanel(world->panel, wxID_ANY, wxDefaultPosition, wxSize(10, 10));
    auto *floating = new wxFrame(world->frame, wxID_ANY, "float", wxDefaultPosition,
                                 wxSize(50, 50), wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT);
    auto *in_floating = new wxPanel(floating);
    // A snapshot, so only returns caused by this test are counted.
    int returns = world->window.focus_returns;

    child->SetFocus();
    ASSERT_TRUE(pump_until([&] { return wxWindow::FindFocus() == child; }));
    // Focus moved from a window of the main panel comes back to the line and is reported exactly
    // once.
    line->transfer_focus_main(child);
    EXPECT_TRUE(pump_until([&] { return wxWindow::FindFocus() == line; }));
    EXPECT_EQ(world->window.focus_returns, returns + 1);

    // A panel inside a float-on-parent frame keeps its focus, and a null window only logs an
    // error; neither reports a return.
    line->transfer_focus_main(in_floating);
    line->transfer_focus_main(nullptr);
    EXPECT_EQ(world->window.focus_returns, returns + 1) << "floating frames keep their focus";
    EXPECT_EQ(log.text(), "Error in transfer_focus_main() - null w?\n");

    // Destroy is deferred, so the pump lets both windows go before TearDown.
    floating->Destroy();
    child->Destroy();
    pump_for(50);
}

}  // namespace

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    th_window::toolkit toolkit(argc, argv);
    if (!toolkit.started() || !wxTheApp->CallOnInit()) {
        fprintf(stderr, "cannot start the toolkit\n");
        return 1;
    }

    fixture f;
    world = &f;
    // Default settings are loaded before the line's configuration is first read in SetUp.
    f.config.setup_default_config(nullptr);
    f.frame = new wxFrame(nullptr, wxID_ANY, frame_title, wxPoint(0, 0), wxSize(600, 120));
    f.panel = new wxPanel(f.frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE,
                          "main input window");
    f.panel->SetSizer(new wxBoxSizer(wxVERTICAL));
    f.frame->Show();
    // Lets the frame be mapped before xdotool searches for it by title.
    pump_for(300);

    // No window manager: give the frame the X focus ourselves.
    int result = 1;
    // --sync makes xdotool wait until the window exists and has the focus before returning.
    std::string focus = std::string("xdotool search --sync --name '^") + frame_title +
                        "$' windowfocus --sync";
    // If focusing fails no test runs and the exit status stays 1.
    if (system(focus.c_str()) != 0) {
        fprintf(stderr, "cannot focus the test frame\n");
    } else {
        pump_for(200);
        result = RUN_ALL_TESTS();
    }

    // The frame is destroyed and the pump lets it finish while the toolkit still runs; world is
    // cleared before the fixture goes out of scope.
    f.frame->Destroy();
    pump_for(100);
    world = nullptr;
    return result;
}
