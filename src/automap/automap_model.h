#pragma once
// The automap's state apart from its windows: the decoded grid, the size of
// a cell, the slide and transition that animate a new map, the maps waiting
// while one animates, the bump of a failed move, and the exits of the room.
// Every operation tells the window what to redraw through an effect; the
// window draws. No toolkit; user-interface thread only.
//
// A map arriving while the view slides or a transition runs waits in a
// queue of XIRR_AUTOMAP_QUEUE_MAX payloads; when it is full the oldest is
// dropped (each map replaces the whole grid, so only the latest matter).
// The animation step moves the view towards rest, decodes the next waiting
// map once the view is still, and slides faster by one pixel a tick for
// each map taken while more still wait.

#include "automap/automap_decoder.h"
#include "automap/automap_grid.h"

#include <cstddef>

constexpr int XIRR_AUTOMAP_QUEUE_MAX = 8;
// A waiting payload keeps at most this many bytes.
constexpr int XIRR_AUTOMAP_PAYLOAD_MAX = 4079;

// Cell sizes: odd, at least 5; the three sizes of the Maps menu and the
// largest the client draws (a larger one would need pictures of many
// megabytes for nothing a screen can show).
constexpr int XIRR_AUTOMAP_MIN_PITCH = 5;
constexpr int XIRR_AUTOMAP_MAX_PITCH = 51;
constexpr int XIRR_AUTOMAP_BIG = 15;
constexpr int XIRR_AUTOMAP_MEDIUM = 11;
constexpr int XIRR_AUTOMAP_SMALL = 7;

// The valid cell size nearest to pitch: at least 5, at most the maximum,
// and odd (an even value goes up by one).
int xirr_automap_valid_pitch(int pitch);
// The side of the view (18 P + 3) and of the picture's grid (23 P).
inline int xirr_automap_view_side(int pitch) { return 18 * pitch + 3; }
inline int xirr_automap_picture_side(int pitch) { return 23 * pitch; }

// What a window redraws after an operation.
struct xirr_automap_effect {
    int picture = 0;   // the terrain picture (the grid changed)
    int view = 0;      // the view (offset, transition or picture changed)
    int bump = 0;      // play the bump sound
};

class xirr_automap_model {
public:
    xirr_automap_model();

    // --- Server messages ---

    // "map": decoded at once while the view is still, else queued.
    xirr_automap_effect receive_map(const char *payload, size_t length);
    // "walkfail": a direction number 0..7 nudges the still view two thirds
    // of a cell that way and bumps; anything else, or a moving view, does
    // nothing.
    xirr_automap_effect walkfail(const char *payload, size_t length);
    // The exits from "dirs" (ten bits; others are dropped).
    void set_exits(int mask) { exit_mask_ = mask & 0x3FF; }

    // Disconnect: an empty grid at rest, nothing waiting.
    xirr_automap_effect clear();
    // Sets the cell size (made valid); the caller draws the picture again.
    void set_pitch(int pitch);

    // --- The animation ---

    // One 20 ms tick, random4 being 0..3 from the shared generator. Does
    // nothing while not animating.
    xirr_automap_effect step(int random4);

    // --- Reading ---

    const xirr_automap_grid &grid() const { return grid_; }
    int pitch() const { return pitch_; }
    int scroll_x() const { return scroll_x_; }
    int scroll_y() const { return scroll_y_; }
    int transition_counter() const { return transition_counter_; }
    int animating() const { return animating_; }
    int speed_boost() const { return speed_boost_; }
    int exit_mask() const { return exit_mask_; }
    int queued() const { return queue_count_; }
    // Ticks the last finished animation took (for the debug log and tests).
    int last_animation_ticks() const { return last_ticks_; }

private:
    struct waiting_map {
        char text[XIRR_AUTOMAP_PAYLOAD_MAX + 1];
        int length;
    };

    int still() const { return scroll_x_ == 0 && scroll_y_ == 0 && transition_counter_ == 0; }
    xirr_automap_effect decode(const char *payload, size_t length);
    void enqueue(const char *payload, size_t length);
    // Decodes the oldest waiting map; 0 when none waits.
    int take_next(xirr_automap_effect *effect);

    xirr_automap_grid grid_;
    int pitch_ = XIRR_AUTOMAP_MEDIUM;
    int scroll_x_ = 0, scroll_y_ = 0;   // pixels; a positive x shows the picture moved left
    int transition_mode_ = 0;
    int transition_counter_ = 0;
    int animating_ = 0;
    int speed_boost_ = 0;
    int exit_mask_ = 0;
    int ticks_ = 0;        // ticks of the running animation
    int last_ticks_ = 0;
    waiting_map queue_[XIRR_AUTOMAP_QUEUE_MAX];
    int queue_first_ = 0;
    int queue_count_ = 0;
};
