#!/usr/bin/env python3
"""Draws the campaign's difficulty curve from the table `pdbot --all` prints.

    levelcurve.py TABLE OUT.png

TABLE is a file holding the table (pdbot's output, or docs/levels.md where it is kept); '-'
reads standard input. The picture has two panels over the levels, time to clear and lives
lost, with one line per difficulty; a run that did not clear is a cross at the top of the
time panel. Python's standard library only: the PNG is written with zlib.
"""
import re
import struct
import sys
import zlib

WIDTH, HEIGHT = 800, 600
BACK, INK, GRID = (255, 255, 255), (40, 40, 40), (220, 220, 220)
DIFFICULTIES = [("easy", (46, 160, 67)), ("medium", (230, 140, 20)), ("hard", (200, 40, 40))]
ROW = re.compile(r"^\|\s*(\d+)\s*\|\s*(easy|medium|hard)\s*\|\s*(yes|no)\s*\|\s*([-\d.]+)\s*\|\s*(\d+)\s*\|")

# A 5x7 pixel font: each glyph is seven rows of five bits, the leftmost pixel the highest bit.
GLYPHS = {
    "0": (14, 17, 19, 21, 25, 17, 14), "1": (4, 12, 4, 4, 4, 4, 14), "2": (14, 17, 1, 2, 4, 8, 31),
    "3": (31, 2, 4, 2, 1, 17, 14), "4": (2, 6, 10, 18, 31, 2, 2), "5": (31, 16, 30, 1, 1, 17, 14),
    "6": (6, 8, 16, 30, 17, 17, 14), "7": (31, 1, 2, 4, 8, 8, 8), "8": (14, 17, 17, 14, 17, 17, 14),
    "9": (14, 17, 17, 15, 1, 2, 12), "A": (14, 17, 17, 31, 17, 17, 17), "B": (30, 17, 17, 30, 17, 17, 30),
    "C": (14, 17, 16, 16, 16, 17, 14), "D": (28, 18, 17, 17, 17, 18, 28), "E": (31, 16, 16, 30, 16, 16, 31),
    "F": (31, 16, 16, 30, 16, 16, 16), "G": (14, 17, 16, 23, 17, 17, 15), "H": (17, 17, 17, 31, 17, 17, 17),
    "I": (14, 4, 4, 4, 4, 4, 14), "J": (7, 2, 2, 2, 2, 18, 12), "K": (17, 18, 20, 24, 20, 18, 17),
    "L": (16, 16, 16, 16, 16, 16, 31), "M": (17, 27, 21, 21, 17, 17, 17), "N": (17, 17, 25, 21, 19, 17, 17),
    "O": (14, 17, 17, 17, 17, 17, 14), "P": (30, 17, 17, 30, 16, 16, 16), "Q": (14, 17, 17, 17, 21, 18, 13),
    "R": (30, 17, 17, 30, 20, 18, 17), "S": (15, 16, 16, 14, 1, 1, 30), "T": (31, 4, 4, 4, 4, 4, 4),
    "U": (17, 17, 17, 17, 17, 17, 14), "V": (17, 17, 17, 17, 17, 10, 4), "W": (17, 17, 17, 21, 21, 21, 10),
    "X": (17, 17, 10, 4, 10, 17, 17), "Y": (17, 17, 10, 4, 4, 4, 4), "Z": (31, 1, 2, 4, 8, 16, 31),
    "(": (2, 4, 8, 8, 8, 4, 2), ")": (8, 4, 2, 2, 2, 4, 8), "-": (0, 0, 0, 31, 0, 0, 0),
    ".": (0, 0, 0, 0, 0, 12, 12), ":": (0, 12, 12, 0, 12, 12, 0), " ": (0,) * 7,
}


def read_table(text):
    """{difficulty: {level: (cleared, seconds, lives lost)}} from the table's rows."""
    runs = {name: {} for name, _ in DIFFICULTIES}
    for line in text.splitlines():
        m = ROW.match(line.strip())
        if m:
            level, difficulty, cleared, seconds, lost = m.groups()
            runs[difficulty][int(level)] = (cleared == "yes", float(seconds) if cleared == "yes" else None, int(lost))
    return runs


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [list(BACK) * w for _ in range(h)]

    def dot(self, x, y, c):
        x, y = int(round(x)), int(round(y))
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][3 * x:3 * x + 3] = c

    def rect(self, x0, y0, x1, y1, c):
        for y in range(int(y0), int(y1) + 1):
            for x in range(int(x0), int(x1) + 1):
                self.dot(x, y, c)

    def line(self, x0, y0, x1, y1, c, thick=1):
        steps = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
        r = thick // 2
        for i in range(steps + 1):
            t = i / steps
            x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
            self.rect(x - r, y - r, x + r, y + r, c)

    def text(self, x, y, s, c, scale=2):
        for ch in s.upper():
            for row, bits in enumerate(GLYPHS.get(ch, GLYPHS[" "])):
                for col in range(5):
                    if bits & (16 >> col):
                        self.rect(x + col * scale, y + row * scale, x + col * scale + scale - 1,
                                  y + row * scale + scale - 1, c)
            x += 6 * scale

    def png(self):
        raw = b"".join(b"\0" + bytes(row) for row in self.px)

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def nice_top(value, minimum):
    """A round upper bound for an axis, whose quarters are round too."""
    for top in (1, 2, 3, 4, 5, 6, 8, 12, 20, 40, 60, 80, 100, 120, 160, 200, 240, 320, 400, 600):
        if top >= max(value, minimum):
            return top
    return value


def panel(canvas, runs, levels, top, bottom, title, value_of, minimum, fails_on_top, whole=False):
    left, right = 70, WIDTH - 50
    values = [value_of(r) for d in runs.values() for r in d.values() if value_of(r) is not None]
    vmax = nice_top(max(values, default=0), minimum)
    canvas.text(left, top - 22, title, INK)
    span = max(1, len(levels) - 1)

    def x_of(level):
        return left + (right - left) * (levels.index(level) / span if len(levels) > 1 else 0.5)

    def y_of(v):
        return bottom - (bottom - top) * v / vmax

    ticks = int(vmax) if whole and vmax <= 8 else 4
    for i in range(ticks + 1):
        v = vmax * i / ticks
        y = y_of(v)
        canvas.line(left, y, right, y, GRID)
        label = ("%g" % round(v, 1))
        canvas.text(left - 10 - 12 * len(label), y - 7, label, INK)
    for level in levels:
        canvas.line(x_of(level), top, x_of(level), bottom, GRID)
        canvas.text(x_of(level) - 6 * len(str(level)), bottom + 8, str(level), INK)
    canvas.line(left, bottom, right, bottom, INK, 2)
    canvas.line(left, top, left, bottom, INK, 2)
    for offset, (name, color) in enumerate(DIFFICULTIES):
        shift = (offset - 1) * 3  # equal values on the three lines stay apart
        points = [(l, x_of(l), y_of(value_of(r)) + shift) for l, r in sorted(runs[name].items())
                  if value_of(r) is not None]
        # A level that was not cleared breaks the line.
        for (l0, x0, y0), (l1, x1, y1) in zip(points, points[1:]):
            if levels.index(l1) == levels.index(l0) + 1:
                canvas.line(x0, y0, x1, y1, color, 3)
        points = [(x, y) for _, x, y in points]
        for x, y in points:
            canvas.rect(x - 4, y - 4, x + 4, y + 4, color)
        if fails_on_top:
            for l, r in runs[name].items():
                if not r[0]:
                    x, y = x_of(l), top + 6 + offset * 12
                    canvas.line(x - 5, y - 5, x + 5, y + 5, color, 3)
                    canvas.line(x - 5, y + 5, x + 5, y - 5, color, 3)


def draw(runs):
    canvas = Canvas(WIDTH, HEIGHT)
    levels = sorted({l for d in runs.values() for l in d})
    canvas.text(70, 14, "DIFFICULTY CURVE - THE BOT ON SEED 1", INK)
    x = 70
    for name, color in DIFFICULTIES:
        canvas.rect(x, 44, x + 24, 50, color)
        canvas.text(x + 32, 40, name, INK)
        x += 32 + 12 * len(name) + 40
    canvas.text(x, 40, "X: NOT CLEARED", INK)
    if not levels:
        canvas.text(70, 300, "NO RUNS IN THE TABLE", INK)
        return canvas
    panel(canvas, runs, levels, 100, 320, "TIME TO CLEAR (S)", lambda r: r[1], 10, True)
    panel(canvas, runs, levels, 380, 545, "LIVES LOST (CLEARED RUNS)", lambda r: r[2] if r[0] else None, 2, False,
          whole=True)
    canvas.text(WIDTH // 2 - 30, HEIGHT - 22, "LEVEL", INK)
    return canvas


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    text = sys.stdin.read() if argv[1] == "-" else open(argv[1], encoding="utf-8").read()
    runs = read_table(text)
    if not any(runs.values()):
        sys.stderr.write("levelcurve: no rows of pdbot's table in %s\n" % argv[1])
        return 1
    with open(argv[2], "wb") as out:
        out.write(draw(runs).png())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
