/*
 * Gathers lines queued for speech and passes them to the backend in batches, at most once every
 * ticks_per_batch ticks, while interrupt and say_now drop the queue.
 */
#include "access/speech_announcer.h"

#include <utility>

xirr_speech_announcer::xirr_speech_announcer(std::unique_ptr<xirr_speech_backend> backend)
    : backend_(std::move(backend))
{
}

void xirr_speech_announcer::tick()
{
    // The counter resets only when a batch is actually spoken, so after an idle spell queued lines
    // are spoken on the very next tick.
    if (++ticks_since_batch_ < ticks_per_batch)
        return;
    std::vector<xirr_spoken_line> lines = lines_.take();
    if (lines.empty())
        return;
    backend_->say(lines);
    ticks_since_batch_ = 0;
}

void xirr_speech_announcer::interrupt()
{
    lines_.clear();
    backend_->stop();
}

void xirr_speech_announcer::say_now(const std::string &text)
{
    interrupt();
    backend_->say({{text, XIRR_SPEECH_IMPORTANT}});
    ticks_since_batch_ = 0;
}
