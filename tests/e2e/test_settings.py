"""Every item of the Preferences and Themes menus, chosen in the real client
as a player does (the menu bar, the arrow keys, Return), with what each
visibly does, saved and brought back by a restart; the scroll keys of the
input line; the font colours; a font chosen in the toolkit's dialog; and a
second character's own settings applied at its login."""

import os
import re
import shutil
import unittest

from e2e_harness import TempHome, scenario_world, wait_for, window_named, world
from e2e_session import CHANGE_FONT, FILE, PREFERENCES, THEMES, start_session

# What an item does on its own:
#   PICTURE  the window's picture changes
#   REPORT   the status report to the server changes
#   WORLD    its picture needs what only the world sends: a group and the
#            sky (test_status_bar.py checks them) or channel text
#            (test_popups.py)
PICTURE, REPORT, WORLD = "picture", "report", "world"


# (label, menu, item, submenu item, file, key, saved value, effects), in the
# order the test chooses them; items count without separators. Each choice
# changes its setting, and is chosen where its effect can show (the gauge
# strip, for one, changes height only with the last of its three bars).
CHAR, SYSTEM = "char", "system"
ITEMS = [
    ("Main Scrollbar", PREFERENCES, 18, None, CHAR, "mw_scrollbar_enable", "0", {PICTURE}),
    ("Use Default Preferences", PREFERENCES, 23, None, CHAR, "mw_scrollbar_enable", "1",
     {PICTURE, REPORT}),
    ("Layout / Embedded", PREFERENCES, 0, 0, CHAR, "current_layout", "0", {PICTURE, REPORT}),
    ("Group Display / Horizontal", PREFERENCES, 1, 2, CHAR, "group_status_display", "2",
     {REPORT, WORLD}),
    ("Group Display / Bar Invert", PREFERENCES, 1, 3, CHAR, "group_status_inverted_bars", "0",
     {WORLD}),
    ("Status Bar", PREFERENCES, 2, None, CHAR, "status_bar", "0", {PICTURE, REPORT}),
    ("Sky Bar", PREFERENCES, 3, None, CHAR, "sky_bar", "0", {REPORT, WORLD}),
    ("Enemy HP Bar", PREFERENCES, 5, None, CHAR, "enemy_hpbar_enable", "0", {PICTURE, REPORT}),
    ("HP Bar", PREFERENCES, 4, None, CHAR, "hpbar_enable", "0", {PICTURE, REPORT}),
    ("Exp Bar", PREFERENCES, 6, None, CHAR, "exp_display", "0", {PICTURE, REPORT}),
    ("Show Color Flash Events", PREFERENCES, 7, None, CHAR, "colorflash_enable", "0", {REPORT}),
    ("Tabbed Channel Window", PREFERENCES, 8, None, CHAR, "channel_window_enable", "1",
     {PICTURE, REPORT}),
    ("Duplicate Channel Sends", PREFERENCES, 9, None, CHAR, "channel_window_dupe", "0",
     {REPORT, WORLD}),
    ("Popup Buttons", PREFERENCES, 10, None, CHAR, "popup_display", "0", {PICTURE, REPORT}),
    ("Function Key Buttons", PREFERENCES, 11, None, CHAR, "fkey_button_display", "1",
     {PICTURE, REPORT}),
    ("Hint Buttons", PREFERENCES, 13, None, CHAR, "hint_button_enable", "0", {PICTURE, REPORT}),
    ("Direction Buttons", PREFERENCES, 12, None, CHAR, "direction_button_enable", "1",
     {PICTURE, REPORT}),
    ("Select Last Command", PREFERENCES, 14, None, CHAR, "cmd_pushthrough", "1", set()),
    ("Enable Local Echo", PREFERENCES, 15, None, CHAR, "local_echo", "0", set()),
    ("Command Separator", PREFERENCES, 16, None, CHAR, "cmd_separator", "0", {REPORT}),
    ("Move Using Number Pad", PREFERENCES, 17, None, CHAR, "keypad_walking", "0", set()),
    ("Locking Scrollback", PREFERENCES, 19, None, CHAR, "locking_scrollback_enable", "1", set()),
    ("Enable URL Linking", PREFERENCES, 20, None, CHAR, "url_hotlinking", "0", set()),
    ("Enable Sounds", PREFERENCES, 21, None, SYSTEM, "system_audio_enable", "0", {REPORT}),
    ("Screen Reader / Screen Reader Mode", PREFERENCES, 22, 0, CHAR, "screen_reader_mode", "1", set()),
    ("Background Colors / Cyan", THEMES, 1, 5, CHAR, "current_background_theme", "70",
     {PICTURE, REPORT}),
    ("Default Color/Background", THEMES, 3, None, CHAR, "current_background_theme", "2",
     {PICTURE, REPORT}),
    ("Background Styles / Bubbles", THEMES, 2, 5, CHAR, "theme_bg_setting", "4",
     {PICTURE, REPORT}),
    ("Button Colors / Green", THEMES, 0, 4, CHAR, "current_theme", "60", {PICTURE, REPORT}),
    ("Font Colors / GMud", THEMES, 4, 2, CHAR, "font_colors_setting", "3", {PICTURE, REPORT}),
    ("Bigger Font", THEMES, 5, None, CHAR, "font_size", "9", {PICTURE}),
    ("Bigger Font", THEMES, 5, None, CHAR, "font_size", "10", {PICTURE}),
    ("Smaller Font", THEMES, 6, None, CHAR, "font_size", "9", {PICTURE}),
    ("Compact Font", THEMES, 7, None, CHAR, "compact_mode", "1", {PICTURE}),
    # "Change Font" (8) and "Change Button Font" (9) open the toolkit's font
    # dialog: test_a_font_chosen_in_the_dialog_is_drawn_after_a_restart.
]

# The scripted world's login: the player plays as Tester at once.
LOGIN = [{"expect": "^_zorvik", "timeout": 15}, {"send": ";slogin;Tester;elogin;"}]

# Pure red: the main display's frame while scroll lock holds it.
RED = (255, 0, 0)


def saved_value(home, which, key, name="Tester"):
    """The value of key in the system file or in the character file of name."""
    path = (os.path.join(home.config_dir, "tarn_hollow.cfg") if which == SYSTEM else
            os.path.join(home.config_dir, "char_configs", f"{name}.cfg"))
    with open(path) as f:
        match = re.search(f"<{key}>([^<]*)</{key}>", f.read())
    return match.group(1) if match else None


def count_colour(pixels, colour):
    target = bytes(colour)
    return sum(1 for i in range(0, len(pixels), 3) if pixels[i:i + 3] == target)


class SettingsTest(unittest.TestCase):
    def start(self, home, game):
        return start_session(self, home, game)

    def save_and_quit(self, s):
        # While playing, Save and Quit asks first (test_dialogs.py); these
        # worlds never log the player off, so the client leaves by "//quit".
        s.choose(FILE, 4)   # Save and Quit
        self.assertTrue(wait_for(lambda: window_named("Save and Leave Tarn Hollow?"), 5))
        s.type_line("//quit")
        self.assertEqual(s.client.wait(timeout=10), 0)

    def test_every_preferences_and_themes_item_acts_is_saved_and_comes_back(self):
        # A world that only logs the player in: nothing else changes the
        # picture while an item is chosen.
        with scenario_world(LOGIN) as game, TempHome() as home:
            s = self.start(home, game)
            self.assertTrue(wait_for(s.reports, 15), "no status report after login")
            s.settle(1.0)
            for label, menu, index, sub, _, _, _, effects in ITEMS:
                with self.subTest(item=label):
                    before, width = s.window_pixels("before")
                    reports = len(s.reports())
                    s.choose(menu, index, sub)
                    if REPORT in effects:
                        self.assertTrue(wait_for(lambda: len(s.reports()) > reports, 5),
                                        "no new status report")
                    else:
                        s.settle(0.3)
                        self.assertEqual(len(s.reports()), reports, "an unexpected report")
                    if PICTURE in effects:
                        after, _ = s.window_pixels("after")
                        self.assertTrue(s.changed(before, after, width), "the window did not change")
            last_report = s.reports()[-1]
            self.save_and_quit(s)
            finals = {}
            for _, _, _, _, which, key, value, _ in ITEMS:
                finals[which, key] = value
            for (which, key), value in finals.items():
                self.assertEqual(saved_value(home, which, key), value, key)
            char_file = os.path.join(home.config_dir, "char_configs", "Tester.cfg")
            with open(char_file) as f:
                first_run = f.read()

            # The next run starts with every setting as it was left: the
            # report after login is the same, and so is the saved file.
            s = self.start(home, game)
            reports = len(s.reports())
            self.assertTrue(wait_for(lambda: len(s.reports()) > reports, 15))
            self.assertEqual(s.reports()[-1], last_report)
            self.save_and_quit(s)
            with open(char_file) as f:
                self.assertEqual(f.read(), first_run)

    def test_scroll_keys_of_the_input_line(self):
        with world() as game, TempHome() as home:
            s = self.start(home, game)
            s.log_in()
            for _ in range(8):
                s.type_line("look")
            s.wait_line("look")
            s.settle(1.0)
            following, width = s.window_pixels("following")
            background_red = count_colour(following, RED)

            s.key("Prior")
            s.settle()
            locked, _ = s.window_pixels("locked")
            self.assertTrue(s.changed(following, locked, width), "Page Up did not scroll back")
            self.assertGreater(count_colour(locked, RED), background_red + 1000,
                               "no red scroll-lock frame")

            s.key("Escape")
            s.settle()
            unlocked, _ = s.window_pixels("unlocked")
            self.assertLess(count_colour(unlocked, RED), background_red + 200,
                            "Escape left the scroll lock on")

            s.key("Prior")
            s.settle()
            s.type_line("score")
            s.wait_line("score")
            s.settle()
            back, _ = s.window_pixels("back")
            self.assertLess(count_colour(back, RED), background_red + 200,
                            "Enter did not follow the end again")

    def test_the_input_lines_layout_keys_change_the_window(self):
        # (keys, setting, value saved): Ctrl+} grows the input line by 12
        # pixels, Ctrl+Shift+9 hides the main scroll bar.
        keys = [("ctrl+braceright", "input_height", "60"),
                ("ctrl+shift+9", "mw_scrollbar_enable", "0")]
        with scenario_world(LOGIN) as game, TempHome() as home:
            s = self.start(home, game)
            self.assertTrue(wait_for(s.reports, 15), "no login")
            s.settle(1.0)
            for key, _, _ in keys:
                with self.subTest(key=key):
                    before, width = s.window_pixels("before-key")
                    s.key(key)
                    s.settle()
                    after, _ = s.window_pixels("after-key")
                    self.assertTrue(s.changed(before, after, width), "the window did not change")
            self.save_and_quit(s)
            for key, setting, value in keys:
                self.assertEqual(saved_value(home, CHAR, setting), value, key)

    def test_gmud_colours_draw_new_bright_red_text(self):
        steps = [
            {"expect": "^_zorvik", "timeout": 15},
            {"send": ";slogin;Tester;elogin;Welcome.\r\n"},
            {"expect": "^red$", "timeout": 30},
            # Bright, then red: one parameter per sequence, as the game sends them.
            {"send": "\u001b[1m\u001b[31m" + "#" * 60 + "\r\n" + "#" * 60 + "\u001b[0m\r\n"},
        ]
        with scenario_world(steps) as game, TempHome() as home:
            s = self.start(home, game)
            self.assertTrue(wait_for(s.reports, 15), "no login")
            s.settle(1.0)
            s.choose(THEMES, 4, 2)   # Font Colors / GMud
            before, _ = s.window_pixels("before-red")
            s.type_line("red")
            s.wait_line("red")
            s.settle(1.0)
            after, _ = s.window_pixels("gmud")

            # GMud's bright red is pure red, the default scheme's (255, 85, 85);
            # small glyphs blend either with the black behind them.
            def pure_red(pixels):
                return sum(1 for i in range(0, len(pixels), 3)
                           if pixels[i] > 128 and pixels[i + 1] == 0 and pixels[i + 2] == 0)
            self.assertGreater(pure_red(after) - pure_red(before), 300,
                               "no text in GMud's bright red")
            self.assertEqual(count_colour(after, (255, 85, 85)),
                             count_colour(before, (255, 85, 85)),
                             "new text drawn in the default scheme")

    def test_the_servers_flashes_blink_the_display_and_the_input_panel(self):
        steps = []
        for target in ("main_window", "input_window"):
            steps += [{"expect": f"^{target}$", "timeout": 30},
                      {"send": f";sconfig;{target} flash;econfig;"}]
        with scenario_world([{"expect": "^_zorvik", "timeout": 15}] + steps) as game, \
                TempHome() as home:
            s = self.start(home, game)
            s.game.wait_records(lambda r: s.lines(), 15)
            s.settle(1.0)
            for target in ("main_window", "input_window"):
                with self.subTest(target=target):
                    s.type_line(target)
                    s.wait_line(target)
                    # The flash blinks for 3.2 s in half-periods of 200 ms.
                    during = [s.window_pixels(f"flash{i}")[0] for i in range(4)]
                    s.settle(4.0)
                    after, width = s.window_pixels("after-flash")
                    self.assertTrue(any(s.changed(p, after, width) for p in during), "nothing blinked")
                    settled, _ = s.window_pixels("settled")
                    self.assertFalse(s.changed(after, settled, width), "still blinking")

    def first_text_line(self, s, name):
        """The pixels of the main display's first text line ("Connecting to
        server...") in the window's picture."""
        pixels, width = s.window_pixels(name)
        rows = [pixels[y * width * 3:(y + 1) * width * 3] for y in range(len(pixels) // (width * 3))]

        # A text row of the display: black with some grey ink. The menu bar
        # above it is light, the display's frame grey or white all along.
        # The columns lie right of the left column (the docked map and the
        # group display), inside the display.
        left, right = 220, 600

        def is_text_row(row):
            columns = range(left * 3, right * 3, 3)
            black = sum(1 for i in columns if row[i] == row[i + 1] == row[i + 2] == 0)
            ink = sum(1 for i in columns if row[i] > 120 and row[i] == row[i + 1] == row[i + 2])
            return black > 100 and ink > 0
        inked = [y for y, row in enumerate(rows) if is_text_row(row)]
        self.assertTrue(inked, "no text on the display")
        top = inked[0]
        return b"".join(row[left * 3:right * 3] for row in rows[top:top + 12])

    def test_a_font_chosen_in_the_dialog_is_drawn_after_a_restart(self):
        with scenario_world(LOGIN) as game, TempHome() as home, TempHome() as fresh:
            s = self.start(home, game)
            s.settle(2.0)
            default_face = self.first_text_line(s, "default-face")
            s.choose_font(CHANGE_FONT, "DejaVu Serif Bold")
            self.save_and_quit(s)
            self.assertIn("Serif", saved_value(home, CHAR, "font"))

            s = self.start(home, game)
            s.settle(2.0)
            chosen_face = self.first_text_line(s, "chosen-face")
            self.save_and_quit(s)

            # A first run whose configuration names that face from the start.
            shutil.copytree(home.config_dir, fresh.config_dir)
            s = self.start(fresh, game)
            s.settle(2.0)
            fresh_face = self.first_text_line(s, "fresh-face")
            self.save_and_quit(s)

            self.assertTrue(chosen_face != default_face, "the chosen face is not drawn")
            self.assertTrue(chosen_face == fresh_face, "a restart draws another face")

    def test_a_second_character_brings_its_own_layout_and_font_size(self):
        steps = [
            {"expect": "^_zorvik", "timeout": 15},
            {"expect": "^ann$", "timeout": 30},
            {"send": ";slogin;Ann;elogin;Welcome, Ann.\r\n"},
        ]
        with scenario_world(steps) as game, TempHome() as home:
            chars = os.path.join(home.config_dir, "char_configs")
            os.makedirs(chars)
            with open(os.path.join(chars, "Ann.cfg"), "w") as f:
                f.write("<single_config><name>Ann</name><font_size>14</font_size>"
                        "<current_layout>1</current_layout><mw_scrollbar_enable>0"
                        "</mw_scrollbar_enable></single_config>\n")
            s = self.start(home, game)
            s.game.wait_records(lambda r: s.lines(), 15)
            s.settle(1.5)
            before, width = s.window_pixels("before-ann")
            s.type_line("ann")
            self.assertTrue(wait_for(lambda: s.title() == "Tarn Hollow - Player Ann", 10))
            s.settle(1.0)
            after, _ = s.window_pixels("after-ann")
            self.assertTrue(s.changed(before, after, width), "the login changed nothing on screen")
            # The layout field of the report: Ann's own Left Top.
            self.assertTrue(wait_for(s.reports, 10))
            self.assertEqual(s.reports()[-1].split()[1][12], "1", s.reports())
            self.save_and_quit(s)
            self.assertEqual(saved_value(home, CHAR, "font_size", "Ann"), "14")
            self.assertEqual(saved_value(home, CHAR, "current_layout", "Ann"), "1")
            self.assertIn("14", saved_value(home, CHAR, "font", "Ann"))


if __name__ == "__main__":
    unittest.main()
