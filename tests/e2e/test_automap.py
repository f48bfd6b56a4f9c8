"""The automap in the real client against the local world: the map slides
when the player walks and comes to rest looking exactly as a map drawn
directly at that room; a click on the map's east arrow walks east; a walk
into a wall bumps (the sound card hears the bump); the Maps menu and
Ctrl ] / Ctrl [ change its size; docked, it sits in the main window."""

import os
import subprocess
import unittest

from e2e_harness import TempHome, client_lines, wait_for, window_named, world
from e2e_session import start_session, xdotool

MAPS = ("alt+m",)
# Items of the Maps menu, separators not counted.
DOCKED_MAP, BIG, MEDIUM, SMALL, INCREASE, DECREASE = 2, 3, 4, 5, 6, 7
TITLE = 22          # the title strip above the view, frame included
GRASS = (0, 192, 0)  # Hollow Green's terrain


def side(pitch):
    return 18 * pitch + 3


def geometry(window):
    out = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window],
                         capture_output=True, text=True, check=True).stdout
    g = dict(line.split("=", 1) for line in out.split())
    return int(g["X"]), int(g["Y"]), int(g["WIDTH"]), int(g["HEIGHT"])


def count_colour(pixels, colour):
    target = bytes(colour)
    return sum(1 for i in range(0, len(pixels), 3) if pixels[i:i + 3] == target)


def combat_title(pixels):
    """Pixels of the "Combat!" title's pink, (255, 128, 128) at any coverage."""
    n = 0
    for i in range(0, len(pixels), 3):
        r, g, b = pixels[i], pixels[i + 1], pixels[i + 2]
        if r > 120 and g == b and abs(2 * g - r) <= 3 and g > 0:
            n += 1
    return n


class AutomapTest(unittest.TestCase):
    def start(self, home, game):
        s = start_session(self, home, game)
        s.log_in()
        self.assertTrue(wait_for(lambda: s.reports(), 15), "no status report after login")
        s.settle(1.0)
        return s

    def map_frame(self):
        return wait_for(lambda: window_named("Tarn Hollow Map"), 10)

    def view_pixels(self, s, frame, name):
        """The map's view (inside the frame, under the title) as RGB bytes."""
        x, y, width, height = geometry(frame)
        path = s.shot(name)
        size = width - 2
        out = subprocess.run(["/usr/bin/convert", path, "-crop", f"{size}x{size}+{x + 1}+{y + TITLE}",
                              "+repage", "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout
        os.unlink(path)
        return out

    def move_away(self):
        xdotool("mousemove", "0", "0")

    def test_walking_slides_the_map_and_a_click_walks(self):
        with world() as game, TempHome() as home:
            s = self.start(home, game)
            s.type_line("//debuglevel 3")
            s.choose(MAPS, DOCKED_MAP)   # into its own frame
            frame = self.map_frame()
            self.assertIsNotNone(frame, "no map frame")
            x, y, width, height = geometry(frame)
            self.assertEqual((width, height), (side(11) + 2, side(11) + 23))
            self.move_away()
            s.settle(0.5)
            green = self.view_pixels(s, frame, "green")
            self.assertGreater(count_colour(green, GRASS), 300, "no grass under the player")

            # East to the mill: the map slides in 8 to 11 ticks at P = 11
            # (2 or 3 pixels a tick over 22) and rests centred on the mill.
            s.type_line("east")
            s.wait_line("east")
            self.assertTrue(wait_for(lambda: "still after" in home.debug_log(), 10), "no slide ended")
            s.settle(0.5)
            log = home.debug_log()
            ticks = [int(line.split("still after ")[1].split()[0])
                     for line in log.splitlines() if "still after" in line]
            self.assertEqual(len(ticks), 1, ticks)
            self.assertIn(ticks[0], range(8, 12))
            slid = self.view_pixels(s, frame, "slid")
            self.assertNotEqual(slid, green)

            # Logged in again at the mill, the map comes without a slide:
            # the same picture.
            s.type_line("quit")
            s.wait_line("quit")
            s.settle(1.5)
            s.type_line("connect")
            s.game.wait_records(lambda r: sum(l.startswith("_zorvik") for l in client_lines(r)) >= 2, 15)
            s.settle(1.0)
            s.type_line("Tester")
            s.wait_line("Tester")
            s.settle()
            s.type_line("tester")
            self.assertTrue(wait_for(lambda: len(s.reports()) >= 2, 15), "no second login")
            s.settle(1.5)
            self.move_away()
            s.settle(0.5)
            direct = self.view_pixels(s, frame, "direct")
            self.assertEqual(count_colour(direct, (0, 0, 0)), count_colour(slid, (0, 0, 0)))
            self.assertEqual(direct, slid, "the slid map differs from one drawn at rest")

            # A click on the east arrow sends "east"; the mill has no way
            # east, so the world answers "walkfail" and the bump is heard.
            x, y, width, height = geometry(frame)
            S = width - 2
            before = home.heard()["nonzero"]
            xdotool("mousemove", str(x + 1 + S // 2 + S * 41 // 100), str(y + TITLE + S // 2))
            s.settle(0.4)
            xdotool("click", "1")
            lines = s.wait_line("east")
            self.assertEqual(lines.count("east"), 2, lines)
            self.assertTrue(wait_for(lambda: home.heard()["nonzero"] >= before + 1000, 10), home.heard())
            self.assertIn(home.heard()["peak"], range(7000, 8300))

            # The Maps menu and the keys resize it; the frame follows.
            for item, pitch in ((BIG, 15), (SMALL, 7), (INCREASE, 9), (MEDIUM, 11)):
                s.choose(MAPS, item)
                self.assertTrue(wait_for(lambda: geometry(frame)[2] == side(pitch) + 2, 5),
                                (item, geometry(frame)))
            s.key("ctrl+bracketright")
            self.assertTrue(wait_for(lambda: geometry(frame)[2] == side(13) + 2, 5), geometry(frame))
            s.key("ctrl+bracketleft", "ctrl+bracketleft")
            self.assertTrue(wait_for(lambda: geometry(frame)[2] == side(9) + 2, 5), geometry(frame))

            # Closing the frame turns the automap off. The report may reach
            # the world before the frame is gone, so count from before.
            reports = s.reports()
            s.client.close_window(frame)
            self.assertTrue(wait_for(lambda: window_named("Tarn Hollow Map") is None, 5))
            self.assertTrue(wait_for(lambda: len(s.reports()) > len(reports), 5))
            self.assertEqual(s.reports()[-1].split()[1][13:15], "00", s.reports()[-1])

    def test_the_docked_map_in_the_main_window(self):
        with world() as game, TempHome() as home:
            s = start_session(self, home, game)
            s.game.wait_records(lambda r: any(l.startswith("_zorvik") for l in client_lines(r)), 15)
            s.settle(1.0)
            before, _ = s.window_pixels("before-login")
            self.assertEqual(count_colour(before, GRASS), 0, "a map before login")
            s.log_in()
            self.assertTrue(wait_for(lambda: s.reports(), 15), "no status report after login")
            s.settle(1.0)
            shown, _ = s.window_pixels("docked")
            self.assertGreater(count_colour(shown, GRASS), 300, "no docked map")
            self.assertEqual(combat_title(shown), 0)

            # A fight puts "Combat!" in the title; its end brings the area back.
            for line in ("west", "west", "kill goblin"):
                s.type_line(line)
                s.wait_line(line)
            s.settle(0.3)
            fighting, _ = s.window_pixels("fighting")
            self.assertGreater(combat_title(fighting), 10, "no combat title")
            self.assertTrue(wait_for(lambda: combat_title(s.window_pixels("after")[0]) == 0, 30),
                            "the combat title stayed")

            s.key("ctrl+m")
            s.settle(1.0)
            hidden, _ = s.window_pixels("hidden")
            self.assertEqual(count_colour(hidden, GRASS), 0, "the map stayed")

if __name__ == "__main__":
    unittest.main()
