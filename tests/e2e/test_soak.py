"""Soak: the real client against the local world's chaos mode (a seeded
hostile stream of text, tags, telnet sequences and raw bytes, cut anywhere,
with closes and resets) for a bounded time, while a player types, scrolls and
clicks. The client must not crash, report a sanitizer error or hang: at the
end its window answers a close request. The figures of the run (bytes and
tags sent, connections, peak memory) are printed.

TH_SOAK_SECONDS sets the length (default 60; longer by hand)."""

import json
import os
import random
import tempfile
import time
import unittest

from e2e_harness import TempHome, screenshot, world
from e2e_session import start_session, xdotool

SECONDS = float(os.environ.get("TH_SOAK_SECONDS", "60"))
SEED = int(os.environ.get("TH_SOAK_SEED", "7"))
END_SHOT = os.path.join(tempfile.gettempdir(), "th-e2e-soak-end.png")
SANITIZER_REPORTS = ("ERROR: AddressSanitizer", "runtime error:", "ERROR: LeakSanitizer")

# What the player does: typed lines (never "quit", which ends the client
# while disconnected), keys, and clicks in the text and on the gauges.
LINES = ("look", "connect", "north", "say hello", "inventory", "x" * 300, "", "connect")
KEYS = ("Prior", "Next", "ctrl+s", "Escape", "Up", "Down", "ctrl+Up", "ctrl+Down", "End")


def peak_rss_kb(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


class SoakTest(unittest.TestCase):
    def test_chaos_world_while_a_player_plays(self):
        with world("--chaos", str(SEED), "--chaos-seconds", str(SECONDS)) as game, TempHome() as home:
            s = start_session(self, home, game)
            pid = s.client.proc.pid
            player = random.Random(SEED)
            x, y, width, height = s.geometry()
            end = time.monotonic() + SECONDS
            actions = 0
            while time.monotonic() < end and s.client.proc.poll() is None:
                roll = player.random()
                if roll < 0.4:
                    s.type_line(player.choice(LINES))
                elif roll < 0.7:
                    s.key(player.choice(KEYS))
                else:
                    # The text area and the gauge strip: the left two thirds,
                    # below the menu bar and above the input line.
                    cx = x + player.randint(20, width * 2 // 3)
                    cy = y + player.randint(40, height * 2 // 3)
                    xdotool("mousemove", str(cx), str(cy), "click", str(player.choice((1, 1, 2, 3))))
                actions += 1
                time.sleep(player.uniform(0.05, 0.4))

            self.assertIsNone(s.client.proc.poll(), "the client ended: %r" % (s.client.output(),))
            peak = peak_rss_kb(pid)
            summary_line = game.stdout_line(10)
            if summary_line is None:
                # Disconnected at the end: a new connection ends the run. The
                # player's last keys may have left a recalled command in the
                # input line: Escape ends the scroll locks of the main display
                # and the channel window, then clears the line.
                s.key("Escape", "Escape", "Escape")
                s.type_line("connect")
                summary_line = game.stdout_line(20)
            if summary_line is None:
                # The button bar's Connect button (disconnected, the bar
                # shows Connect and Quit at its top right).
                print("soak: the typed connect did not connect; clicking the Connect button")
                xdotool("mousemove", str(x + width - 52), str(y + 55), "click", "1")
                summary_line = game.stdout_line(20)
            if summary_line is None:
                screenshot(END_SHOT)
            self.assertIsNotNone(summary_line, "the chaos run never ended (picture in %s); the client's log "
                                 "ends %r; the world's %r" % (END_SHOT, home.debug_log()[-3000:],
                                                               game.stderr()[-2000:]))
            summary = json.loads(summary_line)
            summary.update({"player_actions": actions, "peak_rss_mb": round(peak / 1024, 1)})
            print("soak: %s" % json.dumps(summary))

            self.assertEqual(s.client.leave(s.window, timeout=20), 0, "the window did not close")
            stderr = s.client.output()[1]
            for report in SANITIZER_REPORTS:
                self.assertNotIn(report, stderr)
            self.assertTrue(os.path.exists(os.path.join(home.config_dir, "tarn_hollow.cfg")))


if __name__ == "__main__":
    unittest.main()
