#include "sound/sound_system.h"

xirr_sound_system::xirr_sound_system(const char *directory)
    : soundpack_(mixer_, directory), output_(mixer_)
{
}

xirr_sound_system::~xirr_sound_system()
{
    mixer_.set_enabled(0);
    output_.release_audio();
}
