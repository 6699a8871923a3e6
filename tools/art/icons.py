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
