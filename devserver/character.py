"""A character of the world: where it is, its gauges, experience, state and
hound. Kept in memory for the life of the server."""

import hashlib
import os

import world_data as data

FULL_LEVEL = 1000  # experience is counted in tenths of a percent of a level


class Companion:
    """Someone who follows a character: gauges and a name. A follower is
    shown as a short entry of the group (health and movement only)."""

    def __init__(self, name, hp, mana, move, follower):
        self.name = name
        self.hp, self.mana, self.move = Gauge(hp), Gauge(mana), Gauge(move)
        self.follower = follower

    def gauges(self):
        return (self.hp, self.mana, self.move)

    def able(self):
        return self.hp.value > 0

    def group_line(self):
        """Six numbers and the name as the group display reads them."""
        name = "-%s-" % self.name if self.follower else self.name
        return (self.hp.value, self.hp.maximum, self.mana.value, self.mana.maximum,
                self.move.value, self.move.maximum, name)


class Gauge:
    """A value between 0 and its maximum."""

    def __init__(self, maximum):
        self.value = self.maximum = maximum

    def change(self, delta):
        self.value = max(0, min(self.maximum, self.value + delta))

    def fill(self):
        self.value = self.maximum


def _digest(salt, password):
    return hashlib.pbkdf2_hmac("sha256", password.encode("utf-8"), salt, 10000)


class Character:
    def __init__(self, name, password, pet_name=data.PET_NAME):
        self.name = name
        self._salt = os.urandom(16)
        self._password = _digest(self._salt, password)
        self.room = data.START_ROOM
        self.hp = Gauge(data.START_HP)
        self.mana = Gauge(data.START_MANA)
        self.move = Gauge(data.START_MOVE)
        self.archer = Companion(data.ARCHER_NAME, data.ARCHER_HP, data.ARCHER_MANA, data.ARCHER_MOVE,
                                follower=False)
        self.pet = Companion(pet_name, data.PET_HP, 0, data.PET_MOVE, follower=True)
        self.companions = (self.archer, self.pet)   # in the group's order
        self.level = 1
        self.experience = 0
        self.kills = 0
        self.wielding = False
        self.asleep = False
        self.poisoned = 0         # commands or rounds the poison still works
        self.spells = []          # spells in force, in the order cast
        self.journal = []         # lines, oldest first
        self.monster_back = {}    # monster name -> clock time it is back at its home

    def password_is(self, password):
        return _digest(self._salt, password) == self._password

    def gain(self, experience):
        """Add experience; returns True when it made a new level, which
        raises the maxima and heals fully."""
        self.experience += experience
        if self.experience < FULL_LEVEL:
            return False
        self.experience -= FULL_LEVEL
        self.level += 1
        self.hp.maximum += data.LEVEL_BONUS_HP
        self.mana.maximum += data.LEVEL_BONUS_MANA
        self.rest()
        return True

    @property
    def pet_name(self):
        return self.pet.name

    def rest(self):
        """Whole again, companions too; sleep also cures the poison."""
        for gauge in (self.hp, self.mana, self.move):
            gauge.fill()
        for companion in self.companions:
            for gauge in companion.gauges():
                gauge.fill()
        self.poisoned = 0

    def regenerate(self):
        """The little a character recovers between commands outside a fight."""
        self.hp.change(1)
        self.mana.change(1)
        self.move.change(2)
        for companion in self.companions:
            companion.hp.change(1)
            companion.mana.change(1)
            companion.move.change(2)

    def poison_turn(self):
        """One command or round under the poison: returns the health it
        cost (0 when not poisoned); the last turn ends it."""
        if not self.poisoned:
            return 0
        self.poisoned -= 1
        cost = min(data.POISON_DAMAGE, self.hp.value - 1)   # poison never kills
        self.hp.change(-max(0, cost))
        return max(0, cost)
