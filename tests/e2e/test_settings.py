"""Settings and keys in the real client as a player uses them: the scroll
keys of the input line, and a second character's own settings applied at
its login."""

import os
import re
import unittest

from e2e_harness import Client, TempHome, scenario_world, wait_for, world
from e2e_session import Session

# Pure red: the main display's frame while scroll lock holds it.
RED = (255, 0, 0)


def saved_value(home, name, key):
    """The value of key in the character file of name."""
    with open(os.path.join(home.config_dir, "char_configs", f"{name}.cfg")) as f:
        match = re.search(f"<{key}>([^<]*)</{key}>", f.read())
    return match.group(1) if match else None


def count_colour(pixels, colour):
    target = bytes(colour)
    return sum(1 for i in range(0, len(pixels), 3) if pixels[i:i + 3] == target)


class SettingsTest(unittest.TestCase):
    def start(self, home, game):
        client = Client(home.path)
        self.addCleanup(client.kill)
        window = client.window_id()
        self.assertIsNotNone(window, "the main window never appeared")
        return Session(self, game, client, window)

    def save_and_quit(self, s):
        s.choose("f", 4)   # File / Save and Quit
        self.assertEqual(s.client.wait(timeout=10), 0)

    def test_scroll_keys_of_the_input_line(self):
        with world() as game, TempHome() as home:
            s = self.start(home, game)
            s.log_in()
            for _ in range(8):
                s.type_line("look")
            s.wait_line("look")
            s.settle(1.0)
            following, _ = s.window_pixels("following")
            background_red = count_colour(following, RED)

            s.key("Prior")
            s.settle()
            locked, _ = s.window_pixels("locked")
            self.assertNotEqual(locked, following, "Page Up did not scroll back")
            self.assertGreater(count_colour(locked, RED), background_red + 1000,
                               "no red scroll-lock frame")

            s.key("Escape")
            s.settle()
            unlocked, _ = s.window_pixels("unlocked")
            self.assertLess(count_colour(unlocked, RED), background_red + 200,
                            "Escape left the scroll lock on")

            s.key("Prior")
            s.settle()
            s.type_line("score")
            s.wait_line("score")
            s.settle()
            back, _ = s.window_pixels("back")
            self.assertLess(count_colour(back, RED), background_red + 200,
                            "Enter did not follow the end again")

    def test_a_second_character_brings_its_own_layout_and_font_size(self):
        steps = [
            {"expect": "^_zorvik", "timeout": 15},
            {"expect": "^ann$", "timeout": 30},
            {"send": ";slogin;Ann;elogin;Welcome, Ann.\r\n"},
        ]
        with scenario_world(steps) as game, TempHome() as home:
            chars = os.path.join(home.config_dir, "char_configs")
            os.makedirs(chars)
            with open(os.path.join(chars, "Ann.cfg"), "w") as f:
                f.write("<single_config><name>Ann</name><font_size>14</font_size>"
                        "<current_layout>1</current_layout><mw_scrollbar_enable>0"
                        "</mw_scrollbar_enable></single_config>\n")
            s = self.start(home, game)
            s.game.wait_records(lambda r: s.lines(), 15)
            s.settle(1.5)
            before, _ = s.window_pixels("before-ann")
            s.type_line("ann")
            self.assertTrue(wait_for(lambda: s.title() == "Tarn Hollow - Player Ann", 10))
            s.settle(1.0)
            after, _ = s.window_pixels("after-ann")
            self.assertNotEqual(before, after)
            self.save_and_quit(s)
            self.assertEqual(saved_value(home, "Ann", "font_size"), "14")
            self.assertEqual(saved_value(home, "Ann", "current_layout"), "1")
            self.assertIn("14", saved_value(home, "Ann", "font"))


if __name__ == "__main__":
    unittest.main()
