"""Sound in the real client: "sound" tags from the world play through the
audio device (the home's pcm_sink.py hears them), a fourth playout of one
effect at once is refused, nothing is opened while sounds are off, and
"Enable Sounds" turns them off and on again. The effects are the world's own
sound pack, installed into the client's folder as the updater would."""

import os
import subprocess
import sys
import time
import unittest

from e2e_harness import Client, TempHome, client_lines, scenario_world, wait_for

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "devserver"))
import sound_effects  # noqa: E402  pylint: disable=wrong-import-position

GREETING = r"^_zorvik "
WAVES = ";ssound;ambient/waves;esound;"   # three seconds of stereo
HIT = ";ssound;combat/hit;esound;"
AUDIO_OFF_CONFIG = ('<?xml version="1.0" encoding="ISO-8859-1"?>\n<system_config_list>\n'
                    '  <system_audio_enable>0</system_audio_enable>\n</system_config_list>\n')


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


class SoundTest(unittest.TestCase):
    def start(self, home, steps):
        sound_effects.make(os.path.join(home.config_dir, "soundpack"))
        game = scenario_world(steps)
        self.addCleanup(game.stop)
        client = Client(home.path)
        self.addCleanup(client.kill)
        window = client.window_id()
        self.assertIsNotNone(window, "the main window never appeared")
        game.wait_records(lambda r: client_lines(r), timeout=20)
        return game, client, window

    def type_line(self, window, text):
        xdotool("windowfocus", "--sync", window)
        xdotool("type", "--delay", "15", text)
        xdotool("key", "Return")

    def toggle_enable_sounds(self, window):
        """File, right to Preferences (alt+p alternates between Preferences
        and Popups), then up from its last item ("Use Default Preferences")
        past the Screen Reader submenu to it."""
        xdotool("windowfocus", "--sync", window)
        xdotool("key", "alt+f")
        time.sleep(0.5)
        xdotool("key", "--delay", "150", "Right", "Up", "Up", "Up", "Return")

    def test_sound_tags_play_and_a_fourth_playout_is_refused(self):
        with TempHome() as home:
            game, client, window = self.start(home, [
                {"expect": GREETING, "timeout": 15},
                {"expect": "^ready$", "timeout": 30},
                {"send": WAVES * 4 + HIT},
            ])
            self.type_line(window, "//debuglevel 3")
            self.type_line(window, "ready")
            game.wait_records(lambda r: "ready" in client_lines(r), timeout=15)
            self.assertTrue(wait_for(lambda: home.heard()["nonzero"] > 44100, 15), home.heard())
            self.assertGreater(home.heard()["peak"], 3000)
            log = home.debug_log()
            self.assertIn("xirr_soundpack::get_sound_data() - loaded sound 'ambient/waves'.\n", log)
            self.assertIn("xirr_soundpack::get_sound_data() - loaded sound 'combat/hit'.\n", log)
            self.assertEqual(log.count("too many simultaneous playouts of 'ambient/waves'"), 1, log)

            # The waves end: the device hears silence again.
            self.assertTrue(wait_for(lambda: self.quiet_for(home, 0.5), 10), home.heard())

            # "//soundtest" plays an effect as if the world had sent it.
            before = home.heard()["nonzero"]
            self.type_line(window, "//soundtest ui/levelup and more words")
            self.assertTrue(wait_for(lambda: home.heard()["nonzero"] > before, 10), home.heard())
            self.assertIn("loaded sound 'ui/levelup'", home.debug_log())
            self.assertFalse(any("soundtest" in l for l in client_lines(game.records())))

            self.assertEqual(client.leave(window), 0)

    def quiet_for(self, home, seconds):
        before = home.heard()
        time.sleep(seconds)
        after = home.heard()
        return after["bytes"] > before["bytes"] and after["nonzero"] == before["nonzero"]

    def test_nothing_is_opened_while_sounds_are_off_and_the_menu_turns_them_on_and_off(self):
        with TempHome() as home:
            os.makedirs(home.config_dir)
            with open(os.path.join(home.config_dir, "tarn_hollow.cfg"), "w") as f:
                f.write(AUDIO_OFF_CONFIG)
            game, client, window = self.start(home, [
                {"expect": GREETING, "timeout": 15},
                {"send": ";slogin;Tester;elogin;"},
                {"expect": "^zvlstatus 0"},
                {"expect": "^first$", "timeout": 30},
                {"send": HIT},
                {"expect": "^zvlstatus 1", "timeout": 30},
                {"expect": "^second$", "timeout": 30},
                {"send": WAVES},
                {"expect": "^zvlstatus 0", "timeout": 30},
            ])
            self.type_line(window, "//debuglevel 3")
            self.type_line(window, "first")
            game.wait_records(lambda r: "first" in client_lines(r), timeout=15)
            time.sleep(1.5)
            log = home.debug_log()
            self.assertNotIn("xirr_soundpack::", log)   # the update thread may log its own work
            self.assertNotIn("Requested output latency", log)
            self.assertFalse(os.path.exists(home.audio_log), "the audio device was opened")

            self.toggle_enable_sounds(window)
            game.wait_records(lambda r: any(l.startswith("zvlstatus 1") for l in client_lines(r)), 15)
            self.type_line(window, "second")
            self.assertTrue(wait_for(lambda: home.heard()["nonzero"] > 0, 15), home.heard())
            self.assertIn("loaded sound 'ambient/waves'", home.debug_log())

            self.toggle_enable_sounds(window)
            game.wait_records(lambda r: sum(l.startswith("zvlstatus") for l in client_lines(r)) >= 3, 15)
            # The audio path reported no error (the update thread, with no
            # web host here, reports its own failed connect).
            errors = [line for line in home.debug_log().splitlines() if line.startswith("Error in")
                      and "http_downloader" not in line]
            self.assertEqual(errors, [])

            self.assertEqual(client.leave(window), 0)
            self.assertIn("<system_audio_enable>0</system_audio_enable>",
                          open(os.path.join(home.config_dir, "tarn_hollow.cfg")).read())


if __name__ == "__main__":
    unittest.main()
