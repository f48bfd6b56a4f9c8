/*
 * Holds the automap grid and the scroll animation that slides the view into place. A map that
 * arrives while the view is still is decoded at once. Otherwise it waits in a fixed ring queue.
 * step() advances the scroll towards zero each tick, and when the view is still again it decodes
 * the oldest waiting map. A speed boost grows while maps keep waiting, so a backlog drains faster.
 * Each call returns an effect that says what must be redrawn: the picture, the view, and a bump
 * sound.
 */
#include "automap/automap_model.h"

#include "foundation/debug_log.h"

#include <algorithm>
#include <cstring>

int xirr_automap_valid_pitch(int pitch)
{
    // The OR makes the pitch odd; for example, 20 becomes 21.
    pitch = std::clamp(pitch, XIRR_AUTOMAP_MIN_PITCH, XIRR_AUTOMAP_MAX_PITCH);
    return pitch | 1;
}

xirr_automap_model::xirr_automap_model()
{
    grid_.clear();
}

xirr_automap_effect xirr_automap_model::receive_map(const char *payload, size_t length)
{
    if (still())
        return decode(payload, length);
    enqueue(payload, length);
    return {};
}

xirr_automap_effect xirr_automap_model::decode(const char *payload, size_t length)
{
    xirr_automap_decoded d = xirr_automap_decode(payload, length, &grid_);
    transition_mode_ = d.transition_mode;
    // Mode 1 starts the counter at 1 and step() counts it up to 9 and then to 0. Mode 2 starts at
    // 9 and counts down. Any other mode uses no counter.
    transition_counter_ = d.transition_mode == 1 ? 1 : d.transition_mode == 2 ? 9 : 0;

    // The letter names the move; the view starts one room step back and
    // slides into place.
    static const struct {
        char letter;
        int dx, dy;
    } moves[] = {
        {'A', 0, 2}, {'B', -2, 0}, {'C', 0, -2}, {'D', 2, 0},
        {'E', -2, 2}, {'F', -2, -2}, {'G', 2, -2}, {'H', 2, 2},
    };
    scroll_x_ = scroll_y_ = 0;
    for (const auto &move : moves) {
        if (move.letter == d.letter) {
            // For example, letter 'A' with pitch 21 starts the view 42 pixels down (scroll_y_ =
            // 42), and step() eases it back to 0. A letter not in the table gives no slide.
            scroll_x_ = move.dx * pitch_;
            scroll_y_ = move.dy * pitch_;
        }
    }
    // An animation already running keeps its tick count; only a newly started one resets it.
    if (!still() && !animating_) {
        animating_ = 1;
        ticks_ = 0;
    }
    xirr_automap_effect effect;
    effect.picture = effect.view = 1;
    return effect;
}

void xirr_automap_model::enqueue(const char *payload, size_t length)
{
    if (!payload)
        length = 0;
    if (length > static_cast<size_t>(XIRR_AUTOMAP_PAYLOAD_MAX)) {
        if (xirr_debug_level > 1)
            xirr_debug_printf("queue_socket_data() - automap too big, got len %d.\n",
                              length > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(length));
        length = XIRR_AUTOMAP_PAYLOAD_MAX;
    }
    // When the queue is full, the oldest map is discarded by advancing the head, which frees the
    // slot the new map then takes.
    if (queue_count_ == XIRR_AUTOMAP_QUEUE_MAX) {
        if (xirr_debug_level > 1)
            xirr_debug_printf("Warning in xirr_automap_renderer::queue_socket_data() - %d maps waiting, "
                              "the oldest dropped.\n",
                              queue_count_);
        queue_first_ = (queue_first_ + 1) % XIRR_AUTOMAP_QUEUE_MAX;
        --queue_count_;
    }
    // The tail slot follows the head by count, modulo the capacity. For example, head 3 and count
    // 2 with capacity 4 give slot 1.
    waiting_map &slot = queue_[(queue_first_ + queue_count_) % XIRR_AUTOMAP_QUEUE_MAX];
    if (length)
        memcpy(slot.text, payload, length);
    slot.text[length] = '\0';
    slot.length = static_cast<int>(length);
    ++queue_count_;
}

int xirr_automap_model::take_next(xirr_automap_effect *effect)
{
    if (queue_count_ == 0)
        return 0;
    const waiting_map &slot = queue_[queue_first_];
    queue_first_ = (queue_first_ + 1) % XIRR_AUTOMAP_QUEUE_MAX;
    --queue_count_;
    xirr_automap_effect decoded = decode(slot.text, slot.length);
    effect->picture |= decoded.picture;
    effect->view |= decoded.view;
    return 1;
}

xirr_automap_effect xirr_automap_model::walkfail(const char *payload, size_t length)
{
    xirr_automap_effect effect;
    if (!still())
        return effect;
    // The whole payload must be one direction number, blanks around it allowed.
    size_t i = 0;
    while (i < length && payload[i] == ' ')
        ++i;
    if (i >= length || payload[i] < '0' || payload[i] > '7')
        return effect;
    const int direction = payload[i++] - '0';
    while (i < length && payload[i] == ' ')
        ++i;
    if (i != length)
        return effect;

    static const int nudge[8][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0},
                                    {1, -1}, {1, 1}, {-1, 1}, {-1, -1}};
    // A wall bump offsets the view by two thirds of a pitch in the direction's nudge. For example,
    // pitch 21 and direction 1 give scroll_x_ = 14, which step() then eases back.
    const int d = 2 * pitch_ / 3;
    scroll_x_ = nudge[direction][0] * d;
    scroll_y_ = nudge[direction][1] * d;
    animating_ = 1;
    ticks_ = 0;
    effect.view = effect.bump = 1;
    return effect;
}

xirr_automap_effect xirr_automap_model::clear()
{
    scroll_x_ = scroll_y_ = 0;
    transition_mode_ = transition_counter_ = 0;
    animating_ = 0;
    speed_boost_ = 0;
    queue_first_ = queue_count_ = 0;
    grid_.clear();
    xirr_automap_effect effect;
    effect.picture = effect.view = 1;
    return effect;
}

void xirr_automap_model::set_pitch(int pitch)
{
    pitch_ = xirr_automap_valid_pitch(pitch);
}

static int towards_zero(int value, int speed)
{
    if (value > 0)
        return value > speed ? value - speed : 0;
    return -value > speed ? value + speed : 0;
}

xirr_automap_effect xirr_automap_model::step(int random4)
{
    xirr_automap_effect effect;
    if (!animating_)
        return effect;
    ++ticks_;
    // Each tick moves by roughly a quarter of the pitch plus the boost, never less than 1. For
    // example, pitch 21, random4 2 and boost 0 give speed 5.
    const int speed = std::max(1, (pitch_ + random4) / 4 + speed_boost_);
    scroll_x_ = towards_zero(scroll_x_, speed);
    scroll_y_ = towards_zero(scroll_y_, speed);
    // Mode 1 counts up and wraps from 9 to 0. Other modes count down. The counter changes only
    // while the animation runs.
    if (transition_counter_ && transition_mode_ == 1)
        transition_counter_ = transition_counter_ >= 9 ? 0 : transition_counter_ + 1;
    else if (transition_counter_)
        --transition_counter_;
    effect.view = 1;
    if (!still())
        return effect;

    last_ticks_ = ticks_;
    if (xirr_debug_level > 2)
        xirr_debug_printf("xirr_automap_renderer::animate() - still after %d ticks, %d maps waiting.\n",
                          ticks_, queue_count_);
    ticks_ = 0;
    // A still view takes the next waiting map. The boost rises while maps remain, and otherwise
    // falls, but not below 1 in this branch. The animation keeps running only if the new map
    // starts a slide or more maps wait. With nothing queued, the boost drops towards 0 and
    // animation stops.
    if (take_next(&effect)) {
        if (queue_count_ > 0)
            ++speed_boost_;
        else if (speed_boost_ > 1)
            --speed_boost_;
        if (still())
            animating_ = queue_count_ > 0;
    } else {
        if (speed_boost_ > 0)
            --speed_boost_;
        animating_ = 0;
    }
    return effect;
}
