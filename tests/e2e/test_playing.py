"""Playing the local world with the real client: typing, history, keypad
walking, the password, the client's own commands, function keys, the status
report, clicks beside the panes and the ways out. The world records every line the client sends."""

import unittest

from e2e_harness import TempHome, client_lines, colour_count, wait_for, window_named, world
from e2e_session import PREFERENCES, start_session, xdotool

STATUS_REPORT = "zvlstatus 11010111111121101101  1  2  3"


class PlayingTest(unittest.TestCase):
    def start(self, home, game=None):
        return start_session(self, home, game)

    def log_in(self, s):
        s.game.wait_records(lambda r: any(l.startswith("_zorvik") for l in client_lines(r)), 15)
        s.settle(1.0)
        s.type_line("Tester")
        s.wait_line("Tester")
        s.settle()
        # The world has switched its echo off: what is typed stays hidden.
        xdotool("windowfocus", "--sync", s.window)
        xdotool("type", "--delay", "15", "tester")
        s.settle(0.3)
        geometry = s.client.window_geometry(s.window)
        width, rest = geometry.split("x", 1)
        height, x, y = rest.replace("-", "+-").split("+")[:3]
        shot = s.shot("password")
        # The input line sits in the lower part of the window, right of the
        # map; with the password hidden it shows nothing but the cursor (typed
        # text there has dozens of colours).
        input_area = f"{int(width) - 335}x35+{int(x) + 215}+{int(y) + int(height) - 125}"
        self.assertLessEqual(colour_count(shot, input_area), 8, "the password is visible")
        xdotool("key", "Return")
        return s.wait_line("tester")

    def test_a_session_in_the_world(self):
        with world() as game, TempHome() as home:
            s = self.start(home, game)
            s.game.wait_records(lambda r: any(l.startswith("_zorvik") for l in client_lines(r)), 15)
            s.settle(1.0)
            s.key("F1")   # not playing yet: no function-key word
            lines = self.log_in(s)
            self.assertEqual(lines[0].split()[0], "_zorvik")
            self.assertNotIn("f01", lines)

            report = s.game.wait_records(
                lambda r: any(l.startswith("zvlstatus") for l in client_lines(r)))
            self.assertIn(STATUS_REPORT, client_lines(report))
            self.assertTrue(wait_for(lambda: s.title() == "Tarn Hollow - Player Tester", 5),
                            s.title())

            s.type_line("say hello; a tarn, \"quoted\" & $HOME")
            s.wait_line("say hello; a tarn, \"quoted\" & $HOME")

            # History of this phase only: Up walks back through the game
            # commands and stops at the first, never reaching the name or
            # password typed at the login prompt.
            s.type_line("look")
            s.wait_line("look")
            s.key("Up", "Return")
            s.settle()
            s.key("Up", "Up", "Up", "Up", "Return")
            s.settle()
            self.assertEqual(s.lines()[-3:], ["look", "look", 'say hello; a tarn, "quoted" & $HOME'])

            s.key("KP_Up")
            s.wait_line("north")
            s.key("F1")
            s.wait_line("f01")

            before = s.shot("before-screens")
            sent = len(s.lines())
            for command in ("//commands", "//help"):
                s.type_line(command)
            s.settle()
            after = s.shot("after-screens")
            with open(before, "rb") as f1, open(after, "rb") as f2:
                self.assertNotEqual(f1.read(), f2.read(), "the screens did not appear")
            s.type_line("//version")
            s.wait_line("version")   # while playing the server is asked too
            new = s.lines()[sent:]
            for command in ("//commands", "//help", "//version"):
                self.assertNotIn(command, new)

            # A setting changed from the menu makes one new report.
            reports = len(s.reports())
            s.choose(PREFERENCES, 2)   # Status Bar
            self.assertTrue(wait_for(lambda: len(s.reports()) == reports + 1, 5), s.lines())
            s.settle()
            self.assertEqual(len(s.reports()), reports + 1)

            s.type_line("//qui")
            s.wait_line("//qui")

            # A press of any button on the window's own background, below the
            # banner and left of the text, leaves typing with the input line.
            x, y, _, _ = s.geometry()
            for button in ("1", "2", "3"):
                xdotool("mousemove", str(x + 100), str(y + 150), "click", button)
                s.settle(0.3)
                s.type_line("say button " + button)
                s.wait_line("say button " + button)

            # Closing the window asks the world and the player first; "Exit
            # Program" then leaves without logging off.
            s.client.close_window(s.window)
            s.wait_line("quit -check")
            dialog = wait_for(lambda: window_named("Logoff Warning"), 5)
            self.assertIsNotNone(dialog, "no Logoff Warning")
            xdotool("windowfocus", "--sync", dialog)
            xdotool("key", "alt+e")
            self.assertEqual(s.client.wait(timeout=10), 0)

    def test_quit_while_disconnected_exits(self):
        with TempHome() as home:
            s = self.start(home)
            s.settle(1.0)
            s.type_line("quit")
            self.assertEqual(s.client.wait(timeout=10), 0)

    def test_double_slash_quit_exits_without_sending(self):
        with world() as game, TempHome() as home:
            s = self.start(home, game)
            game.wait_records(lambda r: any(l.startswith("_zorvik") for l in client_lines(r)), 15)
            s.settle(0.5)
            s.type_line("//quit")
            self.assertEqual(s.client.wait(timeout=10), 0)
            self.assertNotIn("//quit", s.lines())


if __name__ == "__main__":
    unittest.main()
