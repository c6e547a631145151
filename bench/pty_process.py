# A program on the slave side of a new 80x25 pseudo-terminal, and what /proc says of it.
import fcntl
import os
import pty
import select
import struct
import termios
import time

ROWS, COLS = 25, 80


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
