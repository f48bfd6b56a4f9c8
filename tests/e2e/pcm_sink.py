#!/usr/bin/python3
"""The sound card of the end-to-end tests: ALSA's file plugin pipes what the
client plays (44100 Hz, 16-bit stereo, little-endian) into this reader,
which takes it at real time, as a device would, and appends one JSON line a
tenth of a second to OUT: bytes so far, non-zero samples so far, the peak.
It ends when the client closes the stream."""

import array
import json
import sys
import time

BYTES_PER_SECOND = 44100 * 4
CHUNK = BYTES_PER_SECOND // 10


def main(out_path):
    total = nonzero = peak = 0
    start = time.monotonic()
    with open(out_path, "a", buffering=1) as out:
        while True:
            chunk = sys.stdin.buffer.read(CHUNK)
            if not chunk:
                return
            total += len(chunk)
            if chunk.count(0) != len(chunk):   # silence, the usual case, costs no more
                samples = array.array("h", chunk[:len(chunk) // 2 * 2])
                if sys.byteorder != "little":
                    samples.byteswap()
                loud = [abs(s) for s in samples if s]
                nonzero += len(loud)
                peak = max([peak] + loud)
            out.write(json.dumps({"bytes": total, "nonzero": nonzero, "peak": peak}) + "\n")
            ahead = total / BYTES_PER_SECOND - (time.monotonic() - start)
            if ahead > 0:
                time.sleep(ahead)


if __name__ == "__main__":
    main(sys.argv[1])
