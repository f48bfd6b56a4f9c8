"""The land around the village: a 21 x 21 grid of rooms on the village's
level, so the map always has rooms all around the player and slides over
new ground on every step.

Each region has its own area name and terrains: the Tarn to the north (its
shallows can be waded, its deep middle cannot be entered, so its edge is a
wall), Greyrock Hills to the northeast, the Eastern Fields with hedges (walls)
and Hollow Farm (a house whose doors open on its yard), the Dark Pines to the
west (no diagonal ways between the trees) with a trail, Reedmarsh to the
southwest, and the South Road and the King's Road crossing the meadows. The
village's own rooms keep their exits; a few links join them to the land.
Everything is computed from the positions, so every run builds the same world.
"""

HALF = 10  # the grid runs from -HALF to HALF on both axes

# area, terrain word, name, description
TARN = ("The Tarn", "Tarn Shallows", "Cold black water reaches your knees. Reeds sway at the edge and the "
        "deep middle of the tarn lies dark and still.")
DEEP = ("The Tarn", "Deep Water", "The tarn's middle is too deep to wade.")
BANKS = ("Tarn Banks", "Tarn Bank", "Pebbles crunch underfoot on the wide bank of the tarn.")
HILLS = ("Greyrock Hills", "Greyrock Slope", "Grey boulders lie scattered over a bare hillside. The wind "
         "whistles through the heather.")
FIELDS = ("Eastern Fields", "Field", "Rows of crops stretch away between low hedges.")
FARM = ("Hollow Farm", "Farmyard", "Chickens scatter across the muddy yard of Hollow Farm.")
HOUSE = ("Hollow Farm", "Farmhouse", "A low room smelling of bread and woodsmoke. The door opens on the yard.")
PINES = ("The Dark Pines", "Among the Pines", "Tall pines crowd together; the needles muffle every step.")
MARSH = ("Reedmarsh", "Reedmarsh", "Brown water seeps around tussocks of reeds. Frogs fall silent as you pass.")
MEADOW = ("Hollow Meadows", "Meadow", "Long grass and wild flowers roll gently in the breeze.")
SOUTH_ROAD = ("The South Road", "The South Road", "A rutted road runs north to the village and south "
              "towards the lowlands.")
KINGS_ROAD = ("The King's Road", "The King's Road", "The old paved road runs east and west across the "
              "hollow.")

STEPS = {"north": (0, -1), "northeast": (1, -1), "east": (1, 0), "southeast": (1, 1),
         "south": (0, 1), "southwest": (-1, 1), "west": (-1, 0), "northwest": (-1, -1)}
BACK = {"north": "south", "northeast": "southwest", "east": "west", "southeast": "northwest",
        "south": "north", "southwest": "northeast", "west": "east", "northwest": "southeast"}

# Ways between the village and the land: village room, direction, land position.
VILLAGE_LINKS = (("lane", "south", (0, 2)), ("orchard", "east", (2, 1)), ("hollow", "west", (-3, 0)),
                 ("jetty", "north", (1, -2)), ("pines", "north", (-1, -1)))


def _scramble(*values):
    """A small deterministic hash of integers."""
    h = 2166136261
    for v in values:
        h = ((h ^ (v & 0xFFFFFFFF)) * 16777619) & 0xFFFFFFFF
    return h


def _place(x, y):
    """(kind, terrain, marks) of the land at (x, y)."""
    lake = (x / 4.5) ** 2 + ((y + 6) / 3.6) ** 2
    if y == 6:
        return KINGS_ROAD, "road", ("road",)
    if x == 0 and y >= 2:
        return SOUTH_ROAD, "road", ("road",)
    if lake <= 1 and y <= -2:
        if (x / 2.2) ** 2 + ((y + 6) / 1.8) ** 2 <= 1:
            return DEEP, "deep water", ()
        return TARN, "water", ()
    if 3 <= x <= 5 and 2 <= y <= 4:
        return (HOUSE, "building", ()) if y == 3 and x <= 4 else (FARM, "yard", ())
    if x <= -2 and y <= 2:
        return PINES, "deep forest" if x <= -6 else "forest", ("trail",) if y == 0 else ()
    if x <= -2:
        return MARSH, "marsh", ()
    if x >= 2 and y <= -1:
        return HILLS, "hills" if _scramble(x, y) % 3 else "stone", ()
    if x >= 2:
        return FIELDS, "wheat" if (x + y) % 2 else "field", ()
    if y <= -2:
        return BANKS, "sand", ()
    return MEADOW, "grass", ()


def _key(x, y):
    return "land %d %d" % (x, y)


def _open(kind_a, kind_b, x, y, direction):
    """Whether the land at (x, y) leads in direction to its neighbour."""
    diagonal = len(direction) > 5
    if DEEP in (kind_a, kind_b):
        return False
    if HOUSE in (kind_a, kind_b):
        # Only between the house's rooms and out through its doors south.
        return not diagonal and (kind_a == kind_b or direction in ("north", "south"))
    if diagonal and (PINES in (kind_a, kind_b)):
        return False
    if FIELDS in (kind_a, kind_b) and kind_a == kind_b:
        # Hedges: a wall on about one boundary in five.
        a, b = (x, y), (x + STEPS[direction][0], y + STEPS[direction][1])
        return _scramble(*min(a, b), *max(a, b)) % 5 != 0
    return True


def surround(village, make_room):
    """The land around the village's rooms (a dict of rooms by key), made
    with make_room(name, area, description, pos, terrain, exits, doors=...,
    marks=..., outdoors=..., sky=..., sound=...). Returns the village's rooms
    with their links to the land and the land's rooms, in one dict."""
    taken = {room.pos[:2] for room in village.values() if room.pos[2] == 0}
    land = {}
    for y in range(-HALF, HALF + 1):
        for x in range(-HALF, HALF + 1):
            if (x, y) in taken:
                continue
            kind, terrain, marks = _place(x, y)
            exits, doors = {}, []
            for direction, (dx, dy) in STEPS.items():
                nx, ny = x + dx, y + dy
                if (nx, ny) in taken or max(abs(nx), abs(ny)) > HALF:
                    continue
                other = _place(nx, ny)[0]
                if _open(kind, other, x, y, direction):
                    exits[direction] = _key(nx, ny)
                    if HOUSE in (kind, other) and kind != other:
                        doors.append(direction)
            area, name, description = kind
            land[_key(x, y)] = make_room(
                name, area, description, (x, y, 0), terrain, exits, doors=doors, marks=marks,
                outdoors=kind is not HOUSE, sky=kind not in (HOUSE, PINES),
                sound="waves" if kind is TARN else None)
    rooms = dict(village)
    for key, direction, (x, y) in VILLAGE_LINKS:
        room = rooms[key]
        rooms[key] = room._replace(exits={**room.exits, direction: _key(x, y)})
        there = land[_key(x, y)]
        land[_key(x, y)] = there._replace(exits={**there.exits, BACK[direction]: key})
    rooms.update(land)
    return rooms
