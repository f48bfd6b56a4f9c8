#pragma once
// Builds "map" payloads from a grid, as the server writes them: one
// character per value (value + 64), sections in order, every line ended by
// "\n", then the transition character.

#include "automap/automap_grid.h"

#include <string>

inline std::string automap_payload(char letter, const xirr_automap_grid &g, int transition = 0)
{
    std::string s(1, letter);
    auto put = [&s](int value) { s += static_cast<char>(value + 64); };
    for (int k = 0; k < 12; ++k, s += '\n')
        for (int m = 0; m < 11; ++m)
            put(g.at(2 * m + 1, 2 * k).link);
    for (int k = 0; k < 11; ++k, s += '\n')
        for (int m = 0; m < 12; ++m)
            put(g.at(2 * m, 2 * k + 1).link);
    for (int k = 0; k < 12; ++k, s += '\n')
        for (int m = 0; m < 12; ++m)
            put(g.falling(2 * m, 2 * k));
    for (int k = 0; k < 12; ++k, s += '\n')
        for (int m = 0; m < 12; ++m)
            put(g.rising(2 * m, 2 * k));
    for (int k = 0; k < 11; ++k, s += '\n')
        for (int m = 0; m < 11; ++m) {
            const xirr_automap_cell &room = g.at(2 * m + 1, 2 * k + 1);
            put(room.terrain);
            put(room.flags);
            put(room.key);
            put(room.extra);
        }
    put(transition);
    return s;
}

// A small village: the player's room (terrain 4, a road and the star) with
// a road room east behind a green door, a wall to the north room, water to
// the west and a trail room southeast across a diagonal.
inline xirr_automap_grid automap_village()
{
    xirr_automap_grid g;
    g.clear();
    auto room = [&g](int i, int j, int terrain, int flags, int key) {
        xirr_automap_cell &c = g.at(2 * i + 1, 2 * j + 1);
        c.terrain = terrain;
        c.flags = flags;
        c.key = key;
    };
    room(5, 5, 4, XIRR_ROOM_STAR | XIRR_ROOM_ROAD, 1);
    room(6, 5, 11, XIRR_ROOM_ROAD, 2);
    room(7, 5, 11, XIRR_ROOM_ROAD | XIRR_ROOM_UP, 3);
    room(5, 4, 28, 0, 4);
    room(4, 5, 20, 0, 5);
    room(6, 6, 3, XIRR_ROOM_TRAIL, 6);
    g.at(12, 11).link = XIRR_LINK_GREEN_DOOR;   // east of the player
    g.at(14, 11).link = 1;
    g.at(11, 10).link = XIRR_LINK_WALL;         // north of the player
    g.at(10, 11).link = 1;                      // west
    g.at(12, 12).link = 1;                      // falling diagonal to the southeast
    return g;
}

inline bool operator==(const xirr_automap_cell &a, const xirr_automap_cell &b)
{
    return a.terrain == b.terrain && a.flags == b.flags && a.key == b.key && a.extra == b.extra &&
           a.link == b.link;
}

inline bool same_grid(const xirr_automap_grid &a, const xirr_automap_grid &b)
{
    for (int y = 0; y < XIRR_AUTOMAP_CELLS; ++y)
        for (int x = 0; x < XIRR_AUTOMAP_CELLS; ++x)
            if (!(a.at(x, y) == b.at(x, y)))
                return false;
    return true;
}
