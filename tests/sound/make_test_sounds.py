#!/usr/bin/python3
"""Writes the sound tests' files into DIR with the local world's encoder:
accepted mono and stereo at 44100 Hz, a file at 22050 Hz, one longer than
ten seconds of stereo, three channels, a text file, and a stereo file cut
inside its headers."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "devserver"))
import sound_effects  # noqa: E402  pylint: disable=wrong-import-position


def main(directory):
    os.makedirs(directory, exist_ok=True)
    path = lambda name: os.path.join(directory, name)
    tone = sound_effects.tone(1.0, [440.0], decay=1.0, amplitude=16000)
    sound_effects.encode(path("mono.ogg"), tone)
    sound_effects.encode(path("stereo.ogg"), sound_effects.stereo(tone, [-v for v in tone]), channels=2)
    sound_effects.encode(path("rate22050.ogg"), tone[:22050], rate=22050)
    quiet = [0] * (11 * sound_effects.RATE)
    sound_effects.encode(path("eleven_seconds.ogg"), sound_effects.stereo(quiet, quiet), channels=2)
    short = tone[:4410]
    sound_effects.encode(path("three_channels.ogg"),
                     [v for sample in short for v in (sample, sample, sample)], channels=3)
    with open(path("not_ogg.ogg"), "w") as f:
        f.write("This is not an Ogg Vorbis file.\n")
    with open(path("stereo.ogg"), "rb") as f:
        head = f.read(200)
    with open(path("truncated.ogg"), "wb") as f:
        f.write(head)


if __name__ == "__main__":
    main(sys.argv[1])
