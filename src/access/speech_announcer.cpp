#include "access/speech_announcer.h"

#include <utility>

xirr_speech_announcer::xirr_speech_announcer(std::unique_ptr<xirr_speech_backend> backend)
    : backend_(std::move(backend))
{
}

void xirr_speech_announcer::tick()
{
    std::vector<xirr_spoken_line> lines = lines_.take();
    if (!lines.empty())
        backend_->say(lines);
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
}
