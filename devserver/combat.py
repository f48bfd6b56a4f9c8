"""One fight between a character (with its companions) and a monster, a round at a
time. A round tells what happened; the session decides what the client is
sent for it.

The player always hits, for at least the low end of its damage, so every
fight ends within a bounded number of rounds.
"""

from collections import namedtuple

import world_data as data
from ansi import GREEN, RED, YELLOW, paint

# lines: coloured text lines; sounds: effect keys of world_data.SOUNDS;
# player_hurt: the monster drew the player's blood this round.
Round = namedtuple("Round", "lines sounds player_hurt monster_dead player_dead")


class Fight:
    def __init__(self, monster, rng):
        self.monster = monster
        self.hp = monster.hp
        self._rng = rng

    def percent(self):
        """The monster's health in percent of its full health."""
        return max(0, self.hp) * 100 // self.monster.hp

    def round(self, character):
        """Play one round: the player's blow, the companions' shot and bite,
        the monster's answer."""
        name = self.monster.name
        lines, sounds = [], []
        low, high = data.SWORD_DAMAGE if character.wielding else data.UNARMED_DAMAGE
        damage = self._rng.randint(low, high) + sum(spell.bonus for spell in character.spells)
        self.hp -= damage
        weapon = "slash at" if character.wielding else "punch"
        for spell in character.spells:
            lines.append(paint("%s." % spell.verb, YELLOW))
        lines.append(paint("You %s the %s. [%d]" % (weapon, name, damage), GREEN, bright=True))
        sounds.append("hit")
        archer, pet = character.archer, character.pet
        if archer.able():
            shot = self._rng.randint(*data.ARCHER_SHOT)
            self.hp -= shot
            lines.append(paint("%s shoots the %s. [%d]" % (archer.name, name, shot), GREEN))
        if pet.able():
            bite = self._rng.randint(*data.PET_BITE)
            self.hp -= bite
            lines.append(paint("%s bites the %s. [%d]" % (pet.name, name, bite), GREEN))
        if self.hp <= 0:
            lines.append(paint("The %s collapses in a heap. You gain %d experience."
                               % (name, self.monster.experience), YELLOW, bright=True))
            sounds.append("kill")
            return Round(lines, sounds, False, True, False)
        hurt = False
        aim = self._rng.random()
        target = pet if aim < 0.25 else archer if aim < 0.45 else None
        if target is not None and not target.able():
            target = None
        if self._rng.random() >= self.monster.hit_chance:
            lines.append(paint("The %s swings wildly and misses." % name, RED))
            sounds.append("miss")
        elif target is not None:
            wound = self._rng.randint(*self.monster.damage)
            target.hp.change(-wound)
            lines.append(paint("The %s kicks %s. [%d]" % (name, target.name, wound), RED))
            if not target.able():
                lines.append(paint("%s limps out of the fight." % target.name, RED))
        else:
            wound = self._rng.randint(*self.monster.damage)
            character.hp.change(-wound)
            lines.append(paint("The %s stabs you with a rusty knife! [%d]" % (name, wound), RED, bright=True))
            sounds.append("hurt")
            hurt = True
            lines.extend(self._tricks(character))
        return Round(lines, sounds, hurt, False, character.hp.value == 0)

    def _tricks(self, character):
        """What else a blow that drew blood may do: poison, or knock the sword away."""
        name = self.monster.name
        if not character.poisoned and self._rng.random() < data.POISON_CHANCE:
            character.poisoned = data.POISON_TURNS
            return [paint("The %s lays a sickly green hand on you. You feel very ill." % name, GREEN)]
        if character.wielding and self._rng.random() < data.DISARM_CHANCE:
            character.wielding = False
            return [paint("The %s knocks the sword from your hand! You sheathe it." % name, RED)]
        return []
