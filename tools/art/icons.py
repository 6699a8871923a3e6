"""Icon recipes: a badge colour and the parts drawn on it.

A recipe is (badge colour, [(part, x, y, scale, degrees, keyword arguments)...]),
coordinates in the 128 icon box.
"""


def g(part, x=64, y=64, k=0.62, deg=0, **kw):
    return (part, x, y, k, deg, kw)


CLASSES = [  # MonsterClass 0..6
    ("newbie", "cloth_brown", [g("mace", 64, 66, 0.8, 20, head="wood", spikes=False)]),
    ("adventurer", "green", [g("bag", 52, 70, 0.6), g("sword", 82, 58, 0.62, 25)]),
    ("warrior", "red", [g("sword", 50, 64, 0.7, -25), g("sword", 78, 64, 0.7, 25)]),
    ("mage", "blue", [g("staff", 64, 64, 0.82, 12, crystal=True, orb="cyan")]),
    ("berserker", "orange", [g("axe", 64, 64, 0.82, 15, double=True)]),
    ("thief", "black", [g("dagger", 48, 62, 0.66, -20), g("bag", 80, 74, 0.46, 0, coin_mark=True)]),
    ("guardian", "steel_dark", [g("shield", 64, 64, 0.78, 0, emblem="cross", face="blue", rim="gold")]),
]

STATUS = [  # icon index order of the status-effect list
    ("bleed", "red_dark", [g("drop", 52, 60, 0.5), g("drop", 78, 76, 0.38)]),
    ("fear", "purple_dark", [g("ghost", 64, 64, 0.72)]),
    ("webbed", "cloth_grey", [g("web", 64, 64, 0.9)]),
    ("treasure_hunt", "gold", [g("chest", 64, 66, 0.7)]),
    ("disarmed", "steel_dark", [g("sword", 64, 64, 0.72, 30, broken=True), g("crack", 64, 64, 0.8)]),
    ("burn", "fire", [g("flame", 64, 64, 0.78)]),
    ("skills_frozen", "blue", [g("snowflake", 64, 64, 0.8)]),
    ("death_walker", "black", [g("skull", 64, 64, 0.72)]),
    ("high_risk", "red", [g("dice", 64, 64, 0.66)]),
    ("wisdom_potions", "purple", [g("flask", 64, 64, 0.7, liquid="blue", mark="star")]),
    ("carrying_gnome", "green", [g("gnome", 64, 68, 0.8)]),
    ("possessed", "purple", [g("eye", 64, 64, 0.8, iris="red")]),
    ("shattered_armor", "steel", [g("shield", 64, 64, 0.74, broken=True)]),
]

WEAPONS = [  # equipment families, in the order of their keys
    ("clubs", "wood", [g("mace", 64, 64, 0.8, 20, head="wood", spikes=False)]),
    ("axes", "red", [g("axe", 64, 64, 0.8, 20)]),
    ("daggers", "black", [g("dagger", 64, 64, 0.9, 25)]),
    ("spears", "green", [g("spear", 64, 64, 0.9, 30)]),
    ("staffs", "blue", [g("staff", 64, 64, 0.9, 20)]),
    ("swords", "steel_dark", [g("sword", 64, 64, 0.86, 35)]),
]
ARMOR = [
    ("metal", "steel_dark", [g("shield", 64, 64, 0.74, face="steel", rim="iron")]),
    ("magician", "purple", [g("wizard_hat", 64, 64, 0.8)]),
]
OFFHAND = [
    ("shield", "wood", [g("shield", 64, 64, 0.74)]),
    ("weapon", "red_dark", [g("dagger", 48, 64, 0.7, -25), g("sword", 78, 64, 0.66, 25)]),
]

UNLOCKABLES = [  # UnlockableSpriteType 0..10
    ("swords", "steel_dark", [g("sword", 64, 64, 0.86, 35)]),
    ("axes", "red", [g("axe", 64, 64, 0.8, 20)]),
    ("daggers", "black", [g("dagger", 64, 64, 0.9, 25)]),
    ("spears", "green", [g("spear", 64, 64, 0.9, 30)]),
    ("wands", "purple", [g("wand", 64, 64, 0.8)]),
    ("magical_clothes", "blue", [g("wizard_hat", 64, 64, 0.8)]),
    ("ambidexterous", "orange", [g("sword", 46, 64, 0.7, -25), g("axe", 82, 64, 0.66, 25)]),
    ("herbalism", "green_dark", [g("leaf", 52, 58, 0.5), g("flask", 80, 78, 0.4, liquid="poison")]),
    ("silk_road", "gold", [g("scroll", 56, 64, 0.62), g("coin", 86, 82, 0.32)]),
    ("staffs", "blue_dark", [g("staff", 64, 64, 0.9, 20)]),
    ("rat_pack", "cloth_grey", [g("rat", 64, 66, 0.8)]),
]

# Skill pictures, by the file names the skills load.
SKILLS = {
    "levelup_bonus_alchemy": ("green", [g("flask", 52, 66, 0.5, liquid="green"),
                                        g("flask", 80, 66, 0.5, liquid="blue")]),
    "skill_armor_boost": ("steel_dark", [g("shield", 58, 66, 0.7), g("plus", 92, 34, 0.3, face="green")]),
    "banish": ("white", [g("ghost", 64, 60, 0.6), g("bolt", 64, 64, 0.5, face="yellow")]),
    "item_skill_bat_call": ("purple_dark", [g("bat", 64, 64, 1.0)]),
    "levelup_bonus_berserk_rage": ("red", [g("axe", 64, 64, 0.8, 15, double=True),
                                           g("flame", 64, 96, 0.3)]),
    "item_skill_bomb": ("orange", [g("bomb", 64, 66, 0.8)]),
    "skill_create_mana_potions": ("blue", [g("flask", 64, 66, 0.74, liquid="blue", mark="star")]),
    "skill_drunkard": ("brown", [g("cup", 64, 66, 0.74)]),
    "enchant_sword": ("purple", [g("sword", 64, 64, 0.86, 35, glow="magic", blade="magic")]),
    "levelup_bonus_flight": ("cyan", [g("wing", 64, 64, 0.8)]),
    "levelup_bonus_forge": ("fire", [g("anvil", 64, 74, 0.7), g("hammer", 72, 42, 0.46, -30)]),
    "nitpicking": ("teal", [g("hand", 64, 66, 0.72)]),
    "item_skill_elixir_of_strength": ("red", [g("flask", 52, 68, 0.58, liquid="red"),
                                              g("muscle", 86, 44, 0.38)]),
    "skill_shrink": ("teal", [g("arrow", 64, 34, 0.4, 180), g("arrow", 64, 94, 0.4, 0),
                              g("skull", 64, 64, 0.3)]),
    "skill_smash": ("orange", [g("hammer", 64, 64, 0.8, 30)]),
    "item_skill_chain": ("steel_dark", [g("chain", 64, 64, 0.86)]),
    "item_skill_spike_trap": ("iron", [g("spikes", 64, 66, 0.84)]),
    "levelup_bonus_steal": ("black", [g("hand", 56, 66, 0.6), g("coin", 86, 42, 0.3)]),
    "skill_throwing_axe": ("red", [g("axe", 50, 64, 0.62, -30), g("axe", 80, 64, 0.62, 30)]),
    "levelup_bonus_tinker": ("brown", [g("gear", 64, 64, 0.8)]),
    "skill_treasure_hunt": ("gold", [g("chest", 64, 66, 0.74)]),
    "volley_of_arrows": ("green", [g("arrow", 44, 64, 0.6, 20), g("arrow", 64, 60, 0.6, 20),
                                   g("arrow", 84, 64, 0.6, 20)]),
    "item_skill_healing_wand": ("green", [g("wand", 64, 64, 0.7, tip="green"),
                                          g("plus", 90, 36, 0.28, face="green")]),
    "item_skill_ice_wand": ("blue", [g("wand", 64, 64, 0.7, tip="ice"), g("snowflake", 88, 38, 0.3)]),
    "item_skill_lightning_wand": ("blue_dark", [g("wand", 64, 64, 0.7, tip="yellow"),
                                                g("bolt", 90, 38, 0.32)]),
    "item_skill_magic_wand": ("purple", [g("wand", 64, 64, 0.8)]),
    "skill_wand_mind_control": ("purple_dark", [g("wand", 56, 70, 0.6, tip="pink"),
                                                g("eye", 86, 38, 0.34, iris="pink")]),
    "wisdom_potion": ("purple", [g("flask", 64, 66, 0.74, liquid="purple", mark="star")]),
    "target_two_enemies": ("red", [g("target", 48, 64, 0.46), g("target", 82, 64, 0.46)]),
    "skill_berserk": ("red_dark", [g("muscle", 64, 64, 0.8)]),
    "target_two_coins": ("gold", [g("coin", 48, 64, 0.5), g("coin", 82, 64, 0.5)]),
    "skill_considerate_consumer": ("teal", [g("flask", 56, 66, 0.6), g("clover", 88, 40, 0.3)]),
    "skill_death_walker": ("black", [g("skull", 64, 60, 0.66), g("heart", 90, 92, 0.28)]),
    "levelup_bonus_gambler": ("purple", [g("dice", 56, 66, 0.56), g("gem", 90, 40, 0.32)]),
    "better_aim": ("green", [g("target", 64, 64, 0.7), g("arrow", 80, 48, 0.5, 45)]),
    "pickpocket": ("black", [g("bag", 64, 66, 0.72, coin_mark=True)]),
    "poison_weapon": ("green_dark", [g("dagger", 58, 64, 0.76, 25), g("drop", 90, 82, 0.3, face="poison")]),
    "skill_supercharge_health": ("red", [g("heart", 64, 64, 0.76), g("bolt", 90, 38, 0.32)]),
    "levelup_bonus_carnivore": ("red_dark", [g("meat", 64, 64, 0.76)]),
    "levelup_bonus_wisdom": ("blue", [g("book", 64, 64, 0.66, cover="blue_dark")]),
    "levelup_bonus_health": ("red", [g("heart", 64, 64, 0.76), g("plus", 92, 34, 0.26, face="white")]),
    "levelup_bonus_scavenger": ("brown", [g("bag", 64, 66, 0.72)]),
    "levelup_bonus_strength": ("orange", [g("fist", 64, 64, 0.76)]),
    "levelup_bonus_armor_durability": ("steel_dark", [g("shield", 64, 64, 0.7), g("hourglass", 92, 88, 0.26)]),
    "levelup_bonus_armor_efficiency": ("steel", [g("shield", 64, 64, 0.7), g("star", 92, 34, 0.26)]),
    "levelup_bonus_potion_efficiency": ("red", [g("flask", 64, 66, 0.7), g("star", 94, 34, 0.26)]),
    "levelup_bonus_regeneration": ("green", [g("heart", 64, 64, 0.7, face="green"),
                                             g("swirl", 64, 64, 0.8, colour_name="white")]),
    "levelup_bonus_antidote": ("teal", [g("flask", 64, 66, 0.7, liquid="cyan"), g("plus", 92, 34, 0.26)]),
    "levelup_bonus_critical_hit_chance": ("red_dark", [g("target", 60, 68, 0.66),
                                                       g("star", 94, 34, 0.3, face="yellow")]),
    "levelup_bonus_sneakattack": ("black", [g("dagger", 64, 64, 0.8, 35), g("eye", 88, 38, 0.3)]),
    "levelup_bonus_rage": ("red", [g("flame", 64, 64, 0.76, outer="red", inner="orange")]),
    "levelup_bonus_rejuveneration": ("green", [g("leaf", 64, 64, 0.7)]),
    "levelup_bonus_fez_add_5": ("red_dark", [g("fez", 64, 66, 0.86)]),
    "master_thief": ("gold", [g("bag", 58, 68, 0.62, coin_mark=True), g("crown", 86, 36, 0.3)]),
    "strong_armor": ("steel_dark", [g("shield", 64, 64, 0.74, face="steel", rim="gold", emblem="cross")]),
    "martial_arts": ("orange", [g("fist", 52, 66, 0.56), g("fist", 82, 58, 0.5, 20, flip=True)]),
}

# Loot bonus icons (their own folder).
POWERUPS = {
    "fannypack": ("brown", [g("bag", 64, 66, 0.74, face="leather")]),
    "padded_gloves": ("leather", [g("hand", 64, 66, 0.7, face="leather")]),
    "item_loot_bleed_resistance": ("red_dark", [g("drop", 56, 64, 0.5), g("shield", 88, 86, 0.3)]),
    "item_loot_block_projectiles": ("steel_dark", [g("shield", 56, 66, 0.6), g("arrow", 90, 48, 0.4, 200)]),
    "item_loot_cooldown_reduction": ("blue", [g("hourglass", 64, 64, 0.7)]),
    "item_loot_cripple": ("purple_dark", [g("boot", 64, 64, 0.7), g("crack", 64, 64, 0.7)]),
    "item_loot_deflect": ("steel", [g("shield", 64, 64, 0.66), g("swirl", 64, 64, 0.8, colour_name="white")]),
    "item_loot_disrupt": ("purple", [g("star", 48, 52, 0.3), g("star", 80, 56, 0.26), g("star", 64, 84, 0.3)]),
    "item_loot_heart": ("red", [g("heart", 64, 64, 0.76)]),
    "item_loot_impale": ("iron", [g("spear", 64, 64, 0.9, 45, barbed=True)]),
    "item_loot_leech": ("red_dark", [g("drop", 64, 64, 0.6), g("bat", 64, 96, 0.4)]),
    "item_loot_luck": ("green", [g("clover", 64, 60, 0.8)]),
    "item_loot_poison": ("green_dark", [g("drop", 64, 64, 0.7, face="poison")]),
    "item_loot_poison_resistance": ("green_dark", [g("drop", 56, 64, 0.5, face="poison"),
                                                   g("shield", 88, 86, 0.3)]),
    "item_loot_fear_resistance": ("purple_dark", [g("ghost", 56, 62, 0.5), g("shield", 88, 86, 0.3)]),
    "item_loot_pommel_blade": ("steel_dark", [g("sword", 64, 64, 0.8, 200)]),
    "item_loot_power_crystal": ("purple", [g("gem", 64, 64, 0.76, face="magic")]),
    "item_loot_serrated_edge": ("red", [g("cleaver", 64, 64, 0.8, 20)]),
    "item_loot_shield_bash": ("steel_dark", [g("shield", 64, 64, 0.7), g("star", 92, 34, 0.3, face="orange")]),
    "item_loot_speed": ("cyan", [g("boot", 58, 66, 0.6), g("wing", 86, 50, 0.34)]),
    "item_loot_spikes": ("iron", [g("spikes", 64, 66, 0.84)]),
    "item_loot_splash_damage": ("orange", [g("star", 64, 64, 0.7, face="orange"), g("drop", 64, 64, 0.3)]),
    "item_loot_stun": ("yellow", [g("star", 46, 54, 0.32), g("star", 82, 50, 0.32), g("bolt", 64, 80, 0.36)]),
    # The character sheet's rows of hacking (axes) and slashing (swords) damage.
    "hacking_damage": ("red", [g("axe", 58, 66, 0.76, 20), g("star", 94, 34, 0.28, face="orange")]),
    "slashing_damage": ("steel_dark", [g("sword", 58, 66, 0.8, 35), g("star", 94, 34, 0.28, face="orange")]),
    "item_loot_armor_piercing": ("steel", [g("shield", 60, 66, 0.6, broken=True), g("arrow", 80, 48, 0.5, 45)]),
}

EVENTS = {
    "wave_bonus_extra_damage": ("red", [g("sword", 64, 64, 0.8, 35), g("plus", 94, 34, 0.26)]),
    "wave_bonus_cursed": ("purple_dark", [g("skull", 64, 64, 0.66, eyes="magic")]),
    "wave_bonus_ally_spider": ("green_dark", [g("web", 64, 64, 0.9)]),
    "wave_bonus_blessed": ("gold", [g("star", 64, 64, 0.76, face="white")]),
    "wave_bonus_confused": ("purple", [g("swirl", 64, 64, 0.9, colour_name="yellow")]),
    "wave_bonus_no_flight": ("cloth_grey", [g("wing", 64, 64, 0.74), g("crack", 64, 64, 0.8)]),
    "wave_bonus_max_hp": ("red", [g("heart", 64, 64, 0.74), g("plus", 94, 34, 0.26, face="white")]),
    "wave_bonus_ally_dog": ("brown", [g("bone_icon", 64, 64, 0.8)]),
    "wave_bonus_unholy_ritual": ("black", [g("moon", 64, 64, 0.7, face="red")]),
}

# The quests' pictures, by quest id (the quest list's order is the picture list's).
QUESTS = [
    ("green", [g("boot", 64, 66, 0.7)]),                                                  # 0 first Vigrun
    ("teal", [g("hourglass", 64, 64, 0.7)]),                                               # 1 survive 3
    ("wood", [g("chest", 64, 66, 0.7)]),                                                   # 2 chests
    ("gold", [g("coin", 64, 64, 0.7)]),                                                    # 3 gold
    ("cyan", [g("gem", 64, 64, 0.7)]),                                                     # 4 diamonds
    ("brown", [g("bag", 64, 66, 0.7)]),                                                    # 5 loot
    ("cloth_grey", [g("bone_icon", 50, 66, 0.5), g("target", 84, 56, 0.46)]),                    # 6 wolves
    ("red_dark", [g("crossbow", 50, 64, 0.5), g("dagger", 84, 64, 0.5, 20)]),              # 7 law
    ("bone", [g("skull", 64, 64, 0.7)]),                                                   # 8 skeletons
    ("fire", [g("flame", 50, 64, 0.55), g("stone", 84, 70, 0.45)]),                        # 9 elementals
    ("orange", [g("fist", 64, 64, 0.72)]),                                                 # 10 one hit
    ("green_dark", [g("leaf", 64, 64, 0.8)]),                                              # 11 wild
    ("steel", [g("pitchfork", 64, 64, 0.72, 20), g("crack", 64, 64, 0.8)]),                # 12 no peasants
    ("wood", [g("scroll", 64, 64, 0.76)]),                                                 # 13 map
    ("blue_dark", [g("moon", 64, 64, 0.7)]),                                               # 14 long night
    ("green", [g("pitchfork", 64, 64, 0.76, 20)]),                                         # 15 peasants
    ("yellow", [g("pitchfork", 48, 64, 0.6, -15), g("pitchfork", 80, 64, 0.6, 15)]),       # 16 festival
    ("steel_dark", [g("shield", 64, 64, 0.72, emblem="cross", face="blue", rim="gold")]),  # 17 knights
    ("blue", [g("gem", 48, 56, 0.5), g("gem", 80, 76, 0.5, face="pink")]),                 # 18 diamond mine
    ("brown_dark", [g("bag", 50, 70, 0.55), g("chest", 82, 60, 0.5)]),                     # 19 loot mountain
    ("red", [g("fist", 64, 64, 0.72), g("star", 94, 34, 0.28, face="yellow")]),            # 20 legendary blow
    ("gold", [g("crown", 64, 52, 0.56), g("coins", 64, 84, 0.6)]),                         # 21 hoard
    ("blue", [g("swirl", 64, 64, 0.86, colour_name="white")]),                             # 22 endless tide
    ("teal", [g("harpoon", 64, 64, 0.78, 30)]),                                            # 23 seas
    ("white", [g("moon", 64, 64, 0.64, face="yellow")]),                                   # 24 sheep
    ("gold", [g("chest", 64, 66, 0.6), g("star", 94, 34, 0.28, face="white")]),            # 25 chest hunter
    ("black", [g("skull", 50, 64, 0.5), g("skull", 82, 64, 0.5)]),                         # 26 dead march
    ("purple", [g("hourglass", 64, 64, 0.6), g("star", 94, 34, 0.28, face="yellow")]),     # 27 twenty waves
    ("red_dark", [g("chest", 64, 66, 0.66), g("spikes", 64, 44, 0.4)]),                    # 28 mimics
    ("green", [g("scroll", 50, 64, 0.5), g("boot", 82, 70, 0.5)]),                         # 29 grand tour
    ("wood", [g("cup", 64, 66, 0.66)]),                                                    # 30 hermit
    ("orange", [g("target", 64, 64, 0.76)]),                                               # 31 practice
]

# The event cards' pictures, "event_<id>" by the event's id.
EVENT_CARDS = {
    1: ("blue", [g("cup", 64, 66, 0.7, drink="cyan")]), 2: ("steel_dark", [g("anvil", 64, 66, 0.76)]),
    3: ("purple", [g("mushroom", 64, 64, 0.76)]), 4: ("green_dark", [g("dice", 64, 64, 0.7)]),
    5: ("steel", [g("sword", 48, 64, 0.6, -15), g("sword", 80, 64, 0.6, 15)]),
    6: ("brown", [g("bone_icon", 64, 64, 0.8)]), 7: ("green_dark", [g("web", 64, 64, 0.9)]),
    8: ("gold", [g("bell", 64, 64, 0.7)]), 9: ("green", [g("leaf", 50, 60, 0.6), g("eye", 82, 64, 0.4)]),
    10: ("wood", [g("scroll", 64, 64, 0.7), g("coin", 92, 90, 0.3)]),
    11: ("red_dark", [g("scroll", 64, 64, 0.7), g("crack", 64, 64, 0.7)]),
    12: ("wood", [g("cup", 64, 66, 0.7)]), 13: ("green", [g("leaf", 64, 64, 0.7, face="red")]),
    14: ("red", [g("horn", 64, 64, 0.76)]), 15: ("cloth_grey", [g("shield", 64, 64, 0.7, broken=True)]),
    16: ("red", [g("arrow", 64, 64, 0.7, 30), g("drop", 86, 82, 0.32)]),
    17: ("purple", [g("flask", 64, 66, 0.74, liquid="poison", mark="star")]),
    18: ("blue_dark", [g("drop", 50, 60, 0.4, face="cyan"), g("bolt", 80, 64, 0.5)]),
    19: ("purple_dark", [g("eye", 64, 64, 0.76, iris="cyan")]), 20: ("green", [g("gnome", 64, 64, 0.76)]),
    21: ("yellow", [g("gnome", 64, 64, 0.7), g("gem", 94, 92, 0.3)]),
    22: ("stone", [g("stone", 64, 66, 0.74)]), 23: ("red_dark", [g("chest", 64, 66, 0.7, open_mouth=True)]),
    24: ("pink", [g("chest", 64, 66, 0.66), g("heart", 94, 34, 0.28)]),
    25: ("steel", [g("horn", 64, 64, 0.72)]), 26: ("red", [g("sword", 50, 64, 0.66, -30), g("sword", 78, 64, 0.66, 30)]),
    27: ("blue", [g("wizard_hat", 64, 64, 0.76)]), 28: ("black", [g("bag", 64, 66, 0.7, coin_mark=True)]),
    29: ("orange", [g("feather", 64, 64, 0.74, face="yellow")]), 30: ("cloth_grey", [g("rat", 64, 66, 0.76)]),
    31: ("purple", [g("tentacle", 64, 64, 0.76)]), 32: ("brown", [g("lute", 64, 64, 0.76, 20)]),
    33: ("gold", [g("crown", 64, 64, 0.72)]), 34: ("black", [g("skull", 64, 64, 0.7, eyes="magic")]),
    35: ("purple_dark", [g("ghost", 64, 64, 0.74)]), 36: ("green", [g("leaf", 64, 64, 0.7), g("plus", 94, 34, 0.26)]),
    37: ("cyan", [g("snowflake", 64, 64, 0.8)]), 38: ("brown", [g("wizard_hat", 64, 44, 0.4, face="red"), g("meat", 64, 84, 0.5)]),
    39: ("steel_dark", [g("hand", 64, 64, 0.72)]), 40: ("green", [g("lock", 64, 66, 0.7)]),
    41: ("green_dark", [g("muscle", 64, 64, 0.74)]), 42: ("red_dark", [g("torch", 64, 64, 0.74)]),
    101: ("wood", [g("meat", 64, 64, 0.74)]), 102: ("black", [g("eye", 64, 64, 0.76, iris="red")]),
}
EVENTS.update({"event_%d" % k: v for k, v in EVENT_CARDS.items()})

# Achievement medals, keyed by the achievement constant's name (the game maps its codes).
ACHIEVEMENTS = {
    "COMBO_MASTER": [g("chain", 64, 64, 0.6)],
    "DRUNKARD": [g("cup", 64, 66, 0.56)],
    "HEDGEHOG": [g("spikes", 64, 64, 0.62)],
    "SWAGGER": [g("sword", 64, 64, 0.62, 35)],
    "WEAKLING": [g("fist", 64, 64, 0.52, 0, face="skin_grey")],
    "BULWARK": [g("shield", 64, 64, 0.56)],
    "GRILLED": [g("flame", 64, 64, 0.56)],
    "FOEHAMMER": [g("hammer", 64, 64, 0.6, 30)],
    "WHAT_ARE_YOU_DOING": [g("wing", 64, 64, 0.56)],
    "THAT_TICKLES": [g("feather", 64, 64, 0.56)],
    "NEAR_DEATH_EXPERIENCE": [g("skull", 64, 60, 0.5), g("heart", 88, 88, 0.22)],
    "OVERKILL": [g("star", 64, 64, 0.6, face="red")],
    "TIS_BUT_A_SCRATCH": [g("shield", 64, 64, 0.56, face="black", rim="red_dark"), g("crack", 64, 64, 0.56)],
    "EFFICIENT_MINING": [g("pick", 64, 64, 0.6)],
    "GRUSKS_BEST_FRIEND": [g("gem", 64, 64, 0.56)],
    "ANTI_CAPITALISM": [g("gem", 64, 64, 0.56), g("crack", 64, 64, 0.56)],
    "MASTER_OF_CHAINS": [g("chain", 52, 64, 0.44), g("chain", 78, 64, 0.44)],
    "ARE_YOU_INSANE": [g("chest", 64, 64, 0.5), g("crack", 64, 64, 0.56)],
    "TREASURE_HUNTER": [g("chest", 64, 64, 0.56)],
    "ARCHENEMY": [g("skull", 64, 64, 0.5)],
    "ASPIRING_COLLECTOR": [g("book", 64, 64, 0.5, cover="cloth_green")],
    "CATCH_THEM_ALL": [g("book", 64, 64, 0.5, cover="gold", mark="red")],
    "SERIOUS_COLLECTOR": [g("book", 64, 64, 0.5, cover="blue")],
    "ENOUGH_OF_THIS": [g("chest", 64, 64, 0.56, open_mouth=True)],
    "NEMESIS": [g("hourglass", 64, 64, 0.56)],
    "ICE_BREAKER": [g("snowflake", 64, 64, 0.56), g("crack", 64, 64, 0.56)],
    "ALEA_IACTA_EST": [g("dice", 64, 64, 0.5)],
    "WELL_EDUCATED": [g("scroll", 64, 64, 0.5)],
    "HOW_DID_YOU_DO_THAT": [g("axe", 50, 64, 0.46, -25), g("axe", 64, 60, 0.46), g("axe", 78, 64, 0.46, 25)],
    "LIKE_A_HEDGEHOG": [g("arrow", 50, 64, 0.46, -20), g("arrow", 64, 60, 0.46), g("arrow", 78, 64, 0.46, 20)],
    "CLASS_ADVENTURER": [g("bag", 64, 66, 0.5)],
    "CLASS_WARRIOR": [g("sword", 54, 64, 0.5, -25), g("sword", 74, 64, 0.5, 25)],
    "CLASS_MAGE": [g("staff", 64, 64, 0.6, 12, crystal=True, orb="cyan")],
    "CLASS_THIEF": [g("dagger", 64, 64, 0.6, 25)],
    "CLASS_GUARDIAN": [g("shield", 64, 64, 0.56, emblem="cross", face="blue", rim="gold")],
    "BOMB_MASTER": [g("bomb", 64, 66, 0.56)],
    "LONG_VIGRUN": [g("boot", 64, 64, 0.52)],
    "PACIFIST": [g("leaf", 64, 64, 0.52)],
    "CLEANER": [g("swirl", 64, 64, 0.62, colour_name="white")],
    "UNTOUCHABLE": [g("shield", 64, 64, 0.56, face="white", rim="gold", emblem="cross")],
    "RETIREMENT": [g("cup", 64, 66, 0.5, face="gold")],
    "DIY_EXPERT": [g("anvil", 64, 70, 0.5), g("hammer", 70, 46, 0.34, -30)],
    "BAD_LUCK": [g("clover", 64, 64, 0.56), g("crack", 64, 64, 0.56)],
    "FIRST_STEPS": [g("boot", 64, 64, 0.5, face="wood")],
    "GOOD_BOY": [g("bone_icon", 64, 64, 0.56)],
    "STYLE_ICON": [g("rat", 64, 64, 0.6)],
    "SWISS_MAGE": [g("wand", 64, 64, 0.56)],
    "SAVED_GNOME": [g("gnome", 64, 68, 0.56)],
}
