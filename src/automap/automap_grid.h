#pragma once
// The automap's grid: the 11 x 11 rooms around the player and what lies
// between them, as 23 x 23 cells addressed (x, y), x from the left and y
// from the top. The kind of a cell follows from the parity of x and y:
//
//   odd x, odd y    room (i, j) = ((x - 1) / 2, (y - 1) / 2); the player's
//                   room is (5, 5), cell (11, 11)
//   odd x, even y   boundary between the room above and the room below
//   even x, odd y   boundary between the room on the left and on the right
//   even x, even y  corner where four rooms meet; link holds the falling
//                   diagonal (top left to bottom right) in bits 0..5 and
//                   the rising one (top right to bottom left) in bits 16..21
//
// Rooms use terrain, flags, key and extra; the other cells use link.

#include <cstdint>

constexpr int XIRR_AUTOMAP_CELLS = 23;   // cells per side: 11 rooms and what lies around them
constexpr int XIRR_AUTOMAP_CENTRE = 11;  // the player's room cell on both axes

// Room flags.
enum : int {
    XIRR_ROOM_STAR = 1,   // the star mark
    XIRR_ROOM_ROAD = 2,
    XIRR_ROOM_TRAIL = 4,
    XIRR_ROOM_UP = 8,     // the upward mark
    XIRR_ROOM_DOWN = 16,  // the downward mark
};

// Link values the drawing knows; any other non-zero value joins two rooms
// without a bar.
enum : int {
    XIRR_LINK_GREEN_DOOR = 2,
    XIRR_LINK_RED_DOOR = 3,
    XIRR_LINK_WALL = 4,
};

struct xirr_automap_cell {
    int32_t terrain = 0;   // palette index 1..34; others draw grey
    int32_t flags = 0;     // XIRR_ROOM_* bits
    int32_t key = 0;       // 0: no room here; else also the seed of its jitter
    int32_t extra = 0;     // kept, not drawn
    int32_t link = 0;      // boundaries and corners
};

struct xirr_automap_grid {
    xirr_automap_cell cells[XIRR_AUTOMAP_CELLS][XIRR_AUTOMAP_CELLS];   // [y][x]

    // Every value 0.
    void clear();
    // The cell (x, y); the caller keeps both in 0..22.
    xirr_automap_cell &at(int x, int y) { return cells[y][x]; }
    const xirr_automap_cell &at(int x, int y) const { return cells[y][x]; }
    // The diagonal values of corner (x, y).
    int falling(int x, int y) const { return at(x, y).link & 63; }
    int rising(int x, int y) const { return (at(x, y).link >> 16) & 63; }
};
