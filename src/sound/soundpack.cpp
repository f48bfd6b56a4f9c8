/*
 * Maps effect names to decoded Ogg Vorbis entries and starts mixer playouts of them.
 * parse_audio_tag cuts the effect name from a payload, get_sound_data finds or creates its table
 * entry and loads it on first need, trying the user's custom file before the normal one, and
 * load_from_file decodes, checks and softens the samples into the entry. The entry's state carries
 * what earlier calls learned: loaded and loaded_custom return at once, failed returns null at
 * once, and not_loaded makes the files be searched again.
 */
#include "sound/soundpack.h"

#include "foundation/bounded_text.h"
#include "foundation/debug_log.h"
#include "sound/mixer.h"
#include "sound/ogg_decoder.h"
#include "sound/sound_name.h"

#include <cstdio>
#include <cstring>

namespace {

// Multiplies the first and the last c values by k / c (k from 0 at the very
// ends), truncating towards zero, so a sound starts and stops without a
// click. Only when the sound holds at least c frames.
void soften_ends(unsigned char *data, long size, long rate, int channels)
{
    // c counts interleaved 16-bit values in 5 ms: at 44100 Hz stereo, 5 * 44100 * 2 / 1000 = 441
    // values, about 220 frames; mono gives 220.
    const long c = 5 * rate * channels / 1000;
    // size is in bytes and each value takes two, so a 1000-byte buffer holds 500 values.
    const long values = size / 2;
    if (c <= 0 || values / channels < c)
        return;
    // memcpy reads and writes each sample without assuming the byte buffer is aligned for int16_t;
    // the product is taken in 32 bits, where 32767 * 440 fits.
    auto scale = [&](long index, long k) {
        int16_t v;
        memcpy(&v, data + 2 * index, 2);
        v = static_cast<int16_t>(int32_t(v) * k / c);
        memcpy(data + 2 * index, &v, 2);
    };
    // Value k from either end is scaled by k / c: with c = 441 the outermost value becomes 0 and
    // the 221st from each end is scaled by 220 / 441, a little under half.
    for (long k = 0; k < c; ++k) {
        scale(k, k);
        scale(values - 1 - k, k);
    }
}

}  // namespace

// A null directory becomes the current directory ".".
xirr_soundpack::xirr_soundpack(xirr_mixer &mixer, const char *directory)
    : mixer_(mixer), directory_(directory ? directory : ".")
{
}

xirr_soundpack::~xirr_soundpack()
{
    // Runs before table_ is destroyed, because members go only after the destructor body, so no
    // mixer source is left referring to a freed entry.
    mixer_.destroy_all_sources();
}

void xirr_soundpack::parse_audio_tag(const char *payload, size_t length)
{
    if (!payload)
        payload = "";
    // end stops at length, at a NUL, blank, tab or newline, or one short of xirr_bounded_text's
    // capacity; the payload "door open" gives the name "door".
    size_t end = 0;
    while (end < length && end < xirr_bounded_text::capacity - 1 && payload[end] &&
           !strchr(" \t\n", payload[end]))
        ++end;
    const std::string name(payload, end);
    // Refused names return before any table entry is made, so they never use up one of
    // max_entries.
    if (!xirr_sound_name_acceptable(name.c_str())) {
        if (xirr_debug_level > 1)
            xirr_debug_printf("Warning in xirr_soundpack::parse_audio_tag() - refused sound name '%.*s'.\n",
                              int(end), payload);
        return;
    }
    xirr_sound_entry *entry = get_sound_data(name.c_str());
    if (!entry) {
        if (xirr_debug_level > 0)
            xirr_debug_printf("xirr_soundpack::parse_audio_tag - no sound available for '%.*s'\n", int(length),
                              payload);
        return;
    }
    // Finished sources are reaped first, so playouts that have already ended are not counted
    // against the limit of three.
    mixer_.reap_finished_sources();
    if (entry->usage() >= max_playouts) {
        if (xirr_debug_level > 2)
            xirr_debug_printf("xirr_soundpack::parse_audio_tag() - too many simultaneous playouts of '%s'\n",
                              name.c_str());
        return;
    }
    // The source type follows the entry's channel count; any other count is only logged and plays
    // nothing.
    if (entry->channels == 1) {
        mixer_.add_sound_source(std::make_unique<xirr_mono_pcm_source>(*entry));
    } else if (entry->channels == 2) {
        mixer_.add_sound_source(std::make_unique<xirr_stereo_pcm_source>(*entry));
    } else if (xirr_debug_level > 0) {
        xirr_debug_printf("xirr_soundpack::parse_audio_tag() - data for '%s' has %d channel format?\n",
                          name.c_str(), entry->channels);
    }
}

xirr_sound_entry *xirr_soundpack::get_sound_data(const char *name)
{
    if (!xirr_sound_name_acceptable(name))
        return nullptr;
    // The key is the path relative to the per-user directory, "soundpack/NAME.ogg", so the custom
    // override and the normal file share one entry.
    xirr_bounded_text key;
    key.append("soundpack/");
    key.append(name);
    key.append(".ogg");
    xirr_sound_entry *entry = table_.find_or_create(key.c_str());
    if (!entry) {
        if (xirr_debug_level > 1)
            xirr_debug_printf("Warning in xirr_soundpack::get_sound_data() - sound table full, '%s' not added.\n",
                              name);
        return nullptr;
    }
    // A cached result answers at once; failed is permanent, while not_loaded falls through and the
    // disk is searched again.
    if (entry->state == xirr_sound_entry::loaded || entry->state == xirr_sound_entry::loaded_custom)
        return entry;
    if (entry->state == xirr_sound_entry::failed)
        return nullptr;

    xirr_bounded_text path;
    path.append(directory_.c_str());
    path.append("/soundpack/custom/");
    path.append(xirr_sound_custom_base(name));
    path.append(".ogg");
    // A custom path that filled the bounded text is not opened; a missing custom file leaves the
    // entry as it was, and the normal file is tried.
    if (path.full() || !load_from_file(*entry, path.c_str())) {
        if (xirr_debug_level > 2)
            xirr_debug_printf("xirr_soundpack::get_sound_data() - unable to open custom soundpack file '%s'.  "
                              "Falling back to normal locations.\n", key.c_str());
    } else if (entry->state == xirr_sound_entry::loaded) {
        // loaded_custom lets later calls return the entry without touching the disk, just as
        // loaded does.
        entry->state = xirr_sound_entry::loaded_custom;
        if (xirr_debug_level > 2)
            xirr_debug_printf("xirr_soundpack::get_sound_data() - got custom sound '%s'.\n", name);
        return entry;
    } else {
        // A custom file that exists but was refused set failed; resetting the state gives the
        // normal file below its chance.
        entry->state = xirr_sound_entry::not_loaded;
    }

    path.clear();
    path.append(directory_.c_str());
    path.append("/");
    path.append(key.c_str());
    // A missing normal file returns null with the state still not_loaded, so the next request
    // tries both files again.
    if (path.full() || !load_from_file(*entry, path.c_str())) {
        if (xirr_debug_level > 2)
            xirr_debug_printf("xirr_soundpack::get_sound_data() - file '%s' not found.\n", key.c_str());
        return nullptr;
    }
    // Otherwise load_from_file returned 1 with state failed, which stays, so this effect is not
    // decoded again.
    if (entry->state == xirr_sound_entry::loaded) {
        if (xirr_debug_level > 2)
            xirr_debug_printf("xirr_soundpack::get_sound_data() - loaded sound '%s'.\n", name);
        return entry;
    }
    if (xirr_debug_level > 2)
        xirr_debug_printf("xirr_soundpack::get_sound_data() - file '%s' failed decode.\n", key.c_str());
    return nullptr;
}

int xirr_soundpack::load_from_file(xirr_sound_entry &entry, const char *path)
{
    // Opening first separates a missing file (0, entry untouched, retried later) from one the
    // decoder rejects (1, state failed).
    FILE *f = fopen(path, "rb");
    if (!f)
        return 0;
    fclose(f);

    xirr_decoded_sound sound;
    const char *problem = nullptr;
    // Only the three listed results are handled; any other falls through with problem still null
    // and goes on to the rate and channel checks.
    switch (xirr_ogg_decode_from_file_to_memory(path, decode_limit, &sound)) {
    case XIRR_OGG_CANNOT_OPEN:
        if (xirr_debug_level > 1)
            xirr_debug_printf("Error in xirr_soundpack::load_from_file() - cannot open '%s'.\n", path);
        // A decoder that cannot open the file is treated like a missing file, leaving the entry as
        // it was.
        return 0;
    case XIRR_OGG_BAD_FORMAT:
        problem = "Error in xirr_soundpack::load_from_file() - bad file format for '%s'.\n";
        break;
    case XIRR_OGG_TOO_LARGE:
        problem = "Error in xirr_soundpack::load_from_file() - file '%s' exceeds available decode space.\n";
        break;
    }
    if (problem) {
        if (xirr_debug_level > 1)
            xirr_debug_printf(problem, path);
        entry.state = xirr_sound_entry::failed;
        return 1;
    }
    // Only 44100 Hz is kept and nothing is resampled, so a 22050 Hz file is marked failed.
    if (sound.rate != accepted_rate) {
        if (xirr_debug_level > 1)
            xirr_debug_printf("Error in xirr_soundpack::load_from_file() - file '%s' had unusable sample rate "
                              "%ld.\n", path, sound.rate);
        entry.state = xirr_sound_entry::failed;
        return 1;
    }
    if (sound.channels != 1 && sound.channels != 2) {
        if (xirr_debug_level > 1)
            xirr_debug_printf("Error in xirr_soundpack::load_from_file() - file '%s' had unusable channel count "
                              "%d.\n", path, sound.channels);
        entry.state = xirr_sound_entry::failed;
        return 1;
    }
    // The ends are softened once, at load, so every playout of the entry gets the faded start and
    // stop.
    soften_ends(sound.data.get(), sound.size, sound.rate, sound.channels);
    entry.data = std::move(sound.data);
    // entry.size is in bytes, narrowed to int.
    entry.size = int(sound.size);
    entry.channels = sound.channels;
    entry.state = xirr_sound_entry::loaded;
    return 1;
}
