#pragma once
// Effect names come from the server and become paths inside the sound pack
// ("soundpack/" + name + ".ogg", and a custom override). A name is refused
// unless it stays inside the pack: not empty, no leading "/", no ".."
// component, no control character, and short enough for its key.

#include <cstddef>

// Longest key "soundpack/" + name + ".ogg", in characters.
constexpr size_t XIRR_SOUND_KEY_MAX = 999;

// 1 when name may be used as an effect name, else 0.
int xirr_sound_name_acceptable(const char *name);

// The part of name that names its custom override: what follows the first
// "/", or the whole name when it has none.
const char *xirr_sound_custom_base(const char *name);
