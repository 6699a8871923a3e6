"""Objects that tiles, enemies, icons and effects are assembled from.

Each part draws around (0, 0) in a box of about 100 units (-50..50) and is
placed with `Svg.place`. Parts use palette colours and the one outline weight.
"""

import math

from svg import rot, star_points


def sword(s, blade="steel", hilt="brown", guard="gold", length=1.0, broken=False, glow=None):
    """A vertical sword, point up."""
    top = -48 * length
    if glow:
        s.path(f"M-13 20 L-13 {top + 8} L0 {top - 8} L13 {top + 8} L13 20 Z", glow, stroke=False,
               opacity=0.45, decor=True)
    if broken:
        s.path(f"M-7 18 L-7 -6 L-2 -12 L3 -4 L7 -10 L7 18 Z", blade)
        s.path("M-5 -22 L0 -28 L6 -20 L6 " + f"{top + 14} L0 {top + 2} L-6 {top + 14} Z", blade)
        s.line(-2, 14, -2, -4, "white", 2.5, 0.7)
    else:
        s.path(f"M-7 18 L-7 {top + 10} L0 {top} L7 {top + 10} L7 18 Z", blade)
        s.line(-2, 14, -2, top + 12, "white", 2.5, 0.7)
    s.rect(-20, 16, 40, 8, guard, rx=4)
    s.rect(-5, 24, 10, 18, hilt, rx=3)
    s.circle(0, 46, 6, guard)


def shield(s, face="wood", rim="steel", boss="steel", broken=False, emblem=None):
    """A heater shield."""
    d = "M-38 -40 L38 -40 L38 -4 C38 22 18 38 0 48 C-18 38 -38 22 -38 -4 Z"
    if broken:
        s.begin("translate(-5 2) rotate(-8)")
        s.path("M-38 -40 L2 -40 L-6 -18 L4 0 L-4 22 L0 48 C-18 38 -38 22 -38 -4 Z", face)
        s.end()
        s.begin("translate(7 -2) rotate(9)")
        s.path("M6 -40 L38 -40 L38 -4 C38 22 18 38 4 48 L0 22 L8 0 L-2 -18 Z", face)
        s.end()
        return
    s.path(d, rim)
    s.path("M-30 -33 L30 -33 L30 -4 C30 17 14 30 0 39 C-14 30 -30 17 -30 -4 Z", face)
    if emblem == "cross":
        s.rect(-5, -30, 10, 62, rim, stroke=False, decor=True)
        s.rect(-27, -12, 54, 10, rim, stroke=False, decor=True)
    else:
        s.line(-12, -30, -12, 32, "brown_dark", 2.5, 0.5)
        s.line(12, -30, 12, 28, "brown_dark", 2.5, 0.5)
    s.circle(0, -4, 9, boss)
    s.highlight(-16, -22, 10, 6, 0.35)


def flask(s, liquid="red", empty=False, mark=None):
    """A round potion flask."""
    s.rect(-10, -46, 20, 12, "wood", rx=3)
    s.path("M-12 -36 L12 -36 L12 -20 C30 -12 38 2 38 14 C38 34 22 46 0 46 C-22 46 -38 34 -38 14 "
           "C-38 2 -30 -12 -12 -20 Z", "glass")
    if not empty:
        s.path("M-35 8 C-20 2 -10 12 0 8 C12 4 22 2 35 8 C37 30 22 42 0 42 C-22 42 -37 30 -35 8 Z",
               liquid, stroke=False)
        s.circle(-12, 24, 4, "white", stroke=False, opacity=0.5, decor=True)
        s.circle(10, 16, 3, "white", stroke=False, opacity=0.5, decor=True)
    else:
        s.path("M-30 36 C-16 42 16 42 30 36", "none", stroke="glass", decor=True)
    s.path("M-12 -36 L12 -36 L12 -20 C30 -12 38 2 38 14 C38 34 22 46 0 46 C-22 46 -38 34 -38 14 "
           "C-38 2 -30 -12 -12 -20 Z", "none")
    if mark == "skull":
        skull(s, 0, 24, 0.28)
    elif mark == "star":
        s.poly(star_points(0, 24, 11, 5, 5), "white", stroke=False, opacity=0.85)
    s.highlight(-18, -2, 7, 11, 0.55)


def coin(s, face="gold", mark=True):
    s.circle(0, 0, 40, face)
    s.circle(0, 0, 30, face, stroke=True, width=2.5)
    if mark:
        s.poly(star_points(0, 0, 16, 7, 5), "yellow", stroke="brown_dark", width=2)
    s.highlight(-16, -18, 12, 7, 0.5)


def coins(s):
    s.place(-14, 10, 0.8)
    coin(s)
    s.end()
    s.place(14, 4, 0.8)
    coin(s)
    s.end()
    s.place(0, -12, 0.85)
    coin(s)
    s.end()


def gem(s, face="cyan"):
    s.poly([(-34, -12), (-18, -34), (18, -34), (34, -12), (0, 40)], face)
    s.poly([(-34, -12), (34, -12), (0, 40)], face, stroke=False, opacity=0.85)
    s.line(-34, -12, 34, -12, "ink", 2.5)
    s.line(-18, -34, -10, -12, "ink", 2)
    s.line(18, -34, 10, -12, "ink", 2)
    s.line(-10, -12, 0, 40, "ink", 2)
    s.line(10, -12, 0, 40, "ink", 2)
    s.poly([(-18, -30), (-8, -30), (-14, -16), (-26, -16)], "white", stroke=False, opacity=0.6,
           decor=True)


def chain_links(s, metal="steel"):
    for i, (x, y) in enumerate(((-20, 18), (0, 0), (20, -18))):
        if i == 1:
            s.place(x, y, 1, 45)
            s.ellipse(0, 0, 12, 22, "none", width=9)
            s.ellipse(0, 0, 12, 22, "none", stroke=metal, width=5)
            s.end()
        else:
            s.place(x, y, 1, -45)
            s.ellipse(0, 0, 13, 22, "none", width=10)
            s.ellipse(0, 0, 13, 22, "none", stroke=metal, width=6)
            s.end()


def chest(s, wood="wood", band="gold", open_mouth=False):
    if open_mouth:
        s.path("M-40 -6 L40 -6 L40 40 L-40 40 Z", wood)
        s.path("M-40 -6 L-34 -40 L34 -40 L40 -6 Z", wood)
        s.path("M-34 -6 L-28 -30 L28 -30 L34 -6 Z", "red_dark")
        s.path("M-30 -6 L-22 8 L-14 -6 L-6 8 L2 -6 L10 8 L18 -6 L26 8 L32 -6 Z", "bone", width=2.5)
        s.path("M-26 -30 L-20 -18 L-12 -30 L-4 -18 L4 -30 L12 -18 L20 -30 L26 -18 L28 -30 Z", "bone",
               width=2.5)
        s.path("M-6 -14 C6 -22 22 -16 24 0 C14 -6 4 -8 -6 -14 Z", "pink", width=2.5)
        s.rect(-40, 20, 80, 8, band, stroke=True, width=2.5)
        return
    s.path("M-40 -10 C-40 -34 40 -34 40 -10 Z", wood)
    s.rect(-40, -10, 80, 48, wood)
    s.line(-38, 12, 38, 12, "brown_dark", 2.5, 0.6)
    s.rect(-30, -30, 10, 68, band, stroke=True, width=2.5)
    s.rect(20, -30, 10, 68, band, stroke=True, width=2.5)
    s.rect(-8, -14, 16, 18, band, rx=3)
    s.circle(0, -4, 3, "ink", stroke=False)
    s.highlight(-22, -22, 12, 5, 0.4)


def tentacle(s, face="purple"):
    d = ("M-18 44 C-30 10 -30 -10 -10 -30 C4 -44 26 -40 30 -24 C34 -10 20 -4 12 -12 "
         "C6 -18 12 -26 18 -22 C10 -34 -6 -26 -8 -12 C-10 6 0 24 8 44 Z")
    s.path(d, face)
    for x, y, r in ((-12, 28, 4.5), (-16, 10, 4.5), (-14, -8, 4), (-4, -22, 3.5), (10, -28, 3)):
        s.circle(x, y, r, "pink", width=2)
    s.highlight(-18, -12, 4, 10, 0.35)


def stone(s, face="stone"):
    s.path("M-38 30 L-42 0 L-26 -30 L4 -40 L32 -26 L42 4 L30 34 L-6 42 Z", face)
    s.path("M-26 -30 L-8 -10 L4 -40 M-8 -10 L22 0 L42 4 M22 0 L30 34", "none", stroke="stone_dark",
           width=2.5, decor=True)
    s.highlight(-20, -18, 10, 6, 0.35)


def skull(s, x=0, y=0, k=1.0, face="bone", eyes="ink"):
    s.place(x, y, k)
    s.path("M-34 4 C-38 -30 -18 -44 0 -44 C18 -44 38 -30 34 4 C32 14 24 16 22 26 L-22 26 C-24 16 -32 14 "
           "-34 4 Z", face)
    s.rect(-18, 22, 36, 16, face, rx=4)
    s.ellipse(-14, -4, 9, 10, eyes, stroke=False)
    s.ellipse(14, -4, 9, 10, eyes, stroke=False)
    s.poly([(0, 6), (-5, 16), (5, 16)], eyes, stroke=False)
    s.line(-8, 28, -8, 38, "ink", 2.5)
    s.line(0, 28, 0, 38, "ink", 2.5)
    s.line(8, 28, 8, 38, "ink", 2.5)
    s.end()


def flame(s, outer="fire", inner="yellow", k=1.0):
    s.place(0, 0, k)
    s.path("M0 46 C-30 46 -40 20 -30 -2 C-24 -16 -14 -20 -12 -36 C-2 -26 2 -18 0 -8 C8 -16 8 -30 4 -46 "
           "C24 -34 40 -10 36 14 C34 34 20 46 0 46 Z", outer)
    s.path("M0 44 C-16 44 -22 30 -16 18 C-12 10 -6 8 -4 -2 C4 6 8 12 6 22 C12 18 14 10 14 4 C22 14 22 34 "
           "0 44 Z", inner, stroke=False)
    s.end()


def snowflake(s, colour_name="ice", k=1.0):
    s.place(0, 0, k)
    for a in range(0, 180, 60):
        x1, y1 = rot(0, -44, 0, 0, a)
        x2, y2 = rot(0, 44, 0, 0, a)
        s.line(x1, y1, x2, y2, "ink", 12, decor=False)
    for a in range(0, 360, 60):
        for d in (-24,):
            bx, by = rot(0, d, 0, 0, a)
            lx, ly = rot(-10, d - 12, 0, 0, a)
            rx_, ry_ = rot(10, d - 12, 0, 0, a)
            s.line(bx, by, lx, ly, "ink", 10, decor=False)
            s.line(bx, by, rx_, ry_, "ink", 10, decor=False)
    for a in range(0, 180, 60):
        x1, y1 = rot(0, -44, 0, 0, a)
        x2, y2 = rot(0, 44, 0, 0, a)
        s.line(x1, y1, x2, y2, colour_name, 5)
    for a in range(0, 360, 60):
        bx, by = rot(0, -24, 0, 0, a)
        lx, ly = rot(-10, -36, 0, 0, a)
        rx_, ry_ = rot(10, -36, 0, 0, a)
        s.line(bx, by, lx, ly, colour_name, 4)
        s.line(bx, by, rx_, ry_, colour_name, 4)
    s.circle(0, 0, 8, colour_name)
    s.end()


def bolt(s, face="yellow"):
    s.poly([(8, -46), (-26, 6), (-4, 6), (-12, 46), (26, -8), (4, -8)], face)
    s.poly([(4, -36), (-16, 0), (-8, 0)], "white", stroke=False, opacity=0.6, decor=True)


def heart(s, face="red"):
    s.path("M0 40 C-50 8 -44 -36 -18 -36 C-8 -36 -2 -28 0 -22 C2 -28 8 -36 18 -36 C44 -36 50 8 0 40 Z",
           face)
    s.highlight(-18, -20, 9, 6, 0.5)


def arrow(s, shaft="wood", head="steel", feather="white"):
    """Pointing up."""
    s.rect(-3.5, -30, 7, 70, shaft, rx=2)
    s.poly([(0, -48), (-11, -26), (11, -26)], head)
    s.poly([(-3, 26), (-13, 38), (-13, 48), (-3, 38)], feather, width=2.5)
    s.poly([(3, 26), (13, 38), (13, 48), (3, 38)], feather, width=2.5)


def axe(s, head="steel", handle="wood", double=False):
    s.rect(-5, -44, 10, 90, handle, rx=4)
    s.path("M4 -38 C26 -44 38 -30 40 -12 C32 -18 18 -14 4 -8 Z", head)
    if double:
        s.path("M-4 -38 C-26 -44 -38 -30 -40 -12 C-32 -18 -18 -14 -4 -8 Z", head)
    s.rect(-7, -40, 14, 36, head, rx=3)


def spear(s, shaft="wood", head="steel", barbed=False):
    s.rect(-4, -26, 8, 74, shaft, rx=3)
    s.path("M0 -50 L-10 -24 L0 -18 L10 -24 Z", head)
    if barbed:
        s.poly([(-10, -24), (-16, -14), (-4, -20)], head, width=2.5)
        s.poly([(10, -24), (16, -14), (4, -20)], head, width=2.5)


def staff(s, shaft="wood", orb="magic", crystal=False):
    s.rect(-4, -28, 8, 76, shaft, rx=3)
    if crystal:
        s.poly([(0, -50), (-10, -36), (0, -22), (10, -36)], orb)
    else:
        s.circle(0, -38, 12, orb)
        s.highlight(-4, -42, 4, 3, 0.6)
    s.path("M-8 -28 C-14 -34 -12 -44 -6 -46 M8 -28 C14 -34 12 -44 6 -46", "none", stroke=True,
           width=4, decor=False)


def wand(s, shaft="brown_dark", tip="magic"):
    s.place(0, 0, 1, 35)
    s.rect(-4, -30, 8, 70, shaft, rx=3)
    s.rect(-5, -34, 10, 8, "gold", rx=2)
    s.end()
    tx, ty = rot(0, -42, 0, 0, 35)
    s.poly(star_points(tx, ty, 16, 7, 5), tip)


def dagger(s, blade="steel", hilt="black"):
    s.path("M-6 10 L-6 -30 L0 -44 L6 -30 L6 10 Z", blade)
    s.rect(-16, 8, 32, 7, "gold", rx=3)
    s.rect(-4, 15, 8, 20, hilt, rx=3)
    s.circle(0, 38, 5, "gold")


def mace(s, head="iron", handle="wood", spikes=True):
    s.rect(-4, -14, 8, 62, handle, rx=3)
    if spikes:
        for a in range(0, 360, 45):
            x, y = rot(0, -48, 0, -28, a)
            s.poly([(x, y), rot(-6, -36, 0, -28, a), rot(6, -36, 0, -28, a)], "steel", width=2.5)
    s.circle(0, -28, 16, head)
    s.highlight(-6, -34, 5, 3, 0.5)


def hammer(s, head="iron", handle="wood"):
    s.rect(-4, -30, 8, 78, handle, rx=3)
    s.rect(-26, -46, 52, 24, head, rx=4)
    s.highlight(-14, -40, 9, 3, 0.4)


def pick(s, head="steel", handle="wood"):
    s.rect(-4, -36, 8, 84, handle, rx=3)
    s.path("M-40 -22 C-20 -46 20 -46 40 -22 C20 -36 -20 -36 -40 -22 Z", head)


def bow(s, wood="wood", string="white"):
    s.line(8, -44, 8, 44, "ink", 5, decor=False)
    s.line(8, -44, 8, 44, string, 2)
    s.path("M8 -46 C-22 -30 -22 30 8 46 C-14 30 -14 -30 8 -46 Z", wood)


def crossbow(s, wood="wood", metal="steel"):
    s.rect(-6, -20, 12, 66, wood, rx=3)
    s.path("M-42 -14 C-20 -30 20 -30 42 -14 C20 -22 -20 -22 -42 -14 Z", metal)
    s.line(-40, -14, 0, 2, "ink", 2)
    s.line(40, -14, 0, 2, "ink", 2)
    s.poly([(0, -44), (-6, -30), (6, -30)], metal, width=2.5)


def pitchfork(s):
    s.rect(-4, -16, 8, 64, "wood", rx=3)
    s.path("M-18 -20 L18 -20 L18 -14 L-18 -14 Z", "steel", width=3)
    for x in (-16, 0, 16):
        s.path(f"M{x - 3} -18 L{x - 3} -42 L{x} -48 L{x + 3} -42 L{x + 3} -18 Z", "steel", width=3)


def lute(s):
    s.rect(-4, -48, 8, 44, "brown_dark", rx=2)
    s.ellipse(0, 16, 24, 30, "wood")
    s.circle(0, 10, 7, "brown_dark", stroke=False)
    s.line(-2, -44, -2, 36, "white", 1.5, 0.8)
    s.line(2, -44, 2, 36, "white", 1.5, 0.8)


def book(s, cover="cloth_red", mark="gold"):
    s.rect(-30, -38, 60, 76, cover, rx=5)
    s.rect(22, -34, 6, 68, "white", stroke=False, decor=True)
    s.rect(-6, -22, 12, 40, mark, stroke=False, decor=True)
    s.rect(-16, -12, 32, 10, mark, stroke=False, decor=True)


def torch(s):
    s.rect(-5, -10, 10, 56, "wood", rx=3)
    s.place(0, -26, 0.5)
    flame(s)
    s.end()


def cleaver(s):
    s.rect(-4, 6, 8, 42, "wood", rx=3)
    s.path("M-8 -46 L26 -46 L26 4 L-8 10 Z", "steel")
    s.circle(16, -36, 3, "ink", stroke=False)


def crook(s):
    s.rect(-4, -24, 8, 72, "wood", rx=3)
    s.stroke_path("M0 -24 C0 -50 28 -50 28 -30", "ink", 12, decor=False)
    s.stroke_path("M0 -24 C0 -50 28 -50 28 -30", "wood", 6)


def harpoon(s):
    spear(s, head="steel", barbed=True)


def bomb(s, body="black", lit=True):
    s.circle(0, 8, 32, body)
    s.rect(-10, -30, 20, 12, "iron", rx=3)
    s.stroke_path("M0 -30 C4 -44 18 -44 22 -36", "ink", 6, decor=False)
    s.stroke_path("M0 -30 C4 -44 18 -44 22 -36", "wood", 3)
    if lit:
        s.poly(star_points(24, -38, 12, 5, 6), "yellow", width=2.5)
    s.highlight(-12, -6, 9, 6, 0.4)


def dynamite(s):
    for x in (-16, 0, 16):
        s.rect(x - 8, -22, 16, 60, "red", rx=4)
    s.rect(-26, 0, 52, 8, "brown_dark", stroke=True, width=2.5)
    s.stroke_path("M0 -22 C2 -36 14 -40 20 -34", "ink", 6, decor=False)
    s.stroke_path("M0 -22 C2 -36 14 -40 20 -34", "wood", 3)
    s.poly(star_points(22, -36, 11, 4, 6), "yellow", width=2.5)


def wrench(s):
    s.rect(-5, -20, 10, 66, "steel", rx=4)
    s.path("M-16 -30 C-16 -48 16 -48 16 -30 C16 -20 8 -16 0 -16 C-8 -16 -16 -20 -16 -30 Z", "steel")
    s.rect(-5, -48, 10, 16, "steel", stroke=False, flat=True)
    s.rect(-6, -50, 12, 18, "white", stroke=False, flat=True, opacity=0.0)


def gear(s, face="steel", k=1.0):
    s.place(0, 0, k)
    s.poly(star_points(0, 0, 40, 30, 8, -90), face)
    s.circle(0, 0, 12, "iron")
    s.end()


def whip(s):
    s.rect(-5, 10, 10, 34, "leather", rx=3)
    s.stroke_path("M0 10 C-30 -10 30 -20 0 -40 C-12 -48 -26 -40 -30 -30", "ink", 9, decor=False)
    s.stroke_path("M0 10 C-30 -10 30 -20 0 -40 C-12 -48 -26 -40 -30 -30", "leather", 4)


def trident(s):
    s.rect(-4, -20, 8, 68, "wood", rx=3)
    s.path("M-20 -40 L-20 -20 L20 -20 L20 -40 L14 -28 L14 -26 L4 -26 L4 -46 L0 -52 L-4 -46 L-4 -26 "
           "L-14 -26 L-14 -28 Z", "steel", width=3)


def scythe(s):
    s.rect(-4, -40, 8, 88, "wood", rx=3)
    s.path("M0 -40 C-20 -52 -44 -40 -48 -20 C-36 -34 -18 -36 0 -30 Z", "steel")


def net(s):
    s.circle(0, 0, 40, "none", stroke=True, width=5)
    for a in range(0, 180, 30):
        x1, y1 = rot(0, -40, 0, 0, a)
        x2, y2 = rot(0, 40, 0, 0, a)
        s.line(x1, y1, x2, y2, "white", 3)
    s.circle(0, 0, 20, "none", stroke="white", width=3)


def web(s):
    for a in range(0, 360, 45):
        x, y = rot(0, -46, 0, 0, a)
        s.line(0, 0, x, y, "ink", 7, decor=False)
        s.line(0, 0, x, y, "white", 3)
    for r in (14, 28, 42):
        pts = [rot(0, -r, 0, 0, a) for a in range(0, 360, 45)]
        d = "M" + " L".join(f"{x:.1f} {y:.1f}" for x, y in pts) + " Z"
        s.stroke_path(d, "ink", 7, decor=False)
        s.stroke_path(d, "white", 3)


def drop(s, face="red"):
    s.path("M0 -44 C14 -20 32 0 32 16 C32 34 18 44 0 44 C-18 44 -32 34 -32 16 C-32 0 -14 -20 0 -44 Z",
           face)
    s.highlight(-12, 12, 6, 9, 0.5)


def eye(s, iris="purple"):
    s.path("M-44 0 C-24 -30 24 -30 44 0 C24 30 -24 30 -44 0 Z", "white")
    s.circle(0, 0, 17, iris)
    s.circle(0, 0, 7, "ink", stroke=False)
    s.circle(-5, -5, 3, "white", stroke=False)


def hourglass(s):
    s.rect(-30, -46, 60, 10, "wood", rx=3)
    s.rect(-30, 36, 60, 10, "wood", rx=3)
    s.path("M-24 -36 L24 -36 C24 -14 6 -8 6 0 C6 8 24 14 24 36 L-24 36 C-24 14 -6 8 -6 0 C-6 -8 -24 -14 "
           "-24 -36 Z", "glass")
    s.path("M-16 30 L16 30 C12 20 4 16 0 14 C-4 16 -12 20 -16 30 Z", "straw", stroke=False)
    s.path("M-14 -26 L14 -26 C10 -18 4 -12 0 -8 C-4 -12 -10 -18 -14 -26 Z", "straw", stroke=False)


def bag(s, face="leather", coin_mark=False):
    s.path("M-14 -34 L14 -34 L8 -22 C34 -10 40 16 34 30 C28 44 -28 44 -34 30 C-40 16 -34 -10 -8 -22 Z",
           face)
    s.rect(-14, -26, 28, 6, "brown_dark", rx=3)
    if coin_mark:
        s.place(0, 14, 0.36)
        coin(s)
        s.end()
    s.highlight(-16, -2, 6, 9, 0.35)


def boot(s, face="leather"):
    s.path("M-18 -42 L14 -42 L14 14 L40 22 C46 26 44 40 36 40 L-18 40 Z", face)
    s.rect(-20, 32, 62, 10, "brown_dark", rx=4)
    s.line(-16, -30, 12, -30, "brown_dark", 3)


def wing(s, face="white"):
    s.path("M-40 30 C-40 -10 -10 -40 40 -40 C30 -30 34 -26 26 -20 C32 -16 30 -10 20 -6 C26 0 22 6 12 8 "
           "C16 16 8 20 0 20 C-10 28 -24 34 -40 30 Z", face)
    s.stroke_path("M-30 20 C-10 6 10 -10 30 -30", "steel", 2.5)


def fist(s, face="skin"):
    s.path("M-30 -20 C-30 -34 -16 -36 -10 -30 C-6 -40 8 -40 10 -30 C16 -38 30 -34 28 -22 C36 -22 40 -14 "
           "36 -4 L30 30 C28 40 -24 40 -26 30 L-34 -4 Z", face)
    s.line(-10, -30, -12, -10, "ink", 2.5)
    s.line(10, -30, 8, -10, "ink", 2.5)
    s.line(28, -22, 24, -6, "ink", 2.5)


def hand(s, face="skin"):
    s.path("M-24 40 L-26 0 C-30 -10 -34 -18 -28 -22 C-22 -26 -18 -16 -16 -8 L-14 -38 C-14 -46 -4 -46 -4 -38 "
           "L-2 -14 L2 -44 C2 -52 12 -52 12 -44 L10 -14 L16 -38 C18 -46 28 -44 26 -36 L20 -6 L28 -24 "
           "C32 -30 40 -26 36 -18 L22 20 L20 40 Z", face)


def muscle(s, face="skin"):
    s.path("M-40 30 C-44 10 -34 -10 -22 -14 C-24 -30 -10 -42 6 -36 C14 -32 12 -22 4 -20 C18 -22 34 -12 "
           "38 4 C42 22 30 34 10 34 Z", face)
    s.stroke_path("M-6 -18 C0 -10 4 -2 2 8", "ink", 2.5)


def crown(s, face="gold"):
    s.path("M-38 24 L-42 -24 L-20 -4 L0 -34 L20 -4 L42 -24 L38 24 Z", face)
    s.rect(-38, 18, 76, 14, face, rx=3)
    for x, c in ((-22, "red"), (0, "cyan"), (22, "green")):
        s.circle(x, 25, 4.5, c, width=2)


def dice(s):
    s.rect(-36, -36, 72, 72, "white", rx=12)
    for x, y in ((-18, -18), (18, 18), (0, 0), (18, -18), (-18, 18)):
        s.circle(x, y, 6, "ink", stroke=False)


def leaf(s, face="green"):
    s.path("M-36 36 C-40 -10 -4 -40 40 -40 C40 4 10 40 -36 36 Z", face)
    s.stroke_path("M-36 36 C-10 10 10 -10 32 -32", "green_dark", 3)


def mushroom(s):
    s.rect(-10, 0, 20, 40, "bone", rx=6)
    s.path("M-40 6 C-40 -30 40 -30 40 6 Z", "red")
    for x, y in ((-20, -8), (4, -18), (22, -4)):
        s.circle(x, y, 5, "white", stroke=False, decor=True)


def scroll(s):
    s.rect(-30, -36, 60, 72, "bone", rx=4)
    s.rect(-36, -44, 72, 14, "straw", rx=7)
    s.rect(-36, 30, 72, 14, "straw", rx=7)
    for y in (-16, -4, 8, 20):
        s.line(-20, y, 20, y, "brown", 3, 0.7)


def rat(s, face="cloth_grey"):
    s.stroke_path("M30 20 C44 20 46 0 40 -10", "ink", 8, decor=False)
    s.stroke_path("M30 20 C44 20 46 0 40 -10", "pink", 4)
    s.path("M-40 10 C-36 -6 -20 -14 0 -14 C24 -14 36 4 34 22 L-34 24 C-40 22 -42 16 -40 10 Z", face)
    s.circle(-28, -12, 9, face)
    s.circle(-28, -12, 4, "pink", stroke=False)
    s.circle(-36, 4, 3, "ink", stroke=False)
    s.circle(-43, 12, 3, "pink", stroke=False)


def fez(s):
    s.path("M-26 30 L-20 -28 L20 -28 L26 30 Z", "red")
    s.ellipse(0, -28, 20, 6, "red_dark")
    s.stroke_path("M0 -28 C10 -24 16 -10 18 4", "ink", 5, decor=False)
    s.stroke_path("M0 -28 C10 -24 16 -10 18 4", "gold", 2.5)
    s.circle(18, 8, 5, "gold", width=2)


def target(s):
    s.circle(0, 0, 40, "white")
    s.circle(0, 0, 28, "red")
    s.circle(0, 0, 16, "white")
    s.circle(0, 0, 6, "red")


def plus(s, face="green"):
    s.path("M-12 -40 L12 -40 L12 -12 L40 -12 L40 12 L12 12 L12 40 L-12 40 L-12 12 L-40 12 L-40 -12 "
           "L-12 -12 Z", face)


def star(s, face="yellow"):
    s.poly(star_points(0, 2, 44, 20, 5), face)


def moon(s, face="yellow"):
    s.path("M10 -40 C-20 -36 -36 -10 -30 12 C-24 34 2 44 26 34 C0 30 -14 8 -8 -14 C-4 -28 2 -36 10 -40 Z",
           face)


def bat(s, face="black"):
    s.path("M0 -10 C-8 -20 -20 -22 -46 -14 C-38 -6 -38 4 -40 10 C-30 4 -24 8 -20 14 C-14 6 -6 6 0 14 "
           "C6 6 14 6 20 14 C24 8 30 4 40 10 C38 4 38 -6 46 -14 C20 -22 8 -20 0 -10 Z", face)
    s.circle(0, -4, 10, face)
    s.poly([(-8, -10), (-6, -22), (-2, -12)], face, width=2.5)
    s.poly([(8, -10), (6, -22), (2, -12)], face, width=2.5)
    s.circle(-4, -4, 2, "red", stroke=False)
    s.circle(4, -4, 2, "red", stroke=False)


def swirl(s, colour_name="cyan"):
    for r, w in ((40, 7), (28, 6), (16, 5)):
        d = f"M{-r} 0 C{-r} {-r} {r} {-r} {r} 0 C{r} {r * 0.6} {-r * 0.3} {r * 0.7} {-r * 0.2} {r * 0.2}"
        s.stroke_path(d, "ink", w + 5, decor=False)
        s.stroke_path(d, colour_name, w)


def spikes(s, metal="steel"):
    s.rect(-44, 22, 88, 16, "iron", rx=3)
    for x in (-32, -11, 11, 32):
        s.poly([(x - 10, 24), (x, -30), (x + 10, 24)], metal)


def clover(s):
    for a in (0, 90, 180, 270):
        x, y = rot(0, -18, 0, 0, a)
        s.circle(x, y, 17, "green")
    s.stroke_path("M0 0 C6 20 10 30 20 44", "green_dark", 6)
    s.circle(0, 0, 8, "green", stroke=False)


def lock(s):
    s.stroke_path("M-18 -4 L-18 -22 C-18 -46 18 -46 18 -22 L18 -4", "ink", 14, decor=False)
    s.stroke_path("M-18 -4 L-18 -22 C-18 -46 18 -46 18 -22 L18 -4", "steel", 7)
    s.rect(-30, -6, 60, 48, "gold", rx=6)
    s.circle(0, 12, 6, "ink", stroke=False)
    s.rect(-3, 14, 6, 14, "ink", stroke=False)


def anvil(s):
    s.path("M-44 -24 L30 -24 C40 -24 46 -18 46 -12 L20 -6 L14 8 L26 30 L-26 30 L-14 8 L-22 -6 "
           "C-36 -8 -44 -14 -44 -24 Z", "iron")
    s.highlight(-20, -18, 14, 3, 0.4)


def gnome_head(s):
    s.circle(0, 10, 26, "skin")
    s.path("M-30 2 L0 -48 L30 2 Z", "red")
    s.path("M-22 16 C-22 44 22 44 22 16 C12 24 -12 24 -22 16 Z", "white")
    s.circle(-9, 8, 3, "ink", stroke=False)
    s.circle(9, 8, 3, "ink", stroke=False)
    s.circle(0, 16, 5, "pink", width=2)


def ghost(s, face="white"):
    s.path("M-32 40 L-32 -8 C-32 -48 32 -48 32 -8 L32 40 L20 30 L10 40 L0 30 L-10 40 L-20 30 Z", face)
    s.ellipse(-12, -10, 6, 9, "ink", stroke=False)
    s.ellipse(12, -10, 6, 9, "ink", stroke=False)


def crack(s):
    s.stroke_path("M-10 -46 L4 -18 L-8 0 L8 18 L-2 46", "ink", 6)


def meat(s):
    s.rect(14, -40, 10, 36, "bone", rx=5)
    s.circle(14, -42, 7, "bone")
    s.circle(24, -40, 7, "bone")
    s.path("M-36 20 C-44 -10 -10 -24 18 -8 C34 2 30 30 10 38 C-10 46 -30 38 -36 20 Z", "red")
    s.path("M-26 16 C-28 0 -8 -8 8 2", "none", stroke="pink", width=4, decor=True)


def bell(s):
    s.path("M-30 26 C-28 -4 -24 -34 0 -36 C24 -34 28 -4 30 26 Z", "gold")
    s.rect(-36, 22, 72, 10, "gold", rx=4)
    s.circle(0, 38, 7, "gold")
    s.circle(0, -40, 6, "gold")


def horn(s):
    s.path("M-44 -10 C-20 -14 10 -24 30 -44 C38 -30 40 -10 36 8 C20 0 -20 6 -44 8 Z", "bone")
    s.ellipse(-44, -1, 5, 9, "brown")


def feather(s, face="white"):
    s.path("M30 -44 C-10 -30 -30 0 -30 36 C-8 20 16 0 30 -44 Z", face)
    s.stroke_path("M-34 44 C-16 14 6 -14 28 -40", "ink", 3)


def glasses(s):
    s.circle(-20, 0, 16, "glass", width=5)
    s.circle(20, 0, 16, "glass", width=5)
    s.line(-4, 0, 4, 0, "ink", 5)


def cup(s, face="wood", drink="straw"):
    s.rect(-24, -26, 48, 62, face, rx=6)
    s.stroke_path("M24 -12 C44 -12 44 20 24 20", "ink", 12, decor=False)
    s.stroke_path("M24 -12 C44 -12 44 20 24 20", face, 6)
    s.path("M-28 -26 C-30 -44 30 -44 28 -26 Z", "white")
    s.line(-12, -20, -12, 30, "brown_dark", 2.5, 0.5)
    s.line(12, -20, 12, 30, "brown_dark", 2.5, 0.5)


def wizard_hat(s, face="blue"):
    s.ellipse(0, 30, 46, 12, face)
    s.path("M-30 30 L10 -46 C14 -30 20 -4 30 30 Z", face)
    s.rect(-26, 18, 54, 8, "gold", stroke=False, decor=True)
    s.poly(star_points(2, 0, 9, 4, 5), "yellow", width=2)


def bone_icon(s, face="bone"):
    s.place(0, 0, 1, 45)
    s.rect(-8, -34, 16, 68, face, rx=6)
    for x, y in ((-8, -36), (8, -36), (-8, 36), (8, 36)):
        s.circle(x, y, 10, face)
    s.rect(-6, -34, 12, 68, face, stroke=False)
    s.end()


PARTS = {
    "wizard_hat": wizard_hat, "bone_icon": bone_icon,
    "sword": sword, "shield": shield, "flask": flask, "coin": coin, "coins": coins, "gem": gem,
    "chain": chain_links, "chest": chest, "tentacle": tentacle, "stone": stone,
    "skull": lambda s, **k: skull(s, **k), "flame": flame, "snowflake": snowflake, "bolt": bolt,
    "heart": heart, "arrow": arrow, "axe": axe, "spear": spear, "staff": staff, "wand": wand,
    "dagger": dagger, "mace": mace, "hammer": hammer, "pick": pick, "bow": bow, "crossbow": crossbow,
    "pitchfork": pitchfork, "lute": lute, "book": book, "torch": torch, "cleaver": cleaver,
    "crook": crook, "harpoon": harpoon, "bomb": bomb, "dynamite": dynamite, "wrench": wrench,
    "gear": gear, "whip": whip, "trident": trident, "scythe": scythe, "net": net, "web": web,
    "drop": drop, "eye": eye, "hourglass": hourglass, "bag": bag, "boot": boot, "wing": wing,
    "fist": fist, "hand": hand, "muscle": muscle, "crown": crown, "dice": dice, "leaf": leaf,
    "mushroom": mushroom, "scroll": scroll, "rat": rat, "fez": fez, "target": target, "plus": plus,
    "star": star, "moon": moon, "bat": bat, "swirl": swirl, "spikes": spikes, "clover": clover,
    "lock": lock, "anvil": anvil, "gnome": gnome_head, "ghost": ghost, "crack": crack, "meat": meat,
    "bell": bell, "horn": horn, "feather": feather, "glasses": glasses, "cup": cup,
}


def draw(s, name, x=0.0, y=0.0, k=1.0, deg=0.0, flip=False, **kw):
    """Draws part `name` at (x, y), scaled by k and turned by deg."""
    s.place(x, y, k, deg, flip)
    PARTS[name](s, **kw)
    s.end()
