"""The world's day cycle, the character's state icons and its group: the sky
at every game minute (a day in minutes with --fast-day), companions hurt in
fights, and resting and poison shown by the icons."""

import itertools
import sys
import time
import unittest

from harness import DEVSERVER_DIR, DevServer, parse_stream

sys.path.insert(0, DEVSERVER_DIR)
import world_data as data  # noqa: E402  pylint: disable=wrong-import-position
from character import Character  # noqa: E402  pylint: disable=wrong-import-position
from combat import Fight  # noqa: E402  pylint: disable=wrong-import-position
from output import Output  # noqa: E402  pylint: disable=wrong-import-position
from player import Player  # noqa: E402  pylint: disable=wrong-import-position
from world import World  # noqa: E402  pylint: disable=wrong-import-position

names = ("Day%s" % "".join(letters) for letters in itertools.product("abcdefghij", repeat=3))


def tag_payloads(data_bytes, wanted):
    return [payload for name, payload in parse_stream(data_bytes)[1] if name == wanted]


def sky_minutes(client, seconds):
    """The minutes of the "skystate" messages that arrive within seconds
    while the player does nothing."""
    deadline = time.monotonic() + seconds
    stream = b""
    while time.monotonic() < deadline:
        client.sock.settimeout(max(0.01, deadline - time.monotonic()))
        try:
            stream += client.sock.recv(65536)
        except (TimeoutError, OSError):
            break
    return [int(p.split()[2]) for p in tag_payloads(client.received + stream, "skystate")]


class DayTest(unittest.TestCase):
    def check_minute_by_minute(self, minutes, at_least):
        self.assertGreaterEqual(len(minutes), at_least, minutes)
        steps = {(b - a) % 1440 for a, b in zip(minutes, minutes[1:])}
        self.assertEqual(steps, {1}, minutes)

    def test_the_sky_comes_every_game_minute_without_a_command(self):
        with DevServer() as server, server.client() as client:
            client.create(next(names))
            # Two game minutes a second.
            self.check_minute_by_minute(sky_minutes(client, 2.2), 3)

    def test_a_fast_day_passes_in_three_minutes(self):
        with DevServer("--fast-day") as server, server.client() as client:
            client.create(next(names))
            minutes = sky_minutes(client, 2.2)
            # Eight game minutes a second.
            self.check_minute_by_minute(minutes, 12)


class ScriptedRandom:
    """Stands in for the world's dice: random() gives the listed numbers in
    turn, randint() its low end."""

    def __init__(self, numbers):
        self._numbers = iter(numbers)

    def random(self):
        return next(self._numbers)

    @staticmethod
    def randint(low, high):
        return low


class CombatTest(unittest.TestCase):
    def fight_round(self, numbers, wielding=False):
        me = Character("Ann", "pw")
        me.wielding = wielding
        goblin = data.MONSTERS[0]
        fight = Fight(goblin._replace(hp=1000), ScriptedRandom(numbers))
        result = fight.round(me)
        return me, result

    def test_the_goblin_wounds_the_player_or_a_companion(self):
        # random(): whom it aims at, then whether it hits, then its tricks.
        cases = [
            ("the hound", [0.1, 0.5], "pet"),
            ("the archer", [0.3, 0.5], "archer"),
            ("the player", [0.9, 0.5, 0.9, 0.9], "player"),
            ("a miss", [0.9, 0.95], None),
        ]
        for name, numbers, hurt in cases:
            with self.subTest(name):
                me, result = self.fight_round(numbers)
                low = data.MONSTERS[0].damage[0]
                self.assertEqual(me.pet.hp.value, data.PET_HP - (low if hurt == "pet" else 0))
                self.assertEqual(me.archer.hp.value, data.ARCHER_HP - (low if hurt == "archer" else 0))
                self.assertEqual(me.hp.value, data.START_HP - (low if hurt == "player" else 0))
                self.assertEqual(result.player_hurt, hurt == "player")

    def test_a_bloody_blow_can_poison_or_disarm(self):
        me, _ = self.fight_round([0.9, 0.5, 0.1])
        self.assertEqual(me.poisoned, data.POISON_TURNS)
        me, _ = self.fight_round([0.9, 0.5, 0.9, 0.1], wielding=True)
        self.assertFalse(me.wielding)
        self.assertEqual(me.poisoned, 0)

    def test_poison_wears_off_never_kills_and_sleep_cures_it(self):
        me = Character("Ann", "pw")
        me.poisoned = 2
        me.hp.value = 3
        self.assertEqual(me.poison_turn(), 2)
        self.assertEqual(me.poison_turn(), 0)   # one point left: the poison spares it
        self.assertEqual((me.hp.value, me.poisoned), (1, 0))
        me.poisoned = 5
        me.rest()
        self.assertEqual(me.poisoned, 0)


class StateDisplayTest(unittest.TestCase):
    def displays(self, me):
        out = Output()
        Player(World(), None, me)._sync(out)
        return out.data()

    def test_icons_and_group_follow_the_character(self):
        me = Character("Ann", "pw")
        self.assertEqual(tag_payloads(self.displays(me), "icons"), ["10000"])
        me.asleep = True
        self.assertEqual(tag_payloads(self.displays(me), "icons"), ["11000"])
        me.asleep, me.wielding, me.poisoned = False, True, 3
        self.assertEqual(tag_payloads(self.displays(me), "icons"), ["00001"])
        me.archer.hp.value = 10
        group = tag_payloads(self.displays(me), "group")[0].split("\n")
        self.assertEqual(group, ["100 100 50 50 80 80 Ann", "10 60 20 20 70 70 Wren", "40 40 0 0 60 60 -Bran-"])

    def test_resting_shows_the_sleeper(self):
        with DevServer() as server, server.client() as client:
            client.create(next(names))
            self.assertEqual(tag_payloads(client.command("rest"), "icons"), ["11000"])
            self.assertEqual(tag_payloads(client.command("wake"), "icons"), ["10000"])


if __name__ == "__main__":
    unittest.main()
