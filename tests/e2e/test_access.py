"""The screen-reader mode in the real client against the local world: the
accessible tree a screen reader reads (pyatspi on the session's own
accessibility bus), the announcement of new game text, and speech through a
private speech-dispatcher whose output module writes what it would say to a
file. Run under dbus-run-session."""

import os
import unittest

from access_env import collect_events, find_app, read_lines, start_private_speechd, stop, text_of, walk
from e2e_harness import TempHome, wait_for, world
from e2e_session import PREFERENCES, start_session, xdotool

SCREEN_READER = 22   # the Preferences item of the submenu, separators not counted
MODE, SPEAK_MYSELF = 0, 2


class AccessTest(unittest.TestCase):
    def start(self, home, game):
        # libspeechd looks for its server under the runtime folder.
        run = os.path.join(home.path, "run")
        os.makedirs(run, mode=0o700, exist_ok=True)
        return start_session(self, home, game, greeted=True, env_overrides={"XDG_RUNTIME_DIR": run})

    def accessible_app(self):
        app = wait_for(lambda: find_app("tarn-hollow"), 15)
        self.assertIsNotNone(app, "the client is not on the accessibility bus")
        return app

    def named(self, app, name):
        for _, acc in walk(app):
            if acc.name == name:
                return acc
        self.fail("no accessible object named %r" % name)

    def announced_while(self, action, wanted, timeout=10):
        """The notification texts announced from the moment action runs until
        one contains wanted."""
        from gi.repository import GLib
        GLib.timeout_add(200, lambda: action() and False)
        events = collect_events(["object:state-changed:showing"], timeout,
                                lambda evs: any(wanted in (e[2] or "") for e in evs))
        return [e[2] for e in events if e[1] == "notification" and e[3] == 1]

    def test_the_tree_has_named_text_objects_and_new_text_is_announced(self):
        with world() as game, TempHome() as home:
            s = self.start(home, game)
            s.log_in()   # the mode is a setting of the character's own
            s.choose(PREFERENCES, SCREEN_READER, MODE)
            app = self.accessible_app()

            entry = self.named(app, "Command input")
            self.assertEqual(entry.getRoleName(), "entry")
            scrollback = self.named(app, "Game text")
            self.assertEqual(scrollback.getRoleName(), "text")
            self.assertIn("By what name", text_of(scrollback))
            for name in ("Gauges", "Status bar"):
                self.named(app, name)

            xdotool("windowfocus", "--sync", s.window)
            xdotool("type", "--delay", "20", "look")
            s.settle(0.3)
            self.assertEqual(text_of(entry), "look")
            announced = self.announced_while(lambda: xdotool("key", "Return"), "Exits")
            self.assertTrue(any("Exits" in text for text in announced), announced)
            self.assertFalse(any("\x1b" in text for text in announced), announced)
            self.assertIn("look", text_of(scrollback))

    def test_speech_dispatcher_says_the_game_in_order_and_enter_stops_it(self):
        with world() as game, TempHome() as home:
            speechd, spoken = start_private_speechd(home.path, synth_seconds=0.2)
            self.addCleanup(stop, speechd)
            s = self.start(home, game)
            s.log_in()
            s.choose(PREFERENCES, SCREEN_READER, SPEAK_MYSELF)
            s.choose(PREFERENCES, SCREEN_READER, MODE)
            s.type_line("look")
            self.assertTrue(wait_for(lambda: any("[Exits:" in l for l in read_lines(spoken)), 15),
                            (read_lines(spoken), home.debug_log()[-2500:]))
            heard = read_lines(spoken)
            # The room as the display shows it, without colour codes or the
            # rule after the typed command: its name, its text, its exits.
            self.assertFalse(any("\x1b" in l or "[0m" in l or "----" in l for l in heard), heard)
            order = [next(i for i, l in enumerate(heard) if l.startswith(start))
                     for start in (">look<", "Hollow Green", "Trampled grass", "[Exits:")]
            self.assertEqual(order, sorted(order), heard)

            # The review keys read the scrollback and the gauges on demand:
            # the last line is the prompt, the one before it the exits.
            s.key("alt+End")
            s.key("alt+Up")
            self.assertTrue(wait_for(lambda: read_lines(spoken)[-1].startswith("[Exits:"), 10),
                            read_lines(spoken))
            s.key("alt+Right")
            status = lambda: read_lines(spoken)[-1]
            self.assertTrue(wait_for(lambda: status().startswith("Health ") and "Time " in status(), 10),
                            read_lines(spoken))

            # The client's own listing queues many lines; Enter cuts them off.
            s.type_line("//commands")
            self.assertTrue(wait_for(lambda: any("//commands" in l for l in read_lines(spoken)), 10),
                            read_lines(spoken))
            xdotool("key", "Return")
            s.settle(5.0)
            heard = read_lines(spoken)
            self.assertFalse(any("connect <port>" in l for l in heard), heard)
