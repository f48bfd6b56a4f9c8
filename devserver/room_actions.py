"""What a player can do in a room besides walking: "search" everywhere, and
one special action in some rooms. The client's hint buttons 9 and 10 carry
them and change as the player walks."""

from collections import namedtuple

SEARCH_BUTTON = 9
ACTION_BUTTON = 10

Action = namedtuple("Action", "label command reply")

# room -> its special action
ACTIONS = {
    "jetty": Action("Fish", "fish", "You cast a line into the grey water. Nothing bites today."),
    "mill": Action("Grind", "grind", "You push the millstone round once. Flour sifts into the trough."),
    "orchard": Action("Pick apple", "pick", "You pick a small red apple and eat it. Sweet."),
    "tower": Action("Ring bell", "ring", "The watch bell booms out over the hollow."),
    "shore": Action("Skip stone", "skip", "Your stone skips four times before the mist swallows it."),
}

# room -> what a search finds; rooms not listed find nothing.
FINDS = {
    "cellar": "Behind the sacks you find scratch marks on the stone: something was dragged here.",
    "pines": "Among the needles lies a snapped arrow fletched with crow feathers.",
    "green": "At the bottom of the well something glints, far out of reach.",
}
NOTHING = "You search the area but find nothing of note."


def search(room):
    return FINDS.get(room, NOTHING)


def action(room, command):
    """The reply of command in room, or None when the room has no such action."""
    act = ACTIONS.get(room)
    return act.reply if act and act.command == command else None


def commands():
    """Every special action's command word."""
    return {a.command for a in ACTIONS.values()}
