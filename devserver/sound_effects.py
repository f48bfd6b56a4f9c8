#!/usr/bin/python3
"""The world's sound effects: short Ogg Vorbis files made from seeded tones
and noise, encoded with Debian's oggenc (vorbis-tools). The same effects
come out byte for byte on every run: the samples depend only on the code
and the seeds, and oggenc is given a fixed stream serial number.

    /usr/bin/python3 devserver/sound_effects.py DIR    # writes DIR/<name>.ogg

The world makes its pack at its start into STATE_DIR/soundpack (soundpack.py)
and serves it; tests may copy the files into the client's sound pack folder.
"""

import array
import math
import os
import random
import subprocess
import sys

RATE = 44100
OGGENC = "oggenc"


def encode(path, samples, rate=RATE, channels=1):
    """Write samples (ints, interleaved when stereo) as Ogg Vorbis to path,
    replacing it atomically."""
    pcm = array.array("h", (max(-32767, min(32767, int(s))) for s in samples))
    if sys.byteorder != "little":
        pcm.byteswap()
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    partial = path + ".part"
    subprocess.run([OGGENC, "--quiet", "--raw", "--raw-bits=16", "--raw-chan=%d" % channels,
                    "--raw-rate=%d" % rate, "--raw-endianness=0", "--serial=1", "--quality=3",
                    "--output=" + partial, "-"], input=pcm.tobytes(), check=True)
    os.replace(partial, path)


def _envelope(i, n, attack, decay):
    """Rises over attack samples, then falls off exponentially at rate decay."""
    if i < attack:
        return i / attack
    return math.exp(-decay * (i - attack) / n)


def tone(seconds, frequencies, decay=4.0, amplitude=12000, attack=200, glide=None):
    """A mono sum of sines; glide (end/start) bends every frequency over the sound."""
    n = int(seconds * RATE)
    out, phases = [], [0.0] * len(frequencies)
    for i in range(n):
        bend = 1.0 if glide is None else glide ** (i / n)
        value = 0.0
        for k, f in enumerate(frequencies):
            phases[k] += 2 * math.pi * f * bend / RATE
            value += math.sin(phases[k]) / (k + 1)
        out.append(amplitude * _envelope(i, n, attack, decay) * value)
    return out


def noise(seconds, seed, smooth=0.2, decay=6.0, amplitude=14000, attack=50, swell=None):
    """Low-passed seeded noise; swell (cycles over the sound) makes it breathe."""
    n = int(seconds * RATE)
    rng, out, level = random.Random(seed), [], 0.0
    for i in range(n):
        level += smooth * (rng.uniform(-1.0, 1.0) - level)
        shape = _envelope(i, n, attack, decay)
        if swell:
            shape *= 0.55 + 0.45 * math.sin(2 * math.pi * swell * i / n - math.pi / 2)
        out.append(amplitude * shape * level * 3)
    return out


def stereo(left, right):
    out = []
    for l, r in zip(left, right):
        out += (l, r)
    return out


def _mix(*parts):
    return [sum(values) for values in zip(*parts)]


def _notes(frequencies, each):
    out = []
    for f in frequencies:
        out += tone(each, [f, 2 * f], decay=3.0, amplitude=9000)
    return out


# name -> (channels, samples maker)
EFFECTS = {
    "ambient/bell": (2, lambda: stereo(tone(2.0, [523.25, 1046.5, 1569.8], decay=5.0),
                                       tone(2.0, [523.25, 1046.5, 1575.0], decay=5.0))),
    "ambient/waves": (2, lambda: stereo(noise(3.0, 11, smooth=0.05, decay=0.5, swell=1.5),
                                        noise(3.0, 12, smooth=0.05, decay=0.5, swell=1.5))),
    "movement/footstep": (1, lambda: _mix(tone(0.25, [70.0], decay=14.0, amplitude=16000, attack=20),
                                          noise(0.25, 21, smooth=0.3, decay=30.0, amplitude=6000))),
    "combat/hit": (1, lambda: noise(0.3, 31, smooth=0.5, decay=12.0, amplitude=20000, attack=10)),
    "combat/miss": (1, lambda: noise(0.4, 41, smooth=0.1, decay=3.0, amplitude=9000, attack=4000)),
    "combat/hurt": (1, lambda: tone(0.5, [150.0, 300.0], decay=6.0, amplitude=14000, glide=0.7)),
    "combat/goblin_death": (1, lambda: tone(1.2, [600.0, 1200.0, 1800.0], decay=2.5, amplitude=12000,
                                            glide=0.25)),
    "ui/levelup": (2, lambda: stereo(_notes([523.25, 659.25, 783.99, 1046.5], 0.25),
                                     _notes([523.25, 659.25, 783.99, 1046.5], 0.25))),
}


def make(directory):
    """Write every effect missing from directory; return the names written."""
    written = []
    for name, (channels, samples) in sorted(EFFECTS.items()):
        path = os.path.join(directory, name + ".ogg")
        if not os.path.exists(path):
            encode(path, samples(), channels=channels)
            written.append(name)
    return written


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: sound_effects.py DIR")
    make(sys.argv[1])
