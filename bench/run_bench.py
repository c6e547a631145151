#!/usr/bin/env python3
# The benchmark: the real program in a pseudo-terminal, every figure beside its floor.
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

Only the standard library; the floors are small C and C++ programs built here
(programs.py), the program runs in a pseudo-terminal (pty_process.py), and the tests'
terminal reads its screen (session_bytes.py over bench/screen_cost.cpp).
"""
import argparse
import json
import os
import platform
import statistics
import subprocess
import sys
import textwrap
import time

from programs import (KEY_ANSWERER, MINIMAL_CXX, ROOT, SLEEPER, WRITE_LOG, build, compile_c, first_frame_writer, run,
                      title_replayer)
from pty_process import Pty
from session_bytes import Parts, environment, lookup_keys, session_bytes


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

    # The filter over a million numbers, beside its peer and its floor.
    import filter_bench
    rows.extend(filter_bench.rows(*filter_bench.build(args.build_dir), os.path.join(floors, "filter"), short))

    # Today's numbering plan: a code's and a place's lookup and the full screen's start-up.
    run(["cmake", "--build", args.build_dir, "--target", "plan_bench"], stdout=subprocess.DEVNULL)
    plan = subprocess.run([os.path.join(args.build_dir, "bench", "plan_bench"), program, "--tsv"] +
                          (["--short"] if short else []), capture_output=True, text=True)
    for line in plan.stdout.splitlines():
        figure, measured, floor_name, floor_us, allowed = line.split("\t")
        ratio = float(measured) / float(floor_us)
        row(figure, f"{float(measured):,.2f} us ({ratio:.2f}x)", f"{float(floor_us):,.2f} us {floor_name}",
            f"{float(allowed):g}x", ratio <= float(allowed))

    # The clean build of the program, beside its own longest step.
    import build_bench
    rows.extend(build_bench.rows(short))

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
                - Numbering plan (`bench/plan_bench.cpp`): a phone number's lookup with the
                  plan against the listings' rows alone, a place's against a plain search of
                  the plan's text, each pair interleaved in one process; and the full
                  screen's exec to its first bytes on a pseudo-terminal against printf's.
                - Build (`bench/build_bench.py`): `cmake --build` of the default target in a
                  new build folder on every core, the median of three, against the longest
                  single step of the same build (its critical path cannot be shorter).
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
