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
    run(["cmake", "--build", build_dir, "--target", "vorandexis", "screen_cost"], stdout=subprocess.DEVNULL)
    micro = None
    targets = subprocess.run(["cmake", "--build", build_dir, "--target", "help"], capture_output=True, text=True).stdout
    if "micro_benchmarks" in targets:
        run(["cmake", "--build", build_dir, "--target", "micro_benchmarks"], stdout=subprocess.DEVNULL)
        micro = os.path.join(build_dir, "bench", "micro_benchmarks")
    return os.path.join(build_dir, "vorandexis"), os.path.join(build_dir, "bench", "screen_cost"), micro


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

    program, screen_cost, micro = build(args.build_dir)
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
    s = session_bytes(program, env, extra, title_seconds, parts, write_log, screen_cost)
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
    done_lookups = 2 * (len(s["pages"]))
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
    multi = next(code for code in s["pages"] if s["pages"][code] > 1)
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
