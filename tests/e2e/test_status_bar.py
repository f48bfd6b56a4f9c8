"""The status bar and the group display in the real client: a scripted world
answers a ping late and the averaged figure shows the delay; the padlock of a
scrolled-back display brings it back to the end when clicked; the sky shows
the world's minute; a group of three is drawn vertically and horizontally
with bars as long as the members' health."""

import os
import re
import unittest

from e2e_harness import TempHome, scenario_world, wait_for, world
from e2e_session import PREFERENCES, start_session, xdotool

GROUP = "100 100 50 50 80 80 Al\n50 100 50 50 80 80 Bea\n25 100 50 50 80 80 Cy"
GROUP_HEALTH = (160, 0, 0)
DAY_SKY = (85, 170, 255)
PADLOCK = (143, 143, 143)   # the padlock's grey body drawn with its alpha
SLEEPER = (127, 254, 254)   # the sleeper's Zs drawn with their alpha
TEXT = "".join("Line %d of the scrollback.\r\n" % n for n in range(150))

STEPS = [
    {"expect": "^_zorvik", "timeout": 15},
    # Logged in with the automap off, so that the group display has the
    # left column to itself; a long text to scroll back in; a night sky.
    {"send": ";slogin;Tester;elogin;;sconfig;automap disable;econfig;" + TEXT
             + ";sskystate;110 0 60 1:00 am;eskystate;;sgroup;" + GROUP + ";egroup;Welcome.\r\n"},
    {"expect": "^zvping$", "timeout": 30},
    {"wait": 0.25},
    {"send": ";sevent;zvpong;eevent;"},
    {"expect": "^noon$", "timeout": 60},
    {"send": ";sskystate;110 0 720 12:00 pm;eskystate;Noon.\r\n"},
    {"expect": "^never$", "timeout": 120},
]


def debug_log(home):
    try:
        with open(os.path.join(home.config_dir, "zorvik_log.txt"), errors="replace") as f:
            return f.read()
    except FileNotFoundError:
        return ""


def count_colour(pixels, colour):
    target = bytes(colour)
    return sum(1 for i in range(0, len(pixels), 3) if pixels[i:i + 3] == target)


def bars(pixels, width, colour):
    """Runs of consecutive rows holding colour, each as its pixel count:
    one run per bar stacked in a column."""
    target = bytes(colour)
    row_bytes = width * 3
    runs, last = [], None
    for y in range(len(pixels) // row_bytes):
        row = pixels[y * row_bytes:(y + 1) * row_bytes]
        n = sum(1 for i in range(0, row_bytes, 3) if row[i:i + 3] == target)
        if n and last == y - 1:
            runs[-1] += n
        elif n:
            runs.append(n)
        last = y if n else last
    return runs


def new_pixels(before, after, width, colour):
    """Positions (x, y) of colour in after that were not in before."""
    return changed_pixels(before, after, width, lambda p: p == bytes(colour))


def changed_pixels(before, after, width, wanted):
    """Positions (x, y) where after differs from before with a pixel
    (bytes r, g, b) that wanted accepts."""
    return [((i // 3) % width, (i // 3) // width) for i in range(0, len(after), 3)
            if after[i:i + 3] != before[i:i + 3] and wanted(after[i:i + 3])]


def count_in_band(pixels, width, y, wanted, half=8):
    """Pixels that wanted accepts on the rows y - half .. y + half."""
    row_bytes = width * 3
    band = pixels[(y - half) * row_bytes:(y + half + 1) * row_bytes]
    return sum(1 for i in range(0, len(band), 3) if wanted(band[i:i + 3]))


def text_green(p):
    """Green ink of any coverage over black."""
    return p[0] == 0 and p[2] == 0 and p[1] > 60


class StatusBarTest(unittest.TestCase):
    def test_ping_sky_padlock_and_group(self):
        with scenario_world(STEPS) as game, TempHome() as home:
            s = start_session(self, home, game)
            self.assertTrue(wait_for(s.reports, 15), "no status report after login")
            s.settle(1.5)

            # The ping, answered 250 ms late: the trace and the green figure.
            s.type_line("//debuglevel 3")
            before_ping, width = s.window_pixels("before-ping")
            s.type_line("//ping")
            self.assertTrue(wait_for(lambda: "round trip" in debug_log(home), 15), debug_log(home)[-2000:])
            delay = int(re.search(r"round trip (\d+) ms", debug_log(home)).group(1))
            self.assertGreaterEqual(delay, 250)
            self.assertLess(delay, 600)
            s.settle(0.5)
            after_ping, _ = s.window_pixels("after-ping")
            figure = changed_pixels(before_ping, after_ping, width, text_green)
            self.assertGreater(len(figure), 30, "no green ping figure")
            bar_y = sum(p[1] for p in figure) // len(figure)   # the status bar's middle row
            figure_end = max(p[0] for p in figure)

            # The sky: night before, the day's blue at noon.
            self.assertLess(count_colour(after_ping, DAY_SKY), 50)
            s.type_line("noon")
            s.wait_line("noon")
            s.settle(1.0)
            noon, _ = s.window_pixels("noon")
            self.assertGreater(count_colour(noon, DAY_SKY), 2000, "no day sky")

            # The group: inverted bars (the setting's default) show what each
            # member misses: nothing for Al, half for Bea, three quarters for Cy.
            inverted = bars(noon, width, GROUP_HEALTH)
            self.assertEqual(len(inverted), 2, inverted)
            self.assertAlmostEqual(inverted[1] / inverted[0], 1.5, delta=0.1)
            s.choose(PREFERENCES, 1, 3)   # Group Display / Bar Invert
            vertical, _ = s.window_pixels("vertical")
            plain = bars(vertical, width, GROUP_HEALTH)
            self.assertEqual(len(plain), 3, plain)
            self.assertAlmostEqual(plain[1] / plain[0], 0.5, delta=0.05)
            self.assertAlmostEqual(plain[2] / plain[0], 0.25, delta=0.05)
            s.choose(PREFERENCES, 1, 2)   # Group Display / Horizontal
            horizontal, _ = s.window_pixels("horizontal")
            wide = bars(horizontal, width, GROUP_HEALTH)
            self.assertEqual(len(wide), 3, wide)
            self.assertAlmostEqual(wide[1] / wide[0], 0.5, delta=0.08)
            self.assertAlmostEqual(wide[2] / wide[0], 0.25, delta=0.08)
            self.assertNotEqual(plain, wide, "the horizontal look drew the same bars")

            # The menu's switches: the sky goes with "Sky Bar", the whole bar
            # with "Status Bar".
            s.choose(PREFERENCES, 3)   # S&ky Bar
            no_sky, _ = s.window_pixels("no-sky")
            self.assertLess(count_colour(no_sky, DAY_SKY), 50, "the sky stayed")
            s.choose(PREFERENCES, 2)   # &Status Bar
            no_bar, _ = s.window_pixels("no-bar")
            self.assertGreater(count_in_band(no_sky, width, bar_y, text_green), 30)
            self.assertLess(count_in_band(no_bar, width, bar_y, text_green), 5, "the ping figure stayed")
            s.choose(PREFERENCES, 3)
            s.choose(PREFERENCES, 2)
            again, _ = s.window_pixels("bar-again")
            self.assertGreater(count_colour(again, DAY_SKY), 2000, "the sky did not come back")

            # Scrolled back, the padlock shows; a click on it brings the
            # display back to the end.
            following, _ = s.window_pixels("following")
            s.key("Prior")
            s.settle()
            locked, _ = s.window_pixels("locked")
            padlock = [p for p in new_pixels(following, locked, width, PADLOCK)
                       if abs(p[1] - bar_y) <= 11 and p[0] > figure_end]
            self.assertGreater(len(padlock), 20, "no padlock while scrolled back")
            x = sum(p[0] for p in padlock) // len(padlock)
            y = sum(p[1] for p in padlock) // len(padlock)
            wx, wy, _, _ = s.geometry()
            xdotool("mousemove", str(wx + x), str(wy + y), "click", "1")
            s.settle(1.0)
            back, _ = s.window_pixels("back")
            self.assertEqual([p for p in new_pixels(following, back, width, PADLOCK)
                              if abs(p[1] - bar_y) <= 11 and p[0] > figure_end], [], "the padlock stayed")
            self.assertFalse(s.changed(following, back, width), "the display did not return to the end")


class WorldStatusTest(unittest.TestCase):
    def test_the_worlds_day_companions_and_rest(self):
        with world("--fast-day") as game, TempHome() as home:
            s = start_session(self, home, game)
            s.log_in()
            s.settle(1.0)
            s.choose(("alt+m",), 1)       # Maps / Automap off: the left column for the group
            s.choose(PREFERENCES, 1, 3)   # Group Display / Bar Invert off: the health drawn

            # With nothing typed, the sky and the clock move on by themselves.
            first, width = s.window_pixels("day-1")
            s.settle(2.0)
            second, _ = s.window_pixels("day-2")
            self.assertTrue(s.changed(first, second, width), "the sky stood still")

            # Tester, Wren and the hound Bran, all in good health.
            health = bars(second, width, GROUP_HEALTH)
            self.assertEqual(len(health), 3, health)

            # Resting shows the sleeper's icon (light cyan Zs, a colour of
            # its own), waking hides it.
            awake, _ = s.window_pixels("awake")
            s.type_line("rest")
            s.wait_line("rest")
            s.settle(1.0)
            asleep, _ = s.window_pixels("asleep")
            self.assertGreater(count_colour(asleep, SLEEPER) - count_colour(awake, SLEEPER), 10,
                               "no sleeper's icon")
            s.type_line("wake")
            s.wait_line("wake")
            s.settle(1.0)
            woken, _ = s.window_pixels("woken")
            self.assertLess(count_colour(woken, SLEEPER) - count_colour(awake, SLEEPER), 3,
                            "the sleeper's icon stayed")


if __name__ == "__main__":
    unittest.main()
