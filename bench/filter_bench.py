#!/usr/bin/env python3
"""The filter over a million phone numbers: `vorandexis -` in text and in JSON Lines
against libphonenumber's own geocoder (bench/filter_peer.cpp) and a floor program that
reads the lines and writes the program's bytes for each (bench/filter_floor.cpp), all on
the same generated numbers of mixed forms (extensions, tel: links, words around them and
letters among them), with local times; and the filter's peak memory
for a million lines against ten thousand.

    python3 bench/filter_bench.py [--short] [--build-dir DIR]

bench/run_bench.py adds these rows to its table."""
import argparse
import os
import random
import statistics
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Codes of states, provinces, territories and DC, two codes the listings lack and a
# toll-free one, so that some lines find nothing.
CODES = ["416", "647", "212", "213", "305", "312", "415", "604", "613", "617", "702", "808", "867", "902", "907",
         "915", "202", "671", "670", "787", "514", "403", "709", "423", "448", "999", "800", "274"]


# Words people dial by, seven letters after an area code.
WORDS = ["FLOWERS", "GOT-JUNK", "CALL-NOW", "PLUMBER", "TAXI-CAB", "DENTIST"]


def numbers(count):
    """`count` phone numbers in the forms people write and keep, the same every run: six
    plain forms, then an extension, a tel: link, words around the number and letters."""
    rng = random.Random(2027)
    lines = []
    for i in range(count):
        code, exchange, line = rng.choice(CODES), rng.randrange(200, 1000), rng.randrange(0, 10000)
        extension, word = rng.randrange(1, 1000), rng.choice(WORDS)
        lines.append((f"({code}) {exchange}-{line:04d}", f"{code}-{exchange}-{line:04d}",
                      f"{code}.{exchange}.{line:04d}", f"+1 {code} {exchange} {line:04d}",
                      f"1-{code}-{exchange}-{line:04d}", f"{code}{exchange}{line:04d}",
                      f"({code}) {exchange}-{line:04d} ext. {extension}", f"tel:+1-{code}-{exchange}-{line:04d};ext={extension}",
                      f"Tel: {code}-{exchange}-{line:04d} (cell)", f"1-{code}-{word}")[i % 10])
    return "\n".join(lines) + "\n"


def answer_sizes(program, text):
    """The bytes of the program's text answer to each line (its line, a tab, the answer):
    a line the program answers with one known line stands after each, and the output is
    cut there."""
    marker = "zz"
    marked = "".join(line + "\n" + marker + "\n" for line in text.splitlines())
    out = subprocess.run([program, "--at", "2026-07-01T12:00:00Z", "-"], input=marked.encode(),
                         capture_output=True).stdout
    return [len(part) for part in out.split(b"zz\tno region or area code 'zz'\n")[:-1]]


def timed(argv, input_path):
    """Wall time of one run, its output thrown away."""
    with open(input_path, "rb") as lines, open(os.devnull, "wb") as sink:
        start = time.perf_counter()
        subprocess.run(argv, stdin=lines, stdout=sink, stderr=subprocess.DEVNULL)
        return time.perf_counter() - start


def peak_memory(argv, input_path, work):
    """Peak resident memory (kB) of one run, as time(1) tells it: the child's own
    rusage here would count the memory of this script it was forked from."""
    report = os.path.join(work, "peak")
    with open(input_path, "rb") as lines, open(os.devnull, "wb") as sink:
        subprocess.run(["/usr/bin/time", "-o", report, "-f", "%M"] + argv, stdin=lines, stdout=sink,
                       stderr=subprocess.DEVNULL)
    with open(report) as f:
        return int(f.read().split()[-1])


def build(build_dir):
    if not os.path.exists(os.path.join(build_dir, "CMakeCache.txt")):
        subprocess.run(["cmake", "-S", ROOT, "-B", build_dir, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release",
                        "-DBUILD_TESTING=OFF"], check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", build_dir, "--target", "vorandexis", "filter_floor"], check=True,
                   stdout=subprocess.DEVNULL)
    peer = subprocess.run(["cmake", "--build", build_dir, "--target", "filter_peer"], stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL).returncode == 0
    bench = os.path.join(build_dir, "bench")
    return (os.path.join(build_dir, "vorandexis"), os.path.join(bench, "filter_floor"),
            os.path.join(bench, "filter_peer") if peer else None)


def rows(program, floor, peer, work, short):
    """The table's rows: (figure, measured, floor, target, met)."""
    count = 50_000 if short else 1_000_000
    rounds = 3 if short else 5
    os.makedirs(work, exist_ok=True)
    text = numbers(count)
    path = os.path.join(work, "numbers.txt")
    few_path = os.path.join(work, "numbers-10000.txt")
    with open(path, "w") as f:
        f.write(text)
    with open(few_path, "w") as f:
        f.write("".join(text.splitlines(keepends=True)[:10_000]))
    sizes_path = os.path.join(work, "answer-sizes.txt")
    with open(sizes_path, "w") as f:
        f.write("\n".join(map(str, answer_sizes(program, text))) + "\n")

    runs = {"text": [], "json": [], "floor": []}
    peaks = {"many": [], "few": []}
    # Interleaved, so that the machine's load falls on each alike.
    for _ in range(rounds):
        for name, argv in (("text", [program, "-"]), ("json", [program, "--json", "-"]),
                           ("floor", [floor, sizes_path])):
            runs[name].append(timed(argv, path))
        peaks["many"].append(peak_memory([program, "-"], path, work))
        peaks["few"].append(peak_memory([program, "-"], few_path, work))
    per_line = {name: statistics.median(values) / count for name, values in runs.items()}
    result = []

    def row(figure, measured, floor_text, target, met):
        result.append((figure, measured, floor_text, target, "yes" if met else "NO"))

    if peer:
        # The peer takes some 15 us a line: a tenth of the numbers tells its rate.
        peer_count = count // 10
        peer_path = os.path.join(work, "numbers-peer.txt")
        with open(peer_path, "w") as f:
            f.write("".join(text.splitlines(keepends=True)[:peer_count]))
        peer_line = statistics.median(timed([peer], peer_path) for _ in range(3)) / peer_count
        for name, target in (("text", 50), ("json", 20)):
            ratio = peer_line / per_line[name]
            row(f"filter throughput, {'text' if name == 'text' else 'JSON Lines'}, {count:,} numbers "
                f"(against libphonenumber's geocoder)", f"{per_line[name] * 1e6:.3f} us a line ({ratio:.0f}x)",
                f"{peer_line * 1e6:.2f} us a line", f"{target}x", ratio >= target)
    else:
        result.append(("filter against libphonenumber's geocoder", "peer not built (libphonenumber-dev)", "-", "-",
                       "-"))
    ratio = per_line["text"] / per_line["floor"]
    row(f"filter time, text, {count:,} numbers (against a floor writing its bytes)",
        f"{statistics.median(runs['text']) * 1e3:.0f} ms ({ratio:.1f}x)",
        f"{statistics.median(runs['floor']) * 1e3:.0f} ms", "3x", ratio <= 3)
    many, few = max(peaks["many"]), max(peaks["few"])
    growth = many - few
    row(f"filter peak memory, {count:,} lines against 10,000", f"{many:,} kB ({growth:+,} kB)", f"{few:,} kB",
        "5 % or 256 kB", growth <= max(256, few * 0.05))
    return result


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--short", action="store_true", help="fewer numbers: a quick run that keeps the benchmark working")
    ap.add_argument("--build-dir", default=os.path.join(ROOT, "build-bench"))
    args = ap.parse_args()
    program, floor, peer = build(args.build_dir)
    table = rows(program, floor, peer, os.path.join(args.build_dir, "bench-floors", "filter"), args.short)
    print("| Figure | Measured | Floor, same run | Target | Met |\n|---|---|---|---|---|")
    for figure in table:
        print("| " + " | ".join(figure) + " |")
    return 0 if args.short or all(r[4] != "NO" for r in table) else 1


if __name__ == "__main__":
    sys.exit(main())
