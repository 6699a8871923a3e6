"""The enemy kinds: one bust per kind, built from a body, a head, headgear and a prop.

Kinds are grouped so a player tells them apart at a glance: the group gives the
backdrop colour, the headgear and prop give the silhouette, the clothes the colour.
"""

from parts import draw
from svg import star_points

# Backdrop colours by group.
GROUP_BACKDROP = {
    "peasant": ("straw", "brown"),
    "soldier": ("steel", "blue_dark"),
    "rogue": ("cloth_grey", "black"),
    "mage": ("magic", "purple_dark"),
    "holy": ("white", "gold"),
    "warrior": ("orange", "red_dark"),
    "animal": ("green", "green_dark"),
    "elemental": ("yellow", "fire"),
    "undead": ("poison", "black"),
    "boss": ("red", "black"),
    "east": ("red", "red_dark"),
}

HX, HY, HR = 64, 58, 25  # head centre and radius in the 128 tile


def k(**spec):
    return spec


# EnemyType value -> (name, spec). The name is the kind's `EnemyType` name.
KINDS = [
    (0, "Peasant", k(group="peasant", body="cloth_brown", hat="straw_hat", prop="pitchfork", mouth="o")),
    (1, "Hunter", k(group="soldier", body="cloth_green", hat="feather_cap", hat_colour="green_dark",
                    prop="crossbow", beard="stubble")),
    (2, "Soldier", k(group="soldier", body="cloth_red", hat="kettle", prop="sword", offhand="shield")),
    (3, "Thief", k(group="rogue", body="cloth_grey", hat="hood", hat_colour="cloth_grey", mask="cloth_black",
                   prop="dagger")),
    (4, "Warrior", k(group="warrior", body="steel", hat="round_helm", prop="sword")),
    (5, "Mage", k(group="mage", body="cloth_blue", hat="wizard", hat_colour="blue", beard="long",
                  beard_colour="hair_grey", prop="staff")),
    (6, "Cleric", k(group="holy", body="cloth_white", trim="gold", hat="mitre", prop="mace")),
    (7, "Assassin", k(group="rogue", body="purple_dark", hat="hood", hat_colour="cloth_black",
                      mask="cloth_black", prop="dagger", offhand="dagger", eyes="red")),
    (8, "Berserker", k(group="warrior", body="skin", bare=True, hair="wild", hair_colour="hair_red",
                       beard="full", beard_colour="hair_red", prop="axe_double", scar=True)),
    (9, "Dwarf", k(group="warrior", body="cloth_brown", hat="round_helm", beard="dwarf",
                   beard_colour="hair_brown", prop="hammer", short=True)),
    (10, "Bandit", k(group="rogue", body="leather", hat="hat_brim", hat_colour="brown", mask="cloth_red",
                     prop="cleaver")),
    (11, "Knight", k(group="soldier", body="steel", hat="great_helm", prop="sword", offhand="shield_cross")),
    (12, "Bard", k(group="peasant", body="cloth_red", trim="yellow", hat="beret", hat_colour="cloth_green",
                   prop="lute", mouth="smile")),
    (13, "Shaman", k(group="mage", body="leather", skin="skin_tan", hat="feathers", paint=True,
                     prop="staff_skull")),
    (14, "Priest", k(group="holy", body="cloth_purple", trim="white", hat="skullcap", prop="book")),
    (15, "Paladin", k(group="holy", body="steel", trim="gold", hat="winged", prop="hammer",
                      offhand="shield_cross")),
    (16, "Ninja", k(group="rogue", body="cloth_black", hat="ninja", prop="shuriken")),
    (17, "Samurai", k(group="east", body="red_dark", trim="gold", hat="kabuto", prop="katana",
                      beard="moustache", beard_colour="hair_black")),
    (18, "Amazone", k(group="warrior", body="leather", hair="long", hair_colour="hair_black", hat="circlet",
                      female=True, skin="skin_tan", prop="spear", offhand="shield")),
    (19, "CityWatch", k(group="soldier", body="cloth_blue", hat="morion", prop="halberd",
                        beard="moustache", beard_colour="hair_brown")),
    (20, "Pirate", k(group="rogue", body="cloth_red", hat="tricorn", eyepatch=True, beard="full",
                     beard_colour="hair_black", prop="cutlass")),
    (21, "Summoner", k(group="mage", body="cloth_purple", hat="hood", hat_colour="purple", eyes="magic",
                       prop="staff_crystal")),
    (22, "FireElemental", k(group="elemental", special="fire")),
    (23, "EarthElemental", k(group="elemental", special="earth")),
    (24, "Druid", k(group="mage", body="cloth_green", hat="antlers", beard="long", beard_colour="hair_grey",
                    prop="staff_leaf")),
    (25, "HobbitRanger", k(group="peasant", body="cloth_green", hair="curly", hair_colour="hair_brown",
                           hat="hood_back", prop="sling", short=True, mouth="smile")),
    (26, "Viking", k(group="warrior", body="cloth_blue", hat="horned", beard="braids",
                     beard_colour="hair_blond", prop="axe", offhand="round_shield")),
    (27, "Necromancer", k(group="undead", body="cloth_black", skin="skin_grey", hat="hood",
                          hat_colour="black", eyes="poison", prop="staff_skull")),
    (28, "Skeleton", k(group="undead", special="skeleton")),
    (29, "Bear", k(group="animal", special="bear")),
    (30, "Wolf", k(group="animal", special="wolf")),
    (31, "WarriorFemale", k(group="warrior", body="steel", hat="helm_ponytail", hair_colour="hair_blond",
                            female=True, prop="sword")),
    (32, "Veteran", k(group="soldier", body="steel_dark", hat="kettle", eyepatch=True, scar=True,
                      beard="full", beard_colour="hair_grey", prop="axe_double")),
    (33, "Monk", k(group="holy", body="orange", hat="bald", prop="fist", mouth="flat")),
    (34, "DarkKnight", k(group="boss", body="black", hat="dark_helm", prop="sword_dark",
                         offhand="shield_dark")),
    (35, "Witch", k(group="mage", body="cloth_purple", skin="skin_green", hat="witch", hair="long",
                    hair_colour="hair_black", female=True, prop="flask_poison", nose=True)),
    (36, "NavalCaptain", k(group="boss", body="blue_dark", trim="gold", hat="bicorne", beard="full",
                           beard_colour="hair_grey", prop="cutlass", epaulettes=True)),
    (37, "Sailor", k(group="peasant", body="stripes", hat="sailor_cap", prop="dagger", beard="stubble")),
    (38, "Dragonborn", k(group="warrior", body="red_dark", skin="red", hat="dragon_horns", hair="long",
                         hair_colour="hair_black", female=True, prop="sword", scales=True)),
    (39, "OldNoble", k(group="peasant", body="purple_dark", trim="gold", hat="wig", monocle=True,
                       prop="cane", beard="moustache", beard_colour="white")),
    (40, "Gladiator", k(group="warrior", body="skin_tan", bare=True, skin="skin_tan", hat="gladiator",
                        prop="trident", offhand="net")),
    (41, "Barbarian", k(group="warrior", body="skin_tan", bare=True, skin="skin_tan", hair="wild",
                        hair_colour="hair_black", beard="full", beard_colour="hair_black", fur=True,
                        prop="club")),
    (42, "GnomeHunter", k(group="peasant", body="cloth_green", hat="gnome", beard="long",
                          beard_colour="white", prop="crossbow", short=True)),
    (43, "HalfOrc", k(group="warrior", body="leather", skin="skin_green", hat="mohawk", tusks=True,
                      prop="sword")),
    (44, "Butcher", k(group="peasant", body="apron", hat="bald", beard="stubble", prop="cleaver")),
    (45, "Woodcutter", k(group="peasant", body="cloth_red", hat="beanie", hat_colour="cloth_green",
                         beard="full", beard_colour="hair_brown", prop="axe")),
    (46, "Executioner", k(group="boss", body="skin", bare=True, hat="executioner", prop="axe_great")),
    (47, "Monkey", k(group="animal", special="monkey")),
    (48, "Bailiff", k(group="soldier", body="cloth_brown", trim="gold", hat="hat_brim", hat_colour="black",
                      prop="scroll", beard="moustache", beard_colour="hair_black")),
    (49, "Blacksmith", k(group="peasant", body="apron_leather", hat="bald", beard="full",
                         beard_colour="hair_black", prop="hammer")),
    (50, "Fisherman", k(group="peasant", body="yellow", hat="sou_wester", beard="full",
                        beard_colour="hair_grey", prop="harpoon")),
    (51, "Miner", k(group="peasant", body="cloth_brown", hat="miner", dirt=True, prop="pick")),
    (52, "Mimic", k(group="boss", special="mimic")),
    (53, "AsianGeneral", k(group="east", body="red", trim="gold", hat="general", beard="moustache",
                           beard_colour="hair_black", prop="halberd", epaulettes=True)),
    (54, "AsianSoldier", k(group="east", body="cloth_red", hat="kasa", prop="spear")),
    (55, "ChineseArcher", k(group="east", body="cloth_green", hat="kasa", prop="bow")),
    (56, "Mercenary", k(group="soldier", body="leather", hat="bandana", hat_colour="cloth_red", scar=True,
                        beard="stubble", prop="sword", offhand="round_shield")),
    (57, "DwarvenMage", k(group="mage", body="cloth_blue", hat="wizard", hat_colour="purple", beard="dwarf",
                          beard_colour="hair_red", prop="staff_crystal", short=True)),
    (58, "Shepherd", k(group="peasant", body="cloth_green", hat="straw_hat", prop="crook", beard="stubble")),
    (59, "Sheep", k(group="animal", special="sheep")),
    (60, "Tinkerer", k(group="peasant", body="cloth_brown", hat="goggles", hair="curly",
                       hair_colour="hair_red", prop="wrench")),
    (61, "Jester", k(group="peasant", body="harlequin", hat="jester", paint=True, mouth="grin",
                     prop="none")),
    (62, "PlagueDoctor", k(group="undead", body="cloth_black", hat="plague", prop="flask_poison")),
    (63, "MonsterHunter", k(group="soldier", body="leather", hat="wide_brim", scar=True, beard="stubble",
                            prop="crossbow")),
    (64, "DwarfBlade", k(group="warrior", body="iron", spiky=True, hat="round_helm", beard="dwarf",
                         beard_colour="hair_black", prop="sword", offhand="sword", short=True)),
    (65, "LizardGuard", k(group="animal", special="lizard")),
    (66, "SuicideGnome", k(group="peasant", body="cloth_red", hat="gnome", hat_colour="orange", beard="long",
                           beard_colour="white", prop="bomb", eyes="red", short=True, mouth="grin")),
    (67, "BigDemon", k(group="boss", special="demon")),
]


def snake_name(name):
    out = ""
    for i, ch in enumerate(name):
        if ch.isupper() and i > 0:
            out += "_"
        out += ch.lower()
    return out


PORTRAIT_NAMES = {
    "HobbitRanger": "full_halfling_ranger",
    "WarriorFemale": "full_warrior",
    "DarkKnight": "full_black_knight",
    "GnomeHunter": "full_gnome",
    "Fisherman": "full_whaler",
    "AsianGeneral": "full_chinese_general",
    "AsianSoldier": "full_chinese_warrior",
}


# The tile pictures are named by the kind's text key, which the tile view builds its path
# from; it is the snake-case type name except for the one kind whose class was renamed.
SPRITE_NAMES = {"HobbitRanger": "halfling_ranger"}


def sprite_name(name):
    return SPRITE_NAMES.get(name, snake_name(name))


def portrait_name(name):
    return PORTRAIT_NAMES.get(name, "full_" + snake_name(name))


# -- pieces of a humanoid ------------------------------------------------------

def backdrop(s, group, r=60):
    inner, outer = GROUP_BACKDROP[group]
    fill = s.radial("bd_" + group, inner, outer, 0.85, 0.35)
    s.raw_fill(f'circle cx="64" cy="64" r="{r}"', fill)


def body(s, spec, top):
    b = spec.get("body", "cloth_brown")
    wide = 50
    d = (f"M{64 - wide} 130 C{64 - wide} {top + 16} {64 - 30} {top} 64 {top} "
         f"C{64 + 30} {top} {64 + wide} {top + 16} {64 + wide} 130 Z")
    if b == "stripes":
        s.path(d, "white")
        for y in range(int(top) + 10, 128, 10):
            s.line(18, y, 110, y, "blue", 4, 0.9)
        s.path(d, "none")
    elif b == "harlequin":
        s.path(d, "red")
        s.path(f"M64 {top} C{64 + 30} {top} {64 + wide} {top + 16} {64 + wide} 130 L64 130 Z", "yellow")
        s.path(d, "none")
    elif b in ("apron", "apron_leather"):
        s.path(d, "cloth_white" if b == "apron" else "cloth_grey")
        apron = "white" if b == "apron" else "leather"
        s.path(f"M44 130 L46 {top + 10} L82 {top + 10} L84 130 Z", apron)
        if b == "apron":
            s.circle(56, top + 26, 4, "red", stroke=False, decor=True)
            s.circle(70, top + 32, 3, "red", stroke=False, decor=True)
    else:
        s.path(d, b)
    trim = spec.get("trim")
    if spec.get("bare"):
        s.stroke_path(f"M46 {top + 14} C52 {top + 20} 60 {top + 20} 62 {top + 14}", "ink", 2.5, 0.5)
        s.stroke_path(f"M66 {top + 14} C68 {top + 20} 76 {top + 20} 82 {top + 14}", "ink", 2.5, 0.5)
    elif trim:
        s.path(f"M50 {top + 2} L64 {top + 22} L78 {top + 2}", "none", stroke=trim, width=5, decor=True)
    else:
        s.path(f"M52 {top + 2} L64 {top + 16} L76 {top + 2}", "none", stroke="ink", width=2.5, decor=True)
    if spec.get("epaulettes"):
        for x in (26, 102):
            s.ellipse(x, top + 14, 14, 7, "gold")
    if spec.get("fur"):
        s.path(f"M16 {top + 22} C24 {top + 2} 40 {top} 50 {top + 8} L44 {top + 18} L38 {top + 12} "
               f"L32 {top + 22} L24 {top + 16} Z", "hair_brown")
        s.path(f"M112 {top + 22} C104 {top + 2} 88 {top} 78 {top + 8} L84 {top + 18} L90 {top + 12} "
               f"L96 {top + 22} L104 {top + 16} Z", "hair_brown")
    if spec.get("spiky"):
        for x, sgn in ((24, -1), (104, 1)):
            s.ellipse(x, top + 16, 18, 10, "iron")
            for dx in (-10, 0, 10):
                s.poly([(x + dx - 4, top + 10), (x + dx + sgn * 4, top - 6), (x + dx + 4, top + 10)],
                       "steel", width=2.5)


def hair_back(s, spec, hy):
    hc = spec.get("hair_colour", "hair_brown")
    if spec.get("hair") == "long":
        s.path(f"M{HX - 30} {hy - 4} C{HX - 34} {hy + 30} {HX - 30} {hy + 44} {HX - 22} {hy + 48} "
               f"L{HX + 22} {hy + 48} C{HX + 30} {hy + 44} {HX + 34} {hy + 30} {HX + 30} {hy - 4} "
               f"C{HX + 26} {hy - 34} {HX - 26} {hy - 34} {HX - 30} {hy - 4} Z", hc)


def head(s, spec, hy, blink):
    skin = spec.get("skin", "skin")
    s.circle(HX - HR + 1, hy + 2, 7, skin)
    s.circle(HX + HR - 1, hy + 2, 7, skin)
    s.circle(HX, hy, HR, skin)
    if spec.get("scales"):
        for x, y in ((-12, 10), (12, 12), (0, -12), (-16, -8), (16, -6)):
            s.circle(HX + x, hy + y, 3, "red_dark", stroke=False, decor=True)
    if spec.get("dirt"):
        s.circle(HX - 14, hy + 12, 4, "brown", stroke=False, opacity=0.5, decor=True)
        s.circle(HX + 12, hy + 16, 3, "brown", stroke=False, opacity=0.5, decor=True)
    if spec.get("paint"):
        s.line(HX - 18, hy + 6, HX - 8, hy + 6, "red", 3)
        s.line(HX + 8, hy + 6, HX + 18, hy + 6, "red", 3)
    if spec.get("tusks"):
        pass
    hc = spec.get("hair_colour", "hair_brown")
    hair = spec.get("hair")
    if hair in ("wild", "curly", "long"):
        if hair == "wild":
            pts = star_points(HX, hy - 12, 30, 20, 9, -100)
            pts = [p for p in pts if p[1] < hy - 2] + [(HX + 24, hy - 4), (HX - 24, hy - 4)]
            s.poly(pts, hc)
        elif hair == "curly":
            for x, y in ((-18, -12), (-6, -22), (8, -22), (20, -12), (-24, 0), (24, 0)):
                s.circle(HX + x, hy + y, 10, hc)
        else:
            s.path(f"M{HX - 26} {hy + 2} C{HX - 28} {hy - 30} {HX + 28} {hy - 30} {HX + 26} {hy + 2} "
                   f"C{HX + 10} {hy - 14} {HX - 10} {hy - 14} {HX - 26} {hy + 2} Z", hc)
    eyes(s, spec, hy, blink)
    face_details(s, spec, hy)


def eyes(s, spec, hy, blink):
    ey = hy + 1
    iris = spec.get("eyes")
    for x in (HX - 10, HX + 10):
        if spec.get("eyepatch") and x == HX + 10:
            continue
        if blink:
            s.stroke_path(f"M{x - 6} {ey} C{x - 3} {ey + 4} {x + 3} {ey + 4} {x + 6} {ey}", "ink", 3,
                          decor=False)
        elif iris:
            s.ellipse(x, ey, 5.5, 5, iris, width=2.5)
            s.circle(x, ey, 2, "white", stroke=False)
        else:
            s.ellipse(x, ey, 5, 6, "white", width=2.5)
            s.circle(x + 1, ey + 1, 2.6, "ink", stroke=False)
    # Brows: every kind here wants to hurt the Grusk.
    if not spec.get("no_brows"):
        s.line(HX - 16, ey - 10, HX - 5, ey - 7, "ink", 3.5, decor=False)
        s.line(HX + 16, ey - 10, HX + 5, ey - 7, "ink", 3.5, decor=False)
    if spec.get("eyepatch"):
        s.line(HX - 22, hy - 14, HX + 24, hy + 8, "ink", 3, decor=False)
        s.ellipse(HX + 10, ey, 7, 6, "black", width=2.5)
    if spec.get("monocle"):
        s.circle(HX - 10, ey, 8, "none", stroke="gold", width=2.5)
        s.stroke_path(f"M{HX - 18} {ey + 2} C{HX - 22} {ey + 14} {HX - 18} {ey + 22} {HX - 12} {ey + 30}",
                      "gold", 1.5)


def face_details(s, spec, hy):
    mouth = spec.get("mouth", "frown")
    my = hy + 14
    if spec.get("nose"):
        s.path(f"M{HX} {hy} L{HX + 10} {hy + 10} L{HX} {hy + 10} Z", spec.get("skin", "skin"), width=2.5)
    else:
        s.ellipse(HX, hy + 7, 3, 2.5, "skin_tan", stroke=False, opacity=0.7, decor=True)
    beard = spec.get("beard")
    bc = spec.get("beard_colour", "hair_brown")
    if beard in ("full", "long", "dwarf", "braids"):
        length = {"full": 16, "long": 30, "dwarf": 34, "braids": 22}[beard]
        s.path(f"M{HX - 24} {hy + 2} C{HX - 24} {hy + 14 + length} {HX + 24} {hy + 14 + length} "
               f"{HX + 24} {hy + 2} C{HX + 16} {hy + 12} {HX - 16} {hy + 12} {HX - 24} {hy + 2} Z", bc)
        if beard == "braids":
            s.rect(HX - 12, hy + 24, 7, 18, bc, rx=3)
            s.rect(HX + 5, hy + 24, 7, 18, bc, rx=3)
        s.stroke_path(f"M{HX - 6} {my} C{HX - 2} {my - 2} {HX + 2} {my - 2} {HX + 6} {my}", "ink", 3,
                      decor=False)
    else:
        if beard == "stubble":
            s.path(f"M{HX - 20} {hy + 8} C{HX - 14} {hy + 26} {HX + 14} {hy + 26} {HX + 20} {hy + 8}",
                   "hair_brown", stroke=False, opacity=0.3, decor=True)
        if mouth == "smile" or mouth == "grin":
            s.path(f"M{HX - 8} {my - 2} C{HX - 4} {my + 6} {HX + 4} {my + 6} {HX + 8} {my - 2} Z",
                   "red_dark" if mouth == "grin" else "ink", width=2)
        elif mouth == "o":
            s.ellipse(HX, my, 3, 4, "red_dark", width=2)
        elif mouth == "flat":
            s.line(HX - 6, my, HX + 6, my, "ink", 3, decor=False)
        else:
            s.stroke_path(f"M{HX - 7} {my + 2} C{HX - 3} {my - 3} {HX + 3} {my - 3} {HX + 7} {my + 2}",
                          "ink", 3, decor=False)
        if beard == "moustache":
            s.path(f"M{HX - 14} {my - 2} C{HX - 8} {my - 8} {HX - 2} {my - 6} {HX} {my - 4} "
                   f"C{HX + 2} {my - 6} {HX + 8} {my - 8} {HX + 14} {my - 2} C{HX + 6} {my - 2} "
                   f"{HX - 6} {my - 2} {HX - 14} {my - 2} Z", bc, width=2.5)
    if spec.get("tusks"):
        s.poly([(HX - 10, my + 2), (HX - 8, my - 8), (HX - 5, my + 2)], "bone", width=2)
        s.poly([(HX + 10, my + 2), (HX + 8, my - 8), (HX + 5, my + 2)], "bone", width=2)
    if spec.get("scar"):
        s.line(HX - 18, hy - 8, HX - 8, hy + 12, "red_dark", 2.5)
    mask = spec.get("mask")
    if mask:
        s.path(f"M{HX - 25} {hy + 5} C{HX - 20} {hy + 28} {HX + 20} {hy + 28} {HX + 25} {hy + 5} Z", mask)


def hat(s, spec, hy):
    h = spec.get("hat")
    c = spec.get("hat_colour")
    top = hy - HR
    if h == "straw_hat":
        s.ellipse(HX, top + 10, 40, 9, "straw")
        s.path(f"M{HX - 20} {top + 10} C{HX - 20} {top - 14} {HX + 20} {top - 14} {HX + 20} {top + 10} Z",
               "straw")
        s.line(HX - 19, top + 4, HX + 19, top + 4, "brown", 3)
    elif h == "feather_cap":
        s.path(f"M{HX - 26} {top + 14} C{HX - 26} {top - 8} {HX + 26} {top - 8} {HX + 28} {top + 14} Z",
               c or "green")
        draw(s, "feather", HX + 22, top - 4, 0.32, 10, face="red")
    elif h == "kettle":
        s.ellipse(HX, top + 12, 38, 8, "steel")
        s.path(f"M{HX - 24} {top + 12} C{HX - 24} {top - 14} {HX + 24} {top - 14} {HX + 24} {top + 12} Z",
               "steel")
        s.highlight(HX - 10, top - 2, 7, 4)
    elif h in ("hood", "hood_back"):
        hc = c or "cloth_green"
        if h == "hood_back":
            s.path(f"M{HX - 30} {hy + 26} C{HX - 40} {hy + 10} {HX - 34} {top + 30} {HX - 26} {top + 22}",
                   "none", stroke=hc, width=8, decor=True)
            return
        s.path(f"M{HX - 32} {hy + 28} C{HX - 36} {top - 10} {HX + 36} {top - 10} {HX + 32} {hy + 28} "
               f"L{HX + 22} {hy + 22} C{HX + 24} {top - 8} {HX - 24} {top - 8} {HX - 22} {hy + 22} Z", hc)
    elif h == "wizard":
        hc = c or "blue"
        s.ellipse(HX, top + 10, 36, 8, hc)
        s.path(f"M{HX - 24} {top + 10} L{HX + 12} {top - 30} L{HX + 24} {top + 10} Z", hc)
        s.poly(star_points(HX - 2, top - 6, 7, 3, 5), "yellow", width=2)
    elif h == "mitre":
        s.path(f"M{HX - 20} {top + 10} L{HX - 20} {top - 14} L{HX} {top - 32} L{HX + 20} {top - 14} "
               f"L{HX + 20} {top + 10} Z", "white")
        s.rect(HX - 3, top - 24, 6, 32, "gold", stroke=False, decor=True)
        s.rect(HX - 12, top - 12, 24, 6, "gold", stroke=False, decor=True)
    elif h == "round_helm":
        s.path(f"M{HX - 28} {top + 16} C{HX - 28} {top - 14} {HX + 28} {top - 14} {HX + 28} {top + 16} Z",
               "steel")
        s.rect(HX - 30, top + 10, 60, 8, "steel_dark", rx=3)
        s.rect(HX - 3, top + 14, 6, 14, "steel_dark", rx=2)
        s.highlight(HX - 12, top, 8, 4)
    elif h == "great_helm":
        s.rect(HX - 27, top - 6, 54, 50, "steel", rx=12)
        s.rect(HX - 22, hy - 3, 44, 7, "ink", stroke=False)
        s.rect(HX - 2, hy + 6, 4, 16, "steel_dark", stroke=False, decor=True)
        s.highlight(HX - 12, top + 4, 8, 5)
    elif h == "dark_helm":
        for dx in (-22, -8, 8, 22):
            s.poly([(HX + dx - 6, top + 4), (HX + dx * 1.3, top - 22), (HX + dx + 6, top + 4)], "black",
                   width=3)
        s.rect(HX - 27, top - 6, 54, 50, "black", rx=12)
        s.rect(HX - 22, hy - 3, 44, 7, "red", stroke=False)
        s.highlight(HX - 12, top + 4, 8, 5, 0.2)
    elif h == "winged":
        draw(s, "wing", HX - 30, top + 2, 0.32, 0, flip=True, face="white")
        draw(s, "wing", HX + 30, top + 2, 0.32, 0, face="white")
        s.path(f"M{HX - 26} {top + 16} C{HX - 26} {top - 12} {HX + 26} {top - 12} {HX + 26} {top + 16} Z",
               "gold")
    elif h == "beret":
        s.ellipse(HX - 4, top + 4, 30, 12, c or "cloth_green")
        draw(s, "feather", HX + 18, top - 8, 0.3, 20, face="yellow")
    elif h == "feathers":
        for i, dx in enumerate((-24, -12, 0, 12, 24)):
            col = ("red", "yellow", "white", "yellow", "red")[i]
            s.place(HX + dx, top - 6, 0.3, dx * 1.2)
            s.path("M0 -46 C14 -30 14 20 0 40 C-14 20 -14 -30 0 -46 Z", col)
            s.end()
        s.rect(HX - 26, top + 4, 52, 9, "leather", rx=3)
    elif h == "skullcap":
        s.path(f"M{HX - 20} {top + 8} C{HX - 20} {top - 6} {HX + 20} {top - 6} {HX + 20} {top + 8} Z",
               "purple")
    elif h == "ninja":
        s.path(f"M{HX - 27} {hy + 8} C{HX - 30} {top - 8} {HX + 30} {top - 8} {HX + 27} {hy + 8} "
               f"C{HX + 30} {hy + 30} {HX - 30} {hy + 30} {HX - 27} {hy + 8} Z", "cloth_black")
        s.rect(HX - 20, hy - 6, 40, 14, spec.get("skin", "skin"), rx=6, stroke=False)
        s.ellipse(HX - 9, hy + 1, 4, 4, "white", stroke=False)
        s.ellipse(HX + 9, hy + 1, 4, 4, "white", stroke=False)
        s.circle(HX - 8, hy + 1, 2, "ink", stroke=False)
        s.circle(HX + 10, hy + 1, 2, "ink", stroke=False)
        s.line(HX - 16, hy - 8, HX - 4, hy - 5, "ink", 3)
        s.line(HX + 16, hy - 8, HX + 4, hy - 5, "ink", 3)
        s.stroke_path(f"M{HX + 26} {top + 14} C{HX + 36} {top + 10} {HX + 42} {top + 18} {HX + 46} {top + 10}",
                      "cloth_black", 5, decor=False)
    elif h == "kabuto":
        s.path(f"M{HX - 34} {top + 20} C{HX - 30} {top - 14} {HX + 30} {top - 14} {HX + 34} {top + 20} "
               f"L{HX + 24} {top + 14} L{HX - 24} {top + 14} Z", "red_dark")
        s.path(f"M{HX} {top - 6} C{HX - 20} {top - 20} {HX - 30} {top - 24} {HX - 28} {top - 28} "
               f"C{HX - 16} {top - 20} {HX - 4} {top - 18} {HX} {top - 14} C{HX + 4} {top - 18} "
               f"{HX + 16} {top - 20} {HX + 28} {top - 28} C{HX + 30} {top - 24} {HX + 20} {top - 20} "
               f"{HX} {top - 6} Z", "gold")
    elif h == "circlet":
        s.rect(HX - 25, top + 10, 50, 6, "gold", rx=3)
        s.poly([(HX - 5, top + 10), (HX, top + 2), (HX + 5, top + 10)], "cyan", width=2)
    elif h == "morion":
        s.path(f"M{HX - 40} {top + 14} C{HX - 28} {top + 2} {HX - 20} {top + 8} {HX - 18} {top + 6} "
               f"C{HX - 18} {top - 16} {HX + 18} {top - 16} {HX + 18} {top + 6} C{HX + 20} {top + 8} "
               f"{HX + 28} {top + 2} {HX + 40} {top + 14} C{HX + 20} {top + 20} {HX - 20} {top + 20} "
               f"{HX - 40} {top + 14} Z", "steel")
        s.path(f"M{HX - 16} {top - 8} C{HX - 6} {top - 22} {HX + 6} {top - 22} {HX + 16} {top - 8}", "none",
               stroke="steel_dark", width=5)
    elif h == "tricorn":
        s.path(f"M{HX - 40} {top + 8} C{HX - 20} {top - 22} {HX + 20} {top - 22} {HX + 40} {top + 8} "
               f"C{HX + 20} {top + 16} {HX - 20} {top + 16} {HX - 40} {top + 8} Z", "black")
        draw(s, "skull", HX, top - 2, 0.16)
    elif h == "antlers":
        for sg in (-1, 1):
            s.stroke_path(f"M{HX + sg * 12} {top + 6} C{HX + sg * 20} {top - 10} {HX + sg * 26} {top - 18} "
                          f"{HX + sg * 36} {top - 24} M{HX + sg * 22} {top - 12} L{HX + sg * 18} {top - 26} "
                          f"M{HX + sg * 30} {top - 20} L{HX + sg * 40} {top - 12}", "ink", 9, decor=False)
            s.stroke_path(f"M{HX + sg * 12} {top + 6} C{HX + sg * 20} {top - 10} {HX + sg * 26} {top - 18} "
                          f"{HX + sg * 36} {top - 24} M{HX + sg * 22} {top - 12} L{HX + sg * 18} {top - 26} "
                          f"M{HX + sg * 30} {top - 20} L{HX + sg * 40} {top - 12}", "bone", 4)
        for dx in (-18, -6, 6, 18):
            s.place(HX + dx, top + 8, 0.16, dx * 3)
            s.path("M0 -40 C20 -20 20 20 0 40 C-20 20 -20 -20 0 -40 Z", "green")
            s.end()
    elif h == "horned":
        for sg in (-1, 1):
            s.path(f"M{HX + sg * 20} {top + 4} C{HX + sg * 34} {top} {HX + sg * 40} {top - 12} "
                   f"{HX + sg * 36} {top - 26} C{HX + sg * 32} {top - 14} {HX + sg * 26} {top - 8} "
                   f"{HX + sg * 16} {top - 8} Z", "bone")
        s.path(f"M{HX - 26} {top + 16} C{HX - 26} {top - 14} {HX + 26} {top - 14} {HX + 26} {top + 16} Z",
               "steel")
        s.rect(HX - 3, top + 12, 6, 16, "steel_dark", rx=2)
    elif h == "helm_ponytail":
        hc = spec.get("hair_colour", "hair_blond")
        s.path(f"M{HX + 20} {top + 6} C{HX + 44} {top + 4} {HX + 46} {hy + 20} {HX + 36} {hy + 34} "
               f"C{HX + 34} {hy + 14} {HX + 28} {top + 20} {HX + 18} {top + 14} Z", hc)
        s.path(f"M{HX - 27} {top + 18} C{HX - 27} {top - 12} {HX + 27} {top - 12} {HX + 27} {top + 18} Z",
               "steel")
        s.rect(HX - 3, top + 14, 6, 14, "steel_dark", rx=2)
    elif h == "bald":
        s.highlight(HX - 8, top + 6, 8, 4, 0.5)
    elif h == "witch":
        s.ellipse(HX, top + 12, 44, 9, "black")
        s.path(f"M{HX - 20} {top + 12} L{HX - 6} {top - 20} C{HX} {top - 34} {HX + 16} {top - 42} "
               f"{HX + 30} {top - 36} C{HX + 16} {top - 32} {HX + 12} {top - 20} {HX + 20} {top + 12} Z",
               "black")
        s.rect(HX - 17, top + 2, 36, 6, "purple", stroke=False, decor=True)
    elif h == "bicorne":
        s.path(f"M{HX - 44} {top + 10} C{HX - 24} {top - 24} {HX + 24} {top - 24} {HX + 44} {top + 10} "
               f"C{HX + 20} {top + 4} {HX - 20} {top + 4} {HX - 44} {top + 10} Z", "blue_dark")
        s.stroke_path(f"M{HX - 36} {top + 6} C{HX - 20} {top - 14} {HX + 20} {top - 14} {HX + 36} {top + 6}",
                      "gold", 3)
        s.circle(HX, top - 6, 5, "gold", width=2)
    elif h == "sailor_cap":
        s.path(f"M{HX - 22} {top + 8} C{HX - 22} {top - 8} {HX + 22} {top - 8} {HX + 22} {top + 8} Z",
               "white")
        s.rect(HX - 24, top + 6, 48, 6, "blue", rx=2)
    elif h == "dragon_horns":
        for sg in (-1, 1):
            s.path(f"M{HX + sg * 14} {top + 6} C{HX + sg * 20} {top - 16} {HX + sg * 30} {top - 24} "
                   f"{HX + sg * 40} {top - 22} C{HX + sg * 30} {top - 14} {HX + sg * 26} {top} "
                   f"{HX + sg * 24} {top + 10} Z", "bone")
    elif h == "wig":
        for x, y in ((-24, -2), (24, -2), (-26, 12), (26, 12), (-16, -16), (0, -20), (16, -16)):
            s.circle(HX + x, hy + y, 10, "white")
        s.path(f"M{HX - 20} {top + 4} L{HX - 16} {top - 36} L{HX + 16} {top - 36} L{HX + 20} {top + 4} Z",
               "black")
        s.ellipse(HX, top + 4, 30, 6, "black")
        s.rect(HX - 17, top - 6, 34, 6, "purple", stroke=False, decor=True)
    elif h == "gladiator":
        s.path(f"M{HX - 28} {hy + 14} C{HX - 32} {top - 12} {HX + 32} {top - 12} {HX + 28} {hy + 14} "
               f"L{HX + 18} {hy + 14} L{HX + 18} {hy - 8} L{HX - 18} {hy - 8} L{HX - 18} {hy + 14} Z", "gold")
        s.path(f"M{HX - 18} {top - 4} C{HX - 12} {top - 30} {HX + 12} {top - 30} {HX + 24} {top - 12} "
               f"C{HX + 10} {top - 16} {HX} {top - 10} {HX - 18} {top - 4} Z", "red")
    elif h == "gnome":
        s.path(f"M{HX - 28} {top + 12} C{HX - 16} {top - 20} {HX + 4} {top - 40} {HX + 30} {top - 38} "
               f"C{HX + 16} {top - 20} {HX + 26} {top - 4} {HX + 28} {top + 12} Z", c or "red")
        s.circle(HX + 30, top - 38, 5, "white")
    elif h == "mohawk":
        s.path(f"M{HX - 6} {top + 4} L{HX - 10} {top - 14} L{HX - 4} {top - 8} L{HX} {top - 20} "
               f"L{HX + 4} {top - 8} L{HX + 10} {top - 14} L{HX + 6} {top + 4} Z", "hair_black")
    elif h == "beanie":
        s.path(f"M{HX - 25} {top + 12} C{HX - 25} {top - 14} {HX + 25} {top - 14} {HX + 25} {top + 12} Z",
               c or "cloth_green")
        s.rect(HX - 27, top + 6, 54, 9, c or "cloth_green", rx=4)
        s.circle(HX, top - 8, 6, "white")
    elif h == "executioner":
        s.path(f"M{HX - 27} {hy + 22} C{HX - 32} {top - 18} {HX + 32} {top - 18} {HX + 27} {hy + 22} Z",
               "cloth_black")
        s.ellipse(HX - 10, hy, 6, 4, "red", stroke=False)
        s.ellipse(HX + 10, hy, 6, 4, "red", stroke=False)
    elif h == "hat_brim":
        s.ellipse(HX, top + 10, 38, 8, c or "brown")
        s.path(f"M{HX - 20} {top + 10} L{HX - 18} {top - 16} L{HX + 18} {top - 16} L{HX + 20} {top + 10} Z",
               c or "brown")
        s.rect(HX - 19, top + 2, 38, 5, "red_dark", stroke=False, decor=True)
    elif h == "sou_wester":
        s.path(f"M{HX - 40} {top + 16} C{HX - 30} {top - 20} {HX + 30} {top - 20} {HX + 40} {top + 16} "
               f"C{HX + 20} {top + 8} {HX - 20} {top + 8} {HX - 40} {top + 16} Z", "yellow")
    elif h == "miner":
        s.path(f"M{HX - 27} {top + 14} C{HX - 27} {top - 14} {HX + 27} {top - 14} {HX + 27} {top + 14} Z",
               "yellow")
        s.rect(HX - 30, top + 10, 60, 7, "yellow", rx=3)
        s.rect(HX - 8, top - 8, 16, 12, "steel", rx=3)
        s.circle(HX, top - 2, 5, "white", width=2)
    elif h == "general":
        s.path(f"M{HX - 30} {top + 18} C{HX - 30} {top - 14} {HX + 30} {top - 14} {HX + 30} {top + 18} Z",
               "gold")
        s.path(f"M{HX - 4} {top - 6} L{HX - 10} {top - 40} L{HX} {top - 30} L{HX + 10} {top - 40} "
               f"L{HX + 4} {top - 6} Z", "red")
        s.rect(HX - 32, top + 12, 64, 7, "red_dark", rx=3)
    elif h == "kasa":
        s.path(f"M{HX - 46} {top + 16} L{HX} {top - 22} L{HX + 46} {top + 16} "
               f"C{HX + 20} {top + 20} {HX - 20} {top + 20} {HX - 46} {top + 16} Z", "straw")
        s.line(HX, top - 20, HX - 24, top + 14, "brown", 2)
        s.line(HX, top - 20, HX + 24, top + 14, "brown", 2)
    elif h == "bandana":
        s.path(f"M{HX - 26} {top + 14} C{HX - 26} {top - 10} {HX + 26} {top - 10} {HX + 26} {top + 14} Z",
               c or "cloth_red")
        s.path(f"M{HX + 24} {top + 10} L{HX + 38} {top + 4} L{HX + 36} {top + 20} Z", c or "cloth_red",
               width=3)
    elif h == "goggles":
        s.rect(HX - 26, top + 8, 52, 6, "leather", stroke=False)
        s.circle(HX - 11, top + 8, 9, "glass", width=3.5)
        s.circle(HX + 11, top + 8, 9, "glass", width=3.5)
    elif h == "jester":
        s.path(f"M{HX - 26} {top + 12} C{HX - 30} {top - 10} {HX - 40} {top - 20} {HX - 44} {top - 8} "
               f"C{HX - 30} {top - 28} {HX - 8} {top - 20} {HX} {top - 4} Z", "red")
        s.path(f"M{HX + 26} {top + 12} C{HX + 30} {top - 10} {HX + 40} {top - 20} {HX + 44} {top - 8} "
               f"C{HX + 30} {top - 28} {HX + 8} {top - 20} {HX} {top - 4} Z", "yellow")
        s.path(f"M{HX - 26} {top + 14} C{HX - 20} {top - 6} {HX + 20} {top - 6} {HX + 26} {top + 14} Z",
               "purple")
        s.circle(HX - 44, top - 8, 5, "gold", width=2.5)
        s.circle(HX + 44, top - 8, 5, "gold", width=2.5)
    elif h == "plague":
        s.path(f"M{HX - 2} {hy - 2} C{HX + 20} {hy} {HX + 34} {hy + 14} {HX + 40} {hy + 26} "
               f"C{HX + 24} {hy + 24} {HX + 6} {hy + 20} {HX - 2} {hy + 14} Z", "bone")
        s.circle(HX - 10, hy, 7, "glass", width=3)
        s.circle(HX + 10, hy - 2, 7, "glass", width=3)
        s.ellipse(HX, top + 6, 42, 8, "black")
        s.path(f"M{HX - 20} {top + 6} L{HX - 18} {top - 22} L{HX + 18} {top - 22} L{HX + 20} {top + 6} Z",
               "black")
    elif h == "wide_brim":
        s.ellipse(HX, top + 10, 46, 9, "brown_dark")
        s.path(f"M{HX - 20} {top + 10} C{HX - 22} {top - 18} {HX + 22} {top - 18} {HX + 20} {top + 10} Z",
               "brown_dark")
        s.rect(HX - 21, top + 1, 42, 5, "steel", stroke=False, decor=True)


PROP_POS = (100, 66)


def prop(s, spec):
    p = spec.get("prop", "none")
    x, y = PROP_POS
    table = {
        "pitchfork": ("pitchfork", {}, 0.8, 12),
        "crossbow": ("crossbow", {}, 0.62, 10),
        "sword": ("sword", {}, 0.78, 18),
        "sword_dark": ("sword", {"blade": "black", "guard": "red", "glow": "red"}, 0.8, 18),
        "katana": ("sword", {"guard": "black", "hilt": "red_dark", "length": 1.2}, 0.72, 22),
        "cutlass": ("sword", {"guard": "gold"}, 0.7, 24),
        "dagger": ("dagger", {}, 0.62, 20),
        "staff": ("staff", {}, 0.95, 6),
        "staff_skull": ("staff", {"orb": "bone"}, 0.95, 6),
        "staff_crystal": ("staff", {"orb": "cyan", "crystal": True}, 0.95, 6),
        "staff_leaf": ("staff", {"orb": "green", "crystal": True}, 0.95, 6),
        "mace": ("mace", {}, 0.7, 16),
        "axe": ("axe", {}, 0.72, 16),
        "axe_double": ("axe", {"double": True}, 0.72, 14),
        "axe_great": ("axe", {"double": True, "head": "iron"}, 0.95, 10),
        "hammer": ("hammer", {}, 0.68, 16),
        "lute": ("lute", {}, 0.62, 24),
        "book": ("book", {}, 0.45, 12),
        "spear": ("spear", {}, 0.95, 6),
        "halberd": ("axe", {"head": "steel"}, 0.95, 6),
        "trident": ("trident", {}, 0.92, 6),
        "club": ("mace", {"head": "wood", "spikes": False}, 0.75, 16),
        "cleaver": ("cleaver", {}, 0.6, 14),
        "scroll": ("scroll", {}, 0.42, 12),
        "harpoon": ("harpoon", {}, 0.95, 6),
        "pick": ("pick", {}, 0.7, 14),
        "crook": ("crook", {}, 0.95, 6),
        "wrench": ("wrench", {}, 0.62, 18),
        "cane": ("staff", {"orb": "gold"}, 0.78, 6),
        "flask_poison": ("flask", {"liquid": "poison", "mark": "skull"}, 0.42, 0),
        "bomb": ("bomb", {}, 0.5, 0),
        "bow": ("bow", {}, 0.8, 0),
        "fist": ("fist", {}, 0.45, 0),
        "sling": ("stone", {}, 0.28, 0),
        "shuriken": ("star", {"face": "steel"}, 0.36, 15),
    }
    if p not in table:
        return
    name, kw, k, deg = table[p]
    k *= 1.1  # props read at tile size only when they are big
    py = y + (16 if k < 0.55 else 0)
    draw(s, name, x, py, k, deg, **kw)


def offhand(s, spec):
    o = spec.get("offhand")
    if not o:
        return
    x, y = 26, 100
    if o == "shield":
        draw(s, "shield", x, y, 0.5)
    elif o == "shield_cross":
        draw(s, "shield", x, y, 0.5, face="white", rim="gold", boss="gold", emblem="cross")
    elif o == "shield_dark":
        draw(s, "shield", x, y, 0.5, face="black", rim="red_dark", boss="red", emblem="cross")
    elif o == "round_shield":
        s.circle(x, y, 22, "wood")
        s.circle(x, y, 8, "steel")
    elif o == "dagger":
        draw(s, "dagger", 28, 72, 0.55, -20)
    elif o == "sword":
        draw(s, "sword", 28, 70, 0.7, -18, flip=True)
    elif o == "net":
        draw(s, "net", x, y, 0.4)


def humanoid(s, spec, blink):
    short = spec.get("short")
    hy = HY + (8 if short else 0)
    top = hy + HR - 2
    hair_back(s, spec, hy)
    if spec.get("hat") == "helm_ponytail":
        pass
    prop_behind = spec.get("prop") in ("spear", "halberd", "trident", "staff", "staff_skull", "staff_crystal",
                                       "staff_leaf", "crook", "harpoon", "pitchfork", "cane", "axe_great")
    if prop_behind:
        prop(s, spec)
    body(s, spec, top + (4 if short else 0))
    head(s, spec, hy, blink)
    hat(s, spec, hy)
    if not prop_behind:
        prop(s, spec)
    offhand(s, spec)


# -- the kinds that are not people ----------------------------------------------

def blink_eyes(s, pts, blink, iris="white", pupil="ink", r=5):
    for x, y in pts:
        if blink:
            s.stroke_path(f"M{x - r} {y} C{x - 2} {y + 4} {x + 2} {y + 4} {x + r} {y}", "ink", 3, decor=False)
        else:
            s.circle(x, y, r, iris, width=2.5)
            s.circle(x + 1, y + 1, r * 0.5, pupil, stroke=False)


def fire_elemental(s, blink):
    s.place(64, 70, 1.15)
    s.path("M0 50 C-40 50 -48 16 -36 -6 C-30 -18 -22 -20 -20 -38 C-10 -28 -6 -22 -6 -10 C2 -20 2 -34 -2 -52 "
           "C20 -40 32 -20 30 -10 C36 -16 38 -24 36 -32 C48 -16 50 14 40 30 C32 44 18 50 0 50 Z", "fire")
    s.path("M0 46 C-22 46 -30 28 -22 12 C-16 2 -8 0 -6 -10 C4 0 10 6 8 16 C14 12 18 4 18 -4 C30 10 28 40 0 46 Z",
           "yellow", stroke=False)
    s.end()
    blink_eyes(s, [(54, 74), (74, 74)], blink, iris="white", pupil="red", r=6)
    s.stroke_path("M54 90 C60 96 68 96 74 90", "ink", 3, decor=False)


def earth_elemental(s, blink):
    s.path("M14 128 L10 96 L24 80 L44 84 L50 102 L78 102 L84 84 L104 80 L118 96 L114 128 Z", "stone_dark")
    s.path("M30 92 L24 56 L40 26 L64 18 L90 28 L104 58 L96 94 L64 104 Z", "stone")
    s.path("M40 26 L52 44 L64 18 M52 44 L80 52 L104 58 M80 52 L90 82", "none", stroke="stone_dark", width=2.5,
           decor=True)
    s.poly([(30, 60), (38, 52), (40, 66)], "green", width=2)
    s.poly([(86, 36), (94, 30), (96, 42)], "green", width=2)
    blink_eyes(s, [(52, 62), (76, 62)], blink, iris="yellow", pupil="orange", r=6)
    s.line(52, 82, 76, 82, "ink", 3.5, decor=False)
    s.highlight(50, 34, 10, 5, 0.3)


def skeleton(s, blink):
    s.path("M30 130 L34 96 L94 96 L98 130 Z", "cloth_grey")
    for y in (102, 112, 122):
        s.line(44, y, 84, y, "bone", 5)
    draw(s, "sword", 102, 70, 0.75, 18, blade="steel_dark", guard="brown")
    s.place(64, 56, 0.72)
    s.path("M-34 4 C-38 -30 -18 -44 0 -44 C18 -44 38 -30 34 4 C32 14 24 16 22 26 L-22 26 C-24 16 -32 14 "
           "-34 4 Z", "bone")
    s.rect(-18, 22, 36, 16, "bone", rx=4)
    if blink:
        s.line(-20, -4, -8, -4, "ink", 5, decor=False)
        s.line(8, -4, 20, -4, "ink", 5, decor=False)
    else:
        s.ellipse(-14, -4, 9, 10, "ink", stroke=False)
        s.ellipse(14, -4, 9, 10, "ink", stroke=False)
        s.circle(-14, -4, 3, "poison", stroke=False)
        s.circle(14, -4, 3, "poison", stroke=False)
    s.poly([(0, 6), (-5, 16), (5, 16)], "ink", stroke=False)
    for x in (-8, 0, 8):
        s.line(x, 28, x, 38, "ink", 2.5)
    s.end()


def bear(s, blink):
    s.path("M8 130 C8 92 34 80 64 80 C94 80 120 92 120 130 Z", "brown")
    for x in (30, 98):
        s.circle(x, 28, 14, "brown")
        s.circle(x, 28, 7, "brown_dark", stroke=False)
    s.ellipse(64, 60, 40, 36, "brown")
    s.ellipse(64, 76, 20, 15, "straw")
    s.ellipse(64, 68, 8, 6, "ink", stroke=False)
    s.stroke_path("M56 82 C60 86 68 86 72 82", "ink", 3, decor=False)
    blink_eyes(s, [(48, 52), (80, 52)], blink, r=5)
    s.line(40, 42, 54, 46, "ink", 3.5, decor=False)
    s.line(88, 42, 74, 46, "ink", 3.5, decor=False)
    s.highlight(46, 36, 10, 5, 0.3)


def wolf(s, blink):
    s.path("M10 130 C12 96 36 84 64 84 C92 84 116 96 118 130 Z", "cloth_grey")
    s.poly([(28, 50), (30, 8), (54, 32)], "cloth_grey")
    s.poly([(100, 50), (98, 8), (74, 32)], "cloth_grey")
    s.poly([(33, 40), (34, 18), (48, 32)], "pink", stroke=False)
    s.poly([(95, 40), (94, 18), (80, 32)], "pink", stroke=False)
    s.path("M22 58 C22 30 106 30 106 58 C106 76 90 84 84 92 L64 110 L44 92 C38 84 22 76 22 58 Z", "cloth_grey")
    s.path("M44 80 C50 74 78 74 84 80 L64 110 Z", "white")
    s.ellipse(64, 90, 8, 6, "ink", stroke=False)
    s.poly([(56, 100), (58, 108), (61, 102)], "white", width=2)
    s.poly([(72, 100), (70, 108), (67, 102)], "white", width=2)
    blink_eyes(s, [(48, 58), (80, 58)], blink, iris="yellow", r=5)
    s.line(38, 48, 54, 52, "ink", 3.5, decor=False)
    s.line(90, 48, 74, 52, "ink", 3.5, decor=False)


def monkey(s, blink):
    s.path("M16 130 C16 96 38 86 64 86 C90 86 112 96 112 130 Z", "brown")
    s.circle(24, 56, 14, "skin_tan")
    s.circle(104, 56, 14, "skin_tan")
    s.circle(64, 54, 36, "brown")
    s.path("M38 54 C38 36 60 36 64 44 C68 36 90 36 90 54 C96 70 84 86 64 86 C44 86 32 70 38 54 Z", "skin_tan")
    blink_eyes(s, [(52, 52), (76, 52)], blink, r=5)
    s.ellipse(64, 70, 14, 9, "skin", width=2.5)
    s.circle(60, 68, 1.8, "ink", stroke=False)
    s.circle(68, 68, 1.8, "ink", stroke=False)
    s.stroke_path("M54 78 C60 84 68 84 74 78", "ink", 3, decor=False)
    draw(s, "coin", 104, 104, 0.3)


def sheep(s, blink):
    for x, y in ((24, 104), (40, 90), (64, 86), (88, 90), (104, 104), (30, 122), (98, 122), (64, 110)):
        s.circle(x, y, 18, "white")
    for x, y in ((40, 32), (64, 24), (88, 32), (32, 52), (96, 52)):
        s.circle(x, y, 16, "white")
    s.ellipse(28, 62, 12, 6, "black")
    s.ellipse(100, 62, 12, 6, "black")
    s.ellipse(64, 64, 24, 30, "black")
    blink_eyes(s, [(54, 58), (74, 58)], blink, r=5)
    s.ellipse(64, 80, 8, 5, "iron", stroke=False, decor=True)
    s.stroke_path("M58 86 C62 88 66 88 70 86", "white", 2.5)


def lizard(s, blink):
    draw(s, "spear", 104, 66, 0.95, 6)
    s.path("M14 130 C14 96 36 86 64 86 C92 86 114 96 114 130 Z", "steel_dark")
    s.path("M48 88 L64 112 L80 88", "none", stroke="ink", width=2.5, decor=True)
    s.path("M34 64 C30 34 54 22 72 26 C92 30 104 44 110 58 C114 70 104 76 92 74 L64 80 C50 84 36 78 34 64 Z",
           "skin_scale")
    s.path("M40 30 L44 16 L50 28 L56 12 L62 26 L68 12 L72 26", "none", stroke="ink", width=3.5)
    s.poly([(44, 28), (46, 18), (50, 28)], "orange", stroke=False)
    s.stroke_path("M66 70 C80 72 96 70 108 62", "ink", 3, decor=False)
    s.circle(100, 54, 2, "ink", stroke=False)
    blink_eyes(s, [(58, 46), (80, 44)], blink, iris="yellow", r=5.5)
    for x, y in ((46, 60), (56, 68), (90, 36)):
        s.circle(x, y, 3, "green_dark", stroke=False, decor=True)


def mimic(s, blink):
    s.place(64, 70, 1.3)
    s.path("M-40 -6 L40 -6 L40 40 L-40 40 Z", "wood")
    s.path("M-40 -6 L-34 -40 L34 -40 L40 -6 Z", "wood")
    s.path("M-34 -6 L-28 -30 L28 -30 L34 -6 Z", "red_dark")
    s.path("M-30 -6 L-22 8 L-14 -6 L-6 8 L2 -6 L10 8 L18 -6 L26 8 L32 -6 Z", "bone", width=2.5)
    s.path("M-26 -30 L-20 -18 L-12 -30 L-4 -18 L4 -30 L12 -18 L20 -30 L26 -18 L28 -30 Z", "bone", width=2.5)
    s.path("M-6 -14 C6 -22 22 -16 24 0 C14 -6 4 -8 -6 -14 Z", "pink", width=2.5)
    s.rect(-40, 20, 80, 8, "gold", width=2.5)
    s.rect(-26, -6, 8, 46, "gold", width=2.5)
    s.rect(18, -6, 8, 46, "gold", width=2.5)
    s.end()
    blink_eyes(s, [(44, 20), (84, 20)], blink, iris="yellow", pupil="red", r=6)


def demon(s, blink):
    s.path("M2 130 C2 84 30 72 64 72 C98 72 126 84 126 130 Z", "red_dark")
    for sg in (-1, 1):
        s.path(f"M{64 + sg * 26} 28 C{64 + sg * 44} 20 {64 + sg * 52} 4 {64 + sg * 46} -4 "
               f"C{64 + sg * 60} 6 {64 + sg * 62} 30 {64 + sg * 36} 44 Z", "bone")
    s.path("M26 50 C26 18 102 18 102 50 C102 80 86 96 64 96 C42 96 26 80 26 50 Z", "red")
    s.path("M40 72 C50 88 78 88 88 72 C78 78 50 78 40 72 Z", "ink")
    s.poly([(46, 76), (50, 86), (54, 78)], "bone", width=2)
    s.poly([(82, 76), (78, 86), (74, 78)], "bone", width=2)
    if blink:
        s.line(40, 52, 56, 56, "ink", 4, decor=False)
        s.line(88, 52, 72, 56, "ink", 4, decor=False)
    else:
        s.poly([(38, 48), (58, 54), (42, 60)], "yellow", width=2.5)
        s.poly([(90, 48), (70, 54), (86, 60)], "yellow", width=2.5)
    s.line(36, 40, 58, 48, "ink", 5, decor=False)
    s.line(92, 40, 70, 48, "ink", 5, decor=False)
    s.highlight(46, 32, 12, 6, 0.3)


SPECIAL = {"fire": fire_elemental, "earth": earth_elemental, "skeleton": skeleton, "bear": bear,
           "wolf": wolf, "monkey": monkey, "sheep": sheep, "lizard": lizard, "mimic": mimic,
           "demon": demon}


def draw_kind(s, spec, blink=False, with_backdrop=True):
    if with_backdrop:
        backdrop(s, spec["group"])
    special = spec.get("special")
    if special:
        SPECIAL[special](s, blink)
    else:
        humanoid(s, spec, blink)
