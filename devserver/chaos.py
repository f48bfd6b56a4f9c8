"""Chaos mode: a hostile server for soak tests. After the client's greeting
each connection gets, until the run's time is up, a seeded random mix of
ANSI text (good and broken escape sequences), every tag the client knows with
valid, boundary and malformed payloads, unknown and unterminated tags, telnet
sequences and raw bytes, cut at random points and written fast or slowly;
now and then the connection is closed or reset. Every connection draws from
the run's one generator, so a seed gives the same run against the same
client behaviour.

The summary {"chaos_seconds", "bytes", "tags", "connections", "closes",
"resets"} goes to stdout and the record file, once, when a connection is
open or made after the time is up; that connection is then closed.
"""

import asyncio
import json
import logging
import random
import time

import wire

log = logging.getLogger("devserver")

GREETING_TIMEOUT = 30
MAX_BURST = 64 * 1024   # bytes of one burst before it is cut into writes

TAGS = ("login", "map", "walkfail", "dirs", "areaname", "combat", "ncombat", "uuid", "enemyhp", "group",
        "xpp", "event", "hp", "sound", "bclear", "window_create", "append", "unappend", "chdiv", "chudiv",
        "divert", "undivert", "config", "skystate", "icons", "b1", "b7", "b12", "b13", "b0", "b3t", "bf1",
        "bf8", "bf9", "bf13", "b99999999999")
EVENTS = ("zvpong", "newcreate", "logoff", "colorflash 600000 000000 25", "colorflash zz", "colorflash")
CONFIG = ("main_window flash", "input_window flash", "hint_buttons flash", "status_bar flash",
          "automap flash", "popup_buttons flash", "status_bar on", "status_bar off", "nonsense flash")
WORDS = ("north", "inventory", "gossip", "../../etc/passwd", "/tmp/x", "..", "a;b", "", " ",
         "//debugfilename /tmp/chaos", "//quit", "zvlwindow open inventory", "\x00", "\x1b[31m", "é")
NUMBERS = (0, 1, -1, 7, 100, 255, 256, 65535, 2 ** 31 - 1, -2 ** 31, 2 ** 31, 10 ** 20, -10 ** 20)


class Chaos:
    def __init__(self, seed, seconds, recorder):
        self._random = random.Random(seed)
        self._seconds = seconds
        self._deadline = None
        self._recorder = recorder
        self._stats = {"chaos_seconds": seconds, "bytes": 0, "tags": 0, "connections": 0,
                       "closes": 0, "resets": 0}
        self._summary_written = False

    async def serve(self, conn):
        if self._deadline is None:
            self._deadline = time.monotonic() + self._seconds
        self._stats["connections"] += 1
        try:
            if await conn.next_line(GREETING_TIMEOUT) is None:
                return
        except asyncio.TimeoutError:
            await conn.close()
            return
        r = self._random
        # A connection made after the time is up ends the run at once.
        while time.monotonic() < self._deadline:
            burst = self._burst()
            await self._deliver(conn, burst)
            roll = r.random()
            if roll < 0.004:
                self._stats["resets"] += 1
                conn.reset()
                break
            if roll < 0.008:
                self._stats["closes"] += 1
                await conn.close()
                break
            conn.discard_lines()
        else:
            await conn.send(wire.text("CHAOS-END\r\n"))
            self._finish()
            await conn.close()

    def _finish(self):
        if self._summary_written:
            return
        self._summary_written = True
        self._recorder.summary(dict(self._stats))
        print(json.dumps(self._stats), flush=True)

    async def _deliver(self, conn, data):
        """data in pieces cut at random points, each piece sent at once or
        after a short pause."""
        r = self._random
        self._stats["bytes"] += len(data)
        offset = 0
        while offset < len(data):
            size = r.choice((1, 2, 7, 64, 512, 4096, 65536))
            await conn.send(data[offset:offset + size])
            offset += size
            if r.random() < 0.05:
                await asyncio.sleep(r.choice((0.001, 0.01, 0.05)))
        await asyncio.sleep(0)

    def _burst(self):
        r = self._random
        parts = []
        total = 0
        while total < MAX_BURST and r.random() < 0.97:
            part = r.choice((self._text, self._text, self._tag, self._tag, self._tag, self._telnet,
                             self._raw, self._broken_tag))()
            parts.append(part)
            total += len(part)
        return b"".join(parts)

    # The pieces of a burst.

    def _text(self):
        r = self._random
        out = []
        for _ in range(r.randint(1, 8)):
            if r.random() < 0.3:
                out.append("\x1b[%sm" % ";".join(str(r.choice((0, 1, 5, 7, 22, 31, 37, 44, 99, 10 ** 9)))
                                                  for _ in range(r.randint(0, 20))))
            if r.random() < 0.05:
                out.append(r.choice(("\x1b[", "\x1b", "\x1b[2J", "\x1b[H", "\x1bc", "\x1b[999;999H")))
            out.append("".join(r.choice("abcdefghij klmnopqrst uvwxyz.,!?'") for _ in range(r.randint(0, 120))))
            out.append(r.choice(("\r\n", "\n", "\r", "\n\r", "")))
        if r.random() < 0.01:
            out.append("x" * r.randint(1000, 20000))   # a paragraph with no break
        return wire.text("".join(out))

    def _tag(self):
        r = self._random
        self._stats["tags"] += 1
        name = r.choice(TAGS)
        if r.random() < 0.1:
            return wire.flag(name)
        payload = self._payload(name).replace(";", "")
        return wire.tag(name, payload.encode("utf-8", "replace")[:wire.MAX_PAYLOAD].decode("utf-8", "ignore"))

    def _payload(self, name):
        r = self._random
        kind = r.random()
        if kind < 0.15:
            return ""
        if kind < 0.25:
            return self._word() * r.randint(1, 3000)
        if name == "event":
            return r.choice(EVENTS)
        if name == "config":
            return r.choice(CONFIG)
        if name == "dirs":
            return "%s %s" % (r.choice(("on", "off", "maybe", "")), self._letters(r.randint(0, 3)))
        if name in ("hp", "xpp", "skystate", "icons", "enemyhp", "walkfail"):
            return " ".join(str(r.choice(NUMBERS)) for _ in range(r.randint(0, 12))) + " " + self._word()
        if name == "group":
            return "\n".join(" ".join(str(r.choice(NUMBERS)) for _ in range(6)) + " " + self._word()
                             for _ in range(r.randint(0, 40)))
        if name == "window_create":
            return "\n".join((self._word(), self._word(), str(r.choice(NUMBERS)), str(r.choice(NUMBERS)),
                              self._word(), self._word())[:r.randint(0, 6)])
        if name == "map":
            return "".join(chr(r.randint(32, 126)) for _ in range(r.choice((0, 1, 100, 600, 800, 2000))))
        return "\n".join(self._word() for _ in range(r.randint(1, 4)))

    def _word(self):
        r = self._random
        if r.random() < 0.5:
            return r.choice(WORDS)
        return "".join(chr(r.randint(1, 127)) for _ in range(r.randint(1, 40)))

    def _letters(self, n):
        return "".join(chr(self._random.randint(60, 100)) for _ in range(n))

    def _telnet(self):
        r = self._random
        return r.choice((wire.ECHO_OFF, wire.ECHO_ON, bytes((255, 255)), bytes((255,)),
                         bytes((255, r.randint(0, 255), r.randint(0, 255)))))

    def _raw(self):
        r = self._random
        return bytes(r.randint(0, 255) for _ in range(r.randint(1, 200)))

    def _broken_tag(self):
        r = self._random
        return r.choice((b";s", b";sname", b";shp;1 2 3", b";ehp;", b";t", b";tlogin", b";;;", b";x;",
                         b";s" + b"n" * 100 + b";", b";shp;" + b"9" * 20000 + b";ehp;"))
