/*
 * Turns one key press into the action it stands for, from a few fixed tables and the flags in
 * xirr_key_context, without touching the line itself. xirr_bind_key tries its rules in a fixed
 * order, and the first that matches returns: keypad walking, then a selected whole line, then the
 * Control table, then screen-reader keys, then the plain keys and F1 to F12. Each result is built
 * by make or make_word, so any binding that is not WALK or FUNCTION_KEY carries an empty word.
 * Nothing is kept between calls; every fact about the previous key arrives in the context.
 */
#include "input/key_bindings.h"

#include "config/config_settings.h"

#include <cstdio>

namespace {

struct walking_entry {
    int key;
    const char *word;
};

// Keypad walking: the keypad as a compass, plus and minus for up and down.
const walking_entry walking_table[] = {
    {XIRR_KEY_KP_HOME, "northwest"},   {XIRR_KEY_KP_UP, "north"},
    {XIRR_KEY_KP_PAGE_UP, "northeast"}, {XIRR_KEY_KP_LEFT, "west"},
    {XIRR_KEY_KP_BEGIN, "scan -zv"},   {XIRR_KEY_CLEAR, "scan -zv"},
    {XIRR_KEY_KP_RIGHT, "east"},       {XIRR_KEY_KP_END, "southwest"},
    {XIRR_KEY_KP_DOWN, "south"},       {XIRR_KEY_KP_PAGE_DOWN, "southeast"},
    {XIRR_KEY_KP_PLUS, "up"},          {XIRR_KEY_KP_MINUS, "down"},
};

// One row per Control key: plain and plain_arg apply without Shift, shifted and shifted_arg with
// it; rows whose two halves are equal make Shift irrelevant for that key.
struct control_entry {
    int key;
    xirr_key_action plain;
    int plain_arg;
    xirr_key_action shifted;
    int shifted_arg;
};

// The Control shortcuts, without and with Shift. Keys not listed here fall
// through to the ordinary keys.
const control_entry control_table[] = {
    {'+', XIRR_ACT_FONT_SIZE, 1, XIRR_ACT_CHANNEL_HEIGHT, 5},
    {'=', XIRR_ACT_FONT_SIZE, 1, XIRR_ACT_CHANNEL_HEIGHT, 5},
    {XIRR_KEY_KP_PLUS, XIRR_ACT_FONT_SIZE, 1, XIRR_ACT_CHANNEL_HEIGHT, 5},
    {'-', XIRR_ACT_FONT_SIZE, -1, XIRR_ACT_CHANNEL_HEIGHT, -5},
    {'_', XIRR_ACT_FONT_SIZE, -1, XIRR_ACT_CHANNEL_HEIGHT, -5},
    {XIRR_KEY_KP_MINUS, XIRR_ACT_FONT_SIZE, -1, XIRR_ACT_CHANNEL_HEIGHT, -5},
    {'1', XIRR_ACT_POPUP, 1, XIRR_ACT_TOGGLE_SETTING, xirr_cfg_automap_display},
    {'2', XIRR_ACT_POPUP, 2, XIRR_ACT_GROUP_DISPLAY, 0},
    {'3', XIRR_ACT_POPUP, 3, XIRR_ACT_TOGGLE_SETTING, xirr_cfg_hpbar_enable},
    {'4', XIRR_ACT_POPUP, 4, XIRR_ACT_TOGGLE_SETTING, xirr_cfg_enemy_hpbar_enable},
    {'5', XIRR_ACT_POPUP, 5, XIRR_ACT_TOGGLE_SETTING, xirr_cfg_exp_display},
    {'6', XIRR_ACT_POPUP, 6, XIRR_ACT_IGNORE, 0},
    {'7', XIRR_ACT_POPUP, 7, XIRR_ACT_TOGGLE_SETTING, xirr_cfg_fkey_button_display},
    {'8', XIRR_ACT_POPUP, 8, XIRR_ACT_TOGGLE_SETTING, xirr_cfg_popup_display},
    {'9', XIRR_ACT_POPUP, 9, XIRR_ACT_TOGGLE_SETTING, xirr_cfg_mw_scrollbar_enable},
    {'0', XIRR_ACT_POPUP, 10, XIRR_ACT_IGNORE, 0},
    {'M', XIRR_ACT_TOGGLE_SETTING, xirr_cfg_automap_display,
     XIRR_ACT_TOGGLE_SETTING, xirr_cfg_automap_display},
    {'P', XIRR_ACT_TOGGLE_SETTING, xirr_cfg_hpbar_enable,
     XIRR_ACT_TOGGLE_SETTING, xirr_cfg_hpbar_enable},
    {'C', XIRR_ACT_COPY_OR_BREAK, 0, XIRR_ACT_COPY_OR_BREAK, 0},
    {'D', XIRR_ACT_ERASE_BREAK, 0, XIRR_ACT_ERASE_BREAK, 0},
    {'K', XIRR_ACT_ERASE, 0, XIRR_ACT_ERASE, 0},
    {'\\', XIRR_ACT_ERASE_ABORT, 0, XIRR_ACT_ERASE_ABORT, 0},
    {'S', XIRR_ACT_LOCK, 0, XIRR_ACT_LOCK, 0},
    {'Z', XIRR_ACT_LOCK, 0, XIRR_ACT_LOCK, 0},
    {'Q', XIRR_ACT_UNLOCK, 0, XIRR_ACT_UNLOCK, 0},
    {'V', XIRR_ACT_PASTE, 0, XIRR_ACT_PASTE, 0},
    {'[', XIRR_ACT_AUTOMAP_SIZE, -1, XIRR_ACT_INPUT_HEIGHT, -12},
    {']', XIRR_ACT_AUTOMAP_SIZE, 1, XIRR_ACT_INPUT_HEIGHT, 12},
};

// word keeps its zero fill from the member initializer, so only make_word and bind_function_key
// put text in it.
xirr_key_binding make(xirr_key_action action, int arg = 0)
{
    xirr_key_binding binding;
    binding.action = action;
    binding.arg = arg;
    return binding;
}

xirr_key_binding make_word(xirr_key_action action, const char *word)
{
    xirr_key_binding binding = make(action);
    // snprintf cuts the word to 11 characters and always terminates it; the longest walking word,
    // "northwest", fits.
    snprintf(binding.word, sizeof binding.word, "%s", word);
    return binding;
}

// Linear search in table order; null for a key that is not in the table, which lets the caller
// fall through to the next rule.
const walking_entry *find_walking(int key)
{
    for (const walking_entry &entry : walking_table)
        if (entry.key == key)
            return &entry;
    return nullptr;
}

// Same first-match search over control_table; each key appears in it once.
const control_entry *find_control(int key)
{
    for (const control_entry &entry : control_table)
        if (entry.key == key)
            return &entry;
    return nullptr;
}

// F1 to F12 while playing: "c" for Control or Meta, else "s" for Shift,
// before "f01".."f12". Alt alone leaves the key to the toolkit.
xirr_key_binding bind_function_key(const xirr_key_event &event, const xirr_key_context &context)
{
    unsigned mods = event.modifiers;
    // Outside play F1 to F12 stay with the text control, whatever the modifiers.
    if (!context.playing)
        return make(XIRR_ACT_PASS);
    const char *prefix = "";
    // Control or Meta wins over Shift, and Shift over Alt, so Ctrl+Shift+F3 gives "cf03" and
    // Alt+Shift+F3 gives "sf03"; only Alt without the other three passes.
    if (mods & (XIRR_MOD_CONTROL | XIRR_MOD_META))
        prefix = "c";
    else if (mods & XIRR_MOD_SHIFT)
        prefix = "s";
    else if (mods & XIRR_MOD_ALT)
        return make(XIRR_ACT_PASS);
    xirr_key_binding binding = make(XIRR_ACT_FUNCTION_KEY);
    // The number is the offset from F1 plus one, in two digits: F5 with Control gives "cf05". At
    // most four characters, well inside word.
    snprintf(binding.word, sizeof binding.word, "%sf%02d", prefix, event.key - XIRR_KEY_F1 + 1);
    return binding;
}

}  // namespace

// Only Control and Shift are read as flags here; Alt or Meta alone do not stop keypad walking.
xirr_key_binding xirr_bind_key(const xirr_key_event &event, const xirr_key_context &context)
{
    const int key = event.key;
    const bool ctrl = event.modifiers & XIRR_MOD_CONTROL;
    const bool shift = event.modifiers & XIRR_MOD_SHIFT;

    if (context.keypad_walking && !ctrl && !shift) {
        if (const walking_entry *walk = find_walking(key)) {
            // A held key walks once, not once per auto-repeat.
            if (context.repeat)
                return make(XIRR_ACT_IGNORE);
            return make_word(XIRR_ACT_WALK, walk->word);
        }
    }

    if (context.whole_line_selected) {
        // These three keys need cmd_pushthrough and ignore modifiers; with walking on, keypad Home
        // without Control or Shift has already matched the walking rule above.
        if ((key == XIRR_KEY_HOME || key == XIRR_KEY_LEFT || key == XIRR_KEY_KP_HOME) &&
            context.cmd_pushthrough)
            return make(XIRR_ACT_CURSOR_HOME);
        if (key == XIRR_KEY_UP && !ctrl && !shift)
            return make(XIRR_ACT_RECALL_SELECTED);
    }

    // The repeat test comes before the table lookup, so it drops the auto-repeat of every Control
    // key, Ctrl+Up and other unlisted keys included, not only the table's shortcuts.
    if (ctrl) {
        // Control shortcuts do not auto-repeat; Ctrl+Backspace may.
        if (context.repeat_with_control && key != XIRR_KEY_BACKSPACE)
            return make(XIRR_ACT_IGNORE);
        // Control keys absent from the table continue below, where for example Ctrl+Up becomes a
        // page back.
        if (const control_entry *entry = find_control(key)) {
            xirr_key_binding binding = shift ? make(entry->shifted, entry->shifted_arg)
                                             : make(entry->plain, entry->plain_arg);
            // Only plain digit rows are POPUP, so this touches Ctrl+1 to Ctrl+0 without Shift;
            // outside play they are consumed and do nothing.
            if (binding.action == XIRR_ACT_POPUP && !context.playing)
                return make(XIRR_ACT_IGNORE);
            return binding;
        }
    }

    if (context.screen_reader) {
        // XIRR_KEY_CONTROL is the Control key pressed on its own; Shift held with it keeps speech
        // going.
        if (key == XIRR_KEY_CONTROL && !shift)
            return make(XIRR_ACT_SCREEN_READER, XIRR_READER_STOP);
        // Equality, not a bit test: Alt together with Shift, Control or Meta does not reach the
        // reader.
        if (event.modifiers == XIRR_MOD_ALT) {
            switch (key) {
            case XIRR_KEY_UP:
                return make(XIRR_ACT_SCREEN_READER, XIRR_READER_PREVIOUS_LINE);
            case XIRR_KEY_DOWN:
                return make(XIRR_ACT_SCREEN_READER, XIRR_READER_NEXT_LINE);
            case XIRR_KEY_LEFT:
                return make(XIRR_ACT_SCREEN_READER, XIRR_READER_CURRENT_LINE);
            case XIRR_KEY_END:
                return make(XIRR_ACT_SCREEN_READER, XIRR_READER_LAST_LINE);
            case XIRR_KEY_RIGHT:
                return make(XIRR_ACT_SCREEN_READER, XIRR_READER_STATUS);
            default:
                break;
            }
        }
    }

    switch (key) {
    case XIRR_KEY_ENTER:
    case XIRR_KEY_KP_ENTER:
        // Ctrl+Enter is left to the control, which breaks the line.
        return make(ctrl ? XIRR_ACT_PASS : XIRR_ACT_SUBMIT);
    case XIRR_KEY_ESCAPE:
        return make(XIRR_ACT_ESCAPE);
    case XIRR_KEY_UP:
        return ctrl ? make(XIRR_ACT_PAGE, -1) : make(XIRR_ACT_HISTORY_UP);
    // Plain Down browses the history; only with Control does it page the display forward.
    case XIRR_KEY_DOWN:
        return ctrl ? make(XIRR_ACT_PAGE, 1) : make(XIRR_ACT_HISTORY_DOWN);
    case XIRR_KEY_PAGE_UP:
        return make(XIRR_ACT_PAGE, -1);
    case XIRR_KEY_PAGE_DOWN:
        return make(XIRR_ACT_PAGE, 1);
    case XIRR_KEY_MODIFIER:
    case XIRR_KEY_CONTROL:
        // Pressing Control or Shift on its way to a shortcut must not end
        // scroll lock.
        return make(XIRR_ACT_PASS);
    default:
        // The F-key range is tested here, after every other rule, so the Control table and
        // screen-reader keys take precedence over it.
        if (key >= XIRR_KEY_F1 && key <= XIRR_KEY_F12)
            return bind_function_key(event, context);
        // TYPE rather than PASS for every other key, so the caller can make a locked display
        // follow when ordinary text is typed.
        return make(XIRR_ACT_TYPE);
    }
}
