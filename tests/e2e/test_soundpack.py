"""The sound-pack update thread at start-up: the real client fetches the
local world's sound pack from the web host it was built for and tells the
player in its main display."""

import gzip
import hashlib
import os
import sys
import tempfile
import unittest

from e2e_harness import GAME_PORT, Client, DevServer, TempHome, screenshot, wait_for
from e2e_session import Session

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "devserver"))
from sound_effects import EFFECTS  # noqa: E402  pylint: disable=wrong-import-position

WEB_PORT = int(os.environ.get("TH_WEB_PORT", "80"))


def manifest_records(pack):
    """{name: (size, sha256)} of the pack's compressed manifest."""
    with gzip.open(os.path.join(pack, "file_manifest_audio.txt.gz"), "rt") as f:
        return {name: (int(size), digest) for digest, size, name in (line.rstrip("\n").split(" ", 2) for line in f)}


def installed(pack, records):
    """True once every file of records is in pack with its size and hash."""
    for name, (size, digest) in records.items():
        path = os.path.join(pack, name)
        if not os.path.isfile(path) or os.path.getsize(path) != size:
            return False
        with open(path, "rb") as f:
            if hashlib.sha256(f.read()).hexdigest() != digest:
                return False
    return True


class SoundpackTest(unittest.TestCase):
    def test_pack_arrives_after_start_up(self):
        if WEB_PORT < 1024 and os.geteuid() != 0:
            self.skipTest("the client was built for web port %d, which needs root to listen on" % WEB_PORT)
        with TempHome() as home, DevServer(game_port=GAME_PORT, web_port=WEB_PORT) as world:
            records = manifest_records(os.path.join(world.state_dir, "soundpack"))
            self.assertEqual(sorted(records), sorted(name + ".ogg" for name in EFFECTS))
            client = Client(home.path)
            try:
                self.assertIsNotNone(client.window_id(), "the main window never appeared")
                pack = os.path.join(home.config_dir, "soundpack")
                manifest = os.path.join(pack, "update_manifest.lst")

                def done():
                    if not os.path.isfile(manifest):
                        return False
                    with open(manifest) as f:
                        return sum(1 for line in f if line.strip() and not line.startswith("#")) == len(records)

                self.assertTrue(wait_for(done, 60, 0.2), "the sound pack did not arrive")
                self.assertTrue(installed(pack, records))
                self.assertTrue(os.path.isfile(os.path.join(pack, "download.lck")))
                # The player's news is shown on the next main tick.
                wait_for(lambda: False, 1.0)
                shot = os.path.join(tempfile.gettempdir(), "th-e2e-soundpack.png")
                screenshot(shot)

                # Entering play rings the world's bell: a downloaded effect, heard.
                window = client.window_id()
                Session(self, world, client, window).log_in()
                self.assertTrue(wait_for(lambda: home.heard()["nonzero"] > 0, 15), home.heard())
            finally:
                client.kill()


if __name__ == "__main__":
    unittest.main()
