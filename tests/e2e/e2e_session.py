"""A player's session with the real client: keys and typing through
xdotool, screenshots of the window, the world's record of what the client
sent, and the menus opened with their mnemonics and walked with the arrow
keys as a player would."""

import os
import subprocess
import tempfile
import time

from e2e_harness import Client, client_lines, screenshot, wait_for, window_named


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


# The keys that open a menu. "&Preferences" and "&Popups" share their
# mnemonic, so alt+p alternates between them: Preferences is reached from
# File, whose first item opens no submenu.
FILE = ("alt+f",)
PREFERENCES = ("alt+f", "Right")
THEMES = ("alt+t",)
# The Themes items that open the toolkit's font dialog.
CHANGE_FONT, CHANGE_BUTTON_FONT = 8, 9


class Session:
    """The client's window with keyboard input, and the world's record."""

    def __init__(self, test, game, client, window):
        self.test, self.game, self.client, self.window = test, game, client, window

    def type_line(self, text):
        xdotool("windowfocus", "--sync", self.window)
        xdotool("type", "--delay", "15", text)
        xdotool("key", "Return")

    def key(self, *names):
        xdotool("windowfocus", "--sync", self.window)
        xdotool("key", "--delay", "80", *names)

    def lines(self):
        return client_lines(self.game.records())

    def reports(self):
        return [l for l in self.lines() if l.startswith("zvlstatus")]

    def wait_line(self, line, timeout=10):
        """Waits until the world has received line; returns all lines."""
        records = self.game.wait_records(lambda r: line in client_lines(r), timeout=timeout)
        return client_lines(records)

    def settle(self, seconds=0.6):
        time.sleep(seconds)

    def title(self):
        return subprocess.run(["xdotool", "getwindowname", self.window], capture_output=True,
                              text=True, check=True).stdout.strip()

    def shot(self, name):
        path = os.path.join(tempfile.gettempdir(), f"th-e2e-{os.getpid()}-{name}.png")
        screenshot(path)
        return path

    def geometry(self):
        """x, y, width, height of the window on the screen."""
        g = self.client.window_geometry(self.window)
        size, x, y = g.split("+")[:3]
        width, height = size.split("x")
        return int(x), int(y), int(width), int(height)

    def window_pixels(self, name):
        """The window's picture as raw RGB bytes (and its width)."""
        x, y, width, height = self.geometry()
        path = self.shot(name)
        out = subprocess.run(["/usr/bin/convert", path, "-crop", f"{width}x{height}+{x}+{y}",
                              "+repage", "-depth", "8", "rgb:-"], capture_output=True,
                             check=True).stdout
        os.unlink(path)
        return out, width

    @staticmethod
    def changed(before, after, width, caret=64):
        """Whether two pictures of the window differ in more pixels than the
        input line's blinking caret covers."""
        row = width * 3
        different = 0
        for y in range(0, min(len(before), len(after)), row):
            a, b = before[y:y + row], after[y:y + row]
            if a != b:
                different += sum(1 for x in range(0, row, 3) if a[x:x + 3] != b[x:x + 3])
                if different > caret:
                    return True
        return len(before) != len(after)

    def choose(self, menu, index, sub_index=None):
        """Activates item number index (separators not counted) of a menu, or
        item sub_index of the submenu there. menu is the keys that open the
        menu with its first item selected (FILE, PREFERENCES, THEMES)."""
        self.key(menu[0])
        self.settle(0.5)
        keys = list(menu[1:]) + ["Down"] * index
        if sub_index is not None:
            keys += ["Right"] + ["Down"] * sub_index
        if keys:
            xdotool("key", "--delay", "60", *keys)
        xdotool("key", "Return")
        self.settle(0.8)

    def choose_font(self, item, search):
        """Chooses the first face the font dialog finds for search, from the
        Themes item (CHANGE_FONT or CHANGE_BUTTON_FONT)."""
        self.choose(THEMES, item)
        dialog = wait_for(lambda: window_named("Choose font"), 10)
        self.test.assertIsNotNone(dialog, "no font dialog")
        xdotool("windowfocus", "--sync", dialog)
        xdotool("type", "--delay", "30", search)
        self.settle(1.0)
        xdotool("key", "Down")   # the first face the search found
        self.settle(0.4)
        xdotool("key", "Return")
        self.test.assertTrue(wait_for(lambda: not window_named("Choose font"), 10))

    def log_in(self, name="Tester", password="tester"):
        """Answers the world's login prompts; returns the lines it received."""
        self.game.wait_records(
            lambda r: any(l.startswith("_zorvik") for l in client_lines(r)), 15)
        self.settle(1.0)
        self.type_line(name)
        self.wait_line(name)
        self.settle()
        self.type_line(password)
        return self.wait_line(password)


def start_session(test, home, game, greeted=False, env_overrides=None):
    """The client started in home against game, killed when test ends; with
    greeted, once the world has its greeting and the text has settled."""
    client = Client(home.path, env_overrides=env_overrides)
    test.addCleanup(client.kill)
    window = client.window_id()
    test.assertIsNotNone(window, "the main window never appeared: %r, exit %r" %
                         (client.output(), client.proc.poll()))
    s = Session(test, game, client, window)
    if greeted:
        game.wait_records(lambda r: any(l.startswith("_zorvik") for l in client_lines(r)), 15)
        s.settle(1.5)
    return s
