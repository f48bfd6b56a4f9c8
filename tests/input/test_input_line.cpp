// The input line's behaviour behind its keys: submitting, history browsing,
// password mode, the display and window shortcuts and the wheel, with a
// plain string standing in for the text control and a recorder for the
// main window.

#include "input/input_line.h"

#include "config/zv_config.h"

#include "../foundation/captured_log.h"

#include "line_edit_recorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The text control: a string with a cursor and a selection.
struct fake_editor : xirr_line_editor {
    // The line's text as the control holds it; tests read and set it directly.
    std::wstring line;
    // Cursor position in characters, from 0 to the line's length.
    long caret = 0;
    // A half-open selection range; equal ends mean nothing is selected.
    long sel_from = 0, sel_to = 0;
    // The last style the line asked for: 1 while the input is hidden for a password, 0 after that
    // mode is left.
    int hidden = 0;
    std::wstring copied;          // what the line put into the primary selection

    std::wstring text() const override { return line; }
    long cursor() const override { return caret; }
    void selection(long *from, long *to) const override
    {
        *from = sel_from;
        *to = sel_to;
    }
    void set_text(const std::wstring &t) override
    {
        line = t;
        // Replacing the text puts the cursor at the end and drops any selection, e.g.
        // set_text(L"look") leaves caret 4.
        caret = (long)t.size();
        sel_from = sel_to = 0;
    }
    void set_cursor(long position) override
    {
        caret = position;
        sel_from = sel_to = 0;
    }
    void select_all() override
    {
        sel_from = 0;
        sel_to = (long)line.size();
    }
    void copy_to_primary(const std::wstring &t) override { copied = t; }
    // Pasting does nothing here, so a paste shortcut leaves the line unchanged.
    void paste_primary() override {}
    void apply_input_style(int h) override { hidden = h; }

    // Typing as the text control would do it with keys passed on.
    void type(const std::wstring &t)
    {
        // Typed text replaces a selection first: with "look" fully selected, typing "north" leaves
        // "north" with caret 5.
        if (sel_from < sel_to) {
            line.erase(sel_from, sel_to - sel_from);
            caret = sel_from;
            sel_from = sel_to = 0;
        }
        line.insert(caret, t);
        caret += (long)t.size();
    }
};

// The main window: records what the line asks of it.
struct window_recorder : th_test::line_recorder {
    // 1 while the main display is held back from following new text; the display ops below flip
    // it.
    int main_locked = 0;
    int channel_locked = 0;
    // 1 while the main display holds selected text; only the main display can report a selection
    // here.
    int main_selection = 0;
    // Font size in points; set_font_size changes it and records the new size.
    int font = 8;

    int display(xirr_display_target target, xirr_display_op op, int amount) override
    {
        window_recorder &w = *this;
        // A reference to the target's flag lets one body serve both displays.
        int &locked = target == XIRR_MAIN_DISPLAY ? w.main_locked : w.channel_locked;
        std::string name = target == XIRR_MAIN_DISPLAY ? "main " : "channel ";
        switch (op) {
        case XIRR_DISPLAY_IS_LOCKED:
            return locked;
        case XIRR_DISPLAY_HAS_SELECTION:
            return target == XIRR_MAIN_DISPLAY && w.main_selection;
        // Follow and lock record an event only when the state actually changes, so an expected
        // "main follows" proves the display was locked.
        case XIRR_DISPLAY_FOLLOW_IF_LOCKED:
            if (locked)
                w.calls.push_back(name + "follows");
            locked = 0;
            break;
        case XIRR_DISPLAY_LOCK_IF_FOLLOWING:
            if (!locked)
                w.calls.push_back(name + "locks");
            locked = 1;
            break;
        // Amounts are recorded with their sign; Page Up and a forward wheel turn give negative
        // amounts.
        case XIRR_DISPLAY_SCROLL_LINES:
            w.calls.push_back(name + "lines " + std::to_string(amount));
            break;
        case XIRR_DISPLAY_SCROLL_PAGES:
            w.calls.push_back(name + "pages " + std::to_string(amount));
            break;
        case XIRR_DISPLAY_CLEAR_SELECTION:
            w.calls.push_back(name + "selection cleared");
            if (target == XIRR_MAIN_DISPLAY)
                w.main_selection = 0;
            break;
        }
        // Actions return 0; only the two queries above give answers.
        return 0;
    }
    int font_size() override { return font; }
    void set_font_size(int points) override
    {
        font = points;
        calls.push_back("font " + std::to_string(points));
    }
    void toggle_popup(int n) override { calls.push_back("popup " + std::to_string(n)); }
    void resize_automap(int step) override
    {
        calls.push_back("automap " + std::to_string(step));
    }
    void focus_returned() override {}
    void screen_reader(xirr_reader_request request) override { reader.push_back(request); }
    // Kept apart from calls, so tests of other keys never see reader requests among them.
    std::vector<int> reader;   // the screen-reader requests, apart from calls
};

using calls = std::vector<std::string>;

class InputLine : public ::testing::Test {
protected:
    // Members are built in declaration order: the scratch directory exists before the
    // configuration takes its path, and the editor, configuration and recorder exist before the
    // line that is given them.
    InputLine() : config(dir.path().c_str()), line(editor, config, &window)
    {
        config.setup_default_config(nullptr);
        // Keypad walking is on in every test; a test that needs it off turns it off itself.
        config.set_keypad_walking(1);
    }

    // A full press, key_down then key_up, so the line sees each press as new rather than as a held
    // repeat.
    int press(int key, unsigned modifiers = 0)
    {
        int consumed = line.key_down({key, modifiers});
        line.key_up();
        return consumed;
    }
    void enter(const std::wstring &text)
    {
        editor.type(text);
        press(XIRR_KEY_ENTER);
    }
    // Returns the calls since the last take and empties the list, so each check sees only its own
    // step.
    calls take()
    {
        calls taken = window.calls;
        window.calls.clear();
        return taken;
    }

    th_test::scratch_dir dir;
    ZvConfig config;
    fake_editor editor;
    window_recorder window;
    xirr_input_line line;
};

TEST_F(InputLine, EnterRunsTheLineAndStoresIt)
{
    // A locked main display is released before the line runs, hence "main follows" ahead of the
    // command.
    window.main_locked = 1;
    enter(L"look");
    EXPECT_EQ(take(), (calls{"main follows", "typed look"}));
    EXPECT_EQ(editor.line, L"");

    // An empty line is still sent, but it is not added to history, so Up recalls look.
    enter(L"");
    EXPECT_EQ(take(), calls{"typed "}) << "an empty line is sent too";

    press(XIRR_KEY_UP);
    EXPECT_EQ(editor.line, L"look") << "but not stored";
}

TEST_F(InputLine, SubmittedLineIsAsciiAndCutAt4999)
{
    // Non-ASCII letters are reduced to ASCII, é to e, while the tab passes through.
    enter(L"say caf\u00e9\ttab");
    EXPECT_EQ(take(), calls{"typed say cafe\ttab"});

    // A 6000-character line is cut to 4999 characters, both in what is sent and in what history
    // keeps.
    enter(std::wstring(6000, L'x'));
    calls sent = take();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], "typed " + std::string(4999, 'x'));
    press(XIRR_KEY_UP);
    EXPECT_EQ(editor.line.size(), 4999u);
}

TEST_F(InputLine, PushthroughWhilePlayingKeepsTheCommandSelected)
{
    config.set_cmd_pushthrough(1);
    // Login state 2 counts as playing; pushthrough acts only then, as the last step shows.
    window.login = 2;
    line.set_history_slot(2);
    // With pushthrough, each submitted command stays in the line, selected from 0 to its length.
    enter(L"kill rat");
    enter(L"look");
    EXPECT_EQ(editor.line, L"look");
    EXPECT_EQ(editor.sel_from, 0);
    EXPECT_EQ(editor.sel_to, 4);

    // Enter on the kept command repeats it, so look is sent twice in all.
    press(XIRR_KEY_ENTER);
    EXPECT_EQ(take(), (calls{"typed kill rat", "typed look", "typed look"}));
    EXPECT_EQ(editor.sel_to, 4) << "Enter repeats it and it stays selected";

    press(XIRR_KEY_UP);
    EXPECT_EQ(editor.line, L"kill rat") << "Up shows the command before it";

    // Home collapses the selection to a cursor at 0.
    editor.select_all();
    press(XIRR_KEY_HOME);
    EXPECT_EQ(editor.caret, 0);
    EXPECT_EQ(editor.sel_from, editor.sel_to);

    editor.select_all();
    editor.type(L"north");
    press(XIRR_KEY_ENTER);
    EXPECT_EQ(take(), calls{"typed north"}) << "typing replaced the selected command";

    // At login state 1 the submitted line is cleared as usual.
    window.login = 1;
    enter(L"x");
    EXPECT_EQ(editor.line, L"") << "only while playing";
}

TEST_F(InputLine, UpAndDownWalkLinesBeforeTheHistory)
{
    line.set_history_slot(2);
    enter(L"look");
    // Three lines with the cursor inside the last; while the cursor is not at the very end, Up and
    // Down move it between lines instead of browsing history.
    editor.set_text(L"ab\ncd\nef");
    editor.caret = 7;
    // On the first line, Up stops at 0 rather than recalling history.
    const long up_steps[] = {5, 2, 0, 0};
    for (long expected : up_steps) {
        press(XIRR_KEY_UP);
        EXPECT_EQ(editor.caret, expected);
    }
    // Down lands at the start of each later line, 3 and then 6, and finally at the end of the
    // text, 8.
    const long down_steps[] = {3, 6, 8};
    for (long expected : down_steps) {
        press(XIRR_KEY_DOWN);
        EXPECT_EQ(editor.caret, expected);
    }
    EXPECT_EQ(editor.line, L"ab\ncd\nef");
    // With the cursor at the very end, Up recalls history, and Down brings the typed three-line
    // text back.
    press(XIRR_KEY_UP);
    EXPECT_EQ(editor.line, L"look") << "at the end Up recalls";
    press(XIRR_KEY_DOWN);
    EXPECT_EQ(editor.line, L"ab\ncd\nef") << "and Down brings the typed text back";
}

TEST_F(InputLine, PasswordModeHidesAndStoresNothing)
{
    line.set_history_slot(1);
    enter(L"gandalf");
    // Password mode hides the input, but history stays browsable.
    line.enter_password_mode();
    EXPECT_EQ(editor.hidden, 1);

    editor.type(L"sec");
    press(XIRR_KEY_UP);
    EXPECT_EQ(editor.line, L"gandalf");
    // Down past the newest entry gives an empty line, not the half-typed password.
    press(XIRR_KEY_DOWN);
    EXPECT_EQ(editor.line, L"") << "the half-typed password was not kept";

    editor.type(L"secret");
    editor.select_all();
    // Even with the whole password selected, Ctrl+C copies nothing.
    press('C', XIRR_MOD_CONTROL);
    EXPECT_EQ(editor.copied, L"") << "a password is never copied";

    config.set_cmd_pushthrough(1);
    window.login = 2;
    take();
    // Enter sends the password but, unlike a command under pushthrough, leaves the line empty.
    press(XIRR_KEY_ENTER);
    EXPECT_EQ(take(), calls{"typed secret"});
    EXPECT_EQ(editor.line, L"") << "a password does not stay in the line";
    EXPECT_EQ(editor.hidden, 1) << "the line stays hidden for a second password";

    line.leave_password_mode();
    EXPECT_EQ(editor.hidden, 0);
    // History holds only gandalf, so Up stays on it and the password was never stored.
    press(XIRR_KEY_UP);
    EXPECT_EQ(editor.line, L"gandalf");
    press(XIRR_KEY_UP);
    EXPECT_EQ(editor.line, L"gandalf") << "nothing newer or older";
    EXPECT_EQ(line.list_history().find("secret"), std::string::npos);
}

TEST_F(InputLine, HeldWalkingKeySendsOnce)
{
    window.main_locked = 1;
    // Repeated key_down without key_up is auto-repeat: every repeat is consumed, but only the
    // first walks.
    EXPECT_EQ(line.key_down({XIRR_KEY_KP_UP, 0}), 1);
    EXPECT_EQ(line.key_down({XIRR_KEY_KP_UP, 0}), 1);
    EXPECT_EQ(line.key_down({XIRR_KEY_KP_UP, 0}), 1);
    line.key_up();
    // One walk is sent, after the main display is released.
    EXPECT_EQ(take(), (calls{"main follows", "typed north"}));

    // Rolling from one key to the next before releasing the first is two
    // steps, not an auto-repeat.
    line.key_down({XIRR_KEY_KP_UP, 0});
    // A different key while the first is still down counts as a new press and walks.
    line.key_down({XIRR_KEY_KP_RIGHT, 0});
    line.key_up();
    EXPECT_EQ(take(), (calls{"typed north", "typed east"}));

    config.set_keypad_walking(0);
    // With keypad walking off, the key is not consumed and nothing is sent.
    EXPECT_EQ(press(XIRR_KEY_KP_UP), 0);
    EXPECT_EQ(take(), calls{});
}

TEST_F(InputLine, HeldShortcutActsOnce)
{
    ASSERT_EQ(config.get_automap_display(), 1);
    const unsigned ctrl_shift = XIRR_MOD_CONTROL | XIRR_MOD_SHIFT;
    // Ctrl+Shift+1 toggles the automap once per press; the held repeats are consumed but change
    // nothing.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(line.key_down({'1', ctrl_shift}), 1);
    line.key_up();
    EXPECT_EQ(config.get_automap_display(), 0);
    press('1', ctrl_shift);
    EXPECT_EQ(config.get_automap_display(), 1);

    // Ctrl+Backspace keeps deleting while held.
    line.key_down({XIRR_KEY_BACKSPACE, XIRR_MOD_CONTROL});
    // The repeat is not consumed, so it passes on to the control.
    EXPECT_EQ(line.key_down({XIRR_KEY_BACKSPACE, XIRR_MOD_CONTROL}), 0);
}

TEST_F(InputLine, SettingsShortcuts)
{
    const unsigned ctrl = XIRR_MOD_CONTROL, ctrl_shift = XIRR_MOD_CONTROL | XIRR_MOD_SHIFT;
    // Each step sets the value before, presses the key and expects the value after.
    struct step {
        const char *name;
        xirr_config_setting id;
        int before;
        int key;
        unsigned modifiers;
        int after;
    } steps[] = {
        {"input smaller", xirr_cfg_input_height, 30, '[', ctrl_shift, 24},
        {"input at its least", xirr_cfg_input_height, 24, '[', ctrl_shift, 24},
        {"input larger", xirr_cfg_input_height, 48, ']', ctrl_shift, 60},
        {"input stops at its most", xirr_cfg_input_height, 795, ']', ctrl_shift, 800},
        {"channel taller", xirr_cfg_channel_window_height, 25, '=', ctrl_shift, 30},
        {"channel stops at 80", xirr_cfg_channel_window_height, 78, '=', ctrl_shift, 80},
        {"channel shorter", xirr_cfg_channel_window_height, 12, '-', ctrl_shift, 10},
        {"group display off", xirr_cfg_group_status_display, 2, '2', ctrl_shift, 0},
        {"group display vertical", xirr_cfg_group_status_display, 0, '2', ctrl_shift, 1},
        {"HP bar", xirr_cfg_hpbar_enable, 1, 'P', ctrl, 0},
        {"enemy HP bar", xirr_cfg_enemy_hpbar_enable, 0, '4', ctrl_shift, 1},
        {"scroll bar", xirr_cfg_mw_scrollbar_enable, 1, '9', ctrl_shift, 0},
    };
    // Input height goes from 30 to 24 but never below 24, from 48 to 60, and stops at 800. Channel
    // height stops at 80 and goes from 12 to 10. Group display goes from 2 to 0 and from 0 to 1,
    // and the bars and the scroll bar toggle.
    for (const step &s : steps) {
        SCOPED_TRACE(s.name);
        config.set_setting(s.id, s.before);
        EXPECT_EQ(press(s.key, s.modifiers), 1);
        EXPECT_EQ(config.get_setting(s.id), s.after);
    }
}

TEST_F(InputLine, FontSizeStopsAt3)
{
    window.main_locked = 1;
    window.font = 4;
    // Ctrl+- lowers the size from 4 to 3 and then releases the main display.
    press('-', XIRR_MOD_CONTROL);
    EXPECT_EQ(take(), (calls{"font 3", "main follows"}));
    window.main_locked = 1;
    // At 3 nothing is recorded: neither a font change nor a release, so the lock stays.
    press('-', XIRR_MOD_CONTROL);
    EXPECT_EQ(take(), calls{}) << "nothing changes on screen";
    // Ctrl with the keypad plus raises the size again.
    press(XIRR_KEY_KP_PLUS, XIRR_MOD_CONTROL);
    EXPECT_EQ(take(), (calls{"font 4", "main follows"}));
}

TEST_F(InputLine, WindowShortcuts)
{
    const unsigned ctrl = XIRR_MOD_CONTROL;
    press('3', ctrl);
    // At login state 0 the popup shortcut is ignored.
    EXPECT_EQ(take(), calls{}) << "popups only while playing";
    window.login = 2;
    press('3', ctrl);
    press('0', ctrl);
    press('[', ctrl);
    press(']', ctrl);
    // Ctrl+0 toggles popup 10; Ctrl+[ and Ctrl+] resize the automap by -1 and +1.
    EXPECT_EQ(take(), (calls{"popup 3", "popup 10", "automap -1", "automap 1"}));
}

TEST_F(InputLine, FunctionKeysWhilePlaying)
{
    const int f5 = XIRR_KEY_F1 + 4;
    window.login = 2;
    window.main_locked = 1;
    EXPECT_EQ(press(f5), 1);
    press(f5, XIRR_MOD_CONTROL);
    press(f5, XIRR_MOD_SHIFT);
    // F5 is issued without echo as f05, with c or s in front for Ctrl or Shift.
    EXPECT_EQ(take(), (calls{"issued f05", "main follows", "issued cf05", "issued sf05"}));

    window.login = 1;
    // At the login prompt the key is not consumed and nothing is sent.
    EXPECT_EQ(press(f5), 0) << "at the login prompt the key is the control's";
    EXPECT_EQ(take(), calls{});
}

TEST_F(InputLine, TypingEndsScrollLockUnlessItIsKept)
{
    window.main_locked = 1;
    // A modifier key on its own is not consumed and leaves the lock.
    EXPECT_EQ(press(XIRR_KEY_MODIFIER, XIRR_MOD_SHIFT), 0);
    EXPECT_EQ(take(), calls{}) << "a modifier on its own keeps the lock";
    // A typed letter is passed on to the control but still releases the lock.
    EXPECT_EQ(press('A'), 0);
    EXPECT_EQ(take(), calls{"main follows"});

    // With locking scrollback on, the lock survives typing.
    config.set_locking_scrollback_enable(1);
    window.main_locked = 1;
    press('A');
    EXPECT_EQ(window.main_locked, 1);
}

TEST_F(InputLine, EscapeUndoesOneThingAtATime)
{
    editor.type(L"half a command");
    window.main_locked = 1;
    window.channel_locked = 1;
    // Each Escape undoes one thing: the main lock first, then the channel lock, and only then the
    // selections and the typed text.
    press(XIRR_KEY_ESCAPE);
    EXPECT_EQ(take(), calls{"main follows"});
    press(XIRR_KEY_ESCAPE);
    EXPECT_EQ(take(), calls{"channel follows"});
    EXPECT_EQ(editor.line, L"half a command");
    press(XIRR_KEY_ESCAPE);
    EXPECT_EQ(take(), (calls{"main selection cleared", "channel selection cleared"}));
    EXPECT_EQ(editor.line, L"");
}

TEST_F(InputLine, ControlCCopiesClearsOrBreaks)
{
    editor.type(L"say ok");
    editor.caret = 2;
    editor.sel_from = 4;
    editor.sel_to = 6;
    // With text selected in the line, Ctrl+C copies "ok" (positions 4 to 6), keeps the text and
    // the cursor, and drops the selection.
    press('C', XIRR_MOD_CONTROL);
    EXPECT_EQ(editor.copied, L"ok");
    EXPECT_EQ(editor.line, L"say ok");
    EXPECT_EQ(editor.caret, 2);
    EXPECT_EQ(editor.sel_from, editor.sel_to);

    window.main_selection = 1;
    // With text selected in the main display, Ctrl+C clears the line and that selection but sends
    // no break.
    press('C', XIRR_MOD_CONTROL);
    EXPECT_EQ(editor.line, L"");
    EXPECT_EQ(take(), calls{"main selection cleared"}) << "no break while text is selected";

    window.main_locked = 1;
    editor.type(L"x");
    // With nothing selected anywhere, it clears the line, sends the byte 0x03 and releases the
    // main lock.
    press('C', XIRR_MOD_CONTROL);
    EXPECT_EQ(editor.line, L"");
    EXPECT_EQ(take(), (calls{"send \x03", "main follows"}));
}

TEST_F(InputLine, EraseShortcuts)
{
    struct {
        int key;
        calls expected;
    } cases[] = {
        {'D', {"send \x03"}},
        {'\\', {"send \x1a"}},
        {'K', {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        editor.type(L"kill rat");
        press(c.key, XIRR_MOD_CONTROL);
        EXPECT_EQ(editor.line, L"");
        EXPECT_EQ(take(), c.expected);
    }
}

TEST_F(InputLine, ScrollLockShortcuts)
{
    // The first Page Up locks the main display before scrolling one page back; once locked, Page
    // Up and Ctrl+Down only scroll.
    press(XIRR_KEY_PAGE_UP);
    press(XIRR_KEY_PAGE_UP);
    press(XIRR_KEY_DOWN, XIRR_MOD_CONTROL);
    EXPECT_EQ(take(), (calls{"main locks", "main pages -1", "main pages -1", "main pages 1"}));

    // Ctrl+Q releases the main display first; with the main display following, the next Ctrl+Q
    // releases the channel.
    press('Q', XIRR_MOD_CONTROL);
    EXPECT_EQ(take(), calls{"main follows"});
    window.channel_locked = 1;
    press('Q', XIRR_MOD_CONTROL);
    EXPECT_EQ(take(), calls{"channel follows"});
    // Ctrl+Z locks the main display without scrolling.
    press('Z', XIRR_MOD_CONTROL);
    EXPECT_EQ(take(), calls{"main locks"});
}

TEST_F(InputLine, WheelScrollsByWholeNotches)
{
    struct {
        int rotation;
        calls expected;
    } turns[] = {
        {120, {"main locks", "main lines -3"}},
        {-120, {"main lines 3"}},
        {0, {}},
        {40, {}},
        {40, {}},
        {40, {"main lines -3"}},
        {-30, {}},
        {-90, {"main lines 3"}},
        {-240, {"main lines 6"}},
    };
    // Rotation adds up until it makes a whole notch of 120: three turns of 40 make one notch, and
    // -30 then -90 make another. Each notch scrolls 3 lines, back for positive turns, so -240
    // scrolls 6 lines forward.
    for (const auto &t : turns) {
        SCOPED_TRACE(t.rotation);
        // The second argument is the size of one notch.
        line.wheel(t.rotation, 120);
        EXPECT_EQ(take(), t.expected);
    }
}

TEST_F(InputLine, WorksWithoutAWindow)
{
    // With no window, keys and a wheel turn that would call the window must still run, and history
    // is still kept.
    xirr_input_line alone(editor, config, nullptr);
    editor.type(L"look");
    EXPECT_EQ(alone.key_down({XIRR_KEY_ENTER, 0}), 1);
    alone.key_down({'C', XIRR_MOD_CONTROL});
    alone.key_down({'-', XIRR_MOD_CONTROL});
    alone.wheel(120, 0);
    alone.key_up();
    alone.key_down({XIRR_KEY_UP, 0});
    EXPECT_EQ(editor.line, L"look");
}

}  // namespace

TEST_F(InputLine, ScreenReaderKeysOnlyInThatMode)
{
    struct row {
        int key;
        unsigned modifiers;
        int request;   // -1: none
    };
    const row rows[] = {
        {XIRR_KEY_UP, XIRR_MOD_ALT, XIRR_READER_PREVIOUS_LINE},
        {XIRR_KEY_DOWN, XIRR_MOD_ALT, XIRR_READER_NEXT_LINE},
        {XIRR_KEY_LEFT, XIRR_MOD_ALT, XIRR_READER_CURRENT_LINE},
        {XIRR_KEY_END, XIRR_MOD_ALT, XIRR_READER_LAST_LINE},
        {XIRR_KEY_RIGHT, XIRR_MOD_ALT, XIRR_READER_STATUS},
        {XIRR_KEY_CONTROL, XIRR_MOD_CONTROL, XIRR_READER_STOP},
        {XIRR_KEY_UP, XIRR_MOD_ALT | XIRR_MOD_SHIFT, -1},
        {XIRR_KEY_CONTROL, XIRR_MOD_CONTROL | XIRR_MOD_SHIFT, -1},
    };
    // In mode 0 no row may make a request; in mode 1 only the rows that name one do.
    for (int mode : {0, 1}) {
        config.set_screen_reader_mode(mode);
        for (const row &r : rows) {
            window.reader.clear();
            const int consumed = press(r.key, r.modifiers);
            const std::vector<int> expected =
                mode && r.request >= 0 ? std::vector<int>{r.request} : std::vector<int>{};
            EXPECT_EQ(window.reader, expected) << "mode " << mode << " key " << r.key;
            // Consumption is checked only for keys that made a request.
            if (!expected.empty()) {
                EXPECT_EQ(consumed, 1) << "key " << r.key;
            }
        }
    }
    window.reader.clear();
    // Reader mode is still 1 from the loop, and Enter asks for speech to stop.
    enter(L"look");
    EXPECT_EQ(window.reader, std::vector<int>{XIRR_READER_STOP}) << "Enter stops speech";
}
