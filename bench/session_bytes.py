# The whole session in a pseudo-terminal, every update read by the tests' terminal
# (screen_cost), its bytes on each part of the screen against the floor of each.
import os
import subprocess
import time

from pty_process import Pty

# The terminal's modes, written before the first update: alternate screen, no wrap at
# the last column, cursor hidden, pastes bracketed.
MODES = b"\x1b[?1049h\x1b[?7l\x1b[?25l\x1b[?2004h"


# ---- the terminal the bytes go to ------------------------------------------------------

class Update:
    """What screen_cost says of one update: the bytes sent on each row and the floor of
    each row, the tail after the last glyph with its trailing SGRs, and the cursor."""

    def __init__(self, numbers):
        self.sent = numbers[0:25]
        self.tail, self.trailing_sgr, self.visible, self.row = numbers[25:29]
        self.floor = numbers[29:54]
        self.floor_tail = numbers[54]


class ScreenCost:
    """The test terminal over the program's updates (bench/screen_cost.cpp)."""

    def __init__(self, tool):
        self.process = subprocess.Popen([tool], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        self.visible = False

    def _ask(self, command, data):
        self.process.stdin.write(b"%s %d\n" % (command, len(data)) + data)
        self.process.stdin.flush()
        line = self.process.stdout.readline().decode()
        if not line or line.startswith("F"):
            raise ValueError("the test terminal: " + (line[2:].strip() or "no answer"))
        return line

    def start(self, data):
        """The terminal's modes and the first clear: the floor starts from them."""
        self._ask(b"S", data)

    def update(self, data):
        u = Update([int(x) for x in self._ask(b"U", data).split()])
        self.visible = bool(u.visible)
        return u

    def close(self):
        self.process.stdin.close()
        self.process.wait()


# ---- sessions -----------------------------------------------------------------------------

def regions(program):
    """The region codes, in the order the program lists them."""
    listed = subprocess.run([program, "--list"], capture_output=True, text=True, check=True).stdout
    return [line.split()[0] for line in listed.splitlines()]


def environment(program):
    env = {"TERM": "xterm-256color", "LANG": "C.UTF-8", "PATH": "/usr/bin:/bin"}
    # The tunes are timed in silence: a sound device's own work belongs to the sound,
    # not to the program, and a machine may not have one.
    help_text = subprocess.run([program, "--help"], capture_output=True, text=True).stdout
    if "--mute" in help_text:
        return env, ["--mute"]
    env["ALSA_CONFIG_PATH"] = "/dev/null"
    return env, []


class Parts:
    NAMES = ["title", "credit frames", "start-up", "listing pages", "echoed keys", "prompt redraws"]

    def __init__(self):
        self.sent = {n: 0 for n in self.NAMES}
        self.floor = {n: 0 for n in self.NAMES}


def lookup_keys(code, pages):
    """The keys of one lookup: the code in lower case, Enter, and a key per further page."""
    return [bytes([c]) for c in code.lower().encode()] + [b"\r"] + [b"x"] * (pages - 1)


def session_bytes(program, env, args, title_seconds, parts, write_log, screen_cost):
    """The whole session: title with its credit for a while, the help panel, every region
    typed and paged, a miss. Returns the program's answer to each key after the title,
    in order, and the figures it measured on the way."""
    log_path = write_log + ".log"
    log_w = os.open(log_path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600)
    log_r = os.open(log_path, os.O_RDONLY)
    logged = env | {"LD_PRELOAD": write_log, "VORANDEXIS_WRITE_LOG": "9"}
    p = Pty([program] + args, logged, log_w)
    os.close(log_w)
    log_text = [b""]

    def writes_in(data):
        """Cuts the bytes read where the program's writes begin and end."""
        pieces = []
        while sum(pieces) < len(data):
            end = time.monotonic() + 5.0
            while b"\n" not in log_text[0]:
                chunk = os.read(log_r, 4096)
                if not chunk:
                    if time.monotonic() > end:
                        raise TimeoutError("no write logged for the bytes read")
                    time.sleep(0.0005)
                log_text[0] += chunk
            line, log_text[0] = log_text[0].split(b"\n", 1)
            pieces.append(int(line))
        out, at = [], 0
        for n in pieces:
            out.append(data[at:at + n])
            at += n
        return out
    screen = ScreenCost(screen_cost)
    out = {}
    # The terminal's modes are a write of their own, before the first update.
    updates = 1

    def apply(data, kind_of_row):
        for piece in writes_in(data):
            apply_one(piece, kind_of_row)

    def apply_one(data, kind_of_row):
        nonlocal updates
        updates += 1
        u = screen.update(data)
        for row, n in enumerate(u.sent, 1):
            parts.sent[kind_of_row(row)] += n
        # What follows the last glyph (the cursor shown, moved, shaped) goes to the row
        # the cursor stands on, or to the last part drawn; colours set after the last
        # glyph are for what is typed next, and go with the echoed keys.
        tail_part = kind_of_row(u.row if u.visible else None)
        trailing_sgr = u.trailing_sgr if u.visible else 0
        parts.sent[tail_part] += u.tail - trailing_sgr
        parts.sent["echoed keys"] += trailing_sgr
        for row, n in enumerate(u.floor, 1):
            parts.floor[kind_of_row(row)] += n
        parts.floor[tail_part] += u.floor_tail

    # Title: the modes and first frame, then the texts and credit frames as they come.
    first = p.read_quiet(0.005)
    out["first_frame"] = first
    # The modes, then the first frame.
    modes_write = writes_in(first)
    assert len(modes_write) >= 2 and modes_write[0] == MODES, "the modes come first"
    first = b"".join(modes_write)
    # The modes are the terminal's, the clear is the renderer's: both are needed.
    parts.floor["title"] += len(MODES) + len(b"\x1b[0;40m\x1b[H\x1b[2J")
    screen.start(MODES + b"\x1b[0;40m\x1b[H\x1b[2J")
    rest_of_first = first[len(MODES + b"\x1b[0;40m\x1b[H\x1b[2J"):]
    parts.sent["title"] += len(first) - len(rest_of_first)
    for piece in modes_write[1:]:
        piece = piece[len(b"\x1b[0;40m\x1b[H\x1b[2J"):] if piece.startswith(b"\x1b[0;40m\x1b[H\x1b[2J") else piece
        apply_one(piece, lambda row: "title")
    deadline = time.monotonic() + title_seconds
    frame_updates = 0
    # Every write of the title with its time from the start, for the replaying floor.
    out["title_writes"] = [(0.0, piece) for piece in modes_write]
    while time.monotonic() < deadline:
        data = p.read_quiet(0.005, max(0.0, deadline - time.monotonic()))
        if data:
            frame_updates += 1
            for piece in writes_in(data):
                out["title_writes"].append((p.last - p.started, piece))
                apply_one(piece, lambda row: "title" if frame_updates == 1 and row != 17 else "credit frames")
    out["title_cpu_ns"] = p.cpu_ns()
    out["title_sleeps"] = p.voluntary_switches()
    out["title_wall"] = time.perf_counter() - p.started
    p.send(b" ")
    # The cycle of credit frames runs out, then the help panel and the prompt.
    while True:
        data = p.read_quiet(0.005)
        # The update that shows the cursor is the help panel's.
        part = "start-up" if b"\x1b[?25h" in data else "credit frames"
        apply(data, lambda row: part)
        if screen.visible:
            break
    answers = []

    def key(k, part_of_row):
        p.send(k)
        data = p.read_quiet(0.02, 5.0)
        apply(data, part_of_row)
        answers.append((k, data))
        return data

    pages = {}
    for code in regions(program) + ["ZZ"]:
        for ch in code.lower():
            key(ch.encode(), lambda row: "echoed keys")
        n = 1
        data = key(b"\r", lambda row: "prompt redraws" if row in (None, 9, 10) else "listing pages")
        while not screen.visible:
            n += 1
            key(b"x", lambda row: "prompt redraws" if row in (None, 9, 10) else "listing pages")
        pages[code] = n
    out["pages"] = pages
    out["answers"] = answers
    out["updates"] = updates
    p.close()
    os.close(log_r)
    screen.close()
    return out
