/*
 * Checks server-supplied effect names character by character and component by component, and finds
 * the part after the first slash for custom overrides.
 */
#include "sound/sound_name.h"

#include <cstring>

namespace {

// The 14 characters "soundpack/" and ".ogg" add, without the terminators sizeof counts; names up
// to 985 characters fit.
constexpr size_t key_extra = sizeof("soundpack/") - 1 + sizeof(".ogg") - 1;

}  // namespace

int xirr_sound_name_acceptable(const char *name)
{
    if (!name || !*name || *name == '/')
        return 0;
    const size_t length = strlen(name);
    if (length + key_extra > XIRR_SOUND_KEY_MAX)
        return 0;
    for (size_t i = 0; i < length; ++i) {
        const unsigned char c = name[i];
        if (c < 0x20 || c == 0x7f)
            return 0;
    }
    // Every slash-separated part, the last included, is tested: "a/../b" and "a/.." are refused,
    // "..a" passes.
    for (const char *component = name; component;) {
        const char *slash = strchr(component, '/');
        const size_t size = slash ? size_t(slash - component) : strlen(component);
        if (size == 2 && component[0] == '.' && component[1] == '.')
            return 0;
        component = slash ? slash + 1 : nullptr;
    }
    return 1;
}

// For "x/y/z" this returns "y/z".
const char *xirr_sound_custom_base(const char *name)
{
    const char *slash = strchr(name, '/');
    return slash ? slash + 1 : name;
}
