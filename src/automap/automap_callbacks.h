#pragma once
// What the automap's windows need of the program around them. Every
// operation is pure, so a window that leaves one out does not compile.

class xirr_automap_callbacks {
public:
    // 1 while playing: the map is drawn and clicks walk only then.
    virtual int logged_in() = 0;
    // Send command (a walking word) as if the player had typed it.
    virtual void walk(const char *command) = 0;
    // The short bump of a move into a wall.
    virtual void bump() = 0;
    // Give the keyboard focus to the command input; 1 when it took it.
    virtual int focus_input() = 0;
    // The player closed the floating map frame.
    virtual void map_frame_closed() = 0;

protected:
    ~xirr_automap_callbacks() = default;
};
