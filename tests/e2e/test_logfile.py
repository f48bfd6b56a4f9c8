"""File, "Save Logfile" with the real client: the HTML export of a coloured
session opens in headless Chromium with its colours and with game text shown
as text, never run as markup; a write that fails on the way says so and
leaves no file behind."""

import os
import resource
import shutil
import subprocess
import tempfile
import unittest

from e2e_harness import TempHome, scenario_world, wait_for, window_named
from e2e_session import FILE, start_session, xdotool

LOGIN = [{"expect": "^_zorvik", "timeout": 15}, {"send": ";slogin;Tester;elogin;"}]
SESSION = LOGIN + [{"send": "\u001b[1m\u001b[31mRED RED RED RED RED\r\n"
                            "\u001b[0m\u001b[32m<script>alert(1)</script> &amp; GREEN GREEN\r\n"
                            "\u001b[0mthe end\r\n"}]
CHROMIUM = shutil.which("chromium")


def pixels(path, width, height):
    raw = subprocess.run(["/usr/bin/convert", path, "-depth", "8", "rgb:-"],
                         capture_output=True, check=True).stdout
    return [tuple(raw[i:i + 3]) for i in range(0, width * height * 3, 3)]


def near(colour, wanted, tolerance=40):
    return all(abs(a - b) <= tolerance for a, b in zip(colour, wanted))


class LogfileTest(unittest.TestCase):
    def start(self, home, game):
        return start_session(self, home, game, greeted=True)

    def save_logfile(self, s, path):
        s.choose(FILE, 2)   # Save Logfile
        dialog = wait_for(lambda: window_named("Save Logfile"), 10)
        self.assertIsNotNone(dialog, "no save dialog")
        s.settle(1.0)
        xdotool("windowfocus", "--sync", dialog)
        xdotool("key", "ctrl+a")
        xdotool("type", "--delay", "20", path)
        s.settle(0.5)
        # The first Return may only accept the chooser's completion; on a
        # loaded machine the chooser takes its time.
        for _ in range(5):
            xdotool("windowfocus", "--sync", dialog)
            xdotool("key", "Return")
            if wait_for(lambda: not window_named("Save Logfile"), 5):
                break
        self.assertFalse(window_named("Save Logfile"), "the save dialog stayed open")
        s.settle(0.5)

    @unittest.skipUnless(CHROMIUM, "chromium is not installed")
    def test_html_export_keeps_colours_and_shows_markup_as_text(self):
        with scenario_world(SESSION) as game, TempHome() as home:
            s = self.start(home, game)
            page = os.path.join(home.path, "session.html")
            self.save_logfile(s, page)
            self.assertTrue(os.path.exists(page), "no logfile written")
            with open(page) as f:
                html = f.read()
            self.assertIn('<span class="bred">RED RED', html)
            self.assertIn("&lt;script&gt;alert(1)&lt;/script&gt; &amp;amp; GREEN", html)

            profile = tempfile.mkdtemp(prefix="th-chromium-")
            self.addCleanup(shutil.rmtree, profile, True)
            shot = os.path.join(profile, "page.png")
            common = [CHROMIUM, "--headless", "--no-sandbox", "--disable-gpu",
                      "--disable-background-networking", "--disable-component-update",
                      "--disable-sync", "--no-first-run", f"--user-data-dir={profile}"]
            subprocess.run(common + [f"--screenshot={shot}", "--window-size=800,300",
                                     "file://" + page], capture_output=True, timeout=120)
            colours = pixels(shot, 800, 300)
            self.assertTrue(any(near(c, (0xff, 0x55, 0x55)) for c in colours), "no bright red")
            self.assertTrue(any(near(c, (0x00, 0xaa, 0x00)) for c in colours), "no green")
            # The page as the browser built it: the game's "<script>" is text,
            # not an element, and the literal "&amp;" survives.
            dom = subprocess.run(common + ["--dump-dom", "file://" + page], capture_output=True,
                                 text=True, timeout=120).stdout
            self.assertNotIn("<script>", dom)
            self.assertIn("&lt;script&gt;alert(1)&lt;/script&gt; &amp;amp; GREEN", dom)

    def test_a_failed_write_is_reported_and_leaves_no_file(self):
        big = LOGIN + [{"send": ("x" * 70 + "\r\n") * 3000}]
        with scenario_world(big) as game, TempHome() as home:
            # The client starts under a file size limit below the log's size.
            soft, hard = resource.getrlimit(resource.RLIMIT_FSIZE)
            resource.setrlimit(resource.RLIMIT_FSIZE, (100000, hard))
            try:
                s = self.start(home, game)
            finally:
                resource.setrlimit(resource.RLIMIT_FSIZE, (soft, hard))
            before, _ = s.window_pixels("before-save")
            target = os.path.join(home.path, "big.txt")
            self.save_logfile(s, target)
            after, _ = s.window_pixels("after-save")
            self.assertNotEqual(before, after, "nothing was shown")
            self.assertIsNone(s.client.proc.poll(), "the client died")
            leftovers = [n for n in os.listdir(home.path) if n.startswith("big")]
            self.assertEqual(leftovers, [])
            with open(os.path.join(home.config_dir, "zorvik_log.txt")) as f:
                self.assertIn("cannot write '%s'" % target, f.read())


if __name__ == "__main__":
    unittest.main()
