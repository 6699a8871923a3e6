#!/usr/bin/env python3
"""Writes all of the game's pictures as SVG under resources/, and resources/manifest.json.

Usage: python3 tools/art/make_art.py [resources folder]

Everything is deterministic: running it twice gives the same files.
"""

import json
import math
import os
import random
import sys

sys.dont_write_bytecode = True  # keep the source tree free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import avatars  # noqa: E402
import figures  # noqa: E402
import icons  # noqa: E402
import items  # noqa: E402
from parts import PARTS, draw  # noqa: E402
from svg import Svg, star_points, rot  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "resources")

written = []


def save(name, svg):
    """Writes resource `name` (a path without extension) and remembers it."""
    path = os.path.join(ROOT, name + ".svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(svg.text())
    written.append(name)
    return name


def both(name, drawer, w=128, h=128, pad=5.0):
    """Writes a sprite and its white outline silhouette ("<name>_outline")."""
    s = Svg(w, h)
    drawer(s)
    save(name, s)
    o = Svg(w, h, silhouette=True, outline_pad=pad)
    drawer(o)
    save(name + "_outline", o)
    return name, name + "_outline"


# -- tiles -------------------------------------------------------------------------

def at(part, k=0.95, deg=0.0, x=64, y=64, **kw):
    return lambda s: draw(s, part, x, y, k, deg, **kw)


TILESET_ORDER = ["Sword", "Shield", "Potion", "PotionEmpty", "PotionPoison", "PotionMana", "SwordBroken",
                 "SwordMagic", "ShieldBroken", "Chain", "Diamond", "Chest", "Coin", "Tentacle", "Stone"]

TILE_DRAWERS = {
    "Sword": at("sword", 1.22, 40),
    "Shield": at("shield", 1.0),
    "Potion": at("flask", 1.0, liquid="red"),
    "PotionEmpty": at("flask", 1.0, empty=True),
    "PotionPoison": at("flask", 1.0, liquid="poison", mark="skull"),
    "PotionMana": at("flask", 1.0, liquid="blue", mark="star"),
    "SwordBroken": at("sword", 1.22, 40, broken=True),
    "SwordMagic": at("sword", 1.22, 40, blade="cyan", guard="purple", glow="magic"),
    "ShieldBroken": at("shield", 1.0, broken=True),
    "Chain": at("chain", 1.1),
    "Diamond": at("gem", 1.1),
    "Chest": at("chest", 1.05),
    "Coin": at("coins", 1.1),
    "Tentacle": at("tentacle", 1.05),
    "Stone": at("stone", 1.05),
}


def enemy_placeholder(s):
    figures.backdrop(s, "boss")
    s.circle(64, 56, 24, "cloth_grey")
    s.path("M18 128 C18 96 38 84 64 84 C90 84 110 96 110 128 Z", "cloth_grey")


def make_tiles():
    legacy = {"Name": "LEGACY", "i18n_Key": "tileset_legacy", "sprites": {}, "outlines": {}}
    for kind in TILESET_ORDER:
        base = "Tiles/Legacy/" + figures.snake_name(kind)
        sprite, outline = both(base, TILE_DRAWERS[kind])
        legacy["sprites"][kind + "Tile"] = sprite
        legacy["outlines"][kind + "Outline"] = outline
    enemy, enemy_outline = both("Tiles/enemy", enemy_placeholder)
    # TileType order for the templates: the tile kinds' own sprite, enemies use their kind's.
    by_type = ["Sword", "Shield", "Potion", "Coin", None, "PotionEmpty", "PotionPoison", "ShieldBroken",
               "SwordBroken", "Diamond", "Chain", "Chest", "PotionMana", "SwordMagic", "Tentacle", "Stone"]
    type_names = ["Sword", "Shield", "Potion", "Gold", "Enemy", "PotionEmpty", "PotionPoison", "ShieldBroken",
                  "SwordBroken", "Diamond", "Chain", "Chest", "PotionMana", "SwordMagic", "Tentacle", "Stone"]
    templates = []
    for value, (tname, kind) in enumerate(zip(type_names, by_type)):
        sprite = enemy if kind is None else legacy["sprites"][kind + "Tile"]
        outline = enemy_outline if kind is None else legacy["outlines"][kind + "Outline"]
        templates.append({"value": value, "type": tname, "sprite": sprite, "outline": outline})
    return [legacy], templates


def frozen_overlay(s):
    s.rect(6, 6, 116, 116, "ice", rx=14, opacity=0.55)
    s.poly([(14, 30), (30, 14), (48, 14), (14, 48)], "white", stroke=False, opacity=0.7)
    s.poly([(90, 114), (114, 90), (114, 104), (104, 114)], "white", stroke=False, opacity=0.5)
    s.stroke_path("M78 10 L70 34 L84 44 M24 118 L40 92 L30 80", "white", 3, 0.8)


def thorns_overlay(s):
    vine = "M8 100 C20 70 10 40 28 20 C40 8 60 14 70 10 C90 3 110 16 120 30 M120 96 C104 110 80 104 64 120"
    s.stroke_path(vine, "ink", 11, decor=False)
    s.stroke_path(vine, "green_dark", 6)
    # The right side first, so every thorn sits on top of the vine it grows from.
    s.stroke_path("M120 30 C123 50 123 76 120 96", "ink", 11, decor=False)
    s.stroke_path("M120 30 C123 50 123 76 120 96", "green_dark", 6)
    for x, y, a in ((14, 76, -60), (20, 40, -30), (46, 12, 10), (84, 8, 30), (112, 22, 60), (104, 106, 200),
                    (76, 110, 190), (120, 60, 100), (10, 98, 250)):
        s.place(x, y, 0.2, a)
        s.poly([(-14, 14), (0, -40), (14, 14)], "bone", width=4)
        s.end()


def board_background(s):
    s.rect(4, 4, 760, 760, "brown_dark", rx=28, width=8)
    for r in range(6):
        for c in range(6):
            col = "stone" if (r + c) % 2 == 0 else "stone_dark"
            s.rect(16 + c * 122.7, 16 + r * 122.7, 120, 120, col, rx=10, width=2.5, opacity=0.55)
    # No sheen: under the tiles it reads as a stray light over the top row.


# -- the line drawn along a chain --------------------------------------------------

LINE_W = 20.0


def line_piece(kind):
    """Chain-line pieces. The tile centre is the picture centre and a cell is 128 units:
    straight pieces reach from the centre to the right edge (half a step), so a piece
    placed on a tile and turned towards the next one meets that tile's piece halfway."""
    def d(s):
        band = "gold"
        half = LINE_W / 2
        if kind in ("line", "end", "first"):
            s.rect(64, 64 - half, 64, LINE_W, band)
            s.rect(64, 64 - half + 3, 64, 4, "white", stroke=False, opacity=0.5)
            if kind == "end":
                s.circle(64, 64, half, band)
            elif kind == "first":
                s.circle(64, 64, 24, band)
                s.circle(64, 64, 10, "yellow", stroke=False)
        elif kind in ("start", "first_start"):
            r = 20 if kind == "start" else 28
            s.circle(64, 64, r, band)
            s.circle(64, 64, r * 0.45, "yellow", stroke=False)
        else:
            # A joint turning by `kind` degrees: one arm along -x, the other turned.
            ang = {"bend45": 45, "bend90": 90, "bend135": 135}[kind]
            ex, ey = rot(0, 64, 64, 64, 180 - ang)
            s.stroke_path(f"M0 64 L64 64 L{ex:.1f} {ey:.1f}", "ink", LINE_W + 8, decor=False)
            s.stroke_path(f"M0 64 L64 64 L{ex:.1f} {ey:.1f}", band, LINE_W)
            s.circle(64, 64, half, "yellow", stroke=False)
    return d


def board_cursor(s):
    for x, y, a in ((10, 10, 0), (118, 10, 90), (118, 118, 180), (10, 118, 270)):
        s.place(x, y, 1, a)
        s.path("M0 0 L36 0 L36 10 L10 10 L10 36 L0 36 Z", "yellow")
        s.end()


def skill_cursor(s):
    s.rect(6, 6, 116, 116, "none", rx=22, width=10)
    s.rect(6, 6, 116, 116, "none", rx=22, stroke="yellow", width=5)


def pointer(s):
    s.path("M20 12 L20 100 L42 80 L58 116 L74 108 L58 74 L88 74 Z", "white")


# -- enemies -----------------------------------------------------------------------

# The portrait card, 256 by 320, and its frame line 2 units inside.
CARD = "M0 18 C0 8 8 0 18 0 L238 0 C248 0 256 8 256 18 L256 320 L0 320 Z"
CARD_FRAME = "M2 20 C2 10 10 2 20 2 L236 2 C246 2 254 10 254 20 L254 318 L2 318 Z"


def make_enemies():
    out = []
    for value, name, spec in figures.KINDS:
        base = "Enemies/" + figures.sprite_name(name)
        s = Svg()
        figures.draw_kind(s, spec)
        save(base, s)
        b = Svg()
        figures.draw_kind(b, spec, blink=True)
        save(base + "_blink", b)
        o = Svg(silhouette=True)
        figures.draw_kind(o, spec, with_backdrop=False)
        save(base + "_outline", o)
        entry = {"value": value, "type": name, "group": spec["group"], "sprite": base,
                 "blink": base + "_blink", "outline": base + "_outline"}
        if value != 4:
            p = Svg(256, 320)
            inner, outer = figures.GROUP_BACKDROP[spec["group"]]
            fill = p.radial("pbg_" + spec["group"], inner, outer, 0.9, 1.0)
            # Rounded at the top only: wide figures (the demon, the sheep's wool) run out at
            # the bottom edge, where a rounded corner would leave them poking past the card.
            p.raw_fill('path d="%s"' % CARD, fill)
            p.path(CARD_FRAME, "none", width=4)
            p.begin("translate(0 64) scale(2)", 2.0)
            figures.draw_kind(p, spec, with_backdrop=False)
            p.end()
            p.path(CARD_FRAME, "none", stroke="gold", width=6)
            entry["portrait"] = save("EnemiesBig/" + figures.portrait_name(name), p)
        out.append(entry)
    return out


# -- icons -------------------------------------------------------------------------

def badge(s, colour_name, shape):
    if shape == "circle":
        s.circle(64, 64, 58, colour_name, width=5)
        s.circle(64, 64, 50, "none", stroke="white", width=2, opacity=0.35)
    else:
        s.rect(6, 6, 116, 116, colour_name, rx=20, width=5)
        s.rect(13, 13, 102, 102, "none", rx=15, stroke="white", width=2, opacity=0.35)
    s.highlight(40, 30, 26, 12, 0.22)


def icon(name, colour_name, glyphs, shape="circle"):
    s = Svg()
    badge(s, colour_name, shape)
    for part, x, y, k, deg, kw in glyphs:
        kw = dict(kw)
        flip = kw.pop("flip", False)
        draw(s, part, x, y, k, deg, flip=flip, **kw)
    return save(name, s)


def make_icons():
    out = {}
    out["classes"] = [icon("Icons/Classes/" + n, c, gl, "square") for n, c, gl in icons.CLASSES]
    out["statusEffects"] = [icon("Icons/StatusEffects/" + n, c, gl) for n, c, gl in icons.STATUS]
    out["weapons"] = [icon("Icons/Weapons/" + n, c, gl, "square") for n, c, gl in icons.WEAPONS]
    out["armor"] = [icon("Icons/Armor/" + n, c, gl, "square") for n, c, gl in icons.ARMOR]
    out["offhand"] = [icon("Icons/Offhand/" + n, c, gl, "square") for n, c, gl in icons.OFFHAND]
    out["unlockables"] = [icon("Icons/Unlockables/" + n, c, gl) for n, c, gl in icons.UNLOCKABLES]
    out["locked"] = icon("Icons/locked", "cloth_grey", [icons.g("lock", 64, 66, 0.8)])
    out["warning"] = icon("Icons/warning", "orange", [icons.g("bolt", 64, 64, 0.7)])
    out["goldCoin"] = icon("Icons/gold_coin", "gold", [icons.g("coin", 64, 64, 0.9)])
    out["consumableExplosives"] = icon("Icons/consumable_explosives", "red_dark",
                                       [icons.g("dynamite", 64, 66, 0.8)])
    out["consumableEmergencyPotion"] = icon("Icons/consumable_emergency_potion", "red",
                                            [icons.g("flask", 64, 66, 0.78, liquid="red", mark="star")])
    out["skills"] = {n: icon("Skills/" + n, c, gl, "square") for n, (c, gl) in sorted(icons.SKILLS.items())}
    out["powerUps"] = {n: icon("PowerUps/" + n, c, gl) for n, (c, gl) in sorted(icons.POWERUPS.items())}
    out["events"] = {n: icon("Events/" + n, c, gl, "square") for n, (c, gl) in sorted(icons.EVENTS.items())}
    out["quests"] = [icon("Icons/Quests/quest_%d" % i, c, gl, "square") for i, (c, gl) in enumerate(icons.QUESTS)]
    out["achievements"] = {n: medal("Icons/Achievements/" + n.lower(), gl)
                           for n, gl in sorted(icons.ACHIEVEMENTS.items())}
    return out


def medal(name, glyphs):
    """An achievement: a gold medal with a ribbon, the glyph on a dark field."""
    s = Svg()
    s.poly([(34, 4), (58, 4), (70, 40), (46, 40)], "red")
    s.poly([(94, 4), (70, 4), (58, 40), (82, 40)], "blue")
    s.poly(star_points(64, 72, 54, 46, 16), "gold")
    s.circle(64, 72, 38, "purple_dark")
    s.highlight(50, 58, 16, 8, 0.2)
    s.begin("translate(0 8)")
    for part, x, y, k, deg, kw in glyphs:
        draw(s, part, x, y, k, deg, **kw)
    s.end()
    return save(name, s)


# -- effects -----------------------------------------------------------------------

def glow(s, colour_name, r=60, opacity=0.8, gid=None):
    fill = s.radial(gid or ("glow_" + colour_name), colour_name, colour_name, opacity, 0.0)
    s.raw_fill(f'circle cx="64" cy="64" r="{r}"', fill)


def burst(s, outer, inner, n=10, r1=58, r2=30):
    s.poly(star_points(64, 64, r1, r2, n, -80), outer)
    s.poly(star_points(64, 64, r1 * 0.6, r2 * 0.6, n, -62), inner, stroke=False)


def fx(name, drawer):
    s = Svg()
    drawer(s)
    return save("Effects/" + name, s)


def sparkles(s, pts, colour_name="yellow", k=0.22):
    for x, y in pts:
        s.poly(star_points(x, y, 40 * k, 12 * k, 4), colour_name, width=2)


def lightning_bolt(s):
    glow(s, "cyan", 62, 0.6)
    pts = [(64, 2), (50, 40), (70, 52), (46, 92), (62, 98), (50, 126)]
    d = "M" + " L".join(f"{x} {y}" for x, y in pts)
    s.stroke_path(d, "ink", 16, decor=False)
    s.stroke_path(d, "cyan", 10)
    s.stroke_path(d, "white", 4)


def make_effects():
    def rock(s):
        draw(s, "stone", 64, 70, 0.8)
        s.stroke_path("M40 10 L46 30 M64 4 L64 26 M88 10 L82 30", "white", 4, 0.7)

    def gold_rain(s):
        for x, y, k in ((30, 30, 0.32), (70, 20, 0.3), (100, 50, 0.34), (46, 76, 0.34), (86, 96, 0.3),
                        (22, 106, 0.28)):
            draw(s, "coin", x, y, k)
        sparkles(s, [(60, 52), (104, 16), (18, 64)])

    def whirlwind(s):
        glow(s, "cyan", 60, 0.4)
        draw(s, "swirl", 64, 64, 1.2, colour_name="white")

    def blizzard(s):
        glow(s, "ice", 60, 0.5)
        for x, y, k in ((34, 34, 0.34), (90, 30, 0.26), (64, 72, 0.4), (26, 96, 0.24), (100, 96, 0.3)):
            draw(s, "snowflake", x, y, k)

    def ice_cone(s):
        s.poly([(6, 64), (122, 20), (122, 108)], "ice", opacity=0.85)
        s.poly([(20, 64), (110, 36), (110, 56)], "white", stroke=False, opacity=0.6)
        draw(s, "snowflake", 96, 64, 0.3)

    def stun(s):
        s.ellipse(64, 64, 46, 16, "none", stroke="yellow", width=4)
        for x, y in ((22, 62), (64, 48), (104, 66), (64, 80)):
            draw(s, "star", x, y, 0.22)

    def bleeding(s):
        for x, y, k in ((44, 40, 0.36), (80, 60, 0.3), (58, 92, 0.28)):
            draw(s, "drop", x, y, k)

    def poison(s):
        for x, y, r in ((40, 80, 14), (70, 60, 18), (92, 92, 10), (56, 34, 10), (88, 28, 7)):
            s.circle(x, y, r, "poison", width=3, opacity=0.85)
            s.highlight(x - r * 0.35, y - r * 0.35, r * 0.3, r * 0.2, 0.7)

    def armor_buff(s):
        glow(s, "steel", 60, 0.6)
        draw(s, "shield", 64, 64, 0.7)
        draw(s, "plus", 100, 28, 0.26, face="green")

    def shrink(s):
        for a in (45, 135, 225, 315):
            x, y = rot(64, 20, 64, 64, a)
            draw(s, "arrow", x, y, 0.36, a + 180)

    def heal(s):
        glow(s, "green", 60, 0.6)
        draw(s, "plus", 64, 64, 0.8, face="green")
        sparkles(s, [(24, 28), (104, 36), (96, 104)], "white")

    def boss_bg(s):
        fill = s.radial("boss_aura", "red", "red_dark", 0.0, 0.9)
        s.raw_fill('circle cx="64" cy="64" r="62"', fill)
        s.circle(64, 64, 60, "none", stroke="gold", width=5)
        for a in range(0, 360, 45):
            x, y = rot(64, 6, 64, 64, a)
            s.place(x, y, 0.14, a)
            s.poly([(-20, 20), (0, -30), (20, 20)], "gold", width=4)
            s.end()

    def laugh(s):
        burst(s, "purple", "yellow", 12, 56, 36)
        s.path("M36 60 C40 92 88 92 92 60 Z", "ink")
        s.path("M44 64 L84 64 L82 70 L46 70 Z", "white", stroke=False)
        s.circle(48, 46, 6, "ink", stroke=False)
        s.circle(80, 46, 6, "ink", stroke=False)

    def xp(s):
        glow(s, "blue", 44, 0.9)
        s.circle(64, 64, 16, "cyan")
        sparkles(s, [(40, 40), (90, 44), (82, 90)], "white")

    def slash(colour_name):
        def d(s):
            for off in (-16, 0, 16):
                path = f"M{20 + off} {108 + off * 0.2} C{50 + off} {70} {80 + off} {40} {110 + off} {18 + off * 0.2}"
                s.stroke_path(path, "ink", 10, decor=False)
                s.stroke_path(path, colour_name, 5)
        return d

    def undead(s):
        glow(s, "poison", 60, 0.5)
        draw(s, "skull", 64, 60, 0.6)
        s.stroke_path("M20 120 C30 100 20 90 34 80 M108 120 C98 100 108 90 94 80", "poison", 5)

    def potion_bubbles(s):
        for x, y, r in ((44, 90, 10), (64, 70, 14), (86, 50, 9), (60, 34, 7), (86, 94, 6)):
            s.circle(x, y, r, "red", width=3, opacity=0.8)
            s.highlight(x - r * 0.35, y - r * 0.35, r * 0.3, r * 0.2, 0.7)

    def cooldown(s):
        glow(s, "blue", 60, 0.6)
        draw(s, "hourglass", 64, 64, 0.6)
        draw(s, "swirl", 64, 64, 1.1, colour_name="cyan")

    def acid_arrow(s):
        draw(s, "arrow", 64, 64, 1.0, 90, head="poison")
        for x, y in ((26, 56), (16, 72)):
            s.circle(x, y, 5, "poison", width=2)

    def acid_splash(s):
        s.poly(star_points(64, 64, 56, 30, 9), "poison", opacity=0.85)
        s.circle(64, 64, 20, "green", stroke=False)

    def acid_spit(s):
        for x, y, r in ((30, 64, 16), (60, 60, 12), (86, 66, 9), (106, 62, 6)):
            s.circle(x, y, r, "poison", width=3)

    def dust(s):
        for x, y, r in ((30, 96, 22), (64, 90, 28), (98, 96, 22), (46, 70, 16), (84, 70, 16)):
            s.circle(x, y, r, "bone", width=3, opacity=0.8)

    def fuse(s):
        sparkles(s, [(64, 64), (40, 44), (88, 40), (84, 86), (44, 88)], "yellow", 0.3)
        s.circle(64, 64, 8, "white", stroke=False)

    def transform_smoke(s):
        for x, y, r in ((40, 80, 26), (80, 80, 26), (60, 50, 28), (90, 44, 16), (30, 48, 16)):
            s.circle(x, y, r, "magic", width=3, opacity=0.75)
        sparkles(s, [(64, 64), (24, 24), (106, 100)], "white")

    def bats(s):
        for x, y, k in ((36, 40, 0.5), (90, 52, 0.44), (56, 92, 0.4)):
            draw(s, "bat", x, y, k)

    def fireball(s):
        glow(s, "fire", 60, 0.6)
        s.place(64, 64, 0.8, 90)
        PARTS["flame"](s)
        s.end()

    def arrow_volley(s):
        for x, y in ((32, 44), (64, 30), (96, 44), (48, 86), (80, 86)):
            draw(s, "arrow", x, y, 0.4, 180)

    def thorns_removed(s):
        for x, y, a in ((30, 30, -40), (94, 36, 30), (40, 98, 200), (100, 96, 150)):
            s.place(x, y, 0.28, a)
            s.poly([(-14, 14), (0, -40), (14, 14)], "bone", width=4)
            s.end()
        s.stroke_path("M40 64 C52 56 76 72 88 64", "green_dark", 6)

    table = [
        ("stun_stars", stun),
        ("magic_missile", lambda s: (glow(s, "magic", 60, 0.8), s.circle(64, 64, 18, "magic"),
                                     s.circle(64, 64, 8, "white", stroke=False))),
        ("magic_explosion", lambda s: burst(s, "magic", "white", 12)),
        ("whirlwind", whirlwind),
        ("lightning", lightning_bolt),
        ("bleeding", bleeding),
        ("hit_spark", lambda s: burst(s, "yellow", "white", 8, 50, 18)),
        ("spike_trap", lambda s: draw(s, "spikes", 64, 70, 1.1)),
        ("frozen", None),
        ("thaw_shards", lambda s: [s.poly([(x, y), (x + 10, y - 18), (x + 18, y + 4)], "ice", width=3)
                                   for x, y in ((20, 40), (70, 24), (90, 80), (30, 96), (56, 64))]),
        ("blizzard", blizzard),
        ("falling_rock", rock),
        ("achievement_burst", lambda s: burst(s, "gold", "yellow", 16, 60, 40)),
        ("unlock_glow", lambda s: (glow(s, "yellow", 62, 0.9), sparkles(s, [(30, 30), (98, 34), (64, 100)],
                                                                          "white", 0.3))),
        ("axe", lambda s: draw(s, "axe", 64, 64, 0.9, 30)),
        ("boost_burst", lambda s: burst(s, "yellow", "white", 10, 56, 28)),
        ("smash", lambda s: (burst(s, "orange", "yellow", 9, 60, 30), draw(s, "hammer", 64, 56, 0.5, -30))),
        ("armor_buff", armor_buff),
        ("achievement_stars", lambda s: sparkles(s, [(24, 30), (64, 20), (104, 34), (36, 90), (92, 94),
                                                     (64, 64)], "gold", 0.36)),
        ("shrink", shrink),
        ("thorns", None),
        ("thorns_removed", thorns_removed),
        ("skill_flash", lambda s: (glow(s, "white", 60, 0.9), burst(s, "cyan", "white", 6, 40, 14))),
        ("laugh", laugh),
        ("arrow_volley", arrow_volley),
        ("arrow", lambda s: draw(s, "arrow", 64, 64, 1.1, 90)),
        ("ice_cone", ice_cone),
        None,
        ("poison_bubbles", poison),
        ("xp_orb", xp),
        ("claw_slash", slash("white")),
        ("sword_slash", slash("steel")),
        ("lightning_strike", lambda s: (lightning_bolt(s), burst(s, "cyan", "white", 8, 26, 12))),
        ("banish_light", lambda s: (glow(s, "yellow", 62, 0.9), draw(s, "ghost", 64, 64, 0.5))),
        ("cooldown_swirl", cooldown),
        ("undead_rise", undead),
        ("potion_bubbles", potion_bubbles),
        ("item_sparkle", lambda s: sparkles(s, [(40, 40), (88, 34), (64, 72), (30, 96), (100, 96)],
                                            "yellow", 0.3)),
        ("acid_arrow", acid_arrow),
        ("acid_splash", acid_splash),
        ("throwing_star", lambda s: draw(s, "star", 64, 64, 0.9, face="steel")),
        ("dust_impact", dust),
        ("acid_spit", acid_spit),
        ("explosion", lambda s: (burst(s, "fire", "yellow", 12, 62, 36), s.circle(64, 64, 14, "white",
                                                                                  stroke=False))),
        ("gold_rain", gold_rain),
        ("heal", heal),
        ("fuse_sparks", fuse),
    ]
    indexed = []
    for entry in table:
        if entry is None:
            indexed.append(None)
            continue
        name, d = entry
        if name == "frozen":
            indexed.append("Tiles/frozen_overlay")
        elif name == "thorns":
            indexed.append("Tiles/thorns_overlay")
        else:
            indexed.append(fx(name, d))
    named = {
        "BossBackgroundPrefab": fx("boss_background", boss_bg),
        "ShamanTransformEffect": fx("transform_smoke", transform_smoke),
        "BatEffect": fx("bats", bats),
        "Fireball": fx("fireball", fireball),
        "Dynamite": fx("dynamite", lambda s: draw(s, "dynamite", 64, 64, 1.0)),
        "Bomb": fx("bomb", lambda s: draw(s, "bomb", 64, 64, 1.0)),
        "SlingStone": fx("sling_stone", lambda s: draw(s, "stone", 64, 64, 0.4)),
        "LaughText": "Effects/laugh",
        "FuseEffect": "Effects/fuse_sparks",
    }
    assert len(indexed) == 47
    return indexed, named


def main():
    tilesets, templates = make_tiles()
    f = Svg()
    frozen_overlay(f)
    save("Tiles/frozen_overlay", f)
    t = Svg()
    thorns_overlay(t)
    save("Tiles/thorns_overlay", t)
    b = Svg(768, 768)
    board_background(b)
    save("Board/background", b)
    line = {}
    for key, kind in (("LinePrefab", "line"), ("LineStartPrefab", "start"), ("LineEndPrefab", "end"),
                      ("LineBend45", "bend45"), ("LineBend90", "bend90"), ("LineBend135", "bend135"),
                      ("LineFirstPrefab", "first"), ("LineFirstStartPrefab", "first_start")):
        s = Svg()
        line_piece(kind)(s)
        line[key] = save("Line/" + kind, s)
    cursors = {}
    for key, d in (("board", board_cursor), ("skill", skill_cursor), ("pointer", pointer)):
        s = Svg()
        d(s)
        cursors[key] = save("Cursors/" + key, s)
    enemies = make_enemies()
    icon_map = make_icons()
    effects, named_effects = make_effects()
    item_map = items.make(save)
    avatar_files = avatars.make(save)
    # The avatar list the picker reads: this game's project and its pictures in order.
    with open(os.path.join(ROOT, "ProfilePictures", "avatars.json"), "w", encoding="utf-8") as fh:
        json.dump({"project": 3, "avatars": [{"file": f} for f in avatar_files]}, fh, indent=1)
        fh.write("\n")

    manifest_path = os.path.join(ROOT, "manifest.json")
    manifest = {}
    if os.path.exists(manifest_path):
        with open(manifest_path, encoding="utf-8") as fh:
            manifest = json.load(fh)
    manifest["imageExtension"] = ".svg"
    manifest["tilesets"] = tilesets
    manifest["tiles"] = templates
    manifest["frozenOverlay"] = "Tiles/frozen_overlay"
    manifest["thornsOverlay"] = "Tiles/thorns_overlay"
    manifest["boardBackground"] = "Board/background"
    manifest["line"] = line
    manifest["lineGeometry"] = ("128-unit pictures, tile centre at the picture centre, one cell = 128 units; "
                                "LinePrefab, LineEndPrefab and LineFirstPrefab reach from the centre to the "
                                "right edge; bends join an arm to the left with one turned by 45, 90 or 135 "
                                "degrees; the start markers are centred")
    manifest["cursors"] = cursors
    manifest["enemies"] = enemies
    manifest["icons"] = icon_map
    manifest["effects"] = effects
    manifest["namedEffects"] = named_effects
    manifest["items"] = item_map["items"]
    manifest["doll"] = item_map["doll"]
    manifest["images"] = sorted(written)
    with open(manifest_path, "w", encoding="utf-8") as fh:
        json.dump(manifest, fh, indent=1, sort_keys=True)
        fh.write("\n")
    removed = prune()
    print(f"{len(written)} pictures written" + (f", {removed} stale ones removed" if removed else ""))


def prune():
    """Deletes the pictures of the folders written here that this run did not write, so a
    renamed or dropped picture leaves nothing behind."""
    keep = set(written)
    removed = 0
    for top in sorted({name.split("/")[0] for name in written}):
        for folder, _, files in os.walk(os.path.join(ROOT, top)):
            for f in files:
                name = os.path.relpath(os.path.join(folder, f), ROOT)[:-len(".svg")]
                if f.endswith(".svg") and name.replace(os.sep, "/") not in keep:
                    os.remove(os.path.join(folder, f))
                    removed += 1
    return removed


if __name__ == "__main__":
    random.seed(1)
    main()
