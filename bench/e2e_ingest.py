"""End-to-end benchmark: the real client under Xvfb against the local
world's flood mode over loopback TLS. Prints the start-up time (exec to the
window shown and to the greeting received), the ingest rate from the first
flood byte to the client's answer to the closing marker, the client's peak
RSS, its private memory (RssAnon) per byte of text kept, and how much of
the ingest time the client was busy (user and system time): below 100 % it
waited for the world or the X server. Run under xvfb-run:

    xvfb-run -a -s "-screen 0 1280x1024x24" /usr/bin/python3 bench/e2e_ingest.py \\
        build/src/tarn-hollow build/tests/e2e/x_close [--mb 20] [--corpus lines] [--runs 3]

The client connects to the game port it was built with (TH_GAME_PORT, 3102
by default), so no other world may run there. The window is sized to
1280 x 800 right when it shows, and the world waits FLOOD_DELAY seconds
after the greeting before it floods, so the resize and the first paints at
the new size are done before the first flood byte; every line stays in the
scrollback.
"""

import argparse
import os
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
os.environ.setdefault("TH_GAME_PORT", "3102")

import e2e_harness  # noqa: E402  pylint: disable=wrong-import-position

FLOOD_DELAY = "1"


def memory_kb(pid):
    """The process's peak RSS and its current private memory, in kB."""
    fields = {}
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            key, _, value = line.partition(":")
            if key in ("VmHWM", "RssAnon"):
                fields[key] = int(value.split()[0])
    return fields["VmHWM"], fields["RssAnon"]


def cpu_seconds(pid):
    """User and system time the process has used so far."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def one_run(megabytes, corpus):
    """One client against one flood; a dict of the run's figures."""
    with e2e_harness.world("--flood-mb", megabytes, "--flood-corpus", corpus, "--flood-delay", FLOOD_DELAY) as game, \
            e2e_harness.TempHome() as home:
        started = time.time()
        client = e2e_harness.Client(home.path)
        try:
            window = client.window_id(timeout=20)
            shown = time.time()
            subprocess.run(["xdotool", "windowsize", window, "1280", "800"], check=True)
            records = game.wait_records(lambda r: any("line" in e for e in r), timeout=20)
            # Read before the flood, after the window has settled.
            time.sleep(float(FLOOD_DELAY) * 0.8)
            _, anon_before = memory_kb(client.proc.pid)
            cpu_before = cpu_seconds(client.proc.pid)
            greeting = next(e["t"] for e in records if "line" in e)
            records = game.wait_records(lambda r: any("mb_per_s" in e for e in r), timeout=600)
            summary = next(e for e in records if "mb_per_s" in e)
            peak, anon_after = memory_kb(client.proc.pid)
            cpu = cpu_seconds(client.proc.pid) - cpu_before
            client.close_window(window)
            client.wait(timeout=10)
        finally:
            client.kill()
    return {"shown": shown - started, "greeting": greeting - started, "mb_per_s": summary["mb_per_s"],
            "flood_mb": summary["flood_bytes"] / 1e6, "text_bytes": summary["text_bytes"],
            "lines": summary["lines"], "peak_rss_mb": peak / 1024,
            "cpu_share": 100 * cpu / summary["seconds"],
            "anon_per_byte": (anon_after - anon_before) * 1024 / summary["text_bytes"]}


def spread(runs, key, form):
    values = sorted(run[key] for run in runs)
    text = form % statistics.median(values)
    return text if len(values) == 1 else f"{text} ({form % values[0]}-{form % values[-1]})"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("client")
    parser.add_argument("x_close")
    parser.add_argument("--mb", default="20", help="megabytes of flood (default 20)")
    parser.add_argument("--corpus", default="game", help='"game" (default) or "lines"')
    parser.add_argument("--runs", type=int, default=1, help="runs; the median and the range are printed")
    args = parser.parse_args()
    e2e_harness.CLIENT, e2e_harness.X_CLOSE = map(os.path.abspath, (args.client, args.x_close))
    runs = [one_run(args.mb, args.corpus) for _ in range(args.runs)]
    first = runs[0]
    print(f"corpus {args.corpus}: {first['flood_mb']:.0f} MB sent, {first['text_bytes'] / 1e6:.1f} MB "
          f"of text in {first['lines']} lines kept; median of {len(runs)} (min-max)")
    print(f"start-up: window shown after {spread(runs, 'shown', '%.3f')} s, "
          f"greeting received after {spread(runs, 'greeting', '%.3f')} s")
    print(f"ingest: {spread(runs, 'mb_per_s', '%.1f')} MB/s, the client busy "
          f"{spread(runs, 'cpu_share', '%.0f')} % of the time")
    print(f"client peak RSS: {spread(runs, 'peak_rss_mb', '%.0f')} MB")
    print(f"private memory (RssAnon) per byte of text kept: {spread(runs, 'anon_per_byte', '%.2f')}")


if __name__ == "__main__":
    main()
