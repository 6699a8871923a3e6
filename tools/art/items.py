"""Item looks (shop and loot cards) and the paper-doll pieces of the Grusk's portrait.

Looks are drawn from their names: the family picks the object, words in the
name pick material, colour and extras ("bone", "silver", "spikes", "rat" ...).
A doll piece is the same drawing as the look, without the stand it is shown on;
a left-hand weapon is held as the right-hand one.
"""

import hashlib

import figures
from parts import draw
from svg import Svg, star_points

FAMILIES = {
    "Items/Pets/": "item_ring_rat item_ring_wooden item_ring_1 item_ring_2 item_ring_3 item_ring_4 item_ring_5 "
                   "item_ring_6 item_ring_diamond",
    "Items/Offhand/": "item_offhand_wooden_log item_offhand_rat_shield item_offhand_wooden_planks "
                      "item_offhand_wooden_buckler item_offhand_wooden_buckler_reinforced item_offhand_iron_buckler "
                      "item_offhand_wooden_shield item_offhand_reinforced_wooden_shield "
                      "item_offhand_crude_wooden_tower_shield item_offhand_wooden_targe item_offhand_turtle_shield "
                      "item_offhand_asturian_shield item_offhand_insect_shield",
    "Items/Head/": "item_head_headband item_head_scarf item_head_leather_helmet item_head_rat item_head_sturdy_cap "
                   "item_head_cooking_pot item_head_steel_cap item_head_kettle_helmet item_head_helmet_with_byrnie "
                   "item_head_helmet_with_scales item_head_morion item_head_helmet_closed item_head_mage_headband "
                   "item_head_mage_headwrap item_head_mage_skull item_head_mage_full_skull "
                   "item_head_mage_full_skull_horns item_armor_tribal_mask item_head_tribal_mask "
                   "item_head_snake_mask item_head_shark item_head_cactus item_head_witch_hat "
                   "item_head_mage_elegant_wrap item_head_mage_crowned_wrap item_head_mage_final_wrap "
                   "item_head_turban item_head_bird_helmet",
    "Items/Armor/": "item_armor_loincloth item_armor_leather_wrap item_armor_leather_vest item_armor_leather_shirt "
                    "item_armor_skirt_and_pad item_armor_leather_shirt_with_pad item_armor_leather_lamellae "
                    "item_armor_hide_and_leather item_armor_turtle_armor item_armor_studded_leather "
                    "item_armor_leather_shirt_with_chain item_armor_chain_shirt_with_pad "
                    "item_armor_chain_shirt_with_strong_pad item_armor_chain_shirt_with_two_pads "
                    "item_armor_hexward_armor item_armor_paladin item_armor_metal_cuirass item_armor_mage_leaves "
                    "item_armor_mage_leaves_with_bones item_armor_mage_mummy item_armor_rat_cape "
                    "item_armor_mage_rags item_armor_mage_skulls item_armor_mage_skulls_2 item_armor_mage_cape "
                    "item_armor_mage_temple",
    "Items/Specials/": "item_armor_rat_shoes item_shoes_bandages item_shoes_socks item_armor_sandals "
                       "item_armor_improved_sandals item_armor_leather_slipper item_shoes_fine item_armor_leather_boot "
                       "item_armor_leather_boot_with_cap item_armor_leather_boot_with_scales item_armor_shin_guards",
    "Items/Weapons/": "item_weapon_bone item_weapon_club item_weapon_club_nails item_weapon_pan item_weapon_crowbar "
                      "item_weapon_mace item_weapon_mace_spikes item_weapon_mace_nose item_weapon_flail "
                      "item_weapon_maul item_weapon_dwarven_hammer item_weapon_wooden_sword item_weapon_sharp_bone "
                      "item_weapon_broken_sword item_weapon_gladius item_weapon_falcata item_weapon_bone_sword "
                      "item_weapon_longsword item_weapon_orc_sword item_weapon_decorated_longsword "
                      "item_weapon_double_bladed_sword item_weapon_silver_sword item_weapon_sword_fish_sword "
                      "item_weapon_vormel_sword item_weapon_claymore item_weapon_orcish_shield_breaker "
                      "item_weapon_curved_blade item_weapon_blood_stone_sword item_weapon_jewel_sword "
                      "item_weapon_thorn_sword item_weapon_temple_sword item_weapon_sharp_stone "
                      "item_weapon_stone_axe item_weapon_cleaver item_weapon_hand_axe item_weapon_pickaxe "
                      "item_weapon_alate_axe item_weapon_war_axe item_weapon_crude_heavy_axe "
                      "item_weapon_barbarian_axe item_weapon_battle_axe item_weapon_royal_axe "
                      "item_weapon_sharp_stick item_weapon_stone_spear item_weapon_simple_spear "
                      "item_weapon_two_handed_flail item_weapon_ahlspiess item_weapon_halberd item_weapon_guisarme "
                      "item_weapon_barbed_spear item_weapon_fork_spear item_weapon_moon_spear item_weapon_trident "
                      "item_weapon_cutlery item_weapon_hunting_knife item_weapon_small_dagger "
                      "item_weapon_jagged_knife item_weapon_sacrificial_dagger item_weapon_trident_dagger "
                      "item_weapon_scramasax item_weapon_hawk_dagger item_weapon_cutlass item_weapon_rat_whip "
                      "item_weapon_dragon_tooth item_weapon_sawing_knife item_weapon_triple_knife "
                      "item_weapon_staff_twig item_weapon_staff_crystal item_weapon_staff_crystal_and_bone "
                      "item_weapon_staff_rat_stick item_weapon_staff_wand item_weapon_staff_bound_stick "
                      "item_weapon_staff_horn_stick item_weapon_staff_crested_crystal item_weapon_horned_staff",
}

GEMS = ["red", "cyan", "green", "purple", "yellow", "blue", "pink"]


def pick(name, options):
    h = int(hashlib.sha1(name.encode()).hexdigest()[:8], 16)
    return options[h % len(options)]


def material(name, default="steel"):
    for word, mat in (("wooden", "wood"), ("wood", "wood"), ("bone", "bone"), ("stone", "stone"),
                      ("silver", "white"), ("blood", "red"), ("jewel", "cyan"), ("orc", "iron"),
                      ("crude", "iron"), ("royal", "gold"), ("temple", "gold"), ("thorn", "green"),
                      ("dragon", "bone"), ("fish", "cyan"), ("rat", "cloth_grey"), ("crystal", "cyan"),
                      ("iron", "iron"), ("steel", "steel"), ("leather", "leather"), ("twig", "wood")):
        if word in name:
            return mat
    return default


def weapon(s, name):
    n = name.replace("item_weapon_", "")
    mat = material(n)
    if n.startswith("staff") or "staff" in n:
        orb = "cyan" if "crystal" in n else "bone" if "bone" in n or "horn" in n else "magic"
        if "rat" in n:
            draw(s, "staff", 0, 0, 1.0, 0, orb="cloth_grey")
            draw(s, "rat", 0, -40, 0.3)
        elif "twig" in n or "bound" in n:
            draw(s, "staff", 0, 0, 1.0, 0, orb="green", crystal=True)
        else:
            draw(s, "staff", 0, 0, 1.0, 0, orb=orb, crystal="crystal" in n)
        if "horn" in n:
            draw(s, "horn", 10, -36, 0.3)
        return
    if n in ("bone",):
        draw(s, "bone_icon", 0, 0, 0.9)
    elif n in ("club", "club_nails"):
        draw(s, "mace", 0, 0, 1.0, 0, head="wood", spikes=(n == "club_nails"))
    elif n == "pan":
        s.rect(-4, 0, 8, 48, "wood", rx=3)
        s.circle(0, -18, 24, "iron")
        s.circle(0, -18, 17, "black", stroke=False)
    elif n == "crowbar":
        s.stroke_path("M0 46 L0 -30 C0 -46 -16 -46 -18 -34", "ink", 14, decor=False)
        s.stroke_path("M0 46 L0 -30 C0 -46 -16 -46 -18 -34", "red", 8)
    elif n.startswith("mace"):
        draw(s, "mace", 0, 0, 1.0, 0, spikes=("spikes" in n))
        if "nose" in n:
            s.poly([(0, -30), (10, -20), (0, -18)], "skin", width=2)
    elif n in ("flail", "two_handed_flail"):
        s.rect(-4, 0, 8, 48, "wood", rx=3)
        s.stroke_path("M0 0 L-10 -20", "steel_dark", 4)
        draw(s, "mace", -14, -12, 0.7, 0)
    elif n in ("maul", "dwarven_hammer"):
        draw(s, "hammer", 0, 0, 1.0, 0, head="iron" if n == "maul" else "gold")
    elif "axe" in n or n in ("cleaver", "sharp_stone"):
        if n == "cleaver":
            draw(s, "cleaver", 0, 0, 1.0)
        elif n == "sharp_stone":
            draw(s, "stone", 0, 0, 0.7)
        elif n == "pickaxe":
            draw(s, "pick", 0, 0, 1.0)
        else:
            draw(s, "axe", 0, 0, 1.0, 0, head=mat if mat != "steel" or "war" not in n else "iron",
                 double=any(w in n for w in ("battle", "barbarian", "royal", "alate")))
    elif n in ("halberd", "guisarme"):
        draw(s, "axe", 0, 0, 1.0, 0, head="steel")
        s.poly([(0, -52), (-5, -40), (5, -40)], "steel", width=2.5)
    elif n in ("trident",):
        draw(s, "trident", 0, 0, 1.0)
    elif n in ("moon_spear",):
        draw(s, "spear", 0, 0, 1.0)
        draw(s, "moon", 0, -40, 0.3, face="steel")
    elif "spear" in n or n in ("sharp_stick", "ahlspiess"):
        draw(s, "spear", 0, 0, 1.0, 0, head=mat if n != "sharp_stick" else "wood", barbed="barbed" in n or "fork" in n)
    elif n in ("rat_whip",):
        draw(s, "whip", 0, 0, 1.0)
    elif any(w in n for w in ("dagger", "knife", "cutlery", "scramasax", "dragon_tooth", "cutlass")):
        if n == "cutlery":
            draw(s, "dagger", -10, 0, 0.8, -10)
            s.rect(10, -36, 6, 70, "steel", rx=3)
        elif n == "triple_knife":
            for dx in (-14, 0, 14):
                draw(s, "dagger", dx, 0, 0.7, dx)
        else:
            draw(s, "dagger", 0, 0, 1.0, 0, blade=mat if mat != "steel" else "steel",
                 hilt=pick(n, ["black", "leather", "red_dark", "brown"]))
            if "jagged" in n or "sawing" in n:
                for y in (-28, -16, -4):
                    s.poly([(6, y), (12, y + 4), (6, y + 8)], "steel", width=2)
    else:
        length = 1.2 if n in ("claymore", "longsword", "decorated_longsword") else 0.85 if n in ("gladius",) else 1.0
        blade = mat if n not in ("broken_sword",) else "steel"
        guard = "gold" if any(w in n for w in ("decorated", "royal", "temple", "jewel")) else pick(n, ["gold", "iron", "brown"])
        draw(s, "sword", 0, 0, 0.95, 0, blade=blade, guard=guard, length=length, broken=(n == "broken_sword"),
             glow="red" if "blood" in n else None)
        if n == "double_bladed_sword":
            draw(s, "sword", 0, 0, 0.95, 180, blade=blade, guard=guard)


def ring(s, name):
    n = name.replace("item_ring_", "")
    if n == "rat":
        draw(s, "rat", 0, 0, 0.9)
        return
    band = "wood" if n == "wooden" else pick(n, ["gold", "steel", "gold"])
    s.circle(0, 8, 30, "none", width=14)
    s.circle(0, 8, 30, "none", stroke=band, width=8)
    gem = "cyan" if n == "diamond" else pick(n, GEMS)
    draw(s, "gem", 0, -28, 0.5 if n == "diamond" else 0.36, face=gem)


def offhand(s, name):
    n = name.replace("item_offhand_", "")
    if n == "wooden_log":
        s.rect(-20, -44, 40, 88, "wood", rx=12)
        s.ellipse(0, -38, 16, 6, "straw")
        return
    if n == "wooden_planks":
        for dx in (-24, -8, 8, 24):
            s.rect(dx - 8, -40, 16, 80, "wood", rx=3)
        s.rect(-34, -20, 68, 8, "brown_dark", rx=2)
        s.rect(-34, 14, 68, 8, "brown_dark", rx=2)
        return
    if "buckler" in n or "targe" in n:
        face = "iron" if "iron" in n else "leather" if "targe" in n else "wood"
        s.circle(0, 0, 42, face)
        if "reinforced" in n or "targe" in n:
            s.circle(0, 0, 34, "none", stroke="steel", width=5)
        s.circle(0, 0, 12, "steel")
        return
    if n == "turtle_shield":
        s.ellipse(0, 0, 40, 46, "green_dark")
        for x, y in ((0, 0), (-20, -18), (20, -18), (-20, 18), (20, 18), (0, -32), (0, 32)):
            s.poly([(x + 9 * dx, y + 9 * dy) for dx, dy in ((1, 0), (0.5, 0.87), (-0.5, 0.87), (-1, 0),
                                                            (-0.5, -0.87), (0.5, -0.87))], "green", width=2.5)
        return
    if n == "insect_shield":
        s.path("M0 -46 C30 -40 40 -10 34 20 C28 40 10 46 0 46 C-10 46 -28 40 -34 20 C-40 -10 -30 -40 0 -46 Z", "teal")
        s.line(0, -44, 0, 44, "ink", 3)
        s.circle(-14, -10, 6, "poison", width=2)
        s.circle(14, -10, 6, "poison", width=2)
        return
    if n == "rat_shield":
        draw(s, "shield", 0, 0, 0.9, face="cloth_grey", rim="leather")
        draw(s, "rat", 0, -4, 0.4)
        return
    if n == "crude_wooden_tower_shield":
        s.rect(-30, -46, 60, 92, "wood", rx=6)
        s.line(-10, -44, -10, 44, "brown_dark", 3, 0.6)
        s.line(10, -44, 10, 44, "brown_dark", 3, 0.6)
        s.circle(0, 0, 8, "iron")
        return
    face = "wood" if "wooden" in n else "red"
    draw(s, "shield", 0, 0, 0.95, face=face, rim="steel" if "reinforced" in n or "asturian" in n else "brown_dark",
         emblem="cross" if "asturian" in n else None)


HEAD_HATS = {
    "headband": ("circlet", None), "scarf": ("bandana", "cloth_red"), "leather_helmet": ("beanie", "leather"),
    "sturdy_cap": ("beanie", "brown"), "cooking_pot": ("kettle", None), "steel_cap": ("round_helm", None),
    "kettle_helmet": ("kettle", None), "helmet_with_byrnie": ("round_helm", None),
    "helmet_with_scales": ("horned", None), "morion": ("morion", None), "helmet_closed": ("great_helm", None),
    "mage_headband": ("circlet", None), "mage_headwrap": ("bandana", "cloth_purple"),
    "witch_hat": ("witch", None), "mage_elegant_wrap": ("hood", "cloth_blue"),
    "mage_crowned_wrap": ("hood", "purple"), "mage_final_wrap": ("hood", "black"), "turban": ("beanie", "white"),
    "bird_helmet": ("feathers", None), "shark": ("kabuto", None), "cactus": ("antlers", None),
}


def head_item(s, name, stand):
    n = name.replace("item_head_", "").replace("item_armor_", "")
    s.begin("scale(1.7) translate(-64 -44)", 1.7)
    spec = {"skin": "skin_grey", "no_brows": True}
    if stand:
        s.circle(64, 58, 25, "cloth_grey", opacity=0.5)
    if n in ("rat",):
        s.end()
        draw(s, "rat", 0, 0, 0.9)
        return
    if "skull" in n:
        s.end()
        draw(s, "skull", 0, 0, 0.8)
        if "horns" in n:
            draw(s, "horn", -30, -34, 0.4, 40, flip=True)
            draw(s, "horn", 30, -34, 0.4, -40)
        return
    if "mask" in n:
        s.end()
        face = "green" if "snake" in n else "wood"
        s.path("M-30 -30 C-30 -50 30 -50 30 -30 L30 10 C30 36 -30 36 -30 10 Z", face)
        s.ellipse(-12, -8, 7, 5, "ink", stroke=False)
        s.ellipse(12, -8, 7, 5, "ink", stroke=False)
        s.line(-12, 16, 12, 16, "ink", 3)
        if "tribal" in n:
            for x in (-20, 0, 20):
                s.line(x, -36, x, -26, "red", 4)
        return
    hat_type, colour_name = HEAD_HATS.get(n, ("round_helm", None))
    spec["hat"] = hat_type
    if colour_name:
        spec["hat_colour"] = colour_name
    figures.hat(s, spec, 58)
    if "crowned" in n:
        draw(s, "crown", 64, 22, 0.3)
    s.end()


def armor(s, name):
    n = name.replace("item_armor_", "")
    mat = "leather"
    if any(w in n for w in ("chain", "metal", "cuirass", "hexward", "paladin", "lamellae")):
        mat = "steel"
    if n.startswith("mage"):
        mat = "cloth_green" if "leaves" in n else "cloth_white" if "mummy" in n else "cloth_purple"
    if "rat" in n:
        mat = "cloth_grey"
    if n in ("loincloth",):
        s.path("M-36 -10 L36 -10 L30 8 L12 8 L6 44 L-6 44 L-12 8 L-30 8 Z", "cloth_brown")
        return
    if "turtle" in n:
        mat = "green_dark"
    s.path("M-40 -26 C-30 -40 -14 -42 0 -36 C14 -42 30 -40 40 -26 L34 40 L-34 40 Z", mat)
    s.path("M-14 -36 L0 -20 L14 -36", "none", width=3, decor=True)
    if "chain" in n:
        for y in (-10, 4, 18, 32):
            for x in range(-26, 30, 10):
                s.circle(x, y, 3, "steel_dark", stroke=False, decor=True)
    if "pad" in n:
        pads = 2 if "two" in n or "strong" in n or "shirt_with_pad" in n else 1
        for x in ((-36, 36) if pads == 2 else (-36,)):
            s.ellipse(x, -26, 14, 10, "leather" if mat == "steel" else "brown_dark")
    if "studded" in n:
        for x, y in ((-18, -8), (18, -8), (-18, 16), (18, 16), (0, 4), (0, 28)):
            s.circle(x, y, 3.5, "steel", width=2)
    if "leaves" in n:
        for x, y in ((-20, -4), (14, 10), (-6, 26)):
            draw(s, "leaf", x, y, 0.22)
    if "skull" in n or "bones" in n:
        draw(s, "skull", 0, 8, 0.3)
    if "mummy" in n:
        for y in (-16, 0, 16, 30):
            s.line(-30, y, 30, y + 6, "bone", 3, 0.8)
    if "paladin" in n or "temple" in n:
        s.rect(-5, -18, 10, 44, "gold", stroke=False, decor=True)
        s.rect(-16, -6, 32, 9, "gold", stroke=False, decor=True)
    if "hexward" in n:
        s.poly(star_points(0, 6, 16, 8, 6), "magic", width=2.5)
    if "cape" in n:
        s.path("M-40 -26 C-52 0 -48 30 -40 44 L-30 40 Z", "red_dark")
        s.path("M40 -26 C52 0 48 30 40 44 L30 40 Z", "red_dark")
    if "cuirass" in n:
        s.highlight(-14, -14, 10, 14, 0.4)
    if "skirt" in n:
        s.path("M-34 30 L34 30 L38 46 L-38 46 Z", "cloth_red")


def shoes(s, name):
    n = name.replace("item_armor_", "").replace("item_shoes_", "")
    face = {"rat_shoes": "cloth_grey", "bandages": "bone", "socks": "cloth_red", "sandals": "wood",
            "improved_sandals": "leather", "leather_slipper": "brown", "fine": "black",
            "shin_guards": "steel"}.get(n, "leather")
    draw(s, "boot", 0, 0, 0.9, face=face)
    if "scales" in n:
        for y in (-28, -12):
            s.circle(-2, y, 5, "steel", width=2)
    if "cap" in n:
        s.ellipse(30, 30, 12, 8, "steel")


def draw_item(s, folder, name, stand=True):
    if folder == "Items/Weapons/":
        weapon(s, name)
    elif folder == "Items/Pets/":
        ring(s, name)
    elif folder == "Items/Offhand/":
        offhand(s, name)
    elif folder == "Items/Head/":
        head_item(s, name, stand)
    elif folder == "Items/Armor/":
        armor(s, name)
    else:
        shoes(s, name)


def item_svg(folder, name, stand=True, flip=False):
    s = Svg()
    # Long thin weapons lie on the diagonal, as the sword tile does, to fill the square.
    deg, k = (35, 1.12) if folder == "Items/Weapons/" else (0, 1.0)
    if flip:
        s.begin(f"translate(64 64) scale({-k} {k}) rotate({deg})", k)
    else:
        s.place(64, 64, k, deg)
    draw_item(s, folder, name, stand)
    s.end()
    return s


def doll_names():
    """(doll resource name, item folder, item name, mirrored) for every doll piece."""
    out = []
    folder_of = {}
    for folder, names in FAMILIES.items():
        for n in names.split():
            folder_of[n] = folder
    special = {"item_armor_leather_vest": "doll_armor_metal_leather_vest",
               "item_armor_leather_wrap": "doll_armor_metal_leather_wrap",
               "item_armor_leather_shirt": "doll_armor_metal_leather_shirt",
               "item_armor_leather_shirt_with_pad": "doll_armor_metal_leather_pad",
               "item_armor_leather_shirt_with_chain": "doll_armor_metal_chainmail",
               "item_armor_mage_mummy": "doll_armor_mummy"}
    feet_short = ("item_armor_sandals", "item_armor_improved_sandals", "item_armor_rat_shoes",
                  "item_shoes_bandages", "item_shoes_socks", "item_shoes_fine")
    for n, folder in folder_of.items():
        if n == "item_armor_tribal_mask":
            continue
        if folder == "Items/Weapons/":
            rest = n[len("item_weapon_"):]
            if rest == "jewel_sword":
                rest = "jewels_sword"
            out.append(("doll_weapon_right_" + rest, folder, n, False))
            # Held the same way in either hand: the grip low on the left of the piece.
            out.append(("doll_weapon_left_" + rest, folder, n, False))
        elif n in special:
            out.append((special[n], folder, n, False))
        elif n in feet_short:
            rest = n.split("item_armor_")[-1].split("item_shoes_")[-1]
            out.append(("doll_feet_" + rest, folder, n, False))
        else:
            out.append(("doll_" + n[len("item_"):], folder, n, False))
    out.append(("doll_head_snake_mask_2", "Items/Head/", "item_head_snake_mask", False))
    out.append(("doll_armor_rat_cape_2", "Items/Armor/", "item_armor_rat_cape", False))
    out.append(("doll_offhand_rat_shield_tail", "Items/Pets/", "item_ring_rat", False))
    out.append(("doll_armor_studded_leather_2", "Items/Armor/", "item_armor_studded_leather", False))
    return out


# The doll's body is 800 by 1000 pixels and the placement table counts 100 pixels a unit
# from its centre; a piece is its look drawn as large as that place of the body needs.
DOLL_FEET = ("item_armor_sandals", "item_armor_improved_sandals", "item_armor_leather_boot",
             "item_armor_leather_boot_with_cap", "item_armor_leather_boot_with_scales",
             "item_armor_leather_slipper", "item_armor_shin_guards", "item_armor_rat_shoes",
             "item_shoes_bandages", "item_shoes_socks", "item_shoes_fine")


def doll_scale(doll_name, item_name):
    if doll_name.startswith("doll_weapon_"):
        return 3.2
    if doll_name == "doll_offhand_rat_shield_tail":
        return 1.6
    if item_name in DOLL_FEET:
        return 2.4
    if doll_name.startswith("doll_head_"):
        return 2.6
    if doll_name.startswith("doll_ring_"):
        return 1.0
    if doll_name.startswith("doll_offhand_"):
        return 2.6
    return 2.8  # body armour


def seasonal(save):
    out = {}
    s = Svg()
    s.display_scale = 2.6
    s.path("M20 70 C20 30 108 30 108 70 C108 110 20 110 20 70 Z", "orange")
    s.rect(58, 20, 12, 18, "green_dark", rx=3)
    s.poly([(40, 58), (52, 70), (36, 72)], "yellow", width=2.5)
    s.poly([(88, 58), (76, 70), (92, 72)], "yellow", width=2.5)
    s.path("M40 86 L52 94 L64 86 L76 94 L88 86 L80 100 L48 100 Z", "yellow", width=2.5)
    out["Halloween"] = save("Doll/Seasonal/Halloween/pumpkin", s)
    s = Svg()
    s.display_scale = 2.6
    s.path("M20 96 C30 60 60 20 100 20 C96 50 100 80 108 96 Z", "red")
    s.rect(14, 90, 100, 18, "white", rx=9)
    s.circle(104, 20, 10, "white")
    out["XMAS hat"] = save("Doll/Seasonal/XMAS/xmas_hat", s)
    s = Svg()
    s.display_scale = 2.2
    s.path("M20 30 C30 90 98 90 108 30", "none", stroke="green_dark", width=8)
    for x, y, c in ((30, 56, "red"), (46, 72, "gold"), (64, 78, "blue"), (82, 72, "red"), (98, 56, "gold")):
        s.circle(x, y, 7, c)
    out["XMAS necklace"] = save("Doll/Seasonal/XMAS/xmas_necklace", s)
    s = Svg()
    s.display_scale = 4.0
    for x, y in ((48, 36), (70, 28), (84, 46), (58, 52)):
        s.stroke_path(f"M{x} {y} L64 112", "ink", 7, decor=False)
        s.stroke_path(f"M{x} {y} L64 112", "green_dark", 3.5)
    for x, y in ((48, 36), (70, 28), (84, 46), (58, 52)):
        s.circle(x, y, 12, "red")
        s.stroke_path(f"M{x - 5} {y} C{x - 2} {y - 6} {x + 4} {y - 4} {x + 4} {y + 2}", "red_dark", 2.5)
    out["Valentine"] = save("Doll/Seasonal/Valentine/roses", s)
    return out


def grusk_body(save):
    # Drawn on 240 by 300 units and shown at 800 by 1000 pixels; a unit of the placement
    # table (x right, y up from the centre) is 30 drawing units.
    s = Svg(240, 300)
    s.display_scale = 800 / 240

    def at(x, y):
        return 120 + 30 * x, 150 - 30 * y

    # Arms first, so the body covers their roots.
    for shoulder, hand in (((-1.5, -0.4), (-1.65, -3.05)), ((1.6, -0.4), (2.0, -1.6))):
        (sx, sy), (hx, hy) = at(*shoulder), at(*hand)
        s.stroke_path(f"M{sx:.1f} {sy:.1f} L{hx:.1f} {hy:.1f}", "ink", 22, decor=False)
        s.stroke_path(f"M{sx:.1f} {sy:.1f} L{hx:.1f} {hy:.1f}", "skin_green", 15)
    for leg in (-0.8, 0.8):
        x, y = at(leg - 0.27, -2.75)
        s.rect(x, y, 16, 36, "skin_green", rx=6)
    s.ellipse(*at(0, -1.0), 63, 66, "skin_green")
    for hand in ((-1.65, -3.05), (2.0, -1.6)):
        s.circle(*at(*hand), 16, "skin_green")
    hx, hy = at(0.2, 2.3)
    s.poly([(hx - 40, hy - 30), (hx - 62, hy - 62), (hx - 24, hy - 48)], "skin_green")
    s.poly([(hx + 40, hy - 30), (hx + 62, hy - 62), (hx + 24, hy - 48)], "skin_green")
    s.circle(hx, hy, 57, "skin_green")
    s.ellipse(hx - 17, hy + 12, 9, 10, "white", width=2.5)
    s.ellipse(hx + 17, hy + 12, 9, 10, "white", width=2.5)
    s.circle(hx - 16, hy + 14, 4.5, "ink", stroke=False)
    s.circle(hx + 18, hy + 14, 4.5, "ink", stroke=False)
    s.path(f"M{hx - 22} {hy + 32} C{hx - 10} {hy + 44} {hx + 10} {hy + 44} {hx + 22} {hy + 32} Z",
           "red_dark", width=3)
    s.poly([(hx - 15, hy + 32), (hx - 12, hy + 41), (hx - 9, hy + 33)], "bone", width=2)
    s.poly([(hx + 15, hy + 32), (hx + 12, hy + 41), (hx + 9, hy + 33)], "bone", width=2)
    s.highlight(hx - 22, hy - 28, 16, 9, 0.35)
    return save("Doll/grusk_body", s)


def make(save):
    items_out = {}
    for folder, names in FAMILIES.items():
        for n in names.split():
            items_out[folder + n] = save(folder + n, item_svg(folder, n))
    doll = {}
    for dname, folder, n, mirrored in doll_names():
        piece = item_svg(folder, n, stand=False, flip=mirrored)
        piece.display_scale = doll_scale(dname, n)
        doll[dname] = save("Doll/" + dname, piece)
    doll.update({"season/" + k: v for k, v in seasonal(save).items()})
    doll["body"] = grusk_body(save)
    return {"items": items_out, "doll": doll}
