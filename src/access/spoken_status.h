#pragma once
// The gauges and the status bar in a few sentences, for the screen-reader
// mode's status key: "Health 45 of 100, mana 20 of 30, movement 80 of 80.
// Fighting a goblin, 30 percent. Experience 12.5 percent. Time 7:12 am,
// ping 40 milliseconds." Values the server has not sent yet are left out.

#include <string>

class xirr_gauge_values;
struct xirr_status_bar_state;

std::string xirr_spoken_status(const xirr_gauge_values &values, const xirr_status_bar_state &status);
