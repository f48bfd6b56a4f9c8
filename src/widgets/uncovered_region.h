#pragma once
// The part of a window's region to paint that its children leave uncovered.
// A child's repaint reaches its parent too, as the toolkit draws from the top
// down, with the child's area as the region to paint: a parent that paints
// only what this leaves skips the work a child paints over at once.

#include <wx/region.h>
#include <wx/window.h>

// region (client coordinates of window) without the areas of its shown
// children for which hides(child) is true.
template <typename Hides>
wxRegion xirr_uncovered_region(const wxWindow &window, wxRegion region, Hides hides)
{
    for (const wxWindow *child : window.GetChildren())
        if (child->IsShown() && !child->IsTopLevel() && hides(*child))
            region.Subtract(child->GetRect());
    return region;
}
