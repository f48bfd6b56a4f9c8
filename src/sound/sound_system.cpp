/*
 * Owns the mixer, sound pack and audio output; every play call hands the mixer a new source,
 * either a fixed click or bump or a pack effect chosen by name.
 */
#include "sound/sound_system.h"

#include "sound/sound_source.h"

#include <memory>

xirr_sound_system::xirr_sound_system(const char *directory)
    : soundpack_(mixer_, directory), output_(mixer_)
{
}

xirr_sound_system::~xirr_sound_system()
{
    mixer_.set_enabled(0);
    output_.release_audio();
}

void xirr_sound_system::play_click()
{
    mixer_.add_sound_source(std::make_unique<xirr_click_sound>());
}

void xirr_sound_system::play_bump()
{
    mixer_.add_sound_source(std::make_unique<xirr_bump_sound>());
}
