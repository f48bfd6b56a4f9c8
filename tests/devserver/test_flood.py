"""Flood mode and the text generator behind it."""

import hashlib
import json
import re
import sys
import time
import unittest

from harness import DEVSERVER_DIR, DevServer

sys.path.insert(0, DEVSERVER_DIR)
import mudtext  # noqa: E402

# The stream as the client's decoder reads it: text without ";", ESC or control
# bytes other than CR/LF, one-parameter colour sequences, ";;", and whole tags.
WELL_FORMED = re.compile(rb"(?:[\r\n\x20-\x3a\x3c-\x7e]|\x1b\[\d+m|;;"
                         rb"|;s(?P<name>[^;]{1,63});[^;]*;e(?P=name);|;t[^;]{1,63};)*")


class MudTextTest(unittest.TestCase):
    def test_same_seed_same_text_other_seed_other_text(self):
        first = mudtext.generate(7, 50000)
        self.assertEqual(mudtext.generate(7, 50000), first)
        self.assertNotEqual(mudtext.generate(8, 50000), first)
        # A longer flood of the same seed starts with the shorter one.
        self.assertTrue(mudtext.generate(7, 80000).startswith(first))

    def test_text_is_well_formed_and_mud_like(self):
        text = mudtext.generate(3, 200000)
        self.assertTrue(200000 <= len(text) < 201000)
        self.assertIsNotNone(WELL_FORMED.fullmatch(text))
        for piece in (b";shp;", b";tcombat;", b";;", b"\x1b[1m", b"\x1b[22m", b"\x1b[31m", b"\r\n"):
            self.assertIn(piece, text)

    def test_lines_corpus_has_the_measured_shape(self):
        data = mudtext.generate(3, 400000, "lines")
        self.assertIsNotNone(WELL_FORMED.fullmatch(data))
        self.assertNotIn(b";s", data.replace(b";;", b""))
        lines = data.split(b"\r\n")[:-1]
        self.assertEqual(data.count(b"\n"), len(lines))
        coloured = sum(1 for line in lines if b"\x1b[" in line)
        self.assertAlmostEqual(coloured / len(lines), 0.30, delta=0.03)
        lengths = [len(re.sub(rb"\x1b\[\d+m", b"", line)) for line in lines]
        short = [n for n in lengths if n <= 100]
        self.assertEqual(min(short), 20)
        self.assertEqual(max(short), 100)
        paragraphs = [n for n in lengths if n > 100]
        self.assertTrue(all(300 <= n <= 1500 for n in paragraphs))
        self.assertAlmostEqual(len(paragraphs) / len(lines), 0.02, delta=0.01)

    def test_shown_keeps_what_a_client_shows(self):
        cases = [
            (b"a;;b\r\n", b"a;b\n"),
            (b";shp;1 2 3;ehp;x;tcombat;y", b"xy"),
            (b"\x1b[31mred\x1b[0m plain\r\n", b"red plain\n"),
            (b";;shp;x;ehp;", b";shp;x;ehp;"),   # an escaped ";" starts no tag
        ]
        for data, text in cases:
            with self.subTest(data=data):
                self.assertEqual(mudtext.shown(data), text)


class FloodTest(unittest.TestCase):
    def test_flood_marker_hash_and_summary(self):
        with DevServer("--flood-mb", "0.3", "--seed", "5") as server:
            with server.client() as client:
                # A line sent before the marker is not the answer.
                client.sock.sendall(b"_zorvik abc 1.0\nearly\n")
                received = client.read_until(b";slogin;Flood;elogin;", timeout=30)
                flood, marker = received.split(b"FLOOD-END ")
                self.assertEqual(flood, mudtext.generate(5, 300000))
                self.assertEqual(marker, b"%s\n;slogin;Flood;elogin;" % hashlib.sha256(flood).hexdigest().encode())
                self.assertIsNone(server.stdout_line(0.5))
                client.send_line("answer")
                summary = json.loads(server.stdout_line(10))
            records = server.wait_records(lambda r: any("flood_bytes" in e for e in r))
        self.assertEqual(sorted(summary), ["flood_bytes", "lines", "mb_per_s", "seconds", "text_bytes"])
        self.assertEqual(summary["flood_bytes"], len(flood))
        self.assertEqual(summary["text_bytes"], len(mudtext.shown(flood)))
        self.assertEqual(summary["lines"], flood.count(b"\n"))
        self.assertGreater(summary["seconds"], 0)
        self.assertAlmostEqual(summary["mb_per_s"], len(flood) / 1e6 / summary["seconds"], delta=0.01)
        self.assertIn(summary, records)

    def test_flood_waits_the_delay_after_the_greeting_and_times_from_its_first_byte(self):
        with DevServer("--flood-mb", "0.05", "--flood-delay", "0.6") as server:
            with server.client() as client:
                client.send_line("_zorvik abc 1.0")
                greeted = time.monotonic()
                client.read_until(b"\r\n", timeout=30)
                first_bytes = time.monotonic()
                client.read_until(b";slogin;Flood;elogin;", timeout=30)
                client.send_line("answer")
                summary = json.loads(server.stdout_line(10))
        self.assertGreaterEqual(first_bytes - greeted, 0.6)
        self.assertLess(summary["seconds"], first_bytes - greeted)


if __name__ == "__main__":
    unittest.main()
