#!/usr/bin/env python3
"""Draws the farmer's pictures (content/art/actor_*.svg and fire1.svg).

The farmer is built from a few parts (straw hat, head, red checked shirt, blue overalls,
boots, seed blaster) posed per frame, so the walk, shot, idle, front and fall animations stay
one character. Facing left is the right-facing picture mirrored. Run from the repository root:

    python3 tools/art/farmer_svg.py content/art
"""
import math
import os
import sys

OUT = "#3a2a1a"  # outline
SKIN, SKIN_D = "#f6c9a0", "#dea27a"
RED, RED_D, RED_L = "#d94b3a", "#a8322a", "#f08070"
BLUE, BLUE_D, BLUE_L = "#3b6fc4", "#2a4f94", "#6d98e0"
STRAW, STRAW_D, STRAW_L = "#f2c14e", "#c9952c", "#fbe08e"
BOOT, BOOT_L = "#6b4226", "#8f5e3a"
METAL, METAL_D = "#b8c3cc", "#6f7b86"
SEED = "#7bc043"

DEFS = f"""<defs>
<pattern id="check" width="6" height="6" patternUnits="userSpaceOnUse">
<rect width="6" height="6" fill="{RED}"/><rect width="3" height="3" fill="{RED_D}" opacity="0.7"/>
<rect x="3" y="3" width="3" height="3" fill="{RED_L}" opacity="0.55"/>
</pattern>
<linearGradient id="denim" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="{BLUE_L}"/><stop offset="0.45" stop-color="{BLUE}"/><stop offset="1" stop-color="{BLUE_D}"/></linearGradient>
<linearGradient id="straw" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{STRAW_L}"/><stop offset="1" stop-color="{STRAW_D}"/></linearGradient>
<radialGradient id="skin" cx="0.35" cy="0.3" r="0.8"><stop offset="0" stop-color="#ffe0c2"/><stop offset="1" stop-color="{SKIN_D}"/></radialGradient>
<linearGradient id="metal" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#e4ebf0"/><stop offset="1" stop-color="{METAL_D}"/></linearGradient>
</defs>"""


def svg(w, h, frames):
    body = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">', DEFS]
    for i, f in enumerate(frames):
        body.append(f'<g id="frame-{i}">{f}</g>')
    body.append("</svg>")
    return "\n".join(body) + "\n"


def mirrored(w, inner):
    return f'<g transform="translate({w},0) scale(-1,1)">{inner}</g>'


def hat(cx, top, tilt=0.0):
    """Straw hat whose crown top is at `top`, centred on cx."""
    return (f'<g transform="rotate({tilt:.1f} {cx:.1f} {top + 8:.1f})">'
            f'<ellipse cx="{cx:.1f}" cy="{top + 9.5:.1f}" rx="15" ry="3.6" fill="url(#straw)" stroke="{OUT}" stroke-width="1.6"/>'
            f'<path d="M{cx - 8:.1f},{top + 9:.1f} C{cx - 8:.1f},{top:.1f} {cx + 8:.1f},{top:.1f} {cx + 8:.1f},{top + 9:.1f} Z" '
            f'fill="url(#straw)" stroke="{OUT}" stroke-width="1.6" stroke-linejoin="round"/>'
            f'<path d="M{cx - 7.6:.1f},{top + 6.6:.1f} H{cx + 7.6:.1f}" stroke="{RED}" stroke-width="2.2"/>'
            f'<path d="M{cx - 12:.1f},{top + 9.6:.1f} H{cx + 12:.1f}" stroke="{STRAW_D}" stroke-width="0.8" stroke-dasharray="1.5 1.5"/>'
            '</g>')


def head(cx, cy, look=1, eyes="open", mouth="smile"):
    """Head of radius 7.5; look 1 right, -1 left, 0 at the viewer."""
    ex = cx + 2.6 * look
    parts = [f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="7.5" fill="url(#skin)" stroke="{OUT}" stroke-width="1.6"/>']
    if look != 0:
        parts.append(f'<circle cx="{cx - 5.2 * look:.1f}" cy="{cy + 0.8:.1f}" r="2" fill="{SKIN_D}" stroke="{OUT}" stroke-width="1"/>')  # ear
        parts.append(f'<circle cx="{cx + 7.2 * look:.1f}" cy="{cy + 1.2:.1f}" r="1.8" fill="{SKIN_D}" stroke="{OUT}" stroke-width="1"/>')  # nose
    if eyes == "open":
        for dx in ((-1.6, 1.8) if look == 0 else (0,)):
            parts.append(f'<ellipse cx="{ex + dx if look == 0 else ex:.1f}" cy="{cy - 1.2:.1f}" rx="1.1" ry="1.6" fill="{OUT}"/>')
    elif eyes == "closed":
        for dx in ((-2.6, 2.6) if look == 0 else (0,)):
            x = (cx + dx) if look == 0 else ex
            parts.append(f'<path d="M{x - 1.4:.1f},{cy - 1:.1f} q1.4,1.4 2.8,0" fill="none" stroke="{OUT}" stroke-width="1"/>')
    elif eyes == "x":
        for dx in ((-2.6, 2.6) if look == 0 else (0,)):
            x = (cx + dx) if look == 0 else ex
            parts.append(f'<path d="M{x - 1.3:.1f},{cy - 2.3:.1f} l2.6,2.6 M{x + 1.3:.1f},{cy - 2.3:.1f} l-2.6,2.6" stroke="{OUT}" stroke-width="1"/>')
    mx = cx + (1.8 * look if look else 0)
    if mouth == "smile":
        parts.append(f'<path d="M{mx - 2:.1f},{cy + 3:.1f} q2,1.8 4,0" fill="none" stroke="{OUT}" stroke-width="1.1" stroke-linecap="round"/>')
    elif mouth == "open":
        parts.append(f'<ellipse cx="{mx:.1f}" cy="{cy + 3.4:.1f}" rx="2" ry="1.8" fill="#7a2a20" stroke="{OUT}" stroke-width="0.9"/>')
    elif mouth == "yawn":
        parts.append(f'<ellipse cx="{mx:.1f}" cy="{cy + 3.6:.1f}" rx="1.8" ry="2.6" fill="#7a2a20" stroke="{OUT}" stroke-width="0.9"/>')
    elif mouth == "o":
        parts.append(f'<circle cx="{mx:.1f}" cy="{cy + 3.6:.1f}" r="1.2" fill="#7a2a20" stroke="{OUT}" stroke-width="0.8"/>')
    return "".join(parts)


def torso(x, y, w, h, bob=0.0):
    """Red checked shirt under the overalls' bib, top-left (x, y)."""
    y += bob
    return (f'<rect x="{x:.1f}" y="{y:.1f}" width="{w:.1f}" height="{h:.1f}" rx="5" fill="url(#check)" stroke="{OUT}" stroke-width="1.8"/>'
            f'<path d="M{x + 4:.1f},{y + h * 0.42:.1f} H{x + w - 4:.1f} V{y + h:.1f} H{x + 4:.1f} Z" fill="url(#denim)" stroke="{OUT}" stroke-width="1.5" stroke-linejoin="round"/>'
            f'<path d="M{x + 5:.1f},{y + 1:.1f} L{x + 7:.1f},{y + h * 0.45:.1f} M{x + w - 5:.1f},{y + 1:.1f} L{x + w - 7:.1f},{y + h * 0.45:.1f}" stroke="{BLUE_D}" stroke-width="2.4" stroke-linecap="round"/>'
            f'<circle cx="{x + 7:.1f}" cy="{y + h * 0.45:.1f}" r="1.2" fill="{STRAW}" stroke="{OUT}" stroke-width="0.6"/>'
            f'<circle cx="{x + w - 7:.1f}" cy="{y + h * 0.45:.1f}" r="1.2" fill="{STRAW}" stroke="{OUT}" stroke-width="0.6"/>'
            f'<rect x="{x + w / 2 - 3.5:.1f}" y="{y + h * 0.56:.1f}" width="7" height="4.5" rx="1" fill="{BLUE_D}" opacity="0.8"/>')


def blaster(x, y, recoil=0.0, flash=0.0):
    """Seed blaster with its muzzle end at x (pointing right), barrel centre at y."""
    x -= recoil
    s = (f'<rect x="{x - 20:.1f}" y="{y - 3.5:.1f}" width="9" height="8" rx="2" fill="{SEED}" stroke="{OUT}" stroke-width="1.4"/>'
         f'<circle cx="{x - 15.5:.1f}" cy="{y - 5:.1f}" r="3.2" fill="#9be36a" stroke="{OUT}" stroke-width="1.2"/>'
         f'<rect x="{x - 13:.1f}" y="{y - 2.6:.1f}" width="13" height="5.2" rx="1.5" fill="url(#metal)" stroke="{OUT}" stroke-width="1.4"/>'
         f'<rect x="{x - 2.5:.1f}" y="{y - 3.4:.1f}" width="3" height="6.8" rx="1" fill="{METAL_D}" stroke="{OUT}" stroke-width="1"/>'
         f'<path d="M{x - 18:.1f},{y + 4:.1f} l-2,5 h4 l1.5,-5 Z" fill="{BOOT}" stroke="{OUT}" stroke-width="1.1" stroke-linejoin="round"/>')
    if flash > 0:
        r = 3 + 3 * flash
        s += (f'<path d="M{x + 1:.1f},{y:.1f} l{r:.1f},{-r * 0.6:.1f} l{-r * 0.3:.1f},{r * 0.6:.1f} l{r:.1f},{r * 0.5:.1f} l{-r:.1f},{-r * 0.1:.1f} Z" '
              f'fill="#fff3a0" stroke="#f2a93a" stroke-width="1" opacity="{0.5 + 0.5 * flash:.2f}"/>')
    return s


def arm(x1, y1, x2, y2):
    """Shirt sleeve from shoulder to hand."""
    return (f'<path d="M{x1:.1f},{y1:.1f} L{x2:.1f},{y2:.1f}" stroke="{OUT}" stroke-width="6.4" stroke-linecap="round"/>'
            f'<path d="M{x1:.1f},{y1:.1f} L{x2:.1f},{y2:.1f}" stroke="{RED}" stroke-width="4" stroke-linecap="round"/>'
            f'<circle cx="{x2:.1f}" cy="{y2:.1f}" r="2.6" fill="url(#skin)" stroke="{OUT}" stroke-width="1.1"/>')


def upper_body(bob=0.0, recoil=0.0, flash=0.0, swing=0.0):
    """The walking/shooting body facing right, 52x48: body in x 0..36, blaster 36..52."""
    cx = 19
    s = arm(cx - 8, 29 + bob, cx - 11 + swing, 39 + bob)  # back arm swings
    s += torso(cx - 12, 24 + bob, 24, 24 - bob)
    s += head(cx + 1, 17 + bob, look=1)
    s += hat(cx + 1, 1 + bob, tilt=-4)
    s += blaster(51, 44 + bob * 0.5, recoil, flash)
    s += arm(cx + 4, 30 + bob, 34 - recoil, 42 + bob * 0.5)  # front arm holds the blaster
    return s


def legs(phase, standing=False):
    """Overall trousers and boots, 36x24, walking phase 0..1; frame 0 stands."""
    def leg(hip_x, angle, knee):
        a = math.radians(angle)
        kx, ky = hip_x + math.sin(a) * 8, 2 + math.cos(a) * 8
        b = math.radians(angle - knee)
        fx, fy = kx + math.sin(b) * 8, ky + math.cos(b) * 8
        fy = min(fy, 15.5)
        return (f'<path d="M{hip_x:.1f},1 L{kx:.1f},{ky:.1f} L{fx:.1f},{fy:.1f}" fill="none" stroke="{OUT}" stroke-width="8.4" stroke-linecap="round" stroke-linejoin="round"/>'
                f'<path d="M{hip_x:.1f},1 L{kx:.1f},{ky:.1f} L{fx:.1f},{fy:.1f}" fill="none" stroke="url(#denim)" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>'
                f'<path d="M{fx - 3.5:.1f},{fy - 1:.1f} h8 q3,0 3,3 v1.5 h-11.5 Z" fill="{BOOT}" stroke="{OUT}" stroke-width="1.4" stroke-linejoin="round"/>'
                f'<path d="M{fx - 2.5:.1f},{fy + 0.4:.1f} h7" stroke="{BOOT_L}" stroke-width="1"/>')
    if standing:
        a1, a2, k1, k2 = 4, -4, 0, 0
    else:
        t = phase * 2 * math.pi
        a1, a2 = 28 * math.sin(t), -28 * math.sin(t)
        k1 = max(0, 30 * math.sin(t + 1.6))
        k2 = max(0, 30 * math.sin(t + 1.6 + math.pi))
    s = leg(15, a2, k2)  # back leg first
    s += f'<path d="M8,0 H28 V5 Q18,8 8,5 Z" fill="url(#denim)" stroke="{OUT}" stroke-width="1.4"/>'
    s += leg(19, a1, k1)
    return s


def full_figure(bob=0.0, look=1, eyes="open", mouth="smile", arms=None, hat_lift=0.0, blaster_at=None):
    """The whole farmer, 52x64, feet line at y 61 (the legs' 21 + 40)."""
    cx = 26
    s = f'<g transform="translate(8,40)">{legs(0, standing=True)}</g>'
    s += torso(cx - 12, 24 + bob, 24, 18 - bob + 0.5)
    if arms:
        s += arms
    s += head(cx, 17 + bob, look=look, eyes=eyes, mouth=mouth)
    s += hat(cx, 1 + bob - hat_lift, tilt=0 if look == 0 else -4 * look)
    if blaster_at:
        s += blaster_at
    return s


def walk_frames():
    return [upper_body(bob=(1.0 if i % 4 in (1, 3) else 0.0) * (1 if i % 2 else 0.5),
                       swing=4 * math.sin(i / 8 * 2 * math.pi)) for i in range(8)]


def fire_frames():
    return [upper_body(recoil=r, flash=f) for r, f in ((3, 1.0), (2, 0.6), (1, 0.2), (0, 0))]


def legs_frames():
    return [legs(0, standing=True)] + [legs(i / 7) for i in range(1, 8)]


def idle_frames():
    frames = []
    poses = [("open", "smile", 0), ("open", "o", 1), ("closed", "yawn", 2), ("closed", "yawn", 2.5),
             ("closed", "open", 1.5), ("open", "smile", 0)]
    for eyes, mouth, stretch in poses:
        arms = (arm(17, 30, 10 - stretch, 26 - stretch * 4) + arm(35, 30, 42 + stretch, 26 - stretch * 4))
        gun = blaster(48, 47) if stretch < 1 else ""
        frames.append(full_figure(look=1, eyes=eyes, mouth=mouth, arms=arms, hat_lift=stretch * 0.6,
                                  blaster_at=gun))
    return frames


def front_frames():
    frames = []
    for i in range(6):
        up = abs(math.sin(i / 6 * math.pi)) * 6
        arms = arm(16, 29, 8, 20 - up) + arm(36, 29, 44, 20 - up)
        frames.append(f'<g transform="translate(0,{-up * 0.5:.1f})">' +
                      full_figure(look=0, mouth="open" if i % 2 else "smile", arms=arms, hat_lift=up * 0.8) + "</g>")
    return frames


def dead_frames():
    """He falls back over his heels and ends lying on the ground, inside the 52x64 frame."""
    frames = []
    for i in range(8):
        t = min(1.0, i / 6)
        angle = 90 * t
        pivot_x = 26 + 22 * t          # the heels slide right so the lying figure fits
        lift = 12 * t                  # the lying body rests on the ground, not below it
        scale = 1 - 0.18 * t
        arms = arm(17, 30, 9, 22 + i) + arm(35, 30, 43, 22 + i)
        fig = full_figure(look=1, eyes="x" if i >= 2 else "open", mouth="o", arms=arms, hat_lift=-i * 0.3)
        frames.append(f'<g transform="translate({pivot_x:.1f},{61 - lift:.1f}) rotate({-angle:.1f}) '
                      f'scale({scale:.3f}) translate(-26,-61)">{fig}</g>')
    return frames


def shot():
    return (f'<ellipse cx="9" cy="5" rx="6.5" ry="4" fill="{SEED}" stroke="{OUT}" stroke-width="1.4"/>'
            f'<ellipse cx="7.5" cy="3.8" rx="2.6" ry="1.3" fill="#c9f5a6"/>'
            f'<path d="M0.5,3 h2.5 M0,5 h2 M0.5,7 h2.5" stroke="#f2c14e" stroke-width="1" stroke-linecap="round"/>')


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "content/art"
    pictures = {
        "actor_walk_ur": (52, 48, walk_frames()),
        "actor_fire_ur": (52, 48, fire_frames()),
        "actor_walk_d": (36, 24, legs_frames()),
        "actor_idle_r": (52, 64, idle_frames()),
        "actor_dead_r": (52, 64, dead_frames()),
        "actor_front": (52, 64, front_frames()),
    }
    for name, (w, h, frames) in list(pictures.items()):
        if name.endswith("_ur") or name.endswith("_r"):
            left = name[:-1] + "l"
            pictures[left] = (w, h, [mirrored(w, f) for f in frames])
    for name, (w, h, frames) in pictures.items():
        with open(os.path.join(out, name + ".svg"), "w") as f:
            f.write(svg(w, h, frames))
    with open(os.path.join(out, "fire1.svg"), "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="16" height="10" viewBox="0 0 16 10">\n{shot()}\n</svg>\n')


if __name__ == "__main__":
    main()
