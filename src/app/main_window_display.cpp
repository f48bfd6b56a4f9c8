// The main window's main display: client messages and server text.
#include "app/main_window.h"

#include "display/ansi_display_window.h"
#include "display/channel_window.h"
#include "display/textctrl_window.h"

#include <cstring>

void xirr_mw::begin_client_message()
{
    // The decoder keeps its state: a tagged message split across reads must
    // survive a client message shown between them. Only connect and
    // disconnect return it to text.
    main_display_->follow();
    main_display_->reset_colors();
    main_display_->display_text("\n");
    speak_client_text("\n", 1);
}

void xirr_mw::display_text(const char *bytes, size_t length)
{
    main_display_->display_socket_data(bytes, length);
    speak_client_text(bytes, length);
}

void xirr_mw::display_text(const char *text)
{
    main_display_->display_text(text);
    speak_client_text(text, strlen(text));
}

void xirr_mw::set_ansi_codes(int attribute, int colour)
{
    main_display_->set_ansi_codes(attribute, colour);
}

void xirr_mw::repaint_main_display()
{
    main_display_->refresh();
}

void xirr_mw::clear_main_display()
{
    main_display_->clear();
}

int xirr_mw::display_operation(xirr_display_target target, xirr_display_op op, int amount)
{
    // The channel window's display counts only while the window is shown.
    xirr_ansi_display *shown = main_display_;
    if (target != XIRR_MAIN_DISPLAY) {
        shown = channels_->shown_display();
        if (!shown->IsShown())
            return 0;
    }
    xirr_ansi_display &display = *shown;
    switch (op) {
    case XIRR_DISPLAY_IS_LOCKED:
        return !display.following();
    case XIRR_DISPLAY_FOLLOW_IF_LOCKED:
        display.follow_if_locked();
        break;
    case XIRR_DISPLAY_LOCK_IF_FOLLOWING:
        display.lock_if_following();
        break;
    case XIRR_DISPLAY_SCROLL_LINES:
        display.scroll_by(amount);
        break;
    case XIRR_DISPLAY_SCROLL_PAGES:
        for (int i = 0; i < amount; i++)
            display.page_down();
        for (int i = 0; i > amount; i--)
            display.page_up();
        break;
    case XIRR_DISPLAY_HAS_SELECTION:
        return display.text_control().view().has_selection();
    case XIRR_DISPLAY_CLEAR_SELECTION:
        display.text_control().view().clear_selection();
        break;
    }
    return 0;
}
