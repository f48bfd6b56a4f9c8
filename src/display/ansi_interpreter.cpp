#include "display/ansi_interpreter.h"

#include "display/colour_schemes.h"
#include "display/text_spans.h"
#include "foundation/debug_log.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

// What the text state does with each byte value. Kept as they are:
// 0x1C..0x7E and TAB (the printable ones are copied by the run).
enum byte_class : unsigned char { DROP, KEEP, HIGH, LINE_FEED, ESCAPE };

struct byte_class_table {
    byte_class entries[256];
};

constexpr byte_class_table make_byte_classes()
{
    byte_class_table table = {};
    for (int c = 0; c < 256; c++) {
        if ((c >= 0x1c && c <= 0x7e) || c == '\t')
            table.entries[c] = KEEP;
        else if (c >= 0x80)
            table.entries[c] = HIGH;
        else
            table.entries[c] = DROP;
    }
    table.entries[0x0a] = LINE_FEED;
    table.entries[0x1b] = ESCAPE;
    return table;
}

constexpr byte_class_table byte_classes = make_byte_classes();

uint32_t background_for(int attribute)
{
    return attribute == XIRR_ATTRIBUTE_REVERSE ? XIRR_ANSI_REVERSE_BACKGROUND : XIRR_ANSI_BACKGROUND;
}

}  // namespace

xirr_ansi_interpreter::xirr_ansi_interpreter(xirr_textctrl_store *store) : store_(store)
{
    reset_colors();
}

void xirr_ansi_interpreter::display_socket_data(const char *bytes, size_t length)
{
    if (length == 0)
        return;
    if (!bytes) {
        xirr_debug_log("Error in xirr_ansi_display::display_socket_data(), null data.", XIRR_LOG_BAD_ARGUMENT);
        return;
    }
    text_arrived_ = 1;
    // One lock for the block's appends and colour changes instead of one each.
    const xirr_textctrl_store::change_batch batch(*store_);
    const unsigned char *at = reinterpret_cast<const unsigned char *>(bytes);
    const unsigned char *end = at + length;
    while (at < end) {
        switch (state_) {
        case STATE_TEXT: at = state_text(at, end); break;
        case STATE_ESCAPE: state_ = state_escape(*at++); break;
        case STATE_CSI: state_ = state_csi(*at++); break;
        }
    }
    action_flush_text();
}

// Consumes text bytes up to and including the next ESC (which switches the
// state) or to end; returns where it stopped.
const unsigned char *xirr_ansi_interpreter::state_text(const unsigned char *at, const unsigned char *end)
{
    while (at < end) {
        // Most text is printable: find the run up to the next other byte or
        // the piece's end and copy it at once. The byte after a run is
        // mostly not printable, so it is tested before a scan is started.
        if (xirr_is_printable(*at)) {
            const size_t room = std::min<size_t>(end - at, sizeof text_ - text_length_);
            const unsigned char *run = at + xirr_printable_span(reinterpret_cast<const char *>(at), room);
            memcpy(text_ + text_length_, at, run - at);
            text_length_ += run - at;
            at = run;
            if (text_length_ == sizeof text_)
                action_flush_text();
            continue;
        }
        const unsigned char c = *at++;
        switch (byte_classes.entries[c]) {
        case KEEP:
            text_[text_length_++] = static_cast<char>(c);
            text_printable_ = false;   // a TAB or a control character the store converts
            break;
        case HIGH: text_[text_length_++] = '.'; break;
        case LINE_FEED:
            text_[text_length_++] = '\n';
            action_flush_text();
            continue;
        case ESCAPE:
            action_flush_text();
            parameter_ = 0;
            state_ = STATE_ESCAPE;
            return at;
        case DROP: continue;
        }
        if (text_length_ == sizeof text_)
            action_flush_text();
    }
    return at;
}

xirr_ansi_interpreter::state xirr_ansi_interpreter::state_escape(unsigned char c)
{
    if (c == '[')
        return STATE_CSI;
    if (c == 'c')
        action_clear_screen();
    else if (xirr_debug_level > 1)
        xirr_debug_printf("process_ansi_code(1) - got unhandled code %d.\n", c);
    return STATE_TEXT;
}

xirr_ansi_interpreter::state xirr_ansi_interpreter::state_csi(unsigned char c)
{
    if (c >= '0' && c <= '9') {
        // Eight digits fill the int; a longer number matches no code, so it
        // sticks at INT_MAX instead of wrapping round to a valid one.
        parameter_ = parameter_ > (INT_MAX - 9) / 16 ? INT_MAX : parameter_ * 16 + (c - '0');
        return STATE_CSI;
    }
    if (c == 'm')
        process_ansi_code(parameter_);
    else if (xirr_debug_level > 1)
        xirr_debug_printf("process_ansi_code(2) - ignoring unhandled code %d.\n", c);
    return STATE_TEXT;
}

void xirr_ansi_interpreter::action_flush_text()
{
    if (text_length_ == 0)
        return;
    show_text(text_, text_length_, text_printable_);
    text_length_ = 0;
    text_printable_ = true;
}

// Scrolls the visible text out of view with line ends; the scrollback
// keeps it.
void xirr_ansi_interpreter::action_clear_screen()
{
    reset_colors();
    const int lines = 2 * store_->visible_line_count() + 1;
    for (int i = 0; i < lines; i++)
        show_text("\n", 1);
}

void xirr_ansi_interpreter::display_text(const char *text)
{
    if (text)
        show_text(text, strlen(text));
}

void xirr_ansi_interpreter::show_text(const char *text, size_t length, bool printable)
{
    if (updates_suspended_)
        held_.add(text, length);
    else if (printable)
        store_->append_printable(text, length);
    else
        store_->append(text, length);
}

void xirr_ansi_interpreter::process_ansi_code(int value)
{
    switch (value) {
    case 0x00:
        attribute_ = XIRR_ATTRIBUTE_PLAIN;
        colour_code_ = 0;
        break;
    case 0x01: attribute_ = XIRR_ATTRIBUTE_BRIGHT; break;
    case 0x02: attribute_ = XIRR_ATTRIBUTE_DIM; break;
    case 0x05: attribute_ = XIRR_ATTRIBUTE_BLINK; break;
    case 0x07: attribute_ = XIRR_ATTRIBUTE_REVERSE; break;
    case 0x22: attribute_ = XIRR_ATTRIBUTE_PLAIN; break;
    default:
        if (value >= 0x31 && value <= 0x37)
            colour_code_ = value;
        else if (xirr_debug_level > 1)
            xirr_debug_printf("error in xirr_ansi_display::process_ansi_code() - bad value '%d'.\n", value);
        break;
    }
    process_ansi_color();
}

void xirr_ansi_interpreter::set_ansi_codes(int a, int b)
{
    process_ansi_code(a);
    process_ansi_code(b);
}

void xirr_ansi_interpreter::reset_colors()
{
    // Through yellow, so that white is applied even when it was the last.
    attribute_ = XIRR_ATTRIBUTE_PLAIN;
    colour_code_ = 0x33;
    process_ansi_color();
    colour_code_ = 0x37;
    process_ansi_color();
}

void xirr_ansi_interpreter::process_ansi_color()
{
    if (attribute_ == last_attribute_ && colour_code_ == last_colour_code_)
        return;
    const xirr_scheme_intensity column = attribute_ == XIRR_ATTRIBUTE_BRIGHT ? XIRR_INTENSITY_BRIGHT
                                         : attribute_ == XIRR_ATTRIBUTE_DIM  ? XIRR_INTENSITY_DIM
                                                                             : XIRR_INTENSITY_NORMAL;
    apply_colour(xirr_current_colour_scheme->rgb[xirr_scheme_row_of_code(colour_code_)][column]);
}

void xirr_ansi_interpreter::apply_colour(uint32_t rgb)
{
    xirr_render_attributes current;
    current.attribute = attribute_;
    current.colour_code = colour_code_;
    current.rgb = rgb;
    held_.set_current(current);
    if (!updates_suspended_)
        push_colours_to_store(current);
    last_attribute_ = attribute_;
    last_colour_code_ = colour_code_;
}

void xirr_ansi_interpreter::push_colours_to_store(const xirr_render_attributes &attributes)
{
    store_->set_colors(attributes.rgb, background_for(attributes.attribute));
    store_->set_attributes(attributes.attribute, attributes.colour_code);
}

void xirr_ansi_interpreter::reapply_colour()
{
    last_attribute_ = -1;
    process_ansi_color();
}

void xirr_ansi_interpreter::clear()
{
    held_.clear();
    if (updates_suspended_)
        cleared_while_suspended_ = 1;
    else
        store_->clear();
    reset_colors();
}

int xirr_ansi_interpreter::resume_updates()
{
    if (!updates_suspended_) {
        if (xirr_debug_level > 1)
            xirr_debug_printf("Error in xirr_ansi_display::resume_updates(), updates were not suspended?\n");
        return 0;
    }
    updates_suspended_ = 0;
    rerender();
    return 1;
}

void xirr_ansi_interpreter::rerender()
{
    if (cleared_while_suspended_) {
        store_->clear();
        cleared_while_suspended_ = 0;
    }
    const xirr_render_attributes current = held_.current();
    for (const xirr_render_list *run = held_runs().first(); run; run = run->next) {
        xirr_render_attributes recorded;
        recorded.rgb = static_cast<uint32_t>(run->red) << 16 | static_cast<uint32_t>(run->green) << 8 | run->blue;
        recorded.attribute = run->attribute;
        recorded.colour_code = run->colour_code;
        push_colours_to_store(recorded);
        store_->append(run->text(), run->length);
    }
    held_.clear();
    held_.set_current(current);
    // Text that follows is stamped with the current colour, not the last
    // recorded one.
    push_colours_to_store(current);
    store_->set_display_line(store_->current_line());
}

void xirr_ansi_interpreter::set_wrap(int on)
{
    store_->set_wrap(on);
    rerender();
}

const xirr_render_runs &xirr_ansi_interpreter::held_runs()
{
    if (!held_.pending_empty())
        held_.flush();
    return held_;
}
