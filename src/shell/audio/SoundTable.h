// Where the game's sounds live among the resources. The content of resources/ must match:
//
//   effect clips   Sounds/<clip>            one file per clip name of the table below,
//                                           .wav, .ogg or .flac (e.g. Sounds/ui_click.ogg)
//   music tracks   Music/menu               MusicScene::Menu
//                  Music/game               MusicScene::Game
//                  Music/game_tense         MusicScene::GameTense
//                  Music/credits            MusicScene::Credits
//                  Music/equipment          MusicScene::Equipment
//                  Music/tutorial           MusicScene::Tutorial
//                  Music/cave               MusicScene::Cave
//
// Every sound file directly in a music folder is a track of that scene.
#pragma once

#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "core/MusicScene.h"
#include "core/SoundEffects.h"

namespace grusk {

struct SoundTableEntry {
    SoundEffects effect;
    std::string_view name;
    /// Clip names under "Sounds/"; empty for effects without a sound.
    std::vector<std::string_view> clips;
};

struct MusicFolder {
    MusicScene scene;
    std::string_view folder;
};

/// Prefix of every effect clip's resource path.
inline constexpr std::string_view kSoundFolder = "Sounds/";

/// One entry per SoundEffects value, in value order.
std::span<const SoundTableEntry> SoundTable();
/// The resource folder of each music scene that has one (None has none).
std::span<const MusicFolder> MusicFolders();
/// The value's name ("UIClick"), for log lines; "?" out of range.
std::string_view SoundEffectName(SoundEffects effect);

}  // namespace grusk
