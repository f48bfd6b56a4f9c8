"""Orca itself against the client in screen-reader mode: Orca runs on the
session's accessibility bus and speaks through a private speech-dispatcher
whose output module writes what it says to a file. The player logs in,
switches the mode on and types a command; Orca must say the input line's
name when it takes the focus, echo the typed keys, and speak the game's
answer from the announcement while the keyboard stays in the input line.
Run under dbus-run-session; Orca allows one instance per user, so these
tests never run in parallel (the game port's lock sees to that)."""

import os
import unittest

from access_env import read_lines, start_orca, start_private_speechd, stop
from e2e_harness import TempHome, wait_for, world
from e2e_session import PREFERENCES, start_session, xdotool

SCREEN_READER, MODE = 22, 0


class OrcaTest(unittest.TestCase):
    def test_orca_speaks_the_typed_command_and_the_games_answer(self):
        with world() as game, TempHome() as home:
            speechd, spoken = start_private_speechd(home.path)
            self.addCleanup(stop, speechd)
            run = os.path.join(home.path, "run")
            s = start_session(self, home, game, greeted=True, env_overrides={"XDG_RUNTIME_DIR": run})
            s.log_in()
            s.choose(PREFERENCES, SCREEN_READER, MODE)
            orca = start_orca(home.path, os.path.join(home.path, "orca-debug.txt"), spoken)
            self.addCleanup(stop, orca)

            xdotool("windowfocus", "--sync", s.window)
            self.assertTrue(wait_for(lambda: any("Command input" in l for l in read_lines(spoken)), 10),
                            read_lines(spoken))
            before = len(read_lines(spoken))
            xdotool("type", "--delay", "150", "look")
            s.settle(1.0)
            xdotool("key", "Return")
            self.assertTrue(wait_for(lambda: any(l.startswith("[Exits:") for l in read_lines(spoken)), 15),
                            read_lines(spoken))
            said = read_lines(spoken)[before:]
            keys = [l.strip() for l in said if len(l.strip()) == 1]
            self.assertEqual(keys[:4], ["l", "o", "o", "k"], said)
            # The answer is said from an announcement made after the keys: as its
            # first line, or within the one that began with the echoed command, as
            # the lines that arrive together go out in one batch.
            at = next((i for i, l in enumerate(said) if "Hollow Green" in l), None)
            self.assertIsNotNone(at, said)
            begun = [i for i in range(at + 1) if said[i].startswith("notification")]
            self.assertTrue(begun, said)
            last_key = max(i for i, l in enumerate(said) if l.strip() in ("l", "o", "k", "return"))
            self.assertGreater(begun[-1], last_key, said)
