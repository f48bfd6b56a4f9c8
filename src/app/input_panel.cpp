#include "app/input_panel.h"

#include "gfx/xirr_bitmap.h"

#include <algorithm>

xirr_input_panel::xirr_input_panel(wxWindow *parent)
    : xirr_embedded_window(parent, wxID_ANY, "main input window")
{
    // When the frame itself is focused (a click on its background, a pane
    // that held the keyboard going away), the toolkit gives the keyboard to
    // its first child that takes it: this panel, where typing goes nowhere.
    // It passes the keyboard on to the input line, after the focus change.
    Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent &) {
        CallAfter([this] {
            if (content_ && HasFocus())
                content_->SetFocus();
        });
    });
}

void xirr_input_panel::set_content(wxWindow *content)
{
    content_ = content;
    relayout();
}

void xirr_input_panel::compute_layout(int)
{
    if (!content_)
        return;
    const wxSize size = GetClientSize();
    content_->SetSize(inset, inset, std::max(1, size.x - 2 * inset), std::max(1, size.y - 2 * inset));
}

void xirr_input_panel::render(xirr_bitmap &bitmap)
{
    bitmap.Clear({0, 0, 0});
    if (flash_counter() > 0)
        draw_border(XIRR_BORDER_TOP | XIRR_BORDER_RIGHT | XIRR_BORDER_BOTTOM | XIRR_BORDER_LEFT);
}

int xirr_input_panel::animation_callback(int elapsed_ms)
{
    return flash_step(elapsed_ms);
}
