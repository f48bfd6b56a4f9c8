"""The installed package: the client started the way its desktop entry starts
it shows its window under Xvfb, greets the local world and closes cleanly.
Run by tools/check_package.sh after it has installed the package."""

import configparser
import glob
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import e2e_harness  # noqa: E402  pylint: disable=wrong-import-position
from e2e_harness import (Client, TempHome, client_lines, colour_count,  # noqa: E402
                         scenario_world, screenshot, wait_for)

DESKTOP_ENTRY = "/usr/share/applications/org.tarnhollow.TarnHollow.desktop"
GREETING = r"^_zorvik \S+ 1\.096-gtk-rc5$"


def user_path():
    """The PATH a user's login gets (ENV_PATH of /etc/login.defs), which the
    desktop's menu searches; a root shell's PATH lacks /usr/games."""
    with open("/etc/login.defs", encoding="utf-8") as f:
        for line in f:
            words = line.split()
            if len(words) == 2 and words[0] == "ENV_PATH" and words[1].startswith("PATH="):
                return words[1][len("PATH="):]
    return "/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games"


def desktop_entry():
    parser = configparser.ConfigParser(interpolation=None)
    parser.optionxform = str  # keys are case-sensitive
    with open(DESKTOP_ENTRY, encoding="utf-8") as f:
        parser.read_file(f)
    return parser["Desktop Entry"]


class InstalledClientTest(unittest.TestCase):
    def test_menu_entry_starts_the_installed_client_which_greets_the_world(self):
        entry = desktop_entry()
        program = shutil.which(entry["Exec"].split()[0], path=user_path())
        self.assertEqual(program, "/usr/games/tarn-hollow")
        self.assertTrue(glob.glob("/usr/share/icons/hicolor/*/apps/%s.png" % entry["Icon"]),
                        "no icon for the menu entry")
        e2e_harness.CLIENT = program

        steps = [{"expect": GREETING, "timeout": 15}, {"send": "Welcome to the installed client.\r\n"}]
        with scenario_world(steps) as game, TempHome() as home:
            client = Client(home.path)
            self.addCleanup(client.kill)
            window = client.window_id()
            self.assertIsNotNone(window, "the main window never appeared")
            records = game.wait_records(
                lambda r: any(line.startswith("_zorvik") for line in client_lines(r)), timeout=15)
            self.assertRegex(client_lines(records)[0], GREETING)
            self.assertTrue(os.path.isdir(home.config_dir))

            # The greeting may come before the window's first paint.
            shot = os.path.join(tempfile.gettempdir(), "th-installed-client.png")

            def colours():
                screenshot(shot)
                return colour_count(shot, client.window_geometry(window))
            self.assertTrue(wait_for(lambda: colours() > 1, 10, interval=0.5), "the window is blank")
            # The desktop matches the window to its menu entry by the window's class.
            wm_class = subprocess.run(["xprop", "-id", window, "WM_CLASS"],
                                      capture_output=True, text=True, check=True).stdout
            self.assertIn('"%s"' % entry["StartupWMClass"], wm_class)

            client.close_window(window)
            self.assertEqual(client.wait(timeout=10), 0)


if __name__ == "__main__":
    unittest.main()
