/*
 * Resets every cell, rooms and links alike, to zero values.
 */
#include "automap/automap_grid.h"

void xirr_automap_grid::clear()
{
    for (auto &row : cells)
        for (auto &cell : row)
            cell = xirr_automap_cell();
}
