"""Drawing parts of the vegetable monsters (used by tools/art/enemy_svg.py): the cast with its
sizes and colours, the gradients, eyes, mouths, limbs, shoes, and each kind's body drawn in
its own space (origin at the middle of the hips, y up is negative, facing right)."""
import math

OUT = "#3a2a1a"  # outline
WHITE = "#fffdf6"
MOUTH = "#6e1f1a"
TONGUE = "#e8707a"

# Per kind: picture size, legs (length, thickness, foot size), colours, frames of the jump
# before take-off and in all, walk frames.
KINDS = {
    1: dict(squash=1, stretch=0.6, fit=0.88, name="potato", w=48, h=44, leg=7, legw=4.2, foot=4.6, take=2, last=3, go=8,
            skin=("#e9c38a", "#c8955a", "#8f6232"), limb="#8f6232", shoe="#5e3b1c"),
    2: dict(squash=1, stretch=0.6, fit=0.9, name="radish", w=40, h=48, leg=9, legw=3.4, foot=4.0, take=2, last=4, go=8,
            skin=("#ff9fb6", "#e0456b", "#a52449"), limb="#f3e3da", shoe="#3f8f2e"),
    3: dict(squash=0.8, stretch=0.8, fit=0.96, name="tomato", w=48, h=48, leg=6, legw=3.8, foot=4.4, take=2, last=4, go=6,
            skin=("#ff9a7a", "#e8412c", "#a82218"), limb="#3f8f2e", shoe="#2f6e22"),
    4: dict(squash=0.45, stretch=0.6, fit=0.9, name="pumpkin", w=64, h=60, leg=10, legw=6.0, foot=6.4, take=4, last=6, go=6,
            skin=("#ffc06a", "#f08a24", "#b8560f"), limb="#5b7f24", shoe="#3d5a18"),
    5: dict(squash=0.5, stretch=0.5, fit=0.88, name="pea pod", w=56, h=40, leg=8, legw=2.8, foot=3.4, take=2, last=3, go=6,
            skin=("#c6ee8e", "#7cc243", "#3f8f2e"), limb="#3f8f2e", shoe="#2a6420"),
    6: dict(squash=1, stretch=0.2, fit=0.9, name="chili", w=40, h=56, leg=8, legw=3.4, foot=4.2, take=2, last=3, go=8,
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


def shade(color, f):
    """The colour darkened (f < 1) or lightened toward white (f > 1)."""
    r, g, b = (int(color[i:i + 2], 16) for i in (1, 3, 5))
    if f <= 1:
        r, g, b = (int(c * f) for c in (r, g, b))
    else:
        r, g, b = (int(c + (255 - c) * (f - 1)) for c in (r, g, b))
    return f"#{r:02x}{g:02x}{b:02x}"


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
    """One eye looking right. mode: open, wide, shut (squeezed), spiral (dizzy, turned by spin).
    lid: share of the eye hidden by a heavy lid (grumpy); brow: slant of an angry brow."""
    if mode == "shut":
        return line(f"M{x - r:.1f},{y - r * 0.6:.1f} L{x + r * 0.5:.1f},{y:.1f} L{x - r:.1f},{y + r * 0.6:.1f}", width=1.5)
    rr = r * (1.15 if mode == "wide" else 1.0)
    s = [f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{rr:.2f}" fill="{WHITE}" stroke="{OUT}" stroke-width="1.2"/>']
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
        if lid > 0:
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
    if kind == "puff":  # cheeks full of air, lips pressed
        return (f'<circle cx="{x - 2 * k:.1f}" cy="{y + 0.5 * k:.1f}" r="{3.4 * k:.1f}" fill="#ff6f6f" opacity="0.4"/>'
                + f'<ellipse cx="{x + 1.5 * k:.1f}" cy="{y:.1f}" rx="{1.4 * k:.1f}" ry="{2.1 * k:.1f}" fill="{MOUTH}" stroke="{OUT}" stroke-width="1"/>')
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
    a = math.radians(angle)
    y -= s * 1.5 * math.sin(a) if a > 0 else s * 0.8 * math.sin(-a)  # a tilted shoe stays above the sole line
    return (f'<g transform="rotate({angle:.1f} {x:.1f} {y:.1f})">'
            + path(f"M{x - s * 0.8:.1f},{y:.1f} L{x + s * 1.15:.1f},{y:.1f} Q{x + s * 1.6:.1f},{y:.1f} {x + s * 1.45:.1f},{y - s * 0.55:.1f} "
                   f"Q{x + s * 1.1:.1f},{y - s * 1.2:.1f} {x:.1f},{y - s * 1.05:.1f} Q{x - s * 0.95:.1f},{y - s * 0.9:.1f} {x - s * 0.8:.1f},{y:.1f} Z",
                   color, 1.4)
            + line(f"M{x - s * 0.3:.1f},{y - s * 0.7:.1f} q{s * 0.5:.1f},{-s * 0.25:.1f} {s:.1f},0", "#ffffff", 0.8, ' opacity="0.35"')
            + "</g>")


# ---------------------------------------------------------------- bodies (local space, facing right)

def face(p, near, far, skin, mouth_at, mouth_kind, mouth_size, brow=0.0, lid=0.0, spin_step=90):
    """Two eyes (x, y, radius) and a mouth as the pose asks, with this kind's resting defaults."""
    e, spin = p["eyes"], p.get("spin", 0)
    brow, lid = p.get("brow", brow), p.get("lid", lid)
    s = eye(*near, e, brow=brow, spin=spin, lid=lid, lid_color=skin)
    s += eye(*far, e, brow=brow, spin=spin + spin_step, lid=lid, lid_color=skin)
    return s + mouth(*mouth_at, p.get("mouth", mouth_kind), p.get("msize", mouth_size))


def potato(p):
    s = path(blob(0, -15, 21, 15.5, ((3, 0.05, 0.4), (5, 0.03, 1.3), (2, 0.04, 0.2)), rot=-6), "url(#e1skin)")
    for x, y, r in ((-13, -21, 1.6), (-8, -8, 1.3), (-16, -12, 1.1), (2, -26, 1.0)):
        s += f'<ellipse cx="{x}" cy="{y}" rx="{r * 1.3:.1f}" ry="{r:.1f}" fill="#8f6232" opacity="0.55"/>'
    s += line("M-10,-28 q4,-3 9,-2", "#fff3d6", 1.6, ' opacity="0.6"')
    # a sprout on the crown
    sway = p.get("sway", 0)
    s += line(f"M-3,-29 q{-1 + sway:.1f},-5 {2 + sway:.1f},-8", OUT, 3.2) + line(f"M-3,-29 q{-1 + sway:.1f},-5 {2 + sway:.1f},-8", "#7bc043", 1.6)
    s += path(f"M{2 + sway:.1f},-37 q4,-3 7,0 q-4,3 -7,0 Z", "url(#leaf)", 1.0)
    s += face(p, (4, -19, 4.3), (13.5, -18.5, 3.7), "#c8955a", (11, -9), "grumpy", 1.0, lid=0.38)
    return s


def radish(p):
    sway = p.get("sway", 0)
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
    s += face(p, (3, -16, 4.0), (10.5, -15.5, 3.3), "#e0456b", (8.5, -7), "grin", 0.85, brow=1.4, spin_step=120)
    return s


def tomato(p):
    puff = p.get("puff", 0)
    s = path(blob(puff * 0.4, -16, 20 + puff * 0.6, 16.5 + puff * 0.5, ((5, 0.022, 0.0), (2, 0.03, 1.57))), "url(#e3skin)")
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
    s += f'<ellipse cx="{17 + puff:.1f}" cy="-11.5" rx="{2.6 + puff * 0.6:.1f}" ry="1.8" fill="#ff6f8a" opacity="0.55"/>'
    s += face(p, (4, -20, 4.6), (13.5, -19.5, 3.9), "#e8412c", (14 + puff * 0.5, -6.5), "smile", 1.0, spin_step=60)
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
        # a carved grin with two teeth at the top and one at the bottom; it gapes when roaring
        def arch(x):
            return 1 - ((x - 11) / 15) ** 2
        top, bottom = [], []
        for x in range(-4, 27, 2):
            ty = -15 + 3 * arch(x)
            top.append((x, ty + (3.5 if (2 <= x <= 6 or 16 <= x <= 20) else 0)))
            tooth = 3 if (10 <= x <= 12 and open_ < 3) else 0
            bottom.append((x, ty + 1.5 + (7 + open_) * arch(x) - tooth))
        pts = top + bottom[::-1]
        s += path("M" + " L".join(f"{x:.1f},{y:.1f}" for x, y in pts) + "Z", glow if open_ < 3 else "#5a1e08", 1.5)
        if open_ >= 3:
            s += f'<ellipse cx="11" cy="{-12 + 1.5 + 7 + open_ - 3:.1f}" rx="6" ry="{min(2.6, open_ * 0.35):.1f}" fill="{TONGUE}"/>'
    else:
        s += mouth(12, -13, m, 1.3)
    return s


def peapod(p):
    peas_shift, bulge = p.get("peas", 0.0), p.get("bulge", 0.0)

    def pts(d):
        """Path text with every y of (x, y) pairs stretched: the pod is drawn taller than wide."""
        out = []
        for tok in d.split():
            cmd = tok[0] if tok[0].isalpha() else ""
            x, y = (float(v) for v in tok[len(cmd):].split(","))
            out.append(f"{cmd}{x:g},{y * 1.25:.2f}")
        return " ".join(out)

    s = ""
    # the curly tendril at the back
    tendril = "M-25,-18.5 q-4,-7 0,-11 q3,-2.5 4,1.2"
    s += line(tendril, OUT, 3.0) + line(tendril, "#7cc243", 1.4)
    s += path(pts(f"M-27,-14 Q-22,-24 -6,{-24 - bulge:.1f} Q14,-25 25,-17 Q30,-13 29,-9 Q20,-2 0,-2 Q-20,-2 -27,-14") + " Z",
              "url(#e5skin)")
    # peas in the open seam; they roll toward the mouth before a shot
    for i, x in enumerate((-17, -8, 1, 10)):
        px = x + min(peas_shift, 5.0)
        if i == 3 and (peas_shift > 4 or p.get("fired")):
            continue  # the front pea is in the mouth, ready to fly, or already flying
        s += f'<circle cx="{px:.1f}" cy="-21" r="5" fill="url(#pea)" stroke="{OUT}" stroke-width="1.3"/>'
        s += f'<circle cx="{px - 1.5:.1f}" cy="-22.8" r="1.2" fill="#fff" opacity="0.7"/>'
    # the front lip of the pod over the lower half of the peas
    s += path(pts("M-25,-13 Q-12,-16 0,-15 Q12,-15 20,-15 Q28,-14 29,-9 Q20,-2 0,-2 Q-20,-2 -25,-13") + " Z", "url(#e5skin)", 1.6)
    s += line(pts("M-20,-8 Q0,-5 16,-7"), "#3f8f2e", 1.0, ' opacity="0.6"')
    s += line(pts("M-20,-12 Q-6,-14 10,-13"), "#e6ffc0", 1.2, ' opacity="0.6"')
    s += face(p, (14.5, -12.5, 3.9), (21.8, -12.5, 3.2), "#7cc243", (24, -5.5), "smile", 0.6)
    return s


def chili(p):
    sway = p.get("sway", 0)
    body = ("M-11,-40 Q0,-44 11,-40 Q16,-33 15,-22 Q14,-8 6,-2 Q-2,3 -10,1 "
            f"Q{-17 - sway:.1f},0 {-18 - sway * 1.5:.1f},-6 Q-14,-3 -11,-8 Q-15,-22 -11,-40 Z")
    s = path(body, "url(#e6skin)")
    s += line("M-7,-35 Q-10,-24 -8,-12", "#fff", 2.2, ' opacity="0.5"')
    s += line("M6,-6 Q0,-2 -6,-2", "#8e1a10", 1.0, ' opacity="0.6"')
    # green cap and stalk
    s += path("M-12,-40 Q-8,-46 0,-45 Q8,-46 12,-40 Q8,-37 4,-39 Q0,-36 -4,-39 Q-8,-37 -12,-40 Z", "#4f9a2e", 1.5)
    stalk = f"M0,-44 Q{1 + sway * 0.5:.1f},-48 {-3 + sway:.1f},-50"
    s += line(stalk, OUT, 3.6) + line(stalk, "#5b7f24", 1.9)
    s += face(p, (1.5, -28.5, 4.2), (9.5, -28, 3.5), "#d62b1e", (9, -12), "teeth", 0.9, brow=1.8)
    return s


BODIES = {1: potato, 2: radish, 3: tomato, 4: pumpkin, 5: peapod, 6: chili}
# Shoulders (back, front) in body space and arm length; the pea pod has no arms.
ARMS = {1: ((-16, -12), (16, -11), 7), 2: ((-10, -12), (10, -12), 7), 3: ((-15, -13), (15, -12), 6),
        4: ((-23, -17), (23, -16), 7.5), 6: ((-9, -25), (11, -23), 8)}
HIPS = {1: (-7, 7), 2: (-5, 5), 3: (-7, 7), 4: (-12, 12), 5: (-16, -6, 6, 16), 6: (-5, 5)}
