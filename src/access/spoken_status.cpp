/*
 * Builds the status sentence from the gauge values and the status bar state, leaving out what is
 * absent or negative. When nothing is known at all it gives "No status yet".
 */
#include "access/spoken_status.h"

#include "widgets/gauge_values.h"
#include "widgets/status_bar_painter.h"

#include <cstdio>

namespace {

// A negative value means the server has not sent that gauge. After the first gauge the name
// follows ", " with its first letter lowered by setting the ASCII case bit, giving "Health 45 of
// 100, mana 20 of 30".
void add_gauge(std::string *out, const char *name, int value, int maximum)
{
    if (value < 0)
        return;
    *out += out->empty() ? name : std::string(", ") + static_cast<char>(name[0] | 0x20) + (name + 1);
    *out += " " + std::to_string(value) + " of " + std::to_string(maximum);
}

}  // namespace

std::string xirr_spoken_status(const xirr_gauge_values &values, const xirr_status_bar_state &status)
{
    std::string text;
    add_gauge(&text, "Health", values.hp, values.max_hp);
    add_gauge(&text, "Mana", values.mana, values.max_mana);
    add_gauge(&text, "Movement", values.move, values.max_move);
    if (!text.empty())
        text += ". ";
    if (values.enemy_percent >= 0)
        text += "Fighting " + values.enemy_name + ", " + std::to_string(values.enemy_percent) + " percent. ";
    // Tenths of a percent: 125 becomes "Experience 12.5 percent."
    const int tenths = values.experience_values[0];
    if (tenths > 0) {
        char experience[48];
        snprintf(experience, sizeof experience, "Experience %d.%d percent.", tenths / 10, tenths % 10);
        text += experience;
        text += ' ';
    }
    if (!status.time_text.empty())
        text += "Time " + status.time_text + (status.ping.count() > 0 ? ", " : ".");
    if (status.ping.count() > 0)
        text += std::string(status.time_text.empty() ? "Ping " : "ping ") + std::to_string(status.ping.average()) +
                " milliseconds.";
    // Each sentence ends in a space; the last one is trimmed away.
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text.empty() ? "No status yet" : text;
}
