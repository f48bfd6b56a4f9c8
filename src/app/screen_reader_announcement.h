#pragma once
// xirr_screen_reader_announcement: the "leave it to the screen reader"
// backend. A one-pixel label of the main window with the notification
// role takes each batch of lines as its text and announces itself as
// shown; the screen reader speaks a shown notification whichever window
// has the focus, so game text is heard while the player types. The
// screen reader stops its own speech on a key press, so stop() has
// nothing to do.
//
// User-interface thread only.

#include "access/speech_backend.h"

class wxStaticText;
class wxWindow;

class xirr_screen_reader_announcement final : public xirr_speech_backend {
public:
    explicit xirr_screen_reader_announcement(wxWindow *parent);
    ~xirr_screen_reader_announcement() override;

    void say(const std::vector<xirr_spoken_line> &lines) override;
    void stop() override {}

private:
    wxStaticText *label_;
};
