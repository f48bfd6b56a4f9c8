"""The accessibility bus and a private speech server for end-to-end tests.

Starts, per test, a private speech-dispatcher whose only output module writes
each message it would speak as one line to a file, plus helpers for the
AT-SPI bus (pyatspi) and Orca.  Everything lives under a temporary HOME and
every process is stopped by pid.

Processes started here inherit the caller's environment plus HOME and
XDG_RUNTIME_DIR.  Run the whole test under
    dbus-run-session -- xvfb-run -a /usr/bin/python3 TEST.py
so DISPLAY and DBUS_SESSION_BUS_ADDRESS are private as well.
"""

import os
import signal
import subprocess
import time

from e2e_harness import wait_for

SPEECHD_CONF = """\
# Private test server: one fake output module, no audio, no symbol preprocessing.
LogLevel 3
LogDir "{logdir}"
DefaultVolume 100
# Output modules refuse to start without an audio device; ALSA's null PCM
# accepts and discards everything.
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "fake" "sd_generic" "fake.conf"
DefaultModule fake
DefaultLanguage "en"
"""

# sd_generic runs this through /bin/sh with $DATA replaced by the message
# (it escapes single quotes; SSML from Orca arrives stripped and unescaped).
# printf appends exactly one line per message.  sd_generic splits messages
# at "." etc. followed by a space and after 300 chars; a delimiter of byte
# 0x01 and a huge chunk length keep every message on one line.  The output
# path is pasted into a shell command: keep it free of spaces and quotes.
FAKE_MODULE_CONF = """\
Debug 0
GenericExecuteSynth "printf '%s\\\\n' \\'$DATA\\' >> {output}{delay}"
GenericMaxChunkLength 100000
GenericDelimiters "\x01"
AddVoice "en" "MALE1" "fake"
DefaultVoice "fake"
GenericLanguage "en" "en" "utf-8"
"""


def stop(proc, timeout=5):
    """Terminate a process started here (by pid), kill it if it lingers."""
    if proc is None or proc.poll() is not None:
        return
    proc.send_signal(signal.SIGTERM)
    try:
        proc.wait(timeout)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait(timeout)


def test_env(home):
    """Environment for processes of one test: private HOME and runtime dir.

    libspeechd connects by default to
    g_get_user_runtime_dir()/speech-dispatcher/speechd.sock, i.e.
    $XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock, so pointing
    XDG_RUNTIME_DIR into the temporary HOME is all a client needs.
    """
    env = dict(os.environ)
    run = os.path.join(home, "run")
    os.makedirs(run, mode=0o700, exist_ok=True)
    env["HOME"] = home
    env["XDG_RUNTIME_DIR"] = run
    for var in ("XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME",
                "SPEECHD_ADDRESS", "SPEECHD_CMD", "SPEECHD_SOCKET",
                "NO_AT_BRIDGE"):  # NO_AT_BRIDGE=1 keeps GTK off the a11y bus
        env.pop(var, None)
    env.setdefault("GDK_BACKEND", "x11")
    return env


def speechd_socket(home):
    return os.path.join(home, "run", "speech-dispatcher", "speechd.sock")


def write_speechd_config(home, output, synth_seconds=0):
    """Write the user config speech-dispatcher reads from ~/.config."""
    conf_dir = os.path.join(home, ".config", "speech-dispatcher")
    os.makedirs(os.path.join(conf_dir, "modules"), exist_ok=True)
    logdir = os.path.join(home, "speechd-log")
    os.makedirs(logdir, exist_ok=True)
    with open(os.path.join(conf_dir, "speechd.conf"), "w") as f:
        f.write(SPEECHD_CONF.format(logdir=logdir))
    with open(os.path.join(conf_dir, "modules", "fake.conf"), "w") as f:
        delay = "; sleep %g" % synth_seconds if synth_seconds else ""
        f.write(FAKE_MODULE_CONF.format(output=output, delay=delay))
    return conf_dir


def start_private_speechd(home, synth_seconds=0, timeout=10):
    """Start a speech-dispatcher only this test talks to.

    Returns (proc, output_file).  The server stays in the foreground
    (--run-single), never exits on idle (-t 0) and listens on the socket
    libspeechd uses by default for this HOME/XDG_RUNTIME_DIR.
    synth_seconds > 0 makes every message "take" that long after its line
    is written, so there is something pending to cancel.
    """
    output = os.path.join(home, "spoken.txt")
    open(output, "w").close()
    conf_dir = write_speechd_config(home, output, synth_seconds)
    env = test_env(home)
    sock = speechd_socket(home)
    os.makedirs(os.path.dirname(sock), mode=0o700, exist_ok=True)
    proc = subprocess.Popen(
        ["speech-dispatcher", "--run-single", "--timeout", "0",
         "--config-dir", conf_dir,
         "--communication-method", "unix_socket", "--socket-path", sock,
         "--pid-file", os.path.join(home, "speechd.pid"),
         "--log-dir", os.path.join(home, "speechd-log")],
        env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if not wait_for(lambda: os.path.exists(sock) or proc.poll() is not None,
                      timeout) or proc.poll() is not None:
        stop(proc)
        raise RuntimeError("speech-dispatcher did not come up, see "
                           + os.path.join(home, "speechd-log"))
    return proc, output


def read_lines(path):
    with open(path, encoding="utf-8") as f:
        return f.read().splitlines()


# --- AT-SPI -----------------------------------------------------------------

def find_app(name):
    import pyatspi
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == name:
            return app
    return None


def walk(acc, depth=0):
    """Yield (depth, accessible) for acc and all its descendants."""
    yield depth, acc
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1)


def text_of(acc):
    """Whole text of an accessible implementing Text, else None."""
    try:
        return acc.queryText().getText(0, -1)
    except NotImplementedError:
        return None


def collect_events(event_types, timeout, stop_when=None):
    """Listen for AT-SPI events for at most timeout seconds.

    stop_when(events) -> bool ends the wait early.  Returns the list of
    (type, source role, source name, detail1, any_data) tuples received.
    """
    import pyatspi
    from gi.repository import GLib
    events = []

    def on_event(ev):
        try:
            src_name, src_role = ev.source.name, ev.source.getRoleName()
        except Exception:  # source may be gone already
            src_name, src_role = None, None
        events.append((ev.type, src_role, src_name, ev.detail1, ev.any_data))
        if stop_when and stop_when(events):
            pyatspi.Registry.stop()

    for t in event_types:
        pyatspi.Registry.registerEventListener(on_event, t)
    GLib.timeout_add(int(timeout * 1000), lambda: pyatspi.Registry.stop() or False)
    try:
        pyatspi.Registry.start()
    finally:
        for t in event_types:
            pyatspi.Registry.deregisterEventListener(on_event, t)
    return events

# --- Orca -------------------------------------------------------------------

# Orca's defaults already use speech-dispatcher with key echo on; this only
# switches off the braille and sound back ends, which have no device here.
# speechServerInfo None lets Orca take speech-dispatcher's default module
# (the fake one).
ORCA_SETTINGS = {
    "general": {
        "enableSpeech": True,
        "speechServerFactory": "orca.speechdispatcherfactory",
        "speechServerInfo": None,
        "enableBraille": False,
        "enableBrailleMonitor": False,
        "enableSound": False,
        "enableKeyEcho": True,
        "enableEchoByCharacter": True,
        "enableEchoByWord": False,
        "enableTutorialMessages": False,
        "firstStart": False,
    },
    "pronunciations": {},
    "keybindings": {},
    "profiles": {"default": {"profile": ["Default", "default"]}},
}


def start_orca(home, debug_file, spoken_file, env=None, timeout=20):
    """Start Orca with its own prefs dir in home; returns proc once it runs.

    Orca reads user-settings.conf from the --user-prefs dir.  It counts as
    ready once it has said "Screen reader on." (into spoken_file, the fake
    module's output); it has registered its event listeners by then.  The
    debug file is block-buffered, so it is no use for polling.  Orca refuses to start while another
    process named "orca" of the same uid runs, and --replace SIGKILLs every
    such process, so tests using Orca must not run in parallel.
    """
    import json
    prefs = os.path.join(home, ".local", "share", "orca")
    os.makedirs(prefs, exist_ok=True)
    with open(os.path.join(prefs, "user-settings.conf"), "w") as f:
        json.dump(ORCA_SETTINGS, f, indent=1)
    env = env or test_env(home)
    proc = subprocess.Popen(
        ["orca", "--user-prefs", prefs, "--debug-file", debug_file],
        env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def ready():
        return os.path.getsize(spoken_file) > spoken_before

    spoken_before = os.path.getsize(spoken_file)
    if not wait_for(lambda: ready() or proc.poll() is not None, timeout) \
            or proc.poll() is not None:
        stop(proc)
        raise RuntimeError("Orca did not start, see " + debug_file)
    time.sleep(0.5)  # it enters its event loop right after the greeting
    return proc
