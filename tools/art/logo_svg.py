#!/usr/bin/env python3
"""Draws the title logo in another language: the emblem and the ribbon of content/art/logo.svg
with the two words of the title in the logo's stroke lettering (thick outlined strokes with a
golden or creamy gradient, a light edge and a soft shade, letters tilted alternately).

    python3 tools/art/logo_svg.py content/art/logo.svg content/art/logo_en.svg PLOT DEFENDER

Letters are strokes in a box 100 units high; the first word is drawn at 0.6 of that over the
emblem, the second smaller on the ribbon, each centred on the picture."""
import sys

# Stroke paths of the letters (box 100 high), with their widths.
GLYPHS = {
    "P": (50, "M0,100 V0 H24 A26,25 0 0 1 24,50 H0"),
    "L": (44, "M0,0 V100 H44"),
    "O": (58, "M29,0 C46,0 58,22 58,50 C58,78 46,100 29,100 C12,100 0,78 0,50 C0,22 12,0 29,0 Z"),
    "T": (56, "M0,0 H56 M28,0 V100"),
    "D": (54, "M0,0 V100 H16 C40,100 54,80 54,50 C54,20 40,0 16,0 Z"),
    "E": (44, "M44,0 H0 V100 H44 M0,50 H36"),
    "F": (44, "M44,0 H0 V100 M0,50 H36"),
    "N": (52, "M0,100 V0 L52,100 V0"),
    "R": (50, "M0,100 V0 H24 A26,25 0 0 1 24,50 H0 M24,52 L50,100"),
}

STROKE = 'stroke-linejoin="round" stroke-linecap="round" fill="none"'

# How each word is set: scale, the baselines' middles (alternating), tilt, gap between letters,
# outline width, gradient, highlight opacity, shadow opacity, mask id prefix.
WORDS = [
    dict(scale=0.6, y=(140.5, 143.5), tilt=3.0, gap=22.0, outline=38.4, fill="t1", light=0.75, shade=0.45, mask="am"),
    dict(scale=0.36, y=(219.2, 220.8), tilt=2.0, gap=18.0, outline=44.0, fill="t2", light=0.8, shade=0.35, mask="bm"),
]


def placed(word, style, centre=240.0):
    widths = [GLYPHS[c][0] * style["scale"] for c in word]
    total = sum(widths) + style["gap"] * (len(word) - 1)
    x = centre - total / 2
    out = []
    for i, c in enumerate(word):
        w, d = GLYPHS[c]
        cx = x + widths[i] / 2
        tilt = -style["tilt"] if i % 2 == 0 else style["tilt"]
        cy = style["y"][i % 2]
        transform = f"translate({cx:.1f},{cy:.1f}) rotate({tilt:.1f}) scale({style['scale']}) translate({-w / 2:.1f},-50)"
        out.append((transform, d))
        x += widths[i] + style["gap"]
    return out


def letters(word, style):
    glyphs = placed(word, style)
    masks = "".join(
        f'<mask id="{style["mask"]}{i}" maskUnits="userSpaceOnUse" x="-60" y="-80" width="220" height="240">'
        f'<path d="{d}" stroke="#fff" stroke-width="24" {STROKE}/></mask>' for i, (_, d) in enumerate(glyphs))
    shade = "".join(f'<path transform="{t}" d="{d}" stroke-width="{style["outline"]}" {STROKE}/>' for t, d in glyphs)
    body = "".join(f'<path transform="{t}" d="{d}" stroke="url(#{style["fill"]})" stroke-width="24" {STROKE}/>'
                   for t, d in glyphs)
    light = "".join(
        f'<g transform="{t}" mask="url(#{style["mask"]}{i})">'
        f'<path transform="translate(-4,-7)" d="{d}" stroke="#fff" stroke-opacity="{style["light"]}" stroke-width="7.2" {STROKE}/>'
        f'<path transform="translate(4,7)" d="{d}" stroke="#000" stroke-opacity="0.14" stroke-width="12.0" {STROKE}/></g>'
        for i, (t, d) in enumerate(glyphs))
    return masks, [
        f'<g stroke="#3a2a1a" opacity="{style["shade"]}" transform="translate(2,5)">{shade}</g>',
        f'<g stroke="#3a2a1a">{shade}</g>',
        f"<g>{body}</g>",
        f"<g>{light}</g>",
    ]


def main():
    source, target, first, second = sys.argv[1:5]
    lines = open(source, encoding="utf-8").read().split("\n")
    # Everything up to the end of the ribbon stays; the lettering after it is drawn anew.
    end = max(i for i, l in enumerate(lines) if l == "</g>")
    kept = [l for l in lines[: end + 1] if not l.startswith("<defs><mask")]
    masks, layers = [], []
    for word, style in zip((first.upper(), second.upper()), WORDS):
        m, l = letters(word, style)
        masks.append(m)
        layers.append(l)
    out = kept + ["<defs>" + "".join(masks) + "</defs>"] + layers[0] + layers[1] + ["</svg>", ""]
    open(target, "w", encoding="utf-8").write("\n".join(out))


if __name__ == "__main__":
    main()
