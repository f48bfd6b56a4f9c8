"""The button bars in the real client: a scripted world sets hint buttons,
a function key and the exits, and the player clicks them with the mouse.
Each click sends its command the way a typed line goes; a button the server
defined never makes the client write a file of the server's choosing; the
direction buttons follow "dirs" and walk as the keypad does."""

import os
import unittest

from e2e_harness import TempHome, scenario_world, wait_for
from e2e_session import CHANGE_BUTTON_FONT, PREFERENCES, THEMES, start_session, xdotool

# Faces of the Green button theme, chosen so that no background colour (all
# red in the default background theme) is mistaken for a button.
HIGHLIGHTED = (0, 80, 0)
PLAIN = (0, 48, 0)
DISABLED = (0, 32, 0)
HOVER = (0, 64, 0)
FACES = (HIGHLIGHTED, PLAIN, DISABLED, HOVER)

# The layout's right column (client coordinates from the window's right
# edge): direction buttons at the top, the hint buttons below them.
COLUMN = 97 + 2
HINT_TOP = 2 + 130 + 4
HINT_STEP = 33
# The left column of the Left Bottom layout: the docked automap at its
# medium size (a 201-pixel view in a 203-pixel window) and its gaps.
MAP_COLUMN = 18 * 11 + 3 + 2 + 4


def world_steps(evil_path):
    return [
        {"expect": "^_zorvik", "timeout": 15},
        {"send": ";slogin;Tester;elogin;"
                 ";sb1;Look\nlook;eb1;"
                 ";sb2;Spy\n//debugfilename %s;eb2;"
                 ";sbf1;Look around;ebf1;"
                 ";sdirs;on AB;edirs;"      # north only
                 "Welcome.\r\n" % evil_path},
        {"expect": "^blocked$", "timeout": 60},
        {"send": ";sdirs;off;edirs;Blocked.\r\n"},
        {"expect": "^never$", "timeout": 120},
    ]


class Picture:
    """The window's pixels with the client area found from the direction
    buttons: the "Down" button's face starts at client (4, 4)."""

    def __init__(self, s):
        self.pixels, self.width = s.window_pixels("buttons")
        self.height = len(self.pixels) // (3 * self.width)
        self.left = self.top = None
        for y in range(self.height):
            for x in range(self.width - COLUMN - 4, self.width):
                if self.at(x, y) in FACES:
                    self.left, self.top = x - (self.width - COLUMN) - 2, y - 4
                    return

    def at(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.pixels[i:i + 3])

    def client(self, x, y):
        """The pixel at client (x, y); x below 0 counts from the right edge."""
        if x < 0:
            x += self.width
        return self.at(x + self.left, y + self.top)

    def bright(self, x0, y0, x1, y1):
        """Pixels of the area that are nearly white (label ink; small glyphs
        never quite reach full white)."""
        return sum(1 for y in range(y0, y1) for x in range(x0, x1)
                   if min(self.client(x, y)) > 160)


class ButtonsTest(unittest.TestCase):
    def test_a_button_font_chosen_in_the_dialog_draws_the_labels(self):
        with TempHome() as home:
            with scenario_world(world_steps(os.path.join(home.path, "unused"))) as game:
                s = start_session(self, home, game)
                self.assertTrue(wait_for(s.reports, 15), "no status report after login")
                s.choose(PREFERENCES, 12)   # Direction Buttons: where Picture finds the bars
                s.choose(THEMES, 0, 4)      # Button Colors / Green
                xdotool("mousemove", "0", "0")
                s.settle(1.0)

                def look_label():
                    p = Picture(s)
                    self.assertIsNotNone(p.top, "no button on the screen")
                    y = HINT_TOP + 16
                    return [p.client(x, y + dy) for dy in range(26) for x in range(-COLUMN, -2)]

                before = look_label()
                s.choose_font(CHANGE_BUTTON_FONT, "DejaVu Serif Bold")
                xdotool("mousemove", "0", "0")
                s.settle(1.0)
                self.assertNotEqual(look_label(), before, "the label kept its face")
                s.type_line("//quit")
                self.assertEqual(s.client.wait(timeout=10), 0)
            with open(os.path.join(home.config_dir, "char_configs", "Tester.cfg")) as f:
                self.assertIn("Serif", f.read())

    def test_clicks_on_the_bars_send_their_commands(self):
        with TempHome() as home:
            evil = os.path.join(home.path, "written_by_the_server.txt")
            with scenario_world(world_steps(evil)) as game:
                s = start_session(self, home, game)
                self.assertTrue(wait_for(s.reports, 15), "no status report after login")
                # A new character shows the hint buttons only: the menu
                # shows the direction and function-key bars.
                s.choose(PREFERENCES, 12)   # Direction Buttons
                s.choose(PREFERENCES, 11)   # Function Key Buttons
                s.choose(THEMES, 0, 4)      # Button Colors / Green
                xdotool("mousemove", "0", "0")
                s.settle(1.0)

                p = Picture(s)
                self.assertIsNotNone(p.top, "no button on the screen")
                wx, wy, _, height = s.geometry()

                def screen(cx, cy):
                    if cx < 0:
                        cx += p.width
                    return wx + p.left + cx, wy + p.top + cy

                def click(cx, cy):
                    x, y = screen(cx, cy)
                    xdotool("mousemove", str(x), str(y), "click", "1")
                    xdotool("mousemove", "0", "0")
                    s.settle(0.5)

                # Hint buttons: "Look" then "Spy", closed up under one gap.
                look_y = HINT_TOP + 16
                look = (-COLUMN + 48, look_y + 13)
                spy = (-COLUMN + 48, look_y + HINT_STEP + 13)
                self.assertEqual(p.client(-COLUMN + 6, look_y + 6), HIGHLIGHTED)
                self.assertGreater(p.bright(-COLUMN, look_y, -2, look_y + 26), 20,
                                   "the label is not drawn")
                # Direction buttons: N (33, 33) is a way out, NE (66, 33) is not.
                north = (-COLUMN + 33 + 15, 33 + 15)
                self.assertEqual(p.client(-COLUMN + 33 + 6, 33 + 6), HIGHLIGHTED)
                self.assertEqual(p.client(-COLUMN + 66 + 6, 33 + 6), PLAIN)

                click(*look)
                self.assertIn("look", s.wait_line("look"))

                click(*spy)
                s.settle(1.0)
                self.assertFalse(os.path.exists(evil), "a server's button chose the log file")
                self.assertIn("refused '//debugfilename'", home.debug_log())
                self.assertFalse(any("debugfilename" in l for l in s.lines()))

                click(*north)
                s.wait_line("north")
                s.key("KP_Up")
                self.assertTrue(wait_for(lambda: s.lines().count("north") == 2, 10),
                                "the keypad did not walk as the button does: %r" % s.lines())

                # F1: the first square of the bottom row, right of the docked
                # map's column (found by its face: the window's own status
                # line lies below the client area).
                f1_x = MAP_COLUMN + 3 + 20
                fkey_face = next(y for y in range(p.height // 2, p.height - p.top)
                                 if p.client(f1_x, y) in FACES)
                self.assertEqual(p.client(f1_x, fkey_face + 10), HIGHLIGHTED, "F1 is not active")
                click(f1_x, fkey_face + 18)
                s.wait_line("f01")

                # "dirs off": every direction button shows its disabled picture.
                s.type_line("blocked")
                s.wait_line("blocked")
                s.settle(1.0)
                p = Picture(s)
                self.assertEqual(p.client(-COLUMN + 33 + 6, 33 + 6), DISABLED)
                self.assertEqual(p.client(-COLUMN + 66 + 6, 33 + 6), DISABLED)
                click(*north)
                s.settle(0.5)
                self.assertEqual(s.lines().count("north"), 2, "a disabled button walked")
                self.assertIsNone(s.client.proc.poll(), "the client died")


if __name__ == "__main__":
    unittest.main()
