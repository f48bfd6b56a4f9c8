/*
 * Turns the command input line's key presses, wheel rotation and submitted lines into actions.
 * key_down records repeat state and gathers settings and line state into a context, xirr_bind_key
 * maps the press to a binding, and perform carries it out through the editor, the configuration
 * and the callbacks object. The callbacks object may be null; each use checks it, so without one
 * display queries answer 0 and nothing is sent or processed. Password mode keeps the line out of
 * history and the clipboard and sets the editor's input style.
 */
#include "input/input_line.h"

#include "config/zv_config.h"
#include "foundation/ascii_text.h"
#include "foundation/bounded_text.h"

#include <algorithm>

namespace {

constexpr int login_playing = 2;
const char break_line[] = "\x03";
const char abort_line[] = "\x1a";

}  // namespace

xirr_input_line::xirr_input_line(xirr_line_editor &editor, ZvConfig &config,
                                 xirr_line_edit_callbacks *callbacks)
    : editor_(editor), config_(config), callbacks_(callbacks)
{
}

int xirr_input_line::key_down(const xirr_key_event &event)
{
    const int ctrl = (event.modifiers & XIRR_MOD_CONTROL) != 0;
    xirr_key_context context;
    // A press counts as a repeat only while a key is held and it is the same key as last time;
    // repeat_with_control further needs Control on that earlier press.
    context.repeat = key_held_ && event.key == last_key_;
    context.repeat_with_control = context.repeat && last_control_ == 1;
    key_held_ = 1;
    last_key_ = event.key;
    last_control_ = ctrl;

    context.keypad_walking = config_.get_keypad_walking();
    context.cmd_pushthrough = config_.get_cmd_pushthrough();
    context.playing = playing();
    context.screen_reader = config_.get_screen_reader_mode();
    long from = 0, to = 0;
    editor_.selection(&from, &to);
    long length = (long)editor_.text().size();
    // An empty line never counts as wholly selected, even with a selection of 0 to 0.
    context.whole_line_selected = length > 0 && from == 0 && to == length;

    // perform answers 0 for passed and typed keys and 1 for every handled action, and key_down
    // hands that back to its caller.
    return perform(xirr_bind_key(event, context));
}

int xirr_input_line::perform(const xirr_key_binding &binding)
{
    switch (binding.action) {
    case XIRR_ACT_PASS:
        return 0;
    case XIRR_ACT_TYPE:
        // Typing puts the main display back to following unless locking scrollback is enabled; the
        // key is still passed on, returning 0.
        if (!config_.get_locking_scrollback_enable())
            follow_main();
        return 0;
    case XIRR_ACT_IGNORE:
        break;
    case XIRR_ACT_WALK:
        follow_main();
        process(binding.word, 1);
        break;
    case XIRR_ACT_FUNCTION_KEY:
        process(binding.word, 0);
        follow_main();
        break;
    case XIRR_ACT_CURSOR_HOME:
        editor_.set_cursor(0);
        break;
    case XIRR_ACT_RECALL_SELECTED:
        // The first step only recalls the command already shown.
        editor_.set_cursor((long)editor_.text().size());
        history_up();
        history_up();
        break;
    case XIRR_ACT_FONT_SIZE:
        change_font_size(binding.arg);
        break;
    case XIRR_ACT_CHANNEL_HEIGHT:
        adjust_setting(xirr_cfg_channel_window_height, binding.arg);
        break;
    case XIRR_ACT_INPUT_HEIGHT:
        adjust_setting(xirr_cfg_input_height, binding.arg);
        break;
    case XIRR_ACT_AUTOMAP_SIZE:
        if (callbacks_)
            callbacks_->resize_automap(binding.arg);
        break;
    case XIRR_ACT_POPUP:
        if (callbacks_)
            callbacks_->toggle_popup(binding.arg);
        break;
    case XIRR_ACT_TOGGLE_SETTING: {
        // The setting id travels in binding.arg; negation makes 0 into 1 and any other value into
        // 0.
        auto id = (xirr_config_setting)binding.arg;
        config_.set_setting(id, !config_.get_setting(id));
        break;
    }
    case XIRR_ACT_GROUP_DISPLAY:
        config_.set_group_status_display(config_.get_group_status_display() ? 0 : 1);
        break;
    case XIRR_ACT_COPY_OR_BREAK:
        copy_or_break();
        break;
    case XIRR_ACT_ERASE:
        editor_.set_text(std::wstring());
        break;
    case XIRR_ACT_ERASE_BREAK:
        erase_and_send(break_line);
        break;
    case XIRR_ACT_ERASE_ABORT:
        erase_and_send(abort_line);
        break;
    case XIRR_ACT_LOCK:
        display(XIRR_MAIN_DISPLAY, XIRR_DISPLAY_LOCK_IF_FOLLOWING);
        break;
    case XIRR_ACT_UNLOCK:
        unlock();
        break;
    case XIRR_ACT_PASTE:
        editor_.paste_primary();
        break;
    case XIRR_ACT_SUBMIT:
        if (callbacks_)
            callbacks_->screen_reader(XIRR_READER_STOP);
        follow_main();
        submit_line();
        break;
    case XIRR_ACT_ESCAPE:
        escape();
        break;
    case XIRR_ACT_SCREEN_READER:
        if (callbacks_)
            callbacks_->screen_reader(static_cast<xirr_reader_request>(binding.arg));
        break;
    case XIRR_ACT_HISTORY_UP:
        history_up();
        break;
    case XIRR_ACT_HISTORY_DOWN:
        history_down();
        break;
    case XIRR_ACT_PAGE:
        // The main display is locked before it scrolls by arg pages, the same order the wheel uses
        // for lines.
        display(XIRR_MAIN_DISPLAY, XIRR_DISPLAY_LOCK_IF_FOLLOWING);
        display(XIRR_MAIN_DISPLAY, XIRR_DISPLAY_SCROLL_PAGES, binding.arg);
        break;
    }
    return 1;
}

// Ctrl C: a selection in the line is copied (never a hidden password);
// otherwise the line is erased and a selection on the main display is
// cleared, or, without one, the break line goes to the server.
void xirr_input_line::copy_or_break()
{
    long from = 0, to = 0;
    editor_.selection(&from, &to);
    // Only a non-empty selection is copied; from equal to to means none.
    if (from < to) {
        if (!password_mode_)
            editor_.copy_to_primary(editor_.text().substr(from, to - from));
        editor_.set_cursor(editor_.cursor());
        return;
    }
    editor_.set_text(std::wstring());
    if (display(XIRR_MAIN_DISPLAY, XIRR_DISPLAY_HAS_SELECTION)) {
        display(XIRR_MAIN_DISPLAY, XIRR_DISPLAY_CLEAR_SELECTION);
        return;
    }
    if (callbacks_)
        callbacks_->send_line(break_line);
    follow_main();
}

void xirr_input_line::erase_and_send(const char *line)
{
    editor_.set_text(std::wstring());
    if (callbacks_)
        callbacks_->send_line(line);
    follow_main();
}

// Escape undoes one thing at a time: scroll lock of the main display, then
// of the channel tab, and only then the line and the selections.
void xirr_input_line::escape()
{
    if (display(XIRR_MAIN_DISPLAY, XIRR_DISPLAY_IS_LOCKED)) {
        follow_main();
    } else if (display(XIRR_CHANNEL_DISPLAY, XIRR_DISPLAY_IS_LOCKED)) {
        display(XIRR_CHANNEL_DISPLAY, XIRR_DISPLAY_FOLLOW_IF_LOCKED);
    } else {
        editor_.set_text(std::wstring());
        display(XIRR_MAIN_DISPLAY, XIRR_DISPLAY_CLEAR_SELECTION);
        display(XIRR_CHANNEL_DISPLAY, XIRR_DISPLAY_CLEAR_SELECTION);
    }
}

void xirr_input_line::unlock()
{
    if (display(XIRR_MAIN_DISPLAY, XIRR_DISPLAY_IS_LOCKED))
        follow_main();
    else if (display(XIRR_CHANNEL_DISPLAY, XIRR_DISPLAY_IS_LOCKED))
        display(XIRR_CHANNEL_DISPLAY, XIRR_DISPLAY_FOLLOW_IF_LOCKED);
}

// Moves a size setting by step within the setting's own range, so that a
// step past the end stops there instead of falling back to the default.
void xirr_input_line::adjust_setting(xirr_config_setting id, int step)
{
    const xirr_config_setting_info &info = xirr_config_settings[id];
    int old_value = config_.get_setting(id);
    // Example: a value of 5, a step of -3 and a low end of 3 give 3, not 2; when the value is
    // already at the end, nothing is set.
    int value = std::clamp(old_value + step, info.low, info.high);
    if (value != old_value)
        config_.set_setting(id, value);
}

void xirr_input_line::wheel(int rotation, int delta)
{
    if (rotation == 0)
        return;
    // A delta below 1 counts as 1, so the division below never divides by zero.
    delta = std::max(delta, 1);
    wheel_sum_ += rotation;
    // Whole notches scroll; what is left of a partial rotation, either way,
    // waits for the next event.
    int notches = wheel_sum_ / delta;
    // Division truncates towards zero, so the remainder keeps the sum's sign: with delta 120, a
    // sum of 200 gives 1 notch and keeps 80, and a sum of -130 gives -1 notch and keeps -10.
    wheel_sum_ -= notches * delta;
    if (notches == 0)
        return;
    display(XIRR_MAIN_DISPLAY, XIRR_DISPLAY_LOCK_IF_FOLLOWING);
    // The line count has the opposite sign to the notches, so a positive rotation scrolls by a
    // negative number of lines.
    display(XIRR_MAIN_DISPLAY, XIRR_DISPLAY_SCROLL_LINES, -notches * scroll_lines_per_notch);
}

void xirr_input_line::submit_line()
{
    std::wstring wide = editor_.text();
    xirr_bounded_text line;
    to_ascii_text(wide.c_str(), wide.size(), &line);
    // The ASCII conversion is cut to max_line_length characters and terminated again at the cut.
    if (line.length > (size_t)max_line_length) {
        line.length = max_line_length;
        line.text[line.length] = '\0';
    }
    // Empty lines are not stored in history.
    if (line.length > 0)
        history_store(std::wstring(line.text, line.text + line.length));
    // A password is never left in the line to be sent again.
    if (playing() && config_.get_cmd_pushthrough() && !password_mode_)
        editor_.select_all();
    else
        editor_.set_text(std::wstring());
    process(line.c_str(), 1);
    // After processing, the editor's style is set again for the password mode in force at that
    // point.
    editor_.apply_input_style(password_mode_);
}

void xirr_input_line::history_store(const std::wstring &text)
{
    if (!password_mode_)
        history_.store(text);
}

void xirr_input_line::history_up()
{
    std::wstring text = editor_.text();
    long cursor = editor_.cursor();
    // With the cursor inside the text, Up moves to the previous newline instead of recalling; in
    // "ab\ncd" a cursor at 4 goes to 2, and a cursor at 0 or a line with no newline before it goes
    // to 0.
    if (cursor < (long)text.size()) {
        size_t at = cursor > 0 ? text.rfind(L'\n', cursor - 1) : std::wstring::npos;
        editor_.set_cursor(at == std::wstring::npos ? 0 : (long)at);
        return;
    }
    // In password mode history gets an empty string instead of the line's text; a null answer
    // leaves the line as it is.
    if (const std::wstring *shown = history_.up(password_mode_ ? std::wstring() : text))
        editor_.set_text(*shown);
}

void xirr_input_line::history_down()
{
    std::wstring text = editor_.text();
    long cursor = editor_.cursor();
    if (cursor < (long)text.size()) {
        // Down moves just past the next newline, or to the end without one; in "ab\ncd" a cursor
        // at 1 goes to 3.
        size_t at = text.find(L'\n', cursor);
        editor_.set_cursor(at == std::wstring::npos ? (long)text.size() : (long)at + 1);
        return;
    }
    if (const std::wstring *shown = history_.down(password_mode_ ? std::wstring() : text))
        editor_.set_text(*shown);
}

void xirr_input_line::change_font_size(int step)
{
    if (!callbacks_)
        return;
    int size = callbacks_->font_size();
    int next = size + step;
    // A step below the minimum stops at the minimum, but a size already below it is never raised:
    // with a minimum of 6, size 8 and step -4 give 6, while size 5 and step -1 give 5 and change
    // nothing.
    if (next < min_font_size)
        next = std::min(size, min_font_size);
    if (next == size)
        return;
    callbacks_->set_font_size(next);
    follow_main();
}

void xirr_input_line::enter_password_mode()
{
    password_mode_ = 1;
    editor_.apply_input_style(1);
}

void xirr_input_line::leave_password_mode()
{
    password_mode_ = 0;
    editor_.apply_input_style(0);
}

int xirr_input_line::display(xirr_display_target target, xirr_display_op op, int amount)
{
    // Without callbacks every query answers 0, so the displays count as neither locked nor holding
    // a selection.
    if (!callbacks_)
        return 0;
    return callbacks_->display(target, op, amount);
}

void xirr_input_line::process(const char *line, int echo)
{
    if (callbacks_)
        callbacks_->process_command(line, echo);
}

int xirr_input_line::playing() const
{
    // Playing needs callbacks and a login state equal to login_playing; without callbacks it is 0.
    return callbacks_ && callbacks_->login_state() == login_playing;
}
