#!/usr/bin/env python3
"""The benchmark: builds the program, drives the real binary in a pseudo-terminal
through fixed sessions, and prints one table in which every figure stands beside its
floor, measured in the same run and interleaved with it:

  bytes        each part of a whole session against the bytes its screens need
  latency      Enter to the last byte of the first page, key to echo, page key to the
               next page, against a raw-mode program answering each key with one write
               of the program's own bytes for it
  start        exec to the complete first title frame, against a program writing the
               same bytes in one write
  CPU          over the title tunes, against a program making as many clock sleeps (for
               reference, without a target); 10 s idle at the prompt and in a page wait
  memory       peak resident memory after 10,000 lookups, against a minimal C++ program

    python3 bench/run_bench.py            the full run; writes BENCHMARKS.md
    python3 bench/run_bench.py --short    a quick run that only keeps the benchmark working

Only the standard library; the floors are small C and C++ programs built here.
"""
import argparse
import fcntl
import json
import os
import platform
import pty
import select
import shutil
import statistics
import struct
import subprocess
import sys
import termios
import textwrap
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ROWS, COLS = 25, 80


# ---- building ------------------------------------------------------------------------

def run(cmd, **kw):
    return subprocess.run(cmd, check=True, **kw)


def build(build_dir):
    # A folder already configured (CI passes the README's build/, a release) is built as it
    # stands, so the program is compiled once; a new one as a release without the tests.
    if not os.path.exists(os.path.join(build_dir, "CMakeCache.txt")):
        run(["cmake", "-S", ROOT, "-B", build_dir, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release", "-DBUILD_TESTING=OFF"],
            stdout=subprocess.DEVNULL)
    run(["cmake", "--build", build_dir, "--target", "vorandexis"], stdout=subprocess.DEVNULL)
    micro = None
    targets = subprocess.run(["cmake", "--build", build_dir, "--target", "help"], capture_output=True, text=True).stdout
    if "micro_benchmarks" in targets:
        run(["cmake", "--build", build_dir, "--target", "micro_benchmarks"], stdout=subprocess.DEVNULL)
        micro = os.path.join(build_dir, "bench", "micro_benchmarks")
    return os.path.join(build_dir, "vorandexis"), micro


def compile_c(source, out, cxx=False):
    src = out + (".cpp" if cxx else ".c")
    with open(src, "w") as f:
        f.write(source)
    run(["g++" if cxx else "cc", "-O2", "-o", out, src])
    return out


# A raw-mode program that answers key i with one write of answer i (answers cycle).
KEY_ANSWERER = r"""
#include <stdio.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>
int main(int argc, char **argv) {
    FILE *f = fopen(argv[1], "rb");
    fseek(f, 0, SEEK_END); long size = ftell(f); fseek(f, 0, SEEK_SET);
    unsigned char *data = malloc(size); fread(data, 1, size, f); fclose(f);
    long offsets[100000]; int lengths[100000]; int n = 0;
    for (long at = 0; at < size; n++) {
        lengths[n] = data[at] | data[at + 1] << 8 | data[at + 2] << 16; offsets[n] = at + 3; at += 3 + lengths[n];
    }
    struct termios t; tcgetattr(0, &t); cfmakeraw(&t); tcsetattr(0, TCSAFLUSH, &t);
    write(1, "R", 1);
    for (int i = 0;; i = (i + 1) % n) {
        char key;
        if (read(0, &key, 1) != 1) return 0;
        write(1, data + offsets[i], lengths[i]);
    }
}
"""

# Logs the size of every write to standard output, so that the bytes read back can be
# cut exactly where the program's updates begin and end (two updates may come within
# microseconds: the last credit frame and the first of the next cycle).
# The terminal's modes, written before the first update: alternate screen, no wrap at
# the last column, cursor hidden, pastes bracketed.
MODES = b"\x1b[?1049h\x1b[?7l\x1b[?25l\x1b[?2004h"

WRITE_LOG = r"""
#define _GNU_SOURCE
#include <stdio.h>
#include <stdlib.h>
#include <sys/syscall.h>
#include <unistd.h>
static int log_fd = -2;
ssize_t write(int fd, const void *buf, size_t n) {
    ssize_t r = syscall(SYS_write, fd, buf, n);
    if (fd == 1 && r > 0) {
        if (log_fd == -2) {
            const char *s = getenv("VORANDEXIS_WRITE_LOG");
            log_fd = s ? atoi(s) : -1;
        }
        if (log_fd >= 0) {
            char line[32];
            int k = snprintf(line, sizeof line, "%zd\n", r);
            syscall(SYS_write, log_fd, line, k);
        }
    }
    return r;
}
"""

SLEEPER = r"""
#include <stdlib.h>
#include <time.h>
#include <unistd.h>
int main(int argc, char **argv) {
    long n = atol(argv[1]), each_ns = atol(argv[2]);
    struct timespec t = {each_ns / 1000000000, each_ns % 1000000000};
    for (long i = 0; i < n; i++) clock_nanosleep(CLOCK_MONOTONIC, 0, &t, NULL);
    /* Waits to be measured, as the program does. */
    pause();
    return 0;
}
"""

def title_replayer(writes):
    """The sleeper, also making the program's own writes of the title, each at the first
    sleep due after it: what the program cannot do without, and nothing else."""
    arrays = "\n".join("static const unsigned char w%d[] = {%s};" % (i, ",".join(map(str, data)))
                       for i, (_, data) in enumerate(writes))
    table = ",".join("{%d, w%d, sizeof w%d}" % (int(t * 1e9), i, i) for i, (t, _) in enumerate(writes))
    return ("#include <stdlib.h>\n#include <time.h>\n#include <unistd.h>\n%s\n"
            "static const struct { long at; const unsigned char *data; size_t n; } writes[] = {%s};\n"
            "int main(int argc, char **argv) {\n"
            "    long n = atol(argv[1]), each_ns = atol(argv[2]);\n"
            "    struct timespec t = {each_ns / 1000000000, each_ns %% 1000000000};\n"
            "    size_t next = 0, count = sizeof writes / sizeof writes[0];\n"
            "    for (long i = 0; i <= n; i++) {\n"
            "        while (next < count && writes[next].at <= i * each_ns) {\n"
            "            write(1, writes[next].data, writes[next].n);\n"
            "            next++;\n"
            "        }\n"
            "        if (i < n) clock_nanosleep(CLOCK_MONOTONIC, 0, &t, NULL);\n"
            "    }\n"
            "    pause();\n"
            "    return 0;\n"
            "}\n") % (arrays, table)


MINIMAL_CXX = r"""
#include <iostream>
#include <string>
int main() {
    std::string line;
    std::getline(std::cin, line);
    std::cout << line.size() << '\n';
}
"""


def first_frame_writer(data):
    body = ",".join(str(b) for b in data)
    return ("#include <unistd.h>\nstatic const unsigned char b[] = {%s};\n"
            "int main(void) { write(1, b, sizeof b); pause(); return 0; }\n" % body)


# ---- a process in a pseudo-terminal ----------------------------------------------------

class Pty:
    """A program on the slave side of a new 80x25 pseudo-terminal."""

    def __init__(self, argv, env, log_fd=None):
        self.master, self.slave = pty.openpty()
        fcntl.ioctl(self.slave, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLS, 0, 0))
        actions = [(os.POSIX_SPAWN_DUP2, self.slave, 0), (os.POSIX_SPAWN_DUP2, self.slave, 1),
                   (os.POSIX_SPAWN_DUP2, self.slave, 2)]
        if log_fd is not None:
            actions.append((os.POSIX_SPAWN_DUP2, log_fd, 9))
        self.started = time.perf_counter()
        self.pid = os.posix_spawn(argv[0], argv, env, file_actions=actions)
        self.last = self.started

    def read_exact(self, n, timeout=10.0):
        data = b""
        end = time.monotonic() + timeout
        while len(data) < n:
            left = end - time.monotonic()
            if left <= 0 or not select.select([self.master], [], [], left)[0]:
                raise TimeoutError(f"{len(data)} of {n} bytes")
            data += os.read(self.master, 1 << 16)
            self.last = time.perf_counter()
        return data

    def read_quiet(self, quiet, first_timeout=10.0):
        """Everything until `quiet` seconds pass without a byte (after a first one)."""
        data = b""
        timeout = first_timeout
        while select.select([self.master], [], [], timeout)[0]:
            try:
                chunk = os.read(self.master, 1 << 16)
            except OSError:
                break
            if not chunk:
                break
            data += chunk
            self.last = time.perf_counter()
            timeout = quiet
        return data

    def send(self, key):
        os.write(self.master, key)

    def cpu_ns(self):
        total = 0
        for task in os.listdir(f"/proc/{self.pid}/task"):
            with open(f"/proc/{self.pid}/task/{task}/schedstat") as f:
                total += int(f.read().split()[0])
        return total

    def status(self, field):
        with open(f"/proc/{self.pid}/status") as f:
            for line in f:
                if line.startswith(field + ":"):
                    return int(line.split()[1])
        return 0

    def voluntary_switches(self):
        total = 0
        for task in os.listdir(f"/proc/{self.pid}/task"):
            with open(f"/proc/{self.pid}/task/{task}/status") as f:
                for line in f:
                    if line.startswith("voluntary_ctxt_switches:"):
                        total += int(line.split()[1])
        return total

    def writes(self):
        with open(f"/proc/{self.pid}/io") as f:
            for line in f:
                if line.startswith("syscw:"):
                    return int(line.split()[1])
        return 0

    def close(self):
        try:
            os.kill(self.pid, 9)
        except ProcessLookupError:
            pass
        try:
            os.waitpid(self.pid, 0)
        except ChildProcessError:
            pass
        os.close(self.master)
        os.close(self.slave)

    def wait(self, timeout=10.0):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid:
                os.close(self.master)
                os.close(self.slave)
                return os.waitstatus_to_exitcode(status)
            self.read_quiet(0.01, 0.05)
        raise TimeoutError("the program did not end")


# ---- the terminal the bytes go to ------------------------------------------------------

class Screen:
    """Decodes exactly the sequences the program sends into cells (glyph, fg, bg,
    blink), and says for each byte which row it was spent on."""

    LINE_DRAWING = dict(zip(range(0x5F, 0x7F), "\u00a0\u25c6\u2592\u2409\u240c\u240d\u240a\u00b0\u00b1\u2424\u240b"
                            "\u2518\u2510\u250c\u2514\u253c\u23ba\u23bb\u2500\u23bc\u23bd\u251c\u2524\u2534\u252c"
                            "\u2502\u2264\u2265\u03c0\u2260\u00a3\u00b7"))

    def __init__(self):
        self.cells = [[(" ", "39", "49", False)] * COLS for _ in range(ROWS)]
        self.row, self.col, self.known = 1, 1, True
        self.pen = ("39", "49", False)
        self.visible = True
        self.shape = 0
        self.g0 = False

    def copy_cells(self):
        return [list(r) for r in self.cells]

    def feed(self, data, spend):
        """Applies the bytes; spend(row, n) is told the bytes spent for each row drawn
        on (moves and colours count for the row of the glyph they lead to). Returns the
        bytes after the last glyph; trailing_sgr says how many of them were SGRs."""
        text = data.decode("utf-8")
        pending = 0
        self.trailing_sgr = 0
        i = 0
        while i < len(text):
            ch = text[i]
            start = i
            if ch == "\x1b":
                if text[i + 1] == "(":
                    self.g0 = text[i + 2] == "0"
                    i += 3
                else:
                    j = i + 2
                    while not ("@" <= text[j] <= "~"):
                        j += 1
                    self.csi(text[i + 2:j], text[j])
                    if text[j] == "X":
                        pending += len(text[start:j + 1].encode())
                        spend(self.row, pending)
                        pending = 0
                    i = j + 1
                    if text[j] != "X":
                        pending += len(text[start:i].encode())
                        if text[j] == "m":
                            self.trailing_sgr += i - start
                    else:
                        self.trailing_sgr = 0
                    continue
                pending += len(text[start:i].encode())
                continue
            i += 1
            if ch == "\r":
                self.col = 1
                pending += 1
                continue
            if ch == "\a":
                pending += 1
                continue
            if ord(ch) < 0x20:
                raise ValueError(f"control byte {ord(ch)}")
            if self.g0:
                ch = self.LINE_DRAWING.get(ord(ch), ch)
            if not self.known:
                raise ValueError("glyph after column 80 without a cursor move")
            self.cells[self.row - 1][self.col - 1] = (ch,) + self.pen
            pending += len(text[start:i].encode())
            spend(self.row, pending)
            pending = 0
            self.trailing_sgr = 0
            if self.col == COLS:
                self.known = False
            else:
                self.col += 1
        return pending

    def csi(self, p, final):
        if final == "m":
            fg, bg, blink = self.pen
            values = [int(x) if x else 0 for x in p.split(";")]
            k = 0
            while k < len(values):
                v = values[k]
                if v == 0:
                    fg, bg, blink = "39", "49", False
                elif v in (5, 25):
                    blink = v == 5
                elif 30 <= v <= 37 or 90 <= v <= 97:
                    fg = str(v)
                elif 40 <= v <= 47:
                    bg = str(v)
                elif v in (38, 48):
                    colour = ";".join(map(str, values[k + 2:k + 5]))
                    fg, bg = (colour, bg) if v == 38 else (fg, colour)
                    k += 4
                else:
                    raise ValueError(f"SGR {v}")
                k += 1
            self.pen = (fg, bg, blink)
        elif final == "H":
            parts = p.split(";")
            self.row = int(parts[0]) if parts[0] else 1
            self.col = int(parts[1]) if len(parts) > 1 and parts[1] else 1
            self.known = True
        elif final in "ABCD":
            n = int(p) if p else 1
            if final == "A":
                self.row -= n
            elif final == "B":
                self.row += n
            elif final == "C":
                self.col += n
            else:
                self.col -= n
        elif final == "X":
            n = int(p) if p else 1
            for c in range(self.col, self.col + n):
                self.cells[self.row - 1][c - 1] = (" ", self.pen[0], self.pen[1], False)
        elif final == "J":
            self.cells = [[(" ", self.pen[0], self.pen[1], False)] * COLS for _ in range(ROWS)]
        elif final in "hl" and p.startswith("?"):
            if p == "?25":
                self.visible = final == "h"
        elif final == "q":
            self.shape = int(p.strip() or 0)
        else:
            raise ValueError(f"CSI {p}{final}")


def blank(cell):
    return cell[0] in (" ", "\u00a0")


def same_look(a, b):
    if blank(a) or blank(b):
        return blank(a) and blank(b) and a[2] == b[2]
    return a == b


# ---- the floor of the bytes ---------------------------------------------------------------

def sgr_cost(pen, cell):
    """The shortest SGR that makes the pen right for the cell ("" when it is)."""
    fg, bg, blink = cell[1], cell[2], cell[3]
    glyph = not blank(cell)
    if pen is not None:
        changes = []
        if glyph and pen[2] != blink:
            changes.append("5" if blink else "25")
        if glyph and pen[0] != fg:
            changes.append(fg if ";" not in fg else "38;2;" + fg)
        if pen[1] != bg:
            changes.append(bg if ";" not in bg else "48;2;" + bg)
        if not changes:
            return 0, pen
    reset = ["0"] + (["5"] if glyph and blink else []) + ([fg if ";" not in fg else "38;2;" + fg] if glyph else []) + \
        [bg if ";" not in bg else "48;2;" + bg]
    if pen is not None and len(";".join(changes)) <= len(";".join(reset)):
        new = (fg if glyph else pen[0], bg, blink if glyph else pen[2])
        return 3 + len(";".join(changes)), new
    return 3 + len(";".join(reset)), (fg if glyph else "39", bg, blink and glyph)


def digits(n):
    return len(str(n))


def move_cost(frm, to):
    """The shortest cursor move: absolute with its defaults left out, or relative."""
    r, c = to
    absolute = 3 + (digits(r) if r != 1 else 0) + (1 + digits(c) if c != 1 else 0)
    if frm is None:
        return absolute
    fr, fc = frm
    if (fr, fc) == (r, c):
        return 0
    rel = 0 if r == fr else (3 if abs(r - fr) == 1 else 3 + digits(abs(r - fr)))
    horizontal = 0 if c == fc else (3 if abs(c - fc) == 1 else 3 + digits(abs(c - fc)))
    from_left = 1 + (0 if c == 1 else (3 if c == 2 else 3 + digits(c - 1)))
    return min(absolute, rel + min(horizontal, from_left))


class Floor:
    """The lower bound of an update's bytes, from the screens before and after it:
    the glyph bytes of the cells whose look changed, one cursor move for each run of
    them that does not start where the cursor stands (or the gap written again where
    that is cheaper), one attribute change where the colours change, and the cursor's
    own changes. It keeps the cursor and colours such a terminal would be left with."""

    def __init__(self):
        self.cursor = None
        self.pen = None
        self.visible = True
        self.shape = 0

    def update(self, before, after, visible, cursor, shape, spend):
        # A cursor that hides does so before the drawing, on the first row drawn; one
        # that stays visible hides all the same while rows away from it are drawn, and
        # shows again at the end.
        rows_drawn = {r + 1 for r in range(ROWS) if any(not same_look(before[r][c], after[r][c]) for c in range(COLS))}
        cursor_rows = {cursor[0], self.cursor[0] if self.cursor else None}
        hide = 6 if self.visible and (not visible or rows_drawn - cursor_rows) else 0
        showing_again = self.visible and visible and hide
        for r in range(ROWS):
            c = 0
            while c < COLS:
                if same_look(before[r][c], after[r][c]):
                    c += 1
                    continue
                move = move_cost(self.cursor, (r + 1, c + 1))
                if self.cursor and self.cursor[0] == r + 1 and self.cursor[1] < c + 1:
                    gap = 0
                    for g in range(self.cursor[1] - 1, c):
                        cell = after[r][g]
                        if sgr_cost(self.pen, cell)[0]:
                            gap = None
                            break
                        gap += len(cell[0].encode()) if not blank(cell) else 1
                    if gap is not None:
                        move = min(move, gap)
                cost = move
                while c < COLS and not same_look(before[r][c], after[r][c]):
                    cell = after[r][c]
                    sgr, self.pen = sgr_cost(self.pen, cell)
                    cost += sgr + (1 if blank(cell) else len(cell[0].encode()))
                    c += 1
                self.cursor = (r + 1, c + 1) if c < COLS else None
                spend(r + 1, cost + hide)
                hide = 0
        tail = hide
        if visible and (not self.visible or showing_again):
            tail += 6
        if visible:
            tail += move_cost(self.cursor, cursor)
            self.cursor = cursor
            if shape != self.shape:
                tail += 5
            self.shape = shape
        self.visible = visible
        return tail


# ---- sessions -----------------------------------------------------------------------------

REGIONS = ["AL", "AK", "AZ", "AR", "CA", "CO", "CT", "DE", "FL", "GA", "HI", "ID", "IL", "IN", "IA", "KS", "KY",
           "LA", "ME", "MD", "MA", "MI", "MN", "MS", "MO", "MT", "NE", "NV", "NH", "NJ", "NM", "NY", "NC", "ND",
           "OH", "OK", "OR", "PA", "RI", "SC", "SD", "TN", "TX", "UT", "VT", "VA", "WA", "WV", "WI", "WY", "DC",
           "AS", "GU", "NMI", "PR", "VI", "AB", "BC", "MB", "NB", "NL", "NS", "ON", "PE", "QC", "SK", "NT", "NU",
           "YT"]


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


def session_bytes(program, env, args, title_seconds, parts, write_log):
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
    screen = Screen()
    floor = Floor()
    out = {}
    # The terminal's modes are a write of their own, before the first update.
    updates = 1

    def apply(data, kind_of_row):
        for piece in writes_in(data):
            apply_one(piece, kind_of_row)

    def apply_one(data, kind_of_row):
        nonlocal updates
        updates += 1
        before = screen.copy_cells()

        def spend_sent(row, n):
            parts.sent[kind_of_row(row)] += n
        tail = screen.feed(data, spend_sent)
        # What follows the last glyph (the cursor shown, moved, shaped) goes to the row
        # the cursor stands on, or to the last part drawn; colours set after the last
        # glyph are for what is typed next, and go with the echoed keys.
        tail_part = kind_of_row(screen.row if screen.visible else None)
        trailing_sgr = screen.trailing_sgr if screen.visible else 0
        parts.sent[tail_part] += tail - trailing_sgr
        parts.sent["echoed keys"] += trailing_sgr

        def spend_floor(row, n):
            parts.floor[kind_of_row(row)] += n
        floor_tail = floor.update(before, screen.cells, screen.visible, (screen.row, screen.col), screen.shape,
                                  spend_floor)
        parts.floor[tail_part] += floor_tail

    # Title: the modes and first frame, then the texts and credit frames as they come.
    first = p.read_quiet(0.005)
    out["first_frame"] = first
    # The modes, then the first frame.
    modes_write = writes_in(first)
    assert len(modes_write) >= 2 and modes_write[0] == MODES, "the modes come first"
    first = b"".join(modes_write)
    # The modes are the terminal's, the clear is the renderer's: both are needed.
    parts.floor["title"] += len(MODES) + len(b"\x1b[0;40m\x1b[H\x1b[2J")
    screen.feed(MODES + b"\x1b[0;40m\x1b[H\x1b[2J", lambda r, n: None)
    floor.cursor, floor.pen, floor.visible = (1, 1), ("39", "40", False), False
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
    for code in REGIONS + ["ZZ"]:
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
    out["screen"] = screen
    return out


# ---- the run --------------------------------------------------------------------------------

def percentile(values, q):
    values = sorted(values)
    return values[min(len(values) - 1, int(round(q * (len(values) - 1))))]


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--short", action="store_true", help="a quick run that keeps the benchmark working")
    ap.add_argument("--build-dir", default=os.path.join(ROOT, "build-bench"))
    ap.add_argument("--output", help="write the table here (the full run: BENCHMARKS.md)")
    args = ap.parse_args()
    short = args.short
    output = args.output or (None if short else os.path.join(ROOT, "BENCHMARKS.md"))

    program, micro = build(args.build_dir)
    floors = os.path.join(args.build_dir, "bench-floors")
    os.makedirs(floors, exist_ok=True)
    answerer = compile_c(KEY_ANSWERER, os.path.join(floors, "key_answerer"))
    sleeper = compile_c(SLEEPER, os.path.join(floors, "sleeper"))
    minimal = compile_c(MINIMAL_CXX, os.path.join(floors, "minimal_cxx"), cxx=True)
    write_log = os.path.join(floors, "write_log.so")
    with open(write_log + ".c", "w") as f:
        f.write(WRITE_LOG)
    run(["cc", "-O2", "-shared", "-fPIC", "-o", write_log, write_log + ".c"])
    env, extra = environment(program)

    lookups = 300 if short else 10_000
    keys_wanted = 200 if short else 1_000
    idle = 1.0 if short else 10.0
    title_seconds = 4.0 if short else 6.0
    start_runs = 20 if short else 200

    # 1. The whole session: bytes per part against the floor, and the answers to each key.
    parts = Parts()
    s = session_bytes(program, env, extra, title_seconds, parts, write_log)
    one_cycle = s["answers"]  # every region once, and a miss

    # A fresh program (without the write log) for the rest, at its prompt.
    p = Pty([program] + extra, env)
    p.read_quiet(0.005)
    p.send(b" ")
    while b"\x1b[?25h" not in p.read_quiet(0.005):
        pass
    for k, expected in one_cycle:
        p.send(k)
        p.read_quiet(0.02, 5.0)

    # 2. Latency: the same cycle again and again, each key to the program and to the
    #    floor program in turn. The program's answers repeat from the second cycle on.
    with open(os.path.join(floors, "answers.bin"), "wb") as f:
        # The floor answers the second cycle's keys, which are the same as every later one.
        second = []
        for k, expected in one_cycle:
            p.send(k)
            data = p.read_quiet(0.02, 5.0)
            second.append((k, data))
        for k, data in second:
            f.write(len(data).to_bytes(3, "little") + data)
    floor_p = Pty([answerer, os.path.join(floors, "answers.bin")], env)
    floor_p.read_exact(1)
    times = {"first page": ([], []), "echo": ([], []), "next page": ([], [])}
    done_lookups = 2 * (len(REGIONS) + 1)
    rss_at_1000 = None
    t_all = time.monotonic()
    while done_lookups < lookups:
        for k, data in second:
            kind = "echo" if k not in (b"\r", b"x") else "first page" if k == b"\r" else "next page"
            for which, proc in ((0, p), (1, floor_p)) if done_lookups % 2 else ((1, floor_p), (0, p)):
                t0 = time.perf_counter()
                proc.send(k)
                got = proc.read_exact(len(data))
                times[kind][which].append(proc.last - t0)
                if which == 0 and got != data:
                    raise RuntimeError("the program's answer changed between cycles")
            if k == b"\r":
                done_lookups += 1
                if done_lookups == 1000:
                    rss_at_1000 = p.status("VmHWM")
        if done_lookups >= lookups:
            break
    latency_seconds = time.monotonic() - t_all
    rss_peak = p.status("VmHWM")
    rss_now = p.status("VmRSS")

    # 3. Idle: at the prompt, then in a page wait.
    c0 = p.cpu_ns()
    time.sleep(idle)
    idle_prompt = p.cpu_ns() - c0
    multi = next(code for code in REGIONS if s["pages"][code] > 1)
    for k in lookup_keys(multi, 1):
        p.send(k)
        p.read_quiet(0.02, 5.0)
    c0 = p.cpu_ns()
    time.sleep(idle)
    idle_page = p.cpu_ns() - c0
    for _ in range(s["pages"][multi] - 1):
        p.send(b"x")
        p.read_quiet(0.02, 5.0)
    floor_p.close()
    for k in (b"0", b"0", b"0", b"\r"):
        p.send(k)
    status = p.wait()

    # 4. Exec to the first title frame, against one write of the same bytes.
    frame = s["first_frame"]
    writer = compile_c(first_frame_writer(frame), os.path.join(floors, "first_frame"))
    starts = ([], [])
    for i in range(start_runs):
        for which, argv in ((0, [program] + extra), (1, [writer])) if i % 2 else ((1, [writer]), (0, [program] + extra)):
            q = Pty(argv, env)
            q.read_exact(len(frame))
            starts[which].append(q.last - q.started)
            q.close()

    # 5. CPU over the title tunes, against as many clock sleeps over the same time, and
    # against those sleeps with the program's own writes of the title.
    replayer = compile_c(title_replayer(s["title_writes"]), os.path.join(floors, "title_replayer"))
    title_cpu = []
    sleeper_cpu = []
    replayer_cpu = []
    for i in range(3 if short else 7):
        q = Pty([program] + extra, env)
        q.read_quiet(0.005)
        time.sleep(title_seconds)
        title_cpu.append(q.cpu_ns())
        sleeps = q.voluntary_switches()
        wall = time.perf_counter() - q.started
        q.close()
        # Measured the same way: the scheduler's count, once its sleeps are done.
        for floor_program, cpu in ((sleeper, sleeper_cpu), (replayer, replayer_cpu)):
            t = Pty([floor_program, str(sleeps), str(int(wall * 1e9 / max(1, sleeps)))], env)
            time.sleep(wall + 0.2)
            cpu.append(t.cpu_ns())
            t.close()

    # 6. A minimal C++ program's peak memory, waiting for a line in a terminal.
    q = Pty([minimal], env)
    time.sleep(0.3)
    minimal_rss = q.status("VmHWM")
    q.close()

    micro_text = ""
    if micro:
        micro_text = subprocess.run([micro, "--benchmark_min_time=" + ("0.05" if short else "0.5")],
                                    capture_output=True, text=True).stdout

    # ---- the table ----
    rows = []

    def row(figure, value, floor_value, target, ok):
        rows.append((figure, value, floor_value, target, "yes" if ok else "NO"))

    total_sent = sum(parts.sent.values())
    total_floor = sum(parts.floor.values())
    for name in Parts.NAMES:
        ratio = parts.sent[name] / parts.floor[name] if parts.floor[name] else 0
        row(f"bytes: {name}", f"{parts.sent[name]:,} B ({ratio:.2f}x)", f"{parts.floor[name]:,} B", "1.10x",
            ratio <= 1.10)
    ratio = total_sent / total_floor
    row("bytes: whole session", f"{total_sent:,} B ({ratio:.2f}x)", f"{total_floor:,} B", "1.10x", ratio <= 1.10)
    for kind in ("first page", "echo", "next page"):
        prog, fl = times[kind]
        r50 = statistics.median(prog) / statistics.median(fl)
        label = {"first page": "Enter to last byte of first page", "echo": "key to echo",
                 "next page": "page key to next page"}[kind]
        row(f"{label} (n={len(prog):,})",
            f"p50 {statistics.median(prog) * 1e6:.0f} us ({r50:.2f}x), p99 {percentile(prog, 0.99) * 1e6:.0f} us",
            f"p50 {statistics.median(fl) * 1e6:.0f} us, p99 {percentile(fl, 0.99) * 1e6:.0f} us", "1.2x at p50",
            r50 <= 1.2)
    r = statistics.median(starts[0]) / statistics.median(starts[1])
    row(f"exec to complete first title frame (n={start_runs})", f"{statistics.median(starts[0]) * 1e3:.2f} ms ({r:.2f}x)",
        f"{statistics.median(starts[1]) * 1e3:.2f} ms", "1.5x", r <= 1.5)
    # The title's CPU has no target (a few milliseconds over its seconds): it stands
    # beside the plain sleeps, and beside those sleeps with the writes no program showing
    # the title can do without, for reference.
    r = statistics.median(title_cpu) / statistics.median(sleeper_cpu)
    rows.append((f"CPU over {title_seconds:.0f} s of title tunes",
                 f"{statistics.median(title_cpu) / 1e6:.2f} ms ({r:.2f}x)",
                 f"{statistics.median(sleeper_cpu) / 1e6:.2f} ms", "none (reference)", "-"))
    r = statistics.median(title_cpu) / statistics.median(replayer_cpu)
    r_floor = statistics.median(replayer_cpu) / statistics.median(sleeper_cpu)
    rows.append((f"CPU over {title_seconds:.0f} s of title tunes, against the same sleeps and the program's writes",
                 f"{statistics.median(title_cpu) / 1e6:.2f} ms ({r:.2f}x)",
                 f"{statistics.median(replayer_cpu) / 1e6:.2f} ms ({r_floor:.2f}x the sleeps alone)",
                 "none (reference)", "-"))
    row(f"CPU in {idle:.0f} s idle at the prompt", f"{idle_prompt / 1e6:.3f} ms", "0", "0", idle_prompt == 0)
    row(f"CPU in {idle:.0f} s page wait", f"{idle_page / 1e6:.3f} ms", "0", "0", idle_page == 0)
    r = rss_peak / minimal_rss
    growth = f", {rss_peak - rss_at_1000:+} kB from lookup 1,000" if rss_at_1000 else ""
    row(f"peak resident memory after {done_lookups:,} lookups", f"{rss_peak:,} kB ({r:.2f}x){growth}",
        f"{minimal_rss:,} kB", "1.0x, no growth", r <= 1.0 and (rss_at_1000 is None or rss_peak == rss_at_1000))
    if status != 0:
        rows.append(("exit status after 000", str(status), "0", "0", "NO"))

    # The web page, where it is built (cmake --preset web) and its test tools installed
    # (npm ci): its rows come from the browser, beside their own floors.
    site = os.path.join(ROOT, "build-web", "site")
    if os.path.exists(os.path.join(site, "index.html")) and os.path.isdir(os.path.join(ROOT, "node_modules", "puppeteer-core")):
        web = subprocess.run(["node", os.path.join(ROOT, "bench", "web", "web_bench.mjs"), site] + (["--short"] if short else []),
                             capture_output=True, text=True)
        if web.returncode == 0:
            rows.extend(tuple(r) for r in json.loads(web.stdout.strip().splitlines()[-1]))
        else:
            rows.append(("web page", "the browser run failed: " + web.stderr.strip().splitlines()[-1], "-", "-", "NO"))
    else:
        rows.append(("web page", "not built (cmake --preset web, npm ci)", "-", "-", "-"))

    # The filter over a million numbers, beside its peer and its floor.
    import filter_bench
    rows.extend(filter_bench.rows(*filter_bench.build(args.build_dir), os.path.join(floors, "filter"), short))

    table = ["| Figure | Measured | Floor, same run | Target | Met |", "|---|---|---|---|---|"]
    table += [f"| {a} | {b} | {c} | {d} | {e} |" for a, b, c, d, e in rows]
    cpu = next((line.split(":", 1)[1].strip() for line in open("/proc/cpuinfo") if line.startswith("model name")), "?")
    machine = (f"{cpu}, {os.cpu_count()} cores, Linux {platform.release()}, "
               f"{subprocess.run(['cc', '--version'], capture_output=True, text=True).stdout.splitlines()[0]}, "
               f"load {os.getloadavg()[0]:.1f}")
    report = "\n".join(table)
    print(report)
    print(f"\nmachine: {machine}")
    print(f"latency run: {latency_seconds:.1f} s; updates in the whole session {s['updates']}")
    if micro_text:
        print("\n" + micro_text)
    failed = [r for r in rows if r[4] not in ("yes", "-")]
    if output:
        with open(output, "w") as f:
            f.write(textwrap.dedent(f"""\
                # Benchmarks

                Measured by `python3 bench/run_bench.py` on {time.strftime('%Y-%m-%d')}: {machine}.
                Every floor is measured in the same run, interleaved with the program; the
                machine is shared, so the figures are ratios of medians.

                """))
            f.write(report + "\n")
            f.write(textwrap.dedent("""
                - Bytes: the whole session is the title with its credit frames, the help panel,
                  every region typed and paged, and a miss. The floor of each update is the
                  glyph bytes of the cells whose look changed (a blank shows only its
                  background), one shortest cursor move for each run of them that does not
                  start where the cursor stands (or the gap written again when cheaper), the
                  shortest colour change where the colours change, and the cursor's own
                  changes; the terminal's modes and the first clear count in the title.
                - Latency: each key goes to the program and to a raw-mode C program answering
                  it with one write of the program's own bytes for it, in turn; the time runs
                  from the key written to the last byte read.
                - Start: from the spawn to the last byte of the first title frame, against a
                  C program writing the same bytes in one write.
                - CPU: the program's own time (all threads, from the scheduler) from exec over
                  the title tunes, in silence, against a C program making as many clock sleeps
                  over the same time; for reference, also against that program making the
                  program's own writes of the title as well, each at the first sleep due after
                  it; idle CPU over the whole wait.
                - Memory: the program's peak resident set after the lookups, against a
                  minimal C++ program (iostream, one line read) built the ordinary way.
                - Filter: `vorandexis -` over the same generated numbers in six forms (a few
                  codes the listings lack), each line answered with its local times by the
                  clock, output thrown away: against libphonenumber's own geocoder parsing
                  each line and naming its place (on a tenth of the numbers; per line), and
                  against a C++ program reading the lines and writing for each as many bytes
                  as the program's answer to it through a buffer of its own. Peak memory is
                  time(1)'s, for all the lines against the first 10,000
                  (`bench/filter_bench.py` alone gives these rows).
                - Web: headless Chromium on the built site; the floor page is the same
                  terminal widget in the same window and font, writing the program's own
                  bytes for the frame at once on the same click or Enter; each time runs
                  to the widget's first drawing of the complete screen. The page's work is
                  the browser's own task and script timings (DevTools protocol) over the
                  wait, beside the floor page showing the screen with a blinking cursor.
                """))
            if micro_text:
                f.write("\n## Micro-benchmarks (Google Benchmark)\n\n```\n" + micro_text.strip() + "\n```\n")
    if failed:
        print("\nTARGETS MISSED: " + "; ".join(r[0] for r in failed), file=sys.stderr)
        return 0 if short else 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
