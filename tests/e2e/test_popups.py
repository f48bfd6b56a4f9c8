"""Popup windows and the channel window in the real client: a scripted
world defines popups and fills them; the player opens them with Ctrl+digit,
the popup bar's button and the Popups menu; channel text lands in its tab,
in "(all)" and, as the setting says, in the main display. Popup places
survive a restart; a lost connection while a popup takes the text, and a
hostile stream of popups and channels, leave the client running."""

import os
import re
import subprocess
import unittest
import xml.etree.ElementTree as ElementTree

from e2e_harness import TempHome, scenario_world, screenshot, wait_for, window_named
from e2e_session import PREFERENCES, start_session, xdotool

ESC = "\u001b"
RED, GREEN, BLUE = ESC + "[31m", ESC + "[32m", ESC + "[34m"
LOGIN = ";slogin;Tester;elogin;"


def window_create(name, title, size, command, options=""):
    return ";swindow_create;%s\n%s\n%s\n%s\n%s;ewindow_create;" % (name, title, size, command, options)


def into(tag, name, text):
    """Text between "divert"/"undivert" or "append"/"unappend"."""
    return ";s%s;%s;e%s;%s\r\n;tun%s;" % (tag, name, tag, text, tag)


# Alpha has a button in the bar; beta is menu-only and its command names a
# file, which a command the server defined may never do.
def popup_steps(evil_path):
    return [
        {"expect": "^_zorvik", "timeout": 15},
        {"send": LOGIN + window_create("alpha", "Alpha Popup", "30 5", "look alpha")
         + window_create("beta", "Beta Popup", "30 5", "//debugfilename " + evil_path, "menuonly")
         + "Welcome.\r\n"},
        {"expect": "^look alpha$", "timeout": 60},
        {"send": into("divert", "alpha", RED + "X" * 24)},
        {"expect": "^step2$", "timeout": 60},
        {"send": into("divert", "alpha", GREEN + "X" * 24)},
        {"expect": "^step3$", "timeout": 60},
        {"send": into("append", "alpha", BLUE + "X" * 24)},
        {"expect": "^never$", "timeout": 240},
    ]


# The player's settings: the embedded layout without function keys puts the
# popup bar at the window's bottom left; the channel window is on.
CHARACTER_FILE = """<single_config>
  <name>Tester</name>
  <current_layout>0</current_layout>
  <fkey_button_display>0</fkey_button_display>
  <channel_window_enable>1</channel_window_enable>
  <channel_window_dupe>1</channel_window_dupe>
</single_config>
"""
BUTTON_ROW = 46   # the popup bar's height; its first button is a square 4 pixels in


def write_character(home):
    folder = os.path.join(home.config_dir, "char_configs")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "Tester.cfg"), "w") as f:
        f.write(CHARACTER_FILE)


def pixels_of(window):
    """The window's picture as rows of (r, g, b)."""
    out = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window], capture_output=True,
                         text=True, check=True).stdout
    g = dict(line.split("=", 1) for line in out.split())
    path = "/tmp/th-e2e-popups-%d.png" % os.getpid()
    screenshot(path)
    raw = subprocess.run(["/usr/bin/convert", path, "-crop", "%sx%s+%s+%s" % (g["WIDTH"], g["HEIGHT"], g["X"],
                          g["Y"]), "+repage", "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout
    os.unlink(path)
    width = int(g["WIDTH"])
    return [[tuple(raw[i:i + 3]) for i in range(y * width * 3, (y + 1) * width * 3, 3)]
            for y in range(len(raw) // (3 * width))]


def ink(rows, colour):
    """Pixels of rows that lean to colour ("red", "green" or "blue"): small
    glyphs never reach full ink, so the colour is judged by its proportions."""
    c = {"red": 0, "green": 1, "blue": 2}[colour]
    count = 0
    for row in rows:
        for p in row:
            others = [p[i] for i in range(3) if i != c]
            if p[c] > 80 and p[c] > 2 * max(others):
                count += 1
    return count


def client_top(rows):
    """The first row below the menu bar (light grey)."""
    return next(y for y, row in enumerate(rows) if min(row[5]) < 150)


def channel_rows(rows):
    """The channel window's displays: below its tab row (whose blue faces
    must not count), in the top fifth of the window."""
    return rows[client_top(rows) + 24:len(rows) // 5]


def main_rows(rows):
    return rows[len(rows) * 3 // 10:len(rows) * 85 // 100]


def position(window):
    out = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window], capture_output=True,
                         text=True, check=True).stdout
    g = dict(line.split("=", 1) for line in out.split())
    return int(g["X"]), int(g["Y"])


def popups_menu(s, index):
    """Chooses item index of the Popups menu: its mnemonic is Preferences'
    too, so it is reached from Maps, whose first item opens no submenu."""
    s.choose(("alt+m", "Left"), index)


class PopupTest(unittest.TestCase):
    def test_popups_open_by_key_button_and_menu_and_show_their_text(self):
        with TempHome() as home:
            evil = os.path.join(home.path, "evil.log")
            with scenario_world(popup_steps(evil)) as game:
                write_character(home)
                s = start_session(self, home, game)
                self.assertTrue(wait_for(s.reports, 20), "no status report after login")
                s.settle(1.0)

                # Ctrl+1: the bar's first (and only) popup, alpha.
                s.key("ctrl+1")
                lines = s.wait_line("look alpha")
                self.assertLess(lines.index("zvlwindow open alpha"), lines.index("look alpha"))
                alpha = wait_for(lambda: window_named("Alpha Popup"), 10)
                self.assertIsNotNone(alpha, "alpha did not open")
                # "divert" fills it, a second "divert" replaces, "append" adds.
                self.assertTrue(wait_for(lambda: ink(pixels_of(alpha), "red") > 40, 10), "no diverted text")
                s.type_line("step2")
                self.assertTrue(wait_for(lambda: ink(pixels_of(alpha), "green") > 40, 10), "no new text")
                self.assertEqual(ink(pixels_of(alpha), "red"), 0, "divert did not replace")
                s.type_line("step3")
                self.assertTrue(wait_for(lambda: ink(pixels_of(alpha), "blue") > 40, 10), "no appended text")
                self.assertGreater(ink(pixels_of(alpha), "green"), 40, "append replaced the text")

                # The popup bar's button closes it again.
                x, y, width, height = s.geometry()
                side = BUTTON_ROW - 7
                xdotool("mousemove", str(x + 4 + side // 2), str(y + height - BUTTON_ROW + 4 + side // 2),
                        "click", "1")
                s.wait_line("zvlwindow close alpha")
                self.assertTrue(wait_for(lambda: not window_named("Alpha Popup"), 10))

                # Ctrl+2: the second popup, beta (menu-only). Its command names
                # a file: refused, never sent, no file written.
                s.key("ctrl+2")
                s.wait_line("zvlwindow open beta")
                self.assertTrue(wait_for(lambda: window_named("Beta Popup"), 10), "beta did not open")
                self.assertTrue(wait_for(lambda: "refused '//debugfilename'" in home.debug_log(), 10),
                                home.debug_log()[-2000:])
                s.key("ctrl+2")
                s.wait_line("zvlwindow close beta")
                self.assertTrue(wait_for(lambda: not window_named("Beta Popup"), 10))

                # The Popups menu: newest first, so item 0 is beta, item 1 alpha.
                for n, word in ((2, "open"), (2, "close")):
                    popups_menu(s, 1)
                    line = "zvlwindow %s alpha" % word
                    self.assertTrue(wait_for(lambda: s.lines().count(line) == n, 10), s.lines())

                # The close box closes it as the button does.
                s.key("ctrl+1")
                self.assertTrue(wait_for(lambda: s.lines().count("zvlwindow open alpha") == 3, 10))
                alpha = wait_for(lambda: window_named("Alpha Popup"), 10)
                self.assertIsNotNone(alpha)
                s.client.close_window(alpha)
                self.assertTrue(wait_for(lambda: s.lines().count("zvlwindow close alpha") == 3, 10))
                self.assertTrue(wait_for(lambda: not window_named("Alpha Popup"), 10))

                self.assertFalse(any("debugfilename" in line for line in s.lines()))
                self.assertFalse(os.path.exists(evil))

    def test_a_moved_popup_opens_where_it_was_left_after_a_restart(self):
        steps = [{"expect": "^_zorvik", "timeout": 15},
                 {"send": LOGIN + window_create("alpha", "Alpha Popup", "30 5", "look alpha")},
                 {"expect": "^never$", "timeout": 240}]
        with TempHome() as home, scenario_world(steps) as game:
            write_character(home)
            for run in range(2):
                s = start_session(self, home, game)
                self.assertTrue(wait_for(s.reports, 20), "no status report after login")
                s.settle(1.0)
                s.key("ctrl+1")
                alpha = wait_for(lambda: window_named("Alpha Popup"), 10)
                self.assertIsNotNone(alpha)
                s.settle(0.5)
                if run == 0:
                    xdotool("windowmove", "--sync", alpha, "321", "234")
                    self.assertTrue(wait_for(lambda: position(alpha) == (321, 234), 5))
                else:
                    self.assertEqual(position(alpha), (321, 234))
                s.type_line("//quit")
                self.assertEqual(s.client.wait(timeout=15), 0)
                with open(os.path.join(home.config_dir, "char_configs", "Tester.cfg")) as f:
                    saved = f.read()
                self.assertRegex(saved, r"(?s)<name>alpha</name>\s*<x>321</x>\s*<y>234</y>")


def second_tab(rows):
    """Where to click the second channel tab, in window coordinates. The
    client area starts below the menu bar (light grey); the tab buttons stand
    one pixel in from its top left, equally wide, two pixels apart; their
    second bevel row has one colour across a button."""
    top = client_top(rows)
    bevel = rows[top + 2]
    width = 0
    while bevel[1 + width] == bevel[1]:
        width += 1
    return 1 + width + 2 + width // 2, top + 8


class ChannelTest(unittest.TestCase):
    def test_channel_text_reaches_its_tab_all_and_the_main_display_as_set(self):
        steps = [{"expect": "^_zorvik", "timeout": 15},
                 {"send": LOGIN + "Welcome.\r\n"},
                 {"expect": "^one$", "timeout": 60},
                 {"send": ";schdiv;gossip;echdiv;" + RED + "X" * 30 + "\r\n;tchudiv;"
                          ";schdiv;ooc;echdiv;" + BLUE + "X" * 30 + "\r\n;tchudiv;"},
                 {"expect": "^two$", "timeout": 60},
                 {"send": ";schdiv;gossip;echdiv;" + GREEN + "X" * 30 + "\r\n;tchudiv;"},
                 {"expect": "^never$", "timeout": 240}]
        with TempHome() as home, scenario_world(steps) as game:
            write_character(home)
            s = start_session(self, home, game)
            self.assertTrue(wait_for(s.reports, 20), "no status report after login")
            s.settle(1.0)

            # "(all)" is selected first and shows both channels; with
            # duplication on, the main display shows them too.
            s.type_line("one")
            self.assertTrue(wait_for(lambda: min(ink(channel_rows(pixels_of(s.window)), c) for c in ("red", "blue"))
                                     > 40, 10), "(all) lacks a channel")
            rows = pixels_of(s.window)
            self.assertGreater(ink(main_rows(rows), "red"), 40, "not duplicated")
            self.assertGreater(ink(main_rows(rows), "blue"), 40, "not duplicated")

            # The "gossip" tab shows gossip only.
            x, y, _, _ = s.geometry()
            tab_x, tab_y = second_tab(rows)
            xdotool("mousemove", str(x + tab_x), str(y + tab_y), "click", "1")
            self.assertTrue(wait_for(lambda: ink(channel_rows(pixels_of(s.window)), "blue") == 0, 10),
                            "ooc text in the gossip tab")
            self.assertGreater(ink(channel_rows(pixels_of(s.window)), "red"), 40)

            # Duplication off: channel text stays out of the main display.
            s.choose(PREFERENCES, 9)
            s.type_line("two")
            self.assertTrue(wait_for(lambda: ink(channel_rows(pixels_of(s.window)), "green") > 40, 10),
                            "no text in the gossip tab")
            self.assertEqual(ink(main_rows(pixels_of(s.window)), "green"), 0, "duplicated though off")


def resident_kib(pid):
    with open("/proc/%d/status" % pid) as f:
        return int(re.search(r"VmRSS:\s+(\d+)", f.read()).group(1))


class LostConnectionTest(unittest.TestCase):
    def test_text_after_a_connection_lost_inside_a_divert_reaches_the_main_display(self):
        # Every connection: text and a colour flash for the current target,
        # then a popup that takes the text ("divert" never closed) until the
        # player says "drop" and the world goes.
        steps = [{"expect": "^_zorvik", "timeout": 15},
                 {"send": "Before.\r\n;sevent;colorflash 400000 000000 5;eevent;" + LOGIN
                          + window_create("alpha", "Alpha Popup", "30 5", "look alpha")
                          + ";sdivert;alpha;edivert;Inside\r\n"},
                 {"expect": "^drop$", "timeout": 60},
                 {"close": True}]
        with TempHome() as home, scenario_world(steps) as game:
            write_character(home)
            s = start_session(self, home, game)
            self.assertTrue(wait_for(s.reports, 20), "no status report after login")
            s.key("ctrl+1")
            self.assertTrue(wait_for(lambda: window_named("Alpha Popup"), 10))
            s.type_line("drop")
            # The popups go with the connection.
            self.assertTrue(wait_for(lambda: not window_named("Alpha Popup"), 10))
            s.settle(1.0)
            s.type_line("connect")
            self.assertTrue(wait_for(lambda: sum(l.startswith("_zorvik") for l in s.lines()) == 2, 20))
            s.settle(1.5)
            self.assertIsNone(s.client.proc.poll(), "the client ended: %r" % (s.client.output(),))
            s.type_line("drop")
            self.assertTrue(wait_for(lambda: s.lines().count("drop") == 2, 10), s.lines())
            self.assertIsNone(s.client.proc.poll())


    def test_a_popup_whose_command_disconnects_leaves_the_client_running(self):
        steps = [{"expect": "^_zorvik", "timeout": 15},
                 {"send": LOGIN + window_create("bye", "Bye Popup", "30 5", "//disconnect")},
                 {"expect": "^never$", "timeout": 120}]
        with TempHome() as home, scenario_world(steps) as game:
            write_character(home)
            s = start_session(self, home, game)
            self.assertTrue(wait_for(s.reports, 20), "no status report after login")
            s.key("ctrl+1")
            # The command ran at once (the lines still queued went with the
            # connection): the connection is gone and the popup with it.
            game.wait_records(lambda r: any(x.get("event") == "close" for x in r), 10)
            self.assertTrue(wait_for(lambda: not window_named("Bye Popup"), 10))
            s.settle(1.0)
            self.assertIsNone(s.client.proc.poll())
            s.type_line("connect")
            self.assertTrue(wait_for(lambda: sum(l.startswith("_zorvik") for l in s.lines()) == 2, 20))


class HostileTest(unittest.TestCase):
    def test_huge_odd_and_countless_popups_and_channels_are_contained(self):
        odd = ["../x", "n" * 5000, "\u0001ctl\u0007\u001b[31m"]
        burst = "".join(window_create(name, "T " + name[:20], "40 5", "look") for name in odd)
        burst += "".join(window_create("p%d" % i, "P%d" % i, "20 3", "look") for i in range(28))
        burst += window_create("huge", "Huge Popup", "99999999 2147483647", "look")
        burst += "".join(window_create("q%d" % i, "Q%d" % i, "20 3", "look") for i in range(300))
        burst += "".join(";schdiv;channel-%d-\u0001\u0007%s;echdiv;line %d\r\n;tchudiv;" % (i, "z" * 40, i)
                         for i in range(1000))
        burst += ";sdivert;../x;edivert;" + "y" * 5000 + "\r\n;tundivert;"
        steps = [{"expect": "^_zorvik", "timeout": 15},
                 {"send": LOGIN + "Welcome.\r\n"},
                 {"expect": "^go$", "timeout": 60},
                 {"send": burst},
                 {"expect": "^never$", "timeout": 240}]
        with TempHome() as home, scenario_world(steps) as game:
            write_character(home)
            s = start_session(self, home, game)
            self.assertTrue(wait_for(s.reports, 20), "no status report after login")
            s.type_line("//debuglevel 2")
            s.settle(0.5)
            before = resident_kib(s.client.proc.pid)
            s.type_line("go")
            s.settle(3.0)
            s.type_line("alive")
            self.assertTrue(wait_for(lambda: "alive" in s.lines(), 20), "the client stopped answering")
            grown = resident_kib(s.client.proc.pid) - before
            self.assertLess(grown, 200 * 1024, "the client grew by %d KiB" % grown)

            # The huge popup is the newest that was admitted: Ctrl+1; it fits the screen.
            s.key("ctrl+1")
            s.wait_line("zvlwindow open huge")
            huge = wait_for(lambda: window_named("Huge Popup"), 10)
            self.assertIsNotNone(huge)
            out = subprocess.run(["xdotool", "getwindowgeometry", "--shell", huge], capture_output=True,
                                 text=True, check=True).stdout
            g = dict(line.split("=", 1) for line in out.split())
            self.assertLessEqual(int(g["WIDTH"]), 1280)
            self.assertLessEqual(int(g["HEIGHT"]), 1024)

            log = home.debug_log()
            for limit in ("clamped to 500 x 500", "32 popup windows already, ignoring 'q0'",
                          "too many popup windows!", "32 tabs already, no tab for"):
                self.assertIn(limit, log)

            # The character file stays readable, with a bounded list of places.
            s.type_line("//quit")
            self.assertEqual(s.client.wait(timeout=20), 0)
            root = ElementTree.parse(os.path.join(home.config_dir, "char_configs", "Tester.cfg")).getroot()
            names = [e.findtext("name") for e in root.iter("single_popup_window")]
            self.assertIn("huge", names)
            self.assertIn("../x", names)
            self.assertIn("n" * 99, names)
            self.assertLessEqual(len(names), 64)
            self.assertFalse(any(c < " " for name in names for c in name))
