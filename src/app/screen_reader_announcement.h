#pragma once
// xirr_screen_reader_announcement: the "leave it to the screen reader"
// backend. One-pixel labels of the main window with the notification role
// take each batch of lines as their name and announce themselves as shown;
// the screen reader speaks a shown notification whichever window has the
// focus, so game text is heard while the player types. The screen reader
// reads the name when it gets to the event, so the labels take turns: a
// batch's text stays in place while the next few batches are announced.
// The screen reader stops its own speech on a key press, so stop() has
// nothing to do.
//
// User-interface thread only.

#include "access/speech_backend.h"

#include <array>

class wxStaticText;
class wxWindow;

class xirr_screen_reader_announcement final : public xirr_speech_backend {
public:
    explicit xirr_screen_reader_announcement(wxWindow *parent);
    ~xirr_screen_reader_announcement() override;

    void say(const std::vector<xirr_spoken_line> &lines) override;
    void stop() override {}

private:
    std::array<wxStaticText *, 4> labels_{};
    size_t next_ = 0;
};
