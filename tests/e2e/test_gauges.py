"""The gauge strip in the real client: a scripted world sends the player's
and the enemy's health, and the strip's bars fill in their colours to the
lengths the values give, and its frame blinks when the server asks."""

import unittest

from e2e_harness import Client, TempHome, scenario_world, wait_for
from e2e_session import Session

HEALTH_FILL = (128, 0, 0)
ENEMY_FILL = (128, 64, 32)
MANA_FILL = (0, 64, 160)


def hp(values):
    return ";shp;%s;ehp;" % " ".join(str(v) for v in values)


def enemyhp(payload):
    return ";senemyhp;%s;eenemyhp;" % payload


# Each step waits for a line the test types, then sends new values.
STEPS = [
    {"expect": "^_zorvik", "timeout": 15},
    {"send": ";slogin;Tester;elogin;Welcome.\r\n"},
    {"expect": "^full$", "timeout": 30},
    {"send": hp([100, 100, 0, 100, 100, 100]) + enemyhp("100 a grey wolf") + "Full.\r\n"},
    {"expect": "^half$", "timeout": 30},
    {"send": hp([50, 100, 0, 100, 100, 100]) + enemyhp("25 a grey wolf") + "Half.\r\n"},
    {"expect": "^huge$", "timeout": 30},
    # A maximum the size of an int: the strip still draws (and the client
    # still answers) with a bar a quarter full.
    {"send": hp([536870911, 2147483647, 0, 100, 100, 100]) + enemyhp("") + "Huge.\r\n"},
    {"expect": "^flash$", "timeout": 30},
    {"send": ";sconfig;status_bar flash;econfig;"},
    {"expect": "^never$", "timeout": 60},
]


def count_colour(pixels, colour):
    target = bytes(colour)
    return sum(1 for i in range(0, len(pixels), 3) if pixels[i:i + 3] == target)


class GaugesTest(unittest.TestCase):
    def test_bars_follow_the_values_the_world_sends(self):
        with scenario_world(STEPS) as game, TempHome() as home:
            client = Client(home.path)
            self.addCleanup(client.kill)
            window = client.window_id()
            self.assertIsNotNone(window, "the main window never appeared: %r" % (client.output(),))
            s = Session(self, game, client, window)
            self.assertTrue(wait_for(s.reports, 15), "no status report after login")

            s.settle(1.0)
            # Before any values every bar is empty: what the background
            # holds of the fill colours is not counted.
            start, _ = s.window_pixels("start")

            def counts(line):
                s.type_line(line)
                s.wait_line(line)
                s.settle(1.0)
                pixels, _ = s.window_pixels(line)
                return {colour: count_colour(pixels, colour) - count_colour(start, colour)
                        for colour in (HEALTH_FILL, ENEMY_FILL, MANA_FILL)}

            full = counts("full")
            half = counts("half")
            health_full, health_half = full[HEALTH_FILL], half[HEALTH_FILL]
            enemy_full, enemy_half = full[ENEMY_FILL], half[ENEMY_FILL]
            self.assertGreater(health_full, 200, "no health bar drawn")
            self.assertGreater(enemy_full, 200, "no enemy bar drawn")
            # Half the health fills half the bar; a quarter of the enemy's, a quarter.
            self.assertAlmostEqual(health_half / health_full, 0.5, delta=0.05)
            self.assertAlmostEqual(enemy_half / enemy_full, 0.25, delta=0.05)
            self.assertEqual(full[MANA_FILL], 0, "empty mana drawn filled")

            huge = counts("huge")
            self.assertAlmostEqual(huge[HEALTH_FILL] / health_full, 0.25, delta=0.05)
            self.assertEqual(huge[ENEMY_FILL], 0, "the cleared enemy still drawn")

            # The server's "status_bar flash" blinks the strip's frame.
            # It runs for 3.2 s in half-periods of 200 ms.
            s.type_line("flash")
            s.wait_line("flash")
            during = [s.window_pixels(f"flash{i}")[0] for i in range(4)]
            s.settle(4.0)
            after, width = s.window_pixels("after-flash")
            self.assertTrue(any(s.changed(p, after, width) for p in during), "the strip did not blink")


if __name__ == "__main__":
    unittest.main()
