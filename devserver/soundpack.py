"""The sound pack the web host serves under /soundpack/.

The pack lives in <state-dir>/soundpack. Whatever files are there are
served; when it holds no sound files, deterministic stand-in files are made
for the world's sound names (small, seeded by the name; they are not
decodable sound). At every start the compressed manifest
file_manifest_audio.txt.gz is made from the folder: one line per file,
"<sha256 hex> <size> <name>", sorted by name.

A revision above 0 rewrites revision/changed.dat with content of that
revision, so two runs with different revisions differ in exactly one file.
"""

import gzip
import hashlib
import os
import zlib

from world_data import SOUNDS

MANIFEST = "file_manifest_audio.txt.gz"
FOLDER = "soundpack"
REVISION_FILE = "revision/changed.dat"


def _stand_in(name):
    """Bytes of a stand-in file: 2 to 34 KB, depending only on the name."""
    seed = hashlib.sha256(name.encode()).digest()
    size = 2048 + int.from_bytes(seed[:2], "big") % 32768
    out = bytearray(b"Tarn Hollow stand-in for " + name.encode() + b"\n")
    block = seed
    while len(out) < size:
        block = hashlib.sha256(block).digest()
        out += block
    return bytes(out[:size])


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
    """Make the pack folder (stand-ins if it has no sound files) and its manifest; return the folder."""
    folder = os.path.join(state_dir, FOLDER)
    os.makedirs(folder, mode=0o700, exist_ok=True)
    if not any(name.endswith(".ogg") for name in _files(folder)):
        for sound in sorted(set(SOUNDS.values())):
            _write(os.path.join(folder, sound + ".ogg"), _stand_in(sound))
    if revision > 0:
        _write(os.path.join(folder, REVISION_FILE), ("revision %d\n" % revision).encode() * 64)
    text = manifest_text(folder)
    packed = zlib.compress(text, 9) if compression == "zlib" else gzip.compress(text, 9, mtime=0)
    _write(os.path.join(folder, MANIFEST), packed)
    return folder
