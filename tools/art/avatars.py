"""The players' avatars: round pictures of 128 units, each on a backdrop of the game's
palette in its dark outline. The game's own set shows the Grusk in several colours and a
few of the Vigrun's folk; the platform pictures are plain badges of our own."""

import figures
from svg import Svg

RING = "M64 6 A58 58 0 1 1 63.9 6 Z"


def framed(s, inner, outer, name):
    fill = s.radial("av_" + name, inner, outer, 0.95, 1.0)
    s.raw_fill('circle cx="64" cy="64" r="58"', fill)


def ring(s, colour="gold"):
    s.path(RING, "none", stroke=colour, width=6)


def grusk_head(s, skin, horns="bone", grin=True):
    s.ellipse(64, 118, 40, 22, skin)
    s.poly([(34, 50), (16, 24), (46, 40)], horns)
    s.poly([(94, 50), (112, 24), (82, 40)], horns)
    s.circle(64, 68, 36, skin)
    s.ellipse(51, 64, 7, 8, "white", width=2.5)
    s.ellipse(77, 64, 7, 8, "white", width=2.5)
    s.circle(52, 66, 3.5, "ink", stroke=False)
    s.circle(78, 66, 3.5, "ink", stroke=False)
    if grin:
        s.path("M46 84 C56 96 72 96 82 84 Z", "red_dark", width=3)
        s.poly([(52, 84), (55, 92), (58, 85)], "bone", width=2)
        s.poly([(76, 84), (73, 92), (70, 85)], "bone", width=2)
    else:
        s.stroke_path("M50 88 C58 84 70 84 78 88", "ink", 3)
    s.highlight(48, 46, 12, 7, 0.35)


# The Grusk in the colours of the classes' backdrops: file, skin, backdrop.
GRUSKS = [
    ("grusk", "skin_green", ("green", "green_dark")),
    ("grusk_ember", "orange", ("yellow", "red_dark")),
    ("grusk_frost", "cyan", ("ice", "blue_dark")),
    ("grusk_shade", "purple", ("magic", "purple_dark")),
    ("grusk_stone", "skin_grey", ("stone", "stone_dark")),
    ("grusk_gold", "gold", ("white", "brown_dark")),
]

# Folk of the Vigrun, drawn as the board draws them.
FOLK = ["Peasant", "Knight", "Witch", "Skeleton", "Wolf", "Bear", "Pirate", "Sheep"]


def folk(s, name):
    spec = next(spec for _, n, spec in figures.KINDS if n == name)
    figures.draw_kind(s, spec)


def steam_badge(s):
    framed(s, "steel", "iron", "steam")
    s.circle(64, 64, 30, "steel_dark")
    for cx, cy in ((64, 30), (94, 64), (64, 98), (34, 64)):
        s.circle(cx, cy, 9, "steel_dark")
    s.circle(64, 64, 14, "white")
    ring(s, "steel")


def switch_badge(s, colours):
    framed(s, "white", "black", "switch_" + colours[0])
    s.rect(30, 40, 30, 50, colours[0], rx=12)
    s.rect(68, 40, 30, 50, colours[1], rx=12)
    s.circle(45, 56, 5, "ink", stroke=False)
    s.circle(83, 74, 5, "ink", stroke=False)
    ring(s, "steel")


def maker_badge(s):
    framed(s, "gold", "brown_dark", "maker")
    s.circle(62, 60, 26, "none", width=10)
    s.stroke_path("M72 72 L92 94", "ink", 10)
    ring(s)


def loading(s):
    framed(s, "cloth_grey", "black", "loading")
    for i, o in enumerate((1.0, 0.7, 0.45)):
        s.circle(40 + 24 * i, 64, 9, "bone", opacity=o)


def make(save):
    files = []
    for name, skin, (inner, outer) in GRUSKS:
        s = Svg()
        framed(s, inner, outer, name)
        grusk_head(s, skin, grin=name != "grusk_stone")
        ring(s)
        files.append(save("ProfilePictures/" + name, s))
    for name in FOLK:
        s = Svg()
        folk(s, name)
        ring(s)
        files.append(save("ProfilePictures/" + name.lower(), s))
    for name, draw in (("steam", steam_badge), ("switch", lambda s: switch_badge(s, ("blue", "red"))),
                       ("switch_2", lambda s: switch_badge(s, ("teal", "pink"))),
                       ("quarnell", maker_badge), ("loading", loading)):
        s = Svg()
        draw(s)
        files.append(save("ProfilePictures/" + name, s))
    return [f.split("/", 1)[1] for f in files if not f.endswith("/loading")]
