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

sys.dont_write_bytecode = True  # keep the source tree free of caches
from enemy_parts import ARMS, BODIES, DEFS, HIPS, KINDS, OUT, WHITE, foot, limb, line, path, shade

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
        y1 = min(y1, ankle_y - 1.5)  # a deep crouch hides the legs under the body, never below the shoes
        far = i % 2 == 0  # the far legs go behind the body, a shade darker
        limb_c, shoe_c = (shade(kd["limb"], 0.8), shade(kd["shoe"], 0.8)) if far else (kd["limb"], kd["shoe"])
        leg = limb(x1, y1, fx, ankle_y, limb_c, kd["legw"], bend=pose.get("bend", 1.0))
        leg += foot(fx, fy, kd["foot"], shoe_c, fa)
        (legs_back if far else legs_front).append(leg)

    def to_picture(x, y):
        x, y = x * sx, y * sy
        return cx + x * math.cos(a) - y * math.sin(a), hip_y + x * math.sin(a) + y * math.cos(a)

    arms_back = arms_front = ""
    if kind in ARMS:
        (bx, by), (fx_, fy_), length = ARMS[kind]
        back_angle, front_angle = pose.get("arms", (-28, 28))
        for (lx, ly), ang, far in (((bx, by), back_angle, True), ((fx_, fy_), front_angle, False)):
            x1, y1 = to_picture(lx, ly)
            t = math.radians(ang + tilt)
            x2, y2 = x1 + length * math.sin(t), y1 + length * math.cos(t)
            color = shade(kd["limb"], 0.85) if far else kd["limb"]
            arm = limb(x1, y1, x2, y2, color, kd["legw"] * 0.8, bend=-0.8 if ang >= 0 else 0.8)
            arm += f'<circle cx="{x2:.1f}" cy="{y2:.1f}" r="{kd["legw"] * 0.7 + 0.9:.1f}" fill="{color}" stroke="{OUT}" stroke-width="1.2"/>'
            if far:
                arms_back += arm
            else:
                arms_front += arm
    body = BODIES[kind](pose)
    # arms stick out from behind the round body
    s = "".join(legs_back) + arms_back + arms_front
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
            # near and far legs alternate; the pea pod's back pair steps a quarter cycle after its
            # front pair, on legs that stand straight under their hips
            ph = t + (math.pi if j % 2 else 0) + (math.pi / 2 if (kind == 5 and j >= 2) else 0)
            fx = w / 2 + hx * (0.95 if kind == 5 else 0.55) + stride * math.cos(ph) - kd["foot"] * 0.3
            fy = h - 1 - step * max(0.0, -math.sin(ph))
            feet.append((fx, fy, -12 * max(0.0, -math.sin(ph)) * (1 if math.cos(ph) < 0 else -0.5)))
        c2 = (math.cos(2 * t) + 1) / 2
        pose = dict(feet=feet, lift=bob * abs(math.sin(t)) - 1.0 * c2, tilt=lean + 2.0 * math.sin(2 * t),
                    sx=1 + squash * c2, sy=1 - squash * c2, sway=1.5 * math.sin(t), tail=2 * math.sin(2 * t),
                    arms=(-(28 + 15 * math.cos(t)), 28 - 15 * math.cos(t)))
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
    q, st = kd["squash"], kd["stretch"]
    seq = [dict(sx=1 + 0.12 * q, sy=0.86, tilt=-10 * q, eyes="shut", mouth="o", arms=(-150, 125)),
           dict(sx=1 - 0.06 * st, sy=1 + 0.07 * st, tilt=6, eyes="wide", mouth="o", lift=1.5 * st, arms=(-140, 140))]
    for i, tl in enumerate((-8, 7, -5, 4, -2, 1)):
        flop = 14 * (-1) ** i * (1 - i / 6)
        seq.append(dict(sx=1.05, sy=0.93, tilt=tl, eyes="spiral", mouth="wavy", spin=70 * (i + 1), lift=-1,
                        arms=(-22 + flop, 22 + flop)))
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
        q = kd["squash"]
        pose = dict(face, sx=1 + 0.13 * k * q, sy=1 - 0.16 * k, lift=-kd["leg"] * 0.45 * k, tilt=2 * k, bend=2.2,
                    eyes="open", lid=0.3 + 0.2 * k, brow=2, mouth=face["mouth"], arms=(-30 - 25 * k, 30 - 45 * k))
        pose["feet"] = [(x, y, 0) for x, y, _ in standing_feet(kind, 1.15)]
        frames.append(figure(kind, pose))
    # take-off: stretched, feet pointing down
    st = kd["stretch"]
    pose = dict(face, sx=1 - 0.1 * st, sy=1 + 0.1 * st, lift=kd["leg"] * 0.2 * st, tilt=-3, eyes="wide", mouth="o",
                sway=-3, bend=0.2, arms=(-135, 130))
    pose["feet"] = [(x, y, 25) for x, y, _ in standing_feet(kind, 0.85 if kind == 5 else 0.6)]
    frames.append(figure(kind, pose))
    for i in range(take + 1, last):
        pose = dict(face, sx=1.03, sy=0.98, lift=kd["leg"] * 0.55, tilt=0, eyes="open", sway=1, bend=2.5,
                    arms=(-120, 115), mouth="grin" if kind != 4 else "jagged")
        pose["feet"] = [(x, y, -10) for x, y, _ in standing_feet(kind, 0.9, lift=kd["leg"] * 0.6)]
        frames.append(figure(kind, pose))
    # falling: legs reaching for the ground, eyes wide
    pose = dict(face, sx=0.97, sy=1 + 0.05 * st, lift=kd["leg"] * 0.15 * st, tilt=-2, eyes="wide", mouth="o", sway=3, bend=0.6,
                arms=(-140, 135))
    pose["feet"] = [(x, y, -8) for x, y, _ in standing_feet(kind, 1.2)]
    frames.append(figure(kind, pose))
    assert len(frames) == last + 1
    return frames


def shooter_frames(kind, poses, spread, shot_effect):
    """A shooter's attack on planted feet; the shot leaves in frame 5 (shot_effect(1)) and its
    trace fades in frame 6 (shot_effect(0.5))."""
    frames = []
    for i, pose in enumerate(poses):
        pose["feet"] = [(x, y, 0) for x, y, _ in standing_feet(kind, spread)]
        if i in (5, 6):
            pose["over"] = shot_effect(1.0 if i == 5 else 0.5)
        frames.append(figure(kind, pose))
    return frames


def tomato_fire():
    """Inhale with puffed cheeks, spit the seed, rock back."""
    seq = [(0.4, -2, "puff"), (1.0, -4, "puff"), (1.6, -5, "puff"), (2.0, -6, "puff"), (2.3, -7, "puff"),
           (-0.5, 9, "o"), (0.0, 5, "o"), (0.0, 2, "smile")]
    poses = [dict(puff=max(0.0, puff), tilt=tilt, eyes="shut" if m == "puff" else "wide", mouth=m,
                  msize=1.2 if m == "o" else 1.0, sx=1 + 0.02 * puff, sy=1 - 0.01 * puff,
                  arms=(-28 - 4 * puff, 28 - 20 * puff) if i < 5 else ((-20, 45) if i < 7 else (-28, 28)))
             for i, (puff, tilt, m) in enumerate(seq)]
    return shooter_frames(3, poses, 1.1, lambda k: splash(41 - 2 * k, 35, k))


def peapod_fire():
    """Peas roll forward, the pod bulges and aims, pops a pea out of its mouth, recoils."""
    seq = [(1, 0.5, -1, "smile"), (2, 1.5, -2, "smile"), (3, 2.5, -3, "grumpy"), (4, 3.5, -4, "grumpy"),
           (5, 4, -5, "grumpy"), (0, 1, 6, "o"), (0, 0, 3, "o"), (0, 0, 0, "smile")]
    poses = [dict(peas=peas, bulge=bulge, tilt=tilt, eyes="shut" if m == "grumpy" else ("wide" if m == "o" else "open"),
                  mouth=m, msize=0.8 if m == "o" else 0.6, brow=1.2 if i < 5 else 0, fired=i in (5, 6))
             for i, (peas, bulge, tilt, m) in enumerate(seq)]
    return shooter_frames(5, poses, 1.0, lambda k: puff_cloud(56 - 4 * k, 23 + 2 * k, k))


def spray(x, y, k, dots, fill, stroke, spread):
    """A few drops or puffs leaving a mouth; k 1 just out, smaller values further and fainter."""
    s = ""
    for dx, dy, r in dots:
        s += (f'<circle cx="{x + dx * (spread - k):.1f}" cy="{y + dy * (spread - k):.1f}" r="{r * (0.5 + k * 0.5):.1f}" '
              f'fill="{fill}" stroke="{stroke}" stroke-width="0.7" opacity="{0.35 + 0.6 * k:.2f}"/>')
    return s


def splash(x, y, k):
    return spray(x, y, k, ((2, -4, 1.4), (4, 3, 1.2), (-1, 5, 1.0)), "#ff8a6a", OUT, 1.5)


def puff_cloud(x, y, k):
    return spray(x, y, k, ((0, 0, 3.2), (2.5, -2.5, 2.4), (2.5, 2.5, 2.2)), "#ffffff", "#b9c4c8", 1.6)


def pumpkin_fire():
    """A lunge and a roar: the back foot stays planted 9..13 px from the picture's left edge
    while the body rears up and throws itself forward with its jaws wide open."""
    frames = []
    seq = [(32, -4, 0, "squint", 0), (32, -6, 0, "squint", 1), (33, -7, 1, "squint", 2),
           (32, 4, 4, "wide", 3), (33, 8, 8, "wide", 4), (33, 9, 9, "wide", 5), (33, 7, 7, "wide", 4), (31, 3, 2, "open", 1)]
    for i, (cx, tilt, jaw, eyes, waves) in enumerate(seq):
        pose = dict(cx=cx, pivot=11, tilt=tilt, jaw=jaw, eyes=eyes, mouth="roar", brow=1, bend=0.5,
                    arms=(-165, 150) if jaw < 3 else (-40, 55),
                    sx=1 + 0.02 * jaw / 3, sy=1 - 0.01 * jaw / 3, lift=1 if jaw > 3 else 0)
        front_x = cx + 14 + (jaw * 0.6)
        pose["feet"] = [(11 - KINDS[4]["foot"] * 0.3 + 1, 59, 0), (front_x, 59 - (2 if 0 < jaw < 5 else 0), 0)]
        if waves >= 3:
            pose["over"] = roar_lines(cx + 26, 45, waves - 2)
        frames.append(figure(4, pose))
    return frames


def roar_lines(x, y, n):
    """Shout lines bursting from the open jaws; n of 1..3 grows with the roar."""
    s = ""
    for ang in {1: (0,), 2: (-25, 25)}.get(n, (-38, 0, 38)):
        a = math.radians(ang)
        r0, r1 = 3.5, 5.5 + 1.5 * n
        s += line(f"M{x + r0 * math.cos(a):.1f},{y + r0 * math.sin(a):.1f} L{x + r1 * math.cos(a):.1f},{y + r1 * math.sin(a):.1f}",
                  OUT, 3.2) + line(f"M{x + r0 * math.cos(a):.1f},{y + r0 * math.sin(a):.1f} L{x + r1 * math.cos(a):.1f},{y + r1 * math.sin(a):.1f}",
                                   "#fff3c0", 1.6)
    return s


def chili_fire():
    """Rear back and draw breath, then open wide and blow fire; frame 5 is held while it burns."""
    frames = []
    seq = [(-2, "puff", 0), (-4, "puff", 0), (-5, "puff", 0), (-6, "puff", 0), (2, "wide", 0.4),
           (8, "wide", 1.0), (6, "wide", 0.7), (1, "teeth", 0)]
    for i, (tilt, m, fire) in enumerate(seq):
        pose = dict(tilt=tilt, eyes="shut" if m == "puff" else "open", brow=2.2 if m != "puff" else 0, mouth=m,
                    arms=(-40, -15) if m == "puff" else ((-60, 45) if fire else (-28, 28)),
                    msize=1.0 if m == "wide" else 0.9, sx=1 + (0.04 if m == "puff" else 0), sway=-tilt * 0.3)
        pose["feet"] = [(x, y, 0) for x, y, _ in standing_feet(6, 1.2)]
        if fire:
            pose["over"] = flame_lick(31, 37, fire)
        frames.append(figure(6, pose))
    return frames


def flame_lick(x, y, k):
    """Flickering tongues of fire at the lips (the burning flame itself is a particle effect)."""
    return (f'<g transform="translate({x:.1f},{y:.1f}) scale({k:.2f})">'
            + path("M-2,-3 C2,-7 4,-2 8,-5 C6,-2 10,-1 11,1 C7,1 8,4 5,5 C3,4 0,5 -2,3 Z", "url(#flame)", 1.0)
            + '<path d="M0,-1 C3,-3 4,0 6,-1 C5,1 4,2 1,2 Z" fill="#fff6c0" opacity="0.9"/>'
            + "</g>")


# ---------------------------------------------------------------- shots and the bonus bird

def tomato_shot():
    """A spat tomato seed in a blob of juice, flying right, 14x14; it sits high in its picture
    so that it leaves at the height of the tomato's mouth."""
    return (line("M1,3 h3 M0,6 h4 M1.5,9 h2.5", "#ff8a6a", 1.2)
            + path("M4,5.5 Q5,0.8 9.5,1 Q13.4,1.6 13.2,5.5 Q13,10 9,10.3 Q5,10.1 4,5.5 Z", "url(#e3skin)", 1.4)
            + '<ellipse cx="9.5" cy="5.7" rx="2.3" ry="1.5" fill="#fff3b0" stroke="#c9952c" stroke-width="0.6" transform="rotate(-20 9.5 5.7)"/>'
            + '<circle cx="7.4" cy="3.2" r="1" fill="#fff" opacity="0.8"/>')


def pea_shot():
    """A green pea, 12x12."""
    return (line("M0.5,4.5 h2 M0,7.5 h2", "#b5e77d", 1.1)
            + '<circle cx="7" cy="6" r="4.4" fill="url(#pea)" stroke="#3a2a1a" stroke-width="1.3"/>'
            + '<circle cx="5.6" cy="4.6" r="1.2" fill="#fff" opacity="0.8"/>')


def crow(phase):
    """The bonus bird flying right, 64x48; phase 0..3 of the wing beat. Its feet hold a string
    whose loop is at the bottom middle, where the bonus hangs."""
    wing = (-30, -100, -190, -95)[phase]  # up, back, down (tip below the body), back
    reach = (1.0, 0.9, 0.8, 0.9)[phase]  # a wing swept down or back is seen shorter
    bob = (1.5, 0, -1.5, 0)[phase] + 4  # the raised wing tips stay inside the picture
    s = ""
    # string to the bonus
    s += line(f"M31,{35 + bob:.1f} Q32.5,{42 + bob * 0.2:.1f} 32,47", "#c8894a", 1.4)
    # tail
    s += path(f"M14,{24 + bob:.1f} L2,{20 + bob:.1f} L4,{25 + bob:.1f} L1,{29 + bob:.1f} L14,{29 + bob:.1f} Z", "#2a303c", 1.6)
    # far wing (darker, behind)
    s += wing_shape(26, 20 + bob, wing * 0.85 + 10, "#1f2430", reach * 0.9)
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
    s += wing_shape(28, 23 + bob, wing, "#2e3440", reach)
    return s


def wing_shape(x, y, angle, fill, reach=1.0):
    """A wing hinged at (x, y), turned by angle degrees from pointing up and back."""
    feathers = "M0,0 Q-6,-3 -10,-14 L-12,-20 Q-7,-17 -5,-16 Q-4,-21 -2,-24 Q0,-19 1,-17 Q3,-21 6,-23 Q6,-15 5,-8 Q4,-3 0,0 Z"
    return (f'<g transform="translate({x:.1f},{y:.1f}) rotate({angle + 40:.1f}) scale({reach:.2f})">'
            + path(feathers, fill, 1.6)
            + line("M-2,-5 L-6,-15 M1,-5 L0,-16", "#5a6478", 0.9)
            + "</g>")


# ---------------------------------------------------------------- output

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

def pictures():
    pics = {}
    for k, kd in KINDS.items():
        w, h = kd["w"], kd["h"]
        lean = {1: 3, 2: 9, 3: 4, 4: 3, 5: 2, 6: 5}[k]
        bob = {1: 2.2, 2: 2.5, 3: 2.0, 4: 2.5, 5: 1.2, 6: 2.0}[k]
        stride = 4.5 if k == 5 else None
        pics[f"e{k}_go"] = (w, h, go_frames(k, lean=lean, bob=bob, stride=stride))
        pics[f"e{k}_alarm"] = (w, h, alarm_frames(k))
        pics[f"e{k}_jump"] = (w, h, jump_frames(k))
    pics["e3_fire"] = (48, 48, tomato_fire())
    pics["e4_fire"] = (64, 60, pumpkin_fire())
    pics["e5_fire"] = (56, 40, peapod_fire())
    pics["e6_fire"] = (40, 56, chili_fire())
    pics["e3_shot"] = (14, 14, [tomato_shot()])
    pics["e5_shot"] = (12, 12, [pea_shot()])
    pics["booble"] = (64, 48, [crow(i) for i in range(4)])
    # the game plays these frame ranges; a picture with fewer frames would run out
    for k, kd in KINDS.items():
        assert len(pics[f"e{k}_jump"][2]) == kd["last"] + 1 and kd["take"] < kd["last"]
        assert 6 <= len(pics[f"e{k}_go"][2]) <= 8 and len(pics[f"e{k}_alarm"][2]) == 8
        if f"e{k}_fire" in pics:
            assert 6 <= len(pics[f"e{k}_fire"][2]) <= 8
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
