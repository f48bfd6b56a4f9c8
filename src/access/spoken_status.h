#pragma once
// The gauges as one sentence, for the screen-reader mode's status key:
// "Health 45 of 100, mana 20 of 30, movement 80 of 80. Fighting a goblin,
// 30 percent. Experience 12.5 percent." Values the server has not sent yet
// are left out.

#include <string>

class xirr_gauge_values;

std::string xirr_spoken_status(const xirr_gauge_values &values);
