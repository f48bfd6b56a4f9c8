"""The sound pack the web host serves under /soundpack/.

The pack lives in <state-dir>/soundpack. Whatever files are there are
served; the world's effects that are missing are made first (real Ogg
Vorbis, the same bytes every time: sound_effects.py). At every start the
compressed manifest file_manifest_audio.txt.gz is made from the folder: one
line per file, "<sha256 hex> <size> <name>", sorted by name.

A revision above 0 rewrites revision/changed.dat with content of that
revision, so two runs with different revisions differ in exactly one file.
"""

import gzip
import hashlib
import os
import zlib

import sound_effects

MANIFEST = "file_manifest_audio.txt.gz"
FOLDER = "soundpack"
REVISION_FILE = "revision/changed.dat"


def _files(folder):
    for root, _dirs, names in os.walk(folder):
        for name in names:
            path = os.path.join(root, name)
            relative = os.path.relpath(path, folder).replace(os.sep, "/")
            if relative != MANIFEST and os.path.isfile(path) and not os.path.islink(path):
                yield relative


def _write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    temporary = path + ".tmp"
    with open(temporary, "wb") as out:
        out.write(data)
    os.replace(temporary, path)


def manifest_text(folder):
    lines = []
    for name in sorted(_files(folder)):
        with open(os.path.join(folder, name), "rb") as f:
            data = f.read()
        lines.append("%s %d %s\n" % (hashlib.sha256(data).hexdigest(), len(data), name))
    return "".join(lines).encode()


def prepare(state_dir, revision=0, compression="gzip"):
    """Make the pack folder with the world's effects and its manifest; return the folder."""
    folder = os.path.join(state_dir, FOLDER)
    os.makedirs(folder, mode=0o700, exist_ok=True)
    sound_effects.make(folder)
    if revision > 0:
        _write(os.path.join(folder, REVISION_FILE), ("revision %d\n" % revision).encode() * 64)
    text = manifest_text(folder)
    packed = zlib.compress(text, 9) if compression == "zlib" else gzip.compress(text, 9, mtime=0)
    _write(os.path.join(folder, MANIFEST), packed)
    return folder
