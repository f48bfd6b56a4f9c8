"""The confirmations asked before quitting or disconnecting while a character
is in the game, with the real client: each is raised in its situation,
centred over the main window and only once; its buttons send exactly their
sequence (the world's record), exit, or only hide it; and a dialog left open
is hidden when the world closes the connection."""

import subprocess
import unittest

from e2e_harness import TempHome, scenario_world, title_pattern, wait_for, window_named
from e2e_session import FILE, start_session, xdotool

# A world that logs the player in, then records every line until the client
# sends "bye now", on which it closes the connection.
PLAYING = [{"expect": "^_zorvik", "timeout": 15}, {"send": ";slogin;Tester;elogin;Welcome.\r\n"},
           {"expect": "^bye now$", "timeout": 120}, {"close": True}]
# The same while a new character is being created.
CREATING = [{"expect": "^_zorvik", "timeout": 15}, {"send": ";sevent;newcreate;eevent;Your name?\r\n"},
            {"expect": "^bye now$", "timeout": 120}, {"close": True}]


def visible_windows(title):
    out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", title_pattern(title)],
                         capture_output=True, text=True)
    return out.stdout.split()


class DialogsTest(unittest.TestCase):
    def start(self, home, game):
        return start_session(self, home, game, greeted=True)

    def dialog(self, s, title):
        """Waits for the one visible dialog titled title, centred over the
        main window; returns its id."""
        self.assertTrue(wait_for(lambda: window_named(title), 5), f"no dialog {title!r}")
        s.settle(0.3)
        self.assertEqual(len(visible_windows(title)), 1, f"{title!r} is shown more than once")
        dialog = window_named(title)
        x, y, width, height = s.geometry()
        g = s.client.window_geometry(dialog)
        size, dx, dy = g.split("+")[:3]
        dw, dh = (int(v) for v in size.split("x"))
        self.assertLessEqual(abs(int(dx) + dw // 2 - (x + width // 2)), 3, (g, s.geometry()))
        self.assertLessEqual(abs(int(dy) + dh // 2 - (y + height // 2)), 3, (g, s.geometry()))
        return dialog

    def press(self, dialog, *keys):
        xdotool("windowfocus", "--sync", dialog)
        xdotool("key", "--delay", "80", *keys)

    def new_lines(self, s, before):
        s.settle(1.0)
        return s.lines()[before:]

    def test_closing_while_playing_asks_and_each_button_does_its_part(self):
        with scenario_world(PLAYING) as game, TempHome() as home:
            s = self.start(home, game)
            # Closing asks the world first, then raises "Logoff Warning";
            # closing again shows the same dialog once, centred again.
            before = len(s.lines())
            s.client.close_window(s.window)
            s.wait_line("quit -check")
            dialog = self.dialog(s, "Logoff Warning")
            s.client.close_window(s.window)
            self.dialog(s, "Logoff Warning")
            # Cancel only hides it: nothing sent, the client runs.
            self.press(dialog, "Escape")
            self.assertTrue(wait_for(lambda: not window_named("Logoff Warning"), 5))
            self.assertEqual(self.new_lines(s, before), ["quit -check", "quit -check"])
            self.assertIsNone(s.client.proc.poll())

            # Logoff sends its sequence exactly, without echo, and stays.
            s.client.close_window(s.window)
            dialog = self.dialog(s, "Logoff Warning")
            before = len(s.lines())
            self.press(dialog, "alt+l")
            self.assertTrue(wait_for(lambda: not window_named("Logoff Warning"), 5))
            self.assertEqual(self.new_lines(s, before),
                             ["", "recall", "quit -f", "recall", "quit -f"])
            self.assertIsNone(s.client.proc.poll())

            # Exit Program closes the client without logging off.
            s.client.close_window(s.window)
            dialog = self.dialog(s, "Logoff Warning")
            before = len(s.lines())
            self.press(dialog, "alt+e")
            self.assertEqual(s.client.wait(timeout=5), 0)
            self.assertEqual(s.lines()[before:], [])

    def test_save_and_quit_and_disconnect_while_playing(self):
        with scenario_world(PLAYING) as game, TempHome() as home:
            s = self.start(home, game)
            s.choose(FILE, 4)   # Save and Quit
            dialog = self.dialog(s, "Save and Leave Tarn Hollow?")
            before = len(s.lines())
            self.press(dialog, "alt+s")
            self.assertTrue(wait_for(lambda: not window_named("Save and Leave Tarn Hollow?"), 5))
            self.assertEqual(self.new_lines(s, before),
                             ["", "recall", "quit -f", "recall", "quit -f"])

            # The polite logoff from "Disconnect Warning".
            s.choose(FILE, 1)   # Disconnect
            dialog = self.dialog(s, "Disconnect Warning")
            before = len(s.lines())
            self.press(dialog, "alt+l")
            self.assertEqual(self.new_lines(s, before), ["", "recall", "quit", "recall", "quit"])
            self.assertIsNone(s.client.proc.poll())

            # A dialog left open is hidden when the world closes the
            # connection; the next close needs no confirmation.
            s.choose(FILE, 1)
            self.dialog(s, "Disconnect Warning")
            s.type_line("bye now")
            self.assertTrue(wait_for(lambda: not window_named("Disconnect Warning"), 5),
                            "the dialog outlived the connection")
            s.client.close_window(s.window)
            self.assertEqual(s.client.wait(timeout=5), 0)

    def test_a_new_character_is_warned_before_quitting_or_disconnecting(self):
        with scenario_world(CREATING) as game, TempHome() as home:
            s = self.start(home, game)
            s.client.close_window(s.window)
            dialog = self.dialog(s, "Quit Tarn Hollow?")
            self.press(dialog, "Escape")
            self.assertTrue(wait_for(lambda: not window_named("Quit Tarn Hollow?"), 5))
            s.choose(FILE, 1)   # Disconnect
            dialog = self.dialog(s, "Disconnect Warning")
            self.press(dialog, "alt+d")
            self.assertTrue(wait_for(lambda: not window_named("Disconnect Warning"), 5))
            s.settle(0.5)
            self.assertNotIn("quit -check", s.lines())
            # Disconnected: quitting asks nothing.
            s.choose(FILE, 4)
            self.assertEqual(s.client.wait(timeout=5), 0)


if __name__ == "__main__":
    unittest.main()
