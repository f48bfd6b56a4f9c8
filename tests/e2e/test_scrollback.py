"""The player narrows a window that holds a large scrollback (a flood of
plain text from the local world): the window stays responsive, and what it
shows at the bottom, paged back and at the top is exactly what a window of the narrow
width shows when the same text arrives into it from the start."""

import unittest

from e2e_harness import TempHome, wait_for, world
from e2e_session import Session, start_session, xdotool

# About 125,000 lines: more than one step of the re-wrap.
FLOOD = ("--flood-mb", "10", "--flood-corpus", "lines", "--seed", "5")
WIDE, NARROW, HEIGHT = 1000, 620, 700


# The toolkit theme's scroll bar slider.
SLIDER = bytes((0x7e, 0x81, 0x82))
# The outer line of the main display's frame while it is scrolled back.
LOCKED_FRAME = bytes((255, 0, 0))


def longest_upright_run(picture, width, colour):
    """(length, x, last y) of the longest upright run of colour in the picture."""
    height = len(picture) // 3 // width
    best = (0, 0, 0)
    for x in range(width):
        run = 0
        for y in range(height):
            at = 3 * (y * width + x)
            run = run + 1 if picture[at:at + 3] == colour else 0
            best = max(best, (run, x, y))
    return best


def slider(picture, width):
    """The middle of the main display's scroll bar slider in the picture."""
    length, x, last = longest_upright_run(picture, width, SLIDER)
    assert length > 5, "no scroll bar slider in the picture"
    return x, last - length // 2


class ScrollbackResizeTest(unittest.TestCase):
    def flooded(self, home, game, width):
        """A session whose window is width wide when the flood ends."""
        s = start_session(self, home, game)
        xdotool("windowsize", s.window, str(width), str(HEIGHT))
        records = game.wait_records(lambda r: any("mb_per_s" in e for e in r), timeout=300)
        summary = next(e for e in records if "mb_per_s" in e)
        self.assertGreater(summary["lines"], 100000, summary)
        return s

    def pictures(self, s, name):
        """The window at the bottom, paged back a thousand lines (Page Up
        moves half a window), and at the top, with the scroll bar's slider
        dragged there."""
        s.settle(1.0)
        shots = [s.window_pixels(name + "-bottom")]
        s.key(*["Prior"] * 40)
        s.settle()
        shots.append(s.window_pixels(name + "-paged"))
        x, y = slider(*shots[-1])
        left, top = s.geometry()[:2]
        xdotool("mousemove", str(left + x), str(top + y), "mousedown", "1")
        for step in range(1, 11):
            xdotool("mousemove", str(left + x), str(top + y - (y * step) // 10))
        xdotool("mouseup", "1")
        s.settle()
        shots.append(s.window_pixels(name + "-top"))
        return shots

    def test_a_narrowed_window_shows_what_a_narrow_one_shows(self):
        with world(*FLOOD) as game, TempHome() as home:
            s = self.flooded(home, game, WIDE)
            wide_bottom = s.window_pixels("wide")
            xdotool("windowsize", s.window, str(NARROW), str(HEIGHT))
            self.assertTrue(wait_for(lambda: s.geometry()[2] == NARROW, 5), s.geometry())
            # Still answers at once: a command typed right after reaches the world.
            s.type_line("look")
            s.wait_line("look", timeout=5)
            resized = self.pictures(s, "resized")
            self.assertTrue(Session.changed(wide_bottom[0], resized[0][0], wide_bottom[1]))
            s.client.kill()

        with world(*FLOOD) as game, TempHome() as home:
            s = self.flooded(home, game, NARROW)
            s.type_line("look")
            s.wait_line("look", timeout=5)
            fresh = self.pictures(s, "fresh")

        for where, a, b in zip(("bottom", "paged back", "top"), resized, fresh):
            self.assertEqual(a[1], b[1], where)
            self.assertFalse(Session.changed(a[0], b[0], a[1]), where)
        # Paged back, the display's frame is red down its sides; at the
        # bottom, following the text, it is not.
        bottom, paged = fresh[0], fresh[1]
        self.assertGreater(longest_upright_run(*paged, LOCKED_FRAME)[0], HEIGHT // 2, "no red frame paged back")
        self.assertLess(longest_upright_run(*bottom, LOCKED_FRAME)[0], HEIGHT // 2, "a red frame at the bottom")


if __name__ == "__main__":
    unittest.main()
