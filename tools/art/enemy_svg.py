#!/usr/bin/env python3
"""Draws the vegetable monsters, their shots and the bonus bird (content/art/e*.svg, booble.svg).

Every monster is one body drawn in its own local space (origin at the middle of the hips,
y up is negative) and posed per frame: the body is shifted, squashed and tilted about the
hips while the feet are placed in picture space, so walking, jumping, being stunned and
attacking all move the same character. All pictures face right; the game mirrors them.

    python3 tools/art/enemy_svg.py content/art            # writes the SVG files
    python3 tools/art/enemy_svg.py content/art --sheet /tmp/enemies.svg
                                                          # also a 2x contact sheet of all frames
"""
import math
import os
import sys

OUT = "#3a2a1a"  # outline
WHITE = "#fffdf6"
MOUTH = "#6e1f1a"
TONGUE = "#e8707a"

# Per kind: picture size, legs (length, thickness, foot size), colours, frames of the jump
# before take-off and in all, walk frames.
KINDS = {
    1: dict(fit=0.88, name="potato", w=48, h=44, leg=7, legw=4.2, foot=4.6, take=2, last=3, go=8,
            skin=("#e9c38a", "#c8955a", "#8f6232"), limb="#8f6232", shoe="#5e3b1c"),
    2: dict(fit=0.9, name="radish", w=40, h=48, leg=9, legw=3.4, foot=4.0, take=2, last=4, go=8,
            skin=("#ff9fb6", "#e0456b", "#a52449"), limb="#f3e3da", shoe="#3f8f2e"),
    3: dict(fit=0.92, name="tomato", w=48, h=48, leg=6, legw=3.8, foot=4.4, take=2, last=4, go=6,
            skin=("#ff9a7a", "#e8412c", "#a82218"), limb="#3f8f2e", shoe="#2f6e22"),
    4: dict(fit=0.86, name="pumpkin", w=64, h=60, leg=10, legw=6.0, foot=6.4, take=4, last=6, go=6,
            skin=("#ffc06a", "#f08a24", "#b8560f"), limb="#5b7f24", shoe="#3d5a18"),
    5: dict(fit=0.88, name="pea pod", w=56, h=40, leg=8, legw=2.8, foot=3.4, take=2, last=3, go=6,
            skin=("#c6ee8e", "#7cc243", "#3f8f2e"), limb="#3f8f2e", shoe="#2a6420"),
    6: dict(fit=0.9, name="chili", w=40, h=56, leg=8, legw=3.4, foot=4.2, take=2, last=3, go=8,
            skin=("#ff7a5a", "#d62b1e", "#8e1a10"), limb="#4f9a2e", shoe="#2f6e22"),
}


def gradient_defs():
    out = ["<defs>"]
    for k, kd in KINDS.items():
        light, mid, dark = kd["skin"]
        out.append(f'<radialGradient id="e{k}skin" cx="0.32" cy="0.28" r="0.85">'
                   f'<stop offset="0" stop-color="{light}"/><stop offset="0.5" stop-color="{mid}"/>'
                   f'<stop offset="1" stop-color="{dark}"/></radialGradient>')
    out.append('<linearGradient id="e2root" x1="0" y1="0" x2="0" y2="1">'
               '<stop offset="0" stop-color="#e0456b"/><stop offset="0.62" stop-color="#e85a7c"/>'
               '<stop offset="0.9" stop-color="#fbe3ea"/></linearGradient>')
    out.append('<linearGradient id="leaf" x1="0" y1="0" x2="1" y2="1">'
               '<stop offset="0" stop-color="#9be36a"/><stop offset="1" stop-color="#3f8f2e"/></linearGradient>')
    out.append('<radialGradient id="glow" cx="0.5" cy="0.6" r="0.6">'
               '<stop offset="0" stop-color="#fff6a8"/><stop offset="1" stop-color="#ffb21f"/></radialGradient>')
    out.append('<radialGradient id="pea" cx="0.35" cy="0.3" r="0.8">'
               '<stop offset="0" stop-color="#dcf7a8"/><stop offset="1" stop-color="#5fae32"/></radialGradient>')
    out.append('<radialGradient id="crow" cx="0.35" cy="0.3" r="0.9">'
               '<stop offset="0" stop-color="#5a6478"/><stop offset="1" stop-color="#1f2430"/></radialGradient>')
    out.append('<radialGradient id="flame" cx="0.2" cy="0.5" r="0.9">'
               '<stop offset="0" stop-color="#fff3a0"/><stop offset="0.5" stop-color="#ffb02e"/>'
               '<stop offset="1" stop-color="#e8412c"/></radialGradient>')
    out.append("</defs>")
    return "".join(out)


DEFS = gradient_defs()


def svg(w, h, frames):
    body = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">', DEFS]
    if len(frames) == 1:
        body.append(frames[0])
    else:
        for i, f in enumerate(frames):
            body.append(f'<g id="frame-{i}">{f}</g>')
    body.append("</svg>")
    return "\n".join(body) + "\n"


# ---------------------------------------------------------------- shapes

def smooth_closed(pts):
    """A closed Catmull-Rom curve through the points, as cubic Beziers."""
    n = len(pts)
    d = [f"M{pts[0][0]:.2f},{pts[0][1]:.2f}"]
    for i in range(n):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d.append(f"C{c1[0]:.2f},{c1[1]:.2f} {c2[0]:.2f},{c2[1]:.2f} {p2[0]:.2f},{p2[1]:.2f}")
    return "".join(d) + "Z"


def blob(cx, cy, rx, ry, terms=(), n=24, rot=0.0):
    """Points of a lumpy ellipse: r = 1 + sum(a * sin(k * angle + phase))."""
    pts = []
    c, s = math.cos(math.radians(rot)), math.sin(math.radians(rot))
    for i in range(n):
        a = 2 * math.pi * i / n
        r = 1 + sum(amp * math.sin(k * a + ph) for k, amp, ph in terms)
        x, y = rx * r * math.cos(a), ry * r * math.sin(a)
        pts.append((cx + x * c - y * s, cy + x * s + y * c))
    return smooth_closed(pts)


def path(d, fill, width=2.0, extra=""):
    return (f'<path d="{d}" fill="{fill}" stroke="{OUT}" stroke-width="{width}" '
            f'stroke-linejoin="round" stroke-linecap="round"{extra}/>')


def line(d, color=OUT, width=1.2, extra=""):
    return f'<path d="{d}" fill="none" stroke="{color}" stroke-width="{width}" stroke-linecap="round" stroke-linejoin="round"{extra}/>'


def eye(x, y, r, mode="open", lid=0.0, brow=0.0, spin=0.0, lid_color="#000"):
    """One eye looking right. mode: open, wide, shut, spiral, squint.
    lid: share of the eye hidden by a heavy lid (grumpy); brow: slant of an angry brow."""
    s = []
    if mode == "shut":
        return line(f"M{x - r:.1f},{y - r * 0.6:.1f} L{x + r * 0.5:.1f},{y:.1f} L{x - r:.1f},{y + r * 0.6:.1f}", width=1.5)
    if mode == "squint":
        s.append(line(f"M{x - r:.1f},{y + 0.5:.1f} Q{x:.1f},{y - r * 0.9:.1f} {x + r:.1f},{y + 0.5:.1f}", width=1.6))
    else:
        rr = r * (1.15 if mode == "wide" else 1.0)
        s.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{rr:.2f}" fill="{WHITE}" stroke="{OUT}" stroke-width="1.2"/>')
        if mode == "spiral":
            pts = []
            for i in range(22):
                a = math.radians(spin) + i * 0.55
                rad = rr * 0.82 * i / 21
                pts.append(f"{x + rad * math.cos(a):.2f},{y + rad * math.sin(a):.2f}")
            s.append(line("M" + " L".join(pts), width=1.0))
        else:
            pr = rr * (0.38 if mode == "wide" else 0.55)
            s.append(f'<circle cx="{x + rr * 0.32:.1f}" cy="{y + 0.2:.1f}" r="{pr:.2f}" fill="{OUT}"/>')
            s.append(f'<circle cx="{x + rr * 0.12:.1f}" cy="{y - pr * 0.6:.1f}" r="{max(0.6, pr * 0.38):.2f}" fill="#fff"/>')
        if lid > 0 and mode not in ("spiral",):
            yl = y - rr + 2 * rr * lid
            w = math.sqrt(max(0.0, rr * rr - (yl - y) ** 2))
            large = 1 if yl > y else 0
            s.append(f'<path d="M{x - w:.2f},{yl:.2f} A{rr:.2f},{rr:.2f} 0 {large} 1 {x + w:.2f},{yl:.2f} Z" '
                     f'fill="{lid_color}" stroke="{OUT}" stroke-width="1.1"/>')
    if brow:
        s.append(line(f"M{x - r * 1.1:.1f},{y - r * 1.35 - brow:.1f} L{x + r * 1.0:.1f},{y - r * 1.1 + brow:.1f}", width=1.9))
    return "".join(s)


def mouth(x, y, kind, size=1.0):
    """A mouth centred at (x, y), seen from the side a little (drawn toward the right)."""
    k = size
    if kind == "grumpy":
        return line(f"M{x - 4 * k:.1f},{y + 1 * k:.1f} Q{x:.1f},{y - 2.2 * k:.1f} {x + 4 * k:.1f},{y + 0.6 * k:.1f}", width=1.5)
    if kind == "smile":
        return line(f"M{x - 4 * k:.1f},{y - 1 * k:.1f} Q{x:.1f},{y + 3 * k:.1f} {x + 4.5 * k:.1f},{y - 1.5 * k:.1f}", width=1.5)
    if kind == "grin":
        return (path(f"M{x - 5 * k:.1f},{y - 1.5 * k:.1f} Q{x:.1f},{y + 5 * k:.1f} {x + 5 * k:.1f},{y - 2 * k:.1f} Z", MOUTH, 1.3)
                + path(f"M{x - 4 * k:.1f},{y - 1.2 * k:.1f} L{x + 4 * k:.1f},{y - 1.7 * k:.1f} L{x + 3.4 * k:.1f},{y + 0.2 * k:.1f} L{x - 3.2 * k:.1f},{y + 0.4 * k:.1f} Z", WHITE, 0.8))
    if kind == "o":
        return path(f"M{x - 2 * k:.1f},{y:.1f} a{2 * k:.1f},{2.4 * k:.1f} 0 1 0 {4 * k:.1f},0 a{2 * k:.1f},{2.4 * k:.1f} 0 1 0 {-4 * k:.1f},0 Z", MOUTH, 1.2)
    if kind == "wide":
        return (path(f"M{x - 5 * k:.1f},{y - 3 * k:.1f} Q{x + 1 * k:.1f},{y - 5 * k:.1f} {x + 6 * k:.1f},{y - 3.5 * k:.1f} "
                     f"Q{x + 6 * k:.1f},{y + 5 * k:.1f} {x:.1f},{y + 5 * k:.1f} Q{x - 5 * k:.1f},{y + 4 * k:.1f} {x - 5 * k:.1f},{y - 3 * k:.1f} Z", MOUTH, 1.3)
                + f'<ellipse cx="{x + 0.5 * k:.1f}" cy="{y + 3 * k:.1f}" rx="{3 * k:.1f}" ry="{1.5 * k:.1f}" fill="{TONGUE}"/>'
                + path(f"M{x - 3.5 * k:.1f},{y - 3.3 * k:.1f} l1.4,{2.2 * k:.1f} l1.4,{-2.4 * k:.1f} Z", WHITE, 0.7)
                + path(f"M{x + 2 * k:.1f},{y - 3.8 * k:.1f} l1.4,{2.2 * k:.1f} l1.4,{-2.2 * k:.1f} Z", WHITE, 0.7))
    if kind == "wavy":
        return line(f"M{x - 4.5 * k:.1f},{y:.1f} q1.1,{-1.6 * k:.1f} 2.2,0 t2.2,0 t2.2,0 t2.2,0", width=1.4)
    if kind == "puff":
        return (line(f"M{x - 2.5 * k:.1f},{y:.1f} L{x + 2.5 * k:.1f},{y - 0.4 * k:.1f}", width=1.6)
                + f'<circle cx="{x + 0.5 * k:.1f}" cy="{y + 1.6 * k:.1f}" r="{3.2 * k:.1f}" fill="#ff6f6f" opacity="0.45"/>')
    if kind == "teeth":
        return (path(f"M{x - 5 * k:.1f},{y - 1 * k:.1f} L{x + 5 * k:.1f},{y - 2 * k:.1f} L{x + 4 * k:.1f},{y + 2 * k:.1f} L{x - 4 * k:.1f},{y + 2.5 * k:.1f} Z", MOUTH, 1.3)
                + line(f"M{x - 4 * k:.1f},{y + 0.6 * k:.1f} L{x + 4.5 * k:.1f},{y - 0.2 * k:.1f}", WHITE, 1.0)
                + line(f"M{x - 2 * k:.1f},{y - 1.2 * k:.1f} v{3 * k:.1f} M{x + 1 * k:.1f},{y - 1.6 * k:.1f} v{3.4 * k:.1f} M{x + 3.5 * k:.1f},{y - 1.8 * k:.1f} v{3.4 * k:.1f}", OUT, 0.6))
    return ""


def limb(x1, y1, x2, y2, color, width, bend=1.0):
    """A short soft leg from hip to ankle, bowing forward when it is shorter than its rest length."""
    mx, my = (x1 + x2) / 2, (y1 + y2) / 2
    dx, dy = x2 - x1, y2 - y1
    d = math.hypot(dx, dy) or 1
    nx, ny = dy / d, -dx / d  # perpendicular, to the front for a leg hanging down
    cx, cy = mx + nx * bend * 2.2, my + ny * bend * 2.2
    dd = f"M{x1:.1f},{y1:.1f} Q{cx:.1f},{cy:.1f} {x2:.1f},{y2:.1f}"
    return line(dd, OUT, width + 2.4) + line(dd, color, width)


def foot(x, y, size, color, angle=0.0):
    """A rounded shoe whose sole is at y, toes to the right."""
    s = size
    return (f'<g transform="rotate({angle:.1f} {x:.1f} {y:.1f})">'
            + path(f"M{x - s * 0.8:.1f},{y:.1f} L{x + s * 1.15:.1f},{y:.1f} Q{x + s * 1.6:.1f},{y:.1f} {x + s * 1.45:.1f},{y - s * 0.55:.1f} "
                   f"Q{x + s * 1.1:.1f},{y - s * 1.2:.1f} {x:.1f},{y - s * 1.05:.1f} Q{x - s * 0.95:.1f},{y - s * 0.9:.1f} {x - s * 0.8:.1f},{y:.1f} Z",
                   color, 1.4)
            + line(f"M{x - s * 0.3:.1f},{y - s * 0.7:.1f} q{s * 0.5:.1f},{-s * 0.25:.1f} {s:.1f},0", "#ffffff", 0.8, ' opacity="0.35"')
            + "</g>")


# ---------------------------------------------------------------- bodies (local space, facing right)

def potato(p):
    e = p["eyes"]
    s = path(blob(0, -15, 21, 15.5, ((3, 0.05, 0.4), (5, 0.03, 1.3), (2, 0.04, 0.2)), rot=-6), "url(#e1skin)")
    for x, y, r in ((-13, -21, 1.6), (-8, -8, 1.3), (-16, -12, 1.1), (2, -26, 1.0)):
        s += f'<ellipse cx="{x}" cy="{y}" rx="{r * 1.3:.1f}" ry="{r:.1f}" fill="#8f6232" opacity="0.55"/>'
    s += line("M-10,-28 q4,-3 9,-2", "#fff3d6", 1.6, ' opacity="0.6"')
    # a sprout on the crown
    sway = p.get("sway", 0)
    s += line(f"M-3,-29 q{-1 + sway:.1f},-5 {2 + sway:.1f},-8", OUT, 3.2) + line(f"M-3,-29 q{-1 + sway:.1f},-5 {2 + sway:.1f},-8", "#7bc043", 1.6)
    s += path(f"M{2 + sway:.1f},-37 q4,-3 7,0 q-4,3 -7,0 Z", "url(#leaf)", 1.0)
    s += eye(4, -19, 4.3, e, lid=p.get("lid", 0.38), spin=p.get("spin", 0), lid_color="#c8955a", brow=p.get("brow", 0))
    s += eye(13.5, -18.5, 3.7, e, lid=p.get("lid", 0.38), spin=p.get("spin", 0) + 90, lid_color="#c8955a", brow=p.get("brow", 0))
    s += mouth(11, -9, p.get("mouth", "grumpy"), p.get("msize", 1.0))
    return s


def radish(p):
    e, sway = p["eyes"], p.get("sway", 0)
    s = ""
    for ang, ln in ((-38, 11), (-8, 13), (22, 11)):  # leaves behind the bulb
        a = math.radians(ang - 14 * sway)
        bx, by = 0.5, -26
        tx, ty = bx + math.sin(a) * ln, by - math.cos(a) * ln
        nx, ny = math.cos(a) * 3.4, math.sin(a) * 3.4
        s += path(f"M{bx:.1f},{by:.1f} Q{(bx + tx) / 2 + nx:.1f},{(by + ty) / 2 + ny:.1f} {tx:.1f},{ty:.1f} "
                  f"Q{(bx + tx) / 2 - nx:.1f},{(by + ty) / 2 - ny:.1f} {bx:.1f},{by:.1f} Z", "url(#leaf)", 1.3)
        s += line(f"M{bx:.1f},{by:.1f} L{(bx + tx * 2) / 3:.1f},{(by + ty * 2) / 3:.1f}", "#3f8f2e", 0.8)
    tail = p.get("tail", 0)
    s += path(f"M-7,-6 Q-13,-1 {-19 - tail:.1f},{-1 + tail * 0.5:.1f} Q-13,-4 -9,-9 Z", "#f7dfe6", 1.3)
    s += path(blob(0, -13.5, 13.8, 13.2, ((2, 0.04, 1.57), (3, 0.025, 0.3))), "url(#e2root)")
    s += f'<ellipse cx="-5" cy="-19" rx="3.4" ry="5" fill="#fff" opacity="0.35" transform="rotate(25 -5 -19)"/>'
    s += line("M-10,-6 q2,1 4,0 M8,-4 q2,0.8 3.5,-0.4", "#c23a5c", 0.8)
    s += eye(3, -16, 4.0, e, brow=p.get("brow", 1.4), spin=p.get("spin", 0), lid=p.get("lid", 0), lid_color="#e0456b")
    s += eye(10.5, -15.5, 3.3, e, brow=p.get("brow", 1.4), spin=p.get("spin", 0) + 120, lid=p.get("lid", 0), lid_color="#e0456b")
    s += mouth(8.5, -7, p.get("mouth", "grin"), p.get("msize", 0.85))
    return s


def tomato(p):
    e, puff = p["eyes"], p.get("puff", 0)
    s = path(blob(puff * 0.6, -16, 20 + puff, 16.5 + puff * 0.5, ((5, 0.022, 0.0), (2, 0.03, 1.57))), "url(#e3skin)")
    s += line("M-12,-5 Q-3,1 8,-2", "#a82218", 1.0, ' opacity="0.6"')
    s += f'<ellipse cx="-8" cy="-24" rx="5" ry="3" fill="#fff" opacity="0.5" transform="rotate(-25 -8 -24)"/>'
    # the green star of sepals and the stalk
    star = []
    for i in range(10):
        a = math.radians(-90 + i * 36 + p.get("sway", 0) * 6)
        r = 9 if i % 2 == 0 else 3
        star.append((r * math.cos(a) * 1.2, -32 + r * math.sin(a) * 0.45 + (1.5 if i % 2 == 0 else 0)))
    s += path("M" + " L".join(f"{x:.1f},{y:.1f}" for x, y in star) + "Z", "#4f9a2e", 1.3)
    s += line(f"M0,-33 q{1 + p.get('sway', 0):.1f},-3 {3 + p.get('sway', 0):.1f},-4", OUT, 3.4) + line(f"M0,-33 q{1 + p.get('sway', 0):.1f},-3 {3 + p.get('sway', 0):.1f},-4", "#5b7f24", 1.8)
    s += f'<ellipse cx="{16 + puff:.1f}" cy="-11" rx="{3 + puff * 0.6:.1f}" ry="2" fill="#ff6f8a" opacity="0.55"/>'
    s += eye(4, -20, 4.6, e, brow=p.get("brow", 0), spin=p.get("spin", 0), lid=p.get("lid", 0), lid_color="#e8412c")
    s += eye(13.5, -19.5, 3.9, e, brow=p.get("brow", 0), spin=p.get("spin", 0) + 60, lid=p.get("lid", 0), lid_color="#e8412c")
    s += mouth(14 + puff * 0.5, -8, p.get("mouth", "smile"), p.get("msize", 1.0))
    return s


def pumpkin(p):
    e = p["eyes"]
    s = ""
    lobes = ((-19, 11.5, 18.5, "#d9741a"), (19, 11.5, 18.5, "#d9741a"), (-10, 13, 20.5, "url(#e4skin)"),
             (10, 13, 20.5, "url(#e4skin)"), (0, 12.5, 21.5, "url(#e4skin)"))
    # stalk first so the lobes cover its foot
    s += path("M-3,-40 Q-4,-46 -1,-51 L3,-50 Q1,-46 3,-40 Z", "#6b7f2a", 1.5)
    s += line("M2,-47 q6,-4 9,1 q1,3 -2,3", "#5b7f24", 1.4)
    for x, rx, ry, fill in lobes:
        s += f'<ellipse cx="{x}" cy="-21" rx="{rx}" ry="{ry}" fill="{fill}" stroke="{OUT}" stroke-width="2"/>'
    s += line("M-14,-33 q-4,8 -2,20 M14,-33 q4,8 2,20", "#ffd08a", 1.3, ' opacity="0.5"')
    s += f'<ellipse cx="-13" cy="-31" rx="4" ry="2.5" fill="#fff" opacity="0.45" transform="rotate(-30 -13 -31)"/>'
    # carved face with a candle glow; the glow shows through only when the eyes are open
    open_ = p.get("jaw", 0)
    glow = "url(#glow)"
    if e in ("open", "wide", "squint"):
        h = 7 if e != "squint" else 3.5
        s += path(f"M1,-24 L10,-24 L5.5,{-24 - h:.1f} Z", glow, 1.4)
        s += path(f"M14,-23.5 L22,-23.5 L18.5,{-23.5 - h * 0.9:.1f} Z", glow, 1.4)
        if p.get("brow", 0):
            s += line("M0,-33.5 L10,-30 M13,-30 L23,-33", OUT, 2.2)
    elif e == "spiral":
        s += eye(5.5, -27, 4.6, "spiral", spin=p.get("spin", 0))
        s += eye(18, -26.5, 4.0, "spiral", spin=p.get("spin", 0) + 90)
    else:
        s += eye(5.5, -27, 4.2, e)
        s += eye(18, -26.5, 3.8, e)
    s += path("M10,-19 L13,-19 L11.5,-21.5 Z", OUT, 0.8)
    m = p.get("mouth", "jagged")
    if m == "jagged" or m == "roar":
        top, bot = -15 - open_ * 0.35, -10 + open_
        pts = [(-3, top + 1)]
        for i, x in enumerate(range(0, 26, 4)):
            pts.append((x, top + (2.5 if i % 2 else 0)))
        pts.append((26, top - 1))
        pts.append((24, bot - 1))
        for i, x in enumerate(range(22, -2, -4)):
            pts.append((x, bot - (2.5 if i % 2 else 0)))
        pts.append((-2, bot - 2))
        s += path("M" + " L".join(f"{x:.1f},{y:.1f}" for x, y in pts) + "Z", glow if open_ < 3 else "#5a1e08", 1.5)
        if open_ >= 3:
            s += f'<ellipse cx="12" cy="{bot - 2.2:.1f}" rx="8" ry="{min(3.0, open_ * 0.4):.1f}" fill="{TONGUE}"/>'
    else:
        s += mouth(12, -13, m, 1.3)
    return s


def peapod(p):
    e = p["eyes"]
    peas_shift, bulge = p.get("peas", 0.0), p.get("bulge", 0.0)
    s = ""
    # the curly tendril at the back
    s += line(f"M-25,-15 q-4,-6 0,-9 q3,-2 4,1", OUT, 3.0) + line(f"M-25,-15 q-4,-6 0,-9 q3,-2 4,1", "#7cc243", 1.4)
    back = (f"M-27,-14 Q-22,-24 -6,{-24 - bulge:.1f} Q14,-25 25,-17 Q30,-13 29,-9 "
            f"Q20,-2 0,-2 Q-20,-2 -27,-14 Z")
    s += path(back, "url(#e5skin)")
    # peas in the open seam; they roll toward the mouth before a shot
    for i, x in enumerate((-17, -8, 1, 10)):
        px = x + peas_shift * (i + 1) * 0.9
        if px > 16:
            continue
        s += f'<circle cx="{px:.1f}" cy="-17" r="4.6" fill="url(#pea)" stroke="{OUT}" stroke-width="1.3"/>'
        s += f'<circle cx="{px - 1.4:.1f}" cy="-18.6" r="1.1" fill="#fff" opacity="0.7"/>'
    # the front lip of the pod over the lower half of the peas
    s += path("M-25,-13 Q-12,-16 0,-15 Q12,-15 20,-15 Q28,-14 29,-9 Q20,-2 0,-2 Q-20,-2 -25,-13 Z", "url(#e5skin)", 1.6)
    s += line("M-20,-8 Q0,-5 16,-7", "#3f8f2e", 1.0, ' opacity="0.6"')
    s += line("M-20,-12 Q-6,-14 10,-13", "#e6ffc0", 1.2, ' opacity="0.6"')
    s += eye(14.5, -10.5, 3.6, e, brow=p.get("brow", 0), spin=p.get("spin", 0), lid=p.get("lid", 0), lid_color="#7cc243")
    s += eye(21.5, -10.5, 3.0, e, brow=p.get("brow", 0), spin=p.get("spin", 0) + 90, lid=p.get("lid", 0), lid_color="#7cc243")
    s += mouth(25.5, -5, p.get("mouth", "smile"), p.get("msize", 0.6))
    return s


def chili(p):
    e, sway = p["eyes"], p.get("sway", 0)
    body = ("M-11,-40 Q0,-44 11,-40 Q16,-33 15,-22 Q14,-8 6,-2 Q-2,3 -10,1 "
            f"Q{-17 - sway:.1f},0 {-18 - sway * 1.5:.1f},-6 Q-14,-3 -11,-8 Q-15,-22 -11,-40 Z")
    s = path(body, "url(#e6skin)")
    s += line("M-7,-35 Q-10,-24 -8,-12", "#fff", 2.2, ' opacity="0.5"')
    s += line("M6,-6 Q0,-2 -6,-2", "#8e1a10", 1.0, ' opacity="0.6"')
    # green cap and stalk
    s += path("M-12,-40 Q-8,-46 0,-45 Q8,-46 12,-40 Q8,-37 4,-39 Q0,-36 -4,-39 Q-8,-37 -12,-40 Z", "#4f9a2e", 1.5)
    s += line(f"M0,-44 Q{1 + sway:.1f},-49 {-3 + sway * 2:.1f},-52", OUT, 3.6) + line(f"M0,-44 Q{1 + sway:.1f},-49 {-3 + sway * 2:.1f},-52", "#5b7f24", 1.9)
    s += eye(1.5, -28.5, 4.2, e, brow=p.get("brow", 1.8), spin=p.get("spin", 0), lid=p.get("lid", 0), lid_color="#d62b1e")
    s += eye(9.5, -28, 3.5, e, brow=p.get("brow", 1.8), spin=p.get("spin", 0) + 90, lid=p.get("lid", 0), lid_color="#d62b1e")
    s += mouth(9, -12, p.get("mouth", "teeth"), p.get("msize", 0.9))
    return s


BODIES = {1: potato, 2: radish, 3: tomato, 4: pumpkin, 5: peapod, 6: chili}
HIPS = {1: (-7, 7), 2: (-5, 5), 3: (-7, 7), 4: (-12, 12), 5: (-16, -6, 6, 16), 6: (-5, 5)}


# ---------------------------------------------------------------- posing

def figure(kind, pose):
    """The whole monster: pose holds the body's placement (cx, lift, sx, sy, tilt), the feet in
    picture space, and the face and body options passed to the body drawing."""
    kd = KINDS[kind]
    w, h = kd["w"], kd["h"]
    ground = h - 1
    cx = pose.get("cx", w / 2)
    hip_y = ground - kd["leg"] - pose.get("lift", 0)
    sx, sy, tilt = pose.get("sx", 1), pose.get("sy", 1), pose.get("tilt", 0)
    a = math.radians(tilt)
    hips_local = HIPS[kind]
    feet = pose["feet"]

    def hip(hx):
        return cx + hx * sx * math.cos(a), hip_y + 1.5 + hx * sx * math.sin(a)

    legs_back, legs_front = [], []
    for i, hx in enumerate(hips_local):
        fx, fy, fa = feet[i]
        x1, y1 = hip(hx)
        ankle_y = fy - kd["foot"] * 0.6
        leg = limb(x1, y1, fx, ankle_y, kd["limb"], kd["legw"], bend=pose.get("bend", 1.0))
        leg += foot(fx, fy, kd["foot"], kd["shoe"], fa)
        # the far legs are drawn first, behind the body, slightly darker
        if i % 2 == 0:
            legs_back.append(f'<g opacity="0.999">{leg}</g>' if kind != 5 else leg)
        else:
            legs_front.append(leg)
    body = BODIES[kind](pose)
    s = "".join(legs_back)
    s += pose.get("behind", "")
    s += (f'<g transform="translate({cx:.2f},{hip_y:.2f}) rotate({tilt:.1f}) scale({sx:.3f},{sy:.3f})">'
          f'{body}</g>')
    s += "".join(legs_front)
    s += pose.get("over", "")
    # the whole figure shrinks a little about its feet so that every pose stays in the picture
    k, px = kd["fit"], pose.get("pivot", w / 2)
    return f'<g transform="translate({px:.2f},{ground}) scale({k}) translate({-px:.2f},{-ground})">{s}</g>'


def standing_feet(kind, spread=1.0, cx=None, lift=0.0):
    kd = KINDS[kind]
    cx = kd["w"] / 2 if cx is None else cx
    g = kd["h"] - 1 - lift
    hips = HIPS[kind]
    return [(cx + hx * spread - kd["foot"] * 0.3, g, 0) for hx in hips]


def go_frames(kind, lean=4.0, stride=None, step=None, bob=1.6, squash=0.05):
    """A walk cycle: each foot swings forward lifted and pushes back on the ground."""
    kd = KINDS[kind]
    n, w, h = kd["go"], kd["w"], kd["h"]
    stride = stride or kd["w"] * 0.16
    step = step or kd["leg"] * 0.45
    frames = []
    for i in range(n):
        t = 2 * math.pi * i / n
        feet = []
        for j, hx in enumerate(HIPS[kind]):
            ph = t + (math.pi if j % 2 else 0) + (math.pi / 2 if (kind == 5 and j >= 2) else 0)
            fx = w / 2 + hx * 0.55 + stride * math.cos(ph) - kd["foot"] * 0.3
            fy = h - 1 - step * max(0.0, -math.sin(ph))
            feet.append((fx, fy, -12 * max(0.0, -math.sin(ph)) * (1 if math.cos(ph) < 0 else -0.5)))
        c2 = (math.cos(2 * t) + 1) / 2
        pose = dict(feet=feet, lift=bob * abs(math.sin(t)) - 1.0 * c2, tilt=lean + 2.0 * math.sin(2 * t),
                    sx=1 + squash * c2, sy=1 - squash * c2, sway=1.5 * math.sin(t), tail=2 * math.sin(2 * t))
        pose.update(KIND_FACE[kind])
        frames.append(figure(kind, pose))
    return frames


KIND_FACE = {
    1: dict(eyes="open", mouth="grumpy"),
    2: dict(eyes="open", mouth="grin", brow=1.4),
    3: dict(eyes="open", mouth="smile"),
    4: dict(eyes="open", mouth="jagged", brow=1),
    5: dict(eyes="open", mouth="smile"),
    6: dict(eyes="open", mouth="teeth", brow=1.8),
}


def alarm_frames(kind):
    """Stunned: flinch, stretch in surprise, then wobble with spinning eyes and sit dazed.
    The last frame is held while the stun lasts."""
    kd = KINDS[kind]
    seq = [dict(sx=1.12, sy=0.86, tilt=-10, eyes="shut", mouth="o"),
           dict(sx=0.94, sy=1.08, tilt=6, eyes="wide", mouth="o", lift=2)]
    for i, tl in enumerate((-8, 7, -5, 4, -2, 1)):
        seq.append(dict(sx=1.05, sy=0.93, tilt=tl, eyes="spiral", mouth="wavy", spin=70 * (i + 1), lift=-1))
    frames = []
    for i, pose in enumerate(seq):
        pose = dict(pose)
        spread = 1.25 if i >= 2 else 1.0
        pose["feet"] = [(x, y, -20 if j % 2 == 0 else 20) if i >= 2 else (x, y, 0)
                        for j, (x, y, _) in enumerate(standing_feet(kind, spread))]
        pose.setdefault("brow", 0)
        pose["lid"] = 0
        pose["bend"] = 1.6 if i >= 2 else 1.0
        pose["sway"] = (-1) ** i * 2
        if kind == 4 and pose["eyes"] == "spiral":
            pose["mouth"] = "wavy"
        frames.append(figure(kind, pose))
    return frames


def jump_frames(kind):
    """Crouch (the frames before take-off), stretch up, tuck at the top, reach down to land."""
    kd = KINDS[kind]
    take, last = kd["take"], kd["last"]
    frames = []
    face = dict(KIND_FACE[kind])
    for i in range(take):
        k = (i + 1) / take
        pose = dict(face, sx=1 + 0.13 * k, sy=1 - 0.16 * k, lift=-kd["leg"] * 0.45 * k, tilt=2 * k, bend=2.2,
                    eyes="squint" if k > 0.6 else "open", brow=2, mouth=face["mouth"])
        pose["feet"] = [(x, y, 0) for x, y, _ in standing_feet(kind, 1.15)]
        frames.append(figure(kind, pose))
    # take-off: stretched, feet pointing down
    pose = dict(face, sx=0.9, sy=1.12, lift=kd["leg"] * 0.25, tilt=-3, eyes="wide", mouth="o", sway=-3, bend=0.2)
    pose["feet"] = [(x, y, 25) for x, y, _ in standing_feet(kind, 0.6)]
    frames.append(figure(kind, pose))
    for i in range(take + 1, last):
        pose = dict(face, sx=1.03, sy=0.98, lift=kd["leg"] * 0.55, tilt=0, eyes="open", sway=1, bend=2.5)
        pose["feet"] = [(x, y, -10) for x, y, _ in standing_feet(kind, 0.9, lift=kd["leg"] * 0.6)]
        frames.append(figure(kind, pose))
    # falling: legs reaching for the ground, eyes wide
    pose = dict(face, sx=0.97, sy=1.05, lift=kd["leg"] * 0.15, tilt=-2, eyes="wide", mouth="o", sway=3, bend=0.6)
    pose["feet"] = [(x, y, -8) for x, y, _ in standing_feet(kind, 1.2)]
    frames.append(figure(kind, pose))
    assert len(frames) == last + 1
    return frames


def tomato_fire():
    """Inhale with puffed cheeks, spit the seed, rock back."""
    frames = []
    seq = [(0.5, -3, "puff"), (1.2, -6, "puff"), (2.0, -8, "puff"), (2.6, -9, "puff"), (3.0, -10, "puff"),
           (-0.5, 9, "o"), (0.0, 5, "o"), (0.0, 2, "smile")]
    for i, (puff, tilt, m) in enumerate(seq):
        pose = dict(puff=max(0.0, puff), tilt=tilt, eyes="squint" if m == "puff" else "wide", mouth=m,
                    msize=1.2 if m == "o" else 1.0, sx=1 + 0.02 * puff, sy=1 - 0.01 * puff)
        pose["feet"] = [(x, y, 0) for x, y, _ in standing_feet(3, 1.1)]
        if i == 5:
            pose["over"] = splash(41, 33, 1.0)
        elif i == 6:
            pose["over"] = splash(43, 33, 0.5)
        frames.append(figure(3, pose))
    return frames


def splash(x, y, k):
    s = ""
    for dx, dy, r in ((2, -4, 1.4), (4, 3, 1.2), (-1, 5, 1.0)):
        s += f'<circle cx="{x + dx * (1.5 - k):.1f}" cy="{y + dy * (1.5 - k):.1f}" r="{r * (0.5 + k * 0.5):.1f}" fill="#ff8a6a" stroke="{OUT}" stroke-width="0.6" opacity="{0.4 + 0.6 * k:.2f}"/>'
    return s


def peapod_fire():
    """Peas roll forward, the pod bulges and aims, pops a pea out of its mouth, recoils."""
    frames = []
    seq = [(1, 0.5, -1, "smile"), (3, 1.5, -2, "smile"), (5, 2.5, -3, "puff"), (7, 3.5, -4, "puff"),
           (9, 4, -5, "puff"), (9, 1, 6, "o"), (2, 0, 3, "o"), (0, 0, 0, "smile")]
    for i, (peas, bulge, tilt, m) in enumerate(seq):
        pose = dict(peas=peas, bulge=bulge, tilt=tilt, eyes="squint" if m == "puff" else ("wide" if m == "o" else "open"),
                    mouth=m, msize=0.8 if m == "o" else 0.6, brow=1.2 if i < 5 else 0)
        pose["feet"] = [(x, y, 0) for x, y, _ in standing_feet(5, 1.0)]
        if i == 5:
            pose["over"] = puff_cloud(52, 25, 1.0)
        elif i == 6:
            pose["over"] = puff_cloud(54, 24, 0.5)
        frames.append(figure(5, pose))
    return frames


def puff_cloud(x, y, k):
    s = ""
    for dx, dy, r in ((0, 0, 3.2), (2.5, -2.5, 2.4), (2.5, 2.5, 2.2)):
        s += f'<circle cx="{x + dx * (1.6 - k):.1f}" cy="{y + dy * (1.6 - k):.1f}" r="{r * (0.6 + 0.4 * k):.1f}" fill="#ffffff" stroke="#b9c4c8" stroke-width="0.8" opacity="{0.35 + 0.5 * k:.2f}"/>'
    return s


def pumpkin_fire():
    """A lunge and a roar: the back foot stays planted 9..13 px from the picture's left edge
    while the body rears up and throws itself forward with its jaws wide open."""
    frames = []
    seq = [(31, -6, 0, "squint", 0), (31, -9, 0, "squint", 1), (32, -11, 1, "squint", 2),
           (33, 4, 4, "wide", 3), (35, 10, 8, "wide", 4), (35, 12, 9, "wide", 5), (34, 9, 7, "wide", 4), (31, 3, 2, "open", 1)]
    for i, (cx, tilt, jaw, eyes, waves) in enumerate(seq):
        pose = dict(cx=cx, pivot=11, tilt=tilt, jaw=jaw, eyes=eyes, mouth="roar", brow=1, bend=0.5,
                    sx=1 + 0.02 * jaw / 3, sy=1 - 0.01 * jaw / 3, lift=1 if jaw > 3 else 0)
        front_x = cx + 14 + (jaw * 0.6)
        pose["feet"] = [(11 - KINDS[4]["foot"] * 0.3 + 1, 59, 0), (front_x, 59 - (2 if 0 < jaw < 5 else 0), 0)]
        if waves >= 3:
            pose["over"] = roar_waves(cx + 30, 34, waves - 2)
        frames.append(figure(4, pose))
    return frames


def roar_waves(x, y, n):
    s = ""
    for i in range(n):
        r = 4 + i * 3.5
        s += line(f"M{x - 4 + i * 2.2:.1f},{y - r:.1f} Q{x + r * 0.45 + i * 2.2:.1f},{y:.1f} {x - 4 + i * 2.2:.1f},{y + r:.1f}",
                  "#fff3c0", 2.0, f' opacity="{0.95 - i * 0.22:.2f}"')
    return s


def chili_fire():
    """Rear back and draw breath, then open wide and blow fire; frame 5 is held while it burns."""
    frames = []
    seq = [(-3, "puff", 0), (-6, "puff", 0), (-8, "puff", 0), (-9, "puff", 0), (2, "wide", 0.4),
           (8, "wide", 1.0), (6, "wide", 0.7), (1, "teeth", 0)]
    for i, (tilt, m, fire) in enumerate(seq):
        pose = dict(tilt=tilt, eyes="squint" if m == "puff" else "open", brow=2.2, mouth=m,
                    msize=1.0 if m == "wide" else 0.9, sx=1 + (0.04 if m == "puff" else 0), sway=-tilt * 0.3)
        pose["feet"] = [(x, y, 0) for x, y, _ in standing_feet(6, 1.2)]
        if fire:
            pose["over"] = flame_lick(31, 37, fire)
        frames.append(figure(6, pose))
    return frames


def flame_lick(x, y, k):
    ln = 9 * k
    return (path(f"M{x - 2:.1f},{y - 3:.1f} Q{x + ln * 0.6:.1f},{y - 5 * k:.1f} {x + ln:.1f},{y:.1f} "
                 f"Q{x + ln * 0.6:.1f},{y + 5 * k:.1f} {x - 2:.1f},{y + 3:.1f} Z", "url(#flame)", 1.0, ' opacity="0.95"'))


# ---------------------------------------------------------------- shots and the bonus bird

def tomato_shot():
    """A spat tomato seed in a blob of juice, flying right, 14x14."""
    return (line("M1,5 h3 M0,8 h4 M1.5,11 h2.5", "#ff8a6a", 1.2)
            + path("M4,7 Q5,2 9.5,2.2 Q13.4,3 13.2,7 Q13,11.5 9,11.8 Q5,11.6 4,7 Z", "url(#e3skin)", 1.4)
            + '<ellipse cx="9.5" cy="7.2" rx="2.3" ry="1.5" fill="#fff3b0" stroke="#c9952c" stroke-width="0.6" transform="rotate(-20 9.5 7.2)"/>'
            + '<circle cx="7.4" cy="4.6" r="1" fill="#fff" opacity="0.8"/>')


def pea_shot():
    """A green pea, 12x12."""
    return (line("M0.5,4.5 h2 M0,7.5 h2", "#b5e77d", 1.1)
            + '<circle cx="7" cy="6" r="4.4" fill="url(#pea)" stroke="#3a2a1a" stroke-width="1.3"/>'
            + '<circle cx="5.6" cy="4.6" r="1.2" fill="#fff" opacity="0.8"/>')


def crow(phase):
    """The bonus bird flying right, 64x48; phase 0..3 of the wing beat. Its feet hold a string
    whose loop is at the bottom middle, where the bonus hangs."""
    wing = (-26, -4, 22, 4)[phase]
    bob = (1.5, 0, -1.5, 0)[phase]
    s = ""
    # string to the bonus
    s += line(f"M31,{35 + bob:.1f} Q32.5,42 32,47", "#c8894a", 1.4)
    # tail
    s += path(f"M14,{24 + bob:.1f} L2,{20 + bob:.1f} L4,{25 + bob:.1f} L1,{29 + bob:.1f} L14,{29 + bob:.1f} Z", "#2a303c", 1.6)
    # far wing (darker, behind)
    s += wing_shape(26, 20 + bob, wing * 0.7 - 6, "#1f2430")
    # body and head
    s += f'<ellipse cx="28" cy="{27 + bob:.1f}" rx="15" ry="9.5" fill="url(#crow)" stroke="{OUT}" stroke-width="2"/>'
    s += f'<circle cx="44" cy="{20 + bob:.1f}" r="8" fill="url(#crow)" stroke="{OUT}" stroke-width="2"/>'
    s += path(f"M50,{17 + bob:.1f} L60,{20.5 + bob:.1f} L50,{23.5 + bob:.1f} Z", "#f2c14e", 1.4)
    s += line(f"M50.5,{20.5 + bob:.1f} L57,{20.5 + bob:.1f}", "#c9952c", 0.8)
    s += f'<circle cx="46.5" cy="{18 + bob:.1f}" r="2.6" fill="{WHITE}" stroke="{OUT}" stroke-width="0.9"/>'
    s += f'<circle cx="47.4" cy="{18 + bob:.1f}" r="1.3" fill="{OUT}"/>'
    s += line(f"M42.5,{14 + bob:.1f} L48.5,{15.5 + bob:.1f}", OUT, 1.4)
    s += line(f"M38,{16 + bob:.1f} q2,-4 5,-5", "#5a6478", 1.2)
    # legs gripping the string
    s += line(f"M27,{35 + bob:.1f} L30,{35.5 + bob:.1f} M33,{35 + bob:.1f} L31,{35.5 + bob:.1f}", "#f2a93a", 1.6)
    s += f'<circle cx="31" cy="{35.6 + bob:.1f}" r="1.6" fill="#f2a93a" stroke="{OUT}" stroke-width="0.8"/>'
    # near wing
    s += wing_shape(28, 23 + bob, wing, "#2e3440")
    return s


def wing_shape(x, y, angle, fill):
    """A wing hinged at (x, y); angle in degrees, negative is raised."""
    feathers = "M0,0 Q-6,-3 -10,-14 L-12,-20 Q-7,-17 -5,-16 Q-4,-21 -2,-24 Q0,-19 1,-17 Q3,-21 6,-23 Q6,-15 5,-8 Q4,-3 0,0 Z"
    return (f'<g transform="translate({x:.1f},{y:.1f}) rotate({angle + 40:.1f})">'
            + path(feathers, fill, 1.6)
            + line("M-2,-5 L-6,-15 M1,-5 L0,-16", "#5a6478", 0.9)
            + "</g>")


# ---------------------------------------------------------------- output

def pictures():
    pics = {}
    for k, kd in KINDS.items():
        w, h = kd["w"], kd["h"]
        lean = {1: 3, 2: 9, 3: 4, 4: 3, 5: 2, 6: 5}[k]
        bob = {1: 2.2, 2: 2.5, 3: 2.0, 4: 2.5, 5: 1.2, 6: 2.0}[k]
        pics[f"e{k}_go"] = (w, h, go_frames(k, lean=lean, bob=bob))
        pics[f"e{k}_alarm"] = (w, h, alarm_frames(k))
        pics[f"e{k}_jump"] = (w, h, jump_frames(k))
    pics["e3_fire"] = (48, 48, tomato_fire())
    pics["e4_fire"] = (64, 60, pumpkin_fire())
    pics["e5_fire"] = (56, 40, peapod_fire())
    pics["e6_fire"] = (40, 56, chili_fire())
    pics["e3_shot"] = (14, 14, [tomato_shot()])
    pics["e5_shot"] = (12, 12, [pea_shot()])
    pics["booble"] = (64, 48, [crow(i) for i in range(4)])
    return pics


def contact_sheet(pics, scale=2):
    """Every frame of every picture side by side, on a light checker with the feet line."""
    pad, label = 6, 90
    rows = []
    y = pad
    width = 0
    for name, (w, h, frames) in pics.items():
        x = label
        cells = [f'<text x="4" y="{y + 14}" font-family="DejaVu Sans" font-size="12">{name}</text>']
        for f in frames:
            cells.append(f'<rect x="{x}" y="{y}" width="{w * scale}" height="{h * scale}" fill="#cfe8f5" stroke="#9ab" stroke-width="0.5"/>')
            cells.append(f'<svg x="{x}" y="{y}" width="{w * scale}" height="{h * scale}" viewBox="0 0 {w} {h}">{f}</svg>')
            x += w * scale + pad
        width = max(width, x)
        rows.append("".join(cells))
        y += h * scale + pad
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{y}" viewBox="0 0 {width} {y}">'
            f'<rect width="{width}" height="{y}" fill="#ffffff"/>{DEFS}' + "".join(rows) + "</svg>\n")


def main():
    args = sys.argv[1:]
    out = args[0] if args and not args[0].startswith("--") else "content/art"
    pics = pictures()
    for name, (w, h, frames) in pics.items():
        with open(os.path.join(out, name + ".svg"), "w") as f:
            f.write(svg(w, h, frames))
    if "--sheet" in args:
        with open(args[args.index("--sheet") + 1], "w") as f:
            f.write(contact_sheet(pics))


if __name__ == "__main__":
    main()
