#!/usr/bin/env python3
"""Compares what a tmux pane shows (capture-pane -p -e -N) with the screen the program's
model holds (screen_dump's cells), by what each cell looks like: a blank shows only its
background. Prints the first differences and exits 1 when any cell differs.

    compare_screen.py EXPECTED_DUMP CAPTURE
"""
import sys

ROWS, COLS = 25, 80

# The line-drawing set as tmux shows it between SO and SI in a capture.
LINE_DRAWING = dict(zip(range(0x5F, 0x7F), "\u00a0\u25c6\u2592\u2409\u240c\u240d\u240a\u00b0\u00b1\u2424\u240b"
                        "\u2518\u2510\u250c\u2514\u253c\u23ba\u23bb\u2500\u23bc\u23bd\u251c\u2524\u2534\u252c"
                        "\u2502\u2264\u2265\u03c0\u2260\u00a3\u00b7"))
LINE_DRAWING.update({ord("+"): "\u2192", ord(","): "\u2190", ord("-"): "\u2191", ord("."): "\u2193", ord("0"): "\u25ae"})


def read_dump(path):
    rows = []
    with open(path, encoding="ascii") as f:
        for line in f:
            cells = []
            for cell in line.rstrip("\n").split("\t"):
                glyph, fg, bg, blink = cell.split(" ")
                cells.append((chr(int(glyph, 16)), fg, bg, blink == "1"))
            rows.append(cells)
    if len(rows) != ROWS or any(len(r) != COLS for r in rows):
        sys.exit(f"{path}: not a {COLS}x{ROWS} dump")
    return rows


def sgr(params, pen):
    fg, bg, blink = pen
    values = [int(p) if p else 0 for p in params.split(";")] if params else [0]
    i = 0
    while i < len(values):
        v = values[i]
        if v == 0:
            fg, bg, blink = "39", "49", False
        elif v == 5:
            blink = True
        elif v == 25:
            blink = False
        elif 30 <= v <= 37 or 90 <= v <= 97 or v == 39:
            fg = str(v)
        elif 40 <= v <= 47 or v == 49:
            bg = str(v)
        elif v in (38, 48) and i + 1 < len(values) and values[i + 1] == 2:
            colour = ";".join(str(x) for x in values[i + 2:i + 5])
            if v == 38:
                fg = colour
            else:
                bg = colour
            i += 4
        elif v in (38, 48) and i + 1 < len(values) and values[i + 1] == 5:
            colour = "idx" + str(values[i + 2])
            if v == 38:
                fg = colour
            else:
                bg = colour
            i += 2
        # Bold, underline and the like are not the program's: they stand as they are
        # and make no cell differ.
        i += 1
    return fg, bg, blink


def read_capture(path, black):
    with open(path, "rb") as f:
        text = f.read().decode("utf-8", errors="replace")
    lines = text.split("\n")
    rows = []
    # The capture sends attributes and SO / SI only where they change, across lines.
    pen = ("39", "49", False)
    line_drawing = False
    for line in lines[:ROWS]:
        cells = []
        i = 0
        while i < len(line):
            ch = line[i]
            if ch == "\x1b" and i + 1 < len(line) and line[i + 1] == "[":
                j = i + 2
                while j < len(line) and not ("@" <= line[j] <= "~"):
                    j += 1
                if j < len(line) and line[j] == "m":
                    pen = sgr(line[i + 2:j], pen)
                i = j + 1
                continue
            if ch == "\x0e":
                line_drawing = True
            elif ch == "\x0f":
                line_drawing = False
            else:
                if line_drawing:
                    ch = LINE_DRAWING.get(ord(ch), ch)
                cells.append((ch,) + pen)
            i += 1
        # tmux leaves out the cells at the end of a line that were only cleared: the
        # program clears in black.
        cells += [(" ", "39", black, False)] * (COLS - len(cells))
        rows.append(cells[:COLS])
    rows += [[(" ", "39", black, False)] * COLS] * (ROWS - len(rows))
    return rows


def blank(glyph):
    return glyph in (" ", "\u00a0")


def same(a, b):
    if blank(a[0]) or blank(b[0]):
        return blank(a[0]) and blank(b[0]) and a[2] == b[2]
    return a == b


def main():
    want = read_dump(sys.argv[1])
    # The black of the clear: 24-bit where the model's colours are.
    black = "0;0;0" if any(";" in cell[2] for row in want for cell in row) else "40"
    got = read_capture(sys.argv[2], black)
    wrong = 0
    for r in range(ROWS):
        for c in range(COLS):
            if not same(got[r][c], want[r][c]):
                wrong += 1
                if wrong <= 5:
                    print(f"cell {r + 1},{c + 1}: shows {got[r][c]!r}, the model wants {want[r][c]!r}")
    if wrong:
        print(f"{wrong} cells differ")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
