#!/usr/bin/python3
"""The local world: a game server, a web host and an information host on
127.0.0.1 for trying and testing the client. See README.md.

Prints "READY game=<port> web=<port> info=<port>" once every listener is up;
stops cleanly on SIGTERM or SIGINT. Diagnostics go to stderr.
"""

import argparse
import asyncio
import ipaddress
import logging
import os
import signal
import subprocess
import sys

import certificate
import mudtext
import scenario
import soundpack
from chaos import Chaos
from flood import Flood
from game_server import GameServer
from recorder import Recorder
from webhost import DELIVERIES, WebHost
from webpages import INFO_PAGES, WEB_PAGES
from world import World

log = logging.getLogger("devserver")

REPOSITORY = os.path.dirname(os.path.dirname(os.path.realpath(__file__)))


def _port(text):
    port = int(text)
    if not 0 <= port <= 65535:
        raise argparse.ArgumentTypeError("a port is 0 to 65535 (0 picks a free one)")
    return port


def _megabytes(text):
    value = float(text)
    if not 0 < value <= 4096:
        raise argparse.ArgumentTypeError("flood size must be above 0 and at most 4096 MB")
    return value


def _delay(text):
    value = float(text)
    if not 0 <= value <= 60:
        raise argparse.ArgumentTypeError("flood delay must be 0 to 60 seconds")
    return value


def parse_args(argv):
    parser = argparse.ArgumentParser(description="Local game server and web hosts for the client.")
    parser.add_argument("--state-dir", required=True,
                        help="folder for the certificate and generated files (outside the repository)")
    parser.add_argument("--host", default="127.0.0.1", help="loopback address to bind (default 127.0.0.1)")
    parser.add_argument("--game-port", type=_port, default=3102)
    parser.add_argument("--web-port", type=_port, default=8081)
    parser.add_argument("--info-port", type=_port, default=8082)
    parser.add_argument("--script", help="scenario file: run its steps for every connection")
    parser.add_argument("--record", help="append every client line as JSON to this file")
    parser.add_argument("--flood-mb", type=_megabytes, help="flood mode: megabytes of text to send")
    parser.add_argument("--seed", type=int, help="seed of the flood text (default 1)")
    parser.add_argument("--flood-corpus", choices=sorted(mudtext.CORPORA),
                        help='the flood\'s text: "game" (default) or plain "lines"')
    parser.add_argument("--flood-delay", type=_delay, metavar="SECONDS",
                        help="seconds between the client's greeting and the flood (default 0)")
    parser.add_argument("--chaos", type=int, metavar="SEED",
                        help="chaos mode: a seeded hostile stream for soak tests")
    parser.add_argument("--chaos-seconds", type=float, default=60.0,
                        help="how long a chaos run lasts (default 60)")
    parser.add_argument("--plain", action="store_true", help="plain TCP on the game port instead of TLS")
    parser.add_argument("--fast-day", action="store_true",
                        help="world mode: a whole game day passes in three minutes")
    parser.add_argument("--chatter", type=float, default=30.0, metavar="SECONDS",
                        help="world mode: the longest pause between lines of channel chatter (0: none)")
    parser.add_argument("--web-delivery", choices=DELIVERIES, default="length",
                        help="how the web host sends bodies (a switch for tests)")
    parser.add_argument("--pack-revision", type=int, default=0,
                        help="above 0: the pack's file revision/changed.dat has this revision")
    parser.add_argument("--pack-compression", choices=("gzip", "zlib"), default="gzip",
                        help="how the pack's manifest is compressed")
    args = parser.parse_args(argv)
    try:
        if not ipaddress.ip_address(args.host).is_loopback:
            parser.error("--host must be a loopback address")
    except ValueError:
        parser.error("--host must be an IP address")
    if sum(1 for mode in (args.script, args.flood_mb, args.chaos is not None) if mode) > 1:
        parser.error("--script, --flood-mb and --chaos are different modes; give one")
    if not 0 < args.chaos_seconds <= 24 * 3600:
        parser.error("--chaos-seconds must be above 0 and at most a day")
    if (args.seed is not None or args.flood_corpus or args.flood_delay is not None) and not args.flood_mb:
        parser.error("--seed, --flood-corpus and --flood-delay need --flood-mb")
    state_dir = os.path.realpath(args.state_dir)
    if os.path.commonpath([state_dir, REPOSITORY]) == REPOSITORY:
        parser.error("--state-dir must be outside the repository %s" % REPOSITORY)
    args.state_dir = state_dir
    return args


async def _serve(args, session, recorder, ssl_context):
    loop = asyncio.get_running_loop()
    stop = asyncio.Event()
    for sig in (signal.SIGTERM, signal.SIGINT):
        loop.add_signal_handler(sig, stop.set)
    game = GameServer(session, recorder, ssl_context)
    web = WebHost("web", WEB_PAGES, args.pack_folder, args.web_delivery)
    info = WebHost("info", INFO_PAGES)
    try:
        name, port = "game", args.game_port
        try:
            ports = [await game.start(args.host, port)]
            name, port = "web", args.web_port
            ports.append(web.start(args.host, port))
            name, port = "info", args.info_port
            ports.append(info.start(args.host, port))
        except OSError as err:
            log.error("cannot listen on the %s port %d: %s", name, port, err)
            return 1
        print("READY game=%d web=%d info=%d" % tuple(ports), flush=True)
        await stop.wait()
        log.info("stopping")
        return 0
    finally:
        await game.stop()
        web.stop()
        info.stop()


def main(argv=None):
    logging.basicConfig(stream=sys.stderr, level=logging.INFO, format="devserver: %(message)s")
    args = parse_args(argv)
    try:
        script = scenario.load(args.script) if args.script else None
    except scenario.ScenarioError as err:
        log.error("scenario %s: %s", args.script, err)
        return 2
    try:
        os.makedirs(args.state_dir, mode=0o700, exist_ok=True)
        ssl_context = None if args.plain else certificate.server_context(args.state_dir)
        args.pack_folder = soundpack.prepare(args.state_dir, args.pack_revision, args.pack_compression)
        recorder = Recorder(args.record)
    except (OSError, RuntimeError, subprocess.CalledProcessError) as err:
        log.error("%s", err)
        return 2
    try:
        if script:
            session = script
        elif args.chaos is not None:
            session = Chaos(args.chaos, args.chaos_seconds, recorder)
        elif args.flood_mb:
            session = Flood(args.flood_mb, 1 if args.seed is None else args.seed, recorder,
                            args.flood_corpus or "game", args.flood_delay or 0.0)
        else:
            session = World(fast_day=args.fast_day, chatter_seconds=max(0.0, args.chatter))
        return asyncio.run(_serve(args, session, recorder, ssl_context))
    finally:
        recorder.close()


if __name__ == "__main__":
    sys.exit(main())
