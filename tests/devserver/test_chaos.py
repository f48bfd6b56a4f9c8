"""Chaos mode: after the greeting a seeded hostile stream until the time is
up, then the summary; a seed gives the same stream."""

import json
import unittest

from harness import DEFAULT_UUID, DevServer


def run(seed, seconds=1.5):
    """What one connection of a chaos run receives (up to the server's close
    or reset) and the run's summary."""
    with DevServer("--chaos", str(seed), "--chaos-seconds", str(seconds)) as server:
        with server.client() as client:
            client.send_line("_zorvik %s 1.096-gtk-rc5" % DEFAULT_UUID)
            try:
                data = client.read_to_close(timeout=30)
            except ConnectionResetError:
                data = client.received
        summary = server.stdout_line(10)
        return data, json.loads(summary) if summary else None


class ChaosTest(unittest.TestCase):
    def test_a_run_sends_tags_and_text_and_ends_with_its_summary(self):
        data, summary = run(11)
        self.assertGreater(len(data), 1000)
        self.assertGreater(data.count(b";s"), 10, "no tags in the stream")
        if summary is not None:   # a close or reset ends the connection before the time is up
            self.assertEqual(summary["connections"], 1)
            self.assertGreater(summary["tags"], 10)
            self.assertIn(b"CHAOS-END", data)

    def test_the_seed_chooses_the_stream(self):
        first, _ = run(5, 0.5)
        second, _ = run(5, 0.5)
        other, _ = run(6, 0.5)
        # The run is cut by time, so compare what both surely received.
        n = min(len(first), len(second), len(other), 20000)
        self.assertGreater(n, 100)
        self.assertEqual(first[:n], second[:n])
        self.assertNotEqual(first[:n], other[:n])


if __name__ == "__main__":
    unittest.main()
