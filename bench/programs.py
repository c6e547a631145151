# The programs the benchmark runs: the program and its tools, built as asked, and the
# floors, small C and C++ programs built here.
import os
import subprocess

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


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
