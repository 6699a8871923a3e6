# The sources the fuzz targets reach: the readers of outside bytes and what they call. The
# fuzz build compiles only these, not the whole game and engine, most of which no fuzz
# target links. A game source is named by its file
# name, or by the shortest end of its path that names it alone, so that moving it to
# another folder changes nothing here; an engine source by its path below src/.
#
# A new reader, or a reader that comes to call new code, fails the fuzz build's link with
# the missing symbols: add the sources that define them.
set(GRUSK_FUZZ_READER_SOURCES
  # engine
  engine/audio/Audio.cpp engine/audio/AudioClip.cpp engine/audio/AudioSource.cpp
  engine/audio/DeferredStartVoice.cpp engine/audio/NullAudioBackend.cpp
  engine/audio/OpenALBackend.cpp engine/audio/SoundFile.cpp
  engine/core/Base64.cpp engine/core/Clock.cpp engine/core/Component.cpp
  engine/core/FileSystem.cpp engine/core/GameObject.cpp engine/core/Json.cpp
  engine/core/Log.cpp engine/core/Math.cpp engine/core/Prefs.cpp engine/core/Random.cpp
  engine/core/Resources.cpp engine/core/Routine.cpp engine/core/SceneManager.cpp
  engine/core/Transform.cpp engine/core/World.cpp
  engine/net/CurlLibrary.cpp engine/net/Gzip.cpp engine/net/HttpClient.cpp
  engine/net/HttpForm.cpp engine/net/SharedLibrary.cpp engine/net/Url.cpp
  engine/particles/Curve.cpp engine/particles/Gradient.cpp engine/particles/ParticleEmitter.cpp
  engine/particles/ParticleSystems.cpp engine/particles/WindZone.cpp
  engine/render/Camera.cpp engine/render/FontMatchCache.cpp engine/render/GlyphCache.cpp
  engine/render/Image.cpp engine/render/Material.cpp engine/render/RasterCache.cpp
  engine/render/ProgramCache.cpp engine/render/RichText.cpp engine/render/Shader.cpp
  engine/render/ShaderLibrary.cpp
  engine/render/Sprite.cpp engine/render/SpriteAtlas.cpp engine/render/SpriteBatch.cpp
  engine/render/Texture.cpp engine/render/TextureCache.cpp
  engine/tween/Ease.cpp engine/tween/SplinePath.cpp engine/tween/Tween.cpp
  engine/tween/TweenPool.cpp engine/tween/Tweens.cpp
  engine/ui/Canvas.cpp engine/ui/CanvasGroup.cpp engine/ui/CanvasScaler.cpp
  engine/ui/Graphic.cpp engine/ui/RectMask2D.cpp engine/ui/RectTransform.cpp engine/ui/Text.cpp
  engine/ui/TextStyle.cpp engine/ui/UiImage.cpp
  # the board and its saves
  BoardModel.cpp GameValues.cpp QuestValues.cpp RunSave.cpp ShapesArray.cpp MenuRules.cpp
  tile/Shape.cpp EnemyType.cpp TileType.cpp WaveBonus.cpp
  # enemies
  DifficultyAI.cpp Enemy.cpp EnemyBehaviour.cpp EnemyConfig.cpp EnemyEffect.cpp
  enemies/behaviours/AcidSpitting.cpp enemies/behaviours/Fleeing.cpp
  enemies/behaviours/Growing.cpp enemies/behaviours/SelfDestruct.cpp
  enemies/behaviours/Shuffling.cpp enemies/behaviours/Spellcasting.cpp
  enemies/behaviours/Summoning.cpp enemies/behaviours/Transforming.cpp
  # the Grusk, items and progress
  Item.cpp Monster.cpp MonsterClassFactory.cpp MonsterSaveLine.cpp MonsterSkills.cpp
  Skill.cpp StatusEffect.cpp TableMonsterClass.cpp player/TypeKeys.cpp
  Achievements.cpp CaveUpgrades.cpp Highscore.cpp Quest.cpp Unlockables.cpp
  Fez.cpp Scavengers.cpp ItemFamilies.cpp ItemFamilyRows.cpp
  # the service
  Chats.cpp CloudSave.cpp MatchReplies.cpp QuarnellGamesService.cpp ServiceReplies.cpp Social.cpp
  RunSummary.cpp
  UserStorage.cpp AvatarStorage.cpp core/Utilities.cpp
  # sound and texts
  AudioGroup.cpp AudioManager.cpp LineDrawingSoundPitch.cpp SoundTable.cpp Notification.cpp
  Culture.cpp FontConfig.cpp I18nKey.cpp Languages.cpp PluralLanguages.cpp PluralRules.cpp
  Plurals.cpp Translation.cpp TranslationSchema.cpp i18n.cpp ShippedTexts.cpp
  # the portrait and the translation cache
  DollTable.cpp TranslationStorage.cpp)

# GRUSK_FUZZ_SOURCES: the full paths of the sources above. Each name must match exactly
# one source below src/, so a moved or renamed file is told here rather than at the link.
file(GLOB_RECURSE grusk_all_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp)
set(GRUSK_FUZZ_SOURCES "")
foreach(name ${GRUSK_FUZZ_READER_SOURCES})
  set(found "")
  foreach(src ${grusk_all_sources})
    string(LENGTH "/${name}" name_length)
    string(LENGTH "${src}" src_length)
    if(src_length LESS name_length)
      continue()
    endif()
    math(EXPR start "${src_length} - ${name_length}")
    string(SUBSTRING "${src}" ${start} -1 tail)
    if(tail STREQUAL "/${name}")
      list(APPEND found ${src})
    endif()
  endforeach()
  list(LENGTH found matches)
  if(NOT matches EQUAL 1)
    message(FATAL_ERROR "fuzz/ReaderSources.cmake: ${name} names ${matches} sources (${found}); "
      "name it by more of its path, or by its new one")
  endif()
  list(APPEND GRUSK_FUZZ_SOURCES ${found})
endforeach()

# Keeps in the list `var` only the sources the fuzz targets reach.
function(grusk_keep_fuzz_sources var)
  set(kept "")
  foreach(src ${${var}})
    if(src IN_LIST GRUSK_FUZZ_SOURCES)
      list(APPEND kept ${src})
    endif()
  endforeach()
  set(${var} ${kept} PARENT_SCOPE)
endfunction()
