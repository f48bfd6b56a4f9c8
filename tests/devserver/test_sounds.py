"""The world's sounds: the effects it sends as a player hears them, and the
sound pack it makes at first start (real Ogg Vorbis, the same bytes every
time)."""

import hashlib
import os
import sys
import tempfile
import unittest

from harness import DevServer, parse_stream

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "devserver"))
import sound_effects  # noqa: E402  pylint: disable=wrong-import-position
import world_data  # noqa: E402  pylint: disable=wrong-import-position

FIGHT_TIMEOUT = 60


def sounds(data):
    return [payload for name, payload in parse_stream(data)[1] if name == "sound"]


def digests(directory):
    found = {}
    for root, _, files in os.walk(directory):
        for name in files:
            with open(os.path.join(root, name), "rb") as f:
                found[os.path.relpath(os.path.join(root, name), directory)] = hashlib.sha256(f.read()).hexdigest()
    return found


class SoundTest(unittest.TestCase):
    def test_walking_and_fighting_sound_as_a_player_hears_them(self):
        with DevServer() as server, server.client() as client:
            entered = client.create("Soundy")
            walk = client.command("w")
            fight = client.command("w") + client.command("wield") + client.command("kill goblin") \
                + client.read_until(b";tncombat;", FIGHT_TIMEOUT)
        self.assertIn("ambient/bell", sounds(entered))
        self.assertEqual(sounds(walk), ["movement/footstep"])
        heard = sounds(fight)
        self.assertIn("combat/hit", heard)
        self.assertEqual(heard[-1], "combat/goblin_death")

    def test_the_pack_holds_every_effect_the_world_sends_and_is_made_the_same_way_each_time(self):
        with DevServer() as server:
            pack = os.path.join(server.state_dir, "soundpack")
            expected = {name + ".ogg" for name in world_data.SOUNDS.values()}
            made = {name: digest for name, digest in digests(pack).items() if name.endswith(".ogg")}
            self.assertLessEqual(expected, set(made))
            for name in expected:
                with open(os.path.join(pack, name), "rb") as f:
                    self.assertEqual(f.read(4), b"OggS", name)
        with tempfile.TemporaryDirectory() as again:
            sound_effects.make(again)
            self.assertEqual(digests(again), made)
            self.assertEqual(sound_effects.make(again), [])


if __name__ == "__main__":
    unittest.main()
